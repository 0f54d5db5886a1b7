/*
 * Exercises the plain and brush makeup steps from their first display to the end of a play. A
 * typical test builds a rig, lets InitMakeUp put the step in its undone or done state, keeps the
 * task that MakeUp or Open returns, and then moves time on with Frames or Wait while feeding the
 * step pointer input. Sounds, lack hints and owner calls collect in fixture members, so a test
 * that checks several rounds clears them in between. Input goes straight to the step's handlers
 * except in the last test, which sends it through the simulated pointer.
 */
#include "StepsTestSupport.h"

#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/scene/Transform.h"

#include <cmath>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ui::Vector2;

TEST_F(StepsTest, APlainStepShowsItsStateAndSwapsTheLooksAfterItsFlash) {
    BrushRig rig;
    auto* plain = MakeRect(m_canvas, "Plain", {10, 10})->AddComponent<steps::MakeUpBase>();
    GameObject* oldLook = MakeRect(m_canvas, "Old", {10, 10});
    GameObject* newLook = MakeRect(m_canvas, "New", {10, 10});
    GameObject* flash = MakeRect(m_canvas, "Flash", {10, 10});
    // The second entry of oldMakeUp is an empty reference. Both InitMakeUp and the swap after the
    // flash have to pass over it and still switch the entry that is set.
    plain->oldMakeUp = {platform::ObjectRef<platform::Object>(oldLook), {}};
    plain->newMakeUp = {platform::ObjectRef<platform::Object>(newLook)};
    plain->fx = flash;

    plain->InitMakeUp(false, nullptr, 0);
    EXPECT_TRUE(oldLook->IsActiveSelf());
    EXPECT_FALSE(newLook->IsActiveSelf());
    EXPECT_FALSE(flash->IsActiveSelf());

    // The flash is already on when MakeUp returns, before the test runs a frame, while the new
    // look stays hidden until the flash is over.
    platform::Task<void> play = plain->MakeUp(&m_owner);
    EXPECT_TRUE(flash->IsActiveSelf()) << "the flash shows first";
    EXPECT_FALSE(newLook->IsActiveSelf());
    Frames(3);
    EXPECT_FALSE(play.IsCompleted()) << "the flash lasts 100 ms";
    // Three frames fall short of the 100 ms and eight in total go past it. By then the task has
    // ended, the flash is off and the looks have changed places.
    Frames(5);
    EXPECT_TRUE(play.IsCompleted());
    EXPECT_FALSE(play.IsFaulted());
    EXPECT_FALSE(flash->IsActiveSelf());
    EXPECT_FALSE(oldLook->IsActiveSelf());
    EXPECT_TRUE(newLook->IsActiveSelf());

    // The play has just left the new look showing, so the step is first put back to its undone
    // state. Otherwise the checks after the done call would pass even if that call changed
    // nothing.
    plain->InitMakeUp(false, nullptr, 0);
    plain->InitMakeUp(true, nullptr, 0);
    EXPECT_FALSE(oldLook->IsActiveSelf()) << "a done task shows the made-up look (the absent entry skipped)";
    EXPECT_TRUE(newLook->IsActiveSelf());
}

TEST_F(StepsTest, AStepKeyJoinsItsSubKey) {
    auto* plain = MakeRect(m_canvas, "Plain", {10, 10})->AddComponent<steps::MakeUpBase>();
    plain->key = "eyes";
    plain->subKey = "left";
    EXPECT_EQ(plain->makeUpKey(), "eyes_left");
    // Without a sub key the result is the key alone, with no underscore left at the end.
    auto* bare = MakeRect(m_canvas, "Bare", {10, 10})->AddComponent<steps::MakeUpBase>();
    bare->key = "eyes";
    EXPECT_EQ(bare->makeUpKey(), "eyes");
}

TEST_F(StepsTest, TheBrushThresholdFollowsTheTasksPercent) {
    const struct {
        int32_t percent;
        float threshold;
    } cases[] = {{100, 0.95f}, {0, 0.9f}, {40, 0.4f}, {-5, 0.9f}, {95, 0.95f}, {1, 0.01f}};
    for (const auto& c : cases) {
        BrushRig rig = Brush("lips" + std::to_string(c.percent));
        const cfg::PBKxTask task = Task(1, 0, c.percent);
        rig.step->InitMakeUp(false, &task, 0);
        EXPECT_FLOAT_EQ(rig.step->makeupValue, c.threshold) << "percent " << c.percent;
    }
}

