/*
 * Runs the infinite level event for one player: it picks the board to play, counts wins into the
 * ranked score and claims the rank reward. `Init` stores the activity entry and requests the
 * state; `OnStateReply` records the answer, and `AfterState` moves the saved record to the current
 * edition and starts the claims that are due. A claim runs through `OnActivityRwd`,
 * `GetRankAsync`, `OnBoard` and `Pay`, and `MarkHandled` closes it in the save. Replies may arrive
 * after the controller is gone, so its server callbacks check the lifetime watch before they touch
 * it.
 */
#include "liveops/infinite_level/InfiniteLevelController.h"

#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "player/TakeJournal.h"
#include "schema/config/InfiniteLevelTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameUtility.h"
#include "shell/config/PBUtility.h"

#include "PBKxPlayer.pb.h"

#include <utility>

namespace orvel::liveops::infinite_level {

namespace cfg = ::Orvel::Match3::Config;
using StateReply = ::pb::GetActivityStateReply;

// The place is the row's index plus one, so the rows must come in rank order: a match at index 2
// gives 3. An empty board or an absent player gives `kNotOnBoard`.
int32_t PlayerPosition(const RankRows& rows, std::string_view userId) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].base().userid() == userId) {
            return static_cast<int32_t>(i + 1);
        }
    }
    return InfiniteLevelController::kNotOnBoard;
}

InfiniteLevelController::InfiniteLevelController(InfiniteLevelContext context)
    : m_context(context.activity), m_scores(context.scores),
      m_random(context.random != nullptr ? context.random : &shell::GameUtility::Rng()) {
    // The callback captures `this`, so the subscription is kept in a member and ended in the
    // destructor.
    m_levelHook = m_context.player.OnLevelChanged.Subscribe([this] { OnLevelChanged(); });
}

InfiniteLevelController::~InfiniteLevelController() {
    // Expires the watches held by pending requests; their callbacks then return without using the
    // controller.
    m_lifetime.Reset();
    m_levelHook.Reset();
}

InfiniteLevelController* InfiniteLevelController::Of(player::PlayerData& player) {
    return player.Controllers().Get<InfiniteLevelController>(player::FeatureSlot::InfiniteLevelController);
}

// ===== the level to play =====

void InfiniteLevelController::InitDefaultDataIfNeed(int32_t version) {
    cfg::PBKxPlayer* data = m_context.player.Data();
    // An existing record is left alone whatever its version; moving it to a new edition is the
    // work of `AfterState`.
    if (data == nullptr || data->has_infinite_level_rank()) {
        return;
    }
    cfg::PBKxPlayer::InfiniteLevelRank& rank = *data->mutable_infinite_level_rank();
    // `GetInfinityLevel` passes -1 when it has to create the record before an activity entry did.
    // The next `AfterState` then finds a mismatch, say -1 against 7, and treats it as a change of
    // edition.
    rank.set_version(version);
    rank.set_score(0);
    const int32_t infinity = m_context.player.InfinityLevel();
    // At infinite level 5 the record gets last level 5 and the played list [5], so
    // `GetInfinityLevel` returns 5 without a draw. After the win, 6 no longer matches 5 and a
    // board is drawn. At level 1 or below the list stays empty, so the first call draws.
    if (infinity > 1) {
        // A player already past infinite level 1 keeps the level of that number until the next win.
        rank.set_last_infinity_level(infinity);
        rank.add_has_play_levels(infinity);
    }
    m_context.player.Save(false);
}

int32_t InfiniteLevelController::GetInfinityLevel() {
    InitDefaultDataIfNeed(-1);
    const int32_t infinity = std::max(m_context.player.InfinityLevel(), 0);
    cfg::PBKxPlayer* data = m_context.player.Data();
    if (data == nullptr) {
        return infinity;
    }
    cfg::PBKxPlayer::InfiniteLevelRank& rank = *data->mutable_infinite_level_rank();
    // The list is checked as well as the number, because a record that has never drawn can already
    // match on the number and has no board to repeat.
    if (infinity == rank.last_infinity_level() && !rank.has_play_levels().empty()) {
        return *rank.has_play_levels().rbegin(); // a lost level is replayed with the same board
    }
    const auto* pool = m_context.configs.Get<cfg::PBInfiniteLevelConfig>();
    // Without a pool the level number itself is played and nothing is saved, so a later call can
    // still draw once the config is there.
    if (pool == nullptr || pool->levels().empty()) {
        return infinity;
    }
    // The draw works on a plain vector, which is then written back as the played list. The replay
    // branch above returns the last entry, so the list has to end with the board just picked.
    m_TmpLevels.assign(rank.has_play_levels().begin(), rank.has_play_levels().end());
    const int32_t pick = schema::config::DrawInfiniteLevel(*pool, m_TmpLevels, infinity, *m_random);
    rank.mutable_has_play_levels()->Assign(m_TmpLevels.begin(), m_TmpLevels.end());
    rank.set_last_infinity_level(infinity);
    // Saved before the level is played, so a restart repeats this board and does not draw another.
    m_context.player.Save(false);
    return pick;
}

