/*
 * Plays out the rank rewards and battle results of two make-up battles from a command line and
 * writes what came of them into a JSON object. RunBattleCommand gets a session, builds a request
 * layer and picks one of three runners by the command's prefix. The two rank runners wrap that
 * layer in a counting server, hand a dispatcher one activity entry, wait for the count to return
 * to zero and then ask the server afresh for what they print. The third works on the save and the
 * controller that AddBattleFactories registers. Replies set local flags through callbacks, and
 * context.awaitUntil runs frames until those flags hold.
 */
#include "BattleCommands.h"

#include "liveops/activity/ActivityNetwork.h"
#include "liveops/activity/PVEManager.h"
#include "liveops/activity/RankPVPCtrl.h"
#include "net/GameConnection.h"
#include "net/Network.h"
#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/level/battle/UIMatch3Battle.h"

#include "PBKxActivityRankPVP.pb.h"
#include "PBKxPlayer.pb.h"
#include "PBKxPve.pb.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvel::tools::playerctl {

namespace {

namespace log = platform::log;
namespace activity = liveops::activity;
namespace cfg = ::Orvel::Match3::Config;
using nlohmann::ordered_json;
using State = ::pb::GetActivityStateReply;

constexpr int32_t kPveId = activity::PVEManager::kPveActivityId;
constexpr int32_t kRankPvpId = activity::PVEManager::kRankPvpActivityId;

// The request layer with a count of its exchanges under way: the road a start or a claim began has ended
// when none is.
class CountedServer final : public activity::IActivityServer {
public:
    // The inner layer is held by reference and must outlive this object; RunBattleCommand keeps it
    // on its stack for the whole command.
    explicit CountedServer(activity::IActivityServer& inner) : m_inner(inner) {}

    // Has no callbacks to wait for, so it passes through uncounted.
    bool IsOffline() const override { return m_inner.IsOffline(); }
    void GetActivityState(int32_t activityId, activity::OnReply<State> onReply, activity::OnError onError) override {
        // The callbacks are wrapped, and the count raised, before the request goes out: a reply
        // given within the call itself then lowers the count from 1 to 0 and not below zero. The
        // other requests keep the same order.
        auto [reply, error] = Track(std::move(onReply), std::move(onError));
        m_inner.GetActivityState(activityId, std::move(reply), std::move(error));
    }
    void SignUp(int32_t activityId, activity::OnReply<::pb::ActivitySignUpReply> onReply,
                activity::OnError onError) override {
        auto [reply, error] = Track(std::move(onReply), std::move(onError));
        m_inner.SignUp(activityId, std::move(reply), std::move(error));
    }
    void GetRank(uint32_t rankId, int32_t secondRankId, int32_t rankType,
                 activity::OnReply<::pb::GetUserRankDataReply> onReply, activity::OnError onError) override {
        auto [reply, error] = Track(std::move(onReply), std::move(onError));
        m_inner.GetRank(rankId, secondRankId, rankType, std::move(reply), std::move(error));
    }
    void TakeRankReward(int32_t activityId, int32_t rewardType,
                        activity::OnReply<::pb::TakeActivityRankRewardReply> onReply,
                        activity::OnError onError) override {
        auto [reply, error] = Track(std::move(onReply), std::move(onError));
        m_inner.TakeRankReward(activityId, rewardType, std::move(reply), std::move(error));
    }
    void GetGuildMembers(int32_t guildId, int32_t gvgFlag, activity::OnReply<::pb::GetGuildMemberListReply> onReply,
                         activity::OnError onError) override {
        auto [reply, error] = Track(std::move(onReply), std::move(onError));
        m_inner.GetGuildMembers(guildId, gvgFlag, std::move(reply), std::move(error));
    }

