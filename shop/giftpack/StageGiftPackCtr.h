#pragma once
// The staged gift pack: a ladder of store offers, one stage at a time, in the player state's
// StageGiftPackController slot (made anew at every entry into the game, after the weekly controller).
// Each stage is a product offered for `stageGiftDecade` hours; the first opens `stageGiftOpenCd` hours after
// it was first computed, each next one (the next pricier product) `stageGiftCD` hours after the previous
// ended or was bought. After `stageGiftNum` stages the ladder ends for good and opens the weekly bundle.
// The ladder lives in the save's gift-pack record, so it goes on across runs; its times are on the local
// game clock, stored in UTC, and its two timers on TimeManager.
//
//   StageGiftPackCtr* stage = StageGiftPackCtr::Of(player);
//   stage->OnStageGiftPackChanged.Add([](bool open) { ... });
//   if (stage->ExistVaildStagetGift()) { auto cfg = stage->GetCurrPayCfg(); ... }
//
// A purchase of the current stage advances the ladder from the purchase grant (RecordPurchase), so an order
// recovered at the next start advances it too. A stage whose window ended while the game was closed advances
// at entry, as its end timer would have done. Main thread only.

#include "player/Event.h"
#include "player/FeatureControllers.h"
#include "player/FeatureInterfaces.h"

#include "PBKxPay.pb.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
}

namespace orvel::shop::giftpack {

namespace cfg = ::Orvel::Match3::Config;

class StageGiftPackCtr final : public player::IFeatureController, public player::IActivitySurplusTime {
public:
    struct StageGiftPackCfg {
        int32_t packId = 0;                       // 0: no stage
        const cfg::StageGiftPack* pack = nullptr; // absent for a stage restored from the save
        int64_t startTimestamp = 0;               // local clock, seconds since year 1
        int64_t endTimestamp = 0;
        bool isOpen = false;
    };
    struct StageGiftTimeSpanCfg {
        int32_t stageGiftOpenCd = 0; // hours
        int32_t stageGiftDecade = 0;
        int32_t stageGiftCD = 0;
    };
    struct UnionStageGiftPackPayCfg {
        const cfg::StageGiftPack* pack = nullptr;
        const cfg::PBKxPay* pay = nullptr;
    };

    static constexpr const char* kStartTag = "StageGiftPackCtr-Start";
    static constexpr const char* kEndTag = "StageGiftPackCtr-End";

    // Reads the tables and computes the current stage.
    StageGiftPackCtr(player::PlayerData& player, shell::ConfigManager& configs);
    ~StageGiftPackCtr() override;

    static StageGiftPackCtr* Of(player::PlayerData& player);

    bool ExistVaildStagetGift() const { return m_currPack.isOpen; }
    UnionStageGiftPackPayCfg GetCurrPayCfg() const;
    // Seconds until the current stage's end (0 without a stage, never below 0).
    int64_t GetSurplusSeconds() const;
    // The same for the countdown widget.
    platform::TimeSpan GetSurplusTime() const override {
        return platform::TimeSpan::FromSeconds(static_cast<double>(GetSurplusSeconds()));
    }
    // The current stage was bought: the next stage follows (its event is raised).
    void OnAfterPurchaseStageGiftPack();
    // A granted product: advances the ladder when it is the current stage's product. True when it did.
    bool RecordPurchase(const cfg::PBKxPay& pay);

    const StageGiftPackCfg& CurrPack() const { return m_currPack; }
    const StageGiftTimeSpanCfg& TimeSpanCfg() const { return m_timeSpan; }
    int32_t PushTimesLimit() const { return m_pushTimesLimit; }
    const std::vector<UnionStageGiftPackPayCfg>& SortByPrice() const { return m_sortByPrice; }

    player::Event<bool> OnStageGiftPackChanged;

private:
    void CalCurrStageGiftPack(bool force);
    StageGiftPackCfg CalNextStageGiftPack(int32_t prev);
    const cfg::StageGiftPack* GetNextPack(int32_t prev) const;
    void OnStageGiftPackTimeStart();
    void OnStageGiftPackTimeEnd();
    void ClearTimers();
    int64_t LocalNow() const;
    int64_t LocalToUtc(int64_t local) const;
    int64_t UtcToLocal(int64_t utc) const;

    player::PlayerData& m_player;
    shell::ConfigManager& m_configs;
    const cfg::PBStageGiftPacks* m_packs = nullptr;
    StageGiftPackCfg m_currPack;
    StageGiftTimeSpanCfg m_timeSpan;
    int32_t m_pushTimesLimit = 0;
    bool m_configured = false;
    std::vector<UnionStageGiftPackPayCfg> m_sortByPrice;
    std::shared_ptr<StageGiftPackCtr*> m_alive;
};

} // namespace orvel::shop::giftpack
