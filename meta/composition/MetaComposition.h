#pragma once
// The meta game in the running program, over the story's managers: the limited room (from the start: the
// player state's factories take its controllers), then, once the panel manager exists, the story (its
// managers in the registry's slots), the rooms, the task map, the task bubbles and the make-up play panels,
// each in its own composition, made in that order.
//
//   MetaComposition meta(services, game);               // early: others ask it for the story's tasks
//   meta.Start(uiSystem, panelRoot);                    // with services.panels
//   meta.Story().InitTasks();                           // the login road, once the save has loaded
//   meta.Stop();                                        // last of all, while the panel manager exists
//
// The task map, the bubbles and the room's backdrop follow the story once a frame. Main thread only.

#include "meta/composition/BubbleComposition.h"
#include "meta/composition/RoomComposition.h"
#include "meta/composition/StoryComposition.h"
#include "meta/composition/TaskMapComposition.h"
#include "meta/makeup/bubble/BubbleViews.h"
#include "meta/makeup/play/MakeUpPlayComposition.h"
#include "meta/rooms/limited/LimitedRoomComposition.h"
#include "platform/core/Engine.h"
#include "platform/services/ServiceSink.h"

#include <functional>
#include <memory>
#include <optional>

namespace orvel::platform::ui {
class UISystem;
}
namespace orvel::shell {
struct GameServices;
}

namespace orvel::meta::composition {

// What the meta game needs of the program above it.
struct MetaCompositionSeams {
    // Where the story's long scene scripts run (the start-up object's); empty: each on its step's object.
    std::function<platform::GameObject*()> scriptHost = {};
    // The activity list, taken before the player state's own hooks (the theme packs); empty: none.
    std::function<void(const ::pb::GetAllActivitysReply&)> activityList = {};
};

class MetaComposition {
public:
    MetaComposition(shell::GameServices& services, meta::registry::OrvelGame& game, MetaCompositionSeams seams = {});
    ~MetaComposition();
    MetaComposition(const MetaComposition&) = delete;
    MetaComposition& operator=(const MetaComposition&) = delete;

    // The prefab types of the meta game's panels and widgets: the main screen, the story's, make-up's and
    // the rooms'. Idempotent.
    static void RegisterTypes();

    // The story's managers in their slots (before OrvelGame::Init runs them), the touch filter, the room
    // behind the main screen, the task map, the bubbles and the make-up play panels.
    void Start(platform::ui::UISystem& ui, platform::GameObject& panelRoot);
    // Each in the reverse order of Start.
    void Stop();

    // Valid between Start and Stop.
    StoryComposition& Story() { return *m_story; }
    RoomComposition& Rooms() { return *m_rooms; }
    // The story's task manager; null before Start and until its slot has run.
    meta::story::tasks::TaskManager* Tasks() const;
    meta::rooms::limited::LimitedRoomComposition& LimitedRoom() { return m_limitedRoom; }
    // Whether Start has made the story (and Stop not yet let it go).
    bool HasStory() const { return m_story.has_value(); }

private:
    void StartStory(platform::ui::UISystem& ui, platform::GameObject& panelRoot);

    shell::GameServices& m_services;
    meta::registry::OrvelGame& m_game;
    MetaCompositionSeams m_seams;
    // The limited room's task bubbles are the story's bubble views.
    meta::makeup::bubble::BubbleViews m_limitedRoomBubbles;
    meta::rooms::limited::LimitedRoomComposition m_limitedRoom;
    // The story's review prompt writes to <data>/services/.
    std::optional<platform::services::ServiceSink> m_storeReview;
    std::optional<StoryComposition> m_story;
    std::optional<RoomComposition> m_rooms;
    std::optional<TaskMapComposition> m_taskMap;
    std::optional<BubbleComposition> m_bubbles;
    std::unique_ptr<meta::makeup::play::MakeUpPlayComposition> m_makeUpPlay;
    platform::FrameHookId m_roomHook = 0;
    platform::FrameHookId m_taskMapHook = 0;
    platform::FrameHookId m_bubblesHook = 0;
};

} // namespace orvel::meta::composition