    // Also true before the first request, so a caller starts its work first and waits on this
    // afterwards.
    bool Idle() const { return *m_open == 0; }

private:
    // The callbacks of one exchange: whichever comes first (after its own work, which may start more) ends it.
    template <class Reply>
    std::pair<activity::OnReply<Reply>, activity::OnError> Track(activity::OnReply<Reply> onReply,
                                                                 activity::OnError onError) {
        ++*m_open;
        // One flag for both callbacks, since each holds its own copy of `end`.
        auto ended = std::make_shared<bool>(false);
        auto end = [open = m_open, ended] {
            // An exchange that got both a reply and an error lowers the count once; the second
            // call still runs its handler. Without the flag the count could reach -1, and Idle,
            // which wants exactly 0, would not hold.
            if (!*ended) {
                *ended = true;
                --*open;
            }
        };
        return {[onReply = std::move(onReply), end](const Reply& reply) {
                    // Calling an empty std::function throws, so a request made without a handler
                    // is just counted.
                    if (onReply) {
                        onReply(reply);
                    }
                    // Comes after the handler: one that sends a follow-up request takes the count
                    // 1, 2, 1, and it reaches 0 when the follow-up ends. Lowered first, the count
                    // would touch 0 with work still to come.
                    end();
                },
                [onError = std::move(onError), end](std::string_view error) {
                    if (onError) {
                        onError(error);
                    }
                    end();
                }};
    }

    activity::IActivityServer& m_inner;
    // Shared with the wrapped callbacks, which may outlive this object: a late one still lowers a
    // live count and not a member of a destroyed server.
    std::shared_ptr<int> m_open = std::make_shared<int>(0);
};

// The screens of a headless run: a pop-up runs at once, a reward shown is kept.
class HeadlessScreens final : public activity::IActivityScreens {
public:
    bool RegisterView(ui::ViewSourceType, ui::ViewType, std::function<void()> action) override {
        // The action runs inside this call, so what it starts is under way before the caller goes
        // on. An empty action is skipped and the result is still true.
        if (action) {
            action();
        }
        return true;
    }
    void ShowReward(std::span<const std::pair<int32_t, int32_t>> rewards, std::string_view) override {
        // Copies the pairs, as a span does not own them, and replaces those of an earlier call:
        // after two rewards the second is what is left.
        shown.assign(rewards.begin(), rewards.end());
    }

