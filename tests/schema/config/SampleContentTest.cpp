// The sample level set in content/Configs: every table parses as the type its asset name gives, the chip
// tables hold together, and every level of the three level sets is complete, playable and reachable.

#include "support/SchemaTestSupport.h"

#include "schema/OrderedMap.h"
#include "schema/config/LevelBettingRules.h"
#include "schema/config/LevelListRules.h"
#include "schema/config/LevelRateRules.h"
#include "schema/config/LevelValidation.h"
#include "schema/config/ReactDialogRules.h"

#include "PBChipDefs.pb.h"
#include "PBDynamicDifficulty.pb.h"
#include "PBGroupDef.pb.h"
#include "PBItem.pb.h"
#include "PBLevelBettingConfig.pb.h"
#include "PBLevelDef.pb.h"
#include "PBLevelList.pb.h"
#include "PBLevelRates.pb.h"
#include "PBLevelReactDialog.pb.h"
#include "PBPropertyDefs.pb.h"
#include "PBRateRule.pb.h"
#include "PBSpriteInfos.pb.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace orvel::test {
namespace {

namespace fs = std::filesystem;
namespace gp = google::protobuf;
using namespace Orvel::Match3::Config;
using schema::OrderedMapView;

// The tables of the level schema in content/Configs. Level lists and level files are found by name.
const std::vector<std::string> kTables = {
    "PBChipDefs",           "PBPropertyDefs",
    "PBGroupDef",           "PBBubblePot",
    "PBDynamicDifficulty1", "PBDynamicDifficulty2",
    "PBDynamicDifficulty3", "PBGoldLevelIntervals",
    "PBLevelBGs",           "PBLevelBettingConfig",
    "PBLevelRates",         "PBRateRule",
    "PBLevelReactDialogs",  "PBLevelReactDialogsCardlikes",
};

// The name is the set part of the asset names, and both counts are inclusive bounds on the length
// of the set's level list. Equal bounds, as for main4 and main3, demand exactly that many levels.
struct LevelSet {
    const char* name;
    int minCount;
    int maxCount;
};
const LevelSet kLevelSets[] = {{"main", 30, 1000}, {"main4", 3, 3}, {"main3", 3, 3}};

// Level files and lists are named "<type>_<set>[_<number>]"; every other table by its type alone.
std::string MessageTypeOfAsset(const std::string& asset) {
    // Without an underscore find returns npos, and substr then yields the whole name.
    // "PBLevelDef_main_12" gives "PBLevelDef", while "PBRateRule" stays unchanged.
    return asset.substr(0, asset.find('_'));
}

// The number is written without padding, so level 2 of main4 is "PBLevelDef_main4_2".
std::string LevelAsset(const std::string& set, int number) {
    return "PBLevelDef_" + set + "_" + std::to_string(number);
}

std::string Pos(const PBCellPos& p) {
    return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

// Loads the chip, property and group tables once for the whole suite and shares them through
// static pointers. Tests must only read them, because a change would be seen by the tests that run
// later.
class SampleContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_chips = new PBChipDefs(LoadContentTable<PBChipDefs>("PBChipDefs"));
        s_properties = new PBPropertyDefs(LoadContentTable<PBPropertyDefs>("PBPropertyDefs"));
        s_groups = new PBGroupDef(LoadContentTable<PBGroupDef>("PBGroupDef"));
    }
    static void TearDownTestSuite() {
        // The pointers are not set to null here, so nothing may use them until SetUpTestSuite has
        // assigned new tables.
        delete s_chips;
        delete s_properties;
        delete s_groups;
    }
    // An id missing from the chip table gives EChipType_None, so callers can compare types without
    // a null check.
    static EChipType TypeOf(uint32_t id) {
        const PBChip* chip = OrderedMapView(s_chips->chips()).Find(id);
        return chip == nullptr ? EChipType_None : chip->chip_type();
    }
    // Calls `visit` with every main, gold and infinity level and its list row.
    template <class F> static void ForEachLevel(F visit) {
        // A failed ASSERT inside a visitor returns only from that one call, so the walk goes on
        // with the next level. The same holds for a plain return, which visitors use to skip
        // levels.
        for (const LevelSet& set : kLevelSets) {
            const auto list = LoadContentTable<PBLevelList>(std::string("PBLevelList_") + set.name);
            for (int n = 1; n <= list.levels_size(); ++n) {
                // Levels count from 1 and list rows from 0, so level n belongs to row n - 1. The
                // level is a temporary that ends with this call, and the list ends with its set,
                // so a visitor must copy what it wants to keep.
                visit(set.name, n, LoadContentTable<PBLevelDef>(LevelAsset(set.name, n)), list.levels(n - 1));
            }
        }
    }

