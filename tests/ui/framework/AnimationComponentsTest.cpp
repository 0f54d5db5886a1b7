// The UI animation components: the timed animation base and its number kinds, the fly curve, the skeletal
// scrub, the countdown text, the button and enable haptics, the animation-event relay, the lock overlay and
// the self-closing panel.

#include "RecordingTasks.h"
#include "SharedWidgetTest.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "shell/sound/HapticManager.h"
#include "ui/framework/anim/HapticTrigger.h"
#include "ui/framework/anim/UIAnimationBase.h"
#include "ui/framework/anim/UIAnimationEvent.h"
#include "ui/framework/anim/UIButtonSound.h"
#include "ui/framework/anim/UICountDownWidget.h"
#include "ui/framework/anim/UIFlyAnimation.h"
#include "ui/framework/anim/UIFlySpineAnimation.h"
#include "ui/framework/anim/UnlockViewWidget.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ui::Text;
using platform::ui::Vector2;

// Records what the base hands to its kinds.
class ProbeAnimation : public ui::UIAnimationBase {
public:
    struct Step {
        bool completed;
        float percent;
    };
    // One entry per OnUpdate call, in call order, so the size counts the updates and back() is the
    // latest one.
    std::vector<Step> steps;

protected:
    void OnUpdate(bool completed, float percent) override { steps.push_back({completed, percent}); }
};

class FlyingIcons : public ui::IMainScreen {
public:
    bool IsPresent() const override { return true; }
    // Adding twice is harmless: a flyer that reports on several steps is still listed once, so the
    // size of the list counts flyers and not calls.
    void AddFlyIcon(platform::Component* flyer) override {
        if (std::find(flying.begin(), flying.end(), flyer) == flying.end()) {
            flying.push_back(flyer);
        }
    }
    void RemoveFlyIcon(platform::Component* flyer) override { std::erase(flying, flyer); }
    std::vector<platform::Component*> flying;
};

// A clock that stands still: the time left changes when a test writes it, so a frame sees exactly
// the value set before it, however long the frame is.
class Countdown : public ui::ICountDownTimer {
public:
    platform::TimeSpan GetLeftTime() override { return left; }
    void OnCompleted() override { ++completed; }
    platform::TimeSpan left;
    int completed = 0;
};

// Records the patterns the haptics manager passes on.
class RecordingHaptic : public shell::IHaptic {
public:
    // Keeps a reference, not a copy, so the vector passed in must outlive this object.
    explicit RecordingHaptic(std::vector<std::string>& played) : m_played(played) {}
    bool Enable() const override { return true; }
    void SetEnable(bool) override {}
    void Init() override {}
    void Play(std::string_view pattern) override { m_played.emplace_back(pattern); }

private:
    std::vector<std::string>& m_played;
};

using Tasks = RecordingTasks;

// Main screen whose answer to IsOnlyMain can be switched during a test, and which counts the
// unlock effects it is asked to play.
class LoneMainScreen : public ui::IMainScreen {
public:
    bool IsPresent() const override { return true; }
    bool IsOnlyMain() const override { return alone; }
    void PlayUnlockEffect() override { ++unlockEffects; }
    bool alone = true;
    int unlockEffects = 0;
};

class AnimationComponentsTest : public SharedWidgetTest {
protected:
    AnimationComponentsTest() {
        // The manager is a singleton, so the recorder put in here stays in place after this
        // constructor. m_haptics already exists at this point, because members are built before
        // the constructor body runs.
        shell::HapticManager::Instance().Init(*m_players.prefs, std::make_unique<RecordingHaptic>(m_haptics));
    }
    // Runs while m_haptics still exists. The recorder refers to that vector and the manager
    // outlives the fixture, so the manager is initialised again without the recorder.
    ~AnimationComponentsTest() override { shell::HapticManager::Instance().Init(*m_players.prefs); }

    std::vector<std::string> m_haptics;

    // Returns a plain pointer to a component that belongs to a new object on the canvas. It is
    // valid until that object is destroyed, so tests do not delete it.
    template <class T> T* Make(const char* name) {
        GameObject* object = MakeRect(m_canvas, name, {100, 100});
        return object->AddComponent<T>();
    }
};

