// The reshuffle: a settled board without a move is dealt out again in the first tick of the state, the
// result has a move and no ready-made match, blocked and immovable chips stay, the tool's looser rule and
// delay, the failure after the last try, and the same arrangement from the same seed.

#include "match3/engine/board/chessboard/ChessboardStates.h"
#include "match3/engine/board/hints/ReshuffleData.h"
#include "match3/engine/chips/base/Chip.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/LevelEvent.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/Random.h"
#include "match3/support/BoardFixture.h"
#include "match3/support/TouchScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::LevelBuilder;
using EState = Chessboard::EState;

// Joins two states into one argument, so a test can wait for whichever comes first, as the failure
// test does with Stable | Reshuffle.
constexpr EState operator|(EState a, EState b) {
    return static_cast<EState>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// No swap makes a line or a square here, but other arrangements of the same chips do.
LevelBuilder NoMoveLevel() {
    // Rows are given from the top down, so "114" is row y = 0. The nine chips are three 1s and two
    // each of 2, 3 and 4, so a line can only come from the 1s.
    LevelBuilder level(3, 3, 5);
    level.Rows({"242", "313", "114"}).Goal(5, 10);
    return level;
}

// Walks the cells in board order and each cell's chips in layer order, so equal lists mean equal
// arrangements. Ids are taken instead of keys, so lists from two separate runs can be compared.
std::vector<uint32_t> ChipIds(BoardRun& run) {
    std::vector<uint32_t> ids;
    for (const Cell* cell : run.Board().Cells()) {
        for (const ChipHandle& chip : cell->Chips()) {
            ids.push_back(chip.ChipId());
        }
    }
    return ids;
}

// Works on a copy and drops the positions: equal sorted lists mean the same chips, wherever they
// lie.
std::vector<uint32_t> Sorted(std::vector<uint32_t> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Null stands for "no deal was reported". The pointer leads to a message held by the run, so read
// it before ReturnMessages or the next tick.
const ReshuffleParam* FindReshuffle(BoardRun& run) {
    const auto messages = run.Messages(EActionType::Reshuffle);
    return messages.empty() ? nullptr : static_cast<const ReshuffleParam*>(messages[0]);
}

bool HasReshuffleEvent(BoardRun& run) {
    for (IActionParam* param : run.Messages(EActionType::LevelEvent)) {
        const auto& event = *static_cast<LevelEventParam*>(param);
        if (event.SubActionType == ELevelEventActionType::LevelEvent && event.EventType == ELevelEventType::Reshuffle) {
            return true;
        }
    }
    return false;
}

TEST(ReshuffleTest, ASettledBoardWithoutAMoveIsDealtOutAgainAndPlayGoesOn) {
    LevelBuilder level = NoMoveLevel();
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_FALSE(run.Board().GetSwapMatchData().HasFillMatchable()) << "the level's own board has no move";
    const std::vector<uint32_t> before = Sorted(ChipIds(run));

    // Collects over the whole wait. The check follows the tick, so an event sent in the very tick
    // that enters the state still counts before the loop ends.
    bool reported = false;
    for (int i = 0; i < 200 && !run.Board().IsState(EState::Reshuffle); ++i) {
        run.Tick();
        reported = reported || HasReshuffleEvent(run);
    }
    ASSERT_TRUE(run.Board().IsState(EState::Reshuffle));
    EXPECT_TRUE(reported) << "the level event goes with the entry";
    EXPECT_EQ(run.Board().GetReshuffleState().Mode, EReshuffleMode::Default);

    run.Tick();
    const ReshuffleParam* shuffle = FindReshuffle(run);
    ASSERT_NE(shuffle, nullptr) << "in the first tick of the state";
    EXPECT_EQ(shuffle->ReshuffleFrame, run.Config().PropReshuffleFrame);
    ASSERT_EQ(shuffle->ReshuffleChips.size(), 9u);
    ASSERT_EQ(shuffle->ToCells.size(), 9u);
    // ToCells[i] is the target of ReshuffleChips[i]. A group holds one key here because each cell
    // of this board has a single chip.
    for (size_t i = 0; i < shuffle->ToCells.size(); ++i) {
        const Cell& to = run.At(shuffle->ToCells[i].x, shuffle->ToCells[i].y);
        ASSERT_EQ(shuffle->ReshuffleChips[i].Count(), 1);
        EXPECT_EQ(shuffle->ReshuffleChips[i][0], to.Chips()[0]->Key) << "each group lands in its cell";
    }
    EXPECT_TRUE(run.Board().GetSwapMatchData().HasFillMatchable());
    EXPECT_FALSE(run.Board().GetFallMatchData().IsFillMatchable(false)) << "no ready-made match";
    EXPECT_EQ(Sorted(ChipIds(run)), before) << "the same chips";
    // Stage 2 follows a deal that worked; the failure test expects 3 after the last refused try.
    EXPECT_EQ(run.Board().GetReshuffleState().Stage(), 2);

    // The view shows the shuffle; the board leaves the state PropReshuffleFrame + 2 ticks after it.
    run.Tick(run.Config().PropReshuffleFrame + 1);
    EXPECT_TRUE(run.Board().IsState(EState::Reshuffle));
    // The wait stops one tick short and then adds the last one, so leaving early fails as surely
    // as leaving late. With a frame of 10, the state must hold after tick 11 and end in tick 12.
    run.Tick();
    EXPECT_TRUE(run.Board().IsState(EState::Unstable));
    ASSERT_TRUE(test::TickUntilState(run, EState::Stable, 100));
    EXPECT_FALSE(run.Board().IsNeedIgnoreInput());
}

TEST(ReshuffleTest, ABoardNoArrangementCanSaveFailsAndTheEngineWaits) {
    // The first board fails as loaded; the second first spends a step on its special. Only the
    // case that has spent a step expects the life flag.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        // Tap this cell first (a special there) when x >= 0.
        int2 tap;
        bool hasCostLife;
    };
    const Case cases[] = {
        {"four different chips", {"12", "34"}, {-1, -1}, false},
        {"after a move the board is empty", {"12", "34", "O5"}, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelBuilder level(2, static_cast<int32_t>(c.rows.size()), 5);
        level.Rows(c.rows).Goal(5, 10);
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        if (c.tap.x >= 0) {
            ASSERT_TRUE(test::TickUntilState(run, EState::Stable | EState::Reshuffle, 100));
            test::Tap(run, c.tap);
            run.Tick();
            ASSERT_EQ(run.Board().LeftSteps(), 4u);
        }
        std::vector<MatchActionParam*> fails;
        bool shuffled = false;
        // The messages are read after each tick, since a shuffle message could come and go before
        // the failure. The loop ends in the tick that reports the failure, which keeps that
        // message at hand for the checks.
        for (int i = 0; i < 400 && fails.empty(); ++i) {
            run.Tick();
            fails = run.MatchActions(EMatchActionType::ReshuffleFail);
            shuffled = shuffled || FindReshuffle(run) != nullptr;
        }
        ASSERT_EQ(fails.size(), 1u);
        EXPECT_EQ(static_cast<MatchReshuffleFailParam*>(fails[0]->Param)->HasCostLife, c.hasCostLife);
        EXPECT_FALSE(shuffled) << "no reshuffle message for a failed reshuffle";
        EXPECT_EQ(run.Board().GetReshuffleState().Stage(), 3);
        // Fifty further ticks show that the failed state is an end: the board does not leave it by
        // itself.
        run.Tick(50);
        EXPECT_TRUE(run.Board().IsState(EState::Reshuffle)) << "the level screen decides what follows";
        EXPECT_TRUE(run.MatchActions(EMatchActionType::ReshuffleFail).empty()) << "reported once";
    }
}

TEST(ReshuffleTest, BlockedCellsAndImmovableChipsKeepTheirChips) {
    // A box (immovable) at (0, 0); a chain over a 2 at (1, 0) blocks its cell's reshuffle.
    LevelBuilder level(3, 4, 5);
    // The bottom row "BC5" adds three cells to the nine. The box and the chained cell stay out and
    // the 5 takes part, so 12 - 2 = 10 targets are expected.
    level.Rows({"242", "313", "114", "BC5"}).Goal(5, 10);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_TRUE(run.At(1, 0).HasFlags(ECellFlags::BlockReshuffle));
    const int32_t boxKey = run.At(0, 0).Chips()[0]->Key;
    // Records the cell's whole stack in order, so a layer taken out, or put back in another order,
    // would show.
    std::vector<int32_t> chainCellKeys;
    for (const ChipHandle& chip : run.At(1, 0).Chips()) {
        chainCellKeys.push_back(chip->Key);
    }
    ReshuffleData& data = run.Board().GetReshuffleData();
    // The reshuffle is called directly with no tick between, so whatever moves was moved by the
    // deal. Five deals make it unlikely that a chip merely stayed put by chance.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(data.Reshuffle(EReshuffleMode::Default));
        const ReshuffleParam* shuffle = FindReshuffle(run);
        ASSERT_NE(shuffle, nullptr);
        EXPECT_EQ(shuffle->ToCells.size(), 10u) << "the nine colour cells and the 5";
        for (const int2 to : shuffle->ToCells) {
            EXPECT_FALSE((to == int2{0, 0}) || (to == int2{1, 0}));
        }
        ASSERT_EQ(run.At(0, 0).Chips().size(), 1u);
        EXPECT_EQ(run.At(0, 0).Chips()[0]->Key, boxKey);
        std::vector<int32_t> keys;
        for (const ChipHandle& chip : run.At(1, 0).Chips()) {
            keys.push_back(chip->Key);
        }
        EXPECT_EQ(keys, chainCellKeys);
        EXPECT_TRUE(data.ReshuffleCells().empty()) << "the lists are given back";
        // No tick runs in this loop, so the message is given back by hand; FindReshuffle reads the
        // first one and must not meet that of an earlier deal.
        run.ReturnMessages();
    }
}

TEST(ReshuffleTest, TheToolMayLeaveAMatchWhileTheAutomaticReshuffleNever) {
    LevelBuilder level = NoMoveLevel();
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ReshuffleData& data = run.Board().GetReshuffleData();
    // Three 1s can lie on nine cells in 84 ways, and 6 of those are a full row or column. About
    // one even shuffle in 14 therefore has a match, so sixty tool deals should show several.
    int toolMatches = 0;
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(data.Reshuffle(EReshuffleMode::Prop));
        const bool match = run.Board().GetFallMatchData().IsFillMatchable(false);
        toolMatches += match;
        // The tool takes a deal with a match or a move, so a deal without a ready match must still
        // offer a swap.
        EXPECT_TRUE(match || run.Board().GetSwapMatchData().HasFillMatchable());
        run.ReturnMessages();
    }
    EXPECT_GT(toolMatches, 0);
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(data.Reshuffle(EReshuffleMode::Default));
        EXPECT_FALSE(run.Board().GetFallMatchData().IsFillMatchable(false));
        EXPECT_TRUE(run.Board().GetSwapMatchData().HasFillMatchable());
        run.ReturnMessages();
    }
    EXPECT_TRUE(test::BoardIsValid(run.Board()));
}

