#pragma once
// The purchase of the offer panels that ask the store themselves (the diamond pack, the stage panel): the
// store road grants the goods before it answers; then a success shows what came in the reward pop-up and a
// failure shows the store's failure text. `done` runs first either way, with the outcome.
//
//   BuyDirect(manager, {pay->id(), pay->price(), pay->product_id()}, EPaymentSource::StageGiftPack,
//             {{11, 200}, {5, 1}}, [self](bool bought) { ... });
//
// Main thread only.

#include "sdk/core/SDKTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orvel::ui {
class UIManager;
}

namespace orvel::shop::giftpack {

struct DirectProduct {
    int32_t payId = 0;
    float price = 0;
    std::string productId;
};

void BuyDirect(ui::UIManager* manager, DirectProduct product, sdk::EPaymentSource source,
               std::vector<std::pair<int32_t, int32_t>> shown, std::function<void(bool bought)> done);

} // namespace orvel::shop::giftpack
