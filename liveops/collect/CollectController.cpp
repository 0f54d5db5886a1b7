/*
 * Keeps one timed edition at a time in the player's save and turns won levels into points and
 * stage rewards. OnUpdate ends an edition whose time is up and starts the next that fits; the
 * closing of the level-won panel triggers it as well. The save holds the edition's id (0 for
 * none), its points and the last level and stage done, while the current stage is worked out from
 * the points and the config tables, read on first use. ClaimWonLevel adds points and grants the
 * stages newly reached, then posts its records after the save. OnChanged passes true on a start or
 * a gain and false on an end.
 */
#include "liveops/collect/CollectController.h"

#include "analytics/records/LiveOpsEvents.h"
#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "schema/config/CollectTables.h"
#include "schema/player/SaveTime.h"
#include "shell/config/ConfigManager.h"
#include "shell/time/TimeManager.h"
#include "ui/level/win/UIWelldonePanel.h"

#include "PBKxPlayer.pb.h"

#include <algorithm>
#include <cmath>

namespace orvel::liveops::collect {

namespace log = platform::log;
namespace table = schema::config;

namespace {

// One shared empty list, so the functions that return stages by reference have something to refer
// to when there are none.
const std::vector<const cfg::PBEVCollectReward*>& NoStages() {
    static const std::vector<const cfg::PBEVCollectReward*> none;
    return none;
}

std::string StampText(const google::protobuf::Timestamp& stamp) {
    return schema::player::AsLocal(schema::player::FromTimestamp(stamp)).ToString("yyyy-MM-dd'T'HH:mm:ss");
}

} // namespace

CollectController::CollectController(CollectContext context) : m_context(std::move(context)) {
    // The edition that the last won level unlocks starts once the level-won panel has closed.
    m_wonPanelClosed = ui::level::UIWelldonePanel::OnClosed().AddListener([this] { OnUpdate(); });
}

CollectController::~CollectController() {
    // The listener holds `this`; left in place, it would call OnUpdate on a destroyed controller
    // when the panel next closes.
    ui::level::UIWelldonePanel::OnClosed().RemoveListener(m_wonPanelClosed);
}

CollectController* CollectController::Of(player::PlayerData& player) {
    return player.Controllers().Get<CollectController>(player::FeatureSlot::CollectController);
}

// ===== the tables =====

void CollectController::LazyInit() const {
    if (m_initialized) {
        return;
    }
    // Set before the tables are read and not cleared, so a missing table means no second try for
    // the life of this controller. As m_tables is built once, the row pointers kept in the caches
    // stay valid.
    m_initialized = true;
    static const cfg::PBEVCollectOveralls kNoEditions;
    static const cfg::PBEVCollectRewards kNoRewards;
    const auto* editions = m_context.configs.Get<cfg::PBEVCollectOveralls>();
    const auto* rewards = m_context.configs.Get<cfg::PBEVCollectRewards>();
    if (editions == nullptr || rewards == nullptr) {
        log::Warning("[Collect] the edition or stage table is missing: no edition runs");
    }
    m_tables = std::make_unique<table::CollectTables>(editions != nullptr ? *editions : kNoEditions,
                                                      rewards != nullptr ? *rewards : kNoRewards);
    for (const cfg::PBEVCollectOverall* edition : m_tables->Editions()) {
        if (!m_stagesByGroup.contains(edition->group_id())) {
            m_stagesByGroup.emplace(edition->group_id(), m_tables->Stages(edition->group_id()));
        }
    }
}

const cfg::PBEVCollectOverall* CollectController::GetActivityConfig(int32_t activityId) {
    LazyInit();
    if (m_CollectOverallCache != nullptr && m_CollectOverallCache->activity_id() == activityId) {
        return m_CollectOverallCache;
    }
    if (const cfg::PBEVCollectOverall* row = m_tables->FindEdition(activityId)) {
        m_CollectOverallCache = row;
        return row;
    }
    return nullptr;
}

const cfg::PBEVCollectOverall* CollectController::GetVaildActivityConfig() {
    LazyInit();
    int32_t level = m_context.player.Level();
    // While the level-won panel shows, the level just gained is not counted. An edition of level
    // 20 stays out at player level 20, as 19 < 20; the panel's closing calls OnUpdate, which then
    // sees 20 and can start it.
    if (m_context.wonPanelShowing && m_context.wonPanelShowing()) {
        --level;
    }
    const int64_t now = NowUnix();
    for (const cfg::PBEVCollectOverall* row : m_tables->Editions()) {
        // Edition 0 stands for "none runs": such a row could only start again every frame.
        if (row->activity_id() <= 0 || !row->has_start_time() || !row->has_end_time()) {
            continue;
        }
        // The start second is included and the end second is not: an edition from 100 until 200
        // can start at 100 and at 199 but not at 200. If several rows fit, the first in table
        // order wins.
        if (level >= row->level() && row->start_time().seconds() <= now && now < row->end_time().seconds()) {
            return row;
        }
    }
    return nullptr;
}

// Works from the saved id, not from the clock. It reads the cache that GetActivityConfig fills but
// leaves the filling to that method.
const cfg::PBEVCollectOverall* CollectController::RunningRow() const {
    const int32_t id = RunningActivityId();
    if (id <= 0) {
        return nullptr;
    }
    LazyInit();
    if (m_CollectOverallCache != nullptr && m_CollectOverallCache->activity_id() == id) {
        return m_CollectOverallCache;
    }
    return m_tables->FindEdition(id);
}

const std::vector<const cfg::PBEVCollectReward*>&
CollectController::StagesOf(const cfg::PBEVCollectOverall* row) const {
    if (row == nullptr) {
        return NoStages();
    }
    const auto found = m_stagesByGroup.find(row->group_id());
    return found != m_stagesByGroup.end() ? found->second : NoStages();
}

const std::vector<const cfg::PBEVCollectReward*>& CollectController::Stages() const {
    return StagesOf(RunningRow());
}

std::vector<cfg::PBEVCollectReward> CollectController::GetRewardsConfig() const {
    std::vector<cfg::PBEVCollectReward> rows;
    for (const cfg::PBEVCollectReward* stage : Stages()) {
        rows.push_back(*stage);
    }
    return rows;
}

const cfg::PBEVCollectReward* CollectController::GetRewardConfig(int32_t activityId, int32_t stage) {
    const cfg::PBEVCollectOverall* row = GetActivityConfig(activityId);
    if (row == nullptr) {
        return nullptr;
    }
    if (m_RewardCache != nullptr && m_RewardCache->group_id() == row->group_id() && m_RewardCache->stage() == stage) {
        return m_RewardCache;
    }
    for (const cfg::PBEVCollectReward* candidate : StagesOf(row)) {
        if (candidate->stage() == stage) {
            m_RewardCache = candidate;
            return candidate;
        }
    }
    return nullptr;
}

// ===== the stages =====

int32_t CollectController::GetStage(int64_t collectNumber) const {
    // Stages count from 1: the helper's index 0 is stage 1. A result of 0 means that no edition
    // runs or that it has no stages.
    const auto& stages = Stages();
    if (stages.empty()) {
        return 0;
    }
    return table::CollectProgressOf(stages, collectNumber).stageIndex + 1;
}

int32_t CollectController::GetCurrentStage() const {
    return GetStage(Number());
}

int32_t CollectController::GetCurrentCollectNum() const {
    const auto& stages = Stages();
    return stages.empty() ? 0 : table::CollectProgressOf(stages, Number()).collectedInStage;
}

int32_t CollectController::GetNeedCollectNum() {
    return GetNeedCollectNum(GetCurrentStage());
}

int32_t CollectController::GetNeedCollectNum(int32_t stage) {
    const int32_t id = RunningActivityId();
    const cfg::PBEVCollectReward* row = id > 0 ? GetRewardConfig(id, stage) : nullptr;
    return row != nullptr ? row->collect_num() : 0;
}

bool CollectController::IsAllCollectCompleted() const {
    const auto& stages = Stages();
    return static_cast<size_t>(table::CollectStagesReached(stages, Number())) == stages.size();
}

int32_t CollectController::Number() const {
    const cfg::PBKxPlayer* record = m_context.player.Data();
    return record != nullptr && record->has_collect() ? record->collect().number() : 0;
}

// ===== the edition =====

int32_t CollectController::RunningActivityId() const {
    const cfg::PBKxPlayer* record = m_context.player.Data();
    return record != nullptr && record->has_collect() ? record->collect().activity_id() : 0;
}

int32_t CollectController::GetCollectId() const {
    const cfg::PBEVCollectOverall* row = RunningRow();
    return row != nullptr ? row->collect_id() : 0;
}

std::string CollectController::GetCollectSmallRes() const {
    // Any id but the hearts' gives the propeller picture, 0 included.
    return GetCollectId() == kHeartCollectId ? "heart_90hpx" : "Propeller_h90px";
}

bool CollectController::IsOpen() const {
    // Rests on the saved id and the tables, not on the time, so an edition past its end still
    // counts as open until OnUpdate ends it.
    return GetCollectId() >= 1 && !Stages().empty();
}

bool CollectController::GetOpenLevel() const {
    const cfg::PBEVCollectOverall* row = RunningRow();
    // Stricter than the starting rule, which accepts an equal level: an edition of level 20 can
    // start at player level 20, but this is true from 21 on.
    return row != nullptr && !StagesOf(row).empty() && row->level() < m_context.player.Level();
}

platform::TimeSpan CollectController::GetSurplusTime() const {
    const cfg::PBEVCollectOverall* row = RunningRow();
    if (row == nullptr) {
        return platform::TimeSpan::Zero();
    }
    // Negative once the end has passed and OnUpdate has not yet ended the edition; 5 seconds late
    // gives -5.
    return platform::TimeSpan::FromSeconds(static_cast<double>(row->end_time().seconds() - NowUnix()));
}

int64_t CollectController::NowUnix() const {
    return m_context.player.LocalTimeNow().UtcDateTimeNow().ToUnixSeconds();
}

void CollectController::OnUpdate() {
    cfg::PBKxPlayer* record = m_context.player.Data();
    if (record == nullptr) {
        return;
    }
    LazyInit();
    if (RunningActivityId() > 0) {
        const cfg::PBEVCollectOverall* row = GetActivityConfig(RunningActivityId());
        // A running edition stays until its time is up. One whose row is not in the table is ended
        // too, with a null row.
        if (row != nullptr && !table::IsCollectEditionOver(*row, NowUnix())) {
            return;
        }
        EndEdition(row);
    }
    // EndEdition has set the id to 0, so the next edition can start in the same call.
    if (const cfg::PBEVCollectOverall* row = GetVaildActivityConfig()) {
        StartEdition(*row);
    }
}

void CollectController::EndEdition(const cfg::PBEVCollectOverall* row) {
    cfg::PBKxPlayer::CollectData& data = *m_context.player.Data()->mutable_collect();
    const int32_t id = data.activity_id();
    const std::string startText = StartText();
    const int32_t lastStage = data.last_stage();
    log::Info("[Collect] edition {} ends at stage {} with {} points", id, lastStage, data.number());
    data.set_activity_id(0);
    data.set_number(0);
    m_context.player.SaveAndUpload();
    OnChanged.Invoke(false);
    // The set of sent ids allows one end record per edition for the life of this controller.
    if (m_HasSendEndEvent.insert(id).second) {
        Post(analytics::kCollectEndEvent, {id, startText, row != nullptr ? row->collect_id() : 0, lastStage});
    }
}

void CollectController::StartEdition(const cfg::PBEVCollectOverall& row) {
    cfg::PBKxPlayer::CollectData& data = *m_context.player.Data()->mutable_collect();
    data.set_activity_id(row.activity_id());
    data.set_number(0);
    *data.mutable_start_time() = schema::player::ToTimestamp(m_context.player.UtcNow());
    // 0 means that no stage of this edition is done yet; OnStageCompeted relies on it.
    data.set_last_level(0);
    data.set_last_stage(0);
    log::Info("[Collect] edition {} starts ({} until {})", row.activity_id(),
              row.collect_id() == kHeartCollectId ? "hearts" : "propellers", row.end_time().seconds());
    // The save comes before the listeners are told, so they read an edition that is already set up
    // and handed to the save.
    m_context.player.SaveAndUpload();
    OnChanged.Invoke(true);
    if (activity::IActivityScreens* screens = m_context.screens) {
        screens->RegisterView(ui::ViewSourceType::CollectMainPropeller, ui::ViewType::ActivityOpen,
                              [screens] { screens->Push(kInfoPanelClass); });
    }
    if (m_HasSendStartEvent.insert(row.activity_id()).second) {
        Post(analytics::kCollectStartEvent, {row.activity_id(), StartText(), row.collect_id()});
    }
}

// ===== a won level =====

int32_t CollectController::GetScore(int32_t collectNumber, bool hasBuffx2, match3::ELevelMode levelMode) {
    return table::CollectedPieces(collectNumber, hasBuffx2, levelMode == match3::ELevelMode::Infinity);
}

std::vector<analytics::FieldValue> CollectController::OnStageCompeted(int32_t level, int32_t stage) {
    cfg::PBKxPlayer::CollectData& data = *m_context.player.Data()->mutable_collect();
    // Levels since the last stage was done. With last_level 12, a win at 15 gives 3; a second
    // stage in the same win then gives 0, as last_level is 15 by then. The first stage of an
    // edition gives 0 too.
    const int32_t overLevel = data.last_level() >= 1 ? level - data.last_level() : 0;
    const auto oddTime = static_cast<int32_t>(std::trunc(GetSurplusTime().TotalSeconds()));
    data.set_last_level(level);
    data.set_last_stage(stage);
    return {data.activity_id(), StartText(), stage, GetCollectId(), level, overLevel, oddTime};
}

CollectController::WonLevelClaim CollectController::ClaimWonLevel(int32_t level, int32_t collectNumber, bool hasBuffx2,
                                                                  match3::ELevelMode levelMode) {
    WonLevelClaim claim;
    claim.startStage = GetCurrentStage();
    claim.startNum = GetCurrentCollectNum();
    claim.endStage = claim.startStage;
    claim.buffx2 = hasBuffx2;
    // A win counts while the event is open, the player is past its level and a stage is left to reach.
    if (collectNumber <= 0 || !IsOpen() || !GetOpenLevel() || IsAllCollectCompleted() ||
        m_context.player.Data() == nullptr) {
        return claim;
    }
    const int32_t points = GetScore(collectNumber, hasBuffx2, levelMode);
    const int64_t before = Number();
    // The sum is made in 64 bits and capped, since the save holds 32. From 10 points below the
    // cap, a gain of 30 adds 10, and claim.points says 10.
    const int64_t after = std::min<int64_t>(before + points, INT32_MAX);
    claim.points = static_cast<int32_t>(after - before);
    // The stages the gain reaches pay; one reached earlier never pays again.
    const auto& stages = Stages();
    // Both are counts of stages reached, so the loop runs over the indices of the new ones: going
    // from 1 to 3 pays indices 1 and 2.
    const int32_t first = table::CollectStagesReached(stages, before);
    const int32_t reached = table::CollectStagesReached(stages, after);
    for (int32_t i = first; i < reached; ++i) {
        for (const table::ItemCount& item : table::CollectStageRewards(*stages[static_cast<size_t>(i)])) {
            // Several stages can pay the same item; its counts are joined into one entry, so 50
            // and 100 become 150.
            const auto found = std::find_if(claim.rewards.begin(), claim.rewards.end(),
                                            [&item](const auto& r) { return r.first == item.itemId; });
            if (found != claim.rewards.end()) {
                found->second += item.count;
            } else {
                claim.rewards.emplace_back(item.itemId, item.count);
            }
        }
    }
    // Can end one past the last stage: in a table of three, startStage 2 with the count going from
    // 1 to 3 gives 4.
    claim.endStage = claim.startStage + (reached - first);
    std::vector<std::vector<analytics::FieldValue>> steps;
    // The stage marks and the new number change inside the claim's callback, so that they belong
    // to the same claim as the rewards. The claim is made even if no stage was reached, because
    // the points are stored here.
    player::Grants(m_context.player).Claim(claim.rewards, player::EItemReason::Collect, [&] {
        for (int32_t stage = claim.startStage; stage < claim.endStage; ++stage) {
            steps.push_back(OnStageCompeted(level, stage));
        }
        m_context.player.Data()->mutable_collect()->set_number(static_cast<int32_t>(after));
    });
    // Reported once the claim is saved: inside a won level's save, a win put back reports nothing.
    const cfg::PBKxPlayer::CollectData& data = m_context.player.Data()->collect();
    std::vector<analytics::FieldValue> increase = {data.activity_id(),
                                                   StartText(),
                                                   level,
                                                   collectNumber,
                                                   points,
                                                   claim.startStage,
                                                   claim.endStage - claim.startStage};
    // The callback owns the prepared values through the moves, and `mutable` lets it hand them on
    // to Post. It also holds `this`, so the controller must still exist when it runs.
    m_context.player.AfterSave([this, steps = std::move(steps), increase = std::move(increase)]() mutable {
        for (std::vector<analytics::FieldValue>& step : steps) {
            Post(analytics::kCollectStepDoneEvent, std::move(step));
        }
        Post(analytics::kCollectIncreaseEvent, std::move(increase));
        OnChanged.Invoke(true);
    });
    return claim;
}

// ===== records =====

std::string CollectController::StartText() const {
    // The text is empty without a record or a start time. Otherwise it is local time to the
    // second, with no zone in it.
    const cfg::PBKxPlayer* record = m_context.player.Data();
    if (record == nullptr || !record->collect().has_start_time()) {
        return {};
    }
    return StampText(record->collect().start_time());
}

void CollectController::Post(const analytics::RecordSpec& spec, std::vector<analytics::FieldValue> values) const {
    // A `post` given in the context takes the records in place of PostRecord.
    if (m_context.post) {
        m_context.post(spec, std::move(values));
        return;
    }
    analytics::PostRecord(spec, std::move(values));
}

} // namespace orvel::liveops::collect
