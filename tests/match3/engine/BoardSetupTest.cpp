// The board's set-up: cells and links from the level, the first fill, chip counts, the start messages and
// resume data.

#include "match3/engine/board/birth/BirthPattern.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/support/BoardFixture.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <set>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::LevelBuilder;

// The checks that guard later indexing are ASSERTs, which leave the whole test at the first bad
// level, while the EXPECTs go on. The trace adds the level's name to each failure, since the loop
// gives no other hint which sample was running.
TEST(BoardSetupTest, EverySampleLevelBuildsWithAFilledBoardThatHasAMoveAndNoReadyMatch) {
    const std::vector<std::string> names = test::SampleLevelNames();
    ASSERT_GE(names.size(), 36u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        BoardRun run;
        const PBLevelDef level = test::LoadLevel(name);
        ASSERT_TRUE(run.Start(level));
        Chessboard& board = run.Board();

        // Scan order: rows from the top down, x upward; every level cell once.
        const auto& cells = board.Cells();
        ASSERT_EQ(cells.size(), static_cast<size_t>(level.chessboard().cells_size()));
        // The comparison is strict, so it proves more than the order: two entries at one position
        // would fail it too. Together with the size check above, that means no level cell is
        // missing or doubled. The loop starts at 1 because each cell is compared with the one
        // before it.
        for (size_t i = 1; i < cells.size(); ++i) {
            const int2 a = cells[i - 1]->Pos();
            const int2 b = cells[i]->Pos();
            EXPECT_TRUE(a.y > b.y || (a.y == b.y && a.x < b.x)) << "cell " << i;
        }
        // Filled: every cell that takes a colour chip holds something in that place.
        for (const Cell* cell : cells) {
            EXPECT_TRUE(cell->IsState(Cell::EState::Stable)) << cell->Pos().x << "," << cell->Pos().y;
            // Cells flagged PreCellBlockFalling are left out because the first fill need not give
            // them a colour chip. They still have to be Stable like the rest.
            if (!cell->HasFlags(ECellFlags::PreCellBlockFalling)) {
                EXPECT_TRUE(cell->HasColorMutexChip()) << cell->Pos().x << "," << cell->Pos().y;
            }
        }
        // The two queries ask different things. The fall data must show no line that already
        // stands, as it would resolve without the player, while the swap data must show at least
        // one line that a swap could make.
        EXPECT_FALSE(board.GetFallMatchData().IsFillMatchable(true)) << "a ready match stands on the board";
        EXPECT_TRUE(board.GetSwapMatchData().HasFillMatchable()) << "no move";
        EXPECT_TRUE(test::BoardIsValid(board));
        EXPECT_EQ(board.LeftSteps(), level.level_goal().limit_steps());

        // Nothing moves and nothing matches until the player acts.
        run.Tick(5);
        EXPECT_TRUE(run.Messages(EActionType::ChipDestroy).empty());
        EXPECT_TRUE(run.Messages(EActionType::ChipBeginFalling).empty());
    }
}