// ===== the event =====

void InfiniteLevelController::Init(const ::pb::ActivityEntry& activity) {
    // Stored before the request goes out, because `AfterState` and the claims need the entry even
    // when the request fails.
    m_ActivityData = activity;
    InitDefaultDataIfNeed(activity.version());
    cfg::PBKxPlayer* data = m_context.player.Data();
    const bool infinity = m_context.player.GetLevelType() == match3::ELevelType::Infinity;
    // The state of the previous request: never on the first Init after start-up.
    if (data != nullptr && m_State == StateReply::ActivityOpen && infinity &&
        !data->infinite_level_rank().has_opening()) {
        // The opening is marked as shown only when the screen queue accepts it; a refused one is
        // offered again on a later `Init`.
        if (m_context.Screens().RegisterView(
                ui::ViewSourceType::InfiniteLevel, ui::ViewType::ActivityOpen,
                [screens = &m_context.Screens()] { screens->Push("UIInfiniteLevelOpeningPanel"); })) {
            data->mutable_infinite_level_rank()->set_has_opening(true);
            m_context.player.Save(false);
        }
    }
    // A weak watch taken beside `this`: it does not keep the controller alive, it only tells the
    // callbacks whether it still exists.
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    m_context.Server().GetActivityState(
        kActivityId,
        [this, alive](const StateReply& reply) {
            if (alive.expired()) {
                return;
            }
            OnStateReply(reply);
            AfterState();
        },
        [this, alive](std::string_view error) {
            if (alive.expired()) {
                return;
            }
            platform::log::Info("[InfiniteLevel] state request failed: {}", error);
            // A failed request also goes on to `AfterState`, so the change of edition and any due
            // claim are handled with the last known state.
            AfterState();
        });
}

void InfiniteLevelController::OnStateReply(const StateReply& reply) {
    // A refused reply changes nothing: the state and activity data of the previous good reply stay
    // in use.
    if (reply.commonreply().code() != 0) {
        return;
    }
    m_State = reply.state();
    platform::log::Info("[InfiniteLevel] edition {} state {}", m_ActivityData ? m_ActivityData->version() : 0,
                        static_cast<int32_t>(m_State));
    std::string error;
    // Replaced only when the parse succeeds. On unreadable data the state above is already new
    // while the earlier activity data stays; if none was ever read, `OnActivityRwd` does not
    // claim.
    if (auto parsed = shell::PBUtility::DeserializeJson<::pb::UnlimitLevel>(reply.activitydata(), &error)) {
        m_InfiniteActivityData = std::move(*parsed);
    } else {
        platform::log::Warning("[InfiniteLevel] activity data unreadable: {}", error);
    }
}

void InfiniteLevelController::AfterState() {
    cfg::PBKxPlayer* data = m_context.player.Data();
    if (data == nullptr || !m_ActivityData) {
        return;
    }
    // Set only once the player is on infinite levels, so `OnLevelChanged` can still trigger an
    // `Init` for someone who gets there later.
    if (m_context.player.GetLevelType() == match3::ELevelType::Infinity) {
        m_IsInit = true;
    }
    cfg::PBKxPlayer::InfiniteLevelRank& rank = *data->mutable_infinite_level_rank();
    if (rank.version() != m_ActivityData->version()) {
        // Has to be read before the flag is cleared below. Example: the record is at version 7
        // with its reward not taken and the entry says 8; the record moves to 8 with score 0 and
        // `need_get_prev_reward` true, so the reward of 7 is claimed next. Had it been taken, no
        // previous claim would start.
        const bool handled = rank.has_get_reward();
        rank.set_version(m_ActivityData->version());
        rank.set_score(0);
        rank.set_has_get_reward(false);
        rank.set_has_opening(false);
        rank.set_last_rank(0);
        rank.set_need_get_prev_reward(!handled);
        m_context.player.Save(false);
    }
    if (rank.need_get_prev_reward()) {
        OnActivityRwd(true);
    }
    // Separate from the previous edition's claim above; both can start in one pass, since their
    // journal keys and in-flight marks differ.
    if (m_State == StateReply::ActivityRwd && !rank.has_get_reward()) {
        OnActivityRwd(false);
    }
}

