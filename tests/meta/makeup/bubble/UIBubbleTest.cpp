// The task bubble from the game's built content: its price and colours, the refusals when the player is
// short, and the drag onto the target, as a finger does it.
#include "BubbleFixture.h"

#include "meta/makeup/bubble/BubbleViews.h"
#include "meta/makeup/bubble/UIBubble.h"
#include "meta/makeup/bubble/UIBubbleDragItem.h"
#include "meta/story/tasks/UITutorialController.h"
#include "meta/story/tutorial/TutorialTargets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvel::meta::makeup::bubble::test {
namespace {

namespace pui = platform::ui;

// Makes bubbles straight from runner::BubbleTask, so each test picks its own layout, price and
// currency instead of taking them from a script. Confirmations, sounds and hints all land in the
// fixture's journal, in the order they happen.
class UIBubbleTest : public BubbleFixture {
protected:
    // One bubble of `layout` on the screen, priced `cost` in `itemId` (0: stars), with `desc`.
    UIBubble& Show(runner::BubbleTaskData layout, int32_t cost, int32_t itemId = 0, std::string desc = {}) {
        // Start must have run first, since the furniture callback is taken from the services
        // installed at that moment. The returned bubble is used until the case closes the panel
        // and clears m_views.
        UIKxMetaPlay& screen = OpenScreen();
        m_views.emplace_back(std::make_unique<runner::BubbleTask>(
            layout, runner::BubbleTaskServices{.views = &m_maker,
                                               .updateFurniture = BubbleServices::Current().updateFurniture}));
        // Confirming notes the price and takes nothing from the player, so any change of the star
        // count would have to come from the bubble itself.
        m_views.back()->OnConfirm = [this](int32_t price) {
            m_journal.push_back("confirmed " + std::to_string(price));
        };
        // Plain names make the journal read "sound click" and "sound confirm".
        m_views.back()->Sounds.click = "click";
        m_views.back()->Sounds.confirm = "confirm";
        // The play's task is kept, not awaited, because the test itself has to act as the player
        // in the meantime.
        m_plays.push_back(m_views.back()->Play(screen.GetGameObject()->Find("root"), cost, itemId, desc, 0, {}));
        RunFrames(5);
        UIBubble* bubble = BubbleViews::BubbleOf(m_views.back()->Bubble());
        EXPECT_NE(bubble, nullptr);
        // Drops what was noted while the bubble was being set up, so a test sees just the lines
        // its own actions cause.
        Take();
        return *bubble;
    }
    // The common starting layout. A test changes only the field it is about, such as the icon for
    // a make-up task or the x of the position for the plate.
    static runner::BubbleTaskData Layout(int32_t taskId) {
        runner::BubbleTaskData layout;
        layout.taskID = taskId;
        layout.icon = "task_icon_sofa";
        layout.position = {0, -100};
        layout.confirmPos = {0, 300};
        return layout;
    }
    std::string TextOf(UIBubble& bubble, std::string_view path) {
        auto* text = Part(bubble, path).GetComponent<pui::Text>();
        return text != nullptr ? std::string(text->GetText()) : "<none>";
    }
    pui::Color ColourOf(UIBubble& bubble, std::string_view path) {
        auto* text = Part(bubble, path).GetComponent<pui::Text>();
        return text != nullptr ? text->GetColor() : pui::Color::Clear();
    }
    // The handle's distance limit around the target, in screen pixels.
    float LimitPixels(UIBubble& bubble) {
        const UIBubbleDragItem* drag = bubble.DragItem();
        const pui::Vector2 target = Centre(Part(bubble, "Bubble/Confirm"));
        // Layout units to pixels: the limit measured along x from the target.
        const float units = drag->ConfirmDistance({target.x + 100.0f, target.y});
        return drag->ConfirmLimit() * 100.0f / units;
    }

