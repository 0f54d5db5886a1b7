// Booster prop views: the dart's and the bowling ball's paths, and every prop view playing from the
// use-prop message to its end, when it gives its owner's reference back and leaves nothing on the board.

#include "ViewFixture.h"

#include "match3/view/props/PropPaths.h"
#include "match3/view/props/ViewPropBowlingConfig.h"
#include "match3/view/props/ViewPropConfig.h"
#include "match3/view/props/ViewPropDartConfig.h"
#include "match3/view/props/ViewSwapClawsConfig.h"
#include "match3/view/views/View.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>

namespace orvel::match3::view::test {
namespace {

using platform::ui::Transform;
using platform::ui::Vector3;

constexpr float kEps = 1e-4f;

// --- paths ---

struct DartCase {
    const char* name;
    int2 pos1, pos2;
    int32_t delayFrame, intervalFrame;
    float fromX, delay, flyTime;
};

TEST(PropPaths, ADartStartsLeftOfTheRowAndEndsInFrontOfTheBoard) {
    const DartCase cases[] = {
        {"one cell", {3, 2}, {3, 2}, 15, 2, -2.16f, 0.25f, 2.0f / 60.0f},
        {"whole row of nine", {0, 4}, {8, 4}, 15, 2, -11.44f, 0.25f, 18.0f / 60.0f},
        {"no delay", {0, 0}, {2, 0}, 0, 6, -4.48f, 0.0f, 0.3f},
    };
    for (const DartCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DartPath path = DartPath::For(c.pos1, c.pos2, c.delayFrame, c.intervalFrame);
        EXPECT_NEAR(path.From.x, c.fromX, kEps);
        EXPECT_NEAR(path.To.x, -1.0f, kEps);
        EXPECT_EQ(path.From.y, 0.0f);
        EXPECT_NEAR(path.Delay, c.delay, kEps);
        EXPECT_NEAR(path.FlyTime, c.flyTime, kEps);
        // Still at the start through the delay, half way at half the flight, at the board after it and later.
        EXPECT_NEAR(path.PositionAt(c.delay).x, c.fromX, kEps);
        EXPECT_NEAR(path.PositionAt(c.delay + c.flyTime / 2).x, (c.fromX - 1.0f) / 2, kEps);
        EXPECT_NEAR(path.PositionAt(c.delay + c.flyTime).x, -1.0f, kEps);
        EXPECT_NEAR(path.PositionAt(c.delay + c.flyTime * 3).x, -1.0f, kEps);
    }
}

TEST(PropPaths, ADartWithNoFlightTimeIsThereRightAfterTheDelay) {
    const DartPath path = DartPath::For({0, 0}, {4, 0}, 6, 0);
    EXPECT_EQ(path.ProgressAt(0.1f), 0.0f);
    EXPECT_GT(path.ProgressAt(0.11f), 1.0f);
    EXPECT_NEAR(path.PositionAt(0.11f).x, -1.0f, kEps);
}

struct BowlingCase {
    const char* name;
    float time;
    float progress, y;
};

TEST(PropPaths, ABowlingBallRollsPastTheLastRowAndEndsAtOneAndAHalf) {
    // Three rows, 4 frames a row after 6 frames: 0.1 s of waiting, then 0.2 s a run of the column.
    const BowlingPath path = BowlingPath::For({2, 0}, {2, 2}, 6, 4);
    EXPECT_NEAR(path.To.y, 3.48f, kEps);
    EXPECT_NEAR(path.Duration, 0.2f, kEps);
    const BowlingCase cases[] = {
        {"waiting", 0.05f, 0.0f, 0.0f},           {"starts", 0.1f, 0.0f, 0.0f},         {"half way", 0.2f, 0.5f, 1.74f},
        {"past the last row", 0.3f, 1.0f, 3.48f}, {"where it goes", 0.4f, 1.5f, 5.22f},
    };
    for (const BowlingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(path.ProgressAt(c.time), c.progress, kEps);
        EXPECT_NEAR(path.PositionAt(c.time).y, c.y, kEps);
        EXPECT_EQ(path.PositionAt(c.time).x, 0.0f);
    }
}

TEST(PropPaths, ABowlingBallWithNoRollTimeEndsAtOnceAfterItsDelay) {
    const BowlingPath path = BowlingPath::For({0, 0}, {0, 8}, 6, 0);
    EXPECT_EQ(path.ProgressAt(0.05f), 0.0f);
    EXPECT_EQ(path.ProgressAt(0.1f), BowlingPath::kEndProgress);
}

// --- views ---

class PropViewTest : public ViewFixture {
protected:
    PropViewTest() {
        InitBoard(9, 9);
        m_Controller->ViewSpawner()->Preload(m_Config->PreloadViews);
        while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
        }
    }

