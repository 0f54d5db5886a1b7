// Chips that change by themselves after every move: the bow tie that opens and closes in turn, and the
// lantern and mole box that grow back a grade after a move that missed them. Each waits for the move's work
// to end, then its configured frames, as an every-frame entry on the tick schedule.

#include "match3/engine/board/level/LevelGoal.h"
#include "match3/engine/chips/blockers/ChipBowTie.h"
#include "match3/engine/chips/blockers/ChipLantern.h"
#include "match3/engine/chips/blockers/ChipLightBulb.h"
#include "match3/engine/chips/specials/ChipBomb.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/support/BoardFixture.h"
#include "match3/support/SamplePlay.h"
#include "match3/support/TouchScript.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::kChain;
using test::kLightBulb;
using test::LevelBuilder;

// Plays moves by hand on small boards and checks when blockers change grade by themselves. In most
// tests a fixture starts a level, begins a move, may hit the blocker or hold work under the move's
// key, reports the move as completed and then ticks. The completion call starts a chip's wait, so
// hits meant to belong to the move come between begin and complete. Ticks are counted exactly,
// because a change one frame early or late is what these tests look for. Later tests run a real
// swipe, count allocations and play a sample level.
constexpr uint32_t kBowTie = 140;
constexpr uint32_t kLantern = 141;
constexpr uint32_t kMoleBox = 142;

// Five by three without a line; the blocker under test stands in the empty bottom cell.
LevelBuilder SmallLevel(uint32_t chipId, int32_t grade, uint32_t goalChip) {
    // Rows are listed from the top down, so the dot in the last string is cell (1, 0), where the
    // blocker goes. The goal asks for 3 while one blocker stands on the board, so a single removal
    // shows as 2 and does not finish the goal.
    LevelBuilder level(5, 3);
    level.Rows({"23452", "34523", "4.234"}).Layer(1, 0, chipId, grade).Goal(goalChip, 3);
    return level;
}

struct Timed {
    BoardRun run;
    // Key of the move begun last. Complete passes it on, so Begin has to run first; until then it
    // is 0.
    int32_t swapKey = 0;

    // Both delays get the same value before the level starts, so one number serves bow ties,
    // lanterns and mole boxes. A failed start is reported with EXPECT_TRUE because the fatal
    // ASSERT macros return from the function and cannot be used in a constructor.
    explicit Timed(const LevelBuilder& level, int32_t delay = 10) {
        run.Config().BowTieDelayChangeStateFrame = delay;
        run.Config().LanternDelayChangeStateFrame = delay;
        EXPECT_TRUE(run.Start(level.level));
    }
    Chessboard& Board() { return run.Board(); }
    // Asks the cell anew on each call, so a null result shows that the chip has left the cell.
    Chip* At(EChipType type) { return run.At(1, 0).GetChip(type); }
    // A move begins (the board raises its swap index) ...
    int32_t Begin() {
        Board().OnSwapBegin();
        swapKey = run.Ctx().SwapKeyGenerator.Generate();
        return swapKey;
    }
    // ... and ends; the board notifies the chips that change with every move.
    void Complete() { Board().OnSwapCompleted(swapKey, config::EColor_None); }
    // No work is held under the key here, so the delay alone decides. With the default of 10,
    // Move(9) stops one tick before the change and Move(10) ends on it.
    void Move(int ticks) {
        Begin();
        Complete();
        run.Tick(ticks);
    }
    // A failed ASSERT_NE leaves this helper but not the calling test, which carries on after it.
    void Hit(EDestroySource source, bool force = false, EChipType type = config::EChipType_BowTie) {
        DestroyParam param = run.Hit(source);
        Chip* chip = At(type);
        ASSERT_NE(chip, nullptr);
        run.At(1, 0).Destroy(ChipHandle(*chip), param, DestroyDirection::All, force);
    }
};

// --- bow tie ---