// Each inside drag adds 0.9 / 180 = 0.005 to the reveal. After 180 drags it stands at about 0.9,
// the default threshold, which is not yet enough; the 181st goes past it and completes the step. A
// change to the step size, the curve or the comparison moves this count.
TEST_F(StepsTest, AStraightCurveWithTheDefaultThresholdNeeds181DragsInsideTheArea) {
    BrushRig rig = Brush();
    const cfg::PBKxTask task = Task(1, 10);
    platform::Task<void> play = Open(rig, &task);
    auto* own = rig.step->GetGameObject()->GetComponent<platform::ui::Image>();
    EXPECT_FLOAT_EQ(Reveal(*own), 0.0f);

    // The outside drags come first on purpose. Had they counted, t would have left 0 and the step
    // would complete before the 180 inside drags were through.
    for (int i = 0; i < 50; ++i) {
        DragAt(*rig.step, kOutside, false);
    }
    EXPECT_FLOAT_EQ(rig.step->t, 0.0f) << "outside the area the brush only moves";
    for (int i = 0; i < 180; ++i) {
        DragAt(*rig.step, kInside, true);
    }
    EXPECT_FALSE(rig.step->IsComplete());
    EXPECT_NEAR(Reveal(*own), 0.9f, 1e-3f);
    DragAt(*rig.step, kInside, true);
    EXPECT_TRUE(rig.step->IsComplete());
    // Completion does not leave the reveal near 0.905 but fills it to 1. The displays are checked
    // right after the drag, before the test steps any frame, so they have to switch as part of
    // handling it.
    EXPECT_FLOAT_EQ(Reveal(*own), 1.0f);
    EXPECT_FALSE(rig.area->IsActiveSelf());
    EXPECT_FALSE(rig.tip->IsActiveSelf());
    EXPECT_FALSE(rig.bubble->IsActiveSelf());
    EXPECT_TRUE(rig.finish->IsActiveSelf());
    // The play task gets two frames to notice the completion before its state is read.
    Frames(2);
    EXPECT_TRUE(play.IsCompleted());
    EXPECT_FALSE(play.IsFaulted());

    const float t = rig.step->t;
    DragAt(*rig.step, kInside, true);
    EXPECT_FLOAT_EQ(rig.step->t, t) << "a complete step ignores input";
}

