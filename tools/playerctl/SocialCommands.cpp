#include "SocialCommands.h"

#include "BattleCommands.h"

#include "liveops/free_lives/ZoridGift.h"
#include "liveops/share_code/ShareCodeNetwork.h"
#include "liveops/share_code/ShareCodeState.h"
#include "net/GameConnection.h"
#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/LocalPlayer.h"
#include "player/PlayerData.h"
#include "player/TakeJournal.h"
#include "profile/achievement/AchievementComposition.h"
#include "profile/achievement/AchievementController.h"
#include "schema/config/AchievementTables.h"
#include "schema/config/GuildTables.h"
#include "schema/config/ShareFriendTables.h"
#include "schema/config/TableRandom.h"
#include "schema/protocol/GuildChatRules.h"
#include "schema/protocol/GuildRules.h"
#include "shell/config/ConfigManager.h"
#include "social/contest/ContestComposition.h"
#include "social/contest/SuitGamesCtrl.h"
#include "social/guild/GuildControler.h"
#include "social/guild/GuildServices.h"
#include "social/guild/GuildTakes.h"
#include "social/guild/UILiveGetPanel.h"
#include "social/gvg/GVGController.h"
#include "social/gvg/GvgComposition.h"
#include "social/live_room/LiveRoomComposition.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelNetworkLink.h"

#include "PBKxPay.pb.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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

} // namespace

bool FetchLiveRoom(social::live_room::PlayerLiveCtrl& live, const std::function<net::Network*()>& network,
                   const std::function<bool(const bool& flag)>& await) {
    // The room of the main screen: the save's daily live record, then the server's room record.
    live.HandleVersionData();
    social::live_room::NetworkLiveRoomServer server(network);
    bool over = false;
    bool failed = false;
    (void)server.GetRoomData(
        true,
        [&](const std::string& error) {
            Report("the room did not load: " + error);
            failed = true;
            over = true;
        },
        [&](const pb::GetLiveStreamingDataReply& reply) {
            live.ApplyRoomData(reply);
            over = true;
        });
    if (!await(over)) {
        return Report("the room did not load in time");
    }
    if (failed) {
        return false;
    }
    return live.playerLiveRoomData() != nullptr ? true : Report("no room came");
}

