// The motion states as the controller plays them: formulas frame by frame, channel take-over, clip
// direction and stretching, the clip's depth, end behaviour and kite paths.

#include "ViewFixture.h"

#include "match3/view/animation/BezierMove.h"
#include "match3/view/animation/ViewClip.h"
#include "match3/view/animation/ViewFlyKite.h"
#include "match3/view/animation/ViewMove.h"
#include "match3/view/animation/ViewRotation.h"
#include "match3/view/animation/ViewScale.h"
#include "platform/ui/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>

namespace orvel::match3::view::test {
namespace {

using platform::ui::AnimationCurve;
using platform::ui::Vector3;

// The log travels as an argument, so one shared instance can serve every test. The order of names
// in the log is the order in which the callbacks ran.
struct LogTick final : ITick<std::vector<std::string>*, const char*> {
    void OnTick(std::vector<std::string>* log, const char* name) override { log->push_back(name); }
};
LogTick g_LogTick;

class RecordingView final : public IView {
public:
    explicit RecordingView(platform::GameObject* object) : m_Object(object) {}
    platform::ui::Transform* GetTransform() const override { return platform::ui::Transform::Of(m_Object); }
    platform::GameObject* GetGameObject() const override { return m_Object; }
    // Tests raise VersionNow to make the view look recycled to a state that is still running on
    // it.
    int32_t Version() const override { return VersionNow; }
    // Only counts the call. The view and its object stay usable, so a test can go on reading the
    // transform and play further states after a release.
    void RemoveReference() override { ++Released; }
    void SetSortingOrder(int order) override { Orders.push_back(order); }
    void SetAlpha(float alpha) override { Alphas.push_back(alpha); }
    void SetVisible(bool) override {}

    int32_t VersionNow = 1;
    int Released = 0;
    std::vector<int> Orders;
    std::vector<float> Alphas;

private:
    platform::GameObject* m_Object;
};

class MotionStateTest : public ViewFixture {
protected:
    MotionStateTest() : m_Object(m_Engine.GetScene().CreateObject("Moving")), m_View(m_Object) {
        m_Object->AddComponent<platform::ui::Transform>();
    }
    // Binds the test's log and a name into a pooled tick that a state can take as its callback.
    IRecycleTick* Tick(const char* name) { return m_Controller->GetPool().GetTick(g_LogTick, &m_Log, name); }
    platform::ui::Transform& T() { return *platform::ui::Transform::Of(m_Object); }
    // n animation passes of 1/60 s; a state started between passes is first advanced by the second.
    void Passes(int n) {
        // Since the first pass only starts a new state, n passes advance it by n - 1 steps: 16
        // passes are 15 steps or 0.25 s, and 31 passes are 30 steps or 0.5 s.
        for (int i = 0; i < n; ++i) {
            m_Controller->OnAnimationStateUpdate();
        }
    }

    // Declared before m_View, which is built from this pointer: members are initialised in the
    // order of their declaration.
    platform::GameObject* m_Object;
    RecordingView m_View;
    std::vector<std::string> m_Log;
};

TEST_F(MotionStateTest, MovesBlendFromWhereTheViewStandsKeepDepthAndEndWithTheirFlags) {
    T().SetPosition({1, 2, 0.7f});
    // No start is given, so the move takes the view's position (1, 2), and the half-way point
    // towards (3, 6) is (2, 4).
    ViewMove move(float2{3, 6}, 0.5f, nullptr, Tick("arrived"));
    move.HighSortingOrder = true;
    move.CompleteRecycleView = true;
    m_Controller->PlayAnimation(&m_View, move);
    // The raised order is set by PlayAnimation itself, before any pass, and goes back to 0 when
    // the move ends.
    EXPECT_EQ(m_View.Orders, (std::vector<int>{10001}));
    Passes(16); // half way
    EXPECT_NEAR(T().GetPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(T().GetPosition().y, 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(T().GetPosition().z, 0.7f);
    EXPECT_EQ(m_View.Released, 0);
    Passes(15);
    EXPECT_FLOAT_EQ(T().GetPosition().x, 3.0f);
    EXPECT_EQ(m_View.Orders, (std::vector<int>{10001, 0}));
    EXPECT_EQ(m_View.Released, 1);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"arrived"}));
    EXPECT_EQ(m_Controller->AnimationStateCount(), 0u);

