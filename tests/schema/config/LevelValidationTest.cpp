/*
 * Checks the validators that report problems in a chip table or a level as lines of text, with an
 * empty list meaning no problem found. Fixture supplies a sound chip, property and group table and
 * GoodLevel() a sound level that fits it. The failure tests break one thing in a fresh copy and
 * look for a part of the expected line, so the ids, cell indices and counts in these two helpers
 * are relied on throughout. A last test covers the editor table lookup.
 */
#include "schema/config/LevelValidation.h"

#include "schema/OrderedMap.h"
#include "schema/config/EditorDefRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvel::schema::config {
namespace {

using namespace Orvel::Match3::Config;

// Group 0: colour pieces and specials; 1: a box that fills its cell; 2: ground under a piece.
PBGroupDef Groups() {
    PBGroupDef groups;
    // Row and column are group indices, and a 1 lets the two groups share a cell. Group 0 joins
    // group 2 and the reverse, group 1 joins nothing, and no group joins itself. The table is
    // symmetric, so a change to one row needs its mirror in another.
    groups.add_map("001");
    groups.add_map("000");
    groups.add_map("100");
    return groups;
}

struct Fixture {
    PBChipDefs chips;
    PBPropertyDefs properties;
    PBGroupDef groups = Groups();

    Fixture() {
        // Every chip gets property 1, the only one in the property table, so a test can break the
        // link by pointing a chip elsewhere.
        auto add = [this](uint32_t id, EChipType type, EColor color, int group) {
            PBChip chip;
            chip.set_chip_id(id);
            chip.set_chip_type(type);
            chip.set_color(color);
            chip.set_group_index(group);
            chip.set_property_id(1);
            OrderedMapRef(chips.mutable_chips()).Add(id, chip);
        };
        // Ids 1 to 5 have to be colour chips, and here the id is also the colour number.
        // FindsBrokenChipTables erases id 3 to break this rule.
        for (uint32_t id = 1; id <= 5; ++id) {
            add(id, EChipType_Color, static_cast<EColor>(id), 0);
        }
        add(6, EChipType_Kite, EColor_None, 0);
        add(7, EChipType_H_Rocket, EColor_None, 0);
        add(8, EChipType_V_Rocket, EColor_None, 0);
        add(9, EChipType_Bomb, EColor_None, 0);
        add(10, EChipType_Rainbow, EColor_None, 0);
        add(13, EChipType_Grid, EColor_None, 0);
        add(22, EChipType_InitRandom, EColor_None, 0);
        add(30, EChipType_Block, EColor_None, 1);
        add(42, EChipType_GroundIce, EColor_None, 2);
        (*properties.mutable_propertys())[1].set_id(1);
    }
};

// The cells are added row by row, so indices 0 and 1 are (10, 0) and (11, 0), and 2 and 3 are (10,
// 1) and (11, 1). The tests address cells by these indices.
PBLevelDef GoodLevel() {
    PBLevelDef level;
    level.mutable_level_goal()->set_limit_steps(20);
    auto* goal = level.mutable_level_goal()->add_collections();
    goal->set_chip_id(42);
    // Exactly the supply: the two cells of row 0 hold one chip 42 each. Raising the number to 3 is
    // enough to make the goal unreachable.
    goal->set_number(2);
    auto* board = level.mutable_chessboard();
    board->set_width(2);
    board->set_height(2);
    // A board that doesn't start at 0 shows whether positions are checked against the offset: x =
    // 9 lies outside, and 10 is the first column.
    board->set_offset_x(10);
    for (int y = 0; y < 2; ++y) {
        for (int x = 10; x < 12; ++x) {
            auto* cell = board->add_cells();
            cell->mutable_pos()->set_x(x);
            cell->mutable_pos()->set_y(y);
            if (y == 0) {
                // Ground is layer 0 and the colour piece layer 1, a pair that groups 2 and 0
                // allow.
                cell->add_layers()->set_chip_id(42);
                cell->add_layers()->set_chip_id(1);
            }
            if (y == 1) {
                cell->mutable_birth_point()->set_pattern_type(EChipType_BirthPoint);
            }
        }
    }
    auto* pattern = level.add_pattern_group();
    pattern->set_pattern_type(EChipType_BirthPoint);
    auto* p = pattern->add_patterns();
    // Colour 5 is left out on purpose, so that a goal on it has no source.
    for (uint32_t id = 1; id <= 4; ++id) {
        auto* info = p->add_chips();
        info->set_chip_id(id);
        info->set_weight(100);
    }
    level.add_seeds(7);
    return level;
}

TEST(LevelValidation, SoundTablesAndLevelPass) {
    const Fixture f;
    // Comparing with an empty vector, and not calling empty(), makes a failure print the problems
    // found.
    EXPECT_EQ(ValidateChipTable(f.chips, f.properties, f.groups), std::vector<std::string>{});
    EXPECT_EQ(ValidateLevel(GoodLevel(), f.chips, f.groups), std::vector<std::string>{});
}

TEST(LevelValidation, FindsBrokenLevels) {
    const Fixture f;
    struct Case {
        const char* expect; // a part of the problem line
        std::function<void(PBLevelDef&)> breakIt;
    };
    // Adding a copy of cell 0 appears twice in this table: the same level must be reported both
    // for the repeated position and for 5 cells on 4 positions, so the count check may not end the
    // validation.
    const Case cases[] = {
        {"no moves", [](PBLevelDef& l) { l.mutable_level_goal()->set_limit_steps(0); }},
        {"no goal", [](PBLevelDef& l) { l.mutable_level_goal()->clear_collections(); }},
        {"not in the chip table",
         [](PBLevelDef& l) { l.mutable_chessboard()->mutable_cells(0)->mutable_layers(1)->set_chip_id(99); }},
        {"outside the board", [](PBLevelDef& l) { l.mutable_chessboard()->mutable_cells(0)->mutable_pos()->set_x(9); }},
        {"listed twice", [](PBLevelDef& l) { *l.mutable_chessboard()->add_cells() = l.chessboard().cells(0); }},
        {"no spawn point",
         [](PBLevelDef& l) {
             // Both cells of row 1 have a birth point, so clearing just one would still leave a
             // spawn point.
             for (auto& cell : *l.mutable_chessboard()->mutable_cells()) {
                 cell.clear_birth_point();
             }
         }},
        {"spawns nothing",
         [](PBLevelDef& l) { l.mutable_chessboard()->mutable_cells(2)->mutable_birth_point()->set_pattern_id(4); }},
        {"pattern (10, 0) has nothing to draw", [](PBLevelDef& l) { l.clear_pattern_group(); }},
        {"may not join",
         [](PBLevelDef& l) { l.mutable_chessboard()->mutable_cells(0)->add_layers()->set_chip_id(30); }},
        {"asks for 3 but the level holds only 2",
         [](PBLevelDef& l) { l.mutable_level_goal()->mutable_collections(0)->set_number(3); }},
        {"no chip of the level counts for it",
         [](PBLevelDef& l) { l.mutable_level_goal()->mutable_collections(0)->set_chip_id(30); }},
        {"InitRandom pattern 3 has nothing to draw",
         [](PBLevelDef& l) {
             // Chip 22 is the InitRandom type, which draws from a pattern; the level has no
             // pattern 3.
             auto* layer = l.mutable_chessboard()->mutable_cells(2)->add_layers();
             layer->set_chip_id(22);
             layer->set_pattern_id(3);
         }},
        {"two spawn limits",
         [](PBLevelDef& l) {
             l.add_birth_blocks()->set_chip_id(1);
             l.add_birth_blocks()->set_chip_id(1);
         }},
        {"the level has no chessboard", [](PBLevelDef& l) { l.clear_chessboard(); }},
        {"is 50000 by 2; each side runs from 1 to 32", [](PBLevelDef& l) { l.mutable_chessboard()->set_width(50000); }},
        {"is 2 by 33", [](PBLevelDef& l) { l.mutable_chessboard()->set_height(33); }},
        {"lists 5 cells but has only 4 positions",
         [](PBLevelDef& l) { *l.mutable_chessboard()->add_cells() = l.chessboard().cells(0); }},
    };
    for (const Case& c : cases) {
        PBLevelDef level = GoodLevel();
        c.breakIt(level);
        const auto problems = ValidateLevel(level, f.chips, f.groups);
        // One break may cause several problems, so the expected text only has to occur in one of
        // the lines.
        bool found = false;
        for (const std::string& line : problems) {
            found = found || line.find(c.expect) != std::string::npos;
        }
        EXPECT_TRUE(found) << "expected \"" << c.expect << "\" among " << ::testing::PrintToString(problems);
    }
}

TEST(LevelValidation, NumbersAtTheEdgesOfTheirTypesAreReportedWithoutOverflow) {
    const Fixture f;
    // These values overflow 32-bit arithmetic. With the offset at INT32_MIN, x = 10 is 2147483658
    // columns in, beyond INT32_MAX. A goal of UINT32_MAX read as a signed 32-bit number would be
    // -1 and seem already met.
    const std::pair<const char*, std::function<void(PBLevelDef&)>> cases[] = {
        {"lies outside the board",
         [](PBLevelDef& l) {
             l.mutable_chessboard()->mutable_cells(0)->mutable_pos()->set_x(INT32_MAX);
             l.mutable_chessboard()->mutable_cells(1)->mutable_pos()->set_y(INT32_MIN);
         }},
        {"lies outside the board", [](PBLevelDef& l) { l.mutable_chessboard()->set_offset_x(INT32_MIN); }},
        {"asks for 4294967295 but the level holds only",
         [](PBLevelDef& l) {
             l.mutable_chessboard()->mutable_cells(0)->mutable_layers(0)->set_grade(INT32_MAX);
             l.mutable_level_goal()->mutable_collections(0)->set_chip_id(42);
             l.mutable_level_goal()->mutable_collections(0)->set_number(UINT32_MAX);
         }},
    };
    for (const auto& [expect, breakIt] : cases) {
        PBLevelDef level = GoodLevel();
        breakIt(level);
        const auto problems = ValidateLevel(level, f.chips, f.groups);
        bool found = false;
        for (const std::string& line : problems) {
            found = found || line.find(expect) != std::string::npos;
        }
        EXPECT_TRUE(found) << "expected \"" << expect << "\" among " << ::testing::PrintToString(problems);
    }
}

TEST(LevelValidation, GoalsOnSpawnedOrCreatedChipsHaveNoSupplyLimit) {
    const Fixture f;
    PBLevelDef level = GoodLevel();
    auto* goals = level.mutable_level_goal();
    goals->mutable_collections(0)->set_chip_id(2); // spawned by the pattern
    // 500 is far more than the board holds, but chip 2 is in the pattern and can keep coming. The
    // bomb is in neither the cells nor the pattern and passes too.
    goals->mutable_collections(0)->set_number(500);
    auto* bomb = goals->add_collections(); // made by matches
    bomb->set_chip_id(9);
    bomb->set_number(5);
    EXPECT_EQ(ValidateLevel(level, f.chips, f.groups), std::vector<std::string>{});

    goals->mutable_collections(0)->set_chip_id(5); // a colour no pattern or cell holds
    EXPECT_FALSE(ValidateLevel(level, f.chips, f.groups).empty());
}

TEST(LevelValidation, FindsBrokenChipTables) {
    Fixture f;
    // The wrapper edits the fixture's own table in place, which is why this Fixture is not const.
    OrderedMapRef chips(f.chips.mutable_chips());
    chips.Erase(3);
    chips.FindMutable(30)->set_group_index(5);
    chips.FindMutable(42)->set_property_id(8);
    // This adds row 3 with one character where the others have three. With four rows, group 5 of
    // chip 30 is still out of range.
    f.groups.add_map("1");
    const auto problems = ValidateChipTable(f.chips, f.properties, f.groups);
    // The four faults are made together, so this also shows that validation goes on after the
    // first problem.
    for (const char* expect :
         {"chip 3 must be a colour chip", "chip 30: group 5", "chip 42: property 8", "row 3 is shorter"}) {
        bool found = false;
        for (const std::string& line : problems) {
            found = found || line.find(expect) != std::string::npos;
        }
        EXPECT_TRUE(found) << expect << " among " << ::testing::PrintToString(problems);
    }
}

TEST(EditorDefRules, FindsTheFirstEntryOfAChip) {
    PBEditorDefs table;
    table.add_chips()->set_chip_id(4);
    table.add_chips()->set_chip_id(7);
    table.add_chips()->set_chip_id(7);
    // Index 1 is the first entry of chip 7. The second has no icon, so the icon shows which one
    // the lookup returned.
    table.mutable_chips(1)->set_icon("first");
    ASSERT_NE(FindEditorDef(table, 7), nullptr);
    EXPECT_EQ(FindEditorDef(table, 7)->icon(), "first");
    EXPECT_EQ(FindEditorDef(table, 5), nullptr);
}

} // namespace
} // namespace orvel::schema::config