    static inline PBChipDefs* s_chips = nullptr;
    static inline PBPropertyDefs* s_properties = nullptr;
    static inline PBGroupDef* s_groups = nullptr;
};

TEST_F(SampleContent, EveryAssetParsesAsTheTypeItsNameGives) {
    // Starts from a copy of the fixed table names and adds the level files and lists found on
    // disk, so new levels are covered without editing the test.
    std::vector<std::string> assets = kTables;
    for (const auto& entry : fs::directory_iterator(ContentDir() / "Configs")) {
        const std::string stem = entry.path().stem().string();
        // rfind with position 0 can only match at the start, which makes it a prefix test.
        if (stem.rfind("PBLevelDef_", 0) == 0 || stem.rfind("PBLevelList_", 0) == 0) {
            assets.push_back(stem);
        }
    }
    // 36 is the sum of the smallest set sizes, 30 + 3 + 3, and the last 3 stands for one list per
    // set. Changing kLevelSets means changing this sum as well.
    EXPECT_GE(assets.size(), kTables.size() + 36 + 3);
    for (const std::string& asset : assets) {
        SCOPED_TRACE(asset);
        const gp::Descriptor* type = ConfigMessageType(MessageTypeOfAsset(asset));
        // The descriptor is needed to create the message, so a missing type ends the test here
        // instead of passing null on.
        ASSERT_NE(type, nullptr) << "no message type " << MessageTypeOfAsset(asset);
        auto message = NewMessage(type);
        ASSERT_TRUE(LoadContentTable(asset, *message));
        // The content build stores the binary form; it must read back as the same table.
        ExpectBinaryRoundTrip(*message);
    }
}

TEST_F(SampleContent, ChipTableHoldsTogether) {
    // Comparing with an empty vector, rather than testing for emptiness, makes a failure print the
    // messages of the validator.
    EXPECT_EQ(schema::config::ValidateChipTable(*s_chips, *s_properties, *s_groups), std::vector<std::string>{});
    const auto keys = OrderedMapView(s_chips->chips()).Keys();
    // At least five keys must exist before begin() + 5 is formed below, or the range would run
    // past the end.
    ASSERT_GE(keys.size(), 5u);
    EXPECT_EQ(std::vector<uint32_t>(keys.begin(), keys.begin() + 5), (std::vector<uint32_t>{1, 2, 3, 4, 5}))
        << "the colour chips come first";
    // The set collapses repeated types, so the counts below are 1 for a type used by one or more
    // chips and 0 for a type no chip has.
    std::set<EChipType> types;
    for (const auto& entry : s_chips->chips()) {
        types.insert(entry.value().chip_type());
    }
    for (EChipType wanted :
         {EChipType_H_Rocket, EChipType_V_Rocket, EChipType_Bomb, EChipType_Rainbow, EChipType_Kite, EChipType_Grid,
          EChipType_CrossGrid, EChipType_Carpet, EChipType_InitRandom, EChipType_CollectionEntry}) {
        EXPECT_EQ(types.count(wanted), 1u) << EChipType_Name(wanted);
    }
    const auto bubblePot = LoadContentTable<PBBubblePot>("PBBubblePot");
    for (const auto& entry : bubblePot.block_chips()) {
        // EChipType_None is also the answer for an unknown id, so this catches entries that point
        // at no chip.
        EXPECT_NE(TypeOf(entry.chip_id()), EChipType_None) << entry.chip_id();
    }
}