    // A curve may overshoot: it is not clamped.
    const AnimationCurve overshoot = AnimationCurve::Linear(0, 0, 1, 2);
    m_Controller->PlayAnimation(&m_View, ViewMove(float2{0, 0}, float2{1, 0}, 0.5f, &overshoot, nullptr));
    // The curve ends at 2, so the final x is 0 + 2 * (1 - 0) = 2, beyond the target of 1. The
    // curve is passed by address and has to outlive these passes.
    Passes(31);
    EXPECT_FLOAT_EQ(T().GetPosition().x, 2.0f);
}

TEST_F(MotionStateTest, ANewStateCompletesTheRunningOnesOfItsChannelsOnly) {
    m_Controller->PlayAnimation(&m_View, ViewMove(float2{0, 0}, float2{4, 0}, 1.0f, nullptr, Tick("move 1")));
    m_Controller->PlayAnimation(
        &m_View, ViewScale{.From = {1, 1, 1}, .To = {2, 2, 2}, .Duration = 1.0f, .Callback = Tick("scale")});
    Passes(6);
    // The second move ends the first at its end frame (callback included) and starts from there.
    m_Controller->PlayAnimation(&m_View, ViewMove(float2{4, 4}, 1.0f, nullptr, Tick("move 2")));
    // The replaced move reports at once, within PlayAnimation. The scale uses another channel and
    // keeps running, which leaves two states.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"move 1"}));
    EXPECT_FLOAT_EQ(T().GetPosition().x, 4.0f);
    EXPECT_EQ(m_Controller->AnimationStateCount(), 2u);
    // One pass to start, 60 steps, and one more for the rounding shortfall. The scale began six
    // passes earlier, so it reports before the second move.
    Passes(62); // 60 steps of 1/60 s add up to a hair under a second
    EXPECT_EQ(m_Log, (std::vector<std::string>{"move 1", "scale", "move 2"}));
    EXPECT_FLOAT_EQ(T().GetPosition().y, 4.0f);
    EXPECT_FLOAT_EQ(T().GetLocalScale().x, 2.0f);
}

TEST_F(MotionStateTest, ZeroDurationEndsOnTheFirstPassAndARecycledViewEndsSilently) {
    m_Controller->PlayAnimation(
        &m_View, ViewScale{.From = {1, 1, 1}, .To = {3, 3, 1}, .Duration = 0.0f, .Callback = Tick("done")});
    Passes(2);
    EXPECT_FLOAT_EQ(T().GetLocalScale().x, 3.0f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"done"}));

    m_Controller->PlayAnimation(&m_View, ViewMove(float2{0, 0}, float2{5, 0}, 1.0f, nullptr, Tick("never")));
    Passes(3);
    m_View.VersionNow = 2; // recycled
    // Compared exactly afterwards: once the version differs, the state must not write the position
    // again, not even to its end frame.
    const float x = T().GetPosition().x;
    // Long enough for the move to have finished had it gone on, so the missing "never" shows that
    // its callback was dropped with the state.
    Passes(60);
    EXPECT_EQ(T().GetPosition().x, x);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"done"}));
    EXPECT_EQ(m_Controller->AnimationStateCount(), 0u);
}

