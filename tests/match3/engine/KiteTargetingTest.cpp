// Where a kite goes: the best single cell, the best landing cell for a carried rocket, the best centre for a
// carried bomb; cells other kites head for, the kite's own neighbours, rainbow-run cells, destroy-once chips,
// carpet targets; and the ordered insert of the collecting lists.

#include "match3/engine/board/matching/ChipPriorityHelper.h"

#include "KiteFixture.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>

namespace orvel::match3 {
namespace {

using namespace test;

Cell* Target(KiteBoard& board, int2 kitePos, bool ignoreAround, EBonusType bonusType,
             DestroyParam param = DestroyParam{}) {
    return board.Targets().GetTarget(kitePos, ignoreAround, bonusType, param);
}

int2 PosOf(const Cell* cell) {
    return cell != nullptr ? cell->Pos() : int2{-1, -1};
}

// A rainbow run of the board's cells; no run for none. The caller releases it.
Handle<CellSet> MakeRun(KiteBoard& board, const std::vector<int2>& cells) {
    Handle<CellSet> run;
    if (!cells.empty()) {
        run = board.run.Ctx().GetPool().Get<CellSet>();
        for (const int2 pos : cells) {
            run.Item->Add(&board.At(pos.x, pos.y));
        }
    }
    return run;
}

// A board for the searches that are checked against their sums one cell at a time.
struct SearchCase {
    const char* what;
    std::vector<std::string> rows;
    std::function<void(FakeConfigProvider&)> edit;
    std::function<void(LevelBuilder&)> build;
    std::vector<int2> run{}; // the rainbow run's cells
    bool carpet = false;   // the kite spreads carpet
    std::function<void(Match3Config&)> tune{};
};

// A bomb area other than the configured square.
std::function<void(Match3Config&)> BombArea(std::vector<int2> shape) {
    return [shape](Match3Config& config) { config.BombAreaShape = shape; };
}

// The offsets within `radius` steps of the centre: rows of different widths.
std::vector<int2> Diamond(int32_t radius) {
    std::vector<int2> shape;
    for (int32_t y = -radius; y <= radius; ++y) {
        for (int32_t x = -radius; x <= radius; ++x) {
            if (std::abs(x) + std::abs(y) <= radius) {
                shape.push_back({x, y});
            }
        }
    }
    return shape;
}

TEST(KiteTargetingTest, APlainKiteTakesTheBestCellAndSkipsCellsOtherKitesHeadFor) {
    KiteBoard board({"1B1", "111", "1O1"}); // a box (10) above, a bomb (2) below
    EXPECT_EQ(PosOf(Target(board, {0, 0}, true, config::EBonusType_None)), (int2{1, 2}));
    board.At(1, 2).SetFlags(ECellFlags::KiteTarget);
    EXPECT_EQ(PosOf(Target(board, {0, 0}, true, config::EBonusType_None)), (int2{1, 0}))
        << "the box is taken: the bomb is next";
    board.At(1, 0).SetFlags(ECellFlags::KiteTarget);
    const Cell* colour = Target(board, {0, 0}, true, config::EBonusType_None);
    ASSERT_NE(colour, nullptr);
    EXPECT_FALSE(colour->HasFlags(ECellFlags::KiteTarget));
}

TEST(KiteTargetingTest, AKiteLeavesItsOwnNeighboursToEqualCellsButNotToLowerOnes) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int2 kite;
        int2 expected;
    };
    const Case cases[] = {
        {"two equal boxes: the far one", {"B..B", "K..."}, {0, 0}, {3, 1}},
        {"a neighbour box against a far colour: the box", {"B..1", "K..."}, {0, 0}, {0, 1}},
        {"a diagonal cell is no neighbour", {"..BB", "..K."}, {2, 0}, {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KiteBoard board(c.rows);
        for (int seed = 0; seed < 4; ++seed) {
            board.run.Ctx().GetRandom().Init(static_cast<uint32_t>(seed + 1));
            EXPECT_EQ(PosOf(Target(board, c.kite, true, config::EBonusType_None)), c.expected);
        }
    }
    KiteBoard inFlight({"B..B", "K..."});
    std::set<int32_t> seen;
    for (int seed = 1; seed < 40; ++seed) {
        inFlight.run.Ctx().GetRandom().Init(static_cast<uint32_t>(seed));
        seen.insert(PosOf(Target(inFlight, {0, 0}, false, config::EBonusType_None)).x);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{0, 3})) << "in flight nothing is a neighbour: ties are drawn";
}

TEST(KiteTargetingTest, NothingWorthAKiteGivesNoTarget) {
    // A carpet alone is never a target.
    KiteBoard board({"...", "..."}, {}, [](LevelBuilder& level) { level.Layer(2, 1, kCarpet); });
    ASSERT_TRUE(board.At(2, 1).HasChip(config::EChipType_Carpet));
    for (EBonusType type :
         {config::EBonusType_None, config::EBonusType_H_Rocket, config::EBonusType_V_Rocket, config::EBonusType_Bomb}) {
        EXPECT_EQ(Target(board, {0, 0}, true, type), nullptr) << "bonus type " << static_cast<int>(type);
    }
}

TEST(KiteTargetingTest, RainbowRunCellsAreNeitherChosenNorCounted) {
    KiteBoard board({"B1B"});
    Handle<CellSet> run = MakeRun(board, {{0, 0}});
    DestroyParam param;
    param.RainbowDestroyCells = run;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(PosOf(board.Targets().GetTarget({1, 1}, false, config::EBonusType_None, param)), (int2{2, 0}));
    }
    EXPECT_EQ(board.Targets().GetRocketPriority({1, 0}, true, run, false), 10 + 1);
    EXPECT_EQ(board.Targets().GetRocketPriority({1, 0}, true, {}, false), 10 + 1 + 10);
    run.RemoveReference();
}