TEST(SwapTimedChipTest, AClosedBowTieIgnoresHitsUntilAMoveOpensIt) {
    Timed f(SmallLevel(kBowTie, 1, kBowTie));
    // Kept to prove identity: the same pointer in the cell after a hit means the chip survived and
    // was not replaced. Once a hit takes the chip, the test asks the cell instead of reading
    // through this pointer.
    auto* bowTie = static_cast<ChipBowTie*>(f.At(config::EChipType_BowTie));
    ASSERT_NE(bowTie, nullptr);
    ASSERT_EQ(bowTie->GetState(), ChipBowTie::EState::Close);
    EXPECT_FALSE(bowTie->IsVaildFlyKiteTarget());

    for (EDestroySource source :
         {EDestroySource::SideDestroy, EDestroySource::RocketDestroy, EDestroySource::HammerDestroy}) {
        f.Hit(source);
        EXPECT_EQ(f.At(config::EChipType_BowTie), bowTie) << "source " << static_cast<int>(source);
        EXPECT_EQ(bowTie->Grade, 1);
    }
    DestroyParam bomb;
    bomb.Source = EDestroySource::BombDestroy;
    bomb.DestroyKey = f.run.Ctx().DestroyKeyGenerator.Generate();
    // Set off at (2, 0), right beside the bow tie. No move has been completed yet, so the 8 ticks
    // that follow give the bomb time to act without starting a toggle.
    ChipBomb::ExecuteBomb(bomb, f.Board(), {2, 0});
    f.run.Tick(8);
    ASSERT_EQ(f.At(config::EChipType_BowTie), bowTie) << "a bomb beside a closed bow tie";

    // Grade 1 is closed and grade 0 is open. This move lasts exactly the delay of 10, and the same
    // kind of side hit that failed before then removes the chip, taking the goal from 3 to 2.
    f.Move(10);
    EXPECT_EQ(bowTie->GetState(), ChipBowTie::EState::Open);
    EXPECT_TRUE(bowTie->IsVaildFlyKiteTarget());
    f.Hit(EDestroySource::SideDestroy);
    EXPECT_EQ(f.At(config::EChipType_BowTie), nullptr) << "open, the next hit takes it";
    EXPECT_EQ(f.Board().LevelGoals().at(0).Number, 2u);
}

TEST(SwapTimedChipTest, AForcedHitTakesAClosedBowTie) {
    Timed f(SmallLevel(kBowTie, 1, kBowTie));
    f.Hit(EDestroySource::Default, true);
    EXPECT_EQ(f.At(config::EChipType_BowTie), nullptr);
}

