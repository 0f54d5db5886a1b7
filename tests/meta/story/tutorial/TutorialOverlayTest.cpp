// The tutorial overlay of the interface layer from the game's built content, over the tutorial controller:
// it dims around a registered button, frames it, points at it and shows the step's text, and goes when the
// button is tapped. Compared with a stored picture; regenerate after an intended change:
//   ORVEL_UPDATE_GOLDEN=1 ctest -R TutorialOverlay

#include "meta/story/tasks/UITutorialController.h"
#include "meta/story/tutorial/TutorialTargets.h"
#include "meta/story/tutorial/TutorialTypes.h"
#include "meta/story/tutorial/UITutorialButton.h"
#include "meta/story/tutorial/UITutorialView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerFixture.h"
#include "support/GoldenImage.h"
#include "ui/framework/ContentPanelTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvel::meta::story::tutorial::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace log = platform::log;
using platform::GameObject;

// Joins the overlay from the built content to a live controller through the static controller
// pointer, so that pointer has to be set before the overlay or a button is created.
class TutorialOverlayTest : public orvel::test::ContentPanelTest {
protected:
    TutorialOverlayTest() : player(players.MakeLoaded()) {
        RegisterTutorialTypes();
        TutorialTargets::SetController(&tutorials);
        // The step names its text by key; the string table is needed to turn "Plot_1002_1" into
        // the sentence checked below.
        UseStrings();
    }
    ~TutorialOverlayTest() override {
        // Clears the overlay and the button while the controller is still set, as they may use it
        // on their way out, and only then removes the pointer.
        Scene().Clear();
        TutorialTargets::SetController(nullptr);
    }

    player::test::PlayerFixture players;
    player::PlayerData& player;
    tasks::UITutorialController tutorials{{.player = &player}};
};

TEST_F(TutorialOverlayTest, AButtonStepDimsAroundTheButtonPointsAtItAndGoesWhenItIsTapped) {
    // Opened before the overlay is created, so that errors logged while it loads are caught as
    // well.
    log::Capture capture;
    platform::assets::InstantiateHandle handle = m_catalog.InstantiateAsync("UI/UI_TutorialOverlay", m_canvas);
    // The instantiation is asynchronous; its result is read only after this wait.
    handle.WaitForCompletion();
    ASSERT_NE(handle.Result().Get(), nullptr);
    auto* view = handle.Result().Get()->GetComponent<UITutorialView>();
    ASSERT_NE(view, nullptr);

    // A room behind, to see the dim; the overlay stays in front of what comes later.
    GameObject* room = MakeRect(m_canvas, "Room", {1080, 1920});
    room->AddComponent<platform::ui::Image>()->SetSprite(m_ui.ResolveSprite("Plot/plot_bg_livingroom"));
    // Siblings are drawn in order, so the first one lies at the back and the overlay can dim it.
    room->SetAsFirstSibling();
    GameObject* object = MakeRect(m_canvas, "TaskButton", {240, 120}, {200, -500});
    // Inactive until the sprite, the button and the key are set, so it registers under "btn_task"
    // and not under an empty key.
    object->SetActive(false);
    object->AddComponent<platform::ui::Image>()->SetSprite(m_ui.ResolveSprite("UICommon/ButtonGo"));
    object->AddComponent<platform::ui::Button>();
    object->AddComponent<UITutorialButton>()->m_Key = "btn_task";
    object->SetActive(true);
    // Gives the button time to start and the view time to update; the check that follows then
    // shows that a registered button alone brings up nothing.
    m_engine.RunFrames(2);
    EXPECT_FALSE(view->IsShown()) << "nothing while no tutorial runs";

    cfg::PBTutorial tutorial;
    tutorial.set_id(5);
    cfg::PBTutorial::Step& step = *tutorial.add_steps();
    step.set_type(cfg::PBTutorial::EStepType_UI);
    step.mutable_ui()->set_ui_type(cfg::PBTutorialUI::EType_Button);
    step.mutable_ui()->set_button_key("btn_task");
    step.mutable_ui()->set_arrow_type(cfg::PBTutorialUI::Up);
    step.mutable_ui()->set_highlight_mask(cfg::PBTutorialUI::Rect);
    step.mutable_text()->set_key("Plot_1002_1");
    step.mutable_text()->set_y(200);
    step.mutable_finish()->set_finish_type(cfg::PBTutorialFinish::EType_ClickButton);
    step.mutable_finish()->set_button_key("btn_task");
    ASSERT_TRUE(tutorials.RunTutorial(tutorial));
    // The view follows the controller from frame to frame, so the frame, arrow and text are read
    // after these frames and not straight after the start.
    m_engine.RunFrames(2);
    ASSERT_TRUE(view->IsShown());
    GameObject* overlay = view->GetGameObject();
    // Corner 0 is used as the lower left and corner 2 as the upper right. The frame encloses the
    // button when its corner 0 is smaller and its corner 2 larger on both axes.
    const auto world = [](GameObject* o) { return o->GetComponent<platform::ui::RectTransform>()->GetWorldCorners(); };
    const auto frame = world(overlay->Find("Content/Frame"));
    const auto button = world(object);
    EXPECT_LT(frame[0].x, button[0].x);
    EXPECT_LT(frame[0].y, button[0].y);
    EXPECT_GT(frame[2].x, button[2].x);
    EXPECT_GT(frame[2].y, button[2].y);
    EXPECT_TRUE(overlay->Find("Content/Arrow")->IsActiveSelf());
    // The lowest edge of the arrow is above the button's top edge, so the two do not overlap.
    EXPECT_GT(world(overlay->Find("Content/Arrow"))[0].y, button[2].y) << "above the button";
    EXPECT_EQ(overlay->Find("Content/TextBox/Text")->GetComponent<platform::ui::Text>()->GetText(),
              "Win levels to earn stars, then spend them on tasks to decorate.");
    EXPECT_FALSE(tutorials.LetTouchThrough({10, 10})) << "the controller keeps touches off the button";
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    // The picture has to be taken while the step is showing; the tap below takes the overlay away.
    orvel::test::ExpectMatchesGolden(
        Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_TutorialOverlay.png",
        "UI_TutorialOverlay");

    // A real tap through the interface, so it also shows that the overlay in front of the button
    // lets the touch reach it.
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*object));
    // Frames for the click to end the only step, and with it the tutorial, and for the view to
    // notice and hide.
    m_engine.RunFrames(3);
    EXPECT_FALSE(tutorials.IsRunning());
    EXPECT_FALSE(view->IsShown());
}

} // namespace
} // namespace orvel::meta::story::tutorial::test
