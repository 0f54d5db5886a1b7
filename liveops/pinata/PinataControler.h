#pragma once
// The pinata (server activity 22): won levels add points to one score that climbs a ladder of stages, each
// with a gift bundle; the player breaks the pinata on its panel to claim each reached stage in turn. For 72
// hours after the end a player with a reached, unclaimed stage can still come back and claim it.
//
//   factories.Set(FeatureSlot::PinataControler, [&](PlayerData& p) {
//       return std::make_unique<PinataControler>(PinataContext{.activity = {.player = p, .configs = configs}}); });
//   auto* pinata = PinataControler::Of(player);
//   pinata->RefreshActivity(entry);                   // every pulled list's entry of id 22
//   int added = pinata->AddPinataScores(ELevelMode::Normal);  // a won level: what really counted
//
// The save section `pinataData` belongs to one run, known by its `STime`; a later run inside its window
// starts it over. The score never passes the last stage's `collectNum`. Windows are on the server clock and
// strict at both ends. Main thread only.

#include "analytics/core/Record.h"
#include "liveops/activity/ActivityContext.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "schema/config/TableText.h"

#include "PBActivity.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxActivityPinata.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::liveops::pinata {

namespace cfg = ::Orvel::Match3::Config;

struct PinataContext {
    activity::ActivityContext activity;
    // Drops the badge item of an older run (the dispatcher's RemoveActivityBadge); null: nothing.
    std::function<void(int32_t activityId)> removeBadge = {};
    // Whether won levels pay double now; null: a timed holding of item 80.
    std::function<bool()> pointsDoubled = {};
    // Where the records go; null: every analytics back end.
    std::function<void(const analytics::RecordSpec& spec, std::vector<analytics::FieldValue> values)> post = {};
};

class PinataControler final : public player::IFeatureController,
                              public player::IActivitySurplusTime,
                              public activity::IActivityEntryTaker,
                              public player::IActivityVersionSource {
public:
    static constexpr int32_t kActivityId = 22;
    static constexpr int32_t kDoublePointsItem = 80;
    static constexpr int64_t kClaimTailSeconds = 259'200;
    static constexpr std::string_view kPanelClass = "PinataPanel";

    explicit PinataControler(PinataContext context);

    static PinataControler* Of(player::PlayerData& player);

    // Raised when the score or the claimed stages change.
    player::Event<> OnUpdate;

    // ===== the entry =====
    void RefreshActivity(const ::pb::ActivityEntry& activity);
    void TakeActivityEntry(const ::pb::ActivityEntry& entry) override { RefreshActivity(entry); }
    int32_t ActivityVersion() const override { return m_entry ? m_entry->version() : 0; }
    const ::pb::ActivityEntry* Entry() const { return m_entry ? &*m_entry : nullptr; }
    const cfg::PBEVPinataConfig* Stages() const { return activityData; }

    // ===== windows and visibility =====
    bool IsInActivity() const;
    bool IsInActivityDelayTime() const;
    bool IsConditionMet() const;
    bool IsShowActivity();
    // Queues the opening pop-up the first time the event shows in a run; answers IsShowActivity.
    bool IsOpenInMatch();
    bool IsAllRewardTaken() const;
    bool IsActivityEnd() const;
    bool IsFinished() const;
    platform::TimeSpan GetSurplusTime() const override;

    // ===== the ladder =====
    int32_t Scores() const;
    const cfg::ActivityPinataConfig* GetUnTakenReward() const;
    const cfg::ActivityPinataConfig* GetNextReward() const;
    const cfg::ActivityPinataConfig* GetLastReward() const;
    int GetRewardNum() const;
    int GetRewardHasTakenNum() const;
    bool IsStageTaken(const cfg::ActivityPinataConfig& stage) const;
    void UpdateReward();

    // A won level's points by its mode (doubled under item 80, cut at the top); returns what was added.
    int32_t AddPinataScores(int32_t levelMode);
    // What breaking the stage grants: the contents of the gift bundle its `itemType` names; nothing when the
    // item is no gift bundle or the bundle's row is missing or broken.
    std::optional<std::vector<schema::config::ItemCount>> RewardContents(const cfg::ActivityPinataConfig& stage) const;
    // Records a stage claimed without granting anything.
    void TakenReward(const cfg::ActivityPinataConfig& stageData);
    // Breaking a reached, unclaimed stage: its bundle's contents and its claim bit in one save; returns what
    // was granted (for the pop-up; empty when the reward is no gift bundle), nothing when the stage is not
    // claimable.
    std::optional<std::vector<schema::config::ItemCount>> ClaimStage(const cfg::ActivityPinataConfig& stageData);

private:
    const cfg::ActivityPinataConfig* StageRow(const cfg::ActivityPinataConfig& stageData) const;
    bool Take(const cfg::ActivityPinataConfig& stageData, std::span<const schema::config::ItemCount> contents);
    void Post(const analytics::RecordSpec& spec, std::vector<analytics::FieldValue> values) const;
    std::string StartText() const;
    void ReportActivityStep(const std::vector<int32_t>& reached);
    void ReportActivityEnd() const;
    int64_t Now() const { return m_context.activity.ServerNowUnix(); }

    PinataContext m_context;
    std::optional<::pb::ActivityEntry> m_entry;
    const cfg::PBEVPinataConfig* activityData = nullptr;
    const cfg::PBEVPinataPointItem* gActivityConfig = nullptr;
    const cfg::PBEventOverallConfigItem* itemConfig = nullptr;
};

} // namespace orvel::liveops::pinata