TEST_F(SampleContent, LevelSetsAreCompleteAndEveryLevelValidates) {
    for (const LevelSet& set : kLevelSets) {
        SCOPED_TRACE(set.name);
        const auto list = LoadContentTable<PBLevelList>(std::string("PBLevelList_") + set.name);
        EXPECT_GE(list.levels_size(), set.minCount);
        EXPECT_LE(list.levels_size(), set.maxCount);
        // Only the number directly after the list is probed. For a set with three levels that is
        // level 4, a file that would exist but could not be reached through the list.
        EXPECT_FALSE(fs::exists(ContentTablePath(LevelAsset(set.name, list.levels_size() + 1))))
            << "a level file beyond the list";
    }
    // Declared outside the walk, so a level name must be unique across all three sets and not just
    // within its own.
    std::set<std::string> names;
    ForEachLevel([&](const std::string& set, int n, const PBLevelDef& level, const PBLevelInfo& info) {
        SCOPED_TRACE(LevelAsset(set, n));
        EXPECT_EQ(schema::config::ValidateLevel(level, *s_chips, *s_groups), std::vector<std::string>{});
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(info.name()).second) << "level name " << info.name() << " used twice";
        EXPECT_FALSE(info.version().empty());
        // The loop below indexes both lists with the same g, so their sizes must agree first.
        // Goals are compared by position, so the same goals in another order fail too.
        ASSERT_EQ(info.goals_size(), level.level_goal().collections_size()) << "the start panel shows the goals";
        for (int g = 0; g < info.goals_size(); ++g) {
            EXPECT_EQ(info.goals(g).chip_id(), level.level_goal().collections(g).chip_id());
            EXPECT_EQ(info.goals(g).number(), level.level_goal().collections(g).number());
        }
        EXPECT_LE(info.goals_size(), 3) << "the level shows three goal slots";
        // A level needs at least one seed, and without this check an empty list would pass the
        // loop below unnoticed.
        ASSERT_FALSE(level.seeds().empty());
        for (uint32_t seed : level.seeds()) {
            EXPECT_NE(seed, 0u);
        }
    });
}

TEST_F(SampleContent, EveryGoalOfALevelHasItsPictureInTheSpriteTable) {
    // The start and level panels load a goal's picture through the sprite table: a key missing there shows
    // an empty slot.
    const auto sprites = LoadContentTable<PBSpriteInfos>("PBSpriteInfos");
    ForEachLevel([&](const std::string& set, int n, const PBLevelDef& level, const PBLevelInfo&) {
        for (const PBCollection& goal : level.level_goal().collections()) {
            const PBChip* chip = OrderedMapView(s_chips->chips()).Find(goal.chip_id());
            // The chip is dereferenced on the next line, so an unknown goal chip must leave the
            // visitor here.
            ASSERT_NE(chip, nullptr) << LevelAsset(set, n) << ": goal chip " << goal.chip_id();
            EXPECT_TRUE(sprites.infos().contains("Match3Goals/" + chip->goal_res()))
                << LevelAsset(set, n) << ": Match3Goals/" << chip->goal_res();
        }
    });
}

TEST_F(SampleContent, FirstTenMainLevelsUseOnlyColourChipsAndSpecials) {
    ForEachLevel([&](const std::string& set, int n, const PBLevelDef& level, const PBLevelInfo&) {
        // The walk cannot be stopped early, so the other levels are still loaded and then skipped.
        if (set != "main" || n > 10) {
            return;
        }
        SCOPED_TRACE(LevelAsset(set, n));
        auto basic = [&](uint32_t id) {
            const EChipType type = TypeOf(id);
            // This is a range over the enum's numbers, so it depends on their order: a new type
            // numbered between Color and Rainbow would count as basic as well.
            return type >= EChipType_Color && type <= EChipType_Rainbow;
        };
        // Chips can come from the cells of the board, from the birth patterns and from the goals,
        // so each of these is checked. A blocker that only falls in through a pattern would be
        // missed by looking at the board alone.
        for (const PBCell& cell : level.chessboard().cells()) {
            for (const PBCellLayer& layer : cell.layers()) {
                EXPECT_TRUE(basic(layer.chip_id())) << "cell " << Pos(cell.pos()) << " chip " << layer.chip_id();
            }
        }
        for (const PBBirthPatternGroup& group : level.pattern_group()) {
            for (const PBBirthPattern& pattern : group.patterns()) {
                for (const PBChipInfo& info : pattern.chips()) {
                    EXPECT_TRUE(basic(info.chip_id())) << "pattern chip " << info.chip_id();
                }
            }
        }
        for (const PBCollection& goal : level.level_goal().collections()) {
            EXPECT_TRUE(basic(goal.chip_id())) << "goal chip " << goal.chip_id();
        }
    });
}