bool InfiniteLevelController::IsOpen() const {
    return m_context.player.GetLevelType() == match3::ELevelType::Infinity && m_State == StateReply::ActivityOpen;
}

void InfiniteLevelController::UpdateScoreAsync() {
    cfg::PBKxPlayer* data = m_context.player.Data();
    if (m_State != StateReply::ActivityOpen || data == nullptr) {
        return; // wins count only while the client knows the edition is open
    }
    cfg::PBKxPlayer::InfiniteLevelRank& rank = *data->mutable_infinite_level_rank();
    rank.set_score(rank.score() + 1);
    // The new total is saved before the upload, so a failed upload does not lose the win.
    m_context.player.SaveAndUpload();
    // The total, not an increment: a later upload makes up for a failed one.
    if (m_scores != nullptr) {
        m_scores->UpdateRankScore(kActivityId, rank.score());
    }
}

void InfiniteLevelController::GetRankAsync(bool prevRankData, std::function<void(std::optional<RankRows>)> done) {
    // Both callbacks share this one `done`. It gets nullopt for a failed or refused request and an
    // empty list for a board without rows; `OnBoard` depends on the difference, retrying the first
    // and treating the second as not ranked.
    auto shared = std::make_shared<std::function<void(std::optional<RankRows>)>>(std::move(done));
    m_context.Server().GetRank(
        kActivityId, 0, prevRankData ? 1 : 0,
        [shared](const ::pb::GetUserRankDataReply& reply) {
            if (reply.commonreply().code() != 0) {
                (*shared)(std::nullopt);
                return;
            }
            (*shared)(RankRows(reply.rankdata().begin(), reply.rankdata().end()));
        },
        [shared](std::string_view error) {
            platform::log::Debug("Get InfiniteLevelController Rank Error:{}", error);
            (*shared)(std::nullopt);
        });
}

const cfg::PBInfiniteLevelReward* InfiniteLevelController::GetReward(int32_t rank) const {
    const auto* table = m_context.configs.Get<cfg::PBInfiniteLevelRewardConfig>();
    return table != nullptr ? schema::config::InfiniteRewardBand(*table, rank) : nullptr;
}

int32_t InfiniteLevelController::GetLastRank() const {
    const cfg::PBKxPlayer* data = m_context.player.Data();
    // Also 0 right after a change of edition, since `AfterState` resets the stored rank.
    return data != nullptr && data->has_infinite_level_rank() ? data->infinite_level_rank().last_rank() : 0;
}

void InfiniteLevelController::UpdateLastRank(int32_t rank) {
    cfg::PBKxPlayer* data = m_context.player.Data();
    // Does not create the record: one made here would lack the version and level that
    // `InitDefaultDataIfNeed` fills in.
    if (data == nullptr || !data->has_infinite_level_rank()) {
        return;
    }
    data->mutable_infinite_level_rank()->set_last_rank(rank);
    m_context.player.Save(false);
}

platform::DateTime InfiniteLevelController::GetStartTime() const {
    // `MinValue` stands for "no entry yet", before the first `Init`.
    return m_ActivityData ? platform::DateTime::FromUnixSeconds(m_ActivityData->stime())
                          : platform::DateTime::MinValue();
}

platform::DateTime InfiniteLevelController::GetEndTime() const {
    return m_ActivityData ? platform::DateTime::FromUnixSeconds(m_ActivityData->etime())
                          : platform::DateTime::MinValue();
}

platform::TimeSpan InfiniteLevelController::GetSurplusTime() const {
    if (!m_ActivityData || m_State != StateReply::ActivityOpen) {
        return platform::TimeSpan::Zero();
    }
    // Never negative: with an end at 1000, a server time of 940 leaves 60 seconds and 1010 leaves
    // zero.
    const int64_t left = m_ActivityData->etime() - m_context.ServerNowUnix();
    return left > 0 ? platform::TimeSpan::FromSeconds(static_cast<double>(left)) : platform::TimeSpan::Zero();
}