TEST(ReshuffleTest, TheToolsReshuffleWaitsItsDelay) {
    LevelBuilder level(4, 4, 5);
    level.Rows({"2345", "3452", "1213", "4154"}).Goal(5, 10);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    ASSERT_TRUE(test::TickUntilState(run, EState::Stable, 100));
    Chessboard::ReshuffleState& state = run.Board().GetReshuffleState();
    // Delay and mode are set before the state is entered, so that it runs with the tool's values
    // from its first tick.
    state.Delay = run.Config().PropReshuffleDelayFrame;
    state.Mode = EReshuffleMode::Prop;
    run.Board().EnterState(EState::Reshuffle);
    // The tick that brings the message is counted too. A delay of 0 would give 1, as in the
    // automatic case, so a delay of D gives D + 1.
    int ticks = 0;
    while (ticks < 200) {
        run.Tick();
        ++ticks;
        if (FindReshuffle(run) != nullptr) {
            break;
        }
    }
    EXPECT_EQ(ticks, run.Config().PropReshuffleDelayFrame + 1);
    EXPECT_FALSE(run.Board().IsNeedIgnoreInput()) << "the reshuffle state takes input";
}

// A refused automatic reshuffle draws one shuffle of the taking-part cells per try, every try, and leaves the
// last try's arrangement on the board: whether a try is refused for the ready-made match its colours make
// (one colour everywhere) or by the full test (four colours, never a move).
TEST(ReshuffleTest, ARefusedReshuffleDrawsEveryTryAndLeavesTheLastOnTheBoard) {
    for (const bool oneColour : {false, true}) {
        SCOPED_TRACE(oneColour ? "one colour" : "four colours");
        LevelBuilder level(2, 2, 5);
        level.Rows({"12", "34"}).Goal(5, 10);
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        for (int i = 0; i < 400 && run.MatchActions(EMatchActionType::ReshuffleFail).empty(); ++i) {
            run.Tick();
        }
        ASSERT_FALSE(run.MatchActions(EMatchActionType::ReshuffleFail).empty());
        Chessboard& board = run.Board();
        if (oneColour) {
            // The colours are replaced only after the engine has failed and waits, and no tick
            // follows, so the 2 x 2 square of 1s is not matched away before the call.
            for (Cell* cell : board.Cells()) {
                cell->RemoveChip(cell->Chips().front());
                ASSERT_NE(run.Put(cell->Pos().x, cell->Pos().y, 1), nullptr);
            }
        }
        std::vector<Cell*> cells = board.Cells();
        // keys[i] is the chip that starts in cells[i]. It forms group i of the deal, so its new
        // place can be looked up through the shuffled list.
        std::vector<int32_t> keys;
        for (const Cell* cell : cells) {
            ASSERT_TRUE(cell->IsState(Cell::EState::Stable));
            ASSERT_EQ(cell->Chips().size(), 1u);
            keys.push_back(cell->Chips().front()->Key);
        }
        // A copy of the generator, taken before the call: drawing from it foretells the run's
        // draws without advancing the run's own generator.
        Random expected = run.Ctx().GetRandom();
        std::vector<Cell*> last;
        for (int32_t attempt = 0; attempt < ReshuffleData::kMaxTries; ++attempt) {
            // Each try shuffles the untouched scan order and not the result of the try before, so
            // the list is reset first. Shuffling on would predict a different arrangement.
            last = cells;
            expected.Shuffle(last);
        }
        EXPECT_FALSE(board.GetReshuffleData().Reshuffle(EReshuffleMode::Default));
        EXPECT_EQ(run.Ctx().GetRandom().State(), expected.State());
        EXPECT_EQ(run.Ctx().GetRandom().UseTimes(), expected.UseTimes());
        // last[i] is where the last try sent group i. If last held cells 2, 0, 3, 1, the chip that
        // began in cell 0 would now have to lie in cell 2.
        for (size_t i = 0; i < cells.size(); ++i) {
            ASSERT_EQ(last[i]->Chips().size(), 1u);
            EXPECT_EQ(last[i]->Chips().front()->Key, keys[i]) << "group " << i;
        }
    }
}