TEST(SwapTimedChipTest, TheBowTieTogglesOnceTheMovesWorkAndItsFramesHavePassed) {
    struct Case {
        const char* what;
        int32_t delay;
        // Frames the move's effects still run after the notification; 0 for none.
        int32_t workFrames;
        // Ticks after the notification until the toggle.
        int32_t expected;
    };
    // The delay runs alongside the work, not after it: the toggle falls on the later of the delay
    // and the first tick after the work ends, and never before tick 1. So 10 with 40 work frames
    // gives 41, not 50, and 0 with 5 gives 6.
    const Case cases[] = {
        {"the move ends at once", 10, 0, 10},   {"its effects run 40 frames", 10, 40, 41},
        {"effects running, no delay", 0, 5, 6}, {"a delay of 0", 0, 0, 1},
        {"a negative delay", -5, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Timed f(SmallLevel(kBowTie, 0, kBowTie), c.delay);
        auto* bowTie = static_cast<ChipBowTie*>(f.At(config::EChipType_BowTie));
        ASSERT_NE(bowTie, nullptr);
        const int32_t key = f.Begin();
        if (c.workFrames > 0) {
            // Holds the move open under its key before the completion is reported, so the wait
            // starts with work still running.
            f.Board().AddSwapKeyTimes(key);
        }
        f.Complete();
        EXPECT_TRUE(bowTie->IsWaiting());
        int32_t toggled = -1;
        for (int32_t tick = 1; tick <= 100 && toggled < 0; ++tick) {
            f.run.Tick();
            if (bowTie->Grade != 0) {
                toggled = tick;
            }
            // The release follows the tick, so tick 40 still sees the work and tick 41 is the
            // first without it. With workFrames at 0 this never matches, as ticks start at 1, and
            // no hold was taken.
            if (tick == c.workFrames) {
                f.Board().RemoveSwapKeyTimes(key);
            }
        }
        EXPECT_EQ(toggled, c.expected);
        EXPECT_FALSE(bowTie->IsWaiting());
        // Six times the longest delay in the table: a wait that repeated would have flipped the
        // grade again by now.
        f.run.Tick(60);
        EXPECT_EQ(bowTie->Grade, 1) << "one toggle per notification";
    }
}

TEST(SwapTimedChipTest, ASecondMoveRestartsTheWaitAndTheBowTieTogglesOnce) {
    Timed f(SmallLevel(kBowTie, 0, kBowTie));
    auto* bowTie = static_cast<ChipBowTie*>(f.At(config::EChipType_BowTie));
    ASSERT_NE(bowTie, nullptr);
    // Compared as a difference from this starting count, so entries that were already on the
    // schedule do not matter.
    const size_t entries = f.run.Ctx().GetTickSchedule().Count();
    f.Move(5);
    // The first wait would have ended on the fifth of these nine ticks. Grade still 0 after them
    // shows that the count began again, and the next tick is the tenth since the second
    // notification.
    f.Move(9);
    EXPECT_EQ(bowTie->Grade, 0) << "the first wait was dropped";
    f.run.Tick();
    EXPECT_EQ(bowTie->Grade, 1);
    f.run.Tick(30);
    EXPECT_EQ(bowTie->Grade, 1);
    EXPECT_EQ(f.run.Ctx().GetTickSchedule().Count(), entries) << "no entry left behind";
}

TEST(SwapTimedChipTest, ACoveredBowTieKeepsItsState) {
    LevelBuilder level = SmallLevel(kBowTie, 0, kBowTie);
    level.Layer(1, 0, kChain);
    Timed f(level);
    auto* bowTie = static_cast<ChipBowTie*>(f.At(config::EChipType_BowTie));
    ASSERT_NE(bowTie, nullptr);
    ASSERT_FALSE(f.run.At(1, 0).IsActive());
    // Twice the delay, so the unchanged grade comes from the chain on the cell and not from
    // stopping too early.
    f.Move(20);
    EXPECT_EQ(bowTie->Grade, 0);
}

TEST(SwapTimedChipTest, AChipDestroyedWhileWaitingLeavesNoEntry) {
    Timed f(SmallLevel(kBowTie, 0, kBowTie));
    const size_t entries = f.run.Ctx().GetTickSchedule().Count();
    f.Begin();
    f.Complete();
    f.run.Tick(3);
    // Three ticks into a wait of ten. An open bow tie falls to one hit, and the 20 ticks after it
    // run well past the moment when the toggle was due.
    f.Hit(EDestroySource::SideDestroy);
    ASSERT_EQ(f.At(config::EChipType_BowTie), nullptr);
    f.run.Tick(20);
    EXPECT_EQ(f.run.Ctx().GetTickSchedule().Count(), entries);
}

TEST(SwapTimedChipTest, ASwipeBesideAClosedBowTieLeavesItAndTheMoveOpensIt) {
    // Swapping (2, 1) down makes the line 1 1 1 in the bottom row, beside the bow tie at (3, 0).
    LevelBuilder level(6, 3);
    level.Rows({"234523", "341345", "112.34"}).Layer(3, 0, kBowTie, 1).Goal(kBowTie, 1);
    BoardRun run;
    run.Config().BowTieDelayChangeStateFrame = 10;
    ASSERT_TRUE(run.Start(level.level));
    auto* bowTie = static_cast<ChipBowTie*>(run.At(3, 0).GetChip(config::EChipType_BowTie));
    ASSERT_NE(bowTie, nullptr);
    test::Swipe(run, {2, 1}, {2, 0});
    run.Tick();
    ASSERT_TRUE(run.TickUntilSettled());
    // Settling need not last as long as the delay, so 12 more ticks cover its 10 frames. One
    // toggle is expected, from closed to open.
    run.Tick(12);
    EXPECT_EQ(run.At(3, 0).GetChip(config::EChipType_BowTie), bowTie) << "closed when the line went";
    EXPECT_EQ(bowTie->GetState(), ChipBowTie::EState::Open);
    EXPECT_EQ(run.Board().UseStepCount, 1u);
}

// --- lantern and mole box ---

TEST(SwapTimedChipTest, ALanternGrowsBackAfterEachMoveThatMissedItUpToItsTopGrade) {
    struct Case {
        uint32_t chipId;
        // A mole box's goal counts grades: it asks for one more step per grade grown.
        bool goalGrows;
    };
    // Grades run from 0 to 2 although MaxGrade is 3. Two missed moves take the chip 0, 1, 2; the
    // mole box goal follows with 3, 4, 5, while the lantern goal stays at 3.
    for (const Case& c : {Case{kMoleBox, true}, Case{kLantern, false}}) {
        SCOPED_TRACE(c.chipId);
        Timed f(SmallLevel(c.chipId, 0, c.chipId));
        const EChipType type = c.chipId == kMoleBox ? config::EChipType_MoleBox : config::EChipType_Lantern;
        auto* lantern = static_cast<ChipLantern*>(f.At(type));
        ASSERT_NE(lantern, nullptr);
        ASSERT_EQ(lantern->MaxGrade(), 3);
        LevelGoal& goal = f.Board().LevelGoals().at(0);
        f.Move(9);
        EXPECT_EQ(lantern->Grade, 0) << "not before its frames";
        f.run.Tick();
        EXPECT_EQ(lantern->Grade, 1);
        EXPECT_EQ(goal.Number, c.goalGrows ? 4u : 3u);
        f.Move(10);
        EXPECT_EQ(lantern->Grade, 2);
        EXPECT_EQ(goal.Number, c.goalGrows ? 5u : 3u);
        f.Begin();
        f.Complete();
        EXPECT_FALSE(lantern->IsWaiting()) << "full: it waits for nothing";
        f.run.Tick(20);
        EXPECT_EQ(lantern->Grade, 2);
        EXPECT_EQ(goal.Number, c.goalGrows ? 5u : 3u);
    }
}

TEST(SwapTimedChipTest, ALanternHitDuringTheMoveDoesNotGrowAfterIt) {
    Timed f(SmallLevel(kMoleBox, 1, kMoleBox));
    auto* moleBox = static_cast<ChipLantern*>(f.At(config::EChipType_MoleBox));
    ASSERT_NE(moleBox, nullptr);
    LevelGoal& goal = f.Board().LevelGoals().at(0);
    f.Begin();
    // The hit must land between Begin and Complete to count for this move. It takes the grade from
    // 1 to 0 and the goal from 3 to 2, and the following completion then starts no growth.
    f.Hit(EDestroySource::SideDestroy, false, config::EChipType_MoleBox);
    ASSERT_EQ(moleBox->Grade, 0);
    EXPECT_EQ(goal.Number, 2u);
    f.Complete();
    f.run.Tick(20);
    EXPECT_EQ(moleBox->Grade, 0) << "hit in the move that just ended";
    EXPECT_EQ(goal.Number, 2u);
    f.Move(10);
    EXPECT_EQ(moleBox->Grade, 1) << "the next move missed it";
    EXPECT_EQ(goal.Number, 3u);
}

// --- allocation ---

TEST(SwapTimedChipTest, WarmWaitsAllocateNothing) {
    LevelBuilder level(5, 3);
    level.Rows({"23452", "3.5.3", "4.2.4"}).Goal(kBowTie, 3);
    level.Layer(1, 0, kBowTie).Layer(3, 0, kMoleBox, 1).Layer(1, 1, kLightBulb, 0, 1).Layer(3, 1, kLantern, 1);
    level.Pattern(66, 1, {{1, 0}, {4, 0}, {2, 0}});
    Timed f(level);
    Context& context = f.run.Ctx();
    // Room is set aside up front so that growth of the message list is not counted as an
    // allocation of the waits.
    context.Actions.reserve(1024);
    auto* bowTie = static_cast<ChipBowTie*>(f.run.At(1, 0).GetChip(config::EChipType_BowTie));
    auto* moleBox = static_cast<ChipLantern*>(f.run.At(3, 0).GetChip(config::EChipType_MoleBox));
    auto* bulb = static_cast<ChipLightBulb*>(f.run.At(1, 1).GetChip(config::EChipType_LightBulb));
    ASSERT_TRUE(bowTie != nullptr && moleBox != nullptr && bulb != nullptr);
    // Messages are given back with Return before the list is emptied, since clearing it would only
    // drop the pointers.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            context.Update();
            for (IActionParam* param : context.Actions) {
                param->Return();
            }
            context.Actions.clear();
        }
    };
    // Two moves: the first hits the mole box (no growth after it), the second misses it (it grows back). The
    // first waits on running work.
    auto round = [&] {
        const int32_t key = f.Begin();
        DestroyParam hit;
        hit.Source = EDestroySource::SideDestroy;
        hit.DestroyKey = context.DestroyKeyGenerator.Generate();
        f.run.At(3, 0).Destroy(ChipHandle(*moleBox), hit, DestroyDirection::All, false);
        f.Board().AddSwapKeyTimes(key);
        f.Complete();
        frames(5);
        f.Board().RemoveSwapKeyTimes(key);
        frames(15);
        f.Begin();
        f.Complete();
        frames(15);
    };
    // Rounds run before counting let pools and containers reach their working size, so the counted
    // round shows the steady state.
    for (int warm = 0; warm < 3; ++warm) {
        round();
    }
    const int32_t grade = bowTie->Grade;
    const EColor color = bulb->GetColor();
    {
        // Lives in its own block so that the checks after it are outside the counted stretch.
        test::AllocationCounter counter;
        round();
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_EQ(bowTie->Grade, grade) << "two toggles";
    EXPECT_NE(bulb->GetColor(), color);
    EXPECT_EQ(moleBox->Grade, 1) << "hit, then grown back";
}

// --- the sample level ---

TEST(SwapTimedChipTest, TheSampleLevelOfBowTiesLanternsAndMoleBoxesIsWonByTheHintPlayer) {
    // Success and zero goals left are checked separately, and the play's description is printed if
    // the end differs.
    const test::SamplePlay play = test::PlaySampleLevel("PBLevelDef_main_35");
    EXPECT_EQ(play.result.End, test::HintBot::EEnd::Success) << play.Describe();
    EXPECT_EQ(play.goalsLeft, 0u) << "goals left" << play.goals;
}

} // namespace
} // namespace orvel::match3