// The step's own image and the cover run in opposite directions: a done step reads 1 on its own
// image and 0 on the cover, an undone one 0 and 1. With notMakeSelf both read -1 instead, yet
// diyValue and the looks still follow the done flag.
TEST_F(StepsTest, TheInitialDisplaySetsTheRevealOnBothMaterials) {
    const struct {
        bool done;
        bool notMakeSelf;
        float own;
        float cover;
    } cases[] = {{true, false, 1, 0}, {false, false, 0, 1}, {true, true, -1, -1}};
    int n = 0;
    for (const auto& c : cases) {
        BrushRig rig = Brush("lips" + std::to_string(n++));
        auto* cover = MakeRect(m_canvas, "Cover", {10, 10})->AddComponent<platform::ui::Image>();
        // The cover and the flag have to be in place before InitMakeUp, as that call acts on them.
        rig.step->cancleImg = cover;
        rig.step->notMakeSelf = c.notMakeSelf;
        rig.step->InitMakeUp(c.done, nullptr, 0);
        EXPECT_FLOAT_EQ(rig.step->diyValue, c.done ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(Reveal(*rig.step->GetGameObject()->GetComponent<platform::ui::Image>()), c.own);
        EXPECT_FLOAT_EQ(Reveal(*cover), c.cover);
        EXPECT_EQ(rig.newLook->IsActiveSelf(), c.done);
        EXPECT_EQ(rig.oldLook->IsActiveSelf(), !c.done);
    }
}

TEST_F(StepsTest, SoundsFollowTheGesture) {
    BrushRig rig = Brush();
    const cfg::PBKxTask task = Task(1, 10);
    platform::Task<void> play = Open(rig, &task);

    // Starts inside: the drag sound once per gesture.
    rig.step->OnBeginDrag();
    DragAt(*rig.step, kInside, true);
    DragAt(*rig.step, kInside, true);
    rig.step->OnEndDrag();
    EXPECT_EQ(m_sounds, (std::vector<std::string>{"start", "drag", "end"}));
    // The whole gesture, two drags included, makes a single owner call, with false. The cost test
    // below shows true being passed when the cost is not held.
    EXPECT_EQ(m_owner.calls, std::vector<bool>{false});

    // Starts outside and enters: no drag sound for that gesture.
    m_sounds.clear();
    rig.step->OnBeginDrag();
    DragAt(*rig.step, kOutside, false);
    DragAt(*rig.step, kInside, true);
    rig.step->OnEndDrag();
    EXPECT_EQ(m_sounds, (std::vector<std::string>{"start", "end"}));

    m_sounds.clear();
    rig.step->OnBeginDrag();
    // The loop drags until the step completes by itself, as the number of drags does not matter
    // here. Completion posts two sounds of its own, and the OnEndDrag after it must add none,
    // although this gesture had a start sound.
    while (!rig.step->IsComplete()) {
        DragAt(*rig.step, kInside, true);
    }
    rig.step->OnEndDrag();
    EXPECT_EQ(m_sounds, (std::vector<std::string>{"start", "drag", "done", "Stop_Story_SE"}))
        << "no end sound once complete";
}

TEST_F(StepsTest, WithoutTheCostHeldNothingIsRevealedAndTheLackHintShows) {
    const struct {
        int32_t token;
        int64_t held;
        bool affordable;
    } cases[] = {{0, 9, false}, {0, 10, true}, {56, 9, false}, {56, 10, true}};
    int n = 0;
    for (const auto& c : cases) {
        // The other currency is stocked so that a mix-up shows. In the rows for token 56, currency
        // 0 holds 1000, so reading it would make 9 of 56 look like enough; in the rows for token
        // 0, currency 56 holds nothing. The cost is 10, so 9 and 10 test both sides of the limit.
        m_held = {{0, c.token == 0 ? c.held : 1000}, {56, c.token == 56 ? c.held : 0}};
        m_lackHints.clear();
        m_sounds.clear();
        m_owner.calls.clear();
        BrushRig rig = Brush("lips" + std::to_string(n++));
        const cfg::PBKxTask task = Task(1, 10);
        // The two calls are made separately because the token enters through InitMakeUp. The
        // one-second wait then takes the play to the point where painting opens.
        rig.step->InitMakeUp(false, &task, c.token);
        platform::Task<void> play = rig.step->MakeUp(&m_owner);
        Wait(1.0);
        EXPECT_EQ(rig.step->costEnough(), c.affordable);
        rig.step->pointer = kInside;
        rig.step->enterArea = true;
        // Pointer and enterArea are set by hand before the press. With the cost held, the press
        // alone moves t, with no drag event needed; without it, t stays 0 and the owner is called
        // with true.
        rig.step->OnClickDown();
        if (c.affordable) {
            EXPECT_TRUE(m_lackHints.empty());
            EXPECT_GT(rig.step->t, 0.0f);
            EXPECT_EQ(m_owner.calls, std::vector<bool>{false});
        } else {
            EXPECT_EQ(m_lackHints, std::vector<int32_t>{10}) << "token " << c.token;
            EXPECT_EQ(m_sounds, std::vector<std::string>{"SE_UI_Cancel_Button"});
            EXPECT_EQ(m_owner.calls, std::vector<bool>{true});
            EXPECT_FLOAT_EQ(rig.step->t, 0.0f);
            EXPECT_FALSE(rig.process->IsActiveSelf());
        }
        // Ends this case's play before the next case starts another one with the same owner.
        rig.step->Cancel();
    }
}

TEST_F(StepsTest, AStepWithoutATaskIsAffordable) {
    // Nothing is held at all, so the result can only come from there being no task and hence no
    // cost.
    m_held.clear();
    BrushRig rig = Brush();
    rig.step->InitMakeUp(false, nullptr, 0);
    EXPECT_TRUE(rig.step->costEnough());
}

TEST_F(StepsTest, AfterFiveIdleSecondsTheHintShowsWhenAffordable) {
    for (bool affordable : {true, false}) {
        m_held = {{0, affordable ? 10 : 0}};
        BrushRig rig = Brush(affordable ? "a" : "b");
        const cfg::PBKxTask task = Task(1, 10);
        platform::Task<void> play = Open(rig, &task);
        // The waits stop on either side of the five-second mark, at 4.5 and 5.1 seconds. After the
        // second one a restarted timer has run for about 0.1 seconds, which is why it is compared
        // with 0.2.
        Wait(4.5);
        EXPECT_FALSE(rig.hint->IsActiveSelf());
        Wait(0.6);
        EXPECT_EQ(rig.hint->IsActiveSelf(), affordable);
        EXPECT_FLOAT_EQ(rig.step->timer < 0.2f, true) << "the idle timer starts again either way";
        if (affordable) {
            DragAt(*rig.step, kInside, true);
            EXPECT_FALSE(rig.hint->IsActiveSelf()) << "dragging hides the hint";
        }
        rig.step->Cancel();
    }
}

TEST_F(StepsTest, TheIdleHintLoopsItsSkeletalAnimationPaintingUnlessNamed) {
    constexpr const char* kHintData = R"({ "name": "hint", "size": [100, 100], "animations": [
        { "name": "painting", "duration": 1.0 }, { "name": "sparkle", "duration": 1.0 } ] })";
    for (const std::string name : {"", "sparkle"}) {
        BrushRig rig = Brush("lips" + name);
        auto* skeleton = rig.hint->AddComponent<platform::ui::SkeletonAnimation>();
        std::string error;
        // Both animations exist in the data, so which one plays depends on fxAniName and not on
        // what is available. The data is in place before the hint first shows.
        skeleton->SetSkeletonData(platform::ui::SkeletonData::FromJson(platform::ui::Json::parse(kHintData), error));
        rig.step->fxAniName = name;
        // The cost is 0, so a lack of currency cannot keep the hint hidden.
        const cfg::PBKxTask task = Task(1, 0);
        platform::Task<void> play = Open(rig, &task);
        Wait(5.1);
        ASSERT_TRUE(rig.hint->IsActiveSelf());
        const auto entry = skeleton->GetAnimationState().GetCurrent(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->GetAnimationName(), name.empty() ? "painting" : name);
        EXPECT_TRUE(entry->GetLoop());
        rig.step->Cancel();
    }
}