// Every cell's chip keys, in scan order.
std::vector<std::vector<int32_t>> KeysByCell(BoardRun& run) {
    std::vector<std::vector<int32_t>> keys;
    for (const Cell* cell : run.Board().Cells()) {
        // The entry is added before the chips are read, so an empty cell keeps an empty list and
        // the positions of two boards line up.
        keys.emplace_back();
        for (const ChipHandle& chip : cell->Chips()) {
            keys.back().push_back(chip->Key);
        }
    }
    return keys;
}

// The reshuffle judges tries on pictures of the board before it places them; it must take and refuse exactly
// the tries that placing each one and testing the board takes and refuses, with the same draws. The same
// level is run twice: one run reshuffles, the other plays the tries out step by step on its board. Boards
// with specials, immovable boxes that leave no move in any arrangement, cells whose chips partly stay, two
// colours in blocks (every arrangement has a match), and boxes and holes that leave only a few pairs of
// side neighbours to swap; each is dealt out three times in a row.
TEST(ReshuffleTest, TriesAreTakenAndRefusedAsPlacingThemOnTheBoardWould) {
    const std::vector<std::vector<std::string>> boards = {
        {"242", "313", "114"},
        {"2H42", "313O", "1W14", "K3V2"},
        {"1B2B", "B3B4", "5B1B", "B2B3"},
        {"i2C4", "3P13", "1142", "B531"},
        {"1122", "1122", "2211", "2211"},
        {"1B2#", "B31B", "5#14", "B2B3"},
        {"12#3", "B3B1", "2B1B", "31#2"},
    };
    for (const EReshuffleMode mode : {EReshuffleMode::Default, EReshuffleMode::Prop}) {
        for (const std::vector<std::string>& rows : boards) {
            SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(mode) << ", board " << rows[0]);
            LevelBuilder level(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()), 5);
            level.Rows(rows).Goal(5, 10);
            BoardRun fast;
            BoardRun plain;
            ASSERT_TRUE(fast.Start(level.level));
            ASSERT_TRUE(plain.Start(level.level));
            for (const Cell* cell : fast.Board().Cells()) {
                ASSERT_TRUE(cell->IsState(Cell::EState::Stable));
            }
            ASSERT_EQ(KeysByCell(fast), KeysByCell(plain));
            // The rounds build on each other: each starts from the arrangement and random state
            // the round before it left, so a difference carries on into the later ones.
            for (int round = 0; round < 3; ++round) {
                const bool accepted = fast.Board().GetReshuffleData().Reshuffle(mode);
                EXPECT_EQ(FindReshuffle(fast) != nullptr, accepted);
                ReshuffleData& data = plain.Board().GetReshuffleData();
                FallMatchData& fall = plain.Board().GetFallMatchData();
                SwapMatchData& swap = plain.Board().GetSwapMatchData();
                // The step-by-step version collects the taking-part chips once; each try then
                // lifts them off, deals them out and asks the board itself.
                data.FillData(mode);
                bool expected = false;
                for (int32_t attempt = 0; attempt < ReshuffleData::kMaxTries && !expected; ++attempt) {
                    data.RemoveReshuffleChips(mode);
                    data.SetReshuffleChips();
                    // Default wants a move and no match, while Prop is content with either. An
                    // accepted try ends the loop, so no further draws are made.
                    expected = mode == EReshuffleMode::Default ? !fall.IsFillMatchable(false) && swap.HasFillMatchable()
                                                               : fall.IsFillMatchable(false) || swap.HasFillMatchable();
                }
                // The lists go back whether or not a try was accepted, so the next round can fill
                // them anew.
                data.RecycleData();
                EXPECT_EQ(accepted, expected) << "round " << round;
                // The random state tells at which try each run stopped. Comparing the verdicts
                // alone would miss a try judged differently when a later one is accepted in both
                // runs.
                EXPECT_EQ(fast.Ctx().GetRandom().State(), plain.Ctx().GetRandom().State()) << "round " << round;
                EXPECT_EQ(fast.Ctx().GetRandom().UseTimes(), plain.Ctx().GetRandom().UseTimes());
                EXPECT_EQ(KeysByCell(fast), KeysByCell(plain)) << "round " << round;
                fast.ReturnMessages();
                plain.ReturnMessages();
            }
        }
    }
}

TEST(ReshuffleTest, TheSameSeedDealsTheSameArrangement) {
    auto deal = [] {
        LevelBuilder level = NoMoveLevel();
        // Level and run are built anew in each call, so the fixed seed is what ties the two deals
        // together.
        level.level.add_seeds(12345);
        BoardRun run;
        // EXPECT is used because GoogleTest's ASSERT macros return without a value, which a lambda
        // returning a list does not allow.
        EXPECT_TRUE(run.Start(level.level));
        EXPECT_TRUE(test::TickUntilState(run, EState::Reshuffle, 200));
        run.Tick();
        EXPECT_NE(FindReshuffle(run), nullptr);
        return ChipIds(run);
    };
    // The ids stay unsorted here, since the places are what must agree.
    const std::vector<uint32_t> first = deal();
    EXPECT_EQ(deal(), first);
}

} // namespace
} // namespace orvel::match3