    std::vector<std::pair<int32_t, int32_t>> shown;
};

// The run as the server shows it to the player: its state, the settled mark, the rank list with the place.
struct RunView {
    int32_t state = State::ActivityClose;
    bool taken = false;
    ::pb::GetUserRankDataReply list;
};

// Sends both requests before waiting, so their replies may come in either order, and gives a view
// only when both were answered with code 0. A caller never gets one that is half filled.
std::optional<RunView> ViewRun(const BattleCommandContext& context, activity::IActivityServer& server,
                               int32_t activityId) {
    RunView view;
    bool stated = false;
    bool listed = false;
    // Starts true and can only be lowered: each reply ands its own result in, so a good second
    // answer does not hide a failed first one.
    bool ok = true;
    server.GetActivityState(
        activityId,
        [&](const State& reply) {
            view.state = reply.state();
            // The last argument turns parse exceptions off: an empty or malformed text gives a
            // discarded value, which is no object, so the run reads as not taken. The object test
            // has to come first, because value() throws on other kinds.
            const nlohmann::json data = nlohmann::json::parse(reply.activitydata(), nullptr, false);
            view.taken = data.is_object() && data.value("HasCaculate", 0) != 0;
            ok = ok && reply.commonreply().code() == 0;
            stated = true;
        },
        [&](std::string_view) {
            // An error counts as an answer too, so the wait ends on it instead of running out its
            // time.
            ok = false;
            stated = true;
        });
    // The activity's id doubles as the id of its rank list.
    server.GetRank(
        static_cast<uint32_t>(activityId), 0, 0,
        [&](const ::pb::GetUserRankDataReply& reply) {
            view.list = reply;
            ok = ok && reply.commonreply().code() == 0;
            listed = true;
        },
        [&](std::string_view) {
            ok = false;
            listed = true;
        });
    if (!context.awaitUntil([&] { return stated && listed; }) || !ok) {
        return std::nullopt;
    }
    return view;
}

// The place, the reward row's item for it (count 1), and whether the server shows the run's reward taken.
ordered_json RunJson(const RunView& view, int32_t reward) {
    ordered_json rewards = ordered_json::object();
    // A reward of 0 leaves an empty object; an item id of 7 would become {"7": 1}, as JSON keys
    // are text.
    if (reward > 0) {
        rewards[std::to_string(reward)] = 1;
    }
    return {{"place", view.list.rank()},
            {"reward", std::move(rewards)},
            {"reward_day", view.state == State::ActivityRwd},
            {"taken", view.taken}};
}

int32_t PveReward(const BattleCommandContext& context, int32_t rank) {
    // A missing table gives 0, which RunJson prints as an empty reward and not as a failure.
    const auto* rows = context.configs.Get<cfg::PveRankRewards>();
    return rows != nullptr ? activity::FindRankReward(rows->rewards(), rank) : 0;
}

int32_t RankPvpReward(const BattleCommandContext& context, int32_t rank) {
    const auto* rows = context.configs.Get<cfg::PBRankPVPRewards>();
    return rows != nullptr ? activity::FindRankReward(rows->configs(), rank) : 0;
}

// The dispatcher of a start handed the run's entry alone (the other activities' roads stay out of it),
// until every exchange it began has ended.
bool StartWith(const BattleCommandContext& context, activity::PVEManager& manager, const CountedServer& server,
               const ::pb::ActivityEntry& entry) {
    ::pb::GetAllActivitysReply list;
    *list.add_activitys() = entry;
    // The dispatcher has to run before the wait, since the count is 0 until it sends something. An
    // entry that calls for no exchange ends the wait at once and counts as a finished start.
    manager.RefreshAllActData(list);
    return context.awaitUntil([&server] { return server.Idle(); });
}

// `pve-rank`: the run as the server shows it; `pve-rank-claim`: the run's entry handed to the dispatcher as
// a start does (a reward day's unsettled run claims its rank reward; a take a stop left journalled is settled
// by the state), then as pve-rank.
bool RunPveRank(std::string_view command, const BattleCommandContext& context, activity::IActivityServer& network,
                ordered_json& extra) {
    CountedServer server(network);
    if (command == "pve-rank-claim") {
        const std::optional<::pb::ActivityEntry> entry =
            ListedEntry(context.connection.GetNetwork(), kPveId, context.awaitUntil);
        if (!entry) {
            return context.report("the weekly battle is not listed");
        }
        // The screens and the server are declared before the manager, which is given pointers to
        // both: locals are destroyed in reverse order, so the manager goes first.
        HeadlessScreens screens;
        activity::PVEManager manager(
            {.player = context.player, .configs = context.configs, .server = &server, .screens = &screens});
        log::Info("[PveBattle] the run's entry at a start");
        if (!StartWith(context, manager, server, *entry)) {
            return context.report("the start's exchanges did not end in time");
        }
        // Set even when the start showed no reward; the array is then empty.
        extra["granted"] = screens.shown;
    }
    // Asked only after the start's exchanges have ended, so that the taken mark can reflect a
    // claim just made.
    const std::optional<RunView> view = ViewRun(context, server, kPveId);
    if (!view) {
        return context.report("the weekly battle's state or rank list did not come");
    }
    extra["pve_rank"] = RunJson(*view, PveReward(context, view->list.rank()));
    // The JSON is filled before this test, so a run outside its reward day is still printed
    // although the command fails.
    return view->state == State::ActivityRwd ? true : context.report("the weekly battle is not on its reward day");
}

// `rank-pvp-rank`: the season's entry handed to the dispatcher as a start does (its state settles a take a
// stop left journalled), then the season as the server shows it; `rank-pvp-rank-claim`: then the season's
// rank reward claimed through the dispatcher.
bool RunRankPvpRank(std::string_view command, const BattleCommandContext& context, activity::IActivityServer& network,
                    ordered_json& extra) {
    CountedServer server(network);
    // Both commands need the entry here, unlike `pve-rank`, which reads its run without a start.
    const std::optional<::pb::ActivityEntry> entry =
        ListedEntry(context.connection.GetNetwork(), kRankPvpId, context.awaitUntil);
    if (!entry) {
        return context.report("the ranked battle is not listed");
    }
    HeadlessScreens screens;
    activity::PVEManager manager(
        {.player = context.player, .configs = context.configs, .server = &server, .screens = &screens});
    // Has to come before ViewRun: with the view read first, its taken mark could be out of date
    // when the claim below tests it.
    if (!StartWith(context, manager, server, *entry)) {
        return context.report("the start's exchanges did not end in time");
    }
    std::optional<RunView> view = ViewRun(context, server, kRankPvpId);
    if (!view) {
        return context.report("the ranked battle's state or rank list did not come");
    }
    // Leaves ahead of the claim branch, so this command sends no claim of its own outside the
    // reward state; the season is still written out.
    if (view->state != State::ActivityRwd) {
        extra["rank_pvp_rank"] = RunJson(*view, RankPvpReward(context, view->list.rank()));
        return context.report("the ranked battle is not on its reward day");
    }
    if (command == "rank-pvp-rank-claim") {
        // The server's mark stops a second claim, and the command then ends without writing
        // `rank_pvp_rank`.
        if (view->taken) {
            return context.report("the season's rank reward was taken already");
        }
        log::Info("[RankPvp] claiming the rank reward");
        manager.GetRankPvpReward(view->list, kRankPvpId, 0);
        // The reward arrives through the screens and not as a result of the call, so the end of
        // its exchanges is what is waited for.
        if (!context.awaitUntil([&server] { return server.Idle(); })) {
            return context.report("the claim did not end in time");
        }
        if (screens.shown.empty()) {
            return context.report("the rank reward was not taken (its journal entry waits for the next state)");
        }
        extra["granted"] = screens.shown;
        // The first view still says not taken. A fresh one replaces it, so the printed mark is the
        // server's answer and not an assumption.
        view = ViewRun(context, server, kRankPvpId);
        if (!view) {
            return context.report("the ranked battle's state did not come after the claim");
        }
    }
    extra["rank_pvp_rank"] = RunJson(*view, RankPvpReward(context, view->list.rank()));
    return true;
}

// The make-up money of a won ranked battle, as an item table.
ordered_json WinMoneyJson(const activity::RankPVPCtrl& ranked) {
    ordered_json money = ordered_json::object();
    // An amount of 0 or less leaves the table empty. The key is the item's number as text, the
    // shape RunJson gives a reward too.
    if (const int32_t won = activity::RankPvpBattleMoney(ranked.BasicInfo(), true); won > 0) {
        money[std::to_string(static_cast<int32_t>(player::EItemId::MakeUpMoney))] = won;
    }
    return money;
}

// `rank-pvp-opponent`: a ranked rival drawn and kept as the match panel keeps it; `rank-pvp-win`: the end of
// a won battle against it, as the battle screen settles it (the score sent and the rival forgotten, with the
// make-up money in one claim); `rank-pvp`: the rival kept or not, and what a won battle pays.
bool RunRankPvpBattle(std::string_view command, const BattleCommandContext& context, ordered_json& extra) {
    activity::RankPVPCtrl* ranked = activity::RankPVPCtrl::Of(context.player);
    cfg::PBKxPlayer* save = context.player.Data();
    if (ranked == nullptr || save == nullptr) {
        return context.report("no ranked battle");
    }
    if (command == "rank-pvp-opponent") {
        bool over = false;
        std::optional<::pb::GetUserPVERankReply> drawn;
        (void)context.connection.GetNetwork().GetUserPVERankRequest(
            kRankPvpId, [&over](const std::string&) { over = true; },
            [&](const ::pb::GetUserPVERankReply& reply) {
                // A reply with code 0 but no user leaves `drawn` empty, and the command fails
                // below although an answer came.
                if (reply.commonreply().code() == 0 && reply.has_simpleuser()) {
                    drawn = reply;
                }
                over = true;
            });
        // The wait tells that an answer or an error came, `drawn` whether it can be used; both are
        // needed.
        if (!context.awaitUntil([&over] { return over; }) || !drawn) {
            return context.report("no rival was drawn");
        }
        // The rival's look travels as text in the rank data; the battle screen's own parser turns
        // it into ids, so both read it alike.
        const std::vector<int32_t> look = ui::level::UIMatch3Battle::ParseMakeUpIds(drawn->rankdata().otherdata());
        context.player.SavePveOpponentData(drawn->simpleuser(), look, drawn->simpleuser().name(), 1, 20);
    }
    if (command == "rank-pvp-win") {
        // The rival is read from the save, so `rank-pvp-opponent` has to have kept one before this
        // command can settle a battle.
        if (!save->has_lastopponent()) {
            return context.report("no rival is kept");
        }
        log::Info("[RankPvp] settling a won battle");
        player::PlayerData& player = context.player;
        // The bookkeeping is handed over as a function for SettleBattle to run. Inside it
        // `player::PlayerData` still means the namespace, because a variable is not considered
        // before a double colon.
        extra["money"] = ranked->SettleBattle(true, [&player] {
            player.AddPveNum(player::PlayerData::kRankRanksRiseChallenge, "", 1);
            player.ClearPveOpponentData();
        });
    }
    // Read after the branches above, so it shows the save as the command left it.
    extra["rank_pvp"] = {{"opponent", save->has_lastopponent()}, {"win_reward", WinMoneyJson(*ranked)}};
    return true;
}

} // namespace