// The lean is measured from the finger to the pivot, with 0 straight up and positive angles to the
// left. Pivot {400, 400} is halved to (200, 200), which lies 100 right of and 100 above the finger
// at (100, 100), hence -45. With no pivot the lean is 30 wherever the finger is.
TEST_F(StepsTest, TheBrushIconLeansTowardThePivot) {
    // Pivots on the reference screen (2532 x 1170); this screen is half of it.
    const struct {
        std::vector<float> pivot;
        Vector2 finger;
        float lean;
    } cases[] = {
        {{}, {100, 100}, 30.0f},          {{}, {600, 20}, 30.0f}, {{200, 400}, {100, 100}, 0.0f}, // straight above
        {{0, 400}, {100, 100}, 45.0f},                                                            // up and to the left
        {{400, 400}, {100, 100}, -45.0f},                                                         // up and to the right
        {{0, 200}, {200, 100}, 90.0f}, // due left (pivot (0, 100) on this screen)
    };
    int n = 0;
    for (const auto& c : cases) {
        BrushRig rig = Brush("lips" + std::to_string(n++));
        cfg::PBKxTask task = Task(1, 0);
        for (float v : c.pivot) {
            task.add_makeuppivot(v);
        }
        rig.step->InitMakeUp(false, &task, 0);
        EXPECT_NEAR(rig.step->LeanAngle(c.finger), c.lean, 1e-3f) << "case " << n;
    }
}

TEST_F(StepsTest, PointerDownBringsTheBrushIconToTheFingerKeptOnScreen) {
    BrushRig rig = Brush();
    const cfg::PBKxTask task = Task(1, 0);
    platform::Task<void> play = Open(rig, &task);
    auto* tip = rig.tip->GetComponent<platform::ui::Transform>();
    rig.step->pointer = {300, 200};
    rig.step->OnClickDown();
    EXPECT_NEAR(tip->GetPosition().x, 300, 1e-3);
    EXPECT_NEAR(tip->GetPosition().y, 200, 1e-3);
    EXPECT_NEAR(tip->GetRotation(), 30.0f, 1e-3f);
    EXPECT_TRUE(rig.tip->GetChild(0)->IsActiveSelf()) << "pressed look";
    rig.step->OnClickUp();
    EXPECT_FALSE(rig.tip->GetChild(0)->IsActiveSelf()) << "released look";
    // Unaffordable: no drag step follows, so the kept-on-screen placement stays.
    m_held = {{0, 0}};
    // The task was free until now, so its cost is raised through the step itself. With nothing
    // held, 5 is out of reach.
    rig.step->task->set_cost(5);
    rig.step->pointer = {-50, 400};
    rig.step->OnClickDown();
    EXPECT_NEAR(tip->GetPosition().x, 300, 1e-3) << "x off screen keeps the icon's x";
    EXPECT_NEAR(tip->GetPosition().y, 400, 1e-3);
    // Each axis is judged by itself. On a screen 585 high, y = 900 is outside and the icon keeps
    // its earlier 400, while x = 500 is inside and is taken over.
    rig.step->pointer = {500, 900};
    rig.step->OnClickDown();
    EXPECT_NEAR(tip->GetPosition().x, 500, 1e-3);
    EXPECT_NEAR(tip->GetPosition().y, 400, 1e-3) << "y off screen keeps the icon's y";
}

