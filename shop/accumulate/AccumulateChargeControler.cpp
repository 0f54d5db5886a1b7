/*
 * Runs the accumulated-purchase event for one player by joining the server's activity entry, the
 * configuration rows of its version and the progress kept in the player's save. Reload has to
 * accept an entry first; until then the event stays hidden and neither AddScores nor the claiming
 * calls change anything. AddScores raises the score and so the number of reached stages, and
 * ClaimStage turns a reached stage into a claimed bit plus granted items. Both finish by
 * recounting the red dot and raising OnUpdate. The red dot is one object shared by the whole
 * process, while the entry, the version and the gate row belong to the controller.
 */
#include "shop/accumulate/AccumulateChargeControler.h"

#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/config/ActivityTables.h"
#include "schema/config/GiftPackTables.h"
#include "schema/config/ItemTables.h"
#include "schema/player/ClaimBitRecords.h"
#include "schema/player/RecordValues.h"
#include "schema/player/SaveTime.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/reddot/NotificationManager.h"

#include "PBKxTask.pb.h"

#include <algorithm>
#include <memory>

namespace orvel::shop::accumulate {

namespace log = platform::log;

namespace {

// The event's red dot; it lives for the process, as the red-dot registry requires.
ui::RedDotSystem::NotificationModule& RedDot() {
    static ui::RedDotSystem::NotificationModule module(ui::Activity_ID{AccumulateChargeControler::kActivityId});
    return module;
}

} // namespace

// Calling RedDot here builds the module together with the first controller instead of at the first
// reminder.
AccumulateChargeControler::AccumulateChargeControler(Context context) : m_context(std::move(context)) {
    (void)RedDot();
}

void AccumulateChargeControler::Install(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    // The factory keeps a reference to the configuration manager, as does each controller it
    // makes, so the manager has to outlive them all.
    factories.Set(player::FeatureSlot::AccumulateChargeControler, [&configs](player::PlayerData& player) {
        return std::make_unique<AccumulateChargeControler>(Context{.player = player, .configs = configs});
    });
}

AccumulateChargeControler* AccumulateChargeControler::Of(player::PlayerData& player) {
    return player.Controllers().Get<AccumulateChargeControler>(player::FeatureSlot::AccumulateChargeControler);
}

int64_t AccumulateChargeControler::Now() const {
    return m_context.serverNow ? m_context.serverNow() : m_context.player.SeverTimeNow();
}

// ===== the entry =====

void AccumulateChargeControler::Reload(const ::pb::ActivityEntry& activity) {
    const auto* content = m_context.configs.Get<cfg::PBExhaustedChargeContentCollection>();
    const auto* show = m_context.configs.Get<cfg::PBExhaustedChargeShowCollection>();
    const auto* info = m_context.configs.Get<cfg::PBExhaustedChargeInfoCollection>();
    if (content == nullptr || show == nullptr || info == nullptr) {
        return; // the loader has logged the missing table
    }
    std::optional<schema::config::AccumulateChargeVersion> version =
        schema::config::SelectAccumulateChargeVersion(*content, *show, *info, activity.version());
    if (!version) {
        log::Info("[AccumulateCharge] version {} has no stage, showcase or info rows: not taken", activity.version());
        return;
    }
    // The version and the entry are set together, only here, and are not cleared afterwards. Other
    // methods rely on this: they test m_activityConfig and then dereference m_version without a
    // test of its own.
    m_version = std::move(version);
    m_activityConfig = activity;
    const auto* gates = m_context.configs.Get<cfg::PBEventOverallConfig>();
    // A missing gate table leaves this null, which makes both unlock tests false and keeps the
    // event hidden. AddScores and ClaimStage do not look at the gate.
    m_itemConfig = gates != nullptr ? schema::config::FindGate(*gates, kActivityId) : nullptr;
    const bool running = IsInActivity();
    if (running) {
        UpdateReward();
        RefreshMakeUpGiftData();
    }
    log::Info("[AccumulateCharge] version {} runs from {} to {} ({}), {} stages, {} points, shown: {}",
              activity.version(), activity.stime(), activity.etime(), running ? "open" : "not open",
              m_version->stages.size(), Scores(), IsOpenInMatch());
}

void AccumulateChargeControler::NewAccumulateChargeData() {
    cfg::PBKxPlayer* data = m_context.player.Data();
    if (data == nullptr) {
        return;
    }
    // The mutable accessor creates the empty sub-message as a side effect, after which the has_
    // test holds.
    if (!data->has_accumulatechargedata()) {
        data->mutable_accumulatechargedata();
    }
    RefreshMakeUpGiftData();
}

void AccumulateChargeControler::RefreshMakeUpGiftData() {
    cfg::PBKxPlayer* data = m_context.player.Data();
    if (!m_activityConfig || data == nullptr) {
        return;
    }
    // A run is told apart by its start time. The save is uploaded and the open reminder raised
    // only when the helper reports a change, so repeated calls that change nothing cost no upload.
    if (schema::player::RefreshAccumulateChargeRun(*data, m_activityConfig->stime())) {
        m_context.player.SaveAndUpload();
        SetOpenReminder(true);
    }
}

// ===== window and state =====

bool AccumulateChargeControler::IsInActivity() const {
    if (!m_activityConfig) {
        return false;
    }
    const int64_t now = Now();
    // Both ends are exclusive: with stime 100 and etime 200 the event is open from 101 to 199.
    return m_activityConfig->stime() < now && now < m_activityConfig->etime();
}

bool AccumulateChargeControler::IsInActivityDelayTime() const {
    if (!m_activityConfig) {
        return false;
    }
    const int64_t now = Now();
    // With etime 1000 the grace period covers 1001 to 260199, as kDelaySeconds is 259200 and both
    // ends are exclusive.
    return m_activityConfig->etime() < now && now < m_activityConfig->etime() + kDelaySeconds;
}

int32_t AccumulateChargeControler::Scores() const {
    const cfg::PBKxPlayer* data = m_context.player.Data();
    // Protobuf returns a default instance for a sub-message that was not set, so a save without
    // the record needs no test here.
    return data != nullptr ? data->accumulatechargedata().scores() : 0;
}

bool AccumulateChargeControler::IsTaken(int index) const {
    const cfg::PBKxPlayer* data = m_context.player.Data();
    // The index counts from 0 and is used both for the claimed bits and for m_version->stages.
    // Reordering the stages during a run would attach old claims to different stages.
    return data != nullptr && schema::player::CheckBitValAt(data->accumulatechargedata().takenflag(), index);
}

bool AccumulateChargeControler::IsReached(int index) const {
    const cfg::PBExhaustedChargeContent* stage = GetContentListConfigByIndex(index);
    return stage != nullptr && schema::config::IsAccumulateStageReached(*stage, Scores());
}

bool AccumulateChargeControler::IsAllRewardTaken() const {
    if (!m_activityConfig) {
        return false;
    }
    // One unclaimed stage is enough for false, whether or not the score has reached it.
    for (size_t i = 0; i < m_version->stages.size(); ++i) {
        if (!IsTaken(static_cast<int>(i))) {
            return false;
        }
    }
    return true;
}

bool AccumulateChargeControler::IsActivityEnd() const {
    if (IsInActivity()) {
        return IsAllRewardTaken();
    }
    // Outside the window the event lives on only during the grace period and only while a reached
    // stage is unclaimed. Claiming the last such stage ends it at once, and before the start it
    // counts as ended too.
    return GetUnTakenReward() == -1 || !IsInActivityDelayTime();
}

bool AccumulateChargeControler::IsFinished() const {
    // Unlike IsActivityEnd this ignores the grace period, so the countdown already reads zero
    // while late claims are still possible.
    return !IsInActivity() || IsAllRewardTaken();
}

bool AccumulateChargeControler::IsLevelUnlock() const {
    const cfg::PBKxPlayer* data = m_context.player.Data();
    return m_itemConfig != nullptr && data != nullptr && data->level() >= m_itemConfig->level();
}

bool AccumulateChargeControler::IsTaskUnlock() const {
    if (m_itemConfig == nullptr) {
        return false;
    }
    // Task 0 means that the gate asks for no task.
    if (m_itemConfig->task() == 0) {
        return true;
    }
    const std::span<const int32_t> done = m_context.player.CompleteTaskIds();
    return std::find(done.begin(), done.end(), m_itemConfig->task()) != done.end();
}

bool AccumulateChargeControler::IsShowActivity() const {
    // The null test comes first because turnon is read through the same pointer. Without an entry
    // IsActivityEnd is true, so the event is hidden.
    return m_itemConfig != nullptr && m_itemConfig->turnon() != 0 && IsLevelUnlock() && IsTaskUnlock() &&
           !IsAllRewardTaken() && !IsActivityEnd();
}

int AccumulateChargeControler::GetRewardNum() const {
    if (!m_activityConfig) {
        return 0;
    }
    int count = 0;
    for (size_t i = 0; i < m_version->stages.size(); ++i) {
        // The conditional binds last, so the whole test decides between 1 and 0. With three stages
        // reached and one of them claimed the count is 2.
        count += !IsTaken(static_cast<int>(i)) && IsReached(static_cast<int>(i)) ? 1 : 0;
    }
    return count;
}

int AccumulateChargeControler::GetUnTakenReward() const {
    if (!m_activityConfig) {
        return -1;
    }
    for (size_t i = 0; i < m_version->stages.size(); ++i) {
        // Gives the lowest claimable index; -1 after the loop means that nothing is waiting.
        if (!IsTaken(static_cast<int>(i)) && IsReached(static_cast<int>(i))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const cfg::PBExhaustedChargeContent* AccumulateChargeControler::GetFirstUnReachContent() const {
    if (!m_activityConfig) {
        return nullptr;
    }
    for (size_t i = 0; i < m_version->stages.size(); ++i) {
        // The claimed test matters because TakenReward can mark a stage that the score has not
        // reached; such a stage is skipped here.
        if (!IsTaken(static_cast<int>(i)) && !IsReached(static_cast<int>(i))) {
            return m_version->stages[i];
        }
    }
    return nullptr;
}

const std::vector<const cfg::PBExhaustedChargeContent*>* AccumulateChargeControler::GetContentListConfig() const {
    // The pointer leads into m_version, whose contents the next accepted entry replaces, so fetch
    // it again instead of keeping iterators across a Reload.
    return m_activityConfig ? &m_version->stages : nullptr;
}

const std::vector<const cfg::PBExhaustedChargeShow*>* AccumulateChargeControler::GetShowListConfig() const {
    return m_activityConfig ? &m_version->showcase : nullptr;
}

const cfg::PBExhaustedChargeContent* AccumulateChargeControler::GetContentListConfigByIndex(int index) const {
    if (!m_activityConfig || index < 0 || static_cast<size_t>(index) >= m_version->stages.size()) {
        return nullptr;
    }
    return m_version->stages[static_cast<size_t>(index)];
}

const cfg::PBExhaustedChargeShow* AccumulateChargeControler::GetShowListConfigByIndex(int index) const {
    if (!m_activityConfig || index < 0 || static_cast<size_t>(index) >= m_version->showcase.size()) {
        return nullptr;
    }
    return m_version->showcase[static_cast<size_t>(index)];
}

const cfg::PBExhaustedChargeInfo* AccumulateChargeControler::GetInfoConfig() const {
    return m_activityConfig ? m_version->info : nullptr;
}

bool AccumulateChargeControler::IsInCurrentSuit(const cfg::PBItem& item) const {
    if (!m_version || m_version->suitIds.empty()) {
        return false;
    }
    const std::vector<int32_t>& suitIds = m_version->suitIds;
    // A suit matches by its own id, while any other item matches when it is a part of one of the
    // version's suits.
    if (schema::config::IsSuit(item)) {
        return std::find(suitIds.begin(), suitIds.end(), item.id()) != suitIds.end();
    }
    const auto* suits = m_context.configs.Get<cfg::PBKxMakeUpSuits>();
    if (suits == nullptr) {
        return false;
    }
    return std::any_of(suitIds.begin(), suitIds.end(), [&](int32_t suitId) {
        return item.id() != suitId && schema::config::ItemInSuit(*suits, suitId, item.id());
    });
}

std::chrono::seconds AccumulateChargeControler::GetSurplusSeconds() const {
    if (!m_activityConfig || IsFinished()) {
        return std::chrono::seconds{0};
    }
    // The clock is read again after IsFinished, so the end may have passed in between; the clamp
    // keeps the result from going negative.
    const int64_t left = m_activityConfig->etime() - Now();
    return std::chrono::seconds{left > 0 ? left : 0};
}

// ===== changes =====

void AccumulateChargeControler::AddScores(int32_t scores) {
    cfg::PBKxPlayer* data = m_context.player.Data();
    if (!m_activityConfig || data == nullptr) {
        return;
    }
    // The helper gets the window and the current time and decides whether the points count. On
    // false there is no log, recount or event.
    if (!schema::player::AddAccumulateChargeScores(*data, scores, m_activityConfig->stime(), m_activityConfig->etime(),
                                                   schema::player::FromUnixSeconds(Now()))) {
        return;
    }
    log::Info("[AccumulateCharge] +{} points, {} in the run", scores, Scores());
    // The recount comes before OnUpdate so that listeners already find the new red-dot count.
    UpdateReward();
    OnUpdate.Invoke();
}

bool AccumulateChargeControler::TakenReward(int index) {
    cfg::PBKxPlayer* data = m_context.player.Data();
    // Only marks the stage: it neither tests the score nor grants items, which ClaimStage does.
    if (!m_activityConfig || data == nullptr || !schema::player::TakeAccumulateChargeReward(*data, index)) {
        return false;
    }
    m_context.player.SaveAndUpload();
    UpdateReward();
    OnUpdate.Invoke();
    return true;
}

std::optional<std::vector<AccumulateChargeControler::Reward>> AccumulateChargeControler::ClaimStage(int index) {
    cfg::PBKxPlayer* data = m_context.player.Data();
    const cfg::PBExhaustedChargeContent* stage = GetContentListConfigByIndex(index);
    // TakeAccumulateChargeReward changes the save, so it stands last: short-circuiting keeps an
    // unknown or unreached stage from being marked.
    if (data == nullptr || stage == nullptr || !IsReached(index) ||
        !schema::player::TakeAccumulateChargeReward(*data, index)) {
        return std::nullopt;
    }
    std::vector<Reward> rewards;
    std::vector<int32_t> changed;
    for (const ::pb::Reward& reward : stage->rewards()) {
        rewards.emplace_back(reward.id(), reward.num());
        // Only ids for which the grant returns true get a change event later, but the returned
        // list holds every reward of the stage.
        if (player::Grants(m_context.player)
                .AddItemNoSave(reward.id(), reward.num(), player::EItemReason::AcculumateCharge)) {
            changed.push_back(reward.id());
        }
    }
    m_context.player.SaveAndUpload();
    log::Info("[AccumulateCharge] stage {} ({} points) claimed", index, stage->point());
    // Item events wait until the save call has been made, so their listeners see the mark and all
    // the items together.
    for (const int32_t id : changed) {
        m_context.player.FireItemChangeEvent(id);
    }
    UpdateReward();
    OnUpdate.Invoke();
    return rewards;
}

void AccumulateChargeControler::UpdateReward() {
    // Sets a full recount instead of adjusting the old number, so extra calls do no harm.
    RedDot().SetRewardReminder(GetRewardNum());
}

void AccumulateChargeControler::SetOpenReminder(bool on) {
    RedDot().SetOpenReminder(on);
}

int AccumulateChargeControler::RewardReminder() const {
    return RedDot().RewardReminder();
}

bool AccumulateChargeControler::OpenReminder() const {
    return RedDot().OpenReminder();
}

} // namespace orvel::shop::accumulate
