// The rainbow special: which colour and cells it strikes, in which order, when each bolt arrives and when
// the targets go, and what it leaves for afterwards.

#include "SpecialsRecorder.h"
#include "match3/engine/chips/specials/ChipRainbow.h"
#include "match3/engine/core/runtime/Context.h"

#include <gtest/gtest.h>

#include <array>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::BonusEvent;
using test::kBomb;
using test::LevelBuilder;
using test::SpecialsRecorder;

// Rows never match: 1 2 3 4 repeated, every other row shifted by two. The rainbow stands at (2, 2).
//   y4 1 2 3 4 1
//   y3 3 4 1 2 3
//   y2 1 2 W 4 1
//   y1 3 4 1 2 3
//   y0 1 2 3 4 1
LevelBuilder RainbowBoard() {
    LevelBuilder level(5, 5);
    level.Rows({"12341", "34123", "12W41", "34123", "12341"}).Goal(5, 30);
    return level;
}

// A scheduled call first runs on the tick after it was added, then waits its delay.
int ScheduledFrame(int32_t delay) {
    // Delay 0 runs on frame 1 and delay 11 on frame 12, counted from the call that started the
    // strike.
    return delay + 1;
}

// Builds the hit of a swap with a chip of the given colour. The keys come fresh from the run's
// generators, so this swap key can be followed on the board with HasSwapKeyTimes.
DestroyParam SwapParam(BoardRun& run, EColor color) {
    DestroyParam param;
    param.DestroyKey = run.Ctx().DestroyKeyGenerator.Generate();
    param.SwapKey = run.Ctx().SwapKeyGenerator.Generate();
    param.SwapFromColor = color;
    return param;
}

TEST(RainbowTest, BoltsGoTopRowFirstOneIntervalApartAndTheTargetsGoTogetherAtTheEnd) {
    BoardRun run;
    ASSERT_TRUE(run.Start(RainbowBoard().level));
    const Match3Config& config = run.Config();
    const int32_t rainbowKey = run.At(2, 2).Chips().front().Key();
    const std::vector<int2> targets = {{1, 4}, {3, 3}, {1, 2}, {3, 1}, {1, 0}};
    // Keys are taken while the chips still stand, since the cells are empty by the time the
    // destroy events are matched against them.
    std::vector<int32_t> keys;
    for (const int2 pos : targets) {
        keys.push_back(run.At(pos.x, pos.y).Chips().front().Key());
    }

    SpecialsRecorder recorder(run);
    DestroyParam param = SwapParam(run, config::EColor_Color2);
    run.At(2, 2).Destroy(param, 0);
    recorder.Read();

    const auto begins = recorder.Of(EBonusActionType::FireRainbowBegin);
    ASSERT_EQ(begins.size(), 1u);
    const BonusEvent& begin = begins[0];
    EXPECT_EQ(begin.Pos, (int2{2, 2}));
    EXPECT_EQ(begin.ChipKey, rainbowKey);
    EXPECT_EQ(begin.SelectCells, targets) << "rows from the top down, x upward";
    EXPECT_EQ(begin.IntervalFame, config.BonusRainbowLightningIntervalFrame);
    // trunc(1000 * distance) / speed: sqrt(5) cells -> 2236 / 200 = 11, sqrt(2) -> 7, one cell -> 5.
    EXPECT_EQ(begin.MoveFrames, (std::vector<int32_t>{11, 7, 5, 7, 11}));
    // From the call on, the targets and the rainbow's own cell are locked and the swap key is
    // counted on the board. The last checks of the test look for the release of that cell and the
    // key.
    for (const int2 pos : targets) {
        EXPECT_TRUE(run.At(pos.x, pos.y).IsLock());
    }
    EXPECT_TRUE(run.At(2, 2).IsLock());
    EXPECT_TRUE(run.Board().HasSwapKeyTimes(param.SwapKey));

    // Bolt i starts i intervals after the first, so arrival is travel plus wait: 11, 7 + 3 = 10, 5
    // + 6 = 11, 7 + 9 = 16 and 11 + 12 = 23. The latest, 23, decides the end.
    int32_t maxFrame = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        maxFrame = std::max(maxFrame, begin.MoveFrames[i] + static_cast<int32_t>(i) * 3);
    }
    // The strike ends a fixed pause after the last arrival, but not before the configured minimum,
    // which matters for few or near targets.
    const int32_t endDelay = std::max(maxFrame + config.BonusRainbowDelayFireFrame, config.BonusRainbowMinFrame);
    // Stops one frame short of the end: delay D runs on frame D + 1, so after D ticks no target
    // may be gone yet. DestroyFrame gives -1 for a key without a destroy event.
    recorder.Tick(ScheduledFrame(endDelay) - 1);
    EXPECT_TRUE(recorder.Of(EBonusActionType::FireRainbowEnd).empty());
    for (const int32_t key : keys) {
        EXPECT_EQ(recorder.DestroyFrame(key), -1);
    }
    recorder.Tick();

    const auto reaches = recorder.Of(EBonusActionType::FireRainbowLightningReach);
    ASSERT_EQ(reaches.size(), targets.size());
    for (size_t i = 0; i < targets.size(); ++i) {
        const int32_t delay = begin.MoveFrames[i] + static_cast<int32_t>(i) * config.BonusRainbowLightningIntervalFrame;
        // Events are looked up by cell, since arrival order differs from target order: with an
        // interval of 3, the second bolt arrives after 10 frames and the first after 11.
        const auto it = std::find_if(reaches.begin(), reaches.end(),
                                     [&](const BonusEvent& event) { return event.Pos == targets[i]; });
        ASSERT_NE(it, reaches.end());
        EXPECT_EQ(it->Frame, ScheduledFrame(delay)) << "target " << i;
        EXPECT_EQ(it->RainbowKey, begin.RainbowKey);
        EXPECT_EQ(it->ChipKey, keys[i]);
    }
    const auto ends = recorder.Of(EBonusActionType::FireRainbowEnd);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].Frame, ScheduledFrame(endDelay));
    EXPECT_EQ(ends[0].BonusType, config::EBonusType_None);
    // The bolts arrive on different frames but the chips go on one shared frame, so a target
    // reached early keeps its chip until the end.
    for (const int32_t key : keys) {
        EXPECT_EQ(recorder.DestroyFrame(key), ScheduledFrame(endDelay));
    }
    EXPECT_FALSE(run.At(2, 2).IsLock());
    EXPECT_FALSE(run.Board().HasSwapKeyTimes(param.SwapKey));
    // Nothing of another colour.
    EXPECT_EQ(recorder.Destroys.size(), targets.size() + 1);
}

