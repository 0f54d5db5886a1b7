/*
 * Checks tweens by running engine frames of 1/60 s and comparing values, callbacks and frame
 * numbers with what the durations predict. Tests start tweens through the static Tweens functions,
 * a sequence or a prefab component; the tweens then advance in the tween phase of each frame,
 * between Update and LateUpdate. Expected times are therefore whole frames: 0.5 s is 30 frames,
 * 0.25 s is 15 and 0.1 s is 6. Many tweens write to local variables through captured references,
 * so these locals must outlive their tweens.
 */
#include "UITestSupport.h"

#include "platform/ui/animation/Tween.h"
#include "platform/ui/animation/TweenAnimation.h"
#include "platform/ui/prefab/Prefab.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/widgets/Image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using platform::GameObject;
using namespace platform::ui;
using ::testing::ElementsAre;

class TweenTest : public UITest {
protected:
    // Counted from the engine's start, not from the start of a tween, so expected frames add up
    // over the steps of a test.
    int64_t Frame() const { return m_engine.GetTime().FrameCount(); }
    // Runs frames until `done` or `limit` frames; returns the frame at which `done` first held (-1 if never).
    int64_t RunUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is tested after each frame, so at least one frame runs even if it already
        // holds. The default limit of 600 frames is 10 s of game time, which keeps a tween that
        // never ends from hanging the test.
        for (int i = 0; i < limit; ++i) {
            m_engine.RunFrame();
            if (done()) {
                return Frame();
            }
        }
        return -1;
    }
};

TEST_F(TweenTest, ReachesItsEndValueExactlyOnTheRightFrameWhateverTheEase) {
    const Ease eases[] = {Ease::Linear,     Ease::OutQuad,   Ease::InOutCubic, Ease::InExpo, Ease::OutExpo,
                          Ease::OutElastic, Ease::InOutBack, Ease::OutBounce,  Ease::Unset};
    // The tween captures this iteration's locals by reference. It has to be completed and killed
    // before the iteration ends, or its setter would write to variables that are gone.
    for (Ease ease : eases) {
        float value = 0.0f;
        int completions = 0;
        int64_t completedAt = -1;
        const int64_t start = Frame();
        Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.5f)
            .SetEase(ease)
            .OnComplete([&] {
                ++completions;
                completedAt = Frame();
            });
        // One frame short of the 30 that 0.5 s takes. Eases that overshoot may pass 10 by now, so
        // the check is for inequality and not for a smaller value.
        for (int i = 0; i < 29; ++i) {
            m_engine.RunFrame();
        }
        EXPECT_NE(value, 10.0f) << "ease " << static_cast<int>(ease) << " finished early";
        m_engine.RunFrame();
        EXPECT_EQ(value, 10.0f) << "ease " << static_cast<int>(ease);
        EXPECT_EQ(completedAt, start + 30) << "ease " << static_cast<int>(ease);
        // One more frame would reveal a second completion call.
        m_engine.RunFrame();
        EXPECT_EQ(completions, 1);
    }
    EXPECT_EQ(m_ui.GetTweens().ActiveCount(), 0u) << "completed tweens are killed";
}

