// The rooms in the program's registry over the game's built content: a new player's login road enters the
// living room and saves it, the room stands behind the main screen (seen through the room camera, the main
// screen's own backdrop hidden), the first task's visitor stands in it, the scene plots go under its plot
// root, and the room view hides and shows it.
#include "app/startup/StartupFixture.h"

#include "app/compositions/LoginComposition.h"
#include "meta/composition/RoomComposition.h"
#include "meta/composition/StoryComposition.h"
#include "meta/main_screen/main/UIKxMain.h"
#include "meta/rooms/Room.h"
#include "meta/rooms/RoomManager.h"
#include "meta/story/tasks/PlotContext.h"
#include "meta/story/tasks/TaskManager.h"
#include "platform/core/GameObject.h"
#include "platform/services/ServiceSink.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "player/PlayerData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace orvel::meta::composition::test {

namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace st = meta::story::tasks;

// Every plot step plays at once.
class InstantPlots final : public st::IPlotPresenter {
public:
    platform::Task<void> PlayStep(const cfg::PBKxPlot&, st::PlotContext&) override {
        return platform::Task<void>::CompletedTask();
    }
};

class RoomCompositionTest : public app::test::StartupTest {
protected:
    void BuildGame() {
        Build({});
        m_story.emplace(StoryCompositionOptions{.game = *m_game,
                                                .configs = *m_configs,
                                                .panels = *m_manager,
                                                .catalog = m_catalog,
                                                .scene = &Scene(),
                                                .plotRoot = [this] { return RoomComposition::PlotRoot(*m_game); },
                                                .storeReview = &m_review,
                                                .scriptHost = &app::Launch::InstanceObject,
                                                .seams = {.plots = &m_plots}});
        m_story->FillSlots();
        m_rooms.emplace(RoomCompositionOptions{.game = *m_game,
                                               .configs = *m_configs,
                                               .panels = *m_manager,
                                               .catalog = m_catalog,
                                               .scene = Scene(),
                                               .story = *m_story});
        m_rooms->FillSlots();
        m_wrapPlayerServices = [this](player::PlayerDataServices services) { return m_story->WithStory(services); };
    }
    ~RoomCompositionTest() override {
        app::UIKxLogin::Install({});
        Scene().Clear();
        m_rooms.reset();
        m_story.reset();
    }
    void EnterGame() {
        app::LoginServices services = BaseLogin();
        app::AddLoginSeams(*m_story, services);
        app::AddLoginSeams(*m_rooms, services);
        app::UIKxLogin::Install(std::move(services));
        app::Launch& launch = StartLaunch(BaseLaunch());
        ASSERT_TRUE(RunUntil([&] { return launch.IsFinished() && Login() != nullptr; }));
        Tap(*Login()->GetUIRef<platform::ui::Button>("StartButton")->GetGameObject());
        ASSERT_TRUE(RunUntil([this] { return Player() != nullptr && Player()->IsInGame() && Login() == nullptr; }));
        ASSERT_TRUE(RunUntil([this] { return !m_story->Tasks()->IsFlowRunning(); }));
    }

    InstantPlots m_plots;
    platform::services::ServiceSink m_review{"store_review"};
    std::optional<StoryComposition> m_story;
    std::optional<RoomComposition> m_rooms;
};

TEST_F(RoomCompositionTest, ANewPlayerEntersTheLivingRoomBehindTheMainScreen) {
    BuildGame();
    EnterGame();
    auto* rooms = m_game->GetRoomManager();
    ASSERT_NE(rooms, nullptr);
    EXPECT_EQ(rooms, m_rooms->Rooms());
    EXPECT_EQ(rooms->RoomId(), 16);
    EXPECT_EQ(Player()->Room(), 16) << "the new save keeps its room";
    meta::rooms::Room* room = rooms->GetRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->GetGameObject()->IsActiveSelf()) << "shown again once the login screen closed";
    // The first task brings its visitor: the room follows the story's task ends.
    EXPECT_EQ(room->Characters().size(), 1u);
    EXPECT_EQ(RoomComposition::PlotRoot(*m_game), room->PlotRoot());

    // Seen through the room camera (the program's UI camera draws over it: the screenshot test shows it).
    platform::ui::Camera* main = platform::ui::Camera::Main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetGameObject()->GetName(), "RoomCamera");

    ASSERT_TRUE(RunUntil([] { return meta::main_screen::UIKxMain::Instance() != nullptr; }));
    m_rooms->SyncMainBackdrop();
    platform::GameObject* backdrop = meta::main_screen::UIKxMain::Instance()->GetGameObject()->Find("Background");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FALSE(backdrop->IsActiveSelf()) << "the room stands in for the main screen's own backdrop";

    m_rooms->SetRoomView(false);
    EXPECT_FALSE(room->GetGameObject()->IsActiveSelf());
    m_rooms->SetRoomView(true);
    EXPECT_TRUE(room->GetGameObject()->IsActiveSelf());
}

// The level screen turns the room camera off while it is up: its own cameras cover the screen, and the room
// camera would draw the board again beneath (or over) them. A camera made while it is off starts off.
TEST_F(RoomCompositionTest, TheRoomCameraDrawsNothingWhileTurnedOffAndStartsOffWhenMadeMeanwhile) {
    BuildGame();
    const auto drawsRoom = [] {
        platform::ui::UISystem* ui = platform::ui::UISystem::Current();
        const std::vector<platform::ui::Camera*>& cameras = ui->GetDrawCameras();
        return std::any_of(cameras.begin(), cameras.end(),
                           [](const platform::ui::Camera* c) { return c->GetGameObject()->GetName() == "RoomCamera"; });
    };
    m_rooms->SetRoomCameraEnabled(false);
    EnterGame();
    ASSERT_NE(Scene().Find("RoomCamera"), nullptr) << "the login road made the room camera";
    EXPECT_FALSE(drawsRoom()) << "made while turned off";
    m_rooms->SetRoomCameraEnabled(true);
    EXPECT_TRUE(drawsRoom());
    EXPECT_EQ(platform::ui::Camera::Main()->GetGameObject()->GetName(), "RoomCamera");
    m_rooms->SetRoomCameraEnabled(false);
    EXPECT_FALSE(drawsRoom());
    m_rooms->SetRoomCameraEnabled(true);
    EXPECT_TRUE(drawsRoom()) << "back for the main screen";
}

} // namespace
} // namespace orvel::meta::composition::test