TEST(RainbowTest, WithoutASwappedColourItStrikesTheMostFrequentColour) {
    BoardRun run;
    ASSERT_TRUE(run.Start(RainbowBoard().level));
    SpecialsRecorder recorder(run);
    recorder.Tap(2, 2);
    const auto begins = recorder.Of(EBonusActionType::FireRainbowBegin);
    ASSERT_EQ(begins.size(), 1u);
    // Colour 1 stands in eight cells, 2 and 4 in five, 3 in four.
    EXPECT_EQ(begins[0].SelectCells,
              (std::vector<int2>{{0, 4}, {4, 4}, {2, 3}, {0, 2}, {4, 2}, {2, 1}, {0, 0}, {4, 0}}));
}

// Feeds the counts through UpdateMaxColorCount in ascending colour order while it keeps a running
// first and second place. An equal count must not displace the leader, which is how the lower
// number wins a tie.
TEST(RainbowTest, MostFrequentColourPrefersTheLowerNumberOnATieAndNeverACountOfZero) {
    struct Case {
        std::array<int32_t, 6> counts;
        int32_t color;
    };
    // Counts are listed from colour 1. In {1, 3, 2, 3, 0, 2} colour 2 leads with 3 and colour 4
    // only equals it, so 2 stays. In {2, 7, 7, 7, 1, 9} colour 2 leads until colour 6 brings 9.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, 0}, {{5, 5, 0, 0, 0, 0}, 1}, {{3, 5, 5, 0, 0, 0}, 2}, {{0, 0, 0, 0, 0, 1}, 6},
        {{2, 7, 7, 7, 1, 9}, 6}, {{4, 4, 4, 4, 4, 4}, 1}, {{1, 3, 2, 3, 0, 2}, 2},
    };
    for (const Case& c : cases) {
        int32_t firstColor = 0, firstCount = 0, secondColor = 0, secondCount = 0;
        for (int32_t color = 1; color <= 6; ++color) {
            ChipRainbow::UpdateMaxColorCount(firstColor, firstCount, secondColor, secondCount, color,
                                             c.counts[static_cast<size_t>(color - 1)]);
        }
        EXPECT_EQ(firstCount > 0 ? firstColor : 0, c.color)
            << c.counts[0] << c.counts[1] << c.counts[2] << c.counts[3] << c.counts[4] << c.counts[5];
    }
}