    void Frame() {
        m_Controller->OnUpdate(false);
        RunFrame();
        m_Controller->OnAnimationStateUpdate();
    }
    // Frames until the view is back in its pool (at most `cap`); the frames it took, or -1.
    int FramesUntilReleased(const Handle<View>& view, int cap = 600) {
        for (int frame = 1; frame <= cap; ++frame) {
            Frame();
            if (!view.IsVaild()) {
                return frame;
            }
        }
        return -1;
    }
    // The use-prop message; the handler keeps no reference on the view it spawns.
    void Use(EPropId prop, int2 pos1, int2 pos2 = {}, int32_t delayFrame = 0, int32_t intervalFrame = 0) {
        UsePropParam param;
        param.PropId = prop;
        param.Pos1 = pos1;
        param.Pos2 = pos2;
        param.DelayFrame = delayFrame;
        param.IntervalFrame = intervalFrame;
        m_Controller->ExecuteActions({&param});
    }
    // No instance of that kind is left on the board: each was parked (a pooled key) or destroyed.
    template <class Config> bool NoneLeft() {
        RunFrame(); // destroyed objects go at the end of a frame
        size_t shown = 0;
        m_Root->ForEachComponentInChildren<Config>([&shown](Config&) { ++shown; });
        return shown == 0;
    }
    // The shown configuration of that kind, with a handle on its owner (empty when none shows).
    template <class Config> Config* Live(Handle<View>& owner) {
        Config* found = nullptr;
        m_Root->ForEachComponentInChildren<Config>([&found](Config& config) {
            if (config.ViewOwner != nullptr) {
                found = &config;
            }
        });
        owner = found != nullptr ? Handle<View>(*found->ViewOwner) : Handle<View>();
        return found;
    }
    platform::ui::Vector3 LocalOf(const platform::Component* part) const {
        return Transform::Of(part->GetGameObject())->GetLocalPosition();
    }
};

TEST_F(PropViewTest, TheHammerAndRefreshPlayTheirAnimationOnceAndGo) {
    struct Case {
        const char* name;
        EPropId prop;
        Vector3 at;
    };
    const Case cases[] = {
        {"hammer", EPropId::Hammer, m_Controller->GetPos(int2{2, 6})},
        {"refresh", EPropId::Refresh, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(c.prop, {2, 6});
        Handle<View> owner;
        ViewPropConfig* prop = Live<ViewPropConfig>(owner);
        ASSERT_NE(prop, nullptr);
        ASSERT_NE(prop->Skeleton(), nullptr);
        const auto current = prop->Skeleton()->GetAnimationState().GetCurrent(0);
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->GetAnimationName(), prop->InitAnimationName);
        EXPECT_FALSE(current->GetLoop());
        const Vector3 at = Transform::Of(prop->GetGameObject())->GetPosition();
        EXPECT_NEAR(at.x, c.at.x, kEps);
        EXPECT_NEAR(at.y, c.at.y, kEps);
        // Gone when the animation completes, not before.
        const int frames = FramesUntilReleased(owner);
        EXPECT_NEAR(frames, current->GetAnimationDuration() * 60.0f, 2.0f);
        EXPECT_TRUE(NoneLeft<ViewPropConfig>());
    }
}

TEST_F(PropViewTest, TheDartFliesAlongTheRowIntoTheBoardAndTheBoardEndsTheView) {
    // A row of nine, 15 frames of waiting and 2 a cell: the dart arrives after 0.25 + 0.3 s.
    Use(EPropId::Dart, {0, 4}, {8, 4}, 15, 2);
    Handle<View> owner;
    ViewPropDartConfig* dart = Live<ViewPropDartConfig>(owner);
    ASSERT_NE(dart, nullptr);
    ASSERT_NE(dart->Dart(), nullptr);
    const Vector3 at = Transform::Of(dart->GetGameObject())->GetPosition();
    EXPECT_NEAR(at.x, m_Controller->GetPos(int2{9, 4}).x, kEps);
    EXPECT_NEAR(LocalOf(dart->Dart()).x, -11.44f, kEps);
    for (int i = 0; i < 15; ++i) {
        Frame();
    }
    EXPECT_NEAR(LocalOf(dart->Dart()).x, -11.44f, kEps) << "the dart waits out its delay";
    for (int i = 0; i < 9; ++i) {
        Frame();
    }
    EXPECT_NEAR(LocalOf(dart->Dart()).x, (-11.44f - 1.0f) / 2, 0.05f) << "half way after half the flight";
    for (int i = 0; i < 12; ++i) {
        Frame();
    }
    EXPECT_NEAR(LocalOf(dart->Dart()).x, -1.0f, kEps);
    EXPECT_FALSE(dart->IsFlying());
    EXPECT_TRUE(owner.IsVaild()) << "the board's appear animation still plays";
    const int frames = FramesUntilReleased(owner);
    EXPECT_GT(frames, 0);
    EXPECT_TRUE(NoneLeft<ViewPropDartConfig>());
}

TEST_F(PropViewTest, TheBowlingBallRollsUpTheColumnAndTheViewGoesOnceAtOneAndAHalf) {
    // Nine rows, 15 frames of waiting and 2 a row: t reaches 1.5 after 15 + 27 frames.
    Use(EPropId::Bowling, {3, 0}, {3, 8}, 15, 2);
    Handle<View> owner;
    ViewPropBowlingConfig* bowling = Live<ViewPropBowlingConfig>(owner);
    ASSERT_NE(bowling, nullptr);
    ASSERT_NE(bowling->Ball(), nullptr);
    EXPECT_NEAR(Transform::Of(bowling->GetGameObject())->GetPosition().y, m_Controller->GetPos(int2{3, 0}).y, kEps);
    const auto throwing = bowling->Bowling()->GetAnimationState().GetCurrent(0);
    ASSERT_NE(throwing, nullptr);
    EXPECT_EQ(throwing->GetAnimationName(), bowling->m_BowlingAnimation);
    for (int i = 0; i < 15 + 18; ++i) {
        Frame();
    }
    EXPECT_NEAR(LocalOf(bowling->Ball()).y, 9 * 1.16f, 0.05f) << "one cell past the last row at t = 1";
    EXPECT_NEAR(FramesUntilReleased(owner), 9, 1) << "t reaches 1.5 in the 42nd frame";
    EXPECT_TRUE(NoneLeft<ViewPropBowlingConfig>());

    // The next ball lives its own full run.
    Use(EPropId::Bowling, {5, 0}, {5, 8}, 15, 2);
    Handle<View> again;
    bowling = Live<ViewPropBowlingConfig>(again);
    ASSERT_NE(bowling, nullptr);
    EXPECT_NEAR(LocalOf(bowling->Ball()).y, 0.0f, kEps);
    EXPECT_NEAR(FramesUntilReleased(again), 15 + 27, 1);
}

TEST_F(PropViewTest, SwapClawsPlayTheirDirectionsStateAndGoWhenItEnds) {
    struct Case {
        EDirection direction;
        const char* state;
    };
    const Case cases[] = {{EDirection::Right, "swap_h"},
                          {EDirection::Left, "swap_h"},
                          {EDirection::Up, "swap_v"},
                          {EDirection::Down, "swap_v"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Handle<View> claws = m_Controller->ViewSpawner()->SpawnViewByReference<View>(m_Config->SwapClawsView);
        auto* config = dynamic_cast<ViewSwapClawsConfig*>(claws.Item->GetViewConfig());
        ASSERT_NE(config, nullptr);
        config->PlayAnimation(c.direction);
        Frame();
        ASSERT_NE(config->m_Animator, nullptr);
        EXPECT_TRUE(config->m_Animator->GetCurrentAnimatorStateInfo(0).IsName(c.state));
        const int frames = FramesUntilReleased(claws);
        EXPECT_GT(frames, 30);
        EXPECT_LT(frames, 45);
        EXPECT_TRUE(NoneLeft<ViewSwapClawsConfig>());
    }
}

} // namespace
} // namespace orvel::match3::view::test
