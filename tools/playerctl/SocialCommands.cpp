#include "SocialCommands.h"

#include "net/GameConnection.h"
#include "platform/core/Log.h"
#include "player/LocalPlayer.h"
#include "player/PlayerData.h"
#include "profile/achievement/AchievementComposition.h"
#include "profile/achievement/AchievementController.h"
#include "schema/config/AchievementTables.h"
#include "social/contest/ContestComposition.h"
#include "social/contest/SuitGamesCtrl.h"
#include "schema/config/TableRandom.h"
#include "shell/config/ConfigManager.h"
#include "social/live_room/LiveRoomComposition.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace orvel::tools::playerctl {

namespace {

namespace log = platform::log;
using Json = nlohmann::ordered_json;

bool Report(std::string_view what) {
    std::fprintf(stderr, "playerctl: %.*s\n", static_cast<int>(what.size()), what.data());
    return false;
}

// A session first, as the main screen has one.
bool Enter(const SocialContext& context) {
    net::Network& network = context.connection.GetNetwork();
    if (!network.IsOffline()) {
        return true;
    }
    bool entered = false;
    network.GetEntergameRequest({}, {}, false).ContinueWith([&entered] { entered = true; });
    return context.await(entered) && !network.IsOffline() ? true : Report("no session: the server did not answer");
}

// ---- the live room ----

Json RoomJson(const social::live_room::PlayerLiveCtrl& live) {
    const pb::LiveStream* room = live.playerLiveRoomData();
    if (room == nullptr) {
        return Json::object();
    }
    return {{"score", room->score()}, {"max_score", room->maxscore()}, {"last_taken", room->lasttakentime()}};
}

// The room as the main screen fetches it, then the collect button's take when `collect`: the controller
// journals it, and grants what the accepted reply says.
bool RunLiveRoom(const SocialContext& context, bool collect, Json& extra) {
    using social::live_room::PlayerLiveCtrl;
    PlayerLiveCtrl* live = PlayerLiveCtrl::Of(context.local.Player());
    social::live_room::NetworkLiveRoomServer server([&context] { return &context.connection.GetNetwork(); });
    // The room of the main screen: the save's daily live record, then the server's room record.
    if (live == nullptr) {
        return Report("no live room controller");
    }
    live->HandleVersionData();
    bool fetched = false;
    (void)server.GetRoomData(
        true, [&fetched](const std::string& error) {
            Report("the room did not load: " + error);
            fetched = true;
        },
        [&](const pb::GetLiveStreamingDataReply& reply) {
            // As the main screen's fetch: a collect a stop left journalled is settled by it.
            live->ApplyRoomData(reply);
            fetched = true;
        });
    if (!context.await(fetched) || live->playerLiveRoomData() == nullptr) {
        return Report("the room did not load in time");
    }
    extra["room_before"] = RoomJson(*live);
    if (const auto* reward = live->liveRewardConfig) {
        extra["coin_item"] = reward->farmingreward();
    }
    if (!collect) {
        return true;
    }
    std::mt19937 engine(std::random_device{}());
    schema::config::Mt19937TableRandom random(engine);
    log::Info("[LiveRoom] collecting {} coins", live->playerLiveRoomData()->score());
    bool over = false;
    bool answered = false;
    PlayerLiveCtrl::Collected collected;
    live->TakeCoins(random, [&](const pb::TakeLiveStreamScoreReply* reply, const PlayerLiveCtrl::Collected& granted) {
        answered = reply != nullptr;
        collected = granted;
        over = true;
    });
    if (!context.await(over) || !answered) {
        return Report("the collect did not end with a reply");
    }
    extra["collected"] = {{"applied", collected.applied}, {"coins", collected.coins}};
    extra["room"] = RoomJson(*live);
    return collected.applied ? true : Report("the collect granted nothing");
}

// ---- the collections ----

namespace achievement = profile::achievement;

// The suit group the commands use: the one with the most reward items (the first of those), so that a claim
// that lands only in part shows.
const achievement::AchievementData* ClaimGroup(achievement::AchievementController& collections) {
    const std::vector<achievement::AchievementData>* groups =
        collections.GetAchievementDatas(achievement::EAchievementType::Suit);
    if (groups == nullptr || groups->empty()) {
        return nullptr;
    }
    return &*std::max_element(groups->begin(), groups->end(), [](const auto& a, const auto& b) {
        return a.GroupReward.size() < b.GroupReward.size();
    });
}

Json GroupJson(achievement::AchievementController& collections, const achievement::AchievementData& group) {
    constexpr auto kSuit = achievement::EAchievementType::Suit;
    const google::protobuf::RepeatedField<int32_t> flat(group.GroupReward.begin(), group.GroupReward.end());
    Json reward = Json::object();
    for (const schema::config::ItemCount& item : schema::config::AchievementRewardItems(flat, group.Id)) {
        reward[std::to_string(item.itemId)] = reward.value(std::to_string(item.itemId), 0) + item.count;
    }
    return {{"id", group.Id},
            {"suits", group.GroupContent},
            {"complete", collections.GetNewAchievementProgress(kSuit, group.Id) >=
                             static_cast<int32_t>(group.GroupContent.size())},
            {"claimed", collections.HasGetCompleteReward(kSuit, group.Id)},
            {"reward", std::move(reward)}};
}

// `collections`: the group as the collections panel shows it; `collections-ready`: its suits given (one
// save), so that it is complete; `collections-claim`: its completion reward claimed, as the panel's claim
// button does (the mark and the items in one save).
bool RunCollections(std::string_view command, const SocialContext& context, Json& extra) {
    player::PlayerData& player = context.local.Player();
    achievement::AchievementController* collections = achievement::AchievementController::Of(player);
    const achievement::AchievementData* group = collections != nullptr ? ClaimGroup(*collections) : nullptr;
    if (group == nullptr) {
        return Report("no collections or no suit group");
    }
    if (command == "collections-ready") {
        const std::vector<int32_t> counts(group->GroupContent.size(), 1);
        player.AddItem(group->GroupContent, counts, player::EItemReason::None);
    } else if (command == "collections-claim") {
        const Json before = GroupJson(*collections, *group);
        if (!before.value("complete", false) || before.value("claimed", true)) {
            return Report("the group is not complete and unclaimed");
        }
        log::Info("[Achievement] claiming group {}", group->Id);
        collections->OnGetCompletedReward(achievement::EAchievementType::Suit, group->Id);
    }
    extra["collections"] = GroupJson(*collections, *group);
    return command != "collections-claim" || extra["collections"].value("claimed", false)
               ? true
               : Report("the claim marked nothing");
}

// ---- the contest's settled result ----

namespace contest = social::contest;

// The results still to claim as the server lists them, after the player state's own list (which settles a
// claim a stop left journalled), each with the reward its place pays.
bool ContestResults(const SocialContext& context, contest::SuitGamesCtrl& games,
                    std::vector<pb::CaculateResult>& results, Json& extra) {
    player::PlayerData& player = context.local.Player();
    bool listed = false;
    player.RequestUserCaculateResult(player::CalculateType::ReturnMainPanel, [&listed](bool) { listed = true; });
    if (!context.await(listed)) {
        return Report("the results did not come");
    }
    bool fetched = false;
    bool ok = false;
    (void)context.connection.GetNetwork().GetUserCaculateResultRequest(
        [&fetched](const std::string& error) {
            Report("the results did not load: " + error);
            fetched = true;
        },
        [&](const pb::GetUserCaculateResultReply& reply) {
            results.assign(reply.results().begin(), reply.results().end());
            ok = fetched = true;
        });
    if (!context.await(fetched) || !ok) {
        return false;
    }
    Json listedJson = Json::array();
    for (const pb::CaculateResult& result : results) {
        Json reward = Json::object();
        for (const auto& [id, num] : games.GetRankRewards(result.rank(), static_cast<float>(result.percent()))) {
            if (id != 0) {
                reward[std::to_string(id)] = reward.value(std::to_string(id), 0) + num;
            }
        }
        listedJson.push_back({{"rank_id", result.rankid()},
                              {"second_rank_id", result.secondrankid()},
                              {"reward", std::move(reward)}});
    }
    extra["results"] = std::move(listedJson);
    return true;
}

// `contest-enter`: a look entered this season (the server settles the last season's result for it);
// `contest-results`: the results to claim; `contest-claim`: the first one claimed through the controller's
// take, as the result panel's button does (journalled before it is sent, granted on the server's yes).
bool RunContest(std::string_view command, const SocialContext& context, Json& extra) {
    contest::SuitGamesCtrl* games = contest::SuitGamesCtrl::Of(context.local.Player());
    contest::ISuitGamesServer* server = games != nullptr ? games->Server() : nullptr;
    if (server == nullptr) {
        return Report("no contest");
    }
    if (command == "contest-enter") {
        bool over = false;
        bool ok = false;
        server->SignUp(
            "1001,1002",
            [&over](const std::string& error) {
                Report("the entry failed: " + error);
                over = true;
            },
            [&](const pb::MatchContestSignUpReply& reply) {
                ok = reply.commonreply().code() == 0;
                over = true;
            });
        if (!context.await(over) || !ok) {
            return Report("the entry did not end with a reply");
        }
    }
    std::vector<pb::CaculateResult> results;
    if (!ContestResults(context, *games, results, extra)) {
        return false;
    }
    if (command != "contest-claim") {
        return true;
    }
    if (results.empty()) {
        return Report("no result to claim");
    }
    const pb::CaculateResult result = results.front();
    bool over = false;
    pb::GetUserCaculateResultRankListReply list;
    server->GetResultRankList(
        result.rankid(), result.secondrankid(), [&over](const std::string&) { over = true; },
        [&](const pb::GetUserCaculateResultRankListReply& reply) {
            list = reply;
            over = true;
        });
    if (!context.await(over)) {
        return Report("the result's list did not come");
    }
    const contest::SuitGamesRankOpenParam claimed = contest::SuitGamesCtrl::ResultOpenParam(result, list);
    int32_t code = -1;
    over = false;
    if (!games->TakeResultReward(claimed, [&](int32_t replied) {
            code = replied;
            over = true;
        })) {
        return Report("the claim was not sent");
    }
    if (!context.await(over) || code != 0) {
        return Report("the claim was not accepted (its journal entry waits for the next list)");
    }
    extra["claimed"] = {{"rank_id", claimed.rankID}, {"second_rank_id", claimed.secondRankID}};
    return true;
}

} // namespace

