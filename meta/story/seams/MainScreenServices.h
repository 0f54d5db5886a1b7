#pragma once
// What the main screen reaches outside its library: the panel manager, the preferences, the sound system,
// the connection, the story task runner, the room and the start-up services. The composition root installs
// them; each empty slot does its default (stated below).
//
//   MainScreenServices::Install({.panels = &uiManager, .prefs = &preferences, .isOffline = [&] { ... }});
//   ...
//   MainScreenServices::Install({});   // before those services go
//
// Main thread only.

#include "platform/ui/layout/UIMath.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::meta::story {

struct MainScreenServices {
    // Null: the HUD follows no panel (only main stays as it is) and presses that push a panel do nothing.
    ui::UIManager* panels = nullptr;
    // Null: the last login is kept in memory only.
    platform::prefs::Preferences* prefs = nullptr;
    // Empty: shell::SoundSystem::Post on the global sound object.
    std::function<void(std::string_view event)> postSound{};
    // The connection (`Network.IsOffline`); empty: online.
    std::function<bool()> isOffline{};
    // `Network.EnsureLogin`: re-enters the game when reachable without a session; empty: nothing.
    std::function<void()> ensureLogin{};
    // `Network.GetEntergameRequest` with every activity (the connection sign's press); empty: nothing.
    std::function<void()> enterGameRequest{};
    // `PlayerData.PreGetSimpleUser`; empty: nothing.
    std::function<void()> preGetSimpleUser{};
    // `TaskManager.HasTaskRunning`; empty: no task runs.
    std::function<bool()> hasTaskRunning{};
    // The current room's object shown or hidden (`UpdateRoomView`); empty: there is no room.
    std::function<void(bool visible)> setRoomVisible{};
    // The room camera drawing or not (off while the level screen is up); empty: nothing.
    std::function<void(bool enabled)> setRoomCameraEnabled{};
    // The screen's safe area in screen pixels; empty: the whole screen (left edge 0).
    std::function<platform::ui::Rect()> safeArea{};
    // `DynamicResolutionManager.SetResolution` when the app resumes; empty: nothing.
    std::function<void()> setResolution{};
    // `AvatarFrame.LoadRankChallengeAvatarFrame`: the frame of the ranked-PVP win count under the root;
    // empty: no frame.
    std::function<void(int32_t winCount, platform::GameObject* root)> loadRankAvatarFrame{};

    // The game restart (back to the login screen), asked for by the settings button while the game has no
    // settings panel; empty: nothing.
    std::function<void()> restartGame{};
    // "at <x> <y>" of an object's centre in window pixels, for the log line the window tests click by; empty:
    // the line is not written.
    std::function<std::string(const platform::GameObject& object)> windowPosition{};
    // The make-up tool pool's tools made ahead (`MakeUpToolManager.InitializeObjectPool`) when the screen
    // starts; empty: nothing.
    std::function<void()> initializeMakeUpTools{};

    static void Install(MainScreenServices services);
    static const MainScreenServices& Current();

    // The defaults above, applied.
    static void PostSound(std::string_view event);
    static bool IsOffline();
    static bool HasTaskRunning();
};

} // namespace orvel::meta::story
