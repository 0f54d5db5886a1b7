#include "SocialCommands.h"

#include "net/GameConnection.h"
#include "platform/core/Log.h"
#include "player/LocalPlayer.h"
#include "player/PlayerData.h"
#include "profile/achievement/AchievementComposition.h"
#include "profile/achievement/AchievementController.h"
#include "schema/config/AchievementTables.h"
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

} // namespace

const char* const SocialUsageText = R"(social takes (server commands too):
  live-room                 the own live room as the server shows it (the save's daily live record first)
  live-collect              collect the live room's coins, as the room's collect button does
  collections               the suit group with the most reward items: complete, claimed, its reward
  collections-ready         that group's suits given (one save), so that it is complete
  collections-claim         that group's completion reward claimed, as the collections panel's button does
)";

bool IsSocialCommand(std::string_view command) {
    return command == "live-room" || command == "live-collect" || command == "collections" ||
           command == "collections-ready" || command == "collections-claim";
}

void AddSocialFactories(player::FeatureFactories& factories, shell::ConfigManager& configs,
                        net::GameConnection& connection, platform::prefs::Preferences& prefs) {
    profile::achievement::AchievementComposition::AddFactories(factories, configs, prefs);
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
    if (command.starts_with("collections")) {
        return RunCollections(command, context, extra);
    }
    return Report("unknown social command");
}

} // namespace orvel::tools::playerctl
