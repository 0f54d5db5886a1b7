// Swaps, taps and clicks as the view hands them over in the touch entries: accepted and rejected swaps,
// taps on specials and plain chips, the touch rules at the board's edges and locks, swap-key counts, and
// the combinations of two specials.

#include "match3/engine/board/chessboard/ChessboardStates.h"
#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/support/BoardFixture.h"
#include "match3/support/TouchScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::LevelBuilder;
using test::Swipe;
using test::Tap;
using EState = Chessboard::EState;

// Counts match actions and messages over many ticks.
struct ActionCounter {
    // A match action lands in both maps: here under its own kind, and in messages under
    // MatchAction.
    std::map<EMatchActionType, int> matchActions;
    std::map<EActionType, int> messages;
    // Adds the current tick's messages to the totals, so it must run once per tick; a second call
    // in the same tick would count them twice.
    void Read(BoardRun& run) {
        for (IActionParam* param : run.Messages()) {
            ++messages[param->ActionType()];
            if (param->ActionType() == EActionType::MatchAction) {
                ++matchActions[static_cast<MatchActionParam*>(param)->MatchActionType];
            }
        }
    }
    void Tick(BoardRun& run, int count = 1) {
        for (int i = 0; i < count; ++i) {
            run.Tick();
            Read(run);
        }
    }
    int Count(EMatchActionType kind) const {
        auto it = matchActions.find(kind);
        return it == matchActions.end() ? 0 : it->second;
    }
    int Count(EActionType type) const {
        auto it = messages.find(type);
        return it == messages.end() ? 0 : it->second;
    }
};

// Row y=1 becomes 1 1 1 when (1, 0) and (1, 1) swap; the spawns bring no 1.
LevelBuilder SwapLevel(uint32_t steps = 5, uint32_t goalNumber = 3) {
    LevelBuilder level(4, 4, steps);
    level.Rows({"2345", "3452", "1213", "4154"});
    // The goal counts destroyed 1s and the line brings three of them, so the default of 3 is met
    // by a single swap; a test that needs the goal to stay open asks for more.
    level.BirthRow(3).Pattern(10, 0, {{2, 100}, {3, 100}, {4, 100}, {5, 100}}).Goal(1, goalNumber);
    return level;
}

// Gives up after 600 ticks and returns false, so a board that keeps moving fails the caller's
// assertion instead of hanging the test.
bool SettleToStable(BoardRun& run) {
    return test::TickUntilState(run, EState::Stable, 600);
}

std::vector<ChipActionParam*> Clicks(BoardRun& run) {
    std::vector<ChipActionParam*> clicks;
    // Keeps the order in which the tick sent the messages, which lets a test check that the end of
    // one click comes before the next click.
    for (IActionParam* param : run.Messages(EActionType::ChipAction)) {
        auto* action = static_cast<ChipActionParam*>(param);
        if (action->ChipActionType == EChipActionType::Click || action->ChipActionType == EChipActionType::ClickStart ||
            action->ChipActionType == EChipActionType::ClickEnd) {
            clicks.push_back(action);
        }
    }
    return clicks;
}

