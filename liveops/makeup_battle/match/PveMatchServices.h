#pragma once
// What the match screen and the result page use beyond the shared UI services (player, configs, panel
// manager): the game connection, the activity framework's screens and dispatcher, and the level screen's
// entry. The battles' composition installs them; each empty slot answers offline, no screen, no dispatcher,
// and a battle entered through ui::level::UIMatch3::Enter.
//
//   PveMatchServices::Install({.network = [&] { return requests(); }, .screens = &screens});
//   ...
//   PveMatchServices::Install({});
//
// Main thread only.

#include "ui/level/screen/UIMatch3.h"

#include "PBUser.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvel::net {
class Network;
}
namespace orvel::liveops::activity {
class IActivityScreens;
class PVEManager;
} // namespace orvel::liveops::activity

namespace orvel::liveops::makeup_battle {

class IPveOpponentServer;

struct PveMatchServices {
    std::function<net::Network*()> network{};
    activity::IActivityScreens* screens = nullptr;
    std::function<activity::PVEManager*()> pve{};
    // The level screen's entry with the battle's argument (no boosters, no streak).
    std::function<void(ui::level::UIMatch3::OpenParam param)> enter{};
    // The opponent draws; null: over the game connection.
    IPveOpponentServer* opponents = nullptr;
    // Whether the game is offline; empty: offline without a connection or when the connection says so.
    std::function<bool()> offline{};

    static void Install(PveMatchServices services);
    static const PveMatchServices& Current();
    static net::Network* Network();
    static bool IsOffline();
    static activity::PVEManager* Pve();
    static void Enter(ui::level::UIMatch3::OpenParam param);
};

// The open argument of the match screen "UIActivityPVEMatchPanel".
struct PveMatchOpenParam {
    // Renderer names of the two look pictures (empty: none).
    std::string selfTex;
    std::string opponentTex;
    // The opponent's look; the screen refills it on each draw.
    std::vector<int32_t> makeUpDatas;
    std::string opponentName;
    std::string picture_url;
    // The opponent's record; none: the screen draws an opponent when it opens.
    std::shared_ptr<::pb::SimpleUser> simpleUser;
    std::vector<int32_t> selfmakeUpDatas;
};

} // namespace orvel::liveops::makeup_battle
