/*
 * Runs the guild collect event for one player: fetches its state and ranking, uploads the score of
 * won levels, grants rewards and keeps the red dots in step. Init asks for the activity state,
 * then the ranking, and stores the activity last, so at first the event reads as closed until both
 * have arrived. OnUpdate, the frame step, opens or closes the run and grants the rank reward.
 * Reply handlers that use the controller check a lifetime token first, because a reply may come
 * after it is gone. Listeners learn of changes through OnChanged.
 */
#include "social/guild_collect/GuildCollectController.h"

#include "analytics/records/SocialEvents.h"
#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/config/ActivityTables.h"
#include "schema/config/GuildCollectTables.h"
#include "schema/player/VersionedActivityRecords.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/PBUtility.h"
#include "social/guild/GuildControler.h"
#include "ui/framework/reddot/NotificationManager.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"

#include <algorithm>

namespace orvel::social::guild_collect {

namespace log = platform::log;
namespace table = schema::config;
namespace records = schema::player;

namespace {

// A function-local static: made at first use and shared by the controllers, so it outlives them.
ui::RedDotSystem::NotificationModule& CollectModule() {
    static ui::RedDotSystem::NotificationModule module(ui::Activity_ID::ACTIVITY_ID_GUILD_ACTIVE);
    return module;
}

bool Contains(const cfg::PBKxPlayer::GuildCollectData& data, int32_t stage) {
    return std::find(data.get_giftboxs().begin(), data.get_giftboxs().end(), stage) != data.get_giftboxs().end();
}

} // namespace

// The doubling applies after the mode's points are chosen: SuperHard gives 3, or 6 when doubled,
// and a mode not listed here stays at 0.
int32_t GuildCollectPoints(match3::ELevelMode mode, bool doublePoints) {
    int32_t points = 0;
    switch (mode) {
    case match3::ELevelMode::Normal:
        points = 1;
        break;
    case match3::ELevelMode::Hard:
    case match3::ELevelMode::Infinity:
        points = 2;
        break;
    case match3::ELevelMode::SuperHard:
        points = 3;
        break;
    default:
        points = 0;
        break;
    }
    return doublePoints ? points * 2 : points;
}

GuildCollectController::GuildCollectController(GuildCollectContext context)
    : m_context(std::move(context)), _notificationModule(CollectModule()) {
    // The controller listens to its own event, so an announcement also recounts the rewards for
    // the red dot.
    OnChanged.Add([this](bool isOpen) { UpdateRewardNotification(isOpen); });
}

GuildCollectController::~GuildCollectController() = default;

GuildCollectController* GuildCollectController::Of(player::PlayerData& player) {
    return player.Controllers().Get<GuildCollectController>(player::FeatureSlot::GuildCollectController);
}

// ===== the tables =====

const cfg::PBEventOverallConfigItem* GuildCollectController::Gate() const {
    // The lookup runs once and its result is kept, also when it fails: the flag is set before the
    // table is read, so a missing row is logged one time and not searched again. The config
    // therefore has to be loaded before the first call.
    if (!m_gateRead) {
        m_gateRead = true;
        const auto* gates = m_context.configs.Get<cfg::PBEventOverallConfig>();
        activityOverAllConfig = gates != nullptr ? table::FindGate(*gates, kActivityId) : nullptr;
        if (activityOverAllConfig == nullptr) {
            log::Warning("[GuildCollect] no entry {} in PBEventOverallConfig: the event stays closed", kActivityId);
        }
    }
    return activityOverAllConfig;
}

int32_t GuildCollectController::GetActivityId() const {
    const cfg::PBEventOverallConfigItem* gate = Gate();
    return gate != nullptr && gate->activityid() != 0 ? gate->activityid() : kActivityId;
}

const cfg::PBEVGuildCollectRewards& GuildCollectController::GiftBoxes() const {
    // A missing table becomes an empty one that lives as long as the program, so callers can loop
    // over the reference without a null check. Unlike the gate, the table is fetched on each call.
    static const cfg::PBEVGuildCollectRewards kNone;
    const auto* boxes = m_context.configs.Get<cfg::PBEVGuildCollectRewards>();
    return boxes != nullptr ? *boxes : kNone;
}

const cfg::PBEVGuildCollectLBRewards& GuildCollectController::RankRewards() const {
    // As with the gift boxes, a missing table reads as one without rows.
    static const cfg::PBEVGuildCollectLBRewards kNone;
    const auto* rows = m_context.configs.Get<cfg::PBEVGuildCollectLBRewards>();
    return rows != nullptr ? *rows : kNone;
}

const cfg::PBEVGuildCollectLBReward* GuildCollectController::RankRowOf(int32_t place) const {
    return table::GuildCollectRankRow(RankRewards(), place);
}

// ===== the activity =====

void GuildCollectController::Init(const ::pb::ActivityEntry& activity) {
    // A failure at any step below leaves early and keeps m_ActivityData as it was, so a bad reply
    // does not close a running event.
    if (m_context.server == nullptr) {
        return;
    }
    // The handlers capture this, and the token tells them whether it still exists. It has to be
    // checked before a member is touched.
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    m_context.server->GetActivityState(
        GetActivityId(),
        [this, alive, activity](const ::pb::GetActivityStateReply& reply) {
            if (alive.expired() || reply.commonreply().code() != 0) {
                return;
            }
            if (!reply.activitydata().empty()) {
                std::string error;
                std::optional<::pb::GuildActive> parsed =
                    shell::PBUtility::DeserializeJson<::pb::GuildActive>(reply.activitydata(), &error);
                if (!parsed) {
                    log::Warning("Get GuildCollect Activity State Error: {}", error);
                    return;
                }
                m_GuildActivityData = std::move(*parsed);
            } else {
                // Without this record the rank reward counts as handled, and nothing is granted
                // for it.
                m_GuildActivityData.reset();
            }
            const State state = reply.state();
            // Passing true keeps RefreshRank from announcing: at that moment the new activity and
            // state are not stored yet, and listeners would see the old ones. The Announce at the
            // end does it instead.
            RefreshRank(true, [this, alive, activity, state](bool fresh) {
                if (alive.expired() || !fresh) {
                    return;
                }
                m_ActivityData = activity;
                m_ActivityState = state;
                m_MaxScore = table::GuildCollectMaxScore(GiftBoxes());
                if (cfg::PBKxPlayer* data = m_context.player.Data()) {
                    // The record is checked against this activity's version before RankTakeDue
                    // reads a box from it.
                    records::CheckGuildCollectVersion(*data, activity.version());
                }
                // A rank reward granted earlier whose take the server has not recorded yet.
                if (RankTakeDue()) {
                    SendRankTake();
                }
                Announce();
            });
        },
        [](std::string_view error) { log::Info("Get GuildCollect Activity State Error: {}", error); });
}

double GuildCollectController::SecondsNow() const {
    // An injected clock goes before the player's local time. The cache compares two readings, so
    // what matters is their difference.
    if (m_context.secondsNow) {
        return m_context.secondsNow();
    }
    return static_cast<double>(m_context.player.LocalTimeNow().LocalTimeNow());
}

// Fetches the ranking unless the last good one is at most kRankCacheSeconds old. A cached ranking
// counts as fresh: done is called before this method returns, and nothing is announced. A given
// done gets true or false on the other paths as well, except when the controller is gone before
// the answer; then it is not called.
void GuildCollectController::RefreshRank(bool first, std::function<void(bool fresh)> done) {
    const double now = SecondsNow();
    if (m_LastRankGetTime && now - *m_LastRankGetTime <= kRankCacheSeconds) {
        if (done) {
            done(true);
        }
        return;
    }
    if (m_context.server == nullptr) {
        if (done) {
            done(false);
        }
        return;
    }
    // The success and the failure handler both need done, so it sits in one shared holder that
    // either can call.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(done));
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    m_context.server->GetRank(
        static_cast<uint32_t>(GetActivityId()),
        [this, alive, first, shared](const ::pb::GetUserRankDataReply& reply) {
            if (alive.expired()) {
                return;
            }
            const bool fresh = reply.commonreply().code() == 0;
            // A refused reply keeps the old score, ranking and time, so the next call asks the
            // server again. The rows are stored in the order received, which GetRank turns into
            // places.
            if (fresh) {
                m_GuildScore = reply.otherdata();
                m_Rank.assign(reply.rankdata().begin(), reply.rankdata().end());
                // Stamped when the reply arrives, not when it was asked for, so a slow reply still
                // gets the full cache time.
                m_LastRankGetTime = SecondsNow();
                if (!first) {
                    Announce();
                }
            }
            if (*shared) {
                (*shared)(fresh);
            }
        },
        [alive, shared](std::string_view error) {
            log::Info("Get GuildCollect Rank Error: {}", error);
            if (!alive.expired() && *shared) {
                (*shared)(false);
            }
        });
}

void GuildCollectController::Announce() {
    // Stored before the listeners run. OnUpdate compares against it and so does not announce the
    // same change again.
    m_LastOpenState = IsOpen();
    OnChanged.Invoke(m_LastOpenState);
}

// ===== a won level =====

int32_t GuildCollectController::GetScore(match3::ELevelType, match3::ELevelMode levelMode) const {
    // The level type does not count; the mode and a held double-points item decide.
    return GuildCollectPoints(levelMode, m_context.player.HaveCurItemLimit(kDoublePointsItem) != nullptr);
}

void GuildCollectController::UploadScore(int32_t score) {
    // Outside a guild or outside the open phase the score is dropped and nothing is sent.
    if (!IsOpenInMatch()) {
        return;
    }
    // With nothing to add, the ranking is still brought up to date if its cache time has run out.
    if (score < 1 || m_context.server == nullptr) {
        RefreshRank(false);
        return;
    }
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    m_context.server->IncrRankScore(
        static_cast<uint32_t>(GetActivityId()), score,
        [this, alive, score](const ::pb::IncrUserRankListReply& reply) {
            if (alive.expired()) {
                return;
            }
            // Only donuts the server took count; the next fetch corrects the total either way.
            if (reply.commonreply().code() == 0) {
                m_GuildScore += score;
            } else {
                log::Info("UploadScore GuildCollect Error: code {}", reply.commonreply().code());
            }
            // This fetches nothing while the cached ranking is still valid, so the amount added
            // above stands until a later fetch replaces it.
            RefreshRank(false);
        },
        [](std::string_view error) { log::Info("UploadScore GuildCollect Error: {}", error); });
}

// ===== questions =====

bool GuildCollectController::IsOpen() const {
    if (!m_ActivityData || !table::CanGuildCollectOpen(Gate(), m_context.player.Level())) {
        return false;
    }
    // Asking also sets the red dot's end reminder, which is on while the state is
    // ActivityCaculate. The event itself does not count as open in that state.
    _notificationModule.SetEndReminder(m_ActivityState == ::pb::GetActivityStateReply::ActivityCaculate);
    switch (m_ActivityState) {
    case ::pb::GetActivityStateReply::ActivityOpen:
        return true;
    case ::pb::GetActivityStateReply::ActivityRwd:
        // After scoring ends the event stays open as long as a reward waits, so claiming the last
        // one closes it.
        return GetCouldRewardCount() > 0;
    default:
        return false;
    }
}

bool GuildCollectController::IsOpenInMatch() const {
    // Stricter than IsOpen: the player needs a guild and the state must be ActivityOpen, so levels
    // won in the reward phase add nothing.
    return m_ActivityData && IsJoinAnyGuild() && table::ShowsGuildCollectIndicator(Gate(), m_context.player.Level()) &&
           m_ActivityState == ::pb::GetActivityStateReply::ActivityOpen;
}

int32_t GuildCollectController::GetGuildId() const {
    // An injected id source takes precedence over the guild system.
    return m_context.guildId ? m_context.guildId() : guild::GuildControler::Instance().guildID();
}

bool GuildCollectController::IsJoinAnyGuild() const {
    return GetGuildId() > 0;
}

bool GuildCollectController::IsFinish() const {
    // The activity check matters before the first Init is through, when the highest score has not
    // been read from the table yet.
    return m_ActivityData && m_GuildScore >= m_MaxScore;
}

const cfg::PBKxPlayer::GuildCollectData* GuildCollectController::Data() const {
    const cfg::PBKxPlayer* data = m_context.player.Data();
    return data != nullptr && data->has_guild_collect() ? &data->guild_collect() : nullptr;
}

bool GuildCollectController::IsGetGiftBox(int32_t stage) const {
    const cfg::PBKxPlayer::GuildCollectData* data = Data();
    return data != nullptr && Contains(*data, stage);
}

bool GuildCollectController::IsHandleRankGiftBox() const {
    // True means nothing is left to do: there is no guild record, the server has already settled
    // it, or the box is marked in the player's record.
    if (!m_GuildActivityData || m_GuildActivityData->hascaculate() != 0) {
        return true;
    }
    return IsGetGiftBox(kRankRewardStage);
}

// Counts the gift boxes the guild's score has reached and the player has not taken, plus one for
// an open rank reward. With a guild score of 50, boxes at 10, 30 and 80 points and the first
// already taken, the count is 1; an open rank reward makes it 2. Boxes need a score of the
// player's own above zero, so a member who earned nothing gets none from the guild's total.
int32_t GuildCollectController::GetCouldRewardCount() const {
    int32_t count = 0;
    const cfg::PBKxPlayer::GuildCollectData* data = Data();
    if (data != nullptr && GetMyScore() > 0) {
        for (const cfg::PBEVGuildCollectReward& box : GiftBoxes().rewards()) {
            if (box.point() <= m_GuildScore && !Contains(*data, box.stage())) {
                ++count;
            }
        }
    }
    // The rank reward counts in the reward phase alone, and both sides must show it as open: the
    // server's hascaculate is 0 and the player's box is not marked.
    if (m_ActivityState == ::pb::GetActivityStateReply::ActivityRwd && GetRankReward() != nullptr &&
        m_GuildActivityData && m_GuildActivityData->hascaculate() == 0 && !IsGetGiftBox(kRankRewardStage)) {
        ++count;
    }
    // The result goes to the red dot on each call, so a mere question, such as IsOpen in the
    // reward phase, refreshes it too.
    _notificationModule.SetRewardReminder(count);
    return count;
}

int32_t GuildCollectController::GetMyScore() const {
    // A result of 0 stands both for a player missing from the ranking and for one without points;
    // the reward checks treat the two alike.
    const std::string& me = m_context.player.UserId();
    for (const ::pb::PackRankData& row : m_Rank) {
        if (row.base().userid() == me) {
            return row.base().score();
        }
    }
    return 0;
}

int32_t GuildCollectController::GetRank() const {
    // The place is the row's position counted from 1, so the third row is place 3. It relies on
    // the order the server sent; -1 means not listed.
    const std::string& me = m_context.player.UserId();
    for (size_t i = 0; i < m_Rank.size(); ++i) {
        if (m_Rank[i].base().userid() == me) {
            return static_cast<int32_t>(i + 1);
        }
    }
    return -1;
}

const cfg::PBEVGuildCollectLBReward* GuildCollectController::GetRankReward() const {
    const int32_t place = GetRank();
    // A place alone is not enough: a listed player without points gets no rank reward.
    if (GetMyScore() <= 0 || place <= 0) {
        return nullptr;
    }
    return RankRowOf(place);
}

int32_t GuildCollectController::GetGuildRewardStage() const {
    return table::GuildCollectRewardStage(GiftBoxes(), m_GuildScore);
}

platform::TimeSpan GuildCollectController::GetLeftTime() const {
    if (!m_ActivityData || m_ActivityState != ::pb::GetActivityStateReply::ActivityOpen) {
        return platform::TimeSpan::Zero();
    }
    // Both times are in seconds: an end at 1000 and a server time of 940 leave 60. An end already
    // passed gives zero, not a negative span.
    const int64_t left = m_ActivityData->etime() - m_context.player.SeverTimeNow();
    return left > 0 ? platform::TimeSpan::FromSeconds(static_cast<double>(left)) : platform::TimeSpan::Zero();
}

platform::TimeSpan GuildCollectController::GetSurplusTime() const {
    return m_ActivityData ? GetLeftTime() : platform::TimeSpan::Zero();
}

// ===== the player's boxes =====

void GuildCollectController::SetGetGiftBox(int32_t stage) {
    cfg::PBKxPlayer* data = m_context.player.Data();
    if (data == nullptr || !data->has_guild_collect()) {
        return;
    }
    records::SetGetGiftBox(*data, stage);
    m_context.player.SaveAndUpload();
    // The rank box is saved like the others, but sends no claim event and no announcement.
    if (stage == kRankRewardStage) {
        return;
    }
    analytics::SocialEvents::SendGuildCollectClaim(
        GetActivityId(), data->guild_collect().version(), GetGuildId(), stage, m_GuildScore, GetMyScore(),
        static_cast<int32_t>(GetLeftTime().TotalSeconds()));
    Announce();
}

// Hands out one gift box and returns the granted pairs of item and count; a refused claim gives an
// empty list. A box already taken is refused, and so is the rank stage, which has its own path in
// GrantRankReward.
std::vector<std::pair<int32_t, int32_t>> GuildCollectController::ClaimGiftBox(int32_t stage) {
    std::vector<std::pair<int32_t, int32_t>> granted;
    cfg::PBKxPlayer* data = m_context.player.Data();
    if (data == nullptr || !data->has_guild_collect() || stage == kRankRewardStage || IsGetGiftBox(stage) ||
        GetMyScore() <= 0) {
        return granted;
    }
    const cfg::PBEVGuildCollectReward* box = nullptr;
    for (const cfg::PBEVGuildCollectReward& row : GiftBoxes().rewards()) {
        if (row.stage() == stage) {
            box = &row;
            break;
        }
    }
    if (box == nullptr || box->point() > m_GuildScore) {
        return granted;
    }
    for (int i = 0; i < box->itemtype_size(); ++i) {
        // A count that is missing or 0 becomes 1. Items 5 and 7 with the single count 3 give 3 of
        // item 5 and 1 of item 7.
        const int32_t count = i < box->itemnum_size() && box->itemnum(i) != 0 ? box->itemnum(i) : 1;
        granted.emplace_back(box->itemtype(i), count);
    }
    if (player::IPlayerPresentation* presentation = m_context.player.Services().presentation) {
        presentation->SetRewardAutoSync(false);
    }
    // The box and its items go into the same save.
    player::Grants(m_context.player).Claim(granted, player::EItemReason::GuildCollect, [data, stage] {
        // Writes the record directly. The method SetGetGiftBox would save on its own and send the
        // claim event a second time.
        records::SetGetGiftBox(*data, stage);
    });
    analytics::SocialEvents::SendGuildCollectClaim(
        GetActivityId(), data->guild_collect().version(), GetGuildId(), stage, m_GuildScore, GetMyScore(),
        static_cast<int32_t>(GetLeftTime().TotalSeconds()));
    // This may have been the last waiting reward, which closes the event in the reward phase, so
    // the open state is worked out again.
    Announce();
    return granted;
}

bool GuildCollectController::RankTakeDue() const {
    // Due when the player's record marks the rank box but the server's hascaculate is still 0, as
    // after a take that failed. The last condition keeps a second request from starting beside the
    // first.
    return m_ActivityState == ::pb::GetActivityStateReply::ActivityRwd && m_GuildActivityData &&
           m_GuildActivityData->hascaculate() == 0 && IsGetGiftBox(kRankRewardStage) && !m_takeInFlight;
}

void GuildCollectController::SendRankTake() {
    if (m_context.server == nullptr || m_takeInFlight) {
        return;
    }
    // Set before the call and cleared on success, refusal and failure alike; left set, it would
    // block later takes.
    m_takeInFlight = true;
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    m_context.server->TakeRankReward(
        GetActivityId(),
        [this, alive](const ::pb::TakeActivityRankRewardReply& reply) {
            if (alive.expired()) {
                return;
            }
            m_takeInFlight = false;
            // The player's box stays marked after a refusal, so the items are not granted again;
            // Init repeats the take when RankTakeDue holds.
            if (reply.commonreply().code() != 0) {
                log::Info("[GuildCollect] the rank reward take was refused (code {}): tried again later",
                          reply.commonreply().code());
                return;
            }
            ::pb::GuildActive settled = reply.has_guildactive() ? reply.guildactive() : ::pb::GuildActive{};
            // An accepted take may come back without a record, or with one that still shows 0.
            // Setting 1 stops it from being due again.
            if (settled.hascaculate() == 0) {
                settled.set_hascaculate(1);
            }
            m_GuildActivityData = settled;
        },
        [this, alive](std::string_view error) {
            if (alive.expired()) {
                return;
            }
            m_takeInFlight = false;
            log::Info("[GuildCollect] the rank reward take failed: {}; tried again later", error);
        });
}

void GuildCollectController::SetHandleRankGiftBox() {
    // Settles the rank reward without granting items. The box is saved first, so Init can repeat
    // the request if it is lost.
    SetGetGiftBox(kRankRewardStage);
    SendRankTake();
}

// A player without a rank row goes through here too, with an empty list: the box has to be marked,
// or OnUpdate would come back on the next frame.
void GuildCollectController::GrantRankReward() {
    cfg::PBKxPlayer* data = m_context.player.Data();
    if (data == nullptr || !data->has_guild_collect()) {
        return;
    }
    const cfg::PBEVGuildCollectLBReward* row = GetRankReward();
    std::vector<std::pair<int32_t, int32_t>> rewards;
    if (row != nullptr) {
        if (player::IPlayerPresentation* presentation = m_context.player.Services().presentation) {
            presentation->SetRewardAutoSync(false);
        }
        for (const table::ItemCount& item : table::GuildCollectRankItems(*row)) {
            rewards.emplace_back(item.itemId, item.count);
        }
    }
    // The items and box 10000 are one save: a stop after it never grants again.
    player::Grants(m_context.player).Claim(rewards, player::EItemReason::GuildCollect, [this] {
        SetGetGiftBox(kRankRewardStage);
    });
    // The server is told after the local grant. If this request is lost, the marked box lets Init
    // repeat it without granting again.
    SendRankTake();
    if (rewards.empty() || m_context.screens == nullptr) {
        return;
    }
    ui::CommonRewardPopPanel::OpenParam param;
    param.Rewards.assign(rewards.begin(), rewards.end());
    param.TitleKey = "UI_guildCollectReward2";
    liveops::activity::IActivityScreens* screens = m_context.screens;
    // The pop-up may wait in a queue, so it captures copies of the parameter and the screens
    // pointer, and nothing of the controller.
    const auto show = [screens, param] { screens->Push(ui::CommonRewardPopPanel::kClassName, param); };
    // When the view is not taken into the queue it is shown at once, so the reward is presented
    // either way.
    if (!screens->RegisterView(ui::ViewSourceType::GuildCollect, ui::ViewType::ActivityCaculate, show)) {
        show();
    }
}

// ===== red dots =====

void GuildCollectController::UpdateRewardNotification(bool) const {
    // The open flag is not used: waiting rewards are counted whether the event is open or not.
    _notificationModule.SetRewardReminder(GetCouldRewardCount());
}

void GuildCollectController::CancleOpeningRed() const {
    _notificationModule.SetOpenReminder(false);
}

// ===== the frame =====

void GuildCollectController::OnUpdate() {
    if (!m_ActivityData) {
        return;
    }
    cfg::PBKxPlayer* data = m_context.player.Data();
    if (!IsOpen()) {
        // The save and the end event depend on CloseGuildCollectRun returning true, so a frame
        // where it returns false sends nothing.
        if (m_ActivityState == ::pb::GetActivityStateReply::ActivityClose && data != nullptr &&
            records::CloseGuildCollectRun(*data)) {
            m_context.player.SaveAndUpload();
            analytics::SocialEvents::SendGuildCollectEndOnce(GetActivityId(), m_ActivityData->version(), GetGuildId(),
                                                             GetGuildRewardStage(), m_GuildScore, GetMyScore(),
                                                             GetRank());
        }
        // The flag goes down before the listeners run, so a closing is announced once and not on
        // each frame.
        if (m_LastOpenState) {
            m_LastOpenState = false;
            OnChanged.Invoke(false);
        }
        return;
    }
    if (data != nullptr && records::OpenGuildCollectRun(*data, m_ActivityData->version())) {
        _notificationModule.SetOpenReminder(true);
        if (liveops::activity::IActivityScreens* screens = m_context.screens) {
            const auto module = &_notificationModule;
            // Showing the info panel turns the open reminder off again. The closure keeps the
            // module's address, not this.
            screens->RegisterView(ui::ViewSourceType::GuildCollect, ui::ViewType::ActivityOpen, [screens, module] {
                screens->Push(kInfoPanelClass);
                module->SetOpenReminder(false);
            });
        }
        // Raised here so that the check below does not announce the same opening twice in one
        // frame.
        m_LastOpenState = true;
        OnChanged.Invoke(true);
        analytics::SocialEvents::SendGuildCollectStartOnce(GetActivityId(), m_ActivityData->version(), GetGuildId());
        if (m_context.removeBadge) {
            m_context.removeBadge(GetActivityId());
        }
    }
    // Covers an event that turns open again within a run already started.
    if (!m_LastOpenState) {
        m_LastOpenState = true;
        OnChanged.Invoke(true);
    }
    // Past this check the reward phase is on, the server has not settled the guild record and the
    // rank box is unmarked. IsOpen was checked first, so at least one reward was waiting.
    if (m_ActivityState != ::pb::GetActivityStateReply::ActivityRwd || !m_GuildActivityData ||
        m_GuildActivityData->hascaculate() != 0 || IsGetGiftBox(kRankRewardStage)) {
        return;
    }
    GrantRankReward();
}

} // namespace orvel::social::guild_collect