TEST_F(SampleContent, MainLevelsRiseFromColoursToSpecialsToBlockers) {
    // Holds, for each chip type numbered above Rainbow, the first main level with that type on its
    // board. Goals and birth patterns do not count here.
    std::map<EChipType, int> firstLevelWith;
    // The highest level from 1 to 10 without a special among its goals, or 0 if there is none. If
    // levels 1 to 4 and level 7 had none it would be 7, and the check against 5 would fail.
    int lastSpecialGoalFree = 0;
    ForEachLevel([&](const std::string& set, int n, const PBLevelDef& level, const PBLevelInfo&) {
        if (set != "main") {
            return;
        }
        bool specialGoal = false;
        for (const PBCollection& goal : level.level_goal().collections()) {
            const EChipType type = TypeOf(goal.chip_id());
            // The range runs from Kite to Rainbow, so a goal of type EChipType_Color does not make
            // a level count as one that asks for specials.
            specialGoal = specialGoal || (type >= EChipType_Kite && type <= EChipType_Rainbow);
        }
        if (!specialGoal && n <= 10) {
            lastSpecialGoalFree = std::max(lastSpecialGoalFree, n);
        }
        for (const PBCell& cell : level.chessboard().cells()) {
            for (const PBCellLayer& layer : cell.layers()) {
                const EChipType type = TypeOf(layer.chip_id());
                // Main levels are visited in rising order, so the first one to bring a type is
                // also the lowest, and later ones must not overwrite it.
                if (type > EChipType_Rainbow && firstLevelWith.count(type) == 0) {
                    firstLevelWith[type] = n;
                }
            }
        }
    });
    EXPECT_LE(lastSpecialGoalFree, 5) << "levels 6 to 10 all ask for specials";
    for (EChipType blocker :
         {EChipType_Block, EChipType_GroundIce, EChipType_Chain, EChipType_Collection, EChipType_Carpet}) {
        // The lookups below use operator[], which would insert level 0 for a type that no level
        // has. Asserting the entry first keeps that invented 0 out of the comparisons.
        ASSERT_EQ(firstLevelWith.count(blocker), 1u) << EChipType_Name(blocker);
        EXPECT_GT(firstLevelWith[blocker], 10) << EChipType_Name(blocker);
    }
    // The comparisons are strict, so two of these blockers may not make their first appearance in
    // the same level.
    EXPECT_LT(firstLevelWith[EChipType_Block], firstLevelWith[EChipType_GroundIce]);
    EXPECT_LT(firstLevelWith[EChipType_GroundIce], firstLevelWith[EChipType_Chain]);
    EXPECT_LT(firstLevelWith[EChipType_Chain], firstLevelWith[EChipType_Collection]);
    EXPECT_LT(firstLevelWith[EChipType_Collection], firstLevelWith[EChipType_Carpet]);

    // Rates measure difficulty: they rise level by level among the normal levels.
    const auto rates = LoadContentTable<PBLevelRates>("PBLevelRates");
    const auto list = LoadContentTable<PBLevelList>("PBLevelList_main");
    // Starting at 0 means that the first normal level needs a rate above 0.
    float previous = 0;
    for (int n = 1; n <= list.levels_size(); ++n) {
        const auto rate = schema::config::FindLevelRate(rates, n);
        ASSERT_TRUE(rate.has_value()) << "level " << n;
        // Every level needs a rate, but only rows with mode 0 are compared. Rates of 0.2, 0.6 and
        // 0.3 pass if the middle level has another mode, because it neither has to fit the rise
        // nor moves previous.
        if (list.levels(n - 1).mode() == 0) {
            EXPECT_GT(*rate, previous) << "level " << n;
            previous = *rate;
        }
    }
}