TEST_F(MotionStateTest, BezierFlightsUseTheirControlPointsAndFixedDepth) {
    struct Case {
        const char* name;
        // kUnset marks a control point that is not given. Ctrl is an offset from the start and
        // Ctrl2 one from the end, so in the cubic case (0, 4) twice means the points (0, 4) and
        // (10, 8).
        float2 ctrl, ctrl2;
        float2 half; // position at half time
    };
    // The half-time positions work out as (6.5, 5) for the automatic case, (2.5, 3) for the
    // quadratic one and (5, 5) for the cubic one.
    const Case cases[] = {
        // Automatic control point of a rising flight: (0.8 across, twice the rise): (8, 8).
        {"automatic", {kUnset, kUnset}, {kUnset, kUnset}, {0.25f * 0 + 0.5f * 8 + 0.25f * 10, 0.5f * 8 + 0.25f * 4}},
        // Given control point.
        {"quadratic", {0, 4}, {kUnset, kUnset}, {0.25f * 0 + 0.5f * 0 + 0.25f * 10, 0.5f * 4 + 0.25f * 4}},
        // Two offsets: from + (0, 4) and to + (0, 4); at half: 0.125 p0 + 0.375 c1 + 0.375 c2 + 0.125 p3.
        {"cubic", {0, 4}, {0, 4}, {0.375f * 10 + 0.125f * 10, 0.375f * 4 + 0.375f * 8 + 0.125f * 4}},
    };
    for (const Case& c : cases) {
        // Each case starts at depth 0, so the 0.25 read later can only come from the flight's
        // PositionZ.
        T().SetPosition({0, 0, 0});
        BezierMove fly({0, 0}, {10, 4}, 1.0f);
        fly.Ctrl = c.ctrl;
        fly.Ctrl2 = c.ctrl2;
        fly.PositionZ = 0.25f;
        m_Controller->PlayAnimation(&m_View, fly);
        Passes(31);
        EXPECT_NEAR(T().GetPosition().x, c.half.x, 1e-3f) << c.name;
        EXPECT_NEAR(T().GetPosition().y, c.half.y, 1e-3f) << c.name;
        EXPECT_FLOAT_EQ(T().GetPosition().z, 0.25f) << c.name;
        // Together with the first 31 passes this makes 61 steps, one more than the nominal second,
        // so that rounding cannot leave the flight just short of its end.
        Passes(31);
        EXPECT_FLOAT_EQ(T().GetPosition().x, 10.0f) << c.name;
    }
}

TEST_F(MotionStateTest, ClipsTurnToThePlayedDirectionAndStretchToTheirDuration) {
    ViewAnimationClip clip;
    clip.Direction = EDirection::Right;
    clip.Length = 1.0f;
    // The clip is authored moving one unit to the right. Played Up, that offset turns into (0, 1),
    // so from (2, 3) the view ends at (2, 4) and passes (2, 3.5) half way.
    clip.PositionX = AnimationCurve::Linear(0, 0, 1, 1);
    struct Case {
        EDirection played;
        float2 end;
    };
    const Case cases[] = {
        {EDirection::Right, {3, 3}},
        {EDirection::Left, {1, 3}},
        {EDirection::Up, {2, 4}},
        {EDirection::Down, {2, 2}},
    };
    for (const Case& c : cases) {
        T().SetPosition({2, 3, 0});
        // The 1 s clip is squeezed into 0.5 s, so its curve is read at 0.5 after only 0.25 s of
        // play.
        m_Controller->PlayAnimation(&m_View, ViewClip(clip, {2, 3, 0}, c.played, 0.5f));
        Passes(16); // half of the stretched half second
        EXPECT_NEAR(T().GetPosition().x, (2 + c.end.x) / 2, 1e-4f) << static_cast<int>(c.played);
        EXPECT_NEAR(T().GetPosition().y, (3 + c.end.y) / 2, 1e-4f) << static_cast<int>(c.played);
        Passes(15);
        EXPECT_NEAR(T().GetPosition().x, c.end.x, 1e-4f) << static_cast<int>(c.played);
        EXPECT_NEAR(T().GetPosition().y, c.end.y, 1e-4f) << static_cast<int>(c.played);
    }
}

TEST_F(MotionStateTest, ClipDepthIsTakenOnceAtTheStart) {
    // The clip's origin lies 0.1 below its start depth: the view shifts by that once and stays there.
    ViewAnimationClip clip;
    clip.Length = 1.0f;
    // A flat curve gives the clip a position channel without moving the view, which leaves depth
    // as the only thing that changes.
    clip.PositionY = AnimationCurve::Linear(0, 0, 1, 0);
    T().SetPosition({0, 0, 0.3f});
    m_Controller->PlayAnimation(&m_View, ViewClip(clip, {0, 0, 0.1f}));
    Passes(10);
    EXPECT_NEAR(T().GetPosition().z, 0.4f, 1e-5f);
    // Still within the clip, at 59 steps of 60. Were the 0.1 added on every pass, the depth would
    // have drifted far from 0.3 + 0.1 = 0.4.
    Passes(50);
    EXPECT_NEAR(T().GetPosition().z, 0.4f, 1e-5f);
}