TEST_F(AnimationComponentsTest, ATimedAnimationRunsItsLengthThenCallsBackOnce) {
    auto* probe = Make<ProbeAnimation>("Probe");
    EXPECT_FALSE(probe->IsEnabled()) << "idle until played";
    probe->m_Duration = 0.5f;
    int callbacks = 0;
    probe->Play([&] { ++callbacks; });
    // At 60 frames per second 0.5 s is 30 frames. After 29 of them about 0.483 s have passed, so
    // the callback must still be waiting.
    m_engine.RunFrames(29);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(probe->steps.back().completed);
    m_engine.RunFrame();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(probe->steps.back().completed);
    EXPECT_FLOAT_EQ(probe->steps.back().percent, 1.0f);
    EXPECT_FALSE(probe->IsEnabled());
    // Ten more frames must add nothing: 29 steps on the way and the completing one make the 30
    // expected below.
    m_engine.RunFrames(10);
    EXPECT_EQ(probe->steps.size(), 30u) << "no steps once done";

    // A length of 0 completes at the first frame.
    probe->steps.clear();
    probe->m_Duration = 0.0f;
    probe->Play([&] { ++callbacks; });
    // Even with no length the end comes with a frame, as a single completed step with no partial
    // step before it.
    m_engine.RunFrame();
    ASSERT_EQ(probe->steps.size(), 1u);
    EXPECT_TRUE(probe->steps[0].completed);
    EXPECT_EQ(callbacks, 2);

    // Complete() jumps to the end in the call; on a stopped animation it does nothing.
    probe->steps.clear();
    probe->m_Duration = 2.0f;
    probe->Play([&] { ++callbacks; });
    // Three of the 120 frames that 2 s take, so the animation is far from its end when Complete()
    // is called.
    m_engine.RunFrames(3);
    // The last step and the callback both happen inside this call, which is why no frame runs
    // before the checks.
    probe->Complete();
    EXPECT_TRUE(probe->steps.back().completed);
    EXPECT_EQ(callbacks, 3);
    probe->Complete();
    EXPECT_EQ(callbacks, 3);

    // Playing again restarts from 0 and drops the old callback.
    int replaced = 0;
    probe->Play([&] { ++replaced; });
    m_engine.RunFrames(10);
    probe->Play([&] { ++callbacks; });
    // 120 frames are the whole 2 s counted from the second Play. The ten frames of the first run
    // do not matter, and its callback must stay silent although its length has passed too.
    m_engine.RunFrames(120);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(callbacks, 4);
}

TEST_F(AnimationComponentsTest, NumberAnimationsRoundUpAndRunOffsetsDownToZero) {
    GameObject* object = MakeRect(m_canvas, "Count", {100, 100});
    auto* text = object->AddComponent<Text>();
    // The animation writes to the Text on its own object, so both components are added to the same
    // one.
    auto* count = object->AddComponent<ui::UITextNumberAnimation>();
    count->m_Duration = 1.0f;
    count->Play(0, 10);
    // One frame is 1/60 of the way from 0 to 10, about 0.17. Rounding up shows 1, where rounding
    // to nearest would still show 0.
    m_engine.RunFrame();
    EXPECT_EQ(text->GetText(), "1") << "any time passed rounds up to 1";
    m_engine.RunFrames(59);
    EXPECT_EQ(text->GetText(), "10");

    m_player->SetDirtyDiamondValue(120);
    auto* dirty = Make<ui::UIDirtyNumberAnimation>("Dirty");
    dirty->m_DirtyType = ui::EUIMainIcon::Diamond;
    dirty->m_Duration = 1.0f;
    // Play takes no numbers here: it reads the start value from the player's dirty diamonds,
    // chosen by m_DirtyType, and runs it down to 0.
    dirty->Play();
    EXPECT_EQ(dirty->m_FromValue, 120);
    int last = 120;
    // 59 of the 60 frames. The value is written back to the player on the way and may stay level
    // between frames but must not rise. A straight run from 120 would have 2 left at this point,
    // hence the check above zero after the loop.
    for (int frame = 0; frame < 59; ++frame) {
        m_engine.RunFrame();
        EXPECT_LE(m_player->DirtyDiamond(), last);
        last = m_player->DirtyDiamond();
    }
    EXPECT_GT(last, 0);
    m_engine.RunFrame();
    EXPECT_EQ(m_player->DirtyDiamond(), 0);
}