TEST_F(SampleContent, GoldLevelsCountCoinsAndOtherLevelsCountDown) {
    ForEachLevel([&](const std::string& set, int n, const PBLevelDef& level, const PBLevelInfo&) {
        SCOPED_TRACE(LevelAsset(set, n));
        bool goldGoal = false;
        for (const PBCollection& goal : level.level_goal().collections()) {
            goldGoal = goldGoal || TypeOf(goal.chip_id()) == EChipType_Gold;
        }
        // The equality works in both directions: each main4 level needs a gold goal, and a level
        // of another set must not have one.
        EXPECT_EQ(goldGoal, set == "main4");
    });
}

TEST_F(SampleContent, CarpetGoalsFitTheBoard) {
    ForEachLevel([&](const std::string& set, int n, const PBLevelDef& level, const PBLevelInfo&) {
        int cells = 0, carpets = 0;
        // Stays 0 while no carpet layer is found, and the goal loop below takes 0 to mean that
        // there is nothing to compare.
        uint32_t carpetId = 0;
        for (const PBCell& cell : level.chessboard().cells()) {
            ++cells;
            for (const PBCellLayer& layer : cell.layers()) {
                if (TypeOf(layer.chip_id()) == EChipType_Carpet) {
                    ++carpets;
                    carpetId = layer.chip_id();
                }
            }
        }
        for (const PBCollection& goal : level.level_goal().collections()) {
            if (carpetId != 0 && goal.chip_id() == carpetId) {
                // Cells that start with a carpet cannot gain one, so they are taken off the total.
                // A board of 81 cells with 9 carpets allows a goal of at most 72.
                EXPECT_LE(static_cast<int>(goal.number()), cells - carpets) << LevelAsset(set, n);
            }
        }
    });
}

// Colour of every cell of a board that the level fixes completely, or an empty map.
std::map<std::pair<int, int>, uint32_t> FixedColours(const PBLevelDef& level) {
    std::map<std::pair<int, int>, uint32_t> colours;
    for (const PBCell& cell : level.chessboard().cells()) {
        // Ids 1 to 5 are the colour chips, which the chip table test pins as the first five keys.
        // A single cell with several layers, no layer or another chip makes the whole result
        // empty, so a caller gets either the full board or nothing.
        if (cell.layers_size() != 1 || cell.layers(0).chip_id() < 1 || cell.layers(0).chip_id() > 5) {
            return {};
        }
        colours[{cell.pos().x(), cell.pos().y()}] = cell.layers(0).chip_id();
    }
    return colours;
}

// Looks for three equal colours in a row or column, or a square of two by two.
bool HasMatch(const std::map<std::pair<int, int>, uint32_t>& b) {
    auto at = [&b](int x, int y) {
        auto it = b.find({x, y});
        // A position outside the board reads as 0. Colours start at 1, so 0 equals none of them,
        // and the edges need no bounds checks.
        return it == b.end() ? 0u : it->second;
    };
    for (const auto& [p, c] : b) {
        const auto [x, y] = p;
        // Each cell is tried only as the start of a shape that grows towards larger x and y. That
        // is enough, because a shape is found from its cell with the smallest coordinates: a row
        // on (4, 1), (5, 1) and (6, 1) is found from (4, 1).
        if ((at(x + 1, y) == c && at(x + 2, y) == c) || (at(x, y + 1) == c && at(x, y + 2) == c) ||
            (at(x + 1, y) == c && at(x, y + 1) == c && at(x + 1, y + 1) == c)) {
            return true;
        }
    }
    return false;
}