TEST(RainbowTest, FewCloseTargetsStillWaitTheLeastDelayAndNoTargetEndsAfterItToo) {
    // Colour 1 gives a single target one cell away, and colour 6 gives none. Both strikes must end
    // by the same minimum delay, so an empty target list may neither end the strike early nor
    // leave it open.
    for (const EColor color : {config::EColor_Color1, config::EColor_Color6}) {
        SCOPED_TRACE(static_cast<int>(color));
        LevelBuilder level(3, 1);
        level.Rows({"W12"}).Goal(5, 30);
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        SpecialsRecorder recorder(run);
        DestroyParam param = SwapParam(run, color);
        run.At(0, 0).Destroy(param, 0);
        recorder.Read();
        recorder.Tick(ScheduledFrame(run.Config().BonusRainbowMinFrame));
        const auto ends = recorder.Of(EBonusActionType::FireRainbowEnd);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].Frame, ScheduledFrame(run.Config().BonusRainbowMinFrame));
        EXPECT_EQ(run.At(1, 0).Chips().empty(), color == config::EColor_Color1);
        EXPECT_FALSE(run.At(0, 0).IsLock());
    }
}

TEST(RainbowTest, ThePendingSpecialOfTheMatchSpawnsAfterTheStrike) {
    BoardRun run;
    ASSERT_TRUE(run.Start(RainbowBoard().level));
    // The bomb will be born in this same cell, so the old chip is followed by key and not by
    // position.
    const int32_t targetKey = run.At(1, 2).Chips().front().Key();
    DestroyParam param = SwapParam(run, config::EColor_Color2);
    // The spawn cell is itself one of the targets, so a bomb placed there before the end would
    // meet a chip that is still to be destroyed.
    param.SpawnBonusData = {&run.At(1, 2), config::EBonusType_Bomb};
    run.At(2, 2).Destroy(param, 0);
    int destroyIndex = -1;
    int birthIndex = -1;
    // Ticks until the birth message shows up, 80 frames at most; the assertion after the loop
    // catches a bomb that did not come. Messages are scanned in list order, so destroyIndex is set
    // before an orderly birth is seen.
    for (int frame = 0; frame < 80 && birthIndex < 0; ++frame) {
        run.Tick();
        const auto& messages = run.Messages();
        for (size_t i = 0; i < messages.size(); ++i) {
            if (messages[i]->ActionType() == EActionType::ChipDestroy &&
                static_cast<ChipDestroyParam*>(messages[i])->Key == targetKey) {
                destroyIndex = static_cast<int>(i);
            }
            if (messages[i]->ActionType() == EActionType::ChipBirth &&
                static_cast<ChipBirthParam*>(messages[i])->Info.ChipId == kBomb) {
                birthIndex = static_cast<int>(i);
                EXPECT_GE(destroyIndex, 0) << "destroyed in the same frame, first";
            }
        }
    }
    ASSERT_GE(birthIndex, 0);
    EXPECT_LT(destroyIndex, birthIndex);
    EXPECT_TRUE(run.At(1, 2).HasChip(kBomb));
}

TEST(RainbowTest, ATargetEmptiedInTheMeantimeIsPassedAndTheOthersStillGo) {
    BoardRun run;
    ASSERT_TRUE(run.Start(RainbowBoard().level));
    std::vector<int32_t> keys;
    for (const int2 pos : {int2{3, 3}, int2{1, 2}, int2{3, 1}, int2{1, 0}}) {
        keys.push_back(run.At(pos.x, pos.y).Chips().front().Key());
    }
    SpecialsRecorder recorder(run);
    DestroyParam param = SwapParam(run, config::EColor_Color2);
    run.At(2, 2).Destroy(param, 0);
    // Something else takes the first target before the end.
    DestroyParam other;
    run.At(1, 4).Remove(other);
    recorder.Tick(60);
    ASSERT_EQ(recorder.Of(EBonusActionType::FireRainbowEnd).size(), 1u);
    const int endFrame = recorder.Of(EBonusActionType::FireRainbowEnd)[0].Frame;
    for (const int32_t key : keys) {
        EXPECT_EQ(recorder.DestroyFrame(key), endFrame);
    }
    // The emptied cell was a target too, so it must not stay locked although no chip is left there
    // to destroy.
    EXPECT_FALSE(run.At(1, 4).IsLock());
}

TEST(RainbowTest, TheFactoryMakesRainbows) {
    LevelBuilder level(1, 1);
    level.Rows({"W"}).Goal(5, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    // The cast gives null for a chip of another class, so this checks the class built for the W
    // layer.
    EXPECT_NE(dynamic_cast<ChipRainbow*>(run.At(0, 0).Chips().front().GetChip()), nullptr);
}

} // namespace
} // namespace orvel::match3
