#include "SocialCommands.h"

#include "net/GameConnection.h"
#include "platform/core/Log.h"
#include "player/LocalPlayer.h"
#include "schema/config/TableRandom.h"
#include "shell/config/ConfigManager.h"
#include "social/live_room/LiveRoomComposition.h"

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

} // namespace

const char* const SocialUsageText = R"(social takes (server commands too):
  live-room                 the own live room as the server shows it (the save's daily live record first)
  live-collect              collect the live room's coins, as the room's collect button does
)";

bool IsSocialCommand(std::string_view command) {
    return command == "live-room" || command == "live-collect";
}

void AddSocialFactories(player::FeatureFactories& factories, shell::ConfigManager& configs,
                        net::GameConnection& connection) {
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
    return Report("unknown social command");
}

} // namespace orvel::tools::playerctl