TEST(BoardSetupTest, StartMessagesDescribeTheBoard) {
    LevelBuilder level(3, 3);
    // The first string is the top row, so \"123\" is y = 2 and \"2R1\" is y = 0. The '#' leaves no
    // cell at (1, 1), which makes 3 + 2 + 3 = 8 cells.
    level.Rows({"123", "3#1", "2R1"}).BirthRow(2).Pattern(10, 0, {{1, 100}, {2, 100}});
    level.Layer(0, 0, 23); // a collection exit under the 2
    level.Cross(1, 1);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    const auto boards = run.Messages(EActionType::InitChessboard);
    ASSERT_EQ(boards.size(), 1u);
    const auto& init = *static_cast<InitChessboardParam*>(boards[0]);
    EXPECT_EQ(init.Width, 3);
    EXPECT_EQ(init.Height, 3);
    EXPECT_FALSE(init.HasTutorial);
    // An ASSERT, because entries 0 and 7 are read next. In scan order they are the top left cell
    // (0, 2) and the bottom right cell (2, 0).
    ASSERT_EQ(init.Cells.Count(), 8);
    EXPECT_EQ(init.Cells[0], (int2{0, 2}));
    EXPECT_EQ(init.Cells[7], (int2{2, 0}));
    // The birth points mask the row above them; (1, 2) feeds (1, 0) across the marked hole at (1, 1).
    std::set<std::pair<int, int>> masks;
    // The positions are copied into pairs because std::set needs an ordering. The set makes the
    // check below independent of the order of the mask list, and further masks besides the three
    // named ones would not fail it.
    for (int i = 0; i < init.MaskCells.Count(); ++i) {
        masks.emplace(init.MaskCells[i].x, init.MaskCells[i].y);
    }
    EXPECT_TRUE(masks.count({0, 3}) && masks.count({1, 3}) && masks.count({2, 3}));
    ASSERT_EQ(init.CrossCells.Count(), 1);
    EXPECT_EQ(init.CrossCells[0], (int4{1, 1, 1, 1}));
    // Eight chips on the cells plus the exit piece, which takes the next chip key.
    ASSERT_EQ(init.Chips.size(), 9u);
    // The list goes cell by cell while keys follow creation. Five cells come before (0, 0), its
    // own chip is entry 5 and the exit entry 6, yet the exit has key 9 because it is made after
    // the eight chips of the cells.
    const ChipInfo& exit = init.Chips[6]; // right after the chip of its cell (0, 0)
    EXPECT_EQ(exit.ChipType, config::EChipType_CollectionEntry);
    EXPECT_EQ(exit.Pos, (int2{0, 0}));
    EXPECT_EQ(exit.Key, 9);

    const auto inits = run.MatchActions(EMatchActionType::Init);
    ASSERT_EQ(inits.size(), 1u);
    const auto& opening = *static_cast<MatchInitActionParam*>(inits[0]->Param);
    // The builder was given no third argument, so these 20 moves are its default. The goal list
    // further down is empty because this level never calls Goal.
    EXPECT_EQ(opening.Steps, 20u);
    EXPECT_EQ(opening.Seed, run.Ctx().GetRandom().Seed());
    EXPECT_TRUE(opening.Goals.empty());
}

TEST(BoardSetupTest, LinksNeighboursAndCrossesMarkedGaps) {
    // 2 x 2 board: scan order is (0,1), (1,1), (0,0), (1,0).
    {
        LevelBuilder level(2, 2);
        level.Rows({"12", "21"});
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        const auto& cells = run.Board().Cells();
        const std::vector<int2> order = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        ASSERT_EQ(cells.size(), order.size());
        for (size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(cells[i]->Pos(), order[i]);
        }
        // Two conventions meet here. The Next and Prev links are named as seen when facing down
        // the fall direction, so the left of (0, 1) leads to (1, 0), and the way back from there
        // is a Prev right link. LeftCell and RightCell follow the x axis instead: (1, 1) is the
        // RightCell of (0, 1).
        Cell& top = run.At(0, 1);
        EXPECT_EQ(top.NextCell, &run.At(0, 0));
        EXPECT_EQ(top.NextLeftCell, &run.At(1, 0)) << "facing down, left is +x";
        EXPECT_EQ(run.At(1, 0).PrevRightCell, &top);
        EXPECT_EQ(top.RightCell, &run.At(1, 1));
        EXPECT_EQ(run.At(1, 1).LeftCell, &top);
    }
    // A cell two rows under another links to it across a marked gap, and only then.
    for (const bool marked : {true, false}) {
        // The rows place chips at y = 3, 2 and 0 with a hole at y = 1. With the cross at (0, 1)
        // the cells (0, 2) and (0, 0) are linked both ways. Without it both links stay null, so a
        // plain hole cuts the column in two.
        LevelBuilder level(1, 4);
        level.Rows({"1", "2", "#", "1"});
        if (marked) {
            level.Cross(0, 1);
        }
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        EXPECT_EQ(run.At(0, 0).PrevCell, marked ? &run.At(0, 2) : nullptr);
        EXPECT_EQ(run.At(0, 2).NextCell, marked ? &run.At(0, 0) : nullptr);
    }
}