TEST_F(TweenTest, TweensStartedDuringAFrameFirstMoveInThatFramesTweenPhase) {
    // Starts one tween, either from Update or from LateUpdate, to show how the starting phase
    // shifts the end by a frame. The fields are filled in after AddComponent, which is early
    // enough because no frame has run yet.
    struct Starter : platform::Component {
        float* value = nullptr;
        bool inLate = false;
        bool done = false;
        void Update() override {
            if (!inLate && !done) {
                done = true;
                // The lambdas copy the pointer to the test's float instead of capturing the
                // component, so the tween does not depend on the component's lifetime.
                Tweens::To<float>([v = value] { return *v; }, [v = value](float x) { *v = x; }, 1.0f, 0.5f);
            }
        }
        void LateUpdate() override {
            if (inLate && !done) {
                done = true;
                Tweens::To<float>([v = value] { return *v; }, [v = value](float x) { *v = x; }, 1.0f, 0.5f);
            }
        }
    };
    float inUpdate = 0, inLate = 0;
    auto* a = Scene().CreateObject("A")->AddComponent<Starter>();
    a->value = &inUpdate;
    auto* b = Scene().CreateObject("B")->AddComponent<Starter>();
    b->value = &inLate;
    b->inLate = true;
    // Started in the Update of frame 1 and moved in that same frame, the tween takes its 30 steps
    // in frames 1 to 30. The one from LateUpdate takes them in frames 2 to 31.
    EXPECT_EQ(RunUntil([&] { return inUpdate == 1.0f; }), 30);
    m_engine.RunFrame();
    EXPECT_EQ(inLate, 1.0f) << "started after the tween phase of frame 1: ends in frame 31";
}

TEST_F(TweenTest, DelaysReadTheStartValueWhenTheTweenStarts) {
    float value = 0.0f;
    // 15 frames of delay and 15 of movement: the value first changes in frame 16 and reaches 10 in
    // frame 30.
    Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.25f)
        .SetDelay(0.25f)
        .SetEase(Ease::Linear);
    for (int i = 0; i < 10; ++i) {
        m_engine.RunFrame();
    }
    EXPECT_EQ(value, 0.0f) << "still waiting";
    // Written during the delay to prove that the getter is read when the movement starts. Had the
    // start value been taken at creation, the tween would run from 0 and not from 6.
    value = 6.0f; // moved by someone else during the delay
    for (int i = 0; i < 5; ++i) {
        m_engine.RunFrame();
    }
    EXPECT_EQ(value, 6.0f) << "starts at frame 15, from where the value is then";
    for (int i = 0; i < 8; ++i) {
        m_engine.RunFrame();
    }
    // Frame 23 is 8 of 15 steps into the movement from 6 to 10: 6 + 4 * 8 / 15 = 8.13.
    EXPECT_NEAR(value, 6.0f + 4.0f * 8.0f / 15.0f, 1e-3f);
    EXPECT_EQ(RunUntil([&] { return value == 10.0f; }), 30);
}

