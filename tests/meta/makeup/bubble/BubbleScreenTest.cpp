// An open task bubble on the bubble-task screen over the living room, as the first build task shows it,
// from the game's built content, compared with a stored picture. Regenerate after an intended change:
//   ORVEL_UPDATE_GOLDEN=1 orvel_makeup_bubble_tests --gtest_filter=BubbleScreen*

#include "BubbleFixture.h"

#include "meta/makeup/bubble/UIBubble.h"
#include "meta/rooms/RoomManager.h"
#include "meta/rooms/RoomServices.h"
#include "meta/rooms/RoomTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Transform.h"
#include "player/PlayerData.h"
#include "support/SchemaTestSupport.h"

#include <gtest/gtest.h>

#include "PBKxPlot.pb.h"

namespace orvel::meta::makeup::bubble::test {
namespace {

namespace log = platform::log;

// Adds a room behind the bubble screen. Rooms, furniture and characters come from the built
// content, while tasks and plots come from the sample story, so the room matches the save that
// Start sets up.
class BubbleScreen : public BubbleFixture {
protected:
    BubbleScreen()
        : m_rooms(orvel::test::LoadContentTable<cfg::PBKxRooms>()),
          m_furnitures(orvel::test::LoadContentTable<cfg::PBKxFurnitures>()),
          m_characters(orvel::test::LoadContentTable<cfg::PBKxTaskCharacterDetails>()) {
        rooms::RegisterRoomTypes();
        // The callback hands out the address of a member, so the destructor has to withdraw it.
        rooms::RoomServices::Install({.catalog = &m_catalog, .characters = [this] { return &m_characters; }});
        // The room's own camera, behind the panels, as the game's main camera stands.
        platform::GameObject* camera = Scene().CreateObject("RoomCamera");
        camera->AddComponent<platform::ui::Transform>()->SetLocalPosition({0.0f, 0.0f, -9.0f});
        auto* lens = camera->AddComponent<platform::ui::Camera>();
        lens->SetMain(true);
        lens->SetFieldOfView(77.32f);
        lens->SetDepth(-1.0f);
        lens->SetBackgroundColor({0.98f, 0.92f, 0.94f, 1.0f});
    }
    // This runs before the base destructor clears the scene. The room manager goes while its
    // services are installed, and the services are emptied before m_characters, which they point
    // to, is destroyed.
    ~BubbleScreen() override {
        m_roomManager.reset();
        rooms::RoomServices::Install({});
    }
    // The living room as the save leaves it, through the room manager.
    void EnterLivingRoom() {
        // The manager asks m_tasks which tasks are done, so Start must have run before this.
        m_roomManager = std::make_unique<rooms::RoomManager>(rooms::RoomManagerServices{
            .catalog = &m_catalog,
            .rooms = [this] { return &m_rooms; },
            .furnitures = [this] { return &m_furnitures; },
            .tasks = [this] { return &m_story.tasks; },
            .plots = [this] { return &m_story.plots; },
            .taskDone = [this](int32_t id) { return m_tasks->IsTaskComplete(id); },
        });
        platform::Task<void> entering = m_roomManager->EnterRoom(16, false, false, false, false);
        // Entering is asynchronous and needs frames to progress. The wait ends early when it
        // completes and gives up after 120 frames, two seconds at 60 frames a second.
        for (int i = 0; i < 120 && !entering.IsCompleted(); ++i) {
            RunFrames(1);
        }
        ASSERT_TRUE(entering.IsCompleted());
        ASSERT_EQ(m_roomManager->RoomId(), 16);
        m_roomManager->InitRoomState(false);
        RunFrames(5);
    }

    // The tables are declared before m_roomManager, so they outlive it: its callbacks return their
    // addresses.
    cfg::PBKxRooms m_rooms;
    cfg::PBKxFurnitures m_furnitures;
    cfg::PBKxTaskCharacterDetails m_characters;
    std::unique_ptr<rooms::RoomManager> m_roomManager;
};

TEST_F(BubbleScreen, TheFirstBuildTasksBubbleOpensOverTheLivingRoom) {
    Start({11100}, 5);
    EnterLivingRoom();
    // Capturing starts once the room stands, so errors logged while the room loads do not count
    // here.
    log::Capture capture;
    UIKxMetaPlay& screen = OpenScreen();
    // The screen is played directly and not through the task manager, so the task is put on the
    // running list by hand.
    m_tasks->AddTaskToRunningTaskList(11101);
    // The play is not awaited: the test looks at the bubble while it is still waiting for the
    // player.
    platform::Task<st::PlayResult> play =
        screen.Play(Script(1110101), 11101, 1, m_localization.GetString("Meta", "Task_Target_11101"), {});
    RunFrames(5);
    ASSERT_EQ(BubblesOnScreen().size(), 1u);
    UIBubble& bubble = *BubblesOnScreen()[0];
    ASSERT_TRUE(Tap(Part(bubble, "Indicator")));
    // The opening animation must have ended, or the picture would depend on the frame it was taken
    // in.
    RunFrames(30);
    ASSERT_TRUE(bubble.IsOpened());
    EXPECT_FALSE(capture.Contains("", log::Level::Error)) << "every part and sprite resolves";
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("UIBubble_LivingRoom"), "UIBubble_LivingRoom");
    // The panel is closed and given frames to finish while the managers and services still exist.
    m_manager->Close("UI_KxMetaPlayPanel");
    RunFrames(30);
}

} // namespace
} // namespace orvel::meta::makeup::bubble::test