const char* const SocialUsageText = R"(social takes (server commands too):
  live-room                 the own live room as the server shows it (the save's daily live record first)
  live-collect              collect the live room's coins, as the room's collect button does
  collections               the suit group with the most reward items: complete, claimed, its reward
  collections-ready         that group's suits given (one save), so that it is complete
  collections-claim         that group's completion reward claimed, as the collections panel's button does
  contest-enter             a look entered in the running contest season, then the results to claim
  contest-results           the contest results to claim, each with its reward
  contest-claim             the first result's reward claimed, as the result panel's claim button does
)";

bool IsSocialCommand(std::string_view command) {
    return command == "live-room" || command == "live-collect" || command == "collections" ||
           command == "collections-ready" || command == "collections-claim" || command == "contest-enter" ||
           command == "contest-results" || command == "contest-claim";
}

void AddSocialFactories(player::FeatureFactories& factories, shell::ConfigManager& configs,
                        net::GameConnection& connection, platform::prefs::Preferences& prefs) {
    profile::achievement::AchievementComposition::AddFactories(factories, configs, prefs);
    social::contest::ContestComposition::AddFactories(
        factories, {.server = [server = std::make_shared<social::contest::NetworkSuitGamesServer>(
                                   [&connection] { return &connection.GetNetwork(); })] { return server.get(); },
                    .configs = &configs});
    social::live_room::LiveRoomComposition::AddFactories(
        factories, {.server = [server = std::make_shared<social::live_room::NetworkLiveRoomServer>(
                                   [&connection] { return &connection.GetNetwork(); })] { return server.get(); },
                    .configs = &configs});
}

bool RunSocialCommand(std::string_view command, const SocialContext& context, Json& extra) {
    if (!Enter(context)) {
        return false;
    }
    if (command == "live-room" || command == "live-collect") {
        return RunLiveRoom(context, command == "live-collect", extra);
    }
    if (command.starts_with("contest")) {
        return RunContest(command, context, extra);
    }
    if (command.starts_with("collections")) {
        return RunCollections(command, context, extra);
    }
    return Report("unknown social command");
}

} // namespace orvel::tools::playerctl
