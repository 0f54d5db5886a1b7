// Matching: the swap matcher (legal moves, the match a move makes and its special), the test for any move
// left, and the cascade matcher over run counts and fall shapes.

#include "match3/engine/board/matching/FallMatchData.h"
#include "match3/engine/board/matching/SwapMatchData.h"
#include "match3/engine/core/util/MatchShape.h"
#include "match3/support/BoardFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::LevelBuilder;

struct MatchFixture {
    BoardRun run;
    explicit MatchFixture(const std::vector<std::string>& rows) {
        LevelBuilder level(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
        level.Rows(rows).Goal(5, 50);
        EXPECT_TRUE(run.Start(level.level));
    }
    SwapMatchData& Swap() { return run.Board().GetSwapMatchData(); }
    FallMatchData& Fall() { return run.Board().GetFallMatchData(); }
    // The swap of the chip at `from` into `to`: (bonus of the result or -1 for none, its cells).
    std::pair<int32_t, std::vector<int32_t>> Move(int2 from, int2 to) {
        Handle<MatchResult> result;
        Swap().CheckSwapMatch(run.At(from.x, from.y), run.At(to.x, to.y), result);
        if (!result.IsVaild()) {
            return {-1, {}};
        }
        std::pair<int32_t, std::vector<int32_t>> answer{static_cast<int32_t>(result.Item->BonusType),
                                                        result.Item->CellIndexs};
        EXPECT_EQ(result.Item->BonusCellIndex, run.Board().GetCellIndex(to)) << "the special lands where it moved";
        result.RemoveReference();
        return answer;
    }
};

TEST(MatchTest, TheRunTowardTheSwapPartnerIsNeverCounted) {
    MatchFixture f({"2342", "1211"});
    const auto move = f.Move({0, 0}, {1, 0});
    EXPECT_EQ(move.first, static_cast<int32_t>(config::EBonusType_None));
    EXPECT_EQ(f.Swap().MatchCount(), (int4{0, 0, 2, 0})) << "the 1 it came from is not counted";
    EXPECT_EQ(move.second, (std::vector<int32_t>{1, 2, 3}));
}

TEST(MatchTest, ALineOfFourMakesARocketAcrossTheSwapDirection) {
    // A vertical swap completing a row of four: a vertical rocket.
    MatchFixture row({"3414", "1121"});
    EXPECT_EQ(row.Move({2, 1}, {2, 0}).first, static_cast<int32_t>(config::EBonusType_V_Rocket));
    // A horizontal swap completing a column of four: a horizontal rocket.
    MatchFixture column({"12", "21", "13", "14"});
    EXPECT_EQ(column.Move({1, 2}, {0, 2}).first, static_cast<int32_t>(config::EBonusType_H_Rocket));
}

TEST(MatchTest, TheEarliestListWins) {
    struct Case {
        std::vector<std::string> rows;
        int2 from, to;
        EBonusType bonus;
    };
    const Case cases[] = {
        {{"34134", "11211"}, {2, 1}, {2, 0}, config::EBonusType_Rainbow},        // five in a row
        {{"313", "313", "141", "212"}, {1, 0}, {1, 1}, config::EBonusType_Bomb}, // a T
        {{"1213", "1134"}, {2, 1}, {1, 1}, config::EBonusType_Kite},             // a square
        {{"212", "121"}, {1, 1}, {1, 0}, config::EBonusType_None},
    };
    for (const Case& c : cases) {
        MatchFixture f(c.rows);
        EXPECT_EQ(f.Move(c.from, c.to).first, static_cast<int32_t>(c.bonus)) << static_cast<int>(c.bonus);
    }
}

TEST(MatchTest, LegalSwapsByTheSpecialsInvolved) {
    // W rainbow, O bomb, H rocket.
    MatchFixture f({"WOH2", "3412"});
    Handle<MatchResult> r1;
    Handle<MatchResult> r2;
    int2 type;
    int32_t frame = 0;
    const Match3Config& config = f.run.Config();

    EXPECT_TRUE(f.Swap().TryMatch(f.run.At(0, 1), f.run.At(0, 0), r1, r2, type, frame)) << "rainbow and a colour";
    EXPECT_EQ(type, (int2{6, 0}));
    EXPECT_EQ(frame, config.SwapSuccessFrame);
    r1.RemoveReference();
    r2.RemoveReference();

    f.run.At(0, 0).Lock(ELockSource::Bomb);
    EXPECT_FALSE(f.Swap().TryMatch(f.run.At(0, 1), f.run.At(0, 0), r1, r2, type, frame))
        << "a locked cell has no match colour";
    f.run.At(0, 0).Unlock(ELockSource::Bomb);
    r1.RemoveReference();
    r2.RemoveReference();

    EXPECT_TRUE(f.Swap().TryMatch(f.run.At(1, 1), f.run.At(2, 1), r1, r2, type, frame)) << "two specials";
    EXPECT_EQ(type, (int2{5, 3}));
    EXPECT_EQ(frame, config.SwapSpFrame);
    r1.RemoveReference();
    r2.RemoveReference();

    EXPECT_TRUE(f.Swap().TryMatch(f.run.At(3, 1), f.run.At(2, 1), r1, r2, type, frame)) << "a tap special";
    EXPECT_EQ(frame, config.SwapSpFrame);
    r1.RemoveReference();
    r2.RemoveReference();

    EXPECT_FALSE(f.Swap().TryMatch(f.run.At(3, 0), f.run.At(2, 0), r1, r2, type, frame)) << "two plain chips";
    EXPECT_EQ(frame, config.SwapSuccessFrame) << "written for an illegal swap too";
}

TEST(MatchTest, ASwapLegalOnlyInItsSecondDirectionHasOnlyTheSecondResult) {
    MatchFixture f({"3234", "2124"});
    Handle<MatchResult> r1;
    Handle<MatchResult> r2;
    EXPECT_TRUE(f.Swap().TryMatch(f.run.At(1, 0), f.run.At(1, 1), r1, r2));
    EXPECT_FALSE(r1.IsVaild()) << "the 1 moving up matches nothing";
    ASSERT_TRUE(r2.IsVaild()) << "the 2 moving down completes the bottom row";
    r2.RemoveReference();
}

TEST(MatchTest, AnyMoveLeftCountsTapSpecialsButNotALonelyRainbow) {
    MatchFixture rainbowOnly({"WB"});
    EXPECT_FALSE(rainbowOnly.Swap().HasFillMatchable());
    MatchFixture withBomb({"WBO"});
    EXPECT_TRUE(withBomb.Swap().HasFillMatchable());
    MatchFixture plain({"1234", "3412"}); // two of each colour: no line, no square
    EXPECT_FALSE(plain.Swap().HasFillMatchable());
    MatchFixture movable({"1213", "2131"});
    EXPECT_TRUE(movable.Swap().HasFillMatchable());
}

// Shapes that never fit, put in front of each list so that the lists cross the 64-shape words the matcher
// keeps its fits in: every swap still finds the same shape (its cells and special) as with the lists alone,
// and the move test the same answer.
TEST(MatchTest, ShapesThatNeverFitChangeNoSwapWhereverTheListsFallInTheWords) {
    const std::vector<std::vector<std::string>> boards = {
        {"12123", "21212", "11211", "22122", "12312"},
        {"1121#", "2#112", "11311", "#2122", "12112"},
        {"11221", "11221", "23312", "21133", "12121"},
        {"11212", "22121", "13113"},
    };
    for (const std::vector<std::string>& rows : boards) {
        SCOPED_TRACE(rows[0]);
        LevelBuilder level(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
        level.Rows(rows).Goal(5, 50);
        BoardRun plain;
        BoardRun padded;
        Match3Config& config = padded.Config();
        SwapMatchShape never;
        never.MatchCount = {9, 0, 9, 0};
        never.Poses = {{0, 0}};
        for (std::vector<SwapMatchShape>* list :
             {&config.SwapRainBowMatchShapes, &config.SwapBombMatchShapes, &config.SwapRocketMatchShapes,
              &config.SwapKiteMatchShapes, &config.SwapNormalMatchShapes, &config.SwapFillMatchShapes}) {
            list->insert(list->begin(), 13, never);
        }
        ASSERT_TRUE(plain.Start(level.level));
        ASSERT_TRUE(padded.Start(level.level));
        auto move = [](BoardRun& run, Cell& from, Cell& to) {
            Handle<MatchResult> result;
            run.Board().GetSwapMatchData().CheckSwapMatch(from, to, result);
            std::pair<int32_t, std::vector<int32_t>> seen{-1, {}};
            if (result.IsVaild()) {
                seen = {static_cast<int32_t>(result.Item->BonusType), result.Item->CellIndexs};
                result.RemoveReference();
            }
            return seen;
        };
        int matches = 0;
        for (Cell* cell : plain.Board().Cells()) {
            for (const int2 step : {int2{1, 0}, int2{0, 1}, int2{-1, 0}, int2{0, -1}}) {
                const int2 to = cell->Pos() + step;
                if (plain.Board().GetCell(to) == nullptr) {
                    continue;
                }
                const auto expected = move(plain, *cell, plain.At(to.x, to.y));
                EXPECT_EQ(move(padded, padded.At(cell->Pos().x, cell->Pos().y), padded.At(to.x, to.y)), expected)
                    << "(" << cell->Pos().x << "," << cell->Pos().y << ") to (" << to.x << "," << to.y << ")";
                matches += expected.first >= 0 ? 1 : 0;
            }
        }
        EXPECT_GT(matches, 2);
        EXPECT_EQ(padded.Board().GetSwapMatchData().HasFillMatchable(),
                  plain.Board().GetSwapMatchData().HasFillMatchable());
    }
}

TEST(MatchTest, AnUnsettledNeighbourNeverExtendsASwapRun) {
    MatchFixture f({"3434", "1211"});
    f.run.At(3, 0).EnterWaitState(5);
    EXPECT_FALSE(f.Swap().IsMatchable({3, 0}, config::EColor_Color1));
    EXPECT_EQ(f.Move({0, 0}, {1, 0}).first, -1) << "only one settled 1 beside it";
}

TEST(MatchTest, MarksAreReachableWhenSomeMoveTakesACellOfEachMarkGroup) {
    for (const bool reachable : {true, false}) {
        LevelBuilder level(4, 2);
        level.Rows({"3434", "1211"}).Goal(5, 50);
        // The only move (the 1 at (0, 0) to the right) takes (1, 0), (2, 0) and (3, 0).
        if (reachable) {
            level.Layer(2, 0, test::TestChip::Mark, 0, 1);
        } else {
            level.Layer(0, 1, test::TestChip::Mark, 0, 1);
        }
        level.Layer(1, 1, test::TestChip::Mark, 0, 2).Layer(3, 0, test::TestChip::Mark, 0, 2);
        BoardRun run;
        ASSERT_TRUE(run.Start(level.level));
        const auto* marks = run.Board().GetMarks(config::EChipType_MatchableMark);
        ASSERT_NE(marks, nullptr);
        EXPECT_EQ(run.Board().GetSwapMatchData().HasMarkFillMatchable(*marks), reachable);
    }
}

// --- the cascade matcher ---

TEST(MatchTest, AFallenLineOfFourMakesARocketAlongItsLengthOnTheAnchorsBonusCell) {
    // A horizontal line: a vertical rocket; with two bonus cells, (x + y + 1) mod 2 of the anchor (0, 0).
    MatchFixture row({"2323", "1111"});
    row.Fall().OnTick();
    ASSERT_EQ(row.Fall().MatchResults().size(), 1u);
    const MatchResult& across = *row.Fall().MatchResults()[0].Item;
    EXPECT_EQ(across.BonusType, config::EBonusType_V_Rocket);
    EXPECT_EQ(across.BonusCellIndex, row.run.Board().GetCellIndex(int2{2, 0}));
    EXPECT_EQ(across.CellIndexs, (std::vector<int32_t>{0, 1, 2, 3}));

    MatchFixture column({"21", "31", "21", "31"});
    column.Fall().OnTick();
    ASSERT_EQ(column.Fall().MatchResults().size(), 1u);
    const MatchResult& up = *column.Fall().MatchResults()[0].Item;
    EXPECT_EQ(up.BonusType, config::EBonusType_H_Rocket);
    EXPECT_EQ(up.BonusCellIndex, column.run.Board().GetCellIndex(int2{1, 1})) << "(1 + 0 + 1) mod 2 = 0";
}

TEST(MatchTest, OnlyPairsSearchTheKiteList) {
    MatchFixture f({"2334", "1134", "1123"});
    f.Fall().OnTick();
    ASSERT_EQ(f.Fall().MatchResults().size(), 1u);
    const MatchResult& kite = *f.Fall().MatchResults()[0].Item;
    EXPECT_EQ(kite.BonusType, config::EBonusType_Kite);
    EXPECT_EQ(kite.CellIndexs.size(), 4u);
    EXPECT_EQ(kite.BonusCellIndex, 1) << "bonus pose (0 + 0 + 1) mod 4 of the square at (0, 0)";
}

TEST(MatchTest, ALineWaitingForItsLastChipClaimsItsCellsAndResolvesWhole) {
    LevelBuilder level(5, 2);
    level.Rows({"23231", "1111."}).Goal(5, 50);
    BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    run.Tick(); // the 1 at (4, 1) starts falling into (4, 0)
    EXPECT_TRUE(run.At(4, 0).IsState(Cell::EState::Falling));
    EXPECT_TRUE(run.Board().GetFallMatchData().MatchResults().empty())
        << "the four settled ones are taken by the line of five that waits for its last chip";
    EXPECT_TRUE(run.Messages(EActionType::ChipDestroy).empty());
    for (int i = 0; i < 100 && run.At(2, 0).GetChip(config::EChipType_Rainbow) == nullptr; ++i) {
        run.Tick();
        EXPECT_EQ(run.At(1, 0).GetChip(config::EChipType_H_Rocket), nullptr);
        EXPECT_EQ(run.At(2, 0).GetChip(config::EChipType_V_Rocket), nullptr);
    }
    EXPECT_NE(run.At(2, 0).GetChip(config::EChipType_Rainbow), nullptr);
    EXPECT_TRUE(run.TickUntilSettled());
}

TEST(MatchTest, AMatchFoundWhileALastChipFallsResolvesOnceItLandsOnTheSamePicture) {
    // A falling cell shows its colour: the line is found but not executed while (1, 0) moves.
    MatchFixture f({"232", "111"});
    Cell& middle = f.run.At(1, 0);
    middle.EnterFallingState(f.run.Config().FallSpeed, 0, int2{1, 1}, false, false);
    f.Fall().OnTick();
    EXPECT_TRUE(f.Fall().MatchResults().empty()) << "one cell of the line is not settled";
    f.Fall().OnTick();
    EXPECT_TRUE(f.Fall().MatchResults().empty()) << "the same picture, still falling";
    // It lands: the colours are those of the kept picture, and the line is now whole.
    middle.EnterStableState();
    f.Fall().OnTick();
    ASSERT_EQ(f.Fall().MatchResults().size(), 1u);
    EXPECT_EQ(f.Fall().MatchResults()[0].Item->CellIndexs, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(f.Fall().MatchResults()[0].Item->BonusType, config::EBonusType_None);
    // Found again from scratch after a result went out, with its own result.
    f.Fall().OnTick();
    ASSERT_EQ(f.Fall().MatchResults().size(), 1u);
    EXPECT_EQ(f.Fall().MatchResults()[0].Item->CellIndexs, (std::vector<int32_t>{0, 1, 2}));
}

TEST(MatchTest, AReadyMatchTestCountsLockedChipsOnlyWhileFilling) {
    MatchFixture f({"232", "111"});
    f.run.At(1, 0).Lock(ELockSource::Bomb);
    EXPECT_TRUE(f.Fall().IsFillMatchable(true));
    EXPECT_FALSE(f.Fall().IsFillMatchable(false));
    f.run.At(1, 0).Unlock(ELockSource::Bomb);
    MatchFixture hole({"2323", "11#1"});
    EXPECT_FALSE(hole.Fall().IsFillMatchable(true)) << "a hole breaks the run";
}

// The first fill's test of one changed cell against the whole-board test, on random boards (holes, empty cells,
// cells of two chips) and random fill shape lists (anchors off the shape, points that need nothing, shapes that
// need nothing), one random change of a cell at a time; boards that already fit a shape before any change are
// among them.
TEST(MatchTest, TheFillTestOfOneChangedCellAgreesWithTheWholeBoardTest) {
    std::mt19937 random(77);
    const auto pick = [&](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    int32_t fitted = 0;
    int32_t checks = 0;
    for (int32_t board = 0; board < 200; ++board) {
        SCOPED_TRACE(board);
        const int32_t width = pick(3, 8);
        const int32_t height = pick(3, 8);
        const int32_t colors = pick(2, 4);
        std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '1'));
        for (std::string& row : rows) {
            for (char& c : row) {
                const int32_t roll = pick(0, 9);
                c = roll == 0 ? '#' : roll == 1 ? '.' : static_cast<char>('1' + pick(0, colors - 1));
            }
        }
        std::vector<FallMatchShape> shapes(static_cast<size_t>(pick(1, 4)));
        for (FallMatchShape& shape : shapes) {
            const bool needsNothing = pick(0, 19) == 0;
            shape.Points.resize(static_cast<size_t>(pick(1, 3)));
            for (FallMatchPoint& point : shape.Points) {
                point.Pos = int2{pick(-2, 2), pick(-2, 2)};
                point.MatchCount = needsNothing ? int2{pick(-1, 0), 0} : int2{pick(-1, 3), pick(-1, 3)};
                shape.Poses.push_back(point.Pos);
            }
        }
        LevelBuilder level(width, height);
        level.Rows(rows).Goal(5, 50);
        BoardRun run;
        run.Config().FallFillMatchShapes = shapes;
        ASSERT_TRUE(run.Start(level.level));
        Chessboard& chessboard = run.Board();
        FallMatchData& fall = chessboard.GetFallMatchData();
        const std::vector<Cell*> cells = chessboard.Cells();
        fall.ForgetFillPicture();
        for (int32_t step = 0; step < 40; ++step) {
            Cell& cell = *cells[static_cast<size_t>(pick(0, static_cast<int32_t>(cells.size()) - 1))];
            const int32_t change = pick(0, 9);
            if (change < 4 && !cell.MatchableChips().empty()) {
                ChipHandle chip = cell.MatchableChips().front();
                cell.RemoveChip(chip);
                chip.RemoveReference();
            } else if (change < 9) {
                run.Put(cell.Pos().x, cell.Pos().y, static_cast<uint32_t>(pick(1, colors)));
            } // else the cell stays as it is
            if (step % 13 == 12) {
                // Another cell changed too: the next test reads the whole board.
                Cell& other = *cells[static_cast<size_t>(pick(0, static_cast<int32_t>(cells.size()) - 1))];
                run.Put(other.Pos().x, other.Pos().y, static_cast<uint32_t>(pick(1, colors)));
                fall.ForgetFillPicture();
            }
            const bool local = fall.IsFillMatchableAfterChange(chessboard.GetCellIndex(cell.Pos()));
            const bool whole = fall.IsFillMatchable(true);
            ASSERT_EQ(local, whole) << "step " << step << " at " << cell.Pos().x << "," << cell.Pos().y;
            fitted += whole ? 1 : 0;
            ++checks;
        }
    }
    // Both answers are common.
    EXPECT_GT(fitted, checks / 5);
    EXPECT_LT(fitted, checks * 4 / 5);
}

TEST(MatchTest, AKeptPictureStandsUntilTheBoardsColoursChangeAndNoTrialReplacesIt) {
    // The locked chip breaks the line: nothing matches, and that picture is kept for the next tick.
    MatchFixture f({"232", "111"});
    f.run.At(1, 0).Lock(ELockSource::Bomb);
    f.Fall().OnTick();
    EXPECT_TRUE(f.Fall().MatchResults().empty());
    // A trial picture of one colour everywhere is tested in between.
    const EColor one = f.run.At(0, 0).MatchColor();
    EXPECT_TRUE(f.Fall().IsFillMatchable(std::vector<EColor>(6, one)));
    f.Fall().OnTick();
    EXPECT_TRUE(f.Fall().MatchResults().empty()) << "the board still shows the broken line";
    // The chip shows its colour again: the line is found.
    f.run.At(1, 0).Unlock(ELockSource::Bomb);
    f.Fall().OnTick();
    ASSERT_EQ(f.Fall().MatchResults().size(), 1u);
    EXPECT_EQ(f.Fall().MatchResults()[0].Item->CellIndexs, (std::vector<int32_t>{0, 1, 2}));
    // Locked again before the line executed: the found line is not kept.
    f.run.At(1, 0).Lock(ELockSource::Bomb);
    f.Fall().OnTick();
    EXPECT_TRUE(f.Fall().MatchResults().empty());
    f.run.At(1, 0).Unlock(ELockSource::Bomb);
}

// Every list the content ships has key points that need a long run or runs along both axes; a shape whose key
// point needs a run of one along one axis alone is still found, from the list of every run cell.
TEST(MatchTest, AKeyPointNeedingOneShortRunFindsItsShape) {
    LevelBuilder level(3, 2);
    level.Rows({"342", "115"}).Goal(5, 50);
    BoardRun run;
    FallMatchShape pair;
    pair.Points = {FallMatchPoint{int2{1, 0}, int2{1, 0}}};
    pair.Poses = {{0, 0}, {1, 0}};
    run.Config().FallKiteMatchShapes = {pair};
    ASSERT_TRUE(run.Start(level.level));
    FallMatchData& fall = run.Board().GetFallMatchData();
    fall.OnTick();
    ASSERT_EQ(fall.MatchResults().size(), 1u);
    EXPECT_EQ(fall.MatchResults()[0].Item->CellIndexs, (std::vector<int32_t>{0, 1}));
}

// The search reads again only the cells that reported a change since its last read: every kind of change to
// the middle chip's cell breaks the line at the next search, and undoing it brings the line back.
TEST(MatchTest, TheCascadeSearchSeesEveryChangeOfACellsColour) {
    struct Case {
        const char* name;
        std::function<void(Cell&, ChipHandle&)> change;
        std::function<void(Cell&, ChipHandle&)> undo;
    };
    const Case cases[] = {
        {"lock", [](Cell& cell, ChipHandle&) { cell.Lock(ELockSource::Bomb); },
         [](Cell& cell, ChipHandle&) { cell.Unlock(ELockSource::Bomb); }},
        {"flag", [](Cell& cell, ChipHandle&) { cell.SetFlags(ECellFlags::BlockMatchable); },
         [](Cell& cell, ChipHandle&) { cell.RemoveFlags(ECellFlags::BlockMatchable); }},
        {"chip",
         [](Cell& cell, ChipHandle& chip) {
             chip = cell.MatchableChips().front();
             cell.RemoveChip(chip);
         },
         [](Cell& cell, ChipHandle& chip) { cell.AddChip(chip); }},
        // Waiting, the cell shows the 3 above it; ending a fall, no colour.
        {"wait", [](Cell& cell, ChipHandle&) { cell.EnterWaitState(5); },
         [](Cell& cell, ChipHandle&) { cell.EnterStableState(); }},
        {"fall end", [](Cell& cell, ChipHandle&) { cell.EnterFallEndState(0); },
         [](Cell& cell, ChipHandle&) { cell.EnterStableState(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchFixture f({"232", "111"});
        Cell& middle = f.run.At(1, 0);
        ChipHandle chip;
        f.Fall().OnTick();
        ASSERT_EQ(f.Fall().MatchResults().size(), 1u);
        c.change(middle, chip);
        f.Fall().OnTick();
        EXPECT_TRUE(f.Fall().MatchResults().empty());
        c.undo(middle, chip);
        f.Fall().OnTick();
        ASSERT_EQ(f.Fall().MatchResults().size(), 1u);
        EXPECT_EQ(f.Fall().MatchResults()[0].Item->CellIndexs, (std::vector<int32_t>{0, 1, 2}));
    }
}

// A board whose settled cells show no line of three and no square of one colour is not searched. The same
// random cascades on a board with one more shape that needs no such window (it fits nowhere, but every board
// is then searched) resolve the same, tick by tick.
TEST(MatchTest, SkippingBoardsWithoutASettledLineOrSquareResolvesCascadesLikeSearchingEveryBoard) {
    constexpr int32_t kWidth = 6;
    constexpr int32_t kHeight = 7;
    std::mt19937 random(7);
    auto pick = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
    std::vector<std::string> rows(kHeight, std::string(kWidth, '1'));
    for (std::string& row : rows) {
        for (char& c : row) {
            c = static_cast<char>('1' + pick(0, 3));
        }
    }
    LevelBuilder level(kWidth, kHeight);
    level.Rows(rows).BirthRow(kHeight - 1, 12).Pattern(12, 0, {{1, 100}, {2, 100}, {3, 100}, {4, 100}}).Goal(1, 900);
    BoardRun skipping;
    BoardRun searching;
    FallMatchShape nowhere;
    nowhere.Points = {FallMatchPoint{int2{0, 0}, int2{kWidth, 0}}};
    nowhere.Poses = {{0, 0}};
    searching.Config().FallRainBowMatchShapes.push_back(nowhere);
    ASSERT_TRUE(skipping.Start(level.level));
    ASSERT_TRUE(searching.Start(level.level));
    auto cellsOf = [](const MatchResult* result) { return result->CellIndexs; };
    size_t executed = 0;
    for (int32_t round = 0; round < 40; ++round) {
        const int32_t x = pick(0, kWidth - 1);
        const int32_t y = pick(0, kHeight - 2);
        for (BoardRun* run : {&skipping, &searching}) {
            DestroyParam param;
            run->At(x, y).Remove(param);
        }
        for (int32_t tick = 0; tick < 120; ++tick) {
            skipping.Tick();
            searching.Tick();
            const auto& found = skipping.Board().GetFallMatchData().MatchResults();
            const auto& expected = searching.Board().GetFallMatchData().MatchResults();
            ASSERT_EQ(found.size(), expected.size()) << "round " << round << " tick " << tick;
            for (size_t i = 0; i < found.size(); ++i) {
                ASSERT_EQ(cellsOf(found[i].Item), cellsOf(expected[i].Item)) << "round " << round << " tick " << tick;
            }
            executed += found.size();
            for (int32_t cy = 0; cy < kHeight; ++cy) {
                for (int32_t cx = 0; cx < kWidth; ++cx) {
                    const Cell& a = skipping.At(cx, cy);
                    const Cell& b = searching.At(cx, cy);
                    ASSERT_EQ(a.GetState(), b.GetState()) << cx << "," << cy << " round " << round << " tick " << tick;
                    ASSERT_EQ(a.Chips().size(), b.Chips().size()) << cx << "," << cy << " round " << round;
                    for (size_t i = 0; i < a.Chips().size(); ++i) {
                        ASSERT_EQ(a.Chips()[i].ChipId(), b.Chips()[i].ChipId())
                            << cx << "," << cy << " round " << round;
                    }
                }
            }
        }
    }
    // The cascades made matches of their own.
    EXPECT_GT(executed, 20u);
}

} // namespace
} // namespace orvel::match3
