/*
 * Makes the room manager when the registry runs its slot and feeds it with callbacks over the
 * config tables, the player state and the story. Entering the default room installs the room
 * objects' services and creates the room camera, with the UI camera stacked on top of it. The main
 * screen's backdrop is compared with the loaded room on every sync and switched only when the two
 * disagree. The room manager, the camera reference and the install state live in Parts, and the
 * destructor withdraws what was handed to the registry and to the static service holders.
 */
#include "meta/composition/RoomComposition.h"

#include "meta/composition/StoryComposition.h"
#include "meta/main_screen/main/UIKxMain.h"
#include "meta/registry/OrvelGame.h"
#include "meta/rooms/Room.h"
#include "meta/rooms/RoomCamera.h"
#include "meta/rooms/RoomScreens.h"
#include "meta/rooms/RoomServices.h"
#include "meta/rooms/RoomTypes.h"
#include "meta/story/runner/BubbleTask.h"
#include "meta/story/runner/ScenePlotLoader.h"
#include "meta/story/tasks/ScenePlotManager.h"
#include "meta/story/tasks/ScenePlotRegistry.h"
#include "meta/story/tasks/TaskManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/scene/Camera.h"
#include "player/PlayerData.h"
#include "schema/config/RoomTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/canvas/UICanvasData.h"

#include "PBKxPlayer.pb.h"

