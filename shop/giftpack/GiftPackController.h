#pragma once
// The novice pack (the special deal) and the new-level gift pack of the level start panel, in the player
// state's GiftPackController slot. The novice pack is on sale from its level until it was bought
// `Pur_limit` times; the new-level pack is armed whenever the game has more main levels than at its last
// arming, its window of `levelgift_time` days starts at the first ask once the player's level reaches its
// condition, and it sells `Pur_limit` times per arming. No timer.
//
//   GiftPackController* packs = GiftPackController::Of(player);
//   if (packs->IsValid()) { ... packs->giftPackPayConfig() ... }
//   const cfg::PBKxPay* gift = packs->TryTriggerNewLevelGift();   // null outside the window
//
// Purchases are counted by RecordPurchase, from the purchase grant (also for a recovered order). Main thread
// only.

#include "player/FeatureControllers.h"
#include "player/FeatureInterfaces.h"

#include "PBKxPay.pb.h"
#include "PBNewLevelPackConditions.pb.h"
#include "PBTriggerPack.pb.h"

#include <cstdint>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
}

namespace orvel::shop::giftpack {

namespace cfg = ::Orvel::Match3::Config;

class GiftPackController final : public player::IFeatureController, public player::IActivitySurplusTime {
public:
    GiftPackController(player::PlayerData& player, shell::ConfigManager& configs);

    static GiftPackController* Of(player::PlayerData& player);

    // At the end of every entry into the game: stamps the gift-pack record, loads the rows and re-arms the
    // new-level pack when the main levels grew (the save is written and uploaded either way).
    void Init() override;

    // The novice pack is on sale.
    bool IsValid() const;
    const cfg::PBNovicePropsPackItem* giftPackConfig() const { return m_giftPackConfig; }
    const cfg::PBKxPay* giftPackPayConfig() const { return m_giftPackPayConfig; }

    bool IsNewLevelGiftValid() const;
    // Starts the window at the first ask while valid; the product while the window runs, else null.
    const cfg::PBKxPay* TryTriggerNewLevelGift();
    void CheckNewLevelGiftDataDirty();
    int32_t NewLevelGiftLimit() const {
        return m_newLevelGiftConfig != nullptr ? m_newLevelGiftConfig->pur_limit() : 0;
    }
    // Seconds left of the new-level window (0 outside it).
    int64_t GetSurplusSeconds() const;
    // The same for the countdown widget.
    platform::TimeSpan GetSurplusTime() const override {
        return platform::TimeSpan::FromSeconds(static_cast<double>(GetSurplusSeconds()));
    }

    // A granted product: counts a novice or new-level purchase. True when it was one of them.
    bool RecordPurchase(const cfg::PBKxPay& pay);

private:
    void LoadRows();

    player::PlayerData& m_player;
    shell::ConfigManager& m_configs;
    const cfg::PBNovicePropsPackItem* m_giftPackConfig = nullptr;
    const cfg::PBKxPay* m_giftPackPayConfig = nullptr;
    const cfg::PBNewLevelPackConditionsItem* m_newLevelGiftConfig = nullptr;
};

} // namespace orvel::shop::giftpack