// ===== reward claims =====

namespace {

// The take of an edition's reward, journalled before its request with a copy of the tier's items: a reply
// lost after the server spent it is paid from the copy once the server shows the edition handled.
player::TakeJournal RewardJournal(player::PlayerData& player) {
    return player::TakeJournal(player, player::TakeRoad::InfiniteLevelReward, player::EItemReason::InfiniteLevel);
}

int64_t RewardKey(int32_t version, bool prevRankData) {
    // The version is that of the current edition even for a previous claim. While 8 runs, the
    // reward of 7 is keyed as (8, 1) and that of 8 as (8, 0), so the two never share an entry.
    return player::TakeKey(static_cast<uint32_t>(version), prevRankData ? 1 : 0);
}

} // namespace

void InfiniteLevelController::OnActivityRwd(bool prevRankData) {
    if (!m_InfiniteActivityData || !m_ActivityData) {
        return; // the next Init tries again
    }
    // The server keeps one handled mark for each of the two editions; non-zero means that the
    // reward has been dealt with there.
    const int32_t handledOnServer =
        prevRankData ? m_InfiniteActivityData->lasthascaculate() : m_InfiniteActivityData->hascaculate();
    const int32_t version = m_ActivityData->version();
    const int64_t key = RewardKey(version, prevRankData);
    player::TakeJournal journal = RewardJournal(m_context.player);
    // Only an entry left over from an earlier attempt is resolved here; one whose request is still
    // running is left to its own reply.
    if (journal.Has(key) && !journal.InFlight(key)) {
        // A take whose reply never came: spent on the server, it is paid from its copy with the handled
        // mark; still open, it is dropped and taken anew below.
        journal.Resolve([key, handledOnServer](int64_t k) {
            // Gives a verdict on this claim's key alone. Other entries are reported as Unknown,
            // because this edition's mark says nothing about them.
            return k != key ? player::TakeState::Unknown
                            : handledOnServer != 0 ? player::TakeState::Spent : player::TakeState::Open;
        }, [this, prevRankData] { MarkHandled(prevRankData); });
        // `Resolve` was given `MarkHandled` for the spent case, so the claim ends here; an open
        // one goes on to a new request.
        if (handledOnServer != 0) {
            return;
        }
    }
    if (handledOnServer != 0) {
        MarkHandled(prevRankData);
        return;
    }
    // The pair stays in the set from here until the claim ends, which stops a second `Init` from
    // sending the same claim twice. `OnBoard` and the reply callbacks erase it on the paths that
    // end the claim, and a new such path must do so too, or later tries would be blocked.
    if (!m_claimsInFlight.insert({version, prevRankData}).second) {
        return; // this edition's claim is already on its way
    }
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    // The version is captured, not read again later, because another `Init` may replace
    // `m_ActivityData` before the board arrives.
    GetRankAsync(prevRankData, [this, alive, prevRankData, version](std::optional<RankRows> rows) {
        if (!alive.expired()) {
            OnBoard(prevRankData, version, rows);
        }
    });
}