TEST_F(StepsTest, APlayOpensPaintingAfterOneSecondAndACancelEndsIt) {
    BrushRig rig = Brush();
    const cfg::PBKxTask task = Task(1, 0);
    rig.step->InitMakeUp(false, &task, 0);
    platform::Task<void> play = rig.step->MakeUp(&m_owner);
    EXPECT_TRUE(rig.area->IsActiveSelf());
    EXPECT_TRUE(rig.tip->IsActiveSelf());
    EXPECT_TRUE(rig.bubble->IsActiveSelf());
    Frames(30);
    EXPECT_FALSE(rig.step->beginMakeUp);
    // The area, icon and bubble show from the start of the play, but a drag counts only once
    // beginMakeUp is true, a second later.
    DragAt(*rig.step, kInside, true);
    EXPECT_FLOAT_EQ(rig.step->t, 0.0f) << "not open yet";
    Wait(0.5);
    EXPECT_TRUE(rig.step->beginMakeUp);

    rig.step->Cancel();
    Frames(2);
    // The assertion stops the test if the play is still running, so Result is asked only of a
    // finished task. For a canceled play it throws.
    ASSERT_TRUE(play.IsCompleted());
    EXPECT_THROW(play.Result(), platform::TaskCanceled);
    EXPECT_FALSE(rig.step->beginMakeUp);
}

TEST_F(StepsTest, AStepDestroyedMidPlayEndsItsPlayAsCanceled) {
    // The step is destroyed once during the opening wait and once after painting has begun, as the
    // play is waiting on something different in each.
    for (bool painting : {false, true}) {
        BrushRig rig = Brush(painting ? "a" : "b");
        rig.step->InitMakeUp(false, nullptr, 0);
        platform::Task<void> play = rig.step->MakeUp(&m_owner);
        if (painting) {
            Wait(1.0);
            DragAt(*rig.step, kInside, true);
        }
        platform::Destroy(rig.step->GetGameObject());
        // Longer than the one-second opening, so a play that merely slept through its wait would
        // also have woken by now.
        Wait(1.2);
        ASSERT_TRUE(play.IsCompleted()) << (painting ? "while painting" : "during the opening wait");
        EXPECT_THROW(play.Result(), platform::TaskCanceled);
    }
}

TEST_F(StepsTest, ADragThroughTheInputSystemPaintsOnlyOverTheArea) {
    BrushRig rig = Brush();
    const cfg::PBKxTask task = Task(1, 0);
    platform::Task<void> play = Open(rig, &task);
    auto& input = m_ui.GetTestInput();
    input.PointerDown(kInside);
    Frames(1);
    for (int i = 0; i < 20; ++i) {
        // The x offset alternates between 5 and -5, so the pointer really moves in each frame
        // while staying close to the same spot.
        input.PointerMove({kInside.x + (i % 2 == 0 ? 5.0f : -5.0f), kInside.y});
        Frames(1);
    }
    const float inside = rig.step->t;
    EXPECT_GT(inside, 0.0f);
    for (int i = 0; i < 20; ++i) {
        input.PointerMove({kOutside.x + static_cast<float>(i), kOutside.y});
        Frames(1);
    }
    EXPECT_FLOAT_EQ(rig.step->t, inside) << "outside the area nothing is painted";
    // Leaving the area does not end the drag. That is why the moves below can paint again without
    // a new press.
    EXPECT_TRUE(rig.step->IsDragging());
    // One move brings the pointer back over the area and a second one drags within it; growth is
    // checked only after both.
    input.PointerMove(kInside);
    Frames(1);
    input.PointerMove({kInside.x + 5, kInside.y});
    Frames(1);
    EXPECT_GT(rig.step->t, inside) << "back over the area it paints again";
    input.PointerUp(kInside);
    Frames(1);
    EXPECT_FALSE(rig.step->IsDragging());
    rig.step->Cancel();
}

} // namespace
} // namespace orvel::test