TEST(BoardSetupTest, OffsetsMoveLevelPositionsAndComeBackInResumeData) {
    LevelBuilder level(3, 2);
    level.Offset(2, 3).Rows({"123", "231"}).Goal(1, 4);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    // The board subtracts the offset from level positions: the builder's first cell is at level
    // position (2, 4), and less (2, 3) that gives (0, 1). GetCell and GetCellIndex below take
    // board positions, from which the offset is already gone.
    EXPECT_EQ(run.Board().GetPos(level.level.chessboard().cells(0).pos()), (int2{0, 1}));
    EXPECT_NE(run.Board().GetCell(int2{0, 0}), nullptr);
    EXPECT_EQ(run.Board().GetCell(int2{0, 2}), nullptr);
    // Each axis needs its own bounds check. With a width of 3, a bare y * width + x would turn (3,
    // 0) into 3, which is a valid index on a board of six cells.
    EXPECT_EQ(run.Board().GetCellIndex(int2{3, 0}), -1);

    // Saving reverses the shift. The offset is written back along with the cells, so the saved
    // level can be loaded like any other and its positions are shifted again.
    PBLevelRecoverDef recover;
    run.Ctx().FillRecoverData(recover);
    const auto& board = recover.level_data().chessboard();
    EXPECT_EQ(board.offset_x(), 2);
    EXPECT_EQ(board.offset_y(), 3);
    ASSERT_EQ(board.cells_size(), 6);
    EXPECT_EQ(board.cells(0).pos().x(), 2) << "cell (0, 1) written back at level position (2, 4)";
    EXPECT_EQ(board.cells(0).pos().y(), 4);
    EXPECT_EQ(recover.level_data().level_goal().limit_steps(), 20u);
    // The goal's starting number is kept in a list of its own, because the goal inside the saved
    // level has to carry what is left. Here nothing was collected yet, so it is the 4 given to
    // Goal.
    ASSERT_EQ(recover.orign_goals_size(), 1);
    EXPECT_EQ(recover.orign_goals(0), 4u);
}

TEST(BoardSetupTest, ACellOutsideTheBoardRefusesTheLevel) {
    LevelBuilder level(2, 2);
    level.Rows({"12", "21"});
    // The builder can only describe cells inside its rows, so the stray cell is added straight to
    // the level message. x = 5 is past the width of 2, while y = 0 is valid, so a single bad axis
    // is enough to refuse the level.
    auto* stray = level.level.mutable_chessboard()->add_cells();
    stray->mutable_pos()->set_x(5);
    stray->mutable_pos()->set_y(0);
    BoardRun run;
    // The capture has to exist before Start runs, since the refusal is logged during Start.
    platform::log::Capture capture;
    EXPECT_FALSE(run.Start(level.level));
    EXPECT_TRUE(capture.Contains("cell (5, 0) lies outside the 2 x 2 board", platform::log::Level::Error));
}

