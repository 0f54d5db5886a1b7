/*
 * Runs the pinata event on top of the player's save record: its time window, its visibility, a
 * ladder of stages reached by scores, and the claims of those stages. RefreshActivity comes first,
 * since it supplies the entry and the table rows the other methods read. A won level enters
 * through AddPinataScores; a claim enters through ClaimStage or TakenReward and ends in Take.
 * Scores, claim bits and the once-only marks live in the record, so the answers are worked out
 * from it on each call. OnUpdate tells listeners after either kind of change.
 */
#include "liveops/pinata/PinataControler.h"

#include "analytics/records/LiveOpsEvents.h"
#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/config/ActivityTables.h"
#include "schema/config/ItemTables.h"
#include "schema/config/PinataTables.h"
#include "schema/player/ClaimBitRecords.h"
#include "schema/player/SaveTime.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/reddot/NotificationManager.h"

namespace orvel::liveops::pinata {

namespace log = platform::log;
namespace table = schema::config;

namespace {

// The pinata's red dot; it lives for the process, as the red-dot registry requires.
ui::RedDotSystem::NotificationModule& RedDot() {
    static ui::RedDotSystem::NotificationModule module(ui::Activity_ID{PinataControler::kActivityId});
    return module;
}

} // namespace

// Touching the red dot here creates its module with the first controller, rather than at the first
// count of rewards.
PinataControler::PinataControler(PinataContext context) : m_context(std::move(context)) {
    (void)RedDot();
}

PinataControler* PinataControler::Of(player::PlayerData& player) {
    return player.Controllers().Get<PinataControler>(player::FeatureSlot::PinataControler);
}

// ===== the entry =====

void PinataControler::RefreshActivity(const ::pb::ActivityEntry& activity) {
    m_entry = activity;
    shell::ConfigManager& configs = m_context.activity.configs;
    activityData = configs.Get<cfg::PBEVPinataConfig>();
    if (const auto* gates = configs.Get<cfg::PBEventOverallConfig>()) {
        if (const auto* gate = table::FindGate(*gates, kActivityId)) {
            itemConfig = gate;
        }
    }
    const auto* points = configs.Get<cfg::PBEVPinataPoint>();
    gActivityConfig = points != nullptr ? table::PinataPointsRow(*points) : nullptr;
    // The tables are loaded before this return because they are still needed after the end, when
    // reached stages can be claimed for a while.
    if (!IsInActivity()) {
        return;
    }
    UpdateReward();
    player::PlayerData& player = m_context.activity.player;
    cfg::PBKxPlayer* record = player.Data();
    // The refresh says whether the entry started a new run. For a run already in the record it
    // stops here, so the badge removal, the save and the start record happen once per run.
    if (record == nullptr || !schema::player::RefreshPinataRun(*record, activity.stime(), activity.etime(),
                                                               player.ServerDateTimeNow(), player.UtcNow())) {
        return;
    }
    log::Info("[Pinata] version {}: a new run from {} to {}", activity.version(), activity.stime(), activity.etime());
    if (m_context.removeBadge) {
        m_context.removeBadge(activity.aid());
    }
    player.SaveAndUpload();
    // Posted after the refresh, because StartText reads the start time from the save record.
    Post(analytics::kPinataStartEvent, {activity.version(), StartText()});
}

// ===== windows and visibility =====

bool PinataControler::IsInActivity() const {
    // Both bounds are exclusive: with a start of 1000 and an end of 2000, seconds 1001 to 1999 are
    // inside. Without an entry the window is closed.
    return m_entry && m_entry->stime() < Now() && Now() < m_entry->etime();
}

bool PinataControler::IsInActivityDelayTime() const {
    // The tail after the end in which rewards can still be fetched. Unlike the main window it also
    // needs the gate row.
    return itemConfig != nullptr && m_entry && m_entry->etime() < Now() && Now() < m_entry->etime() + kClaimTailSeconds;
}

bool PinataControler::IsConditionMet() const {
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    // A missing record counts as level 0.
    return table::IsPinataGateOpen(itemConfig, record != nullptr ? record->level() : 0);
}

// The gate is tested first, so a player below it never causes an end report here. A player who has
// claimed everything stops seeing the activity at once, even inside the window.
bool PinataControler::IsShowActivity() {
    if (!IsConditionMet()) {
        return false;
    }
    if (IsAllRewardTaken()) {
        ReportActivityEnd();
        return false;
    }
    return !IsActivityEnd();
}

// Answers like IsShowActivity, and on the first positive answer of a run also queues the opening
// panel.
bool PinataControler::IsOpenInMatch() {
    const bool shown = IsShowActivity();
    cfg::PBKxPlayer* record = m_context.activity.player.Data();
    if (shown && record != nullptr && !record->pinatadata().haspop()) {
        // The mark is set and saved before the view is registered. Several screens ask this
        // question repeatedly, and without the mark each of them would queue the panel again.
        record->mutable_pinatadata()->set_haspop(true);
        m_context.activity.player.SaveAndUpload();
        activity::IActivityScreens& screens = m_context.activity.Screens();
        // The push happens later, through a reference to the screens, so they must still exist
        // when the view's turn comes.
        screens.RegisterView(ui::ViewSourceType::Pinata, ui::ViewType::ActivityOpen,
                             [&screens] { screens.Push(kPanelClass); });
    }
    return shown;
}

bool PinataControler::IsAllRewardTaken() const {
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    return activityData != nullptr && record != nullptr &&
           table::IsPinataComplete(*activityData, record->pinatadata().takenflag());
}

// Inside the window only a complete set of claims ends the activity. In the tail it stays open
// while a reached stage is unclaimed: with two stages reached and one claimed, it ends with the
// second claim. Before the start it counts as ended.
bool PinataControler::IsActivityEnd() const {
    if (IsInActivity()) {
        return IsAllRewardTaken();
    }
    return !(IsInActivityDelayTime() && GetUnTakenReward() != nullptr);
}

// Ignores the claim tail, unlike IsActivityEnd: once the window has closed this is true even with
// rewards waiting.
bool PinataControler::IsFinished() const {
    return IsInActivity() ? IsAllRewardTaken() : true;
}

platform::TimeSpan PinataControler::GetSurplusTime() const {
    // With an end of 2000 and a time of 1400 this gives 600 seconds. A finished event has no time
    // left, even if its window is still open.
    if (!IsFinished() && m_entry && Now() < m_entry->etime()) {
        return platform::TimeSpan::FromSeconds(static_cast<double>(m_entry->etime() - Now()));
    }
    ReportActivityEnd();
    return platform::TimeSpan::Zero();
}

// ===== the ladder =====

int32_t PinataControler::Scores() const {
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    return record != nullptr ? record->pinatadata().scores() : 0;
}

bool PinataControler::IsStageTaken(const cfg::ActivityPinataConfig& stage) const {
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    return record != nullptr && table::IsPinataStageTaken(record->pinatadata().takenflag(), stage.stage());
}

const cfg::ActivityPinataConfig* PinataControler::GetUnTakenReward() const {
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    if (activityData == nullptr || record == nullptr) {
        return nullptr;
    }
    // Returns the first claimable stage in table order. The pointer leads into the config table,
    // not to a copy, so it must not be kept beyond that table.
    for (const cfg::ActivityPinataConfig& stage : activityData->stages()) {
        if (schema::player::IsPinataStageClaimable(*record, stage)) {
            return &stage;
        }
    }
    return nullptr;
}

const cfg::ActivityPinataConfig* PinataControler::GetNextReward() const {
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    if (activityData == nullptr || record == nullptr) {
        return nullptr;
    }
    return table::NextPinataStage(*activityData, record->pinatadata().scores(), record->pinatadata().takenflag());
}

const cfg::ActivityPinataConfig* PinataControler::GetLastReward() const {
    if (activityData == nullptr || activityData->stages().empty()) {
        return nullptr;
    }
    // The last row is taken as the top of the ladder, so the table has to list its stages in
    // ascending order.
    return &activityData->stages(activityData->stages_size() - 1);
}

int PinataControler::GetRewardNum() const {
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    return activityData != nullptr && record != nullptr
               ? schema::player::CountClaimablePinataStages(*record, *activityData)
               : 0;
}

int PinataControler::GetRewardHasTakenNum() const {
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    return activityData != nullptr && record != nullptr
               ? schema::player::CountClaimedPinataStages(*record, *activityData)
               : 0;
}

// The red dot shows the number it was last given, so this has to run again after a change in what
// can be claimed.
void PinataControler::UpdateReward() {
    RedDot().SetRewardReminder(GetRewardNum());
}

int32_t PinataControler::AddPinataScores(int32_t levelMode) {
    player::PlayerData& player = m_context.activity.player;
    cfg::PBKxPlayer* record = player.Data();
    if (activityData == nullptr || record == nullptr) {
        return 0;
    }
    int32_t points = 0;
    // The level mode is an index into the row of points: with points of 1, 3 and 5, mode 1 gives
    // 3. A mode outside the row, or a hidden activity, leaves 0.
    if (IsShowActivity() && gActivityConfig != nullptr && levelMode >= 0 &&
        levelMode < gActivityConfig->tokennum_size()) {
        points = gActivityConfig->tokennum(levelMode);
    }
    std::vector<int32_t> reached;
    if (points > 0) {
        // A pointsDoubled callback in the context replaces the item check altogether; the player's
        // timed item counts only without one.
        const bool doubled =
            m_context.pointsDoubled ? m_context.pointsDoubled() : player.HaveCurItemLimit(kDoublePointsItem) != nullptr;
        if (doubled) {
            // Compared with half the maximum before multiplying, because signed overflow is
            // undefined: 1073741823 doubles to 2147483646, and anything above it becomes
            // INT32_MAX.
            points = points > INT32_MAX / 2 ? INT32_MAX : points * 2;
        }
        schema::player::PinataGain gain = schema::player::AddPinataScores(*record, *activityData, points);
        // From here on the number is what the record actually took, and that is what the caller
        // gets back.
        points = gain.added;
        reached = std::move(gain.reachedSteps);
    }
    // The steps are reported and shown once the points are saved: never for a win its hold puts back.
    player.AfterSave([this, reached = std::move(reached)] {
        ReportActivityStep(reached);
        OnUpdate.Invoke();
    });
    // The callback above is registered first because this save is what it waits for. Both happen
    // for 0 points too, so listeners are also told after a level that scored nothing.
    player.SaveAndUpload();
    return points;
}

// No value means that the item is no gift bundle or that its row is missing; only the missing row
// is logged as an error.
std::optional<std::vector<schema::config::ItemCount>>
PinataControler::RewardContents(const cfg::ActivityPinataConfig& stage) const {
    shell::ConfigManager& configs = m_context.activity.configs;
    const cfg::PBItem* item = configs.GetItem(stage.itemtype());
    if (item == nullptr || !table::IsGiftBundle(*item)) {
        return std::nullopt;
    }
    const auto* bundles = configs.Get<cfg::PBGiftBundles>();
    if (bundles == nullptr || !bundles->bundles().contains(stage.itemtype())) {
        log::Error("[Pinata] stage {}: no gift bundle row for item {}", stage.stage(), stage.itemtype());
        return std::nullopt;
    }
    // The lookup cannot miss, as the contains test above has already returned for an absent row.
    const auto row = bundles->bundles().find(stage.itemtype());
    return table::Redeem(row->second);
}

// Turns a row handed in by a caller into the table's own. Both numbers must match: stage 3 of step
// 1 is not stage 3 of step 2.
const cfg::ActivityPinataConfig* PinataControler::StageRow(const cfg::ActivityPinataConfig& stageData) const {
    if (activityData == nullptr) {
        return nullptr;
    }
    // The row of the table with that stage and step; its stage number is the bit every reader tests.
    for (const cfg::ActivityPinataConfig& stage : activityData->stages()) {
        if (stage.stage() == stageData.stage() && stage.step() == stageData.step()) {
            return &stage;
        }
    }
    return nullptr;
}

// Records the claim with no contents to grant. Testing that the stage can be claimed is left to
// the caller; ClaimStage is the path that does it.
void PinataControler::TakenReward(const cfg::ActivityPinataConfig& stageData) {
    Take(stageData, {});
}

// No value means nothing was recorded; an empty list means the claim was recorded with nothing to
// hand out. Callers have to tell the two apart.
std::optional<std::vector<schema::config::ItemCount>>
PinataControler::ClaimStage(const cfg::ActivityPinataConfig& stageData) {
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    const cfg::ActivityPinataConfig* row = StageRow(stageData);
    if (record == nullptr || row == nullptr || !schema::player::IsPinataStageClaimable(*record, *row)) {
        return std::nullopt;
    }
    // A stage whose reward is no gift bundle is still recorded claimed, with nothing granted.
    std::vector<schema::config::ItemCount> contents = RewardContents(*row).value_or(std::vector<schema::config::ItemCount>{});
    if (!Take(*row, contents)) {
        return std::nullopt;
    }
    return contents;
}

bool PinataControler::Take(const cfg::ActivityPinataConfig& stageData,
                           std::span<const schema::config::ItemCount> contents) {
    player::PlayerData& player = m_context.activity.player;
    cfg::PBKxPlayer* record = player.Data();
    const cfg::ActivityPinataConfig* row = StageRow(stageData);
    // The stage number selects the claim bit, so it must lie between 1 and kPinataMaxStages; a row
    // outside that range could not be marked as claimed.
    if (record == nullptr || row == nullptr || row->stage() < 1 || row->stage() > table::kPinataMaxStages) {
        log::Warning("[Pinata] stage {} of step {} is no row of the table with a claim bit; nothing recorded",
                     stageData.stage(), stageData.step());
        return false;
    }
    // The bundle's contents and the stage's claim bit are one save.
    player::Grants(player).Claim(schema::config::ItemPairs(contents), player::EItemReason::Pinata,
                                 [record, row] { schema::player::TakePinataReward(*record, *row); });
    Post(analytics::kPinataClaimEvent, {ActivityVersion(), StartText(), row->stage()});
    // Runs after the claim bit is set, so the stage just taken is no longer counted. Listeners
    // come last and see both the record and the red dot up to date.
    UpdateReward();
    OnUpdate.Invoke();
    return true;
}

// ===== records =====

void PinataControler::Post(const analytics::RecordSpec& spec, std::vector<analytics::FieldValue> values) const {
    // A sink in the context takes the record instead of the analytics service, not in addition to
    // it. The values are moved, so only one of the two can have them.
    if (m_context.post) {
        m_context.post(spec, std::move(values));
        return;
    }
    analytics::PostRecord(spec, std::move(values));
}

std::string PinataControler::StartText() const {
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    // Without a recorded start the text is empty, and the record is posted with that empty field.
    if (record == nullptr || !record->pinatadata().has_start_time()) {
        return {};
    }
    return schema::player::AsLocal(schema::player::FromTimestamp(record->pinatadata().start_time()))
        .ToString("yyyy-MM-dd'T'HH:mm:ss");
}

void PinataControler::ReportActivityStep(const std::vector<int32_t>& reached) {
    // One record per step: reached steps 2 and 3 give two records, and an empty list gives none.
    for (const int32_t step : reached) {
        Post(analytics::kPinataStepEvent, {ActivityVersion(), StartText(), step});
    }
}

void PinataControler::ReportActivityEnd() const {
    cfg::PBKxPlayer* record = m_context.activity.player.Data();
    if (activityData == nullptr || record == nullptr || record->pinatadata().has_event_end()) {
        return;
    }
    // The mark in the save record limits this to one end record while it is set, although
    // IsShowActivity and GetSurplusTime call here again and again. The method can be const because
    // it changes the player's record, not the controller.
    record->mutable_pinatadata()->set_has_event_end(true);
    Post(analytics::kPinataEndEvent, {ActivityVersion(), StartText(), Scores(), GetRewardHasTakenNum()});
}

} // namespace orvel::liveops::pinata
