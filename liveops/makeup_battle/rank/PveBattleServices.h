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
#include <span>
#include <string>

namespace orvel::liveops::activity {
class PVEManager;
}

namespace orvel::liveops::makeup_battle {

struct PveBattleServices {
    std::function<activity::PVEManager*()> manager = {};
    std::function<activity::IActivityServer*()> server = {};
    std::function<activity::IActivityScreens*()> screens = {};
    // "brindle/getpverank" for the battle of `rankId`.
    std::function<void(int32_t rankId, activity::OnReply<::pb::GetUserPVERankReply> onReply,
                       activity::OnError onError)>
        drawOpponent = {};
    // The renderer's name of a look's picture on the capture figure; empty while no capture rig is installed.
    std::function<std::string(std::span<const int32_t> look)> captureLook = {};

    activity::PVEManager* Manager() const { return manager ? manager() : nullptr; }
    // Never null: without a server, the offline one of the activity seams.
    activity::IActivityServer& Server() const;
    activity::IActivityScreens& Screens() const;
    std::string Capture(std::span<const int32_t> look) const { return captureLook ? captureLook(look) : std::string(); }

    static const PveBattleServices& Current();
    static void Install(PveBattleServices services);
};

} // namespace orvel::liveops::makeup_battle