TEST(KiteTargetingTest, ARocketSumCountsADestroyOnceChipOnceHoweverManyCellsItCrosses) {
    // A 2 x 2 blocker destroyed at once, worth 10 on each of its cells, next to a colour.
    KiteBoard board(
        {"...", "..1"}, [](FakeConfigProvider& p) { SetKitePriority(p, TestChip::FixedBig, {10}); },
        [](LevelBuilder& level) { level.Layer(0, 0, TestChip::FixedBig); });
    ASSERT_TRUE(board.Data(1, 0).DestroyOnce);
    EXPECT_EQ(board.Data(0, 0).ChipKey, board.Data(1, 1).ChipKey);
    struct Case {
        int2 pos;
        bool horizontal;
        int32_t sum;
    };
    const Case cases[] = {
        {{0, 0}, true, 10 + 1}, // row 0: the big chip once and the colour
        {{2, 1}, true, 10},     // row 1: only the big chip
        {{0, 1}, false, 10},    // column 0 crosses two of its cells
        {{2, 0}, false, 1},     // column 2: the colour
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board.Targets().GetRocketPriority(c.pos, c.horizontal, {}, false), c.sum)
            << c.pos.x << ", " << c.pos.y << (c.horizontal ? " horizontal" : " vertical");
    }
    EXPECT_EQ(board.Targets().GetBombPriority({1, 1}, {}, false), 10 + 1) << "the bomb area counts it once too";
}

TEST(KiteTargetingTest, ARocketKiteLandsOnTheLineWithTheBestSweep) {
    KiteBoard board({"1..1", "B..B", "1..."});
    // Row 1 holds two boxes: a horizontal rocket there is worth 20; column 0 holds a box and two colours: 12.
    for (int seed = 1; seed < 6; ++seed) {
        board.run.Ctx().GetRandom().Init(static_cast<uint32_t>(seed));
        EXPECT_EQ(PosOf(Target(board, {3, 2}, false, config::EBonusType_H_Rocket)).y, 1);
        const int2 vertical = PosOf(Target(board, {3, 2}, false, config::EBonusType_V_Rocket));
        EXPECT_EQ(vertical.x, 0) << "column 0 (12) beats column 3 (11)";
    }
    Cell* best = nullptr;
    EXPECT_EQ(board.Targets().GetRocketPriority({0, 0}, true, 1, true, {}, false, best), 2 * 20)
        << "every cell of row 1 sweeps the same row";
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->Pos().y, 1);
    EXPECT_NE(best->Pos(), (int2{0, 1})) << "the kite's neighbour loses 1 and is not among the best";
}