std::optional<::pb::ActivityEntry> ListedEntry(net::Network& network, int32_t activityId,
                                               const std::function<bool(const std::function<bool()>&)>& awaitUntil) {
    bool over = false;
    std::optional<::pb::ActivityEntry> entry;
    (void)network.GetAllActivitysRequest([&over](const std::string&) { over = true; },
                                         [&](const ::pb::GetAllActivitysReply& reply) {
                                             for (const ::pb::ActivityEntry& listed : reply.activitys()) {
                                                 // The loop does not stop at a match: were the id
                                                 // listed twice, the later entry would be kept.
                                                 if (listed.aid() == activityId) {
                                                     entry = listed;
                                                 }
                                             }
                                             over = true;
                                         });
    return awaitUntil([&over] { return over; }) ? entry : std::nullopt;
}

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// is otherwise local to its own source file.
const char* const BattleUsageText = R"(make-up battle commands (server commands too):
  pve-rank                  the weekly battle's run: the place, its rank reward, taken or not (its reward day)
  pve-rank-claim            the run's entry handed over as a start does: a due rank reward claimed, a take a
                            stop left journalled settled; then as pve-rank
  rank-pvp-rank             the ranked battle's entry handed over as a start does (a journalled take
                            settled), then its place, rank reward and taken mark (its reward day)
  rank-pvp-rank-claim       then the season's rank reward claimed
  rank-pvp-opponent         a ranked rival drawn and kept, as the match panel keeps it
  rank-pvp-win              a won ranked battle's end: its record and its make-up money in one claim
  rank-pvp                  the rival kept or not, and what a won battle pays
)";