void InfiniteLevelController::OnBoard(bool prevRankData, int32_t version, const std::optional<RankRows>& rows) {
    if (!rows) {
        m_claimsInFlight.erase({version, prevRankData});
        return; // no flag changes: the next Init retries
    }
    const cfg::PBInfiniteLevelReward* tier = GetReward(PlayerPosition(*rows, m_context.player.UserId()));
    // No tier for this place means nothing to pay. The edition is still marked as handled, or each
    // later `Init` would ask for the board again.
    if (tier == nullptr) {
        m_claimsInFlight.erase({version, prevRankData});
        MarkHandled(prevRankData);
        return;
    }
    const int64_t key = RewardKey(version, prevRankData);
    platform::log::Info("[InfiniteLevel] claiming edition {}{} reward", version, prevRankData ? "'s previous" : "");
    const player::TakeCopy take{.key = key,
                                .rewards = schema::config::ItemPairs(schema::config::InfiniteBandRewards(*tier))};
    // The copy must be in the journal before the request leaves. If writing fails, nothing is
    // sent, so the server cannot spend a reward that has no local copy to be paid from.
    if (!RewardJournal(m_context.player).Write({&take, 1})) {
        m_claimsInFlight.erase({version, prevRankData});
        return;
    }
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    // Captured apart from `this` because the journal belongs to the player: its entry has to be
    // updated even when the controller has gone.
    player::PlayerData* player = &m_context.player;
    m_context.Server().TakeRankReward(
        kActivityId, prevRankData ? 1 : 0,
        [this, alive, player, prevRankData, version, key](const ::pb::TakeActivityRankRewardReply& reply) {
            if (alive.expired()) {
                const int64_t keys[] = {key};
                RewardJournal(*player).Release(keys); // the next start settles it
                return;
            }
            // Erased before the code is checked, so a refusal frees the claim for a later try just
            // as a success does.
            m_claimsInFlight.erase({version, prevRankData});
            if (reply.commonreply().code() != 0) {
                platform::log::Warning("[InfiniteLevel] reward claim refused with code {}", reply.commonreply().code());
                const int64_t keys[] = {key};
                RewardJournal(*player).Release(keys); // settled against the server's next state
                return;
            }
            Pay(prevRankData, key);
        },
        [this, alive, player, prevRankData, version, key](std::string_view error) {
            const int64_t keys[] = {key};
            // Comes before the lifetime check because the entry has to be marked with or without a
            // controller.
            RewardJournal(*player).Unanswered(keys); // the request may still arrive
            if (alive.expired()) {
                return;
            }
            m_claimsInFlight.erase({version, prevRankData});
            platform::log::Info("[InfiniteLevel] reward claim failed: {}", error);
        });
}

void InfiniteLevelController::Pay(bool prevRankData, int64_t key) {
    const cfg::PBKxPlayer* data = m_context.player.Data();
    if (data == nullptr) {
        return;
    }
    player::TakeJournal journal = RewardJournal(m_context.player);
    const auto& rank = data->infinite_level_rank();
    // The two flags read in opposite ways: a previous reward is done when its "need" flag is off,
    // the current one when its "has" flag is on. This check keeps a reward from being granted
    // twice.
    if (prevRankData ? !rank.need_get_prev_reward() : rank.has_get_reward()) {
        const int64_t keys[] = {key};
        journal.Settle({}, keys); // already paid for this edition: the entry goes, nothing is granted
        return;
    }
    // The counters keep their old values until the reward pop-up animates the gain.
    if (player::IPlayerPresentation* presentation = m_context.player.Services().presentation) {
        // Has to come before `Settle`, which grants the items; afterwards the counters could
        // already have jumped.
        presentation->SetRewardAutoSync(false);
    }
    // The journalled items, the entry's clearing and the edition's handled mark are one save.
    const int64_t keys[] = {key};
    // `Settle` returns what it granted, and the pop-up shows that list, so the picture matches the
    // payment.
    const std::vector<std::pair<int32_t, int32_t>> rewards =
        journal.Settle(keys, {}, [this, prevRankData] { MarkHandled(prevRankData); });
    player::PlayerData* player = &m_context.player;
    // Captures the player and a copy of the rewards but not `this`, as the screen queue may run it
    // after the controller is gone. The items are granted by then, so the pop-up only pictures
    // them.
    const auto show = [player, rewards] {
        if (player->Services().presentation != nullptr) {
            player->Services().presentation->OpenCommonReward(rewards);
        }
    };
    // When the queue does not take the view, the pop-up opens straight away, so the player still
    // sees the reward.
    if (!m_context.Screens().RegisterView(ui::ViewSourceType::InfiniteLevel, ui::ViewType::ActivityCaculate, show)) {
        show();
    }
}

void InfiniteLevelController::MarkHandled(bool prevRankData) {
    cfg::PBKxPlayer* data = m_context.player.Data();
    if (data == nullptr) {
        return;
    }
    cfg::PBKxPlayer::InfiniteLevelRank& rank = *data->mutable_infinite_level_rank();
    // Each edition has its own flag: the previous claim clears a pending mark, the current one
    // sets a done mark. `AfterState` starts claims from these two, so a claim marked here is not
    // started again.
    if (prevRankData) {
        rank.set_need_get_prev_reward(false);
    } else {
        rank.set_has_get_reward(true);
    }
    m_context.player.SaveAndUpload();
}

void InfiniteLevelController::OnLevelChanged() {
    // A player who has just passed the last main level gets the event's state at once.
    if (m_context.player.GetLevelType() == match3::ELevelType::Infinity && !m_IsInit && m_ActivityData) {
        Init(*m_ActivityData);
    }
}

} // namespace orvel::liveops::infinite_level