TEST_F(TweenTest, LoopsRestartYoyoAndBuildUp) {
    struct Case {
        LoopType type;
        float atHalf; // after 1.5 loops (0.375 s)
        float atEnd;  // after 2 loops
    };
    const Case cases[] = {
        {LoopType::Restart, 0.5f, 1.0f}, {LoopType::Yoyo, 0.5f, 0.0f}, {LoopType::Incremental, 1.5f, 2.0f}};
    for (const Case& c : cases) {
        float value = 0.0f;
        int steps = 0;
        Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f)
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; });
        // 22 frames are 1.467 loops of 15 frames, just short of one and a half. The values are
        // then about 0.467 for Restart, 0.533 for Yoyo and 1.467 for Incremental, each 0.033 from
        // atHalf, which is why the tolerance is 0.034.
        for (int i = 0; i < 22; ++i) {
            m_engine.RunFrame();
        }
        EXPECT_NEAR(value, c.atHalf, 0.034f) << "loop type " << static_cast<int>(c.type);
        for (int i = 0; i < 8; ++i) {
            m_engine.RunFrame();
        }
        EXPECT_EQ(value, c.atEnd) << "loop type " << static_cast<int>(c.type);
        // The step callback runs once per loop, the last loop included.
        EXPECT_EQ(steps, 2);
    }

    // Endless loops never complete; killing stops them where they are.
    float value = 0.0f;
    bool completed = false;
    Tween endless = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnComplete([&] { completed = true; });
    // 100 frames are more than 16 loops of 6 frames, far beyond the end of a finite tween of this
    // length.
    for (int i = 0; i < 100; ++i) {
        m_engine.RunFrame();
    }
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_FALSE(completed);
    endless.Kill();
    const float stopped = value;
    m_engine.RunFrame();
    EXPECT_EQ(value, stopped);
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, SequencesPlaceTweensOnOneTimeline) {
    GameObject* object = MakeRect(MakeCanvas(), "Icon", {10, 10});
    auto* rt = object->GetComponent<RectTransform>();
    auto* image = object->AddComponent<Image>();
    std::vector<std::string> calls;
    platform::ui::Sequence seq = Tweens::Sequence();
    // On the timeline the move takes 0 to 0.25 s, the interval lasts until 0.5 s, and the scale
    // runs from 0.5 to 0.75 s. Join starts the fade together with the scale instead of after it.
    // InsertCallback takes a time from the start of the sequence, so 0.6 s falls inside the scale
    // and does not lengthen the whole.
    seq.Append(Tweens::DOAnchorPos(rt, {100, 0}, 0.25f).SetEase(Ease::Linear))
        .AppendCallback([&] { calls.push_back("moved@" + std::to_string(Frame())); })
        .AppendInterval(0.25f)
        .Append(Tweens::DOScale(rt, 2.0f, 0.25f).SetEase(Ease::Linear))
        .Join(Tweens::DOFade(image, 0.0f, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.6f, [&] { calls.push_back("inserted@" + std::to_string(Frame())); })
        .OnComplete([&] { calls.push_back("done@" + std::to_string(Frame())); });
    EXPECT_FLOAT_EQ(seq.Duration(), 0.75f);

    for (int i = 0; i < 15; ++i) {
        m_engine.RunFrame();
    }
    EXPECT_EQ(rt->GetAnchoredPosition(), (Vector2{100, 0}));
    EXPECT_EQ(rt->GetLocalScale(), (Vector3{1, 1, 1})) << "the scale waits for its turn";
    for (int i = 0; i < 22; ++i) {
        m_engine.RunFrame();
    }
    // Frame 37 is 0.617 s, so 0.117 s of the 0.25 s have passed: progress is 0.467, the scale
    // 1.467 and the alpha 0.533.
    const float progress = (37.0f / 60.0f - 0.5f) / 0.25f; // of the scale and the fade, at frame 37
    EXPECT_NEAR(rt->GetLocalScale().x, 1.0f + progress, 1e-3f);
    EXPECT_NEAR(image->GetAlpha(), 1.0f - progress, 1e-3f);
    for (int i = 0; i < 8; ++i) {
        m_engine.RunFrame();
    }
    EXPECT_EQ(rt->GetLocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(image->GetAlpha(), 0.0f);
    // Callbacks run in the frame that reaches their time: 0.25 s is frame 15, 0.6 s is frame 36
    // and 0.75 s is frame 45.
    EXPECT_THAT(calls, ElementsAre("moved@15", "inserted@36", "done@45"));
}

TEST_F(TweenTest, KillByTargetAndDestroyedTargets) {
    GameObject* a = MakeRect(MakeCanvas(), "A", {10, 10});
    GameObject* b = MakeRect(a->GetParent(), "B", {10, 10});
    auto* ra = a->GetComponent<RectTransform>();
    auto* rb = b->GetComponent<RectTransform>();
    bool movedDone = false, scaleDone = false, otherDone = false;
    Tweens::DOAnchorPos(ra, {50, 50}, 1.0f).OnComplete([&] { movedDone = true; });
    Tweens::DOScale(ra, 3.0f, 1.0f).OnComplete([&] { scaleDone = true; });
    Tweens::DOAnchorPos(rb, {70, 0}, 1.0f).OnComplete([&] { otherDone = true; });
    m_engine.RunFrame();
    EXPECT_TRUE(Tweens::IsTweening(ra));
    // Kill returns how many tweens it ended: the move and the scale of this target. The tween on
    // the other rect keeps running, and without the completion flag neither callback is called.
    EXPECT_EQ(Tweens::Kill(ra), 2);
    EXPECT_FALSE(Tweens::IsTweening(ra));
    const Vector2 where = ra->GetAnchoredPosition();
    m_engine.RunFrame();
    EXPECT_EQ(ra->GetAnchoredPosition(), where);
    EXPECT_FALSE(movedDone || scaleDone);

    // Killing with completion jumps to the end values and runs the callbacks.
    EXPECT_EQ(Tweens::Kill(rb, true), 1);
    EXPECT_EQ(rb->GetAnchoredPosition(), (Vector2{70, 0}));
    EXPECT_TRUE(otherDone);

    // A tween whose target is destroyed dies quietly: no callback touches the dead object.
    bool called = false;
    Tweens::DOAnchorPos(rb, {0, 0}, 1.0f).OnComplete([&] { called = true; }).OnUpdate([&] { called = true; });
    platform::Destroy(b);
    m_engine.RunFrame(); // destroyed at the end of this frame (after the tween phase moved it once)
    // Reset after the frame in which the object was still alive, since that frame's update
    // callback has legitimately set it.
    called = false;
    // 70 frames outlast the tween's 1 s, so a tween that survived its target would have updated
    // and completed by now.
    for (int i = 0; i < 70; ++i) {
        m_engine.RunFrame();
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(m_ui.GetTweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    float scaled = 0, unscaled = 0;
    Tweens::Float(0, 1, 0.1f, [&](float v) { scaled = v; });
    // SetUpdate(true) makes the tween follow unscaled time, so a time scale of 0 does not hold it.
    Tweens::Float(0, 1, 0.1f, [&](float v) { unscaled = v; }).SetUpdate(true);
    m_engine.GetTime().SetTimeScale(0.0);
    for (int i = 0; i < 6; ++i) {
        m_engine.RunFrame();
    }
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    m_engine.GetTime().SetTimeScale(1.0);
    // The paused frames used up none of the scaled tween's duration: it still needs its full 6
    // frames once time runs again.
    for (int i = 0; i < 6; ++i) {
        m_engine.RunFrame();
    }
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, IntJumpShakeAndPunchShapes) {
    // Integer counters round halves to even, like the game's number counters.
    std::vector<int> shown;
    Tweens::Int(0, 5, 0.1f, [&](int v) { shown.push_back(v); }).SetEase(Ease::Linear);
    for (int i = 0; i < 6; ++i) {
        m_engine.RunFrame();
    }
    EXPECT_THAT(shown, ElementsAre(1, 2, 2, 3, 4, 5)); // 0.83, 1.67, 2.5, 3.33, 4.17, 5

    GameObject* object = Scene().CreateObject("Coin");
    auto* t = object->AddComponent<Transform>();
    float highest = 0;
    // The height is sampled on every update because the jump ends at y = 0, so the end position
    // alone would not show that the arc reached 2.
    Tweens::DOJump(t, {10, 0, 0}, 2.0f, 1, 0.5f).OnUpdate([&] { highest = std::max(highest, t->GetPosition().y); });
    for (int i = 0; i < 30; ++i) {
        m_engine.RunFrame();
    }
    EXPECT_EQ(t->GetPosition(), (Vector3{10, 0, 0}));
    EXPECT_NEAR(highest, 2.0f, 0.01f);

    t->SetLocalPosition({1, 1, 0});
    bool moved = false;
    // Without this flag the test would also pass if the shake did nothing, since start and end
    // positions are equal. The punch can run at the same time because it changes the scale and not
    // the position.
    Tweens::DOShakePosition(t, 0.5f, {3, 3, 0}).OnUpdate([&] {
        moved = moved || t->GetLocalPosition() != Vector3{1, 1, 0};
    });
    Tweens::DOPunchScale(t, {0.5f, 0.5f, 0}, 0.5f);
    for (int i = 0; i < 30; ++i) {
        m_engine.RunFrame();
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(t->GetLocalPosition(), (Vector3{1, 1, 0})) << "a shake ends where it began";
    EXPECT_EQ(t->GetLocalScale(), (Vector3{1, 1, 1})) << "a punch ends where it began";
}

TEST_F(TweenTest, KeptTweensRewindRestartAndPlayBackwards) {
    auto* group = Scene().CreateObject("Group")->AddComponent<CanvasGroup>();
    group->SetAlpha(0.0f);
    // Auto-kill has to be off: a completed tween would otherwise be killed, and the handle could
    // not play it again.
    Tween fade = Tweens::DOFade(group, 1.0f, 0.1f).SetEase(Ease::Linear).SetAutoKill(false);
    EXPECT_EQ(RunUntil([&] { return group->GetAlpha() == 1.0f; }), 6);
    EXPECT_TRUE(fade.IsComplete());
    EXPECT_TRUE(fade.IsActive());
    fade.PlayBackwards();
    // Playing backwards from the end takes the same 6 frames, so frames 7 to 12.
    EXPECT_EQ(RunUntil([&] { return group->GetAlpha() == 0.0f; }), 12);
    fade.Restart();
    // Restart puts the start value back at once, before a frame runs. The next two frames then
    // cover 2 of 6 steps, a third of the way.
    EXPECT_EQ(group->GetAlpha(), 0.0f);
    m_engine.RunFrame();
    m_engine.RunFrame();
    EXPECT_NEAR(group->GetAlpha(), 1.0f / 3.0f, 1e-4f);
    fade.Rewind();
    EXPECT_EQ(group->GetAlpha(), 0.0f);
    m_engine.RunFrame();
    EXPECT_EQ(group->GetAlpha(), 0.0f) << "rewound tweens are paused";
    // Complete applies the end value immediately, even to a tween that Rewind left paused.
    fade.Complete();
    EXPECT_EQ(group->GetAlpha(), 1.0f);
}

TEST_F(TweenTest, PresetTweenAnimationsFromAPrefab) {
    const PrefabResult result = PrefabBuilder::Instantiate("UI/Lock", R"({
      "rect": { "sizeDelta": [100, 100] },
      "components": [ { "type": "TweenAnimation", "animationType": "Scale", "endValueV3": [2, 2, 1],
                        "duration": 0.1, "ease": "Linear", "autoPlay": false, "autoKill": false } ] })",
                                                           MakeCanvas());
    ASSERT_NE(result.root, nullptr);
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    auto* preset = result.root->GetComponent<TweenAnimation>();
    auto* rt = result.root->GetComponent<RectTransform>();
    EXPECT_EQ(preset->animationType, TweenAnimation::AnimationType::Scale);
    m_engine.RunFrame(); // created at Start, paused
    ASSERT_TRUE(preset->GetTween().IsActive());
    EXPECT_FALSE(preset->GetTween().IsPlaying());
    preset->DOPlayForward();
    // Frame 1 went to creating the paused tween, so the 6 frames of movement end in frame 7, and
    // the way back ends in frame 13.
    EXPECT_EQ(RunUntil([&] { return rt->GetLocalScale().x == 2.0f; }), 7);
    EXPECT_EQ(rt->GetLocalScale(), (Vector3{2, 2, 1}));
    preset->DOPlayBackwards();
    EXPECT_EQ(RunUntil([&] { return rt->GetLocalScale().x == 1.0f; }), 13);
    preset->DORestart();
    m_engine.RunFrame();
    EXPECT_GT(rt->GetLocalScale().x, 1.0f);
    // The preset has autoKill off, so its tween would not go away by completing; it has to end
    // with the destroyed object.
    platform::Destroy(result.root);
    m_engine.RunFrame();
    EXPECT_EQ(m_ui.GetTweens().ActiveCount(), 0u) << "the preset's tween dies with it";
}

} // namespace
} // namespace orvel::test