TEST_F(AnimationComponentsTest, TheFlyCurveRunsFromTheStartToTheTarget) {
    FlyingIcons main;
    ui::UIServices::SetMainScreen(&main);
    GameObject* target = MakeRect(m_canvas, "Target", {10, 10}, {100, 0});
    auto* fly = Make<ui::UIFlyAnimation>("Icon");
    fly->m_EndTransfrom = target;
    const auto* self = platform::ui::Transform::Of(fly->GetGameObject());
    const Vector2 start = self->GetPosition().XY();
    const Vector2 end = platform::ui::Transform::Of(target)->GetPosition().XY();
    // The percent is set by hand and the apply call made directly, so no frame has to run and the
    // position can be checked at an exact point of the curve.
    fly->m_Percent = 0.5f;
    fly->OnDidApplyAnimationProperties();
    EXPECT_NEAR(self->GetPosition().x, (start.x + end.x) / 2, 1e-3f);
    EXPECT_NEAR(self->GetPosition().y, start.y, 1e-3f);
    EXPECT_EQ(main.flying.size(), 1u) << "listed while in flight";
    fly->OnDidApplyAnimationProperties();
    EXPECT_EQ(main.flying.size(), 1u) << "once";
    // Reaching 1 ends the flight: the icon stands on the target and takes itself off the main
    // screen's list in the same call.
    fly->m_Percent = 1.0f;
    fly->OnDidApplyAnimationProperties();
    EXPECT_NEAR(self->GetPosition().x, end.x, 1e-3f);
    EXPECT_TRUE(main.flying.empty());

    // Control offsets bend the path; without a target it flies to the offset (100, 100) from its start.
    struct Case {
        Vector2 c1, c2;
        float p;
        Vector2 at;
    };
    // The expected points follow a cubic Bezier curve whose first control offset counts from the
    // start and the second from the end. At p 0.25 without offsets each axis gives 100 * (3 * 0.75
    // * 0.0625 + 0.015625) = 15.625. At p 0.5 with both offsets (0, 100), y is 0.375 * 100 + 0.375
    // * 200 + 0.125 * 100 = 125.
    const Case cases[] = {
        {{0, 0}, {0, 0}, 0.25f, {15.625f, 15.625f}},
        {{0, 100}, {0, 100}, 0.5f, {50, 125}},
        {{0, 0}, {0, 0}, 1.25f, {78.125f, 78.125f}}, // not clamped
    };
    for (const Case& c : cases) {
        // A new icon for each case, since applying a percent moves the object and the next case
        // needs an unmoved start.
        auto* free = Make<ui::UIFlyAnimation>("Free");
        const Vector2 s = platform::ui::Transform::Of(free->GetGameObject())->GetPosition().XY();
        free->m_ControlPoint1 = c.c1;
        free->m_ControlPoint2 = c.c2;
        free->m_Percent = c.p;
        free->OnDidApplyAnimationProperties();
        const Vector2 at = platform::ui::Transform::Of(free->GetGameObject())->GetPosition().XY();
        // Compared as a distance from the start, because the expected points are offsets while
        // GetPosition depends on where the canvas puts the object.
        EXPECT_NEAR(at.x - s.x, c.at.x, 1e-3f) << "p " << c.p;
        EXPECT_NEAR(at.y - s.y, c.at.y, 1e-3f) << "p " << c.p;
    }
}