void AddBattleFactories(player::FeatureFactories& factories, shell::ConfigManager& configs,
                        net::GameConnection& connection) {
    // Controllers get a plain pointer to this server, and the factory's copy of the shared pointer
    // keeps it alive, so the factories have to outlive the controllers they make. The configs and
    // the connection are captured by reference and must last as long.
    auto server = std::make_shared<activity::ActivityNetwork>([&connection] { return &connection.GetNetwork(); });
    factories.Set(player::FeatureSlot::RankPvpCtrl, [&configs, server](player::PlayerData& player) {
        return std::unique_ptr<player::IFeatureController>(std::make_unique<activity::RankPVPCtrl>(
            activity::ActivityContext{.player = player, .configs = configs, .server = server.get()}));
    });
}

bool IsBattleCommand(std::string_view command) {
    // The two weekly names are matched whole, while the ranked ones come in by their common
    // prefix.
    return command == "pve-rank" || command == "pve-rank-claim" || command.starts_with("rank-pvp");
}

bool RunBattleCommand(std::string_view command, const BattleCommandContext& context, ordered_json& extra) {
    if (!context.ensureSession()) {
        return context.report("the server did not answer in time");
    }
    // Lives until the chosen runner returns; the counting servers refer to it.
    activity::ActivityNetwork network([&connection = context.connection] { return &connection.GetNetwork(); });
    if (command.starts_with("pve-rank")) {
        return RunPveRank(command, context, network, extra);
    }
    // Tested before the fallback because the shorter prefix is shared: `rank-pvp-rank-claim`
    // matches here, while `rank-pvp-win` goes on to RunRankPvpBattle.
    if (command.starts_with("rank-pvp-rank")) {
        return RunRankPvpRank(command, context, network, extra);
    }
    return RunRankPvpBattle(command, context, extra);
}

} // namespace orvel::tools::playerctl
