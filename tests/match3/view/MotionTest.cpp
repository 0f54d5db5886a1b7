#include "match3/view/animation/CatmullRom.h"
#include "match3/view/animation/ViewMotion.h"
#include "platform/ui/animation/AnimationClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvel::test {
namespace {

using match3::EDirection;
using match3::float2;
using namespace match3::view;
using platform::ui::Vector3;

TEST(MotionTest, EaseFollowsTheCurveUnclampedOrThePercentWithout) {
    const auto overshoot = platform::ui::AnimationCurve::Linear(0, 0, 1, 1.5f);
    EXPECT_FLOAT_EQ(Ease(nullptr, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Ease(&overshoot, 1.0f), 1.5f);
    EXPECT_FLOAT_EQ(Ease(&overshoot, 0.5f), 0.75f);
}

TEST(MotionTest, AutomaticBezierControlBulgesByDirectionOfTheFlight) {
    struct Case {
        float2 from, to, control;
    };
    const Case cases[] = {
        // Falling: a fifth across, as far above the start as the drop.
        {{0, 4}, {10, 0}, {2, 8}},
        // Rising or level: four fifths across, twice the rise above the start.
        {{0, 0}, {10, 3}, {8, 6}},
        {{2, 1}, {-2, 1}, {-1.2f, 1}},
    };
    for (const Case& c : cases) {
        const float2 got = BezierAutoControl(c.from, c.to);
        EXPECT_FLOAT_EQ(got.x, c.control.x);
        EXPECT_FLOAT_EQ(got.y, c.control.y);
    }
}

TEST(MotionTest, ClipsAuthoredForOneDirectionPlayInAllFour) {
    struct Case {
        EDirection authored, played;
        bool swap;
        float2 side;
    };
    const Case cases[] = {
        {EDirection::Right, EDirection::Right, false, {1, 1}},
        {EDirection::Right, EDirection::Left, false, {-1, 1}}, // mirrors x
        {EDirection::Right, EDirection::Up, true, {1, 1}},     // the x curve drives +y
        {EDirection::Right, EDirection::Down, true, {1, -1}},  // ... and -y
        {EDirection::Left, EDirection::Down, true, {1, 1}},
        {EDirection::Left, EDirection::Up, true, {1, -1}},
        {EDirection::Up, EDirection::Up, false, {1, 1}},
        {EDirection::Up, EDirection::Down, false, {1, -1}},
        {EDirection::Up, EDirection::Right, true, {1, 1}},
        {EDirection::Up, EDirection::Left, true, {-1, 1}},
        {EDirection::Down, EDirection::Left, true, {1, 1}},
        {EDirection::Down, EDirection::Right, true, {-1, 1}},
    };
    const Vector3 origin{0.5f, 0.2f, 0.1f};
    for (const Case& c : cases) {
        const ClipMapping m = MapClipDirection(c.authored, c.played, origin);
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.authored) << " -> " << static_cast<int>(c.played));
        EXPECT_EQ(m.SwapAxes, c.swap);
        EXPECT_EQ(m.Side.x, c.side.x);
        EXPECT_EQ(m.Side.y, c.side.y);
        // The origin's axes follow the curves; depth stays.
        EXPECT_EQ(m.Origin.x, c.swap ? origin.y : origin.x);
        EXPECT_EQ(m.Origin.y, c.swap ? origin.x : origin.y);
        EXPECT_EQ(m.Origin.z, origin.z);
    }
}

TEST(MotionTest, AxisModesAndOrderCurveValues) {
    EXPECT_EQ(XYMode(true, true), EXYMode::XY);
    EXPECT_EQ(XYMode(true, false), EXYMode::X);
    EXPECT_EQ(XYMode(false, true), EXYMode::Y);
    EXPECT_EQ(XYMode(false, false), EXYMode::None);

    struct Case {
        float value;
        int32_t order;
    };
    const Case cases[] = {
        {12.9f, 12},
        {-3.7f, -3},
        {10001.0f, 10001},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<int32_t>::min()},
        {3e9f, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OrderFromCurve(c.value), c.order) << c.value;
    }
}

