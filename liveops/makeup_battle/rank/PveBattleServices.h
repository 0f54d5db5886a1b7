#pragma once
// What the weekly battle's panels and rows ask of the game around them: the activity dispatcher (the held
// rank list, the last shown rank), the activity requests, the screens, the opponent draw and the look
// pictures. The battles' composition installs the running program's; tests install fakes. An unset entry
// answers as the program does without a player or a connection: no dispatcher, offline, no picture.
//
//   PveBattleServices::Install({.manager = [&] { return &pveManager; }, .server = [&] { return &server; }});
//   PVEManager* pve = PveBattleServices::Current().Manager();
//
// Main thread only.

#include "liveops/activity/ActivitySeams.h"

#include "PBRanklist.pb.h"
#include "PBUser.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace orvel::platform::render {
class Texture2D;
}
namespace orvel::liveops::activity {
class PVEManager;
}

namespace orvel::liveops::makeup_battle {

using LookTexture = std::shared_ptr<const platform::render::Texture2D>;

struct PveBattleServices {
    std::function<activity::PVEManager*()> manager = {};
    std::function<activity::IActivityServer*()> server = {};
    std::function<activity::IActivityScreens*()> screens = {};
    // "brindle/getpverank" for the battle of `rankId`.
    std::function<void(int32_t rankId, activity::OnReply<::pb::GetUserPVERankReply> onReply,
                       activity::OnError onError)>
        drawOpponent = {};
    // The picture of a look dressed on the capture figure; null while no capture rig is installed.
    std::function<LookTexture(std::span<const int32_t> look)> captureLook = {};

    activity::PVEManager* Manager() const { return manager ? manager() : nullptr; }
    // Never null: without a server, the offline one of the activity seams.
    activity::IActivityServer& Server() const;
    activity::IActivityScreens& Screens() const;
    LookTexture Capture(std::span<const int32_t> look) const { return captureLook ? captureLook(look) : nullptr; }

    static const PveBattleServices& Current();
    static void Install(PveBattleServices services);
};

} // namespace orvel::liveops::makeup_battle
