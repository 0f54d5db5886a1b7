// The kite: its blast and take-off, the curved path and the flight time, landing hits, re-targeting when the
// target goes away, flights launched together keeping to different cells (a multi-cell chip that needs
// several hits excepted), flights of a rainbow run and of carpet, and the kite combinations.

#include "match3/engine/chips/specials/ChipKite.h"
#include "support/AllocationCounter.h"

#include "KiteFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <set>

namespace orvel::match3 {
namespace {

using namespace test;

// Measures in the board plane and leaves z out. The path test checks separately that the inner
// points keep z at 0, so a path that left the plane would fail there and not in this length.
float Length(float3 a, float3 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// Fires the kite standing in the cell, as a tap does.
DestroyParam Fire(KiteBoard& board, int32_t x, int32_t y, int32_t swapKey = 0) {
    // SwapKey names the move on whose behalf the kite fires. Passing 7, for instance, makes
    // HasSwapKeyTimes(7) hold until the flight has landed, so a test can watch the move being held
    // open and released. Tests that do not look at the move leave it at 0.
    DestroyParam param;
    param.DestroyKey = board.run.Ctx().DestroyKeyGenerator.Generate();
    param.SwapKey = swapKey;
    board.At(x, y).Destroy(param, 0);
    return param;
}

TEST(KiteTest, ThePathTurnsFromUpRightTowardTheTargetAndEndsOnIt) {
    struct Case {
        float3 from;
        int2 to;
        float angleStep;
    };
    // The sign of angleStep picks the side the kite turns to. From the first heading of 45
    // degrees, -20 gives 25 and then 5 degrees, a turn toward higher x, while 20 gives 65 and then
    // 85. For a target at {6, 0} that is the short way and the long way round. The last case has
    // start and target on the same cell, so the kite has to leave it and come back.
    const Case cases[] = {
        {{0, 0, 0}, {6, 0}, -20.0f}, {{0, 0, 0}, {6, 0}, 20.0f},  {{2, 2, 0}, {0, 0}, -20.0f},
        {{2, 2, 0}, {0, 0}, 20.0f},  {{0, 0, 0}, {0, 8}, -20.0f}, {{3.4f, 1.7f, 0}, {3, 2}, 20.0f},
        {{0, 0, 0}, {0, 0}, 20.0f},
    };
    // One buffer serves all the cases, so GetVectors has to drop the previous path before it
    // writes the new one. Leftover points would show in the size comparison with the fresh vector
    // below.
    std::vector<float3> path;
    path.reserve(ChipKite::PathCapacity);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y << " step "
                                        << c.angleStep);
        ChipKite::GetVectors(c.from, c.to, 0.5f, c.angleStep, 50, path);
        ASSERT_GE(path.size(), 2u);
        // The first stored point is one step along the first heading, up and toward higher x.
        EXPECT_NEAR(path[0].x, c.from.x + 0.5f * std::sqrt(0.5f), 1e-5f);
        EXPECT_NEAR(path[0].y, c.from.y + 0.5f * std::sqrt(0.5f), 1e-5f);
        EXPECT_EQ(path.back(), (float3{static_cast<float>(c.to.x), static_cast<float>(c.to.y), 0.0f}));
        // The loop stops before the last segment. The final point is set onto the target wherever
        // the flight had got to, so the length of that last piece is not bound by the step.
        for (size_t i = 1; i + 1 < path.size(); ++i) {
            EXPECT_LE(Length(path[i - 1], path[i]), 0.5f + 1e-5f) << "point " << i;
            EXPECT_EQ(path[i].z, 0.0f);
        }
        // A path this long has a second turn to look at. The check also needs a kite that does not
        // yet face its target after the first point, or the second segment would be part of the
        // straight run. The cases above all start more than 21 degrees off.
        if (path.size() > 3) {
            // The second segment heads angleStep degrees further round: (-sin, cos) of (angleStep - 45).
            const float radians = (c.angleStep - 45.0f) * 3.14159265f / 180.0f;
            const float len = Length(path[0], path[1]);
            EXPECT_NEAR((path[1].x - path[0].x) / len, -std::sin(radians), 1e-4f);
            EXPECT_NEAR((path[1].y - path[0].y) / len, std::cos(radians), 1e-4f);
            EXPECT_NEAR(len, 0.5f - 0.5f / 50.0f, 1e-5f) << "the step shrinks by vectorStep / maxPoint per turn";
        }
        // This vector starts empty and without reserved room, unlike the reused one, so the
        // comparison also shows that the result does not depend on the capacity or earlier
        // contents of the buffer.
        std::vector<float3> again;
        ChipKite::GetVectors(c.from, c.to, 0.5f, c.angleStep, 50, again);
        ASSERT_EQ(again.size(), path.size());
        EXPECT_EQ(std::memcmp(again.data(), path.data(), path.size() * sizeof(float3)), 0) << "bit for bit";
    }
}

// The path, computed as it first was: the heading from sin and cos at every point and the facing test from
// acos. Replays depend on every bit of the path (its length gives the flight's frame count).
std::vector<float3> TurnEveryPointWithTrigonometry(float3 from, int2 to, float vectorStep, float angleStep,
                                                   int32_t maxPoint) {
    const auto add = [](float3 a, float3 b) { return float3{a.x + b.x, a.y + b.y, a.z + b.z}; };
    const auto scale = [](float3 a, float k) { return float3{a.x * k, a.y * k, a.z * k}; };
    const auto dot = [](float3 a, float3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const float3 target{static_cast<float>(to.x), static_cast<float>(to.y), 0.0f};
    // The last entry is a working position: each turn moves it one step on and then appends a copy
    // for the next turn to move. The start point is therefore overwritten in the first turn and
    // does not appear in the finished path.
    std::vector<float3> path{from};
    float step = vectorStep;
    // At most maxPoint - 2 turns are made, 48 for the 50 used here. A kite that has not come to
    // face its target by then goes from its last point to the target in one piece.
    for (int32_t i = 0; i < maxPoint - 2; ++i) {
        // Angle 0 points up the board and positive angles turn toward lower x, because the heading
        // is (-sin, cos). Starting at -45 degrees gives (0.707, 0.707) for i = 0. The angle is
        // worked out from i and not added up turn by turn, since a running sum would round
        // differently and change bits of the path.
        const float radians = (static_cast<float>(i) * angleStep - 45.0f) * (std::numbers::pi_v<float> / 180.0f);
        const float3 heading{-std::sin(radians), std::cos(radians), 0.0f};
        const float3 point = add(path[static_cast<size_t>(i)], scale(heading, step));
        path[static_cast<size_t>(i)] = point;
        path.push_back(point);
        const float3 toTarget{target.x - point.x, target.y - point.y, target.z - point.z};
        const float distance = std::sqrt(dot(toTarget, toTarget));
        // A point that practically sits on the target has no direction to it. The zero vector used
        // then makes the denominator below 0, the angle stays at 0, and the kite counts as facing
        // its target, so the turning ends without a division by zero.
        const float3 direction = distance > 1e-5f ? scale(toTarget, 1.0f / distance) : float3{};
        const float denominator = std::sqrt(dot(heading, heading) * dot(direction, direction));
        float degrees = 0.0f;
        if (denominator >= 1e-15f) {
            // Rounding can push the cosine of two nearly parallel vectors slightly past 1, where
            // acos returns NaN. A NaN would fail the facing test and keep the kite turning, so the
            // value is clamped first.
            const float cosine = std::clamp(dot(heading, direction) / denominator, -1.0f, 1.0f);
            degrees = std::acos(cosine) * (180.0f / std::numbers::pi_v<float>);
        }
        // Facing means within one turn plus a degree, 21 degrees for a step of 20. From {0, 0} to
        // {6, 0} with -20, the third point is about (1.28, 0.60), heading 5 degrees with the
        // target at about -7, so turning stops there. The 4.76 cells left give 9 straight points
        // of 0.5, and the target closes the path as its 13th point.
        if (degrees <= std::fabs(angleStep) + 1.0f) {
            // Within one step of the target no straight point is added, and the working copy at
            // the end of the path simply becomes the target. Otherwise the whole steps are laid
            // out and the remainder, less than one step apart from rounding, is covered by the
            // final point.
            if (distance > vectorStep) {
                const auto straight = static_cast<int32_t>(std::floor(distance / vectorStep));
                for (int32_t n = 0; n < straight; ++n) {
                    const float3 next = add(path.back(), scale(direction, vectorStep));
                    path.back() = next;
                    path.push_back(next);
                }
            }
            break;
        }
        // The turn steps shrink by 0.01 each for 0.5 and 50, so the curve tightens the longer it
        // lasts. The floor of 0.05 keeps the kite moving, since a step that reached 0 would leave
        // it turning on the spot.
        step = std::max(step - vectorStep / static_cast<float>(maxPoint), 0.05f);
    }
    path.back() = target;
    return path;
}

TEST(KiteTest, ThePathIsBitForBitThePathOfTrigonometryAtEveryPoint) {
    // Flights from cells and from points in flight to every cell of a 9 x 9 board, both turns, and turns the
    // game does not use.
    const float3 starts[] = {{0, 0, 0}, {4, 4, 0}, {8, 0, 0}, {3.4f, 1.7f, 0}, {7.93f, 8.41f, 0}, {-0.6f, 5.2f, 0}};
    const float steps[] = {20.0f, -20.0f, 15.0f, -33.0f};
    std::vector<float3> path;
    path.reserve(ChipKite::PathCapacity);
    int32_t compared = 0;
    for (const float3 from : starts) {
        for (const float angleStep : steps) {
            for (int32_t y = 0; y < 9; ++y) {
                for (int32_t x = 0; x < 9; ++x) {
                    ChipKite::GetVectors(from, {x, y}, 0.5f, angleStep, 50, path);
                    const std::vector<float3> expected =
                        TurnEveryPointWithTrigonometry(from, {x, y}, 0.5f, angleStep, 50);
                    ASSERT_EQ(path.size(), expected.size())
                        << from.x << "," << from.y << " to " << x << "," << y << " step " << angleStep;
                    // The bytes are compared because == on floats treats 0 and -0 as equal, and a
                    // tolerance would hide a changed last bit. The sizes are asserted first, so
                    // memcmp does not read past the shorter path.
                    ASSERT_EQ(std::memcmp(path.data(), expected.data(), path.size() * sizeof(float3)), 0)
                        << from.x << "," << from.y << " to " << x << "," << y << " step " << angleStep;
                    ++compared;
                }
            }
        }
    }
    // Guards against loops that quietly compare less than intended: 6 starts, 4 turns and 81
    // target cells make 1944 paths.
    EXPECT_EQ(compared, 6 * 4 * 81);
}

TEST(KiteTest, TheFlightTimeFollowsThePathLengthAndTheLeastFlightTime) {
    struct Case {
        int32_t speed;
        int32_t minFrame;
        int32_t frames;
    };
    // The expected frames fit length * 1000 / speed with the least flight time as a lower bound.
    // Three cells at speed 100 take 30 frames, which a minimum of 40 lifts to 40, and at speed 70
    // the 42.86 becomes 43. Speed 0 yields the minimum of 12, so it must not end in a division by
    // zero.
    const Case cases[] = {{100, 0, 30}, {100, 40, 40}, {150, 10, 20}, {150, 30, 30}, {70, 0, 43}, {0, 12, 12}};
    for (const Case& c : cases) {
        KiteBoard board({"1"}, {}, {}, [&](Match3Config& config) {
            config.BonusKiteFlySpeed = c.speed;
            config.BonusKiteFlyMinFrame = c.minFrame;
        });
        ChipKite::TickData* data = nullptr;
        board.run.Ctx().GetPool().Get(data);
        // The data comes straight from the pool here and no kite is launched, so the test supplies
        // the context and the path itself. MeasurePath has to follow the path assignment, because
        // the flight time and positions depend on the measured length.
        data->m_Context = &board.run.Ctx();
        data->m_FlyPath = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}; // 3 cells long
        data->MeasurePath();
        EXPECT_EQ(data->GetFlyFrame(), c.frames) << "speed " << c.speed << " least " << c.minFrame;

        struct Point {
            float percent;
            float3 pos;
        };
        // Percent is a share of the length and not of the point count. On this path of 3 cells
        // 0.25 is 0.75 along the first leg, and 0.5 is 1.5 cells, which is 0.5 up the second leg.
        // From 1.0 on the answer is the zero vector and not the end of the path, so a caller has
        // to treat arrival as a case of its own.
        for (const Point& p : {Point{0.0f, {0, 0, 0}}, Point{0.25f, {0.75f, 0, 0}}, Point{0.5f, {1, 0.5f, 0}},
                               Point{0.999f, {1, 1.997f, 0}}, Point{1.0f, {0, 0, 0}}, Point{1.5f, {0, 0, 0}}}) {
            const float3 pos = data->GetPos(p.percent);
            EXPECT_NEAR(pos.x, p.pos.x, 1e-4f) << p.percent;
            EXPECT_NEAR(pos.y, p.pos.y, 1e-4f) << p.percent;
        }
        data->RemoveReference();
    }
}

TEST(KiteTest, AFiredKiteBlastsItsNeighboursFliesToTheBestTargetAndHitsItOnArrival) {
    // Rows are written from the top down, so the last string is y = 0 and the kite stands at (0,
    // 0). The box at (4, 2) is out of reach of the blast, which leaves the landing as the one
    // thing that can remove it.
    KiteBoard board({"....B", "1....", "K1..."});
    const int32_t kiteKey = board.Top(0, 0)->Key;
    Chip* box = board.Top(4, 2);
    Fire(board, 0, 0, 7);

    const auto starts = board.Kites(EBonusActionType::FireKiteStart);
    const auto flies = board.Kites(EBonusActionType::FireKiteFly);
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(flies.size(), 1u);
    EXPECT_EQ(starts[0]->KiteChipKey, kiteKey);
    EXPECT_EQ(starts[0]->Index, 0);
    EXPECT_EQ(flies[0]->KiteKey, starts[0]->KiteKey);
    EXPECT_EQ(flies[0]->TargetCell, (int2{4, 2}));
    EXPECT_EQ(flies[0]->BonusType, config::EBonusType_None);
    ASSERT_NE(flies[0]->FlyPath, nullptr);
    EXPECT_EQ(flies[0]->FlyPath->back(), (float3{4, 2, 0}));
    const int32_t frames = flies[0]->FlyFrame;
    EXPECT_GE(frames, board.run.Config().BonusKiteFlyMinFrame);

    EXPECT_TRUE(board.At(0, 1).Chips().empty()) << "the blast takes the neighbours at once";
    EXPECT_TRUE(board.At(1, 0).Chips().empty());
    EXPECT_EQ(board.KiteTargets(), (std::vector<int2>{{4, 2}}));
    EXPECT_EQ(box->FlyKiteLockCount, 1);
    EXPECT_TRUE(board.Board().HasSwapKeyTimes(7)) << "the move lasts while the kite flies";

    // Stops one frame short of the landing. The cell must still be reserved and the box untouched,
    // so the next single tick pins the hit to exactly FlyFrame ticks after the launch.
    board.run.Tick(frames - 1);
    EXPECT_EQ(board.At(4, 2).Chips().size(), 1u);
    EXPECT_EQ(board.KiteTargets(), (std::vector<int2>{{4, 2}}));
    board.run.Tick();
    EXPECT_TRUE(board.At(4, 2).Chips().empty()) << "the box is hit on the landing frame";
    EXPECT_TRUE(board.KiteTargets().empty());
    EXPECT_FALSE(board.Board().HasSwapKeyTimes(7));
}

TEST(KiteTest, AKiteWhoseTargetGoesAwayTurnsToANewTargetFromWhereItIs) {
    KiteBoard board({"B...", "....", "....", "K..B"});
    board.Top(0, 3)->UpdateGrade(1); // worth 12, the other box 10
    Fire(board, 0, 0);
    ASSERT_EQ(board.Kites(EBonusActionType::FireKiteFly).size(), 1u);
    ASSERT_EQ(board.Kites(EBonusActionType::FireKiteFly)[0]->TargetCell, (int2{0, 3}));
    // Copied by value because it is needed again several ticks later, when the position reached on
    // the old path is rebuilt from it.
    const PoolVector<float3> firstPath = *board.Kites(EBonusActionType::FireKiteFly)[0]->FlyPath;
    const int32_t firstFrames = board.Kites(EBonusActionType::FireKiteFly)[0]->FlyFrame;

    board.run.Tick(5);
    EXPECT_TRUE(board.Kites(EBonusActionType::FireKiteRefly).empty()) << "no change while the target stands";
    DestroyParam other;
    // Takes the box away without a kite's landing, so the flight loses its target in mid-air and
    // has to find out on its next tick.
    board.At(0, 3).Remove(other); // taken by something else
    board.run.Tick();
    const auto reflies = board.Kites(EBonusActionType::FireKiteRefly);
    ASSERT_EQ(reflies.size(), 1u);
    EXPECT_EQ(reflies[0]->TargetCell, (int2{3, 0}));
    EXPECT_EQ(board.KiteTargets(), (std::vector<int2>{{3, 0}}));
    EXPECT_EQ(board.Top(3, 0)->FlyKiteLockCount, 1);
    // The new path starts one step up and right of the point reached on the old one at frame 6.
    ChipKite::TickData* old = nullptr;
    board.run.Ctx().GetPool().Get(old);
    old->m_FlyPath = firstPath;
    old->MeasurePath();
    // The kite still makes its move of frame 6 on the old path before it turns, so the share
    // travelled is 6 / firstFrames. Any path opens with the same step of 0.5 at 45 degrees, which
    // is why the new front lies 0.354 right of and above this point.
    const float3 reached = old->GetPos(6.0f / static_cast<float>(firstFrames));
    old->RemoveReference();
    const PoolVector<float3>& path = *reflies[0]->FlyPath;
    EXPECT_EQ(path.back(), (float3{3, 0, 0}));
    EXPECT_NEAR(path.front().x, reached.x + 0.5f * std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(path.front().y, reached.y + 0.5f * std::sqrt(0.5f), 1e-5f);
    EXPECT_GT(reached.y, 0.0f) << "the kite had left its cell";
    const int32_t frames = reflies[0]->FlyFrame;
    board.run.Tick(frames - 1);
    EXPECT_EQ(board.At(3, 0).Chips().size(), 1u) << "the frame count starts again on the new path";
    board.run.Tick();
    EXPECT_TRUE(board.At(3, 0).Chips().empty());
    EXPECT_TRUE(board.KiteTargets().empty());
}

TEST(KiteTest, KiteAndKiteLaunchThreeFlightsToThreeDifferentCells) {
    KiteBoard board({"B.B.B", ".....", "22...", "KK3.."});
    const int32_t toKite = board.Top(1, 0)->Key;
    // The cells are passed as from and to, and the blast is centred on the second one. (1, 1) and
    // (2, 0) touch (1, 0) and go, while (0, 1) touches just (0, 0) and stays. The 9 is the swap
    // key checked further down.
    ChipKite::ExecuteKiteKite(board.Board(), 9, board.At(0, 0), board.At(1, 0));
    EXPECT_TRUE(board.At(1, 1).Chips().empty()) << "the blast around toCell goes at once";
    EXPECT_TRUE(board.At(2, 0).Chips().empty());
    EXPECT_EQ(board.At(0, 1).Chips().size(), 1u) << "fromCell's own neighbour is outside the blast";
    EXPECT_TRUE(board.At(0, 0).IsLock()) << "both kite cells wait for the blast";
    EXPECT_TRUE(board.At(1, 0).IsLock());

    const auto starts = board.Kites(EBonusActionType::FireKiteStart);
    const auto flies = board.Kites(EBonusActionType::FireKiteFly);
    ASSERT_EQ(starts.size(), 3u);
    ASSERT_EQ(flies.size(), 3u);
    std::set<int32_t> keys;
    // Pairs are stored because std::set needs an ordering of its elements. The set drops repeats,
    // so finding three entries shows that no two flights share a cell, while which flight takes
    // which box is left open.
    std::set<std::pair<int32_t, int32_t>> targets;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(starts[i]->Index, i);
        EXPECT_EQ(starts[i]->KiteChipKey, i == 0 ? toKite : -1) << "only the first names the kite chip";
        EXPECT_EQ(starts[i]->BonusType, config::EBonusType_Kite);
        EXPECT_EQ(flies[i]->Index, i);
        keys.insert(flies[i]->KiteKey);
        targets.insert({flies[i]->TargetCell.x, flies[i]->TargetCell.y});
    }
    EXPECT_EQ(keys.size(), 3u);
    EXPECT_EQ(targets, (std::set<std::pair<int32_t, int32_t>>{{0, 3}, {2, 3}, {4, 3}}));
    EXPECT_TRUE(board.At(0, 0).Chips().empty()) << "both kites leave without their own effects";
    EXPECT_TRUE(board.At(1, 0).Chips().empty());

    int32_t longest = 0;
    for (const KiteParam* fly : flies) {
        longest = std::max(longest, fly->FlyFrame);
    }
    EXPECT_TRUE(board.Board().HasSwapKeyTimes(9));
    // The slowest of the three decides when the move may end, since the swap key stays counted
    // until the last flight has landed. Waiting for the first or last one launched could be too
    // short.
    board.run.Tick(longest);
    for (int32_t x : {0, 2, 4}) {
        EXPECT_TRUE(board.At(x, 3).Chips().empty()) << x;
    }
    EXPECT_FALSE(board.Board().HasSwapKeyTimes(9)) << "every flight gave the move back";
}

TEST(KiteTest, AMultiCellChipNeedingTwoHitsTakesTwoKitesButNotAThird) {
    // The big chip covers (3, 2) to (4, 3). Its raised priority makes it the preferred target over
    // the box at (2, 4), so the third flight goes to the box because the two hits needed are
    // already on their way and not because the box is worth more.
    KiteBoard board(
        {"..B..", ".....", ".....", ".....", "KK..."},
        [](FakeConfigProvider& p) {
            SetKitePriority(p, TestChip::FixedBig, {30, 30});
        },
        [](LevelBuilder& level) { level.Layer(3, 2, TestChip::FixedBig, 1); });
    Chip* big = board.Top(3, 2);
    ASSERT_EQ(big->GetNeedDestroyTimes(), 2);
    ChipKite::ExecuteKiteKite(board.Board(), 0, board.At(0, 0), board.At(1, 0));
    const auto flies = board.Kites(EBonusActionType::FireKiteFly);
    ASSERT_EQ(flies.size(), 3u);
    int onBig = 0;
    for (const KiteParam* fly : flies) {
        // The flights may aim at different cells of the chip, so membership is tested through the
        // chip's list of owned cells and not by comparing one position. The const_cast only fits
        // the pointer type that Contains takes.
        const Cell& target = board.At(fly->TargetCell.x, fly->TargetCell.y);
        onBig += big->GridOwners.Item->Contains(const_cast<Cell*>(&target)) ? 1 : 0;
    }
    EXPECT_EQ(onBig, 2) << "two kites on two of its cells";
    EXPECT_EQ(flies[2]->TargetCell, (int2{2, 4})) << "the third goes elsewhere";
    EXPECT_EQ(big->FlyKiteLockCount, 2);

    int32_t longest = 0;
    for (const KiteParam* fly : flies) {
        longest = std::max(longest, fly->FlyFrame);
    }
    // The key is saved before the flights land, because the chip may be gone afterwards and must
    // not be read through the old pointer. Comparing keys also tells it apart from other chips
    // that might stand in the four cells.
    const int32_t bigKey = big->Key;
    board.run.Tick(longest);
    for (int32_t x : {3, 4}) {
        for (int32_t y : {2, 3}) {
            for (const ChipHandle& chip : board.At(x, y).Chips()) {
                EXPECT_NE(chip.Key(), bigKey) << "both hits landed";
            }
        }
    }
}

TEST(KiteTest, AKiteReachedByARainbowRunOnlyFliesAndAvoidsTheRunsCells) {
    KiteBoard board({"B..B", "1K1."});
    Handle<CellSet> run = board.run.Ctx().GetPool().Get<CellSet>();
    // Puts one of the two boxes into the run's list up front. With (0, 1) spoken for, (3, 1) is
    // the box left to the kite, and the kite has to add that cell to the same list so that the run
    // does not pick it too.
    run.Item->Add(&board.At(0, 1));
    DestroyParam param;
    param.Source = EDestroySource::RainbowDestroy;
    param.DestroyKey = board.run.Ctx().DestroyKeyGenerator.Generate();
    param.RainbowDestroyCells = run;
    board.At(1, 0).Destroy(param, 0);

    EXPECT_EQ(board.At(0, 0).Chips().size(), 1u) << "no blast";
    EXPECT_EQ(board.At(2, 0).Chips().size(), 1u);
    const auto flies = board.Kites(EBonusActionType::FireKiteFly);
    ASSERT_EQ(flies.size(), 1u);
    EXPECT_EQ(flies[0]->TargetCell, (int2{3, 1}));
    EXPECT_TRUE(run.Item->Contains(&board.At(3, 1))) << "the run keeps off the kite's cell";
    // Gives up the test's own reference while the kite is still in the air. The flight must reach
    // its landing without relying on this handle.
    run.RemoveReference();
    board.run.Tick(flies[0]->FlyFrame);
    EXPECT_TRUE(board.At(3, 1).Chips().empty()) << "the flight outlives the run's list";
}

TEST(KiteTest, ACarpetSpreadingKiteKeepsFlyingToACellWithoutAChip) {
    // The row holds no chip but the kite, with carpet under it. The blast lays carpet on (1, 0),
    // so (2, 0) and (3, 0) are the cells still without it, and both are empty. A flight that took
    // an empty cell for a lost target would turn away on its first frame.
    KiteBoard board({"K..."}, {}, [](LevelBuilder& level) {
        level.Layer(0, 0, kCarpet);
        level.Goal(kCarpet, 4);
    });
    Fire(board, 0, 0);
    EXPECT_TRUE(board.At(1, 0).HasChip(config::EChipType_Carpet)) << "the blast spreads carpet";
    const auto flies = board.Kites(EBonusActionType::FireKiteFly);
    ASSERT_EQ(flies.size(), 1u);
    const int2 target = flies[0]->TargetCell;
    EXPECT_TRUE(target == (int2{2, 0}) || target == (int2{3, 0}));
    for (int i = 0; i + 1 < flies[0]->FlyFrame; ++i) {
        board.run.Tick();
        EXPECT_TRUE(board.Kites(EBonusActionType::FireKiteRefly).empty()) << "frame " << i;
    }
    board.run.Tick();
    EXPECT_TRUE(board.At(target.x, target.y).HasChip(config::EChipType_Carpet)) << "carpet where it lands";
}

TEST(KiteTest, AKiteCarryingABombThatFindsNoTargetEndsAtOnceAndGivesTheMoveBack) {
    KiteBoard board({"OK"});
    // Makes the count 1 before the flight adds its own. If the flight ends properly the count is
    // back at 1, and the single removal below brings it to 0. A flight that kept its count would
    // leave the move open for good.
    board.Board().AddSwapKeyTimes(5); // the move's own count, as the swap holds it
    ChipKite::ExecuteKiteBonus(board.Board(), 5, board.At(0, 0), board.At(1, 0), board.At(1, 0), board.At(0, 0),
                               config::EBonusType_Bomb);
    const auto flies = board.Kites(EBonusActionType::FireKiteFly);
    ASSERT_EQ(flies.size(), 1u);
    // The missing path is what marks a flight without a target. The target cell cannot do that,
    // because its value of (0, 0) is also a real cell of this board.
    EXPECT_EQ(flies[0]->FlyPath, nullptr);
    EXPECT_EQ(flies[0]->FlyFrame, 0);
    EXPECT_EQ(flies[0]->TargetCell, (int2{0, 0}));
    EXPECT_EQ(flies[0]->BonusType, config::EBonusType_Bomb);
    EXPECT_TRUE(board.At(0, 0).Chips().empty());
    EXPECT_TRUE(board.At(1, 0).Chips().empty());
    board.Board().RemoveSwapKeyTimes(5);
    EXPECT_FALSE(board.Board().HasSwapKeyTimes(5)) << "the flight gave its count back";
    board.run.Tick(60);
    EXPECT_EQ(board.BonusMessages(EBonusActionType::FireBomb), 0u);
    EXPECT_TRUE(board.KiteTargets().empty());
}

TEST(KiteTest, AKiteCarryingASpecialFiresItWhereItLands) {
    struct Case {
        const char* what;
        EBonusType bonusType;
        uint32_t bonusChip;
        EBonusActionType fired;
    };
    const Case cases[] = {
        {"a horizontal rocket", config::EBonusType_H_Rocket, kHRocket, EBonusActionType::FireRocket},
        {"a bomb", config::EBonusType_Bomb, kBomb, EBonusActionType::FireBomb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KiteBoard board({".....", ".....", "..BBB", ".....", "....."});
        board.run.Put(0, 0, kKite);
        board.run.Put(1, 0, c.bonusChip);
        const int32_t kiteKey = board.Top(0, 0)->Key;
        // The third cell is the one with the kite and the fourth the one with the special it
        // carries. The swipe here ends on the kite's cell, so the second and third arguments are
        // the same cell.
        ChipKite::ExecuteKiteBonus(board.Board(), 0, board.At(1, 0), board.At(0, 0), board.At(0, 0), board.At(1, 0),
                                   c.bonusType);
        const auto starts = board.Kites(EBonusActionType::FireKiteStart);
        const auto flies = board.Kites(EBonusActionType::FireKiteFly);
        ASSERT_EQ(starts.size(), 1u);
        ASSERT_EQ(flies.size(), 1u);
        EXPECT_EQ(starts[0]->KiteChipKey, kiteKey);
        EXPECT_EQ(flies[0]->BonusType, c.bonusType);
        EXPECT_EQ(flies[0]->TargetCell.y, 2) << "the row of boxes";
        const int2 target = flies[0]->TargetCell;
        board.run.Tick(flies[0]->FlyFrame - 1);
        EXPECT_EQ(board.BonusMessages(c.fired), 0u);
        board.run.Tick();
        ASSERT_EQ(board.BonusMessages(c.fired), 1u);
        for (IActionParam* param : board.run.Messages(EActionType::BonusAction)) {
            auto* bonus = static_cast<BonusActionParam*>(param);
            if (bonus->BonusActionType == c.fired) {
                EXPECT_EQ(bonus->Pos, target);
            }
        }
        // Gives the special time to spread after it fires. The boxes stand side by side in one
        // row, so a rocket along the row or a bomb clears the three of them whichever one the kite
        // landed on.
        board.run.Tick(40);
        for (int32_t x : {2, 3, 4}) {
            EXPECT_TRUE(board.At(x, 2).Chips().empty()) << x;
        }
    }
}

TEST(KiteTest, TheSameSeedFliesTheSamePaths) {
    auto fly = [] {
        KiteBoard board({"B.B.B", "..1..", "B..KB"});
        // Seeds after the board is built, so draws made during set-up cannot shift the sequence
        // the kite sees.
        board.run.Ctx().GetRandom().Init(11);
        Fire(board, 3, 0);
        const auto flies = board.Kites(EBonusActionType::FireKiteFly);
        // An ASSERT returns without a value and so cannot be used in this lambda, which returns
        // the path. The flight time is appended as one more point, letting a single memcmp cover
        // both path and frame count.
        EXPECT_EQ(flies.size(), 1u);
        std::vector<float3> path(flies[0]->FlyPath->begin(), flies[0]->FlyPath->end());
        path.push_back({static_cast<float>(flies[0]->FlyFrame), 0, 0});
        return path;
    };
    const std::vector<float3> a = fly();
    const std::vector<float3> b = fly();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float3)), 0);
}