TEST(MotionTest, RotationBlendsTheShortWayAndNormalises) {
    const Quaternion a = Quaternion::FromEulerZ(0);
    const Quaternion b = Quaternion::FromEulerZ(90);
    EXPECT_NEAR(Quaternion::Nlerp(a, b, 0.5f).EulerZ(), 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Nlerp(a, b, 2.0f).EulerZ(), 90.0f, 1e-3f); // clamped
    // 350 to 10 degrees passes through 0, not 180.
    const Quaternion q = Quaternion::Nlerp(Quaternion::FromEulerZ(350), Quaternion::FromEulerZ(10), 0.5f);
    EXPECT_NEAR(std::fmod(q.EulerZ() + 360.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
}

TEST(MotionTest, CatmullRomPathsSplitByLengthAndWalkTheirSegments) {
    // Segment 0 (from 0 to 1) is a third of the length of segment 1 on a straight line.
    const std::vector<Vector3> path = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
    std::vector<float> shares;
    CatmullRom::GetPathPercents(path, 10, shares);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_NEAR(shares[0] + shares[1], 1.0f, 1e-5f);
    EXPECT_GT(shares[1], shares[0]);

    // The ends of the walk are the ends of the path.
    const Vector3 start = CatmullRom::GetPoint(0.0f, path, shares);
    const Vector3 end = CatmullRom::GetPoint(1.0f, path, shares);
    EXPECT_NEAR(start.x, 0.0f, 1e-5f);
    EXPECT_NEAR(end.x, 4.0f, 1e-4f);
    // At exactly the first share the walk is at point 1; past the last share it clamps to the end.
    EXPECT_NEAR(CatmullRom::GetPoint(shares[0], path, shares).x, 1.0f, 1e-4f);
    EXPECT_NEAR(CatmullRom::GetPoint(1.5f, path, shares).x, 4.0f, 1e-4f);

    // Control points repeat the end points at both ends.
    Vector3 p0, p1, p2, p3;
    CatmullRom::GetControlPoints(0, path, p0, p1, p2, p3);
    EXPECT_EQ(p0.x, 0.0f);
    EXPECT_EQ(p3.x, 4.0f);
    CatmullRom::GetControlPoints(1, path, p0, p1, p2, p3);
    EXPECT_EQ(p0.x, 0.0f);
    EXPECT_EQ(p3.x, 4.0f);

    // Two points: one segment from the first to the second.
    const std::vector<Vector3> pair = {{0, 0, 0}, {0, 2, 0}};
    shares.clear();
    CatmullRom::GetPathPercents(pair, 10, shares);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_FLOAT_EQ(shares[0], 1.0f);
    EXPECT_NEAR(CatmullRom::GetPoint(0.5f, pair, shares).y, 1.0f, 1e-4f);

    // One point: no shares; the walk stays on it.
    shares.clear();
    const std::vector<Vector3> single = {{3, 3, 0}};
    CatmullRom::GetPathPercents(single, 10, shares);
    EXPECT_TRUE(shares.empty());
    EXPECT_EQ(CatmullRom::GetPoint(0.5f, single, shares).x, 3.0f);
}

TEST(MotionTest, ReflightPathsBendToStartWhereTheKiteIs) {
    std::vector<Vector3> path = {{2, 0, 0}, {3, 0, 0}, {4, 2, 0}};
    BendReflyPath(path, {0, 1, 0});
    // Full shift at the start, half in the middle, none at the end.
    EXPECT_EQ(path[0].x, 0.0f);
    EXPECT_EQ(path[0].y, 1.0f);
    EXPECT_EQ(path[1].x, 2.0f);
    EXPECT_EQ(path[1].y, 0.5f);
    EXPECT_EQ(path[2].x, 4.0f);
    EXPECT_EQ(path[2].y, 2.0f);

    // One point: the straight flight from the kite to it, no division by zero.
    std::vector<Vector3> single = {{5, 5, 0}};
    BendReflyPath(single, {1, 1, 0});
    ASSERT_EQ(single.size(), 2u);
    EXPECT_EQ(single[0].x, 1.0f);
    EXPECT_EQ(single[1].x, 5.0f);
    EXPECT_FALSE(std::isnan(single[1].y));
}

} // namespace
} // namespace orvel::test
