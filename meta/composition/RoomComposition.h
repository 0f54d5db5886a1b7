#pragma once
// The rooms in the running program: the room manager made in the registry's RoomManager slot (before the
// story's managers, which take it as their room seam), the room camera behind the UI, and the places that
// reach the room (the login road's default room and its hiding, the main screen's room view, the level
// screen's hiding, the build review of the task map, the bubble tasks' furniture and the scene plots' root).
//
//   RoomComposition rooms({.game = game, .configs = configs, .panels = uiManager, .catalog = catalog,
//                          .scene = engine.GetScene(), .story = *story});
//   rooms.FillSlots();                         // before OrvelGame::Init runs the slots
//   loginServices.enterDefaultRoom = [&] { return rooms.EnterDefaultRoom(); };
//   MainScreenServices::Install({... .setRoomVisible = [&](bool v) { rooms.SetRoomView(v); }});
//
// While a room is loaded the main screen's own backdrop ("Background") is hidden, so the room shows behind
// it. Whatever it installs is removed again when it goes. Main thread only.

#include "meta/rooms/RoomManager.h"

#include <functional>
#include <memory>

namespace orvel::platform {
class GameObject;
class Scene;
} // namespace orvel::platform
namespace orvel::ui {
class UIManager;
}

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::meta::registry {
class OrvelGame;
}
namespace orvel::meta::composition {

class StoryComposition;

struct RoomCompositionOptions {
    meta::registry::OrvelGame& game;
    shell::ConfigManager& configs;
    ui::UIManager& panels;
    platform::assets::AssetCatalog& catalog;
    platform::Scene& scene;
    StoryComposition& story;
};

class RoomComposition {
public:
    explicit RoomComposition(RoomCompositionOptions options);
    ~RoomComposition();
    RoomComposition(const RoomComposition&) = delete;
    RoomComposition& operator=(const RoomComposition&) = delete;

    // The registry's RoomManager slot.
    void FillSlots();
    // The login road enters the default room at 0.8 (with the room objects' services; at once without a room
    // manager) and hides it until the login screen has closed.
    platform::Task<void> EnterDefaultRoom();
    // The room shown or hidden (the main screen's room view, the level screen).
    void SetRoomView(bool visible);
    // The room camera (the scene's main camera) draws or not: the level screen turns it off while it is up,
    // as its own cameras cover the whole screen and the room camera would draw the board a second time.
    void SetRoomCameraEnabled(bool enabled);
    // The main screen's backdrop follows the room: hidden while one is loaded. Run once a frame.
    void SyncMainBackdrop();

    // Null until the slot has run.
    meta::rooms::RoomManager* Rooms() const;
    // The loaded room's plot root, or null.
    static platform::GameObject* PlotRoot(meta::registry::OrvelGame& game);
    // Back to the player's room after the build review: entered behind the transition, then its state.
    static platform::Task<void> RestorePlayerRoom(meta::rooms::RoomManager& rooms, int32_t savedRoom);

private:
    struct Parts;
    // The room objects' services, with the task manager once it exists.
    void InstallRoomServices();

    RoomCompositionOptions m_options;
    std::unique_ptr<Parts> m_parts;
};

} // namespace orvel::meta::composition