TEST(KiteTest, AWarmFlightAllocatesNothing) {
    // A move left on the bottom row and an open goal keep the level playing.
    KiteBoard board({"B...B", ".....", "K....", "11211"}, {},
                    [](LevelBuilder& level) { level.Goal(5, 5); }); // colour 5 is not on the board
    auto frame = [&] {
        board.run.Ctx().Update();
        // Hands the messages of the frame back at once, so that later frames can use them again.
        // Without this each frame would need new ones and the count below could not stay at 0.
        for (IActionParam* param : board.run.Ctx().Actions) {
            param->Return();
        }
        board.run.Ctx().Actions.clear();
    };
    auto landed = [&]() -> int32_t {
        for (int32_t x : {0, 4}) {
            if (board.At(x, 3).Chips().empty()) {
                return x;
            }
        }
        return -1;
    };
    Fire(board, 0, 1);
    for (int i = 0; i < 120; ++i) {
        frame(); // warm-up: one whole flight
    }
    const int32_t first = landed();
    ASSERT_GE(first, 0);
    // The same kinds again, from the free lists.
    board.run.Put(first, 3, kBox);
    board.run.Put(0, 1, kKite);
    board.run.ReturnMessages();
    size_t allocations = 0;
    {
        AllocationCounter counter;
        Fire(board, 0, 1);
        for (int i = 0; i < 120; ++i) {
            frame();
        }
        // The count is read inside the scope and before the checks, so allocations made by the
        // test framework itself do not enter it.
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GE(landed(), 0) << "the second flight landed too";
}

TEST(KiteTest, TwoKitesSwipedTogetherLaunchThreeFlightsAndTheBoardSettlesWhenTheyHaveLanded) {
    LevelBuilder level(4, 4, 5);
    level.Rows({"2345", "3452", "1KK3", "4154"}).BirthRow(3).Goal(5, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    auto stable = [&] {
        for (int i = 0; i < 600; ++i) {
            run.Tick();
            // The state alone is not enough, because IsStable is also what tells whether kites are
            // still in the air. The bound of 600 ticks turns a board that does not settle into a
            // failed test instead of a hang.
            if (run.Board().IsState(Chessboard::EState::Stable) && run.Board().IsStable()) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(stable());
    // A swipe from (1, 1) onto (2, 1), entered once the board is at rest. It goes through the
    // normal touch input and so also covers the swap that leads to the kite combination, which the
    // tests above call directly.
    run.Ctx().TouchCells.push_back({1, 1, 2, 1});
    int starts = 0;
    std::set<int32_t> kiteKeys;
    // Stops after the first tick that shows a launch. Finding three starts therefore means that
    // the flights were launched together and not one after another.
    for (int i = 0; i < 100 && starts == 0; ++i) {
        run.Tick();
        for (IActionParam* param : run.Messages(EActionType::BonusAction)) {
            auto* bonus = static_cast<BonusActionParam*>(param);
            if (bonus->BonusActionType == EBonusActionType::FireKiteStart) {
                ++starts;
                kiteKeys.insert(static_cast<const KiteParam*>(bonus->BonusParam)->KiteKey);
                EXPECT_EQ(bonus->Pos, (int2{2, 1})) << "the flights leave from the cell swiped onto";
            }
        }
    }
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(kiteKeys.size(), 3u);
    EXPECT_FALSE(run.Board().IsStable()) << "the board waits for the kites";
    EXPECT_TRUE(stable());
    // The level starts with 5 moves and the swipe costs one. The three flights it launches cost no
    // further moves.
    EXPECT_EQ(run.Board().LeftSteps(), 4u);
}

} // namespace
} // namespace orvel::match3
