/*
 * Runs one edition of the limited make-up event for a player: its time windows, stages, rewards
 * and tokens, and the flow that plays its tasks. InitData has to come first; it takes the activity
 * entry, finds the edition's config rows and brings the saved record up to date, and until then
 * the window checks report that nothing is running. Questions about progress combine the stage
 * rows with finished tasks and the claims in the player's record. OpenActivity starts a coroutine
 * that picks the preview page, the reward panel or the next unfinished task.
 */
#include "liveops/limit_makeup/LimitMakeUpController.h"

#include "liveops/activity/EventTokens.h"
#include "liveops/limit_makeup/LimitMakeUpPreShowPanel.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/config/ActivityTables.h"
#include "schema/config/ItemTables.h"
#include "schema/config/LimitMakeUpTables.h"
#include "schema/config/MakeUpTables.h"
#include "schema/config/StoryTables.h"
#include "schema/player/TimedEventRecords.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/reddot/NotificationManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <span>

namespace orvel::liveops::limit_makeup {

namespace log = platform::log;
namespace table = schema::config;
using analytics::ELimitMakeUpReason;

namespace {

// The event's red dot; it lives for the process, as the red-dot registry requires.
ui::RedDotSystem::NotificationModule& RedDot() {
    static ui::RedDotSystem::NotificationModule module(ui::Activity_ID{LimitMakeUpController::kActivityId});
    return module;
}

// The key names the user but not the edition, so one mark serves all editions and
// CheckVersionDataUpdate has to reset it when a new one starts.
std::string EndKey(std::string_view userId) {
    return fmt::format("EventPost_LimitMakeUpEnd_{}", userId);
}

bool Contains(const google::protobuf::RepeatedField<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

LimitMakeUpController::LimitMakeUpController(LimitMakeUpContext context) : m_context(std::move(context)) {
    (void)RedDot();
}

LimitMakeUpController::~LimitMakeUpController() = default;

LimitMakeUpController* LimitMakeUpController::Of(player::PlayerData& player) {
    return player.Controllers().Get<LimitMakeUpController>(player::FeatureSlot::LimitMakeUpCtrl);
}

// ===== the entry =====

void LimitMakeUpController::InitData(const ::pb::ActivityEntry& data) {
    // Only the first entry is taken. Later calls return at once, so a changed entry has no effect
    // on this controller.
    if (_init) {
        return;
    }
    _init = true;
    player::PlayerData& player = m_context.activity.player;
    if (cfg::PBKxPlayer* record = player.Data(); record != nullptr && !record->has_limitmakeupdata()) {
        record->mutable_limitmakeupdata();
        player.SaveAndUpload();
    }
    actData = data;
    // The order matters: the version check needs the edition row found here, and it resets the end
    // mark that TrySendLimitMakeUpEndEvent reads last.
    PreHandleActivityConfig();
    CheckVersionDataUpdate();
    CheckPopActivityEntryPanel();
    UpdateLimitMakeUpEntry.Invoke();
    ActivityNotificationUpdate();
    TrySendLimitMakeUpEndEvent();
    log::Info("[LimitMakeUp] version {} from {} to {}: {} stages, preview {}, running {}, reward tail {}",
              data.version(), data.stime(), data.etime(), m_rewards.size(), IsActivityPreShow(), IsActivityValid(),
              IsInActivityRewardProtectTime());
}

// The gate is looked up by activity id, the edition and its stages by version. Only pointers to
// config rows are kept, so the tables must stay in place as long as the controller uses them.
void LimitMakeUpController::PreHandleActivityConfig() {
    m_rewards.clear();
    shell::ConfigManager& configs = m_context.activity.configs;
    if (const auto* gates = configs.Get<cfg::PBEventOverallConfig>()) {
        if (const auto* gate = table::FindGate(*gates, actData->aid())) {
            activityOverAllConfig = gate;
        }
    }
    if (const auto* editions = configs.Get<cfg::PBMakeupEventOverall>()) {
        if (const auto* edition = table::MakeupEditionFor(*editions, actData->version())) {
            activityGlobalConfig = edition;
        }
    }
    if (const auto* stages = configs.Get<cfg::PBMakeupEventReward>()) {
        m_rewards = table::MakeupEditionSteps(*stages, actData->version());
    }
}

// Starts a new edition. RefreshLimitMakeUpRun decides from the start time whether the record needs
// a new run; when it reports none, the method ends here and the player's tokens are left alone.
void LimitMakeUpController::CheckVersionDataUpdate() {
    player::PlayerData& player = m_context.activity.player;
    cfg::PBKxPlayer* record = player.Data();
    if (!actData || activityGlobalConfig == nullptr || record == nullptr ||
        !schema::player::RefreshLimitMakeUpRun(*record, actData->stime())) {
        return;
    }
    log::Info("[LimitMakeUp] version {}: a new edition from {}", actData->version(), actData->stime());
    Post(ELimitMakeUpReason::LimitMakeUpStart, 0, 0);
    RedDot().SetOpenReminder(true);
    // Lets the end of this edition be posted for a user who already finished an earlier one.
    if (m_context.prefs != nullptr) {
        m_context.prefs->SetString(EndKey(player.UserId()), "");
        m_context.prefs->Save();
    }
    // Tokens do not carry over: whatever the player still holds of this edition's token item is
    // removed, so 37 left become 0. Nothing is booked when none are left.
    const int32_t token = activityGlobalConfig->token();
    if (const int32_t left = player.GetProp(token); left > 0) {
        player::Grants(player).MinusProp(token, left, player::EItemReason::LimitMakeUp);
    }
    player.SaveAndUpload();
}

void LimitMakeUpController::CheckPopActivityEntryPanel() {
    player::PlayerData& player = m_context.activity.player;
    cfg::PBKxPlayer* record = player.Data();
    if (record == nullptr || !record->has_limitmakeupdata() || record->limitmakeupdata().ispoped() ||
        !IsActivityValid() || !IsUnLockActivity()) {
        return;
    }
    // Marked and saved before the view is registered, so the invitation is not queued a second
    // time, even if it was never shown. A call that failed the checks above leaves the mark unset,
    // and a later one can still succeed.
    record->mutable_limitmakeupdata()->set_ispoped(true);
    player.SaveAndUpload();
    activity::IActivityScreens& screens = m_context.activity.Screens();
    // The closure holds only the screens and not this controller, because it is handed over to run
    // later.
    screens.RegisterView(ui::ViewSourceType::LimitMakeUp, ui::ViewType::ActivityOpen, [&screens] {
        screens.Push(kPreShowPanel, LimitMakeUpPreShowParam{.tipsKey = std::string(LimitMakeUpPreShowParam::kDescKey),
                                                            .lockStatus = false,
                                                            .type = LimitMakeUpPreShowParam::kInvitation});
    });
}

void LimitMakeUpController::ActivityNotificationUpdate() {
    player::PlayerData& player = m_context.activity.player;
    cfg::PBKxPlayer* record = player.Data();
    if (!actData || record == nullptr || !record->has_limitmakeupdata() || record->limitmakeupdata().notification()) {
        return;
    }
    const schema::player::LimitMakeUpNotifications plan = schema::player::TakeLimitMakeUpNotifications(
        *record, actData->stime(), actData->etime(), platform::DateTime::FromUnixSeconds(Now()));
    if (m_context.addNotification && (plan.previewAtUnix || plan.guideAtUnix))
        try {
            const std::string title = player.GetLocalize("UI_activity_limitedmakeup_title", "");
            if (plan.previewAtUnix) {
                m_context.addNotification(kStartNotification, title,
                                          player.GetLocalize("UI_activity_limitedmakeup_preview", "Start"),
                                          platform::DateTime::FromUnixSeconds(*plan.previewAtUnix).ToLocalTime());
            }
            if (plan.guideAtUnix) {
                m_context.addNotification(kEndNotification, title,
                                          player.GetLocalize("UI_activity_limitedmakeup_guidetext1", "End"),
                                          platform::DateTime::FromUnixSeconds(*plan.guideAtUnix).ToLocalTime());
            }
        } catch (const std::exception& e) {
            log::Warning("[LimitMakeUp] the notifications of version {} were not scheduled: {}", Version(), e.what());
        }
    player.SaveAndUpload();
}

void LimitMakeUpController::TrySendLimitMakeUpEndEvent() {
    if (!actData || m_context.prefs == nullptr) {
        return;
    }
    // Two cases count as the end: all rewards are taken while the event still plays, or the reward
    // tail has begun with nothing left to claim. In the tail unfinished stages do not matter: with
    // 5 stages, 3 finished and all 3 claimed, the event has ended.
    const bool ended =
        (IsActivityValid() && FinishAllAndGetAllReward()) || (HaveRewardGet() == 0 && IsInActivityRewardProtectTime());
    const std::string key = EndKey(m_context.activity.player.UserId());
    if (!ended || !m_context.prefs->GetString(key, "").empty()) {
        return;
    }
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    Post(ELimitMakeUpReason::LimitMakeUpEnd, record != nullptr ? record->limitmakeupdata().lastfinishphase() : 0, 0);
    m_context.prefs->SetString(key, "LimitMakeUpEnd");
    m_context.prefs->Save();
}

// ===== windows =====

schema::player::LimitMakeUpWindow LimitMakeUpController::Window() const {
    // Without an entry or an edition row the moment lies outside all windows, so the preview,
    // playing and reward checks are all false.
    if (!actData || activityGlobalConfig == nullptr) {
        return schema::player::LimitMakeUpWindow::Outside;
    }
    return schema::player::LimitMakeUpWindowAt(actData->stime(), actData->etime(),
                                               platform::DateTime::FromUnixSeconds(Now()));
}

bool LimitMakeUpController::IsActivityPreShow() const {
    return Window() == schema::player::LimitMakeUpWindow::Preview;
}

bool LimitMakeUpController::IsActivityValid() const {
    return Window() == schema::player::LimitMakeUpWindow::Playing;
}

bool LimitMakeUpController::IsInActivityRewardProtectTime() const {
    return Window() == schema::player::LimitMakeUpWindow::RewardOnly;
}

// The time left in the current window. The preview is counted from the start; the playing window
// runs up to where the reward tail begins, not to the edition's end. With an end at 10000 and a
// tail of 1000 seconds, a call at 8500 gives 500.
platform::TimeSpan LimitMakeUpController::GetSurplusTime() const {
    if (!actData) {
        return platform::TimeSpan::Zero();
    }
    if (IsActivityPreShow()) {
        return platform::TimeSpan::FromSeconds(static_cast<double>(actData->stime() + kPreviewSeconds - Now()));
    }
    if (IsActivityValid()) {
        return platform::TimeSpan::FromSeconds(static_cast<double>(actData->etime() - kRewardProtectSeconds - Now()));
    }
    // Neither window is running, so listeners are told to look at the entry again. Each such call
    // raises the event.
    UpdateLimitMakeUpEntry.Invoke();
    return platform::TimeSpan::Zero();
}

// The entry needs only the preview level, not the full level and task gate: a locked player can
// still see it and gets the locked page on opening.
bool LimitMakeUpController::IsShowActivityEntry() const {
    if (!actData || activityGlobalConfig == nullptr || PlayerLevel() < activityGlobalConfig->previewunlocklevel()) {
        return false;
    }
    if (IsActivityPreShow()) {
        return true;
    }
    if (IsActivityValid() && !FinishAllAndGetAllReward()) {
        return true;
    }
    return HaveRewardGet() > 0 && IsInActivityRewardProtectTime();
}

// ===== the gate =====

int32_t LimitMakeUpController::PlayerLevel() const {
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    return record != nullptr ? record->level() : 0;
}

bool LimitMakeUpController::IsTaskComplete(int32_t taskId) const {
    return m_context.activity.Screens().IsTaskComplete(taskId);
}

bool LimitMakeUpController::IsUnLockActivity() const {
    return activityGlobalConfig != nullptr && IsLevelUnLock() && IsTaskUnLock();
}

bool LimitMakeUpController::IsLevelUnLock() const {
    return actData && activityGlobalConfig != nullptr &&
           table::IsEventLevelUnlocked(activityOverAllConfig, PlayerLevel());
}

bool LimitMakeUpController::IsTaskUnLock() const {
    return actData && activityGlobalConfig != nullptr &&
           table::IsEventTaskUnlocked(activityOverAllConfig, [this](int32_t id) { return IsTaskComplete(id); });
}

// ===== stages =====

bool LimitMakeUpController::IsStageComplete(const cfg::PBMakeupEventRewardItem& stage) const {
    return IsTaskComplete(stage.finishtask());
}

bool LimitMakeUpController::IsStageClaimed(const cfg::PBMakeupEventRewardItem& stage) const {
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    return record != nullptr && schema::player::IsLimitMakeUpRewardClaimed(*record, stage.id());
}

// A stage counts only when it is both finished and claimed. With no stage rows the answer is true,
// because all_of is true for an empty list.
bool LimitMakeUpController::FinishAllAndGetAllReward() const {
    if (!actData || activityGlobalConfig == nullptr) {
        return false;
    }
    return std::all_of(m_rewards.begin(), m_rewards.end(), [this](const cfg::PBMakeupEventRewardItem* stage) {
        return IsStageComplete(*stage) && IsStageClaimed(*stage);
    });
}

// Stages finished but not yet claimed: of 5 stages with 3 finished and 2 of those claimed, 1 is
// counted.
int LimitMakeUpController::HaveRewardGet() const {
    if (!actData || activityGlobalConfig == nullptr) {
        return 0;
    }
    return static_cast<int>(std::count_if(m_rewards.begin(), m_rewards.end(), [this](const auto* stage) {
        return IsStageComplete(*stage) && !IsStageClaimed(*stage);
    }));
}

void LimitMakeUpController::RefreshRewardCount() const {
    RedDot().SetRewardReminder(HaveRewardGet());
}

std::vector<std::pair<int32_t, int32_t>>
LimitMakeUpController::StageRewards(const cfg::PBMakeupEventRewardItem& stage) const {
    return ui::ClaimReward::CountedRewards(std::span<const int32_t>(stage.content().data(), stage.content().size()),
                                           std::span<const int32_t>(stage.num().data(), stage.num().size()),
                                           "a limited make-up stage");
}

bool LimitMakeUpController::CanClaimStage(const cfg::PBMakeupEventRewardItem& stage) const {
    return m_context.activity.player.Data() != nullptr && IsStageComplete(stage) && !IsStageClaimed(stage);
}

// Returns an empty list when the stage is unfinished, already claimed or there is no player
// record. CanClaimStage rules these out before the record is used, so the pointer is not null in
// the callback.
std::vector<std::pair<int32_t, int32_t>> LimitMakeUpController::ClaimStage(const cfg::PBMakeupEventRewardItem& stage) {
    cfg::PBKxPlayer* record = m_context.activity.player.Data();
    if (!CanClaimStage(stage)) {
        return {};
    }
    const std::vector<std::pair<int32_t, int32_t>> rewards = StageRewards(stage);
    // The claimed mark is handed to the grant as a callback, so the reward and the mark go through
    // one claim. Once set, the mark makes CanClaimStage refuse the same stage.
    player::Grants(m_context.activity.player).Claim(rewards, player::EItemReason::LimitMakeUp, [record, &stage] {
        schema::player::ClaimLimitMakeUpReward(*record, stage.id());
    });
    return rewards;
}

// Tells whether the item is among this edition's stage rewards. A suit matches through its pieces,
// and one is enough: with pieces 11, 12 and 13 and a stage that gives 12, the suit counts.
bool LimitMakeUpController::IsInCurrentSuit(const cfg::PBItem& item) const {
    const auto inStages = [this](int32_t id) {
        return std::any_of(m_rewards.begin(), m_rewards.end(),
                           [id](const auto* stage) { return Contains(stage->content(), id); });
    };
    if (table::IsSuit(item)) {
        const auto* suits = m_context.activity.configs.Get<cfg::PBKxMakeUpSuits>();
        const cfg::PBKxMakeUpSuit* suit = suits != nullptr ? table::FindSuit(*suits, item.id()) : nullptr;
        return suit != nullptr && std::any_of(suit->items().begin(), suit->items().end(), inStages);
    }
    return inStages(item.id());
}

bool LimitMakeUpController::IsInCurrentSuit(int32_t itemId) const {
    const cfg::PBItem* item = m_context.activity.configs.GetItem(itemId);
    return item != nullptr && IsInCurrentSuit(*item);
}

// ===== tokens =====

int32_t LimitMakeUpController::AddLimitMakeUpByLevel(int32_t levelMode) {
    // Nothing is paid outside the playing window, to a locked player or once all rewards are
    // taken.
    if (!IsActivityValid() || !IsUnLockActivity() || FinishAllAndGetAllReward() || activityGlobalConfig == nullptr) {
        return 0;
    }
    // The level mode is the index into the edition's token list: with the list 1, 3, 5, mode 1
    // gives 3, while mode 3 lies past the end and gives 0.
    if (levelMode < 0 || levelMode >= activityGlobalConfig->tokennum_size()) {
        return 0;
    }
    int32_t tokens = activityGlobalConfig->tokennum(levelMode);
    if (tokens <= 0) {
        return tokens;
    }
    player::PlayerData& player = m_context.activity.player;
    const bool doubled =
        m_context.tokensDoubled ? m_context.tokensDoubled() : player.HaveCurItemLimit(kDoubleTokensItem) != nullptr;
    if (doubled) {
        // Doubling stops at the largest int32 instead of overflowing: 1073741823 still doubles to
        // 2147483646, while 1073741824 becomes 2147483647.
        tokens = tokens > std::numeric_limits<int32_t>::max() / 2 ? std::numeric_limits<int32_t>::max() : tokens * 2;
    }
    // A refused grant is reported as 0, so the caller is not told of tokens that the player did
    // not get.
    if (!activity::GrantEventTokens(m_context.activity, activityGlobalConfig->token(), tokens,
                                    player::EItemReason::LimitMakeUp, "[LimitMakeUp] a won level's")) {
        return 0;
    }
    return tokens;
}

// ===== the open flow =====

bool LimitMakeUpController::OpenActivityPreShow() {
    // The page is shown in two cases: during the preview window, or while the player is locked,
    // whatever the window. False means that it was not needed and the open flow may go on.
    const bool unlocked = IsUnLockActivity();
    if (!IsActivityPreShow() && unlocked) {
        return false;
    }
    log::Info("[LimitMakeUp] version {}: the preview page ({})", Version(), unlocked ? "preview" : "locked");
    m_context.activity.Screens().Push(
        kPreShowPanel, LimitMakeUpPreShowParam{.tipsKey = std::string(LimitMakeUpPreShowParam::kPreviewKey),
                                               .lockStatus = !unlocked,
                                               .type = LimitMakeUpPreShowParam::kPreview});
    return true;
}

// The task is kept in a member so that it stays owned while the flow waits for a plot or a screen;
// the caller does not wait for it.
void LimitMakeUpController::OpenActivity() {
    m_flow = OpenFlow();
}

platform::Task<void> LimitMakeUpController::OpenFlow() {
    try {
        RedDot().SetOpenReminder(false);
        if (OpenActivityPreShow() || activityGlobalConfig == nullptr) {
            co_return;
        }
        // The first unfinished task in list order comes next. 0 stays as the sign that all are
        // finished, so no task in the list may have the id 0.
        int32_t next = 0;
        for (const int32_t taskId : activityGlobalConfig->tasks1()) {
            if (!IsTaskComplete(taskId)) {
                next = taskId;
                break;
            }
        }
        // In the reward tail no more tasks are played, so the reward panel opens even if some are
        // unfinished.
        if (next == 0 || IsInActivityRewardProtectTime()) {
            log::Info("[LimitMakeUp] version {}: the reward panel, {} stage(s) to claim", Version(), HaveRewardGet());
            m_context.activity.Screens().Push(kRewardPanel);
            co_return;
        }
        const cfg::PBKxTask* task = m_context.story != nullptr ? m_context.story->GetTaskData(next) : nullptr;
        if (task == nullptr) {
            log::Warning("[LimitMakeUp] task {} of version {} is no story task: nothing plays", next, Version());
            co_return;
        }
        co_await RunTask(*task);
    } catch (const std::exception& e) {
        // Last stop for the errors of the whole flow, such as missing panels for the make-up
        // screen. OpenActivity does not await the task, so its caller would not see them.
        log::Error("[LimitMakeUp] the open flow stopped: {}", e.what());
    }
}

platform::Task<void> LimitMakeUpController::RunTask(const cfg::PBKxTask& taskData) {
    const cfg::PBKxTask task = taskData; // the flow outlives the caller's row reference
    const std::optional<int32_t> metaPlay = table::MetaPlayScript(task);
    if (!metaPlay || m_context.story == nullptr) {
        co_return;
    }
    // The opening dialogue plays once per user and dialogue. Its mark is saved before the plot
    // starts, so one that is broken off does not play again.
    if (task.dialogue_before() > 0 && m_context.prefs != nullptr) {
        const std::string key =
            fmt::format("EventPost_DialogueBefore_{}_{}", m_context.activity.player.UserId(), task.dialogue_before());
        if (m_context.prefs->GetString(key, "").empty()) {
            m_context.prefs->SetString(key, "true");
            m_context.prefs->Save();
            co_await m_context.story->PlayPlot(task.dialogue_before());
        }
    }
    co_await ExecuteMetaPlay(*metaPlay, task);
    const auto* chains = m_context.activity.configs.Get<cfg::PBKxTasksChains>();
    const cfg::PBKxTasksChain* chain = chains != nullptr ? table::GetTaskChain(*chains, task.chainid()) : nullptr;
    if (chain == nullptr || chain->taskid().empty()) {
        co_return;
    }
    // The closing dialogue belongs to the chain's last task. The record is read after the play,
    // because the play may have changed the last finished task; the dialogue follows only if the
    // two ids agree.
    const cfg::PBKxTask* last = m_context.story->GetTaskData(chain->taskid(chain->taskid_size() - 1));
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    if (last != nullptr && record != nullptr && last->id() == record->limitmakeupdata().lastedfinishtask() &&
        last->dialogue_id() > 0) {
        co_await m_context.story->PlayPlot(last->dialogue_id());
    }
}

platform::Task<void> LimitMakeUpController::ExecuteMetaPlay(int32_t playData, const cfg::PBKxTask& taskData) {
    const cfg::PBKxTask task = taskData;
    if (task.tasktype() != 2 || m_context.story == nullptr) {
        log::Info("[LimitMakeUp] task {} (script {}) is no make-up task: not played", task.id(), playData);
        co_return;
    }
    // An empty chain panel name keeps the event's own screen.
    const auto* chains = m_context.activity.configs.Get<cfg::PBKxTasksChains>();
    const cfg::PBKxTasksChain* chain = chains != nullptr ? table::GetTaskChain(*chains, task.chainid()) : nullptr;
    limitMakeUpPanelName =
        chain != nullptr && !chain->panelname().empty() ? chain->panelname() : std::string(kDefaultPlayPanel);
    // Called before the mark is set: if the call itself throws, the event was not marked as
    // running and there is nothing to undo.
    platform::Task<meta::story::tasks::PlayResult> play = m_context.story->PlayMakeUp(limitMakeUpPanelName, task);
    limitMakeupRuning = true;
    try {
        co_await play;
    } catch (...) {
        // The screen clears the mark when it goes; one that never came up cannot.
        limitMakeupRuning = false;
        throw;
    }
}

// The callback in the context, if set, replaces the analytics call entirely; both get the same
// version, step and token count.
void LimitMakeUpController::Post(ELimitMakeUpReason reason, int32_t step, int32_t buyToken) const {
    if (m_context.post) {
        m_context.post(reason, Version(), step, buyToken);
        return;
    }
    analytics::LiveOpsEvents::PostLimitMakeUp(reason, Version(), step, buyToken);
}

} // namespace orvel::liveops::limit_makeup