TEST(SwapTest, AnAcceptedSwapSpendsAMoveAndResolvesAfterItsDelay) {
    LevelBuilder level = SwapLevel(5, 10);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_TRUE(SettleToStable(run));
    // Read before the swipe, because the chip at (1, 0) is a different one afterwards.
    const int32_t movedKey = run.At(1, 0).Chips()[0]->Key;

    Swipe(run, {1, 0}, {1, 1});
    // This tick accepts the swap: it sends the message, spends the move and locks both cells,
    // while the exchange itself waits for the delay.
    run.Tick();
    const auto swaps = run.Messages(EActionType::ChipSwap);
    ASSERT_EQ(swaps.size(), 1u);
    const auto& swap = *static_cast<ChipSwapParam*>(swaps[0]);
    EXPECT_TRUE(swap.IsSuccess);
    EXPECT_EQ(swap.Frame, run.Config().SwapSuccessFrame);
    EXPECT_EQ(swap.Chip1Keys, (std::vector<int32_t>{movedKey}));
    const auto steps = run.MatchActions(EMatchActionType::UseStep);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_TRUE(static_cast<MatchUseStepActionParam*>(steps[0]->Param)->NeedCostLife) << "the level's first move";
    EXPECT_EQ(run.Board().LeftSteps(), 4u);
    EXPECT_EQ(run.Board().UseStepCount, 1u);
    EXPECT_TRUE(run.Board().IsSwaping());
    EXPECT_TRUE(run.At(1, 0).IsLock());
    EXPECT_TRUE(run.At(1, 1).IsLock());
    EXPECT_TRUE(run.Ctx().TouchCells.empty());

    // The chips change places and the line goes after exactly SwapSuccessFrame more ticks.
    int destroyed = 0;
    int ticks = 0;
    // The bound of 100 ticks ends the loop if no line ever goes, and the checks below then fail.
    while (destroyed == 0 && ticks < 100) {
        run.Tick();
        ++ticks;
        destroyed = static_cast<int>(run.Messages(EActionType::ChipDestroy).size());
    }
    // Counting starts with the tick after the accepting one: SwapSuccessFrame ticks pass, and the
    // next one destroys the line.
    EXPECT_EQ(ticks, run.Config().SwapSuccessFrame + 1);
    EXPECT_EQ(destroyed, 3);
    EXPECT_FALSE(run.Board().IsSwaping());
    EXPECT_EQ(run.Board().SwapIndex(), 1);
    // The goal of 10, less the three 1s of the line, leaves 7.
    EXPECT_EQ(run.Board().LevelGoals()[0].Number, 7u);
    EXPECT_EQ(run.At(1, 0).Chips()[0]->ChipId(), 2u) << "the 2 came down";
    ASSERT_TRUE(SettleToStable(run));
}

// Swapping the 5 at (2, 2) with the 2 at (3, 2) would give the row 3 4 2 5, and column 3 would
// read 5 5 3 4 from the top. Two 5s are the longest run, so there is no line and the swap is
// refused.
TEST(SwapTest, ARejectedSwapSwapsBackAndSpendsNoMove) {
    LevelBuilder level = SwapLevel();
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_TRUE(SettleToStable(run));
    const int32_t key1 = run.At(2, 2).Chips()[0]->Key;
    const int32_t key2 = run.At(3, 2).Chips()[0]->Key;

    Swipe(run, {2, 2}, {3, 2});
    run.Tick();
    const auto swaps = run.Messages(EActionType::ChipSwap);
    ASSERT_EQ(swaps.size(), 1u);
    const auto& swap = *static_cast<ChipSwapParam*>(swaps[0]);
    EXPECT_FALSE(swap.IsSuccess);
    EXPECT_EQ(swap.SwapType, (int2{0, 0}));
    EXPECT_EQ(swap.Frame, run.Config().SwapFailFrame);
    EXPECT_TRUE(run.MatchActions(EMatchActionType::UseStep).empty());
    EXPECT_EQ(run.Board().LeftSteps(), 5u);
    EXPECT_FALSE(run.Board().IsSwaping());
    // A refused swap still takes one lock on each of its cells, though the board does not count as
    // swapping.
    EXPECT_EQ(run.At(2, 2).LockTimes(), 1);
    EXPECT_EQ(run.At(3, 2).LockTimes(), 1);

    ActionCounter counter;
    // One tick more than SwapFailFrame, by which time both locks have to be gone. The counter
    // covers all of these ticks, so a chip destroyed in any of them is noticed.
    counter.Tick(run, run.Config().SwapFailFrame + 1);
    EXPECT_FALSE(run.At(2, 2).IsLock());
    EXPECT_FALSE(run.At(3, 2).IsLock());
    EXPECT_EQ(run.At(2, 2).Chips()[0]->Key, key1) << "nothing moved";
    EXPECT_EQ(run.At(3, 2).Chips()[0]->Key, key2);
    EXPECT_EQ(counter.Count(EActionType::ChipDestroy), 0);
    EXPECT_EQ(run.Board().UseStepCount, 0u);
    EXPECT_TRUE(run.Board().IsState(EState::Stable));
}