// The best landing cell of each line against the sweeps of its cells one at a time: a plain line sums the
// same from every cell, a tin open on one side only counts from there, a carpet source spreads only outwards
// from itself, a destroy-once chip counts once, and rainbow-run cells and holes count nothing.
TEST(KiteTargetingTest, EachLineLandsARocketOnACellWithTheBestSweep) {
    constexpr uint32_t kTin = 126;
    const SearchCase cases[] = {
        {"boxes and golds by holes", {"B1#1G", "1B1#1", "G11B1", "B#1G1"}, {}, {}, {}},
        {"a tin open to the right",
         {"1B.11", "11111", ".1B1G"},
         [](FakeConfigProvider& p) { SetKitePriority(p, kTin, {7}); },
         [](LevelBuilder& level) { level.Layer(2, 2, kTin, 0, 1).Layer(0, 0, kTin, 0, 0); },
         {}},
        {"a carpet source, carpet goal open",
         {"..1..", "1P..1", "G...."},
         {},
         [](LevelBuilder& level) { level.Goal(kCarpet, 6); },
         {}},
        {"carpet asked, carpet goal open",
         {"..1..", "1...1", "G...."},
         {},
         [](LevelBuilder& level) { level.Goal(kCarpet, 6); },
         {},
         true},
        {"a destroy-once blocker",
         {"1...1", "...1.", "1..G."},
         [](FakeConfigProvider& p) { SetKitePriority(p, TestChip::FixedBig, {10}); },
         [](LevelBuilder& level) { level.Layer(1, 0, TestChip::FixedBig); },
         {}},
        {"a rainbow run", {"BB1G1", "1B111", "1G1B1"}, {}, {}, {{0, 2}, {1, 1}, {3, 0}}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.what);
        KiteBoard board(c.rows, c.edit, c.build);
        KitePriorityData& targets = board.Targets();
        Handle<CellSet> run = MakeRun(board, c.run);
        const int32_t width = board.Board().Width();
        const int32_t height = board.Board().Height();
        bool differed = false; // some line sweeps differently from its cells
        for (const bool horizontal : {true, false}) {
            for (int32_t line = 0; line < (horizontal ? height : width); ++line) {
                SCOPED_TRACE(testing::Message() << (horizontal ? "row " : "column ") << line);
                int32_t best = std::numeric_limits<int32_t>::min();
                std::set<int32_t> sums;
                for (int32_t i = 0; i < (horizontal ? width : height); ++i) {
                    const int2 pos = horizontal ? int2{i, line} : int2{line, i};
                    if (board.Board().GetCell(pos) != nullptr) {
                        const int32_t sum = targets.GetRocketPriority(pos, horizontal, run, c.carpet);
                        sums.insert(sum);
                        best = std::max(best, 2 * sum);
                    }
                }
                differed = differed || sums.size() > 1;
                Cell* chosen = nullptr;
                EXPECT_EQ(targets.GetRocketPriority({0, 0}, false, line, horizontal, run, c.carpet, chosen), best);
                if (chosen != nullptr) {
                    EXPECT_EQ(2 * targets.GetRocketPriority(chosen->Pos(), horizontal, run, c.carpet), best)
                        << "at " << chosen->Pos().x << ", " << chosen->Pos().y;
                }
            }
        }
        const bool sideDependent =
            std::string(c.what).starts_with("a tin") || std::string(c.what).starts_with("a carpet");
        EXPECT_EQ(differed, sideDependent) << "the case shows what it is meant to";
        run.RemoveReference();
    }
}

TEST(KiteTargetingTest, ABombKitePrefersACentreThatIsNoPlainColour) {
    // Around (1, 1) only colours (area sum 9, a colour centre); a gold (4) alone in the corner.
    KiteBoard board({"111..", "111..", "111.G"});
    for (int seed = 1; seed < 6; ++seed) {
        board.run.Ctx().GetRandom().Init(static_cast<uint32_t>(seed));
        EXPECT_EQ(PosOf(Target(board, {0, 0}, false, config::EBonusType_Bomb)), (int2{4, 0}));
    }
    board.At(4, 0).SetFlags(ECellFlags::KiteTarget);
    const Cell* plain = Target(board, {0, 0}, false, config::EBonusType_Bomb);
    ASSERT_NE(plain, nullptr) << "colour centres compete when nothing else is left";
    EXPECT_TRUE(plain->HasChip(config::EChipType_Color));
}

