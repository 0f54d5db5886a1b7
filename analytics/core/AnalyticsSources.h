#pragma once
// What the analytics records read when they are filled, handed in once by the composition root. Each
// source may stay empty: its value is then the property's default (no player, 0, empty text, the
// minimum date-time).
//
//   EventDataHelper::SetSources({.player = [&] { return local ? &local->Player() : nullptr; },
//                                .lastUseTime = [&] { return network.LastUseTime(); }, ...});

#include "platform/core/DateTime.h"
#include "platform/device/Device.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace orvel::shell {
class LocalData;
}
namespace orvel::player {
class PlayerData;
}

namespace orvel::analytics {

struct AnalyticsSources {
    // The live player state; its save counts as loaded while Data() is set.
    std::function<player::PlayerData*()> player = {};
    // The device clock (not the game clock).
    std::function<platform::DateTime()> localNow = {};
    std::function<platform::DateTime()> utcNow = {};
    // Milliseconds of the server transport's last successful request; 0 before one.
    std::function<int32_t()> lastUseTime = {};
    std::function<platform::device::NetworkReachability()> reachability = {};
    // The version the start-up recorded at its end; absent before.
    std::function<std::optional<std::string>()> gameVersion = {};
    // The dotted resource version.
    std::function<std::string()> resVersion = {};
    // The application's version as the platform reports it.
    std::function<std::string()> platformVersion = {};
    std::function<bool()> soundMute = {};
    std::function<bool()> musicMute = {};
    // When the login screen last initialised the local data (UTC).
    std::function<platform::DateTime()> loginTime = {};
    // The local save file (install time and user id before the player state exists); null: none.
    std::function<shell::LocalData*()> local = {};
    std::string deviceModel = {};
    std::string osDescription = {};
    std::string appId = {};
};

} // namespace orvel::analytics