TEST(SwapTest, TouchesOnTheBoardsEdgesLocksAndCoversFollowTheTouchRules) {
    // Row y=0: a hole at x=3; (0, 1) holds a chain over a 2.
    struct Case {
        const char* name;
        // The first two numbers are the touched cell and the last two the position swiped onto;
        // -1, -1 stands for a release without a swipe.
        int4 entry;
        // Set-up before the touch: lock this cell (when x >= 0).
        int2 lockCell;
        int clickNotifications;
        int swaps;
    };
    const Case cases[] = {
        {"a swipe onto a hole is a release: a click on the first cell", {2, 0, 3, 0}, {-1, -1}, 1, 0},
        {"a swipe off the board is a release", {0, 0, -1, 0}, {-1, -1}, 1, 0},
        {"a swipe onto a locked cell is a click on the first cell", {1, 0, 2, 0}, {2, 0}, 1, 0},
        {"a swipe from a locked cell onto a cell is ignored", {1, 0, 2, 0}, {1, 0}, 0, 0},
        {"a release on a locked cell is a click", {1, 0, -1, -1}, {1, 0}, 1, 0},
        {"a swipe from a covered cell is ignored", {0, 1, 1, 1}, {-1, -1}, 0, 0},
        {"a swipe onto a covered cell is a click on the first", {1, 1, 0, 1}, {-1, -1}, 1, 0},
        {"a tap on a covered cell notifies only its cover", {0, 1, -1, -1}, {-1, -1}, 1, 0},
        {"a swipe onto a cell that is no neighbour is no move", {0, 0, 2, 0}, {-1, -1}, 0, 0},
        {"a touch on a position without a cell is skipped", {3, 0, -1, -1}, {-1, -1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelBuilder level(4, 3, 5);
        // The rows are listed from the top down, so 121# is y=0 with the hole at (3, 0), and the C
        // of the middle row is the covered cell (0, 1).
        level.Rows({"3453", "C134", "121#"}).Goal(5, 10);
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        ASSERT_TRUE(SettleToStable(run));
        if (c.lockCell.x >= 0) {
            run.At(c.lockCell.x, c.lockCell.y).Lock(ELockSource::Hammer);
        }
        // Pushed directly and not through Swipe, which also puts a finger down: that would add a
        // ClickStart to the clicks counted below.
        run.Ctx().TouchCells.push_back(c.entry);
        run.Tick();
        const auto clicks = Clicks(run);
        EXPECT_EQ(static_cast<int>(clicks.size()), c.clickNotifications);
        for (const ChipActionParam* click : clicks) {
            EXPECT_EQ(click->ChipActionType, EChipActionType::Click);
        }
        // The ignored swipe also starts at (0, 1) but sends no click, so the list must be known to
        // hold something before its first entry is read.
        if (c.entry.x == 0 && c.entry.y == 1 && !clicks.empty()) {
            EXPECT_EQ(clicks[0]->ChipType, config::EChipType_Chain) << "the chain, not the chip under it";
        }
        EXPECT_EQ(static_cast<int>(run.Messages(EActionType::ChipSwap).size()), c.swaps);
        EXPECT_EQ(run.Board().LeftSteps(), 5u) << "no move spent";
        // Refused and skipped touches are taken off the list as well, so none of them is handled
        // again in the next tick.
        EXPECT_TRUE(run.Ctx().TouchCells.empty());
    }
}

TEST(SwapTest, AFingerDownStartsAClickThatTheNextTouchedStepEnds) {
    LevelBuilder level = SwapLevel();
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_TRUE(SettleToStable(run));
    const int32_t key = run.At(2, 1).Chips()[0]->Key;
    // The -10000 pair marks a finger going down, unlike the -1 pair of a release. IsTouchThisFrame
    // is set along with it, and the tick clears it again.
    run.Ctx().TouchCells.push_back({2, 1, -10000, -10000});
    run.Ctx().IsTouchThisFrame = true;
    run.Tick();
    auto clicks = Clicks(run);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]->ChipActionType, EChipActionType::ClickStart);
    EXPECT_EQ(clicks[0]->Key, key);
    EXPECT_FALSE(run.Ctx().IsTouchThisFrame);

    run.Tick(3);
    EXPECT_TRUE(Clicks(run).empty()) << "ends only in a swap step that has touches";

    run.Ctx().TouchCells.push_back({2, 1, -1, -1});
    run.Tick();
    clicks = Clicks(run);
    // The release first closes the click that was left open and then makes its own, so ClickEnd
    // has to stand before Click.
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0]->ChipActionType, EChipActionType::ClickEnd);
    EXPECT_EQ(clicks[0]->Key, key);
    EXPECT_EQ(clicks[1]->ChipActionType, EChipActionType::Click) << "the release on a plain chip";
    EXPECT_TRUE(run.MatchActions(EMatchActionType::UseStep).empty());
}