    // Each BubbleTask in m_views points at m_maker. Members are destroyed in reverse order, so the
    // maker is declared first and outlives them.
    BubbleViews m_maker;
    std::vector<std::unique_ptr<runner::BubbleTask>> m_views;
    std::vector<platform::Task<void>> m_plays;
};

TEST_F(UIBubbleTest, PricesShowTheirBadgeAndColourByWhatThePlayerHolds) {
    constexpr int32_t kToken = 5; // a prop the limited room pays with
    struct Case {
        const char* name;
        int32_t cost, stars, itemId, tokens;
        bool badge, payable;
    };
    // The held amount is compared in the price's own currency: 50 stars do not help when 1 token
    // is held and 2 are asked, and no stars are needed when the tokens suffice. Holding exactly
    // the price is enough. A free bubble hides its badge and still counts as payable.
    const Case cases[] = {
        {"free", 0, 0, 0, 0, false, true},
        {"short of stars", 3, 2, 0, 0, true, false},
        {"stars exactly", 3, 3, 0, 0, true, true},
        {"short of tokens, stars plenty", 2, 50, kToken, 1, true, false},
        {"tokens enough", 2, 0, kToken, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({11100}, c.stars);
        m_player->SetProp(kToken, c.tokens);
        UIBubble& bubble = Show(Layout(11101), c.cost, c.itemId);
        EXPECT_EQ(Shown(bubble, "Bubble/StarCost"), false) << "the opened part waits for the tap";
        // The badge's own switch is read here, because its parent is hidden until the tap and
        // would make every case look the same.
        EXPECT_EQ(Part(bubble, "Bubble/StarCost").IsActiveSelf(), c.badge);
        EXPECT_EQ(TextOf(bubble, "Bubble/StarCost/CostText"), std::to_string(c.cost));
        // The price is written twice, on the closed marker and in the opened part, and both must
        // agree.
        EXPECT_EQ(TextOf(bubble, "Indicator/Price/CostLabel"), std::to_string(c.cost));
        const pui::Color expected = c.payable ? pui::Color::White() : UIBubble::kShortColour;
        EXPECT_EQ(ColourOf(bubble, "Bubble/StarCost/CostText").ToHex(), expected.ToHex());
        EXPECT_EQ(bubble.IsTokenEnough(), c.payable);
        // The next case opens the same panel by name, so this one has to finish closing first: 30
        // frames are half a second at 60 frames a second. The tasks and plays of this case are
        // dropped after that, once their bubble is off the screen.
        m_manager->Close("UI_KxMetaPlayPanel");
        RunFrames(30);
        m_views.clear();
        m_plays.clear();
    }
}

TEST_F(UIBubbleTest, TheDescriptionAndTheMakeUpBadgeShowOnlyWhereTheyBelong) {
    Start({11100, 11101}, 10);
    // The plate and its label have separate switches, so both are checked, here and for the bubble
    // without a description.
    UIBubble& build = Show(Layout(11101), 1, 0, "Fix the sofa");
    EXPECT_TRUE(Part(build, "Bubble/CostDesc").IsActiveSelf());
    EXPECT_TRUE(Part(build, "Bubble/CostDesc/Label").IsActiveSelf());
    EXPECT_EQ(TextOf(build, "Bubble/CostDesc/Label"), "Fix the sofa");
    EXPECT_TRUE(Part(build, "Bubble/Arrow").IsActiveSelf());
    EXPECT_FALSE(Part(build, "Bubble/MakeUpRoot").IsActiveSelf());

    // A make-up task shows the face area and its own badge in place of the arrow and the star badge.
    runner::BubbleTaskData makeUp = Layout(11102);
    makeUp.icon = "task_icon_lipstick";
    // The price of 2 would normally turn on the star badge. For a make-up task that badge stays
    // off and the price goes to the label under MakeUpRoot.
    UIBubble& face = Show(makeUp, 2);
    EXPECT_FALSE(Part(face, "Bubble/CostDesc").IsActiveSelf()) << "no description";
    EXPECT_FALSE(Part(face, "Bubble/CostDesc/Label").IsActiveSelf());
    EXPECT_FALSE(Part(face, "Bubble/Arrow").IsActiveSelf());
    EXPECT_FALSE(Part(face, "Bubble/StarCost").IsActiveSelf());
    EXPECT_TRUE(Part(face, "Bubble/MakeUpRoot").IsActiveSelf());
    EXPECT_EQ(TextOf(face, "Bubble/MakeUpRoot/CostOutLabel"), "2");
}

TEST_F(UIBubbleTest, TheDescriptionPlateStaysOnTheScreenWhereverTheBubbleStands) {
    struct Case {
        const char* name;
        float x;     // the bubble's place from the screen's centre, in layout units
        bool moved;  // the plate leaves its prefab place
    };
    // The plate rests to the right of the bubble, so it meets the right edge with the bubble at
    // 300, while the left case goes further out, to -420.
    const Case cases[] = {
        {"centre: the plate keeps its place", 0.0f, false},
        {"near the right edge", 300.0f, true},
        {"near the left edge", -420.0f, true},
    };
    Start({11100, 11101}, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner::BubbleTaskData layout = Layout(11101);
        layout.position = {c.x, -100};
        // The text is long on purpose of the case: a wide plate reaches the edges.
        UIBubble& bubble = Show(layout, 1, 0, "Bring in a comfy sofa and rug, then a soft blanket");
        const platform::GameObject& plate = Part(bubble, "Bubble/CostDesc");
        const auto* rect = pui::RectTransform::Of(&plate);
        pui::Canvas* canvas = plate.GetComponentInParent<pui::Canvas>();
        ASSERT_NE(canvas, nullptr);
        // The root canvas's rectangle is the screen, so both sets of corners are in world space
        // and can be compared directly.
        const auto* screen = pui::RectTransform::Of(canvas->GetRootCanvas()->GetGameObject());
        ASSERT_NE(rect, nullptr);
        ASSERT_NE(screen, nullptr);
        const auto corners = rect->GetWorldCorners();
        const auto bounds = screen->GetWorldCorners();
        // Corner 0 gives the left side and corner 2 the right. Half a unit is allowed for
        // rounding.
        EXPECT_GE(corners[0].x, bounds[0].x - 0.5f);
        EXPECT_LE(corners[2].x, bounds[2].x + 0.5f);
        const float home = 120.0f; // the prefab's place right of the bubble
        // Within half a unit of 120 the plate counts as not moved: 120.3 is at home, 90 is not.
        EXPECT_EQ(std::abs(rect->GetAnchoredPosition().x - home) > 0.5f, c.moved);
        m_manager->Close("UI_KxMetaPlayPanel");
        RunFrames(30);
        m_views.clear();
        m_plays.clear();
    }
}

TEST_F(UIBubbleTest, AShortPlayerIsRefusedAndNothingOpensOrConfirms) {
    struct Case {
        const char* name;
        int32_t taskId;
        bool opens; // make-up bubbles open; their drag is refused
        std::vector<std::string> onTap, onDrag;
    };
    // The player holds 2 stars against a price of 3. A build task checks the price on the tap, so
    // the marker gives its click, then the hint, and stays. A make-up task opens on the tap and
    // checks on the drag instead, where the hint and the cancel sound come twice.
    const Case cases[] = {
        {"build task: the marker stays closed", 11101, false, {"sound click", "lack of 3 (icon)"}, {}},
        {"make-up task: the drag is sent back",
         11102,
         true,
         {"sound click"},
         {"lack of 3 (icon)", "sound SE_UI_Cancel_Button", "lack of 3 (icon)", "sound SE_UI_Cancel_Button"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({11100}, 2);
        UIBubble& bubble = Show(Layout(c.taskId), 3);
        ASSERT_TRUE(Tap(Part(bubble, "Indicator")));
        RunFrames(2);
        EXPECT_EQ(Take(), c.onTap);
        EXPECT_EQ(bubble.IsOpened(), c.opens);
        // The marker and the opened part exclude each other: the marker is on exactly while the
        // bubble is closed.
        EXPECT_EQ(Part(bubble, "Indicator").IsActiveSelf(), !c.opens);
        if (c.opens) {
            // Read before the drag, to tell afterwards that the handle came back to the same
            // place.
            const pui::Vector2 start =
                Part(bubble, "Bubble/Handle").GetComponent<pui::RectTransform>()->GetAnchoredPosition();
            // The release is on the very centre of the target, so distance cannot be what stops
            // the confirm; the price is.
            DragHandle(bubble, Centre(Part(bubble, "Bubble/Confirm")));
            // Refused at the drag's start, and again when it is released on the target.
            EXPECT_EQ(Take(), c.onDrag);
            EXPECT_EQ(Part(bubble, "Bubble/Handle").GetComponent<pui::RectTransform>()->GetAnchoredPosition(), start);
        }
        EXPECT_FALSE(bubble.isComplete);
        m_manager->Close("UI_KxMetaPlayPanel");
        RunFrames(30);
        m_views.clear();
        m_plays.clear();
    }
}

TEST_F(UIBubbleTest, AReleaseConfirmsOnlyWithinTheLimitAroundTheTarget) {
    struct Case {
        const char* name;
        float share; // of the limit, from the target's centre
        bool confirms;
    };
    // With a limit of 209 layout units, 0.9 of it is 188.1 and confirms, while 1.1 of it is 229.9
    // and does not.
    const Case cases[] = {{"on the centre", 0.0f, true},
                          {"just inside", 0.9f, true},
                          {"just outside", 1.1f, false},
                          {"far away", 3.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Five stars against a price of 1 keep the price out of it, so the distance alone decides.
        Start({11100}, 5);
        UIBubble& bubble = Show(Layout(11101), 1);
        ASSERT_TRUE(Tap(Part(bubble, "Indicator")));
        RunFrames(2);
        ASSERT_TRUE(bubble.IsOpened());
        // Half the target's width and half the handle's (220 and 200 layout units), less the active range.
        EXPECT_FLOAT_EQ(bubble.DragItem()->ConfirmLimit(), 209.0f);
        Take();
        // Both places are read before the drag, because a confirmed bubble hides.
        const pui::Vector2 target = Centre(Part(bubble, "Bubble/Confirm"));
        const pui::Vector2 start =
            Part(bubble, "Bubble/Handle").GetComponent<pui::RectTransform>()->GetAnchoredPosition();
        // The offset is along x alone, so the distance from the target is exactly this share of
        // the limit.
        DragHandle(bubble, {target.x + LimitPixels(bubble) * c.share, target.y});
        EXPECT_EQ(bubble.isComplete, c.confirms);
        EXPECT_EQ(Shown(bubble, ""), !c.confirms) << "a confirmed bubble hides";
        if (c.confirms) {
            // The order matters: the price is confirmed first, then the sound plays, then the
            // furniture change starts.
            EXPECT_EQ(Take(), (std::vector<std::string>{"confirmed 1", "sound confirm", "furniture 11101"}));
        } else {
            EXPECT_EQ(Part(bubble, "Bubble/Handle").GetComponent<pui::RectTransform>()->GetAnchoredPosition(), start)
                << "back where it rests";
            EXPECT_TRUE(Part(bubble, "Bubble/Arrow").IsActiveSelf());
            // A release that is too far away is no refusal: it gives no hint and no cancel sound,
            // and the bubble can be dragged again.
            EXPECT_EQ(Take(), std::vector<std::string>{});
        }
        EXPECT_EQ(m_player->Star(), 5) << "the bubble pays nothing";
        m_manager->Close("UI_KxMetaPlayPanel");
        RunFrames(30);
        m_views.clear();
        m_plays.clear();
    }
}

TEST_F(UIBubbleTest, AnAutoConfirmingTaskConfirmsNearTheTargetBeforeTheFingerLifts) {
    // Task 11102 sets makeupdragauto; it confirms only while the price is held.
    for (const int32_t stars : {2, 1}) {
        SCOPED_TRACE(stars);
        // The price is 2, so the first round can pay and the second is one star short.
        Start({11100, 11101}, stars);
        UIBubble& bubble = Show(Layout(11102), 2);
        ASSERT_TRUE(Tap(Part(bubble, "Indicator")));
        RunFrames(2);
        Take();
        // The finger is moved by hand because DragHandle also lifts it, and the state before the
        // lift is what counts here.
        auto& finger = m_ui.GetTestInput();
        const pui::Vector2 from = Centre(Part(bubble, "Bubble/Handle"));
        const pui::Vector2 to = Centre(Part(bubble, "Bubble/Confirm"));
        finger.PointerDown(from);
        RunFrames(1);
        // Six even steps with a frame after each, so the bubble sees the finger on its way: step 3
        // is halfway and step 6 is exactly on the target.
        for (int step = 1; step <= 6; ++step) {
            finger.PointerMove({from.x + (to.x - from.x) * step / 6.0f, from.y + (to.y - from.y) * step / 6.0f});
            RunFrames(1);
        }
        EXPECT_EQ(bubble.isComplete, stars >= 2) << "before the finger lifts";
        finger.PointerUp(to);
        RunFrames(2);
        // Lifting the finger changes nothing: the paid bubble stays complete, and the one that is
        // a star short is not confirmed by the release either.
        EXPECT_EQ(bubble.isComplete, stars >= 2);
        m_manager->Close("UI_KxMetaPlayPanel");
        RunFrames(30);
        m_views.clear();
        m_plays.clear();
    }
}

TEST_F(UIBubbleTest, ACompletedBubbleIgnoresTapsAndTheBackStep) {
    Start({11100}, 5);
    UIBubble& bubble = Show(Layout(11101), 1);
    ASSERT_TRUE(Tap(Part(bubble, "Indicator")));
    RunFrames(2);
    DragHandle(bubble, Centre(Part(bubble, "Bubble/Confirm")));
    ASSERT_TRUE(bubble.isComplete);
    Take();
    // Confirming has hidden the bubble. It is switched on again so that the completed state, and
    // not the hidden object, is what the calls below run into.
    bubble.GetGameObject()->SetActive(true);
    // These calls go straight to the bubble, without the pointer, so nothing in the input handling
    // can hold them back first.
    bubble.OnClickBubble();
    bubble.OnBackPrevStep();
    bubble.Confirm();
    EXPECT_EQ(Take(), std::vector<std::string>{}) << "no sound, no hint, no second confirm";
    EXPECT_TRUE(bubble.IsOpened()) << "left as it was";
}

// Runs a real tutorial controller next to the bubble. The step names its target by the key
// "task_bubble_drag", and the confirm has to reach the controller under the same key.
TEST_F(UIBubbleTest, AConfirmedBubbleFinishesTheTutorialsDragStepOnItsHandle) {
    Start({11100}, 5);
    st::UITutorialController tutorials{{.player = m_player}};
    // The controller is a local object registered globally, so it must be unregistered before this
    // test ends.
    story::tutorial::TutorialTargets::SetController(&tutorials);
    cfg::PBTutorial tutorial;
    tutorial.set_id(9);
    // Two equal steps, so that finishing the first moves the index from 0 to 1 while the tutorial
    // is still running.
    for (int i = 0; i < 2; ++i) {
        cfg::PBTutorial::Step& step = *tutorial.add_steps();
        step.set_type(cfg::PBTutorial::EStepType_UI);
        step.mutable_ui()->set_ui_type(cfg::PBTutorialUI::EType_Drag);
        step.mutable_ui()->set_button_key("task_bubble_drag");
        step.mutable_finish()->set_finish_type(cfg::PBTutorialFinish::EType_Drag);
        step.mutable_finish()->set_button_key("task_bubble_drag");
    }
    UIBubble& bubble = Show(Layout(11101), 1);
    ASSERT_TRUE(Tap(Part(bubble, "Indicator")));
    // The handle's rectangle is measured below, so its opening animation must be over by then: 200
    // layout units at half scale are 100 pixels.
    RunFrames(30); // the opening has played
    ASSERT_TRUE(tutorials.RunTutorial(tutorial));
    const auto target = tutorials.GetUITutorialTransform();
    ASSERT_TRUE(target.has_value());
    EXPECT_FLOAT_EQ(target->screenRect().width, 100.0f) << "the handle (200 layout units at half scale)";
    DragHandle(bubble, Centre(Part(bubble, "Bubble/Confirm")));
    ASSERT_TRUE(bubble.isComplete);
    EXPECT_EQ(tutorials.CurrentStepIndex(), 1) << "the drag step is done";
    m_manager->Close("UI_KxMetaPlayPanel");
    RunFrames(30);
    m_views.clear();
    // Done last, after the bubble's task is gone and before the local controller is destroyed.
    story::tutorial::TutorialTargets::SetController(nullptr);
}

} // namespace
} // namespace orvel::meta::makeup::bubble::test