TEST(BoardSetupTest, TheFirstFillDrawsOnlyWhereAChipIsMissingAndGivesUpOnACellThatCanOnlyMatch) {
    // 'r' is an initial random marker of pattern (22, 1); '.' waits for the default pattern.
    LevelBuilder level(4, 3);
    // Two cells are open to a draw: the marker at (1, 1) and the '.' at (2, 1). The '#' at (1, 0)
    // is a hole and gets nothing.
    level.Rows({"1234", "3r.1", "2#12"}).Pattern(10, 0, {{1, 100}, {2, 100}, {3, 100}, {4, 100}});
    level.Pattern(22, 1, {{5, 100}});
    level.Layer(0, 0, 32); // a chain over the 2 at (0, 0): it holds its chip and is left alone
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    EXPECT_EQ(run.At(1, 1).Chips().size(), 1u);
    // Chip 5 is offered by pattern (22, 1) alone and stands nowhere in the rows, so finding it
    // proves which pattern was used. The default pattern offers only 1 to 4.
    EXPECT_EQ(run.At(1, 1).Chips()[0].ChipId(), 5u) << "drawn from the marker's own pattern";
    EXPECT_TRUE(run.At(1, 1).IsInitBaseChip);
    ASSERT_EQ(run.At(2, 1).Chips().size(), 1u);
    // The chip from the rows is entry 0 and the chain lies after it. An id of 2 and a count of two
    // show that the fill neither replaced the chip nor added another.
    EXPECT_EQ(run.At(0, 0).Chips()[0].ChipId(), 2u);
    EXPECT_EQ(run.At(0, 0).Chips().size(), 2u);

    // A chain alone takes a chip under it.
    LevelBuilder chained(3, 2);
    chained.Rows({"123", "2.1"}).Pattern(10, 0, {{3, 100}, {4, 100}});
    // The cell has no chip from the rows, so the chain is all it holds before the fill. A cell
    // that is not empty can therefore still need a draw: what counts is whether the colour chip's
    // place is taken.
    chained.FindCell(1, 0)->add_layers()->set_chip_id(32);
    BoardRun run2;
    ASSERT_TRUE(run2.Start(chained.level));
    EXPECT_EQ(run2.At(1, 0).Chips().size(), 2u);
    EXPECT_TRUE(run2.At(1, 0).HasColorMutexChip());

    // The only chip the marker offers completes a line wherever it goes: every attempt fails, and the
    // cell stays empty and waiting.
    LevelBuilder stuck(3, 1);
    stuck.Rows({"1r1"}).Pattern(22, 1, {{1, 100}});
    BoardRun run3;
    // The start must still succeed. A cell that cannot be filled is left in Wait, unlike the
    // Stable cells of a finished fill, and does not make the level fail to load.
    ASSERT_TRUE(run3.Start(stuck.level));
    EXPECT_TRUE(run3.At(1, 0).Chips().empty());
    EXPECT_TRUE(run3.At(1, 0).IsState(Cell::EState::Wait));
}

TEST(BoardSetupTest, TheFirstTickOfALevelWithoutTutorialCuesTheEnterDialog) {
    for (const bool tutorial : {false, true}) {
        LevelBuilder level(2, 2);
        level.Rows({"12", "34"});
        if (tutorial) {
            auto* step = level.level.mutable_tutorial()->add_steps();
            step->mutable_ui()->set_ui_type(config::PBTutorialUI::EType_Hammer);
        }
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        const auto& init = *static_cast<InitChessboardParam*>(run.Messages(EActionType::InitChessboard)[0]);
        EXPECT_EQ(init.HasTutorial, tutorial);
        EXPECT_EQ(run.MatchActions(EMatchActionType::BeginTutorialProp).size(), tutorial ? 1u : 0u)
            << "a tutorial that teaches a tool announces it";
        // The start's messages are handed back first, so that the count below is about what
        // OnStart posts. OnStart is called directly and no tick runs in this test.
        run.ReturnMessages();
        run.Ctx().OnStart();
        EXPECT_EQ(run.MatchActions(EMatchActionType::ReactDialog).size(), tutorial ? 0u : 1u);
    }
}