// The bomb search against centre-by-centre area sums: the centre it picks scores best in its group (centres
// worth something else first, plain colours after), also where the centre's carpet source changes what its
// area cells are worth, where a destroy-once chip spans the area, where areas reach past the edges and holes
// of the board or over cells of a rainbow run, for bomb areas of other shapes, and in the search after a cell
// was taken.
TEST(KiteTargetingTest, ABombKitePicksACentreWithTheBestAreaSum) {
    const SearchCase cases[] = {
        {"a carpet source with a gold just past its area, carpet goal open",
         {".....", "...G.", "P...."},
         {},
         [](LevelBuilder& level) { level.Goal(kCarpet, 6); }},
        {"a carpet source in the last row scanned",
         {"..P..", ".....", "G...1"},
         {},
         [](LevelBuilder& level) { level.Goal(kCarpet, 6); }},
        {"a destroy-once blocker beside colours",
         {"1...1", "...1.", "1..G."},
         [](FakeConfigProvider& p) { SetKitePriority(p, TestChip::FixedBig, {10}); },
         [](LevelBuilder& level) { level.Layer(1, 0, TestChip::FixedBig); }},
        {"boxes and golds by the edges and holes of the board", {"B1#1GB", "1B1#11", "G11B1#", "B#1G1B"}, {}, {}},
        {"a rainbow run over the boxes",
         {"BBB1111", "BBB11G1", "BBB1111"},
         {},
         {},
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
        // Areas of other shapes: rows of different widths, rows with gaps, an offset listed twice (which
        // counts twice).
        {"a diamond area", {"B1#1GB", "1B1#11", "G11B1#", "B#1G1B"}, {}, {}, {}, false, BombArea(Diamond(2))},
        {"a ring area with gaps in its rows",
         {"B1#1GB", "1B1#11", "G11B1#", "B#1G1B"},
         {},
         {},
         {},
         false,
         BombArea({{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}, {-2, 0}, {2, 0}})},
        {"an area listing an offset twice",
         {"G1B", "1B1", "B1G"},
         {},
         {},
         {},
         false,
         BombArea({{0, 0}, {1, 0}, {1, 0}, {0, 1}})},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.what);
        KiteBoard board(c.rows, c.edit, c.build, c.tune);
        KitePriorityData& targets = board.Targets();
        Handle<CellSet> run = MakeRun(board, c.run);
        DestroyParam param;
        param.RainbowDestroyCells = run;
        // Taking the chosen cell each round, until nothing is left worth a bomb.
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(round);
            int32_t best[2] = {0, 0}; // primary, secondary
            for (Cell* cell : board.Board().Cells()) {
                const bool carpet = cell->IsCarpetSpreadSource();
                const FlyKiteData* own = targets.GetFlyKiteData(*cell, carpet, DestroyDirection::All);
                if (own == nullptr || own->Priority <= 0) {
                    continue;
                }
                const bool secondary = !carpet && own->Priority == targets.ColorChipKitePriority();
                best[secondary ? 1 : 0] =
                    std::max(best[secondary ? 1 : 0], targets.GetBombPriority(cell->Pos(), run, false));
            }
            Cell* chosen = Target(board, {0, 0}, false, config::EBonusType_Bomb, param);
            if (best[0] == 0 && best[1] == 0) {
                EXPECT_EQ(chosen, nullptr);
                break;
            }
            ASSERT_NE(chosen, nullptr);
            const bool carpet = chosen->IsCarpetSpreadSource();
            const FlyKiteData* own = targets.GetFlyKiteData(*chosen, carpet, DestroyDirection::All);
            ASSERT_NE(own, nullptr);
            const bool secondary = !carpet && own->Priority == targets.ColorChipKitePriority();
            EXPECT_EQ(secondary, best[0] == 0) << "a plain colour centre only when nothing else is left";
            EXPECT_EQ(targets.GetBombPriority(chosen->Pos(), run, false), best[secondary ? 1 : 0])
                << "at " << chosen->Pos().x << ", " << chosen->Pos().y;
            chosen->SetFlags(ECellFlags::KiteTarget);
        }
        run.RemoveReference();
    }
}

TEST(KiteTargetingTest, WithCarpetGoalsOpenEveryCarpetSpreadTargetIsWorthTheCarpet) {
    KiteBoard board({"..1", "P.."}, {}, [](LevelBuilder& level) { level.Goal(kCarpet, 6); });
    const int32_t carpet = board.Targets().CarpetFlyKiteData().Priority;
    ASSERT_EQ(carpet, 5);
    const FlyKiteData* empty = board.Targets().GetFlyKiteData(board.At(1, 1), true, DestroyDirection::All);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Priority, carpet);
    EXPECT_FALSE(empty->Chip.IsVaild());
    EXPECT_EQ(board.Targets().GetFlyKiteData(board.At(2, 1), true, DestroyDirection::All)->Priority, carpet)
        << "a colour cell without carpet is a spread target too";
    EXPECT_EQ(board.Targets().GetFlyKiteData(board.At(1, 1), false, DestroyDirection::All)->Priority, 0)
        << "not for a kite that spreads no carpet";
    EXPECT_EQ(board.Targets().GetFlyKiteData(board.At(0, 0), true, DestroyDirection::All)->Priority, 1)
        << "a cell that has carpet already offers its own chip";

    DestroyParam spreading;
    spreading.NeedSpawnCarpet = true;
    const Cell* target = board.Targets().GetTarget({0, 0}, true, config::EBonusType_None, spreading);
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->HasChip(config::EChipType_Carpet));
    EXPECT_NE(target->Pos(), (int2{0, 1})) << "the kite's own neighbour loses the tie";
    EXPECT_NE(target->Pos(), (int2{1, 0}));
}

