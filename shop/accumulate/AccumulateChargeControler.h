#pragma once
// The accumulated-purchase event (server activity 31): while a run is open every bought store product adds
// its `point` to the run's score; the run's stages are score thresholds, each claimed once in any order.
// One controller lives in the player state's AccumulateChargeControler slot; the progress is the save's
// `AccumulateChargeData` (claimed-stage bits, score, the start of the run it belongs to).
//
//   AccumulateChargeControler::Install(factories, configs);      // the slot's factory
//   auto* charge = AccumulateChargeControler::Of(player);
//   charge->Reload(entry);                  // each pulled activity entry of id 31
//   if (charge->IsOpenInMatch()) ...        // the main screen's entry and the selling widgets' point lines
//   charge->ClaimStage(2);                  // marks and grants stage 2 in one save; its rewards to show
//
// Points from a purchase join the purchase grant's own save (the player state calls AddScores inside the
// grant), so an order recovered at the next start counts once, with its order. Times are Unix seconds of
// the server clock. Main thread only.

#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "schema/config/AccumulateChargeTables.h"

#include "PBCommon.pb.h"
#include "PBItem.pb.h"
#include "PBKxActivity.pb.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
class FeatureFactories;
} // namespace orvel::player

namespace orvel::shop::accumulate {

namespace cfg = ::Orvel::Match3::Config;

class AccumulateChargeControler final : public player::IAccumulateCharge, public player::IActivitySurplusTime {
public:
    static constexpr int32_t kActivityId = 31;
    // The grace period after the run's end in which reached stages can still be claimed.
    static constexpr int64_t kDelaySeconds = 3 * 86400;

    using Reward = std::pair<int32_t, int32_t>; // item id, count

    struct Context {
        player::PlayerData& player;
        shell::ConfigManager& configs;
        // The server clock in Unix seconds; empty: the player state's.
        std::function<int64_t()> serverNow{};
    };

    explicit AccumulateChargeControler(Context context);

    static void Install(player::FeatureFactories& factories, shell::ConfigManager& configs);
    static AccumulateChargeControler* Of(player::PlayerData& player);
    // Raised after the score changed and after a stage was claimed.
    static inline player::Event<> OnUpdate;

    // Takes a pulled entry of the event. A version without stage, showcase or info rows is not taken (the
    // previous entry stays). Inside the run's window the red dot's count follows and an older run's
    // progress is cleared.
    void Reload(const ::pb::ActivityEntry& activity);
    // Creates the save's record when missing, then the reset test.
    void NewAccumulateChargeData();
    void RefreshMakeUpGiftData();

    bool IsInActivity() const override;
    bool IsInActivityDelayTime() const;
    bool IsAllRewardTaken() const;
    bool IsActivityEnd() const;
    bool IsFinished() const;
    bool IsLevelUnlock() const;
    bool IsTaskUnlock() const;
    bool IsConditionMet() const { return IsLevelUnlock() && IsTaskUnlock(); }
    bool IsShowActivity() const;
    bool IsOpenInMatch() const override { return IsShowActivity(); }
    int GetRewardNum() const;
    int GetUnTakenReward() const;
    const cfg::PBExhaustedChargeContent* GetFirstUnReachContent() const;
    const std::vector<const cfg::PBExhaustedChargeContent*>* GetContentListConfig() const;
    const std::vector<const cfg::PBExhaustedChargeShow*>* GetShowListConfig() const;
    const cfg::PBExhaustedChargeContent* GetContentListConfigByIndex(int index) const;
    const cfg::PBExhaustedChargeShow* GetShowListConfigByIndex(int index) const;
    const cfg::PBExhaustedChargeInfo* GetInfoConfig() const;
    bool IsInCurrentSuit(const cfg::PBItem& item) const;
    std::chrono::seconds GetSurplusSeconds() const;
    // The same for the countdown widget.
    platform::TimeSpan GetSurplusTime() const override {
        return platform::TimeSpan::FromSeconds(static_cast<double>(GetSurplusSeconds().count()));
    }
    // The score of the saved run and whether stage `index` is claimed.
    int32_t Scores() const;
    bool IsTaken(int index) const;
    const ::pb::ActivityEntry* ActivityConfig() const { return m_activityConfig ? &*m_activityConfig : nullptr; }

    // Adds a bought product's points to the run without a save of its own: the purchase grant saves them
    // together with the order. Nothing without an entry.
    void AddScores(int32_t scores) override;
    // Marks the stage claimed; false when there is no entry or it was claimed already. Saved with upload.
    bool TakenReward(int index);
    // A claim of a reached, unclaimed stage: the mark and the rewards go into one save with upload, so a
    // stop at any point leaves either both or neither. Nothing when the stage cannot be claimed.
    std::optional<std::vector<Reward>> ClaimStage(int index);
    void UpdateReward();
    void SetOpenReminder(bool on);
    // The red dot's counts, for the entries that show it.
    int RewardReminder() const;
    bool OpenReminder() const;

private:
    int64_t Now() const;
    bool IsReached(int index) const;

    Context m_context;
    std::optional<::pb::ActivityEntry> m_activityConfig;
    std::optional<schema::config::AccumulateChargeVersion> m_version;
    const cfg::PBEventOverallConfigItem* m_itemConfig = nullptr;
};

} // namespace orvel::shop::accumulate