TEST(SwapTest, ATapOnASpecialFiresItAndCostsAMove) {
    LevelBuilder level(4, 4, 5);
    level.Rows({"2345", "3452", "1O13", "4154"}).BirthRow(3).Goal(5, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_TRUE(SettleToStable(run));
    const int32_t bombKey = run.At(1, 1).Chips()[0]->Key;
    // Both counters are read before the tap to measure what it uses: exactly one swap key for the
    // move, and at least one destroy key, since the blast may draw more.
    const int32_t swapKeys = run.Ctx().SwapKeyGenerator.Peek();
    const int32_t destroyKeys = run.Ctx().DestroyKeyGenerator.Peek();
    Tap(run, {1, 1});
    run.Tick();
    EXPECT_EQ(run.MatchActions(EMatchActionType::FireClick).size(), 1u);
    const auto steps = run.MatchActions(EMatchActionType::UseStep);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_TRUE(static_cast<MatchUseStepActionParam*>(steps[0]->Param)->NeedCostLife);
    EXPECT_EQ(run.Board().LeftSteps(), 4u);
    EXPECT_EQ(run.Board().SwapIndex(), 1);
    EXPECT_EQ(run.Ctx().SwapKeyGenerator.Peek(), swapKeys + 1);
    EXPECT_GE(run.Ctx().DestroyKeyGenerator.Peek(), destroyKeys + 1);
    bool bombGone = false;
    // Only the messages of the tick that handled the tap are searched, so the bomb has to go at
    // once, without the delay of a swap.
    for (IActionParam* param : run.Messages(EActionType::ChipDestroy)) {
        bombGone = bombGone || static_cast<ChipDestroyParam*>(param)->Key == bombKey;
    }
    EXPECT_TRUE(bombGone) << "the tap destroys the bomb, which fires it";
    ASSERT_TRUE(SettleToStable(run));
}

TEST(SwapTest, APlainChipSwipedOntoARocketFiresItFromThePlainChipsOldCell) {
    // The 4 at (1, 0) swipes up onto the rocket at (1, 1): the rocket lands in (1, 0) and fires there.
    LevelBuilder level(4, 4, 5);
    // The 4 that lands on (1, 1) has one 4 above it and then a 3, so no line of three forms and it
    // is the rocket that makes the swap succeed.
    level.Rows({"2345", "3452", "1H13", "5454"}).BirthRow(3).Goal(5, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_TRUE(SettleToStable(run));
    const int32_t rocketKey = run.At(1, 1).Chips()[0]->Key;
    Swipe(run, {1, 0}, {1, 1});
    run.Tick();
    const auto swaps = run.Messages(EActionType::ChipSwap);
    ASSERT_EQ(swaps.size(), 1u);
    // SwapType follows the swipe, first cell first: 0 for the plain 4, then the bonus type of the
    // rocket.
    EXPECT_EQ(static_cast<ChipSwapParam*>(swaps[0])->SwapType, (int2{0, config::EBonusType_H_Rocket}));
    EXPECT_EQ(static_cast<ChipSwapParam*>(swaps[0])->Frame, run.Config().SwapSpFrame);
    const int32_t plainKey = run.At(1, 0).Chips()[0]->Key;
    // After these ticks the delay has just run out: the cells are still locked and unchanged, and
    // the single tick below both exchanges the chips and fires the rocket.
    run.Tick(run.Config().SwapSpFrame);
    EXPECT_TRUE(run.At(1, 0).IsLock());
    EXPECT_EQ(run.At(1, 1).Chips()[0]->Key, rocketKey) << "not yet exchanged";
    EXPECT_EQ(run.At(1, 0).Chips()[0]->Key, plainKey);
    run.Tick();
    bool firedThere = false;
    for (IActionParam* param : run.Messages(EActionType::BonusAction)) {
        const auto& bonus = *static_cast<BonusActionParam*>(param);
        // The position matters as much as the kind: a rocket fired at (1, 1) would have gone off
        // before the exchange.
        firedThere = firedThere || (bonus.BonusActionType == EBonusActionType::FireRocket && bonus.Pos == int2{1, 0});
    }
    EXPECT_TRUE(firedThere) << "the rocket fires from the plain chip's old cell";
    bool rocketGone = false;
    for (IActionParam* param : run.Messages(EActionType::ChipDestroy)) {
        rocketGone = rocketGone || static_cast<ChipDestroyParam*>(param)->Key == rocketKey;
    }
    EXPECT_TRUE(rocketGone);
    ASSERT_TRUE(SettleToStable(run));
}

TEST(SwapTest, TwoSwappedSpecialsRunTheirCombinationAndReportBoth) {
    struct Case {
        const char* name;
        const char* row;
        // The bonus types in swipe order, so the row 1HO3 gives the horizontal rocket first and
        // the bomb second.
        int2 swapType;
    };
    // The specials stand at (1, 1) and (2, 1); the swipe goes from (1, 1) to (2, 1).
    const Case cases[] = {
        {"bomb + bomb", "1OO3", {config::EBonusType_Bomb, config::EBonusType_Bomb}},
        {"rocket + bomb", "1HO3", {config::EBonusType_H_Rocket, config::EBonusType_Bomb}},
        {"rocket + rocket", "1HV3", {config::EBonusType_H_Rocket, config::EBonusType_V_Rocket}},
        {"kite + rocket", "1KH3", {config::EBonusType_Kite, config::EBonusType_H_Rocket}},
        {"rainbow + bomb", "1WO3", {config::EBonusType_Rainbow, config::EBonusType_Bomb}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelBuilder level(4, 4, 5);
        level.Rows({"2345", "3452", c.row, "4154"}).BirthRow(3).Goal(5, 30);
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        ASSERT_TRUE(SettleToStable(run));
        // The keys identify the two chips for the whole test, while their cells change with the
        // swap.
        const int32_t key1 = run.At(1, 1).Chips()[0]->Key;
        const int32_t key2 = run.At(2, 1).Chips()[0]->Key;
        Swipe(run, {1, 1}, {2, 1});
        ActionCounter counter;
        // Counts a single tick, because both messages have to come when the swap is accepted and
        // not when the combination fires.
        counter.Tick(run);
        EXPECT_EQ(counter.Count(EMatchActionType::FireCombination), 1);
        EXPECT_EQ(counter.Count(EMatchActionType::ReactDialog), 1);
        const auto swaps = run.Messages(EActionType::ChipSwap);
        ASSERT_EQ(swaps.size(), 1u);
        EXPECT_EQ(static_cast<ChipSwapParam*>(swaps[0])->SwapType, c.swapType);
        std::vector<int32_t> destroyed;
        // The two specials may leave in different ticks, so their keys are gathered until both are
        // found or 400 ticks have passed.
        for (int i = 0; i < 400 && destroyed.size() < 2; ++i) {
            run.Tick();
            for (IActionParam* param : run.Messages(EActionType::ChipDestroy)) {
                const int32_t key = static_cast<ChipDestroyParam*>(param)->Key;
                if (key == key1 || key == key2) {
                    destroyed.push_back(key);
                }
            }
        }
        EXPECT_EQ(destroyed.size(), 2u) << "both specials leave the board";
        EXPECT_TRUE(SettleToStable(run));
        // The pair costs one move together, 5 down to 4, although two specials are used up.
        EXPECT_EQ(run.Board().LeftSteps(), 4u);
    }
}

TEST(SwapTest, ARainbowSwappedWithAPlainChipTakesThatChipsColourFromEitherSide) {
    // The rainbow at (1, 1) and a 1 at (2, 1); the other 1s lie at (0, 1), (1, 2) and (2, 0).
    struct Case {
        const char* name;
        int2 from;
        int2 to;
    };
    // Both cases exchange the same two cells in opposite directions, so the colour has to be found
    // whether the plain chip is the first or the second cell of the swipe.
    const Case cases[] = {{"the rainbow moves", {1, 1}, {2, 1}}, {"the plain chip moves", {2, 1}, {1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelBuilder level(4, 4, 5);
        // Either way the 1 lands on (1, 1), with one 1 to its left and one above it. That is two
        // in a row in each direction, so no line of three mixes with the rainbow's effect.
        level.Rows({"2345", "3142", "1W13", "4514"}).BirthRow(3).Goal(5, 30);
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        ASSERT_TRUE(SettleToStable(run));
        Swipe(run, c.from, c.to);
        const RainbowBeginParam* begin = nullptr;
        // Stops in the tick that sends the message, so begin and the cells it names are read
        // before another tick can change them.
        for (int i = 0; i < 100 && begin == nullptr; ++i) {
            run.Tick();
            for (IActionParam* param : run.Messages(EActionType::BonusAction)) {
                const auto& bonus = *static_cast<BonusActionParam*>(param);
                if (bonus.BonusActionType == EBonusActionType::FireRainbowBegin) {
                    begin = static_cast<const RainbowBeginParam*>(bonus.BonusParam);
                }
            }
        }
        ASSERT_NE(begin, nullptr);
        ASSERT_FALSE(begin->SelectCells.empty());
        for (const int2 pos : begin->SelectCells) {
            ChipHandle chip;
            // In the tick of the message the selected cells still hold their chips, which is why
            // the colour can be read from the board.
            ASSERT_TRUE(run.At(pos.x, pos.y).TryGetFristDestroyableChip(chip));
            EXPECT_EQ(chip.Color(), config::EColor_Color1) << pos.x << ", " << pos.y;
        }
        EXPECT_TRUE(SettleToStable(run));
    }
}

TEST(SwapTest, ARainbowPairHoldsAllInputUntilItsCombinationStarts) {
    LevelBuilder level(4, 4, 5);
    level.Rows({"2345", "3452", "1WW3", "4154"}).BirthRow(3).Goal(5, 30);
    level.Pattern(10, 0, {{1, 100}, {2, 100}, {3, 100}, {4, 100}});
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_TRUE(SettleToStable(run));
    Swipe(run, {1, 1}, {2, 1});
    // Touches later in the same frame are still handled.
    run.Ctx().TouchCells.push_back({0, 0, -1, -1});
    run.Tick();
    // The pair takes one lock on the whole board, and input is ignored while that lock lasts.
    EXPECT_EQ(run.Board().LockChessboardCount(), 1);
    EXPECT_EQ(Clicks(run).size(), 2u) << "the finger down on the rainbow and the later release";
    EXPECT_EQ(static_cast<ChipSwapParam*>(run.Messages(EActionType::ChipSwap)[0])->Frame,
              run.Config().SwapRainbowRainbowFrame);
    EXPECT_TRUE(run.Board().IsNeedIgnoreInput());

    // A touch that arrives during the lock is thrown away, not kept for later: it sends no click,
    // and the list is empty after the tick.
    run.Ctx().TouchCells.push_back({0, 0, -1, -1});
    run.Tick();
    EXPECT_TRUE(Clicks(run).empty()) << "ignored while the pair holds the board";
    EXPECT_TRUE(run.Ctx().TouchCells.empty());
    // The tick above already used one frame of the delay, so one less than SwapRainbowRainbowFrame
    // remains. The lock must still hold at its end and go in the next tick.
    run.Tick(run.Config().SwapRainbowRainbowFrame - 1);
    EXPECT_EQ(run.Board().LockChessboardCount(), 1);
    run.Tick();
    EXPECT_EQ(run.Board().LockChessboardCount(), 0) << "released once the combination has started";
    EXPECT_TRUE(SettleToStable(run)) << static_cast<int>(run.Board().GetBoardState());
}

TEST(SwapTest, ASwipeIsTakenDuringAReshuffleAndNotAfterTheLastMove) {
    LevelBuilder level(4, 4, 1);
    level.Rows({"2345", "34O2", "1213", "4154"}).BirthRow(3).Goal(5, 30);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_TRUE(SettleToStable(run));
    // A Delay of 1000 against the single tick below keeps the reshuffle waiting while the touches
    // are handled.
    run.Board().GetReshuffleState().Delay = 1000;
    run.Board().EnterState(EState::Reshuffle);
    EXPECT_FALSE(run.Board().IsNeedIgnoreInput());
    // The swipe is queued first and takes the level's only move, so the tap behind it meets a
    // count of 0 and the bomb stays where it is.
    Swipe(run, {1, 0}, {1, 1});
    // A tap on the bomb in the same frame finds no move left.
    run.Ctx().TouchCells.push_back({2, 2, -1, -1});
    run.Tick();
    const auto swaps = run.Messages(EActionType::ChipSwap);
    ASSERT_EQ(swaps.size(), 1u);
    EXPECT_TRUE(static_cast<ChipSwapParam*>(swaps[0])->IsSuccess);
    EXPECT_EQ(run.Board().LeftSteps(), 0u);
    EXPECT_EQ(run.MatchActions(EMatchActionType::UseStep).size(), 1u);
    EXPECT_TRUE(run.MatchActions(EMatchActionType::FireClick).empty());
    EXPECT_TRUE(run.At(2, 2).HasChip(config::EBonusType_Bomb));
    // Input was open before the swipe, even in the reshuffle, and is closed now that no move is
    // left.
    EXPECT_TRUE(run.Board().IsNeedIgnoreInput());
}

TEST(SwapTest, SwapKeysCountTheRunningEffectsOfAMove) {
    LevelBuilder level = SwapLevel();
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    Chessboard& board = run.Board();
    // The counts are driven by hand with keys chosen for the test and without a tick, so no
    // running effect adds to them.
    board.RemoveSwapKeyTimes(7);
    EXPECT_FALSE(board.HasSwapKeyTimes(7)) << "removing an absent key changes nothing";
    board.AddSwapKeyTimes(7);
    board.AddSwapKeyTimes(7);
    board.RemoveSwapKeyTimes(7);
    EXPECT_TRUE(board.HasSwapKeyTimes(7)) << "added twice, removed once";
    board.RemoveSwapKeyTimes(7);
    EXPECT_FALSE(board.HasSwapKeyTimes(7));
    board.RemoveSwapKeyTimes(7);
    // Had the removal above left the count at -1, this add would only reach 0 and the key would
    // still look absent.
    board.AddSwapKeyTimes(7);
    EXPECT_TRUE(board.HasSwapKeyTimes(7)) << "no count below zero";

    // Several at once, as that many single starts and ends.
    board.AddSwapKeyTimes(8, 0);
    EXPECT_FALSE(board.HasSwapKeyTimes(8)) << "no effect started";
    board.AddSwapKeyTimes(8, 3);
    // Of the 3 added, 2 go here and 0 in the next line, which leaves 1: an amount of zero takes
    // nothing away.
    board.RemoveSwapKeyTimes(8, 2);
    board.RemoveSwapKeyTimes(8, 0);
    EXPECT_TRUE(board.HasSwapKeyTimes(8)) << "one of three still runs";
    // Asks for 5 where only 1 is left; the count ends at 0 and not at -4, and the single start and
    // end that follow cancel out.
    board.RemoveSwapKeyTimes(8, 5);
    EXPECT_FALSE(board.HasSwapKeyTimes(8));
    board.AddSwapKeyTimes(8);
    board.RemoveSwapKeyTimes(8);
    EXPECT_FALSE(board.HasSwapKeyTimes(8)) << "nothing left over from past zero";
}

} // namespace
} // namespace orvel::match3