TEST_F(AnimationComponentsTest, TheSkeletalScrubPicksTheAnimationAndItsPoint) {
    std::string error;
    // Two animations of different length, so that a track time tells whether the percent was
    // scaled by the length of the animation it picked.
    auto data = platform::ui::SkeletonData::FromJson(nlohmann::json::parse(R"({ "name": "lock", "size": [100, 100],
        "animations": [ { "name": "a", "duration": 1.0 }, { "name": "b", "duration": 2.0 } ] })"),
                                                     error);
    ASSERT_NE(data, nullptr) << error;
    GameObject* object = MakeRect(m_canvas, "Lock", {100, 100});
    auto* skeleton = object->AddComponent<platform::ui::SkeletonGraphic>();
    skeleton->SetSkeletonData(data);
    auto* scrub = object->AddComponent<ui::UIFlySpineAnimation>();
    scrub->m_Animations = {"a", "b"};
    // Adding the scrub puts the skeleton in manual mode, so its time moves when the scrub sets it
    // and not with the frames.
    EXPECT_EQ(skeleton->GetUpdateMode(), platform::ui::SkeletonPlayer::UpdateMode::Manual);

    // The whole part picks the animation and the fraction the point in it: 1.5 is index 1, "b", at
    // half of its length.
    scrub->m_Percent = 1.5f;
    scrub->OnDidApplyAnimationProperties();
    auto track = skeleton->GetAnimationState().GetCurrent(0);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->GetAnimationName(), "b");
    EXPECT_NEAR(track->GetTrackTime(), 1.0f, 1e-4f) << "half of b's 2 s";
    EXPECT_FALSE(track->GetLoop());

    // With two animations the usable range is from 0 up to but not including 2. A value outside
    // leaves the current track entry and its time as they were, rather than going to the nearest
    // end.
    for (float outside : {2.0f, -0.1f}) {
        scrub->m_Percent = outside;
        scrub->OnDidApplyAnimationProperties();
        EXPECT_EQ(skeleton->GetAnimationState().GetCurrent(0), track) << outside;
        EXPECT_NEAR(track->GetTrackTime(), 1.0f, 1e-4f) << outside;
    }
    // 1.25 would be 0.5 s into "b", behind the 1.0 s already reached, so the time stays.
    scrub->m_Percent = 1.25f; // never backwards
    scrub->OnDidApplyAnimationProperties();
    EXPECT_NEAR(track->GetTrackTime(), 1.0f, 1e-4f);
    // The rule against going back holds within one animation. A lower percent that picks another
    // one starts a new track, so the current track is read afresh below instead of through the old
    // pointer.
    scrub->m_Percent = 0.5f; // another animation
    scrub->OnDidApplyAnimationProperties();
    EXPECT_EQ(skeleton->GetAnimationState().GetCurrent(0)->GetAnimationName(), "a");
    EXPECT_NEAR(skeleton->GetAnimationState().GetCurrent(0)->GetTrackTime(), 0.5f, 1e-4f);
}

TEST_F(AnimationComponentsTest, TheCountdownShowsTheTimeLeftAndCompletesOnce) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Parts of a second are dropped, so 3725.4 s is 1 h, 2 min and 5 s, and 0.4 s shows zero.
    // Hours are those within a day: 25 hours show as 01.
    const Case cases[] = {{3725.4, "01:02:05"}, {0.4, "00:00:00"}, {25 * 3600.0, "01:00:00"}, {59.0, "00:00:59"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ui::UICountDownWidget::FormatLeft(platform::TimeSpan::FromSeconds(c.seconds)), c.text);
    }

    GameObject* object = MakeRect(m_canvas, "Countdown", {200, 60});
    auto* text = object->AddComponent<Text>();
    auto* widget = object->AddComponent<ui::UICountDownWidget>();
    Countdown timer;
    timer.left = platform::TimeSpan::FromSeconds(2.5);
    widget->CountDownTimer = &timer;
    m_engine.RunFrame();
    EXPECT_EQ(text->GetText(), "00:00:02");
    // A marker in place of the widget's own text: if it is still there after a frame, the widget
    // did not write.
    text->SetText("mark");
    // 2.5 and 2.2 both round up to 3, and the widget rewrites its text when that rounded number
    // changes. The shown text itself is rounded down, which is why it read 00:00:02.
    timer.left = platform::TimeSpan::FromSeconds(2.2);
    m_engine.RunFrame();
    EXPECT_EQ(text->GetText(), "mark") << "the same rounded-up second: not rewritten";
    timer.left = platform::TimeSpan::FromSeconds(0.0);
    m_engine.RunFrame();
    EXPECT_EQ(timer.completed, 1);
    // Each of these is a new whole second, so the widget sees a change every frame and must still
    // know that it has already completed.
    for (double past : {-1.0, -2.0, -3.0}) {
        timer.left = platform::TimeSpan::FromSeconds(past);
        m_engine.RunFrame();
    }
    EXPECT_EQ(timer.completed, 1) << "a finished countdown completes once";
    // A new countdown from the same source completes again when it ends.
    timer.left = platform::TimeSpan::FromSeconds(5.0);
    m_engine.RunFrame();
    EXPECT_EQ(text->GetText(), "00:00:05");
    // The time goes from 5 to below zero in one frame. Completion must not depend on a frame that
    // sees exactly 0.
    timer.left = platform::TimeSpan::FromSeconds(-0.5);
    m_engine.RunFrame();
    EXPECT_EQ(timer.completed, 2);
}