TEST_F(SampleContent, TutorialsPointAtTheBoardAndTheirSwapsMatch) {
    int tutorials = 0;
    ForEachLevel([&](const std::string& set, int n, const PBLevelDef& level, const PBLevelInfo&) {
        if (!level.has_tutorial()) {
            return;
        }
        SCOPED_TRACE(LevelAsset(set, n));
        ++tutorials;
        // Cells the board does not list are missing here, so a position in a hole of the board
        // fails like one outside its edges.
        std::set<std::pair<int, int>> cells;
        for (const PBCell& cell : level.chessboard().cells()) {
            cells.insert({cell.pos().x(), cell.pos().y()});
        }
        auto onBoard = [&](const PBCellPos& p) { return cells.count({p.x(), p.y()}) != 0; };
        ASSERT_FALSE(level.tutorial().steps().empty());
        for (const PBTutorial::Step& step : level.tutorial().steps()) {
            EXPECT_FALSE(step.newbie().empty()) << "every step reports its analytics name";
            EXPECT_FALSE(step.text().key().empty());
            // Pointers are used so that the three position lists are walked in place and not
            // copied.
            for (const auto* list : {&step.mask().poses(), &step.mask().grid_poses(), &step.finish().finish_poses()}) {
                for (const PBCellPos& p : *list) {
                    EXPECT_TRUE(onBoard(p)) << Pos(p);
                }
            }
            // The comparison relies on the enum's numbering, so a picture type numbered above
            // Goal3 fails.
            EXPECT_LE(step.ui().ui_type(), PBTutorialUI::EType_Goal3) << "in level only the counters are drawn";
            if (step.finish().finish_type() != PBTutorialFinish::EType_Swap) {
                continue;
            }
            // Both positions are read by index below, so exactly two must be present.
            ASSERT_EQ(step.finish().finish_poses_size(), 2);
            const PBCellPos& a = step.finish().finish_poses(0);
            const PBCellPos& b = step.finish().finish_poses(1);
            // The sum of the two distances is 1 only for cells that share an edge. (3, 4) and (3,
            // 5) give 0 + 1, while the diagonal (3, 4) and (4, 5) gives 2.
            EXPECT_EQ(std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()), 1) << "the swap joins neighbours";
            // Built anew for each swap step, so each swap is tried on the board the level starts
            // with and not on the result of the step before.
            auto colours = FixedColours(level);
            ASSERT_FALSE(colours.empty()) << "a swap tutorial needs a board it fixes completely";
            EXPECT_FALSE(HasMatch(colours)) << "the board starts without a match";
            // Exchanges the two colours and leaves the keys alone. References into a std::map stay
            // valid across insertions, so taking both with operator[] in one call is sound.
            std::swap(colours[{a.x(), a.y()}], colours[{b.x(), b.y()}]);
            EXPECT_TRUE(HasMatch(colours)) << "the taught swap makes a match";
        }
    });
    // Levels without a tutorial return early, so without this minimum the test would pass with
    // nothing checked.
    EXPECT_GE(tutorials, 5);
}

TEST_F(SampleContent, DifficultyTablesCoverEveryLevel) {
    const auto list = LoadContentTable<PBLevelList>("PBLevelList_main");
    // A row covers a level if the level lies between start and end, both included, and the row's
    // abtest list names the set. Both must hold in the same row.
    auto covered = [](const google::protobuf::RepeatedPtrField<PBDynamicDifficulty>& rows, const std::string& set,
                      int level) {
        for (const PBDynamicDifficulty& row : rows) {
            if (row.start() <= level && row.end() >= level &&
                std::find(row.abtest().begin(), row.abtest().end(), set) != row.abtest().end()) {
                return true;
            }
        }
        return false;
    };
    const auto streak = LoadContentTable<PBDynamicDifficulty1>("PBDynamicDifficulty1");
    const auto failure = LoadContentTable<PBDynamicDifficulty2>("PBDynamicDifficulty2");
    const auto falling = LoadContentTable<PBDynamicDifficulty3>("PBDynamicDifficulty3");
    for (int n = 1; n <= list.levels_size(); ++n) {
        EXPECT_TRUE(covered(streak.difficultys(), "main", n)) << n;
        EXPECT_TRUE(covered(failure.difficultys(), "main", n)) << n;
        EXPECT_TRUE(covered(falling.difficultys(), "main", n)) << n;
    }
    // For these two sets only the third table is checked, and only at level 1.
    for (const char* set : {"main4", "main3"}) {
        EXPECT_TRUE(covered(falling.difficultys(), set, 1)) << set;
    }
    for (const auto* rows : {&streak.difficultys(), &failure.difficultys()}) {
        for (const PBDynamicDifficulty& row : *rows) {
            // A row without rules passes too, since 0 is a multiple of 3.
            EXPECT_EQ(row.rule_size() % 3, 0) << "rules of tables 1 and 2 are triples, row " << row.id();
        }
    }
}

