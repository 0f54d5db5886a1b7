#pragma once
// The trigger gift packs offered around levels: one pack object per "PBTriggerPack" row, which pack to offer
// now at a place (the home screen's weekend offer, the fail panel, the lives panel), the failed-level
// counter, the purchase and show-once records and the spending history of the save's `match3GiftPackData`.
// The player state owns it (second-stage slot `Match3GitPackCtrl`).
//
//   Match3GiftPackCtr::Install(factories, configs);           // before the player state is made
//   auto* ctr = Match3GiftPackCtr::Of(player);                 // null before the second stage ran
//   Match3BaseGiftPack* pack = ctr->GetGiftPack(Match3GiftPackPopType::MainPop);
//   ... after the store purchase: ctr->OnBuyGiftPack(*pack);
//
// A row naming no pack class is skipped with one log line (the other rows still offer). The main pack,
// once chosen, is kept until its window ends and queued once per run of the app as the home screen's
// pop-up (ViewManager, source MainTriggerGiftPack); `mainPopedT` keeps it to once per window across runs.
// Pay history is pruned at creation and summed with UTC on both sides. Main thread only.

#include "platform/core/LifetimeToken.h"
#include "player/Event.h"
#include "player/FeatureControllers.h"
#include "ui/level/giftpack/Match3BaseGiftPack.h"

#include <map>
#include <memory>
#include <vector>

namespace Orvel::Match3::Config {
class PBKxPays;
class PBLevelRates;
class PBTriggerPack;
class PBWeekendGift;
class PBWinningStreakReward;
} // namespace Orvel::Match3::Config
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
}

namespace orvel::ui::level {

// The tables the packs read; a missing one reads as empty.
struct GiftPackTables {
    const ::Orvel::Match3::Config::PBTriggerPack* packs = nullptr;
    const ::Orvel::Match3::Config::PBKxPays* pays = nullptr;
    const ::Orvel::Match3::Config::PBWeekendGift* weekend = nullptr;
    const ::Orvel::Match3::Config::PBLevelRates* rates = nullptr;
    const ::Orvel::Match3::Config::PBWinningStreakReward* streak = nullptr;

    static GiftPackTables From(shell::ConfigManager& configs);
};

class Match3GiftPackCtr : public player::IFeatureController {
public:
    Match3GiftPackCtr(player::PlayerData& player, GiftPackTables tables);
    ~Match3GiftPackCtr() override;

    // The instance in the player state's slot; null when the slot is empty.
    static Match3GiftPackCtr* Of(player::PlayerData& player);
    // The factory for the player state's second stage.
    static void Install(player::FeatureFactories& factories, shell::ConfigManager& configs);
    // A pack object for a class name of the `instance` column; null for an unknown name.
    static std::unique_ptr<Match3BaseGiftPack> CreateValidGiftPackByType(std::string_view instance,
                                                                         Match3GiftPackCtr& owner);

    // --- offers ---
    // The pack to offer now at the place, or null. Asking for MainPop keeps the pack it finds until its
    // window ends; a pop-once pack is handed out by this one call.
    Match3BaseGiftPack* GetGiftPack(Match3GiftPackPopType popType);
    // A store purchase of the pack starts: when the player state grants its product, the purchase is
    // recorded in the grant's own save (the purchase road's grant hook).
    void BeginPurchase(const Match3BaseGiftPack& pack);
    // The store purchase failed or was cancelled: nothing is recorded.
    void CancelPurchase(const Match3BaseGiftPack& pack);
    // A completed store purchase of the pack; records it (saved with upload) unless its grant already did.
    void OnBuyGiftPack(const Match3BaseGiftPack& pack);
    // The home-screen pop-up showed the main pack: not again for this window.
    void MarkMainPopShown(const Match3BaseGiftPack& pack);

    // --- the failed-level counter (saved with upload) ---
    void AddFailNum();
    void ClearFailNum();

    // A kept pack's window ended (the kept packs no longer valid are dropped after the event).
    player::Event<> OnTriggerGiftPackChanged;
    void OnUpdateTriggerGift();

    // --- what the packs read ---
    player::PlayerData& Player() const { return m_Player; }
    const GiftPackTables& Tables() const { return m_Tables; }
    const Match3BaseGiftPack* FindPack(int32_t id) const;
    const std::map<int32_t, std::unique_ptr<Match3BaseGiftPack>>& GiftPackDictionary() const { return m_Packs; }
    // The places' packs, by `sequence`.
    const std::vector<Match3BaseGiftPack*>* PlacePacks(Match3GiftPackPopType popType) const;
    // The pack whose remaining time the home icon shows; set by the callers.
    Match3BaseGiftPack* timer = nullptr;
    // A main-pack pop-up was queued in this run of the app.
    bool RegisterPop() const { return m_RegisterPop; }

private:
    void InitConfigDatas();
    void InitSaveGiftPacks();
    void RefreshPayRecord();
    void SaveGiftPacks();
    void TryPopMainGiftPack(Match3BaseGiftPack& pack);
    Match3BaseGiftPack* FindValidGiftPackByType(Match3GiftPackPopType popType) const;
    void ScheduleWindowEnd(const Match3BaseGiftPack& pack);
    void OnProductGranted(const ::Orvel::Match3::Config::PBKxPay& pay);

    player::PlayerData& m_Player;
    GiftPackTables m_Tables;
    std::map<int32_t, std::unique_ptr<Match3BaseGiftPack>> m_Packs;
    std::map<Match3GiftPackPopType, std::vector<Match3BaseGiftPack*>> m_PlaceConfigs;
    std::map<Match3GiftPackPopType, Match3BaseGiftPack*> m_CacheValidGiftPack;
    bool m_RegisterPop = false;
    // Pay id to the pack whose purchase runs, and the packs whose purchase the grant recorded since.
    std::map<int32_t, int32_t> m_PendingPurchases;
    std::vector<int32_t> m_RecordedByGrant;
    // Ends the window timers of this instance when it goes (the player state replaces it at a second load).
    platform::LifetimeToken m_Lifetime;
};

} // namespace orvel::ui::level