TEST_F(AnimationComponentsTest, AButtonClickPlaysItsHaptic) {
    auto* button = Make<platform::ui::Button>("Button");
    auto* sound = button->GetGameObject()->AddComponent<ui::UIButtonSound>();
    sound->m_ClickSound = "SE_UI_Click";
    m_engine.RunFrame(); // Start: it finds the button of its object
    button->Press();
    EXPECT_EQ(m_haptics, std::vector<std::string>{"Hit"}) << "the default effect";
    // The effect is looked up at each press, so a change made after Start counts for the next
    // click.
    sound->hapticEffect.clear();
    button->Press();
    EXPECT_EQ(m_haptics.size(), 1u) << "no effect set: none played";
}

TEST_F(AnimationComponentsTest, AHapticTriggerPlaysEachTimeItIsEnabledAfterItsDelay) {
    struct Case {
        float delay;
        int framesBefore; // frames after enabling with nothing played yet
    };
    const Case cases[] = {{0.0f, 0}, {0.5f, 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        m_haptics.clear();
        GameObject* object = MakeRect(m_canvas, "Trigger", {10, 10});
        // Inactive before the component is added, so that adding it plays nothing and the delay is
        // set before the first enabling.
        object->SetActive(false);
        auto* trigger = object->AddComponent<ui::HapticTrigger>();
        trigger->delay = c.delay;
        for (int round = 0; round < 2; ++round) {
            object->SetActive(true);
            // Without a delay the haptic plays inside SetActive, so that case runs no frame at all
            // before its count is checked.
            if (c.framesBefore > 0) {
                EXPECT_TRUE(m_haptics.size() == static_cast<size_t>(round)) << "not at once";
                // 0.5 s is 30 frames: nothing after 29, and the two frames that follow carry it
                // past the end of the delay.
                m_engine.RunFrames(c.framesBefore);
                EXPECT_EQ(m_haptics.size(), static_cast<size_t>(round));
                m_engine.RunFrames(2);
            }
            EXPECT_EQ(m_haptics.size(), static_cast<size_t>(round + 1)) << "round " << round;
            object->SetActive(false);
        }
        EXPECT_EQ(m_haptics.back(), "Haptic_3");
        // Disabled before its delay: that play is dropped.
        if (c.delay > 0) {
            object->SetActive(true);
            // Five of the 30 frames, then off. The 40 frames after that would reach the end of the
            // delay, so a play left pending would raise the count above the two from the rounds.
            m_engine.RunFrames(5);
            object->SetActive(false);
            m_engine.RunFrames(40);
            EXPECT_EQ(m_haptics.size(), 2u);
        }
    }
}

TEST_F(AnimationComponentsTest, TheEventRelayForwardsOnlyItsOwnEvent) {
    struct Listener : ui::UIAnimationEvent::IEvent {
        void OnEvent() override { ++events; }
        int events = 0;
    } listener;
    auto* relay = Make<ui::UIAnimationEvent>("Relay");
    relay->OnAnimationEvent({.functionName = "OnEvent"}); // no listener: nothing
    relay->Event = &listener;
    relay->OnAnimationEvent({.functionName = "OnEvent"});
    // Another function name on the same clip is ignored. The count of 1 covers all three calls:
    // the one without a listener, the matching one and this one.
    relay->OnAnimationEvent({.functionName = "PlaySound"});
    EXPECT_EQ(listener.events, 1);
}

TEST_F(AnimationComponentsTest, ALockOverlayUnlocksOnceByLevelAndTask) {
    Tasks tasks;
    LoneMainScreen main;
    ui::UIServices::SetTasks(&tasks);
    ui::UIServices::SetMainScreen(&main);
    const auto setLevel = [&](int level) {
        // The level is stored before the event is raised, so a listener that reads the player
        // finds the new number.
        m_player->Data()->set_level(level);
        m_player->OnLevelChanged.Invoke();
    };
    // With both set, the level and the task are needed together; otherwise one is enough. Level 3
    // with the task done therefore unlocks in the "or" form and stays locked in the "and" form.
    struct Case {
        bool both;
        int level;
        bool taskDone;
        bool unlocked;
    };
    // Level 10 and task 5.
    const Case cases[] = {
        {false, 10, false, true}, {false, 3, true, true}, {false, 3, false, false},
        {true, 10, false, false}, {true, 10, true, true}, {true, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.both ? "and" : "or") << " level " << c.level << " task " << c.taskDone);
        tasks.done.clear();
        if (c.taskDone) {
            tasks.done.insert(5);
        }
        // Set before the widget exists, so these cases test what Init reads from the player and
        // tasks, not how it reacts to an event.
        setLevel(c.level);
        auto* lock = Make<ui::UnlockViewWidget>("Lock");
        lock->unlockView = MakeRect(lock->GetGameObject(), "Overlay", {10, 10})->AddComponent<platform::ui::Image>();
        lock->Init(7, 10, 5, c.both);
        EXPECT_EQ(lock->IsUnlock(), c.unlocked);
        EXPECT_EQ(lock->unlockView->GetGameObject()->IsActiveSelf(), !c.unlocked) << "the overlay shows when locked";
        // Being open already at Init is not an unlock to celebrate, so no effect is left waiting.
        EXPECT_FALSE(lock->PlayUnlock);
        platform::Destroy(lock->GetGameObject());
        // Lets the destruction take effect, so the widget of this case is gone before the next one
        // changes the level.
        m_engine.RunFrame();
    }

    // Locked with both needed: the level alone does nothing; the task ending then unlocks, once.
    setLevel(3);
    tasks.done.clear();
    auto* lock = Make<ui::UnlockViewWidget>("Lock");
    lock->Init(7, 10, 5, true);
    setLevel(10);
    EXPECT_FALSE(lock->IsUnlock());
    // Set before the unlock, because whether the effect plays now or is kept is decided at the
    // moment of unlocking.
    main.alone = false;
    tasks.End(5);
    EXPECT_TRUE(lock->IsUnlock());
    EXPECT_TRUE(lock->PlayUnlock) << "kept for the main screen while other panels are open";
    EXPECT_EQ(main.unlockEffects, 0);
    tasks.End(5);
    setLevel(11);
    EXPECT_EQ(main.unlockEffects, 0) << "unlocks once";

    // Either is enough, the main screen alone: it plays its unlocks at once.
    setLevel(3);
    main.alone = true;
    auto* other = Make<ui::UnlockViewWidget>("Other");
    // Task 6 is not done, so here the level alone has to unlock it.
    other->Init(8, 10, 6, false);
    setLevel(10);
    EXPECT_TRUE(other->IsUnlock());
    EXPECT_EQ(main.unlockEffects, 1);
    // The effect kept earlier is played on request, and playing it clears the flag so it is not
    // played again.
    lock->PlayUnlockEffect();
    EXPECT_FALSE(lock->PlayUnlock);

    // Both services point at locals of this test, so they are cleared before those go out of
    // scope.
    ui::UIServices::SetTasks(nullptr);
    ui::UIServices::SetMainScreen(nullptr);
}

} // namespace
} // namespace orvel::test