TEST(KiteTargetingTest, ARocketSweepSpreadsCarpetOnlyPastACarpetSourceItCrosses) {
    // One row: a colour, an empty cell, a carpeted colour (the source, worth 1) and an empty cell; carpet
    // goals open, so every spread target the sweep reaches with carpet is worth the carpet (5).
    KiteBoard board({"1.P."}, {}, [](LevelBuilder& level) { level.Goal(kCarpet, 6); });
    ASSERT_EQ(board.Targets().CarpetFlyKiteData().Priority, 5);
    struct Case {
        int32_t x;
        bool spreading;
        int32_t sum;
    };
    const Case cases[] = {
        {2, false, 1 + 5 + 5 + 5},                           // fired from the source: carpet to both sides
        {0, false, 1 + 0 + 1 + 5},                           // carpet only past the source
        {1, false, 1 + 1 + 5},                               // the colour on the source's far side stays a colour
        {3, false, 1 + 5 + 5},     {0, true, 5 + 5 + 1 + 5}, // a kite that spreads carpet: every spread target
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board.Targets().GetRocketPriority({c.x, 0}, true, {}, c.spreading), c.sum)
            << "from " << c.x << (c.spreading ? ", spreading" : "");
    }
    EXPECT_EQ(board.Targets().GetRocketPriority({9, 0}, true, {}, false), 0) << "off the board";
    Cell* best = nullptr;
    EXPECT_EQ(board.Targets().GetRocketPriority({0, 0}, false, 0, true, {}, false, best), 2 * 16);
    EXPECT_EQ(PosOf(best), (int2{2, 0}));
}

TEST(KiteTargetingTest, ChoicesComeFromTheLevelGeneratorOnly) {
    auto choose = [](uint32_t seed) {
        KiteBoard board({"BBB", "BBB", "BBB"});
        board.run.Ctx().GetRandom().Init(seed);
        std::vector<int32_t> picks;
        for (EBonusType type : {config::EBonusType_None, config::EBonusType_H_Rocket, config::EBonusType_Bomb}) {
            DestroyParam param;
            picks.push_back(board.Board().GetCellIndex(PosOf(board.Targets().GetTarget({1, 1}, false, type, param))));
        }
        return std::pair(picks, board.run.Ctx().GetRandom().UseTimes());
    };
    EXPECT_EQ(choose(7), choose(7));
}

struct Ranked final : IPriority {
    Ranked(uint32_t priority, int id) : priority(priority), id(id) {}
    uint32_t Priority() const override { return priority; }
    uint32_t priority;
    int id;
};

TEST(KiteTargetingTest, TheOrderedInsertKeepsPrioritiesAscendingAndDrawsAmongEqualOnes) {
    KiteBoard board({"1"});
    std::set<std::vector<int>> orders;
    for (uint32_t seed = 1; seed < 40; ++seed) {
        board.run.Ctx().GetRandom().Init(seed);
        Ranked a(5, 0), b(3, 1), c(5, 2), d(7, 3);
        std::vector<Ranked*> list;
        for (Ranked* item : {&a, &b, &c, &d}) {
            ChipPriorityHelper::Add(board.run.Ctx(), list, item);
        }
        std::vector<uint32_t> priorities;
        std::vector<int> ids;
        for (const Ranked* item : list) {
            priorities.push_back(item->priority);
            ids.push_back(item->id);
        }
        ASSERT_EQ(priorities, (std::vector<uint32_t>{3, 5, 5, 7}));
        orders.insert(ids);
    }
    EXPECT_EQ(orders, (std::set<std::vector<int>>{{1, 0, 2, 3}, {1, 2, 0, 3}})) << "both orders of the fives";

    // Priorities compare as unsigned; an item above the last is appended without a draw.
    Ranked high(0x80000000u, 9), low(1, 8);
    std::vector<Ranked*> list{&low};
    const int32_t draws = board.run.Ctx().GetRandom().UseTimes();
    ChipPriorityHelper::Add(board.run.Ctx(), list, &high);
    EXPECT_EQ(list.back(), &high);
    EXPECT_EQ(board.run.Ctx().GetRandom().UseTimes(), draws);
}

} // namespace
} // namespace orvel::match3
