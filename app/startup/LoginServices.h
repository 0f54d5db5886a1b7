#pragma once
// What the login road needs of the subsystems above it: the composition root fills it and installs it with
// UIKxLogin::Install. Each empty seam does nothing (a task seam ends at once).
//
//   UIKxLogin::Install({.game = &game, .network = [&] { return &connection.GetNetwork(); }, ...});

#include "net/Network.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/DateTime.h"
#include "platform/core/Task.h"
#include "sdk/core/SDKInterfaces.h"
#include "sdk/core/SDKTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::schema::config {
class ITableRandom;
}

namespace orvel::meta::registry {
class OrvelGame;
}
namespace orvel::app {

// A platform sign-in's answer: the account id, or an error text ("kind:message") and no id.
using LoginResult = sdk::LoginResult;

struct LoginServices {
    // The registry: the live player state, the panel manager, the config tables.
    meta::registry::OrvelGame* game = nullptr;
    // The game server's request layer, once attached to the player's local save; null: none.
    std::function<net::Network*()> network = {};
    // Whether the device reports network reachability.
    std::function<bool()> reachable = {};
    // The platform sign-in of a kind; empty: the SDK facade's.
    std::function<platform::Task<LoginResult>(sdk::ESDKType)> signIn = {};
    // The save choice between the local copy and the cloud copy of a platform account: true keeps the local
    // copy. Empty: the local copy is kept.
    std::function<platform::Task<bool>(net::EAccount account, std::string userAccount)> chooseSave = {};
    // The text of a key of the table "Match3"; empty: the key.
    std::function<std::string(std::string_view key)> localize = {};
    // The app and resource versions shown by the version label.
    std::function<std::string()> appVersion = {};
    std::function<std::string()> resVersion = {};
    // Opens the store page of the new version.
    std::function<void()> openStoreLink = {};
    // Seconds since start-up (the timing lines) and the wall clock in UTC (an attempt's time, login days).
    std::function<double()> realtime = {};
    std::function<platform::DateTime()> utcNow = {};
    // The tips' shuffle; null: a generator of the screen's own.
    schema::config::ITableRandom* random = nullptr;
    // Posts a sound event on the screen ("BGM_Scene").
    std::function<void(std::string_view event)> postSound = {};
    // Runs once the player state holds the loaded save.
    std::function<void()> onPlayerLoaded = {};

    // --- seams of subsystems not built here
    std::function<void()> activityInit = {};
    std::function<void()> taskInit = {};
    // The first story task still has to play; empty: it does not.
    std::function<bool()> needPlayStartPlot = {};
    std::function<std::vector<platform::assets::AssetHandle>()> preloadStartTask = {};
    // Starts the first story task; `onEnd` runs when a story task ends.
    std::function<void(std::function<void()> onEnd)> executeStartTask = {};
    std::function<void()> notificationsSetup = {};
    std::function<void(int32_t id)> cancelNotification = {};
    std::function<void(int32_t id, std::string title, std::string body, platform::DateTime at)> addNotification = {};
    std::function<platform::Task<void>()> enterDefaultRoom = {};
    std::function<void(bool visible)> setRoomVisible = {};
    std::function<void()> requestThemeData = {};
};

} // namespace orvel::app