namespace {

// The room as the main screen fetches it, then the collect button's take when `collect`: the controller
// journals it, and grants what the accepted reply says.
bool RunLiveRoom(const SocialContext& context, bool collect, Json& extra) {
    using social::live_room::PlayerLiveCtrl;
    PlayerLiveCtrl* live = PlayerLiveCtrl::Of(context.local.Player());
    if (live == nullptr) {
        return Report("no live room controller");
    }
    const auto network = [&context] { return &context.connection.GetNetwork(); };
    if (!FetchLiveRoom(*live, network, context.await)) {
        return false;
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
        player::Grants(player).AddItem(group->GroupContent, counts, player::EItemReason::None);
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

// `contest-vote`: the vote reward's record after the contest data (which settles a claim a stop left without
// its reply): the votes counted, the season's rewards; `contest-vote-claim`: the reward claimed through the
// controller, as the vote panels' claim button does (the pick drawn and journalled before it is sent).
bool RunVoteReward(bool claim, const SocialContext& context, contest::SuitGamesCtrl& games,
                   contest::ISuitGamesServer& server, Json& extra) {
    if (claim) {
        std::mt19937 engine(7);
        schema::config::Mt19937TableRandom random(engine);
        bool over = false;
        bool granted = false;
        if (!games.TakeVoteReward(random, [&](bool ok) {
                granted = ok;
                over = true;
            })) {
            return Report("the vote reward was not sent");
        }
        if (!context.await(over) || !granted) {
            return Report("the vote reward was not granted (its journal entry waits for the next record)");
        }
    }
    bool fetched = false;
    bool ok = false;
    server.GetData(
        [&fetched](const std::string& error) {
            Report("the contest data did not load: " + error);
            fetched = true;
        },
        [&](const pb::GetMatchContestDataReply& reply) {
            ok = reply.commonreply().code() == 0 && reply.has_matchcontest();
            if (ok) {
                games.UpdateMatchContestData(&reply.matchcontest());
            }
            fetched = true;
        });
    if (!context.await(fetched) || !ok) {
        return Report("the contest data did not come");
    }
    Json rewards = Json::array();
    if (const auto* season = games.makeupContestConfig) {
        for (int i = 0; i < season->votereward_size(); ++i) {
            rewards.push_back({season->votereward(i), i < season->voterewardnum_size() ? season->voterewardnum(i) : 1});
        }
    }
    extra["vote"] = {{"votes", games.VoteTimes()}, {"rewards", std::move(rewards)}};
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
    if (command == "contest-vote" || command == "contest-vote-claim") {
        return RunVoteReward(command == "contest-vote-claim", context, *games, *server, extra);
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

// ---- the guild's takes and the lives mates sent ----

namespace guild = social::guild;

Json ItemsJson(const std::vector<schema::config::ItemCount>& items) {
    Json table = Json::object();
    for (const schema::config::ItemCount& item : items) {
        table[std::to_string(item.itemId)] = table.value(std::to_string(item.itemId), 0) + item.count;
    }
    return table;
}

// The guild's services over this connection, as the guild composition installs them for the game.
void InstallGuild(const SocialContext& context) {
    ui::UIServices::SetPlayer(&context.local.Player());
    guild::GuildServices::Install({.network = [&connection = context.connection] { return &connection.GetNetwork(); }});
    guild::GuildControler::Instance().Init(context.configs, context.local.Player());
}

// The gift pack card of a chat entry (its store product), or nothing for an unknown product.
std::optional<schema::protocol::GiftPackCard> PackCard(const SocialContext& context, const pb::MessageBase& entry) {
    const auto* pays = context.configs.Get<::Orvel::Match3::Config::PBKxPays>();
    const auto* product = pays != nullptr ? schema::protocol::GiftPackProduct(*pays, entry.content()) : nullptr;
    return product != nullptr ? std::optional(schema::protocol::GiftPackCardOf(*product)) : std::nullopt;
}

struct GuildChat {
    std::vector<pb::MessageBase> packs; // other members' gift packs
    std::vector<pb::SendLife> requests; // lives requests
};

// The player's club as the guild screen loads it; false (after a line) without one.
bool LoadHeldGuild(const SocialContext& context) {
    guild::GuildControler& guilds = guild::GuildControler::Instance();
    bool fetched = false;
    bool ok = false;
    guilds.ReqGuildData([&](bool arrived) {
        ok = arrived;
        fetched = true;
    });
    return context.await(fetched) && ok && guilds.guildID() != 0 ? true : Report("not in a club");
}

// The club's chat as the guild screen fetches it: the held guild, then its entries (which settle a help a
// stop left journalled). False without a club.
bool FetchGuildChat(const SocialContext& context, GuildChat& chat, Json& extra) {
    guild::GuildControler& guilds = guild::GuildControler::Instance();
    if (!LoadHeldGuild(context)) {
        return false;
    }
    const std::string userId = context.local.Player().UserId();
    bool fetched = false;
    bool ok = false;
    (void)context.connection.GetNetwork().GetGuildMsgsRequest(
        guilds.guildID(), [&fetched](const std::string&) { fetched = true; },
        [&](const pb::GetGuildMsgsReply& reply) {
            if (!guild::GuildServices::Refused(reply)) {
                guild::SettleGuildLifeHelps(context.local.Player(), reply.lifes(), userId);
                for (const pb::ChatMessage& message : reply.msgs()) {
                    const pb::MessageBase& base = message.msg();
                    if ((base.msgtype() == pb::GuildGiftPack || base.msgtype() == pb::BattlePassPack) &&
                        base.sender() != userId) {
                        chat.packs.push_back(base);
                    }
                }
                chat.requests.assign(reply.lifes().begin(), reply.lifes().end());
                ok = true;
            }
            fetched = true;
        });
    if (!context.await(fetched) || !ok) {
        return Report("the club's chat did not load");
    }
    const player::PlayerData& player = context.local.Player();
    Json packs = Json::array();
    for (const pb::MessageBase& pack : chat.packs) {
        const auto card = PackCard(context, pack);
        packs.push_back({{"mid", pack.mid()},
                         {"sender", pack.sender()},
                         {"taken", player.HaveTakeGuildGiftPack(schema::protocol::GiftPackKey(pack.mid()))},
                         {"reward", card ? ItemsJson({card->reward}) : Json::object()}});
    }
    Json requests = Json::array();
    for (const pb::SendLife& request : chat.requests) {
        const schema::protocol::LifeRequestView view =
            schema::protocol::ViewLifeRequest(request, guilds.Settings(), userId);
        requests.push_back({{"sender", request.sender()},
                            {"helps", view.helps},
                            {"helped", view.helpedByPlayer},
                            {"can_help", view.canHelp}});
    }
    extra["guild_id"] = guilds.guildID();
    extra["gift_packs"] = std::move(packs);
    extra["lives_requests"] = std::move(requests);
    extra["help_reward"] = ItemsJson(schema::config::LivesHelpReward(guilds.Settings()));
    return true;
}

// A club of the player's own, founded as the create page does, with the applicant the world sends let in.
bool FoundGuild(const SocialContext& context) {
    net::Network& network = context.connection.GetNetwork();
    guild::GuildControler& guilds = guild::GuildControler::Instance();
    bool over = false;
    (void)network.GetCreateGuildRequest(
        5, 0, guilds.Settings().defaulticon(), "Road club", "", [&over](const std::string&) { over = true; },
        [&](const pb::CreateGuildReply& reply) {
            if (!guild::GuildServices::Refused(reply)) {
                guilds.Adopt(guilds.Held().ApplyCreateReply(reply));
            }
            over = true;
        });
    if (!context.await(over) || guilds.guildID() == 0) {
        return Report("the club was not founded");
    }
    std::vector<std::string> applicants;
    over = false;
    (void)network.GetGuildApplyListRequest(
        guilds.guildID(), [&over](const std::string&) { over = true; },
        [&](const pb::GetGuildApplyListReply& reply) {
            for (const pb::GuildMember& member : reply.applylist()) {
                applicants.push_back(member.basedata().accountid());
            }
            over = true;
        });
    if (!context.await(over) || applicants.empty()) {
        return Report("no one asked to join the club");
    }
    bool accepted = false;
    over = false;
    (void)network.GetDealGuildApplyRequest(
        guilds.guildID(), applicants.front(), 0, [&over](const std::string&) { over = true; },
        [&](const pb::DealGuildApplyReply& reply) {
            accepted = !guild::GuildServices::Refused(reply);
            over = true;
        });
    return context.await(over) && accepted ? true : Report("the applicant was not let in");
}

// Runs a guild take to its end; false when it granted nothing.
bool AwaitTake(const SocialContext& context, const std::function<void(std::function<void(bool)>)>& take) {
    bool over = false;
    bool granted = false;
    take([&](bool done) {
        granted = done;
        over = true;
    });
    return context.await(over) && granted ? true : Report("the take granted nothing");
}

bool IsGuildCommand(std::string_view command) {
    return command == "guild" || command == "guild-found" || command == "guild-take-pack" ||
           command == "guild-help-lives";
}

bool IsGuildEventCommand(std::string_view command) {
    return command == "guild-welcome" || command == "guild-welcome-claim" || command == "gvg" ||
           command == "gvg-ready" || command == "gvg-claim";
}

// `guild-found`: a club of the player's own with a mate in it; `guild`: the club's gift packs and lives
// requests; `guild-take-pack`: the first pack not yet taken, as its chat row's button; `guild-help-lives`:
// the first request the player can help, as its row's button.
bool RunGuild(std::string_view command, const SocialContext& context, Json& extra) {
    InstallGuild(context);
    if (command == "guild-found" && !FoundGuild(context)) {
        return false;
    }
    GuildChat chat;
    if (!FetchGuildChat(context, chat, extra)) {
        return false;
    }
    const player::PlayerData& player = context.local.Player();
    if (command == "guild-take-pack") {
        const auto pack = std::find_if(chat.packs.begin(), chat.packs.end(), [&](const pb::MessageBase& entry) {
            return !player.HaveTakeGuildGiftPack(schema::protocol::GiftPackKey(entry.mid())) &&
                   PackCard(context, entry);
        });
        if (pack == chat.packs.end()) {
            return Report("no gift pack to take");
        }
        log::Info("[Guild] taking gift pack {}", pack->mid());
        return AwaitTake(context, [&](std::function<void(bool)> done) {
            guild::TakeGuildGiftPack(pack->mid(), PackCard(context, *pack)->reward, std::move(done));
        });
    }
    if (command == "guild-help-lives") {
        const std::string userId = player.UserId();
        const auto request = std::find_if(chat.requests.begin(), chat.requests.end(), [&](const pb::SendLife& ask) {
            return schema::protocol::ViewLifeRequest(ask, guild::GuildControler::Instance().Settings(), userId).canHelp;
        });
        if (request == chat.requests.end()) {
            return Report("no lives request to help");
        }
        log::Info("[Guild] helping lives of {}", request->sender());
        return AwaitTake(context,
                         [&](std::function<void(bool)> done) { guild::HelpGuildLives(*request, std::move(done)); });
    }
    return true;
}

// `guild-welcome`: the first-time page's pack (claimed or not, what it grants); `guild-welcome-claim`: the pack
// claimed, as the page's join button does.
bool RunGuildWelcome(std::string_view command, const SocialContext& context, Json& extra) {
    InstallGuild(context);
    guild::GuildControler& guilds = guild::GuildControler::Instance();
    const auto* table = guilds.newPlayerRewards();
    const auto* pack = table != nullptr ? schema::config::GuildWelcomePack(*table) : nullptr;
    if (pack == nullptr) {
        return Report("no welcome pack");
    }
    if (command == "guild-welcome-claim") {
        if (!guilds.IsNewPlayer()) {
            return Report("the welcome pack was claimed before");
        }
        log::Info("[Guild] claiming the welcome pack");
        const std::vector<std::pair<int32_t, int32_t>> granted = guilds.ClaimWelcomePack();
        extra["granted"] = granted;
    }
    const auto items = schema::config::RewardPackItems(*pack);
    extra["guild_welcome"] = {{"claimed", !guilds.IsNewPlayer()},
                              {"reward", items ? ItemsJson(*items) : Json::object()}};
    return true;
}

// ---- guild versus guild: the settlement of the reward day ----

namespace gvg = social::gvg;

// The points a won level sends, enough that the player's own club tops the group and the player its members.
constexpr int32_t kGvgPoints = 1000;

// Runs one exchange of the event's server to its end; false when it failed or did not end in time.
template <class Reply>
bool AwaitGvg(const SocialContext& context, const std::function<void(gvg::GvgReply<Reply>, gvg::GvgError)>& send,
              Reply& reply) {
    bool over = false;
    bool ok = false;
    send(
        [&](const Reply& answer) {
            reply = answer;
            ok = answer.commonreply().code() == 0;
            over = true;
        },
        [&over](std::string_view) { over = true; });
    return context.await(over) && ok;
}

// The reward rows of a place, counted as the reward pop-up counts them.
void AddPlaceRewards(const std::map<int32_t, gvg::cfg::PBKxGVGRewardItem>& rows, int32_t place, Json& owed) {
    const auto row = rows.find(place);
    if (row == rows.end()) {
        return;
    }
    const auto& item = row->second;
    for (const auto& [id, num] : ui::ClaimReward::CountedRewards(
             std::span<const int32_t>(item.itemtype().data(), item.itemtype().size()),
             std::span<const int32_t>(item.itemnum().data(), item.itemnum().size()), "a guild battle place reward")) {
        owed[std::to_string(id)] = owed.value(std::to_string(id), 0) + num;
    }
}

struct GvgPlaces {
    int32_t guild = 0;
    int32_t member = 0;
};

// The own club's place in the group and the player's among its members, as the event page finds them.
std::optional<GvgPlaces> FindGvgPlaces(const SocialContext& context, gvg::GVGController& event) {
    ::pb::GetUserRankDataReply clubs;
    ::pb::GetGuildMemberListReply mates;
    const int32_t own = event.GuildId();
    if (!AwaitGvg<::pb::GetUserRankDataReply>(
            context, [&](auto reply, auto error) { event.Server().GetRank(event.RequestActivityId(), reply, error); },
            clubs) ||
        !AwaitGvg<::pb::GetGuildMemberListReply>(
            context, [&](auto reply, auto error) { event.Server().GetMembers(own, reply, error); }, mates)) {
        return std::nullopt;
    }
    event.SetRankList(clubs);
    event.SetMembers(mates);
    GvgPlaces places;
    for (int i = 0; i < clubs.rankdata_size(); ++i) {
        if (clubs.rankdata(i).base().userid() == std::to_string(own) && clubs.rankdata(i).base().score() > 0) {
            places.guild = i + 1;
            break;
        }
    }
    const std::optional<schema::protocol::GvgMemberRows> rows = schema::protocol::GvgMemberPanelRows(mates);
    const std::string self = context.local.Player().UserId();
    for (size_t i = 0; rows && i < rows->members.size(); ++i) {
        if (rows->members[i].basedata().accountid() == self) {
            places.member = static_cast<int32_t>(i) + 1;
            break;
        }
    }
    return places;
}

bool GvgTakeInFlight(player::PlayerData& player) {
    const auto& flying = player.TakesInFlight();
    return std::any_of(flying.begin(), flying.end(), [](const player::TakeInFlight& take) {
        return take.road == static_cast<int32_t>(player::TakeRoad::GuildBattleSettlement);
    });
}

// The run's state handed to the event as the dispatcher hands it (a settled run grants a take a stop left
// journalled; an open one in doubt is sent again, and awaited); the state's settled mark.
std::optional<bool> GvgState(const SocialContext& context, gvg::GVGController& event) {
    ::pb::GetActivityStateReply state;
    if (!AwaitGvg<::pb::GetActivityStateReply>(
            context,
            [&](auto reply, auto error) { event.Server().GetActivityState(event.RequestActivityId(), reply, error); },
            state)) {
        return std::nullopt;
    }
    event.RefreshGVGState(event.GetActID(), state.state(), state.activitydata());
    // A take sent again ends with its reply or its error.
    player::PlayerData& player = context.local.Player();
    if (!context.awaitUntil([&player] { return !GvgTakeInFlight(player); })) {
        return std::nullopt;
    }
    return event.hasCaculate();
}

// `gvg-ready`: the points of won levels sent for the player (the own club then tops the group); `gvg`: the
// run's state handed to the event, then the club's and the player's places, what the two place rewards grant
// and whether the server shows the player's settlement taken; `gvg-claim`: then the settlement taken, as the
// event page's claim button does.
bool RunGvg(std::string_view command, const SocialContext& context, Json& extra) {
    InstallGuild(context);
    if (!LoadHeldGuild(context)) {
        return false;
    }
    gvg::GVGController* event = gvg::GVGController::Of(context.local.Player());
    if (event == nullptr) {
        return Report("no guild versus guild");
    }
    const std::optional<::pb::ActivityEntry> entry =
        ListedEntry(context.connection.GetNetwork(), gvg::GVGController::kActivityId, context.awaitUntil);
    if (!entry) {
        return Report("guild versus guild is not listed");
    }
    event->InitData(*entry);
    if (command == "gvg-ready") {
        ::pb::IncrUserRankListReply added;
        if (!AwaitGvg<::pb::IncrUserRankListReply>(
                context,
                [&](auto reply, auto error) {
                    event->Server().Increment(gvg::GVGController::kActivityId, kGvgPoints, reply, error);
                },
                added)) {
            return Report("the points were not sent");
        }
    }
    std::optional<bool> taken = GvgState(context, *event);
    const std::optional<GvgPlaces> places = taken ? FindGvgPlaces(context, *event) : std::nullopt;
    if (!taken || !places) {
        return Report("the run's state or lists did not come");
    }
    if (command == "gvg-claim") {
        if (!event->canGetReward() || *taken) {
            return Report("no settlement to take (not the reward day, or taken already)");
        }
        log::Info("[GVG] claiming the settlement");
        bool granted = false;
        if (!event->TakeSettlementReward(places->guild, places->member, [&granted](auto, auto) { granted = true; })) {
            return Report("the settlement's take was not sent");
        }
        player::PlayerData& player = context.local.Player();
        if (!context.awaitUntil([&player] { return !GvgTakeInFlight(player); }) || !granted) {
            return Report("the settlement was not taken (its journal entry waits for the next state)");
        }
        taken = GvgState(context, *event);
        if (!taken) {
            return Report("the run's state did not come after the take");
        }
    }
    Json owed = Json::object();
    AddPlaceRewards(event->rewardItems(), places->guild, owed);
    AddPlaceRewards(event->memberrewardItems(), places->member, owed);
    extra["gvg"] = {{"guild_place", places->guild},
                    {"member_place", places->member},
                    {"reward_day", event->canGetReward()},
                    {"reward", std::move(owed)},
                    {"taken", *taken}};
    return true;
}

// The lives mates sent as the lives panel fetches them (the list settles gifts a stop left journalled).
bool FetchLifeGifts(const SocialContext& context, std::vector<pb::ChatMessage>& gifts, Json& extra) {
    ui::level::LevelNetworkLink link([&connection = context.connection] { return &connection.GetNetwork(); });
    bool over = false;
    std::optional<ui::level::GuildLivesReply> listed;
    link.GetSendLifeRequest([&](std::optional<ui::level::GuildLivesReply> answer) {
        listed = std::move(answer);
        over = true;
    });
    if (!context.await(over) || !listed || listed->code != 0) {
        return Report("the lives mates sent did not load");
    }
    Json ids = Json::array();
    for (const std::string& id : listed->messageIds) {
        gifts.emplace_back().mutable_msg()->set_mid(std::stoll(id));
        ids.push_back(id);
    }
    extra["life_gifts"] = std::move(ids);
    return true;
}

// `life-gifts`: the lives mates sent; `take-life-gifts`: those that fit below the cap taken, as the lives
// panel's accept-all button does.
bool RunLifeGifts(std::string_view command, const SocialContext& context, Json& extra) {
    InstallGuild(context);
    std::vector<pb::ChatMessage> gifts;
    if (!FetchLifeGifts(context, gifts, extra)) {
        return false;
    }
    if (command != "take-life-gifts") {
        return true;
    }
    player::PlayerData& player = context.local.Player();
    std::vector<int64_t> ids = guild::UILiveGetPanel::AcceptLifeGift(gifts, player.Life(), player.MaxRecoveryLife());
    if (ids.empty()) {
        return Report("no gift fits below the lives cap");
    }
    log::Info("[Lives] taking {} gifts", ids.size());
    bool over = false;
    std::optional<int32_t> lives;
    guild::TakeLifeGifts(std::move(ids), [&](std::optional<int32_t> granted) {
        lives = granted;
        over = true;
    });
    if (!context.await(over) || !lives || *lives == 0) {
        return Report("the take granted no lives");
    }
    extra["lives_taken"] = *lives;
    return true;
}

// ---- the lunch and dinner lives gift ----

namespace free_lives = liveops::free_lives;

// The meal whose window is open now (the lunch's first), if any.
std::optional<free_lives::ZoridGift::Meal> OpenMeal(const free_lives::ZoridGift& gift) {
    if (gift.IsLunchAllowGet()) {
        return free_lives::ZoridGift::Meal::Lunch;
    }
    return gift.IsDinnerAllowGet() ? std::optional(free_lives::ZoridGift::Meal::Dinner) : std::nullopt;
}

// `free-lives`: the open window's gift (claimed or not, its item) and the save's unlimited-lives units;
// `free-lives-claim`: the open window's gift claimed, as the gift panel's claim button does.
bool RunFreeLives(std::string_view command, const SocialContext& context, Json& extra) {
    player::PlayerData& player = context.local.Player();
    free_lives::ZoridGift* gift = free_lives::ZoridGift::Of(player);
    if (gift == nullptr || !gift->HasSchedule()) {
        return Report("no lunch and dinner gift");
    }
    const auto state = [&] {
        const std::optional<free_lives::ZoridGift::Meal> meal = OpenMeal(*gift);
        bool lunch = false;
        bool dinner = false;
        gift->GiftIsGetted(lunch, dinner);
        const bool isLunch = meal == free_lives::ZoridGift::Meal::Lunch;
        Json units = Json::object();
        for (const auto& [id, count] : player.Data()->unlimitlife()) {
            units[std::to_string(id)] = count;
        }
        return Json{{"meal", !meal     ? ""
                             : isLunch ? "lunch"
                                       : "dinner"},
                    {"claimed", meal && (isLunch ? lunch : dinner)},
                    {"reward", !meal ? Json::object()
                                     : ItemsJson({{isLunch ? gift->lunchItemId : gift->dinnerItemId,
                                                   isLunch ? gift->lunchItemNum : gift->dinnerItemNum}})},
                    {"unlimited_life_units", std::move(units)}};
    };
    if (command == "free-lives-claim") {
        const std::optional<free_lives::ZoridGift::Meal> meal = OpenMeal(*gift);
        if (!meal) {
            return Report("no meal's window is open");
        }
        const free_lives::PowerGiftOpenParam param = gift->BuildParam();
        log::Info("[PowerGift] claiming the open window's gift");
        if (!gift->Claim(*meal, *meal == free_lives::ZoridGift::Meal::Lunch ? param.lunch : param.dinner)) {
            extra["free_lives"] = state();
            return Report("the gift was not claimed");
        }
    }
    extra["free_lives"] = state();
    return true;
}

// ---- the share codes ----

namespace share = liveops::share_code;
namespace cfg = ::Orvel::Match3::Config;

// The development world's first robot's code, and the share page's first stage.
constexpr const char* kFriendCode = "RB000001";
constexpr int32_t kFirstStage = 1;
// The rolls of a code until one is confirmed.
constexpr int kRolls = 20;

Json GiftJson(shell::ConfigManager& configs, std::optional<int32_t> giftId) {
    const auto* gifts = configs.Get<cfg::PBShareFriendGifts>();
    Json json = Json::object();
    if (gifts != nullptr && giftId) {
        for (const schema::config::ItemCount& item : schema::config::ShareFriendGiftItems(*gifts, *giftId)) {
            json[std::to_string(item.itemId)] = json.value(std::to_string(item.itemId), int64_t{0}) + item.count;
        }
    }
    return json;
}

// The gift of the stage of key `stage` in the stage table, if it lists it.
std::optional<int32_t> StageGift(shell::ConfigManager& configs, int32_t stage) {
    if (const auto* stages = configs.Get<cfg::PBShareFriendConfigStages>()) {
        for (const auto& entry : stages->stageconfigs()) {
            if (entry.key() == stage) {
                return entry.value().gifts();
            }
        }
    }
    return std::nullopt;
}

// The share requests over the game's request layer, telling the command of a failed one: the share state
// drops a failure without a word (as the game's poll does), while a command waits for each request's end.
class NotedShareServer final : public share::IShareCodeServer {
public:
    explicit NotedShareServer(share::IShareCodeServer& inner) : m_inner(inner) {}

    void GetSharedTokenData(share::OnReply<::pb::GetSharedTokenInfoReply> onReply, share::OnError onError) override {
        m_inner.GetSharedTokenData(std::move(onReply), Noted(std::move(onError)));
    }
    void GenSharedToken(share::OnReply<::pb::GenSharedTokenReply> onReply, share::OnError onError) override {
        m_inner.GenSharedToken(std::move(onReply), Noted(std::move(onError)));
    }
    void ConfirmSharedToken(std::string token, share::OnReply<::pb::ConfirmSharedTokenReply> onReply,
                            share::OnError onError) override {
        m_inner.ConfirmSharedToken(std::move(token), std::move(onReply), Noted(std::move(onError)));
    }
    platform::Task<bool> ActivitySharedToken(std::string token, share::OnReply<::pb::ActiveSharedTokenReply> onReply,
                                             share::OnError onError) override {
        return m_inner.ActivitySharedToken(std::move(token), std::move(onReply), Noted(std::move(onError)));
    }
    platform::Task<bool> TakeSharedToken(int32_t index, std::string token,
                                         share::OnReply<::pb::TakenShardTokenRewardReply> onReply,
                                         share::OnError onError) override {
        return m_inner.TakeSharedToken(index, std::move(token), std::move(onReply), Noted(std::move(onError)));
    }
    bool IsOffline() const override { return m_inner.IsOffline(); }

    // Hears each failure while set.
    std::function<void(std::string_view error)> onFailure;

private:
    share::OnError Noted(share::OnError onError) {
        return [this, onError = std::move(onError)](std::string_view error) {
            if (onError) {
                onError(error);
            }
            if (onFailure) {
                onFailure(error);
            }
        };
    }

    share::IShareCodeServer& m_inner;
};

// Runs one request of the share state to its end, its reply or its failure: `send` is handed the done callback.
bool AwaitShare(const SocialContext& context, NotedShareServer& server,
                const std::function<void(std::function<void(bool)>)>& send) {
    bool over = false;
    bool ok = false;
    server.onFailure = [&over](std::string_view error) {
        Report("the request failed: " + std::string(error));
        over = true;
    };
    send([&](bool accepted) {
        ok = accepted;
        over = true;
    });
    const bool ended = context.await(over);
    server.onFailure = {};
    return ended && ok;
}

// `share-code`: the share record as the server holds it (its poll settles a gift a stop left journalled):
// the own code, the friend's code activated or not with the activation gift, the first stage taken or not
// with its gift; `share-code-own`: a code rolled and confirmed, as the roll panel does;
// `share-code-activate`: the world's first robot's code activated, as the code input does;
// `share-code-stage`: the first stage's gift taken, as the share page's stage button does.
bool RunShareCode(std::string_view command, const SocialContext& context, Json& extra) {
    player::PlayerData& player = context.local.Player();
    share::ShareCodeNetwork network([&connection = context.connection] { return &connection.GetNetwork(); });
    NotedShareServer server(network);
    share::ShareCodeState state({.player = player, .configs = context.configs, .server = &server});
    if (!AwaitShare(context, server, [&](auto done) { state.UpdateActivityData(std::move(done)); })) {
        return Report("the share record did not come");
    }
    if (command == "share-code-own") {
        if (!state.OwnCode().empty()) {
            return Report("the player holds a code already");
        }
        // Words another player holds are refused: the roll panel's player rolls again.
        bool confirmed = false;
        for (int roll = 0; roll < kRolls && !confirmed; ++roll) {
            std::string words;
            const bool rolled = AwaitShare(context, server, [&](auto done) {
                state.GenerateCode([&words, done](std::string drawn) {
                    words = std::move(drawn);
                    done(!words.empty());
                });
            });
            if (!rolled) {
                return Report("no code was rolled");
            }
            confirmed = AwaitShare(context, server, [&](auto done) { state.ConfirmCode(words, std::move(done)); });
        }
        if (!confirmed) {
            return Report("no code rolled was confirmed");
        }
    }
    if (command == "share-code-activate") {
        log::Info("[ShareCode] activating a friend's code");
        if (!AwaitShare(context, server, [&](auto done) { state.ActivateFriendCode(kFriendCode, std::move(done)); })) {
            return Report("the friend's code was not activated");
        }
    }
    if (command == "share-code-stage") {
        log::Info("[ShareCode] taking stage {}", kFirstStage);
        if (!AwaitShare(context, server, [&](auto done) { state.TakeStageReward(kFirstStage, std::move(done)); })) {
            return Report("the stage's gift was not taken");
        }
    }
    const auto* settings = context.configs.Get<cfg::PBShareFriendConfigs>();
    const ::pb::ActivitySharedToken& record = player.ShareActivityData();
    extra["share_code"] = state.OwnCode();
    extra["share_activation"] = {
        {"taken", player.ShareActivityActiveIds().contains(kFriendCode)},
        {"reward",
         GiftJson(context.configs,
                  settings != nullptr ? schema::config::ShareFriendSetting(*settings, "active_gifts") : std::nullopt)}};
    extra["share_stage"] = {{"taken", (record.rewards() & (1u << kFirstStage)) != 0},
                            {"reward", GiftJson(context.configs, StageGift(context.configs, kFirstStage))}};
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
  contest-vote              the votes counted toward the vote reward, and the season's vote rewards
  contest-vote-claim        the vote reward claimed, as the vote panels' claim button does
  guild-found               a club of the player's own founded, its applicant let in; then as guild
  guild                     the club's gift packs (taken or not) and lives requests (helped or not)
  guild-take-pack           the first gift pack not yet taken, as its chat row's button does
  guild-help-lives          the first lives request the player can help, as its chat row's button does
  life-gifts                the lives guild mates sent, as the lives panel lists them
  take-life-gifts           the gifts that fit below the lives cap taken, as the lives panel's accept-all
  free-lives                the lunch or dinner gift of the window open now: claimed or not, its item
  free-lives-claim          that gift claimed, as the gift panel's claim button does
  share-code                the share record: the own code, a friend's code activated, the first stage taken
  share-code-own            a code rolled and confirmed as the player's own, as the roll panel does
  share-code-activate       the development world's first robot's code activated, as the code input does
  share-code-stage          the first stage's gift taken, as the share page's stage button does
  guild-welcome             the guild's first-time pack: claimed or not, what it grants
  guild-welcome-claim       that pack claimed, as the first-time page's join button does
  gvg-ready                 a won level's points sent for the player, so that the own club tops the group
  gvg                       guild versus guild's run handed to the event (a journalled take settled), then
                            the club's and the player's places, their rewards and the settlement taken or not
  gvg-claim                 then the settlement taken on the reward day, as the event page's claim button does
)";

bool IsSocialCommand(std::string_view command) {
    return command == "live-room" || command == "live-collect" || command == "collections" ||
           command == "collections-ready" || command == "collections-claim" || command == "contest-enter" ||
           command == "contest-results" || command == "contest-claim" || command == "contest-vote" ||
           command == "contest-vote-claim" || IsGuildCommand(command) || command == "life-gifts" ||
           command == "take-life-gifts" || command == "free-lives" || command == "free-lives-claim" ||
           command.starts_with("share-code") || IsGuildEventCommand(command);
}

void AddSocialFactories(player::FeatureFactories& factories, shell::ConfigManager& configs,
                        net::GameConnection& connection, platform::prefs::Preferences& prefs) {
    auto gvgServer =
        std::make_shared<social::gvg::NetworkGvgServer>([&connection] { return &connection.GetNetwork(); });
    factories.Set(player::FeatureSlot::GvgController, [&configs, gvgServer](player::PlayerData& player) {
        return std::unique_ptr<player::IFeatureController>(std::make_unique<social::gvg::GVGController>(
            social::gvg::GvgContext{.player = player,
                                    .configs = configs,
                                    .server = [gvgServer]() -> social::gvg::IGvgServer* { return gvgServer.get(); },
                                    .guildId = [] { return social::guild::GuildControler::Instance().guildID(); }}));
    });
    profile::achievement::AchievementComposition::AddFactories(factories, configs, prefs);
    social::contest::ContestComposition::AddFactories(
        factories, {.server = [server = std::make_shared<social::contest::NetworkSuitGamesServer>(
                                   [&connection] { return &connection.GetNetwork(); })] { return server.get(); },
                    .configs = &configs});
    liveops::free_lives::ZoridGift::Install(factories, {.configs = configs, .prefs = prefs});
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
    if (IsGuildCommand(command)) {
        return RunGuild(command, context, extra);
    }
    if (command.starts_with("guild-welcome")) {
        return RunGuildWelcome(command, context, extra);
    }
    if (command.starts_with("gvg")) {
        return RunGvg(command, context, extra);
    }
    if (command == "life-gifts" || command == "take-life-gifts") {
        return RunLifeGifts(command, context, extra);
    }
    if (command == "free-lives" || command == "free-lives-claim") {
        return RunFreeLives(command, context, extra);
    }
    if (command.starts_with("share-code")) {
        return RunShareCode(command, context, extra);
    }
    return Report("unknown social command");
}

} // namespace orvel::tools::playerctl