TEST(BoardSetupTest, AResumedLevelContinuesItsBoardGoalsMovesAndRandomStream) {
    PBLevelDef level = test::LoadLevel("PBLevelDef_main_8");
    BoardRun first;
    ASSERT_TRUE(first.Start(level));
    // The row is knocked out to move the game away from its opening state before it is saved.
    // Otherwise a resume that simply rebuilt the level from scratch could pass the comparisons
    // below.
    DestroyParam param;
    param.Source = EDestroySource::RocketDestroy;
    for (int32_t x = 0; x < first.Board().Width(); ++x) {
        // GetCell gives null where the board has no cell, so holes in the bottom row are stepped
        // over.
        if (Cell* cell = first.Board().GetCell(int2{x, 0})) {
            cell->Destroy(param, 0);
        }
    }
    // One move is spent so that the moves left and the total differ, and a resume that mixed them
    // up would be noticed.
    first.Board().UseSteps();
    // The save is taken from a settled board, where no chip is still on its way between cells.
    ASSERT_TRUE(first.TickUntilSettled());
    PBLevelRecoverDef recover;
    first.Ctx().FillRecoverData(recover);

    BoardRun resumed;
    const PBLevelDef saved = recover.level_data();
    ContextInit init;
    // The saved level passes through Start as the level to build, and the recover data goes beside
    // it by pointer. The object must therefore outlive the call to Start.
    init.recoverData = &recover;
    ASSERT_TRUE(resumed.Start(saved, init));
    ASSERT_EQ(resumed.Board().Cells().size(), first.Board().Cells().size());
    for (size_t i = 0; i < first.Board().Cells().size(); ++i) {
        const Cell& a = *first.Board().Cells()[i];
        const Cell& b = *resumed.Board().Cells()[i];
        ASSERT_EQ(a.Chips().size(), b.Chips().size()) << i;
        for (size_t k = 0; k < a.Chips().size(); ++k) {
            EXPECT_EQ(a.Chips()[k].ChipId(), b.Chips()[k].ChipId()) << i;
            EXPECT_EQ(a.Chips()[k].Grade(), b.Chips()[k].Grade()) << i;
        }
        EXPECT_EQ(a.BirthPoint != nullptr, b.BirthPoint != nullptr);
        // Birth progress is compared only for cells that have such data. The count and the
        // sequence colour matter because the next births depend on them, so a reset would change
        // what falls in.
        if (const BirthData* data = a.FindBirthData()) {
            ASSERT_NE(b.FindBirthData(), nullptr);
            EXPECT_EQ(data->HasBirthCount, b.FindBirthData()->HasBirthCount);
            EXPECT_EQ(data->SequenceColor, b.FindBirthData()->SequenceColor);
        }
    }
    EXPECT_EQ(resumed.Board().LeftSteps(), first.Board().LeftSteps());
    EXPECT_EQ(resumed.Board().TotalSteps(), first.Board().TotalSteps());
    for (size_t g = 0; g < first.Board().LevelGoals().size(); ++g) {
        EXPECT_EQ(resumed.Board().LevelGoals()[g].Number, first.Board().LevelGoals()[g].Number);
        // The number left comes from the save, but the origin number is compared with the level as
        // first loaded. The saved level's own goals hold only the remainder.
        EXPECT_EQ(resumed.Board().LevelGoals()[g].OriginNumber, level.level_goal().collections(g).number());
    }
    // Comparing seeds would not show how far each stream had run, so one number is drawn from
    // each. The draw advances both streams, which is why it stands at the end of the test.
    EXPECT_EQ(resumed.Ctx().GetRandom().NextInt(0, 1000000), first.Ctx().GetRandom().NextInt(0, 1000000))
        << "the random stream goes on where it stood";
}

TEST(BoardSetupTest, AnUnknownChipIdRefusesTheLevelWithOneLine) {
    LevelBuilder level(2, 1);
    level.Rows({"12"}).Layer(1, 0, 4242);
    BoardRun run;
    platform::log::Capture capture;
    EXPECT_FALSE(run.Start(level.level));
    EXPECT_TRUE(capture.Contains("names chip 4242, which is not in the chip table", platform::log::Level::Error));
    // This counts lines carrying the tag, so a second complaint from a later stage of the start
    // would fail the test as well.
    EXPECT_EQ(capture.Count("[Match3]"), 1u) << "refused before any chip is made";
}

} // namespace
} // namespace orvel::match3
