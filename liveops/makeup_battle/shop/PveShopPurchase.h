#pragma once
// A token shop purchase as one player action: the price taken from the currency the offer names, the items
// granted and the offer's purchase counted, all in one save; then the reward pop-up shows them. Without
// enough of the currency nothing changes and the make-up money store opens over a blurred background.
//
//   if (PveShopPurchase::Buy(ui, offer, price, {{3001, 1}}, /*push=*/false)) { ...refresh... }
//   PveShopPurchase::ShowSoldOut(ui);
//
// Main thread only.

#include "PBKxPve.pb.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace orvel::ui {
class UIManager;
}

namespace orvel::liveops::makeup_battle {

class PveShopPurchase {
public:
    using Rewards = std::vector<std::pair<int32_t, int32_t>>;

    // `price` of the offer's currency (`goods_cost[0]`); false when it is not held (the store opened) or
    // there is no player state.
    static bool Buy(ui::UIManager* ui, const ::Orvel::Match3::Config::PveShopItem& offer, int64_t price,
                    const Rewards& rewards, bool push);
    static void ShowSoldOut(ui::UIManager* ui);
    static void OpenMakeUpMoneyStore(ui::UIManager* ui);
};

} // namespace orvel::liveops::makeup_battle