namespace orvel::meta::composition {

using meta::registry::OrvelGame;

namespace cfg = ::Orvel::Match3::Config;
namespace rooms = meta::rooms;
namespace st = meta::story::tasks;

namespace {

// The UI's own clear colour: the room camera draws the same where no room is shown.
constexpr platform::ui::Color kRoomBackground{24.0f / 255.0f, 24.0f / 255.0f, 32.0f / 255.0f, 1.0f};

// The arguments are pointers and values, which the coroutine frame copies, so nothing refers back
// to the lambda that started it. The room manager and the task are looked up when it runs; if
// either is absent the task simply completes and the bubble step can go on.
platform::Task<void> UpdateBubbleFurniture(OrvelGame* game, StoryComposition* story, int32_t taskId) {
    auto* manager = game->GetRoomManager();
    st::TaskManager* tasks = story->Tasks();
    const cfg::PBKxTask* task = tasks != nullptr ? tasks->GetTaskData(taskId) : nullptr;
    if (manager == nullptr || task == nullptr) {
        co_return;
    }
    co_await manager->UpdateFurnitureInTask(*task);
}

} // namespace

// Member order matters: manager keeps the address of screens, so screens is declared first and
// destroyed last.
struct RoomComposition::Parts {
    explicit Parts(ui::UIManager& panels) : screens(panels) {}
    meta::rooms::PanelRoomScreens screens;
    std::unique_ptr<meta::rooms::RoomManager> manager;
    platform::ObjectRef<platform::GameObject> camera;
    // Off while the level screen is up; a camera made meanwhile starts off too.
    bool cameraEnabled = true;
    // The main screen's own backdrop, found once per main screen (the sync runs every frame).
    platform::ObjectRef<platform::GameObject> backdrop;
    // Compared with the current main screen to notice a change, never dereferenced, so it may
    // outlive the screen it points to.
    const meta::main_screen::UIKxMain* backdropOf = nullptr;
    // The task manager the services were last installed with; a different one makes
    // InstallRoomServices install them again.
    st::TaskManager* installedTasks = nullptr;
    // Needed beside installedTasks because null is a valid task manager there: without the flag, a
    // first call with no tasks would look as if it had already been done.
    bool servicesInstalled = false;
};

RoomComposition::RoomComposition(RoomCompositionOptions options)
    : m_options(options), m_parts(std::make_unique<Parts>(options.panels)) {
    meta::rooms::RegisterRoomTypes();
}

RoomComposition::~RoomComposition() {
    // Clears the slot only if it still holds this object's manager, so a manager set by someone
    // else stays. If the slot never ran, both sides are null and the call changes nothing.
    if (m_options.game.GetRoomManager() == m_parts->manager.get()) {
        m_options.game.SetRoomManager(nullptr);
    }
    // The hook and the services below are static and hold pointers to the story and its scene plot
    // registry, so they are emptied before those go.
    meta::story::runner::BubbleTask::SetFurnitureUpdate({});
    if (m_parts->servicesInstalled) {
        meta::rooms::RoomServices::Install({});
    }
    if (platform::GameObject* camera = m_parts->camera.Get()) {
        platform::Destroy(camera);
    }
}

meta::rooms::RoomManager* RoomComposition::Rooms() const {
    return m_parts->manager.get();
}

void RoomComposition::FillSlots() {
    // This only stores the factory; the manager is made when the registry runs the slot. The
    // lambda captures this, so the composition has to be alive at that moment.
    m_options.game.SetFactory(OrvelGame::Slot::RoomManager, [this](OrvelGame& game) {
        shell::ConfigManager& configs = m_options.configs;
        StoryComposition* story = &m_options.story;
        m_parts->manager = std::make_unique<meta::rooms::RoomManager>(meta::rooms::RoomManagerServices{
            .catalog = &m_options.catalog,
            .rooms = [&configs] { return configs.Get<cfg::PBKxRooms>(); },
            .furnitures = [&configs] { return configs.Get<cfg::PBKxFurnitures>(); },
            .tasks = [&configs] { return configs.Get<cfg::PBKxTasks>(); },
            .plots = [&configs] { return configs.Get<cfg::PBKxPlots>(); },
            .taskDone =
                [story](int32_t taskId) {
                    // The call needs somewhere to report that the task is running; only the
                    // completed answer is used here.
                    bool running = false;
                    st::TaskManager* tasks = story->Tasks();
                    return tasks != nullptr && tasks->IsTaskComplete(taskId, running);
                },
            .savedRoom =
                [&game] {
                    // The player state is fetched at each call. Without one the saved room reads
                    // as 0, and saving a room does nothing.
                    player::PlayerData* player = game.GetPlayerData();
                    return player != nullptr ? player->Room() : 0;
                },
            .saveRoom =
                [&game](int32_t roomId) {
                    if (player::PlayerData* player = game.GetPlayerData()) {
                        player->SetRoom(roomId);
                    }
                },
            .lastTaskId =
                [&game] {
                    player::PlayerData* player = game.GetPlayerData();
                    // Both the player state and its data can be absent; either way the last task
                    // id is 0.
                    const cfg::PBKxPlayer* data = player != nullptr ? player->Data() : nullptr;
                    return data != nullptr ? data->last_task_id() : 0;
                },
            .playScenePlot =
                [story](const cfg::PBKxPlot& plot) { story->ScenePlots().PlayScenePlot(plot, nullptr, false, true); },
            .destroyScenePlot = [story](std::string_view name) { story->ScenePlotRegistry().Destroy(name); },
            .postSound = {},
            .screens = &m_parts->screens});
        // The registry gets a plain pointer and Parts keeps ownership, which is why the destructor
        // has to clear the slot itself.
        game.SetRoomManager(m_parts->manager.get());
        meta::story::runner::BubbleTask::SetFurnitureUpdate(
            [game = &game, story](int32_t taskId) { return UpdateBubbleFurniture(game, story, taskId); });
    });
}

// Runs on every entry to the default room but installs again only when the task manager has
// changed. For example, a first call with no tasks installs a null task manager, a call after the
// story's slot has run installs the real one, and the next call returns at the test.
void RoomComposition::InstallRoomServices() {
    st::TaskManager* tasks = m_options.story.Tasks();
    if (m_parts->servicesInstalled && m_parts->installedTasks == tasks) {
        return;
    }
    shell::ConfigManager& configs = m_options.configs;
    meta::rooms::RoomServices::Install(
        {.catalog = &m_options.catalog,
         .characters = [&configs] { return configs.Get<cfg::PBKxTaskCharacterDetails>(); },
         .random = nullptr,
         .tasks = tasks,
         .scenePlots = &m_options.story.ScenePlotRegistry()});
    m_parts->installedTasks = tasks;
    m_parts->servicesInstalled = true;
    // Reinstalling the services does not make a second camera; one is created only while the
    // reference is empty.
    if (m_parts->camera.Get() == nullptr) {
        // The UI draws over the room: the UI camera becomes an overlay in the room camera's stack.
        platform::GameObject* object = meta::rooms::CreateRoomCamera(m_options.scene, kRoomBackground);
        m_parts->camera = object;
        // SetRoomCameraEnabled may have been called before there was a camera, so the remembered
        // state is applied here.
        object->GetComponent<platform::ui::Camera>()->SetEnabled(m_parts->cameraEnabled);
        ui::UICanvasData* canvas = ui::UICanvasData::Instance();
        // With no UI canvas or no UI camera the room camera is left without a stack.
        if (platform::ui::Camera* uiCamera = canvas != nullptr ? canvas->UICamera.Get() : nullptr) {
            uiCamera->SetRenderType(platform::ui::Camera::RenderType::Overlay);
            object->GetComponent<platform::ui::Camera>()->AddToStack(uiCamera);
        }
    }
}

platform::Task<void> RoomComposition::EnterDefaultRoom() {
    meta::rooms::RoomManager* manager = Rooms();
    // The login road waits on the returned task, so a finished one is given back and login
    // continues without a room.
    if (manager == nullptr) {
        platform::log::Info("[Room] no room manager: no room is entered");
        return platform::Task<void>::CompletedTask();
    }
    // Not a coroutine: the services are in place before the manager starts to load room objects
    // that use them.
    InstallRoomServices();
    return manager->EnterDefaultRoom();
}

void RoomComposition::SetRoomView(bool visible) {
    if (meta::rooms::RoomManager* manager = Rooms()) {
        manager->SetRoomVisible(visible);
    }
    // Updates the backdrop at once rather than at the end of the frame. The backdrop depends on
    // whether a room is loaded, not on the visible argument.
    SyncMainBackdrop();
}

void RoomComposition::SetRoomCameraEnabled(bool enabled) {
    m_parts->cameraEnabled = enabled;
    platform::GameObject* object = m_parts->camera.Get();
    if (auto* camera = object != nullptr ? object->GetComponent<platform::ui::Camera>() : nullptr) {
        camera->SetEnabled(enabled);
    }
}

void RoomComposition::SyncMainBackdrop() {
    meta::main_screen::UIKxMain* main = meta::main_screen::UIKxMain::Instance();
    // Searches again when the main screen has changed or gone, or when the kept backdrop reference
    // is empty. In the usual frame neither is true and the search by name is skipped.
    if (main != m_parts->backdropOf || (main != nullptr && m_parts->backdrop.Get() == nullptr)) {
        m_parts->backdropOf = main;
        m_parts->backdrop = main != nullptr ? main->GetGameObject()->Find("Background") : nullptr;
    }
    platform::GameObject* backdrop = m_parts->backdrop.Get();
    if (backdrop == nullptr) {
        return;
    }
    const meta::rooms::RoomManager* manager = Rooms();
    const bool roomLoaded = manager != nullptr && manager->GetRoom() != nullptr;
    // Equal values mean the wrong state: a loaded room (true) with an active backdrop (true) turns
    // the backdrop off. When they differ nothing is set, so the per-frame call costs little.
    if (backdrop->IsActiveSelf() == roomLoaded) {
        backdrop->SetActive(!roomLoaded);
    }
}

platform::GameObject* RoomComposition::PlotRoot(OrvelGame& game) {
    // Goes through the registry instead of a RoomComposition, because the story takes this as a
    // callback before the rooms are made.
    auto* manager = game.GetRoomManager();
    meta::rooms::Room* room = manager != nullptr ? manager->GetRoom() : nullptr;
    return room != nullptr ? room->PlotRoot() : nullptr;
}

platform::Task<void> RoomComposition::RestorePlayerRoom(meta::rooms::RoomManager& rooms, int32_t savedRoom) {
    // The room state is set up only after the entry has finished. rooms is a reference held across
    // the wait, so the manager must live until the task ends.
    co_await rooms.EnterRoom(schema::config::RoomToEnter(savedRoom), true, true, false, true);
    rooms.InitRoomState(true);
}

} // namespace orvel::meta::composition