TEST_F(MotionStateTest, ClipChannelsFollowItsCurves) {
    ViewAnimationClip clip;
    clip.Length = 1.0f;
    clip.Order = AnimationCurve::Linear(0, 10, 1, 20);
    clip.Alpha = AnimationCurve::Linear(0, 1, 1, 0);
    clip.ScaleY = AnimationCurve::Linear(0, 1, 1, 0.5f);
    m_Controller->PlayAnimation(&m_View, ViewClip(clip, {0, 0, 0}));
    // A position move is not stopped by a clip without position curves.
    m_Controller->PlayAnimation(&m_View, ViewMove(float2{0, 0}, float2{1, 0}, 1.0f, nullptr, Tick("move")));
    Passes(62);
    // The view records each order and alpha it is given, so the last entry is the value at the
    // clip's end.
    EXPECT_EQ(m_View.Orders.back(), 20);
    EXPECT_FLOAT_EQ(m_View.Alphas.back(), 0.0f);
    // The clip has no X scale curve, so that axis keeps its value of 1 while Y shrinks to 0.5.
    EXPECT_FLOAT_EQ(T().GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(T().GetLocalScale().y, 0.5f);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"move"}));
    EXPECT_FLOAT_EQ(T().GetPosition().x, 1.0f);
}

TEST_F(MotionStateTest, RotationsBlendAndKitesFlyTheirPath) {
    m_Controller->PlayAnimation(
        &m_View, ViewRotation{.From = Quaternion::FromEulerZ(0), .To = Quaternion::FromEulerZ(90), .Duration = 1});
    Passes(31);
    EXPECT_NEAR(T().GetLocalRotation(), 45.0f, 0.01f);
    Passes(30);

    InitBoard(9, 9);
    ListHandle<Vector3> path = m_Controller->GetPool().GetList<Vector3>();
    path.Add({0, 0, 0});
    path.Add({2, 0, 0});
    m_Controller->PlayAnimation(&m_View, ViewFlyKite{.FlyPath = path,
                                                     .TargetCell = {5, 4},
                                                     .FlyTime = 1.0f,
                                                     .IsFirst = true,
                                                     .Callback = Tick("landed"),
                                                     .CompleteRecycleView = true});
    // Checked before any pass: the take-off sound comes from starting the flight, which is marked
    // IsFirst.
    EXPECT_EQ(m_Sounds.Played.back(), m_Config->SoundPlaneFly);
    Passes(31);
    // Half of the 1 s flight along a path two units long puts the view at x = 1, which is where
    // the second path begins.
    EXPECT_NEAR(T().GetPosition().x, 1.0f, 1e-3f);
    // A second flight on the same view takes over in the air: no landing, no release, no callback.
    ListHandle<Vector3> second = m_Controller->GetPool().GetList<Vector3>();
    second.Add({1, 0, 0});
    second.Add({1, 3, 0});
    m_Controller->PlayAnimation(
        &m_View,
        ViewFlyKite{.FlyPath = second, .FlyTime = 0.5f, .Callback = Tick("second"), .CompleteRecycleView = true});
    // Unlike a replaced ViewMove, which runs its callback when another takes over, the first kite
    // ends silently. Releasing here would give the view back while the second flight still uses
    // it.
    EXPECT_EQ(m_View.Released, 0);
    EXPECT_TRUE(m_Log.empty());
    Passes(31);
    EXPECT_NEAR(T().GetPosition().y, 3.0f, 1e-4f);
    // Exactly one release for two flights that both ask for it: only the one that lands gives the
    // view back.
    EXPECT_EQ(m_View.Released, 1);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"second"}));
    EXPECT_EQ(m_Sounds.Played.back(), m_Config->SoundPlaneLand);
}

} // namespace
} // namespace orvel::match3::view::test