TEST_F(SampleContent, RatingBettingAndReactionTablesAreUsable) {
    const auto rule = LoadContentTable<PBRateRule>("PBRateRule");
    EXPECT_GT(rule.observecount(), 0);
    EXPECT_GT(rule.k(), 0.0f);
    EXPECT_NE(rule.x(), 0.0f);
    EXPECT_LE(rule.juniorinitialscore(), rule.seniorinitialscore());

    const auto betting = LoadContentTable<PBLevelBettingConfig>("PBLevelBettingConfig");
    // Each group must get a row of its own, so both values of the flag are tried.
    for (bool groupA : {true, false}) {
        const LevelBettingConfig* row = schema::config::ChooseBettingVariant(betting, groupA);
        ASSERT_NE(row, nullptr);
        EXPECT_LE(row->phase1_level(), row->phase2_level());
        // The levels of the two phases may be equal, but the piece count must rise.
        EXPECT_LT(row->phase1_piece(), row->phase2_piece());
    }

    const auto react = LoadContentTable<PBLevelReactDialogs>("PBLevelReactDialogs");
    EXPECT_NE(schema::config::ChooseReactDialog(react, EnterLevel, false, 1, 0).row, nullptr);
    EXPECT_NE(schema::config::ChooseReactDialog(react, EnterLevel, false, 30, 0).row, nullptr);
    int counter = 0;
    // Plays the sequence by feeding the times value of the shown line back in as the counter.
    // Lines with times 1 and 2 take the counter from 0 to 1 to 2, after which no row comes back.
    // The loop ends only because a shown line no longer qualifies.
    while (const PBLevelReactDialog* row =
               schema::config::ChooseReactDialog(react, Combination, false, 100, counter).row) {
        counter = row->times();
    }
    EXPECT_GE(counter, 2) << "the combination lines follow one another";

    const auto likes = LoadContentTable<PBLevelReactDialogsCardlikes>("PBLevelReactDialogsCardlikes");
    // Samples a single like, a small count and a large one, so the last row must reach at least
    // 500.
    for (int count : {1, 5, 500}) {
        EXPECT_NE(schema::config::FindPraiseBackRow(likes, count), nullptr) << count;
    }

    const auto intervals = LoadContentTable<PBGoldLevelIntervals>("PBGoldLevelIntervals");
    EXPECT_TRUE(schema::config::IsGoldLevelNext(intervals, 11));
}

TEST_F(SampleContent, BackgroundsAreCatalogueItems) {
    const auto bgs = LoadContentTable<PBLevelBGs>("PBLevelBGs");
    using Ids = schema::config::LevelBGIds;
    for (int id : {Ids::Gold, Ids::InfinityFallback, Ids::Hard, Ids::SuperHard, Ids::MainFallback}) {
        EXPECT_NE(schema::config::FindLevelBG(bgs, id), nullptr) << id;
    }
    EXPECT_NE(schema::config::FallbackLevelBG(bgs, 1), nullptr);
    if (!fs::exists(ContentTablePath("PBItems"))) {
        // GTEST_SKIP returns from the test, so only the catalogue checks below are left out, and
        // failures above are still reported.
        GTEST_SKIP() << "no item catalogue in content yet";
    }
    const auto items = LoadContentTable<PBItems>("PBItems");
    for (const PBLevelBG& bg : bgs.bgs()) {
        // Backgrounds and catalogue items share their ids, so the background's id serves directly
        // as the item key.
        const PBItem* item = OrderedMapView(items.items()).Find(bg.id());
        ASSERT_NE(item, nullptr) << "background " << bg.id() << " is no catalogue item";
        EXPECT_EQ(item->type(), EItemType_Match3BG) << "background " << bg.id();
    }
}

} // namespace
} // namespace orvel::test
