// The engine configuration: chip lookups, content checks of the tables, tuning and shape assets.

#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/util/BezierUtils.h"
#include "match3/support/FakeProviders.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvel::match3 {
namespace {

namespace log = platform::log;
using test::FakeAssetSource;
using test::FakeConfigProvider;

// The chip table is a list of key and value entries and not a map, so table order is kept and the
// same id can be added twice. Both matter below: the first Color row is looked up by order, and a
// repeated id has to be refused. The returned chip belongs to defs.
PBChip* AddChip(PBChipDefs& defs, uint32_t id, EChipType type) {
    auto* entry = defs.add_chips();
    entry->set_key(id);
    PBChip* chip = entry->mutable_value();
    chip->set_chip_id(id);
    chip->set_chip_type(type);
    return chip;
}

// A small table set: two Color chips, a metal tube, a cookie jar, a wide chip and a Tin.
std::unique_ptr<FakeConfigProvider> SmallTables() {
    auto provider = std::make_unique<FakeConfigProvider>();
    PBChipDefs defs;
    // Chip 7 is entered before chip 2 on purpose. A lookup that sorted by id would return 2 and
    // group index 1, where the first row in the table gives 7 and 3.
    AddChip(defs, 7, config::EChipType_Color)->set_group_index(3);
    AddChip(defs, 2, config::EChipType_Color)->set_group_index(1);
    AddChip(defs, 40, config::EChipType_MetalTube);
    AddChip(defs, 41, config::EChipType_CookieJar);
    PBChip* wide = AddChip(defs, 50, config::EChipType_Curtain);
    wide->set_height(2);
    AddChip(defs, 60, config::EChipType_Gold);
    AddChip(defs, 14, config::EChipType_Kite);
    provider->Set(defs);
    PBPropertyDefs properties;
    (*properties.mutable_propertys())[1].set_id(1);
    provider->Set(properties);
    PBBubblePot pot;
    pot.add_block_chips()->set_chip_id(40);
    provider->Set(pot);
    PBGroupDef groups;
    // Row and column are layers and a 1 lets the two share a cell. With these rows a layer goes
    // together with itself and not with the other one.
    groups.add_map("10");
    groups.add_map("01");
    provider->Set(groups);
    return provider;
}

TEST(Match3ConfigTest, ChipLookups) {
    auto provider = SmallTables();
    ConfigBase config(*provider);
    ASSERT_TRUE(config.IsValid()) << config.Error();

    const PBChip* wide = config.GetChip(50u);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->width(), 1u) << "a width of 0 reads as 1";
    EXPECT_EQ(wide->height(), 2u);

    EXPECT_EQ(config.GetChip(config::EChipType_Color)->chip_id(), 7u) << "the first Color row in table order";
    // The list keeps table order, so 7 comes before 2. A type without a row gives a null pointer
    // and not an empty list, which a caller has to check before looping over it.
    const auto* colors = config.GetChips(config::EChipType_Color);
    ASSERT_NE(colors, nullptr);
    ASSERT_EQ(colors->size(), 2u);
    EXPECT_EQ((*colors)[1]->chip_id(), 2u);
    EXPECT_EQ(config.ColorChipGroupIndex, 3);
    EXPECT_EQ(config.GetChips(config::EChipType_Bomb), nullptr);
    EXPECT_EQ(config.GetChip(999u), nullptr);
    // An unknown id is answered with None or an empty text instead of an exception. A prop that
    // drops a chip missing from the table gives id 0, while Hammer, which has no chip to drop, is
    // treated as a wrong call and throws.
    EXPECT_EQ(config.GetChipType(999u), config::EChipType_None);
    EXPECT_EQ(config.GetChipColor(999u), config::EColor_None);
    EXPECT_EQ(config.GetGoalRes(999u), "");
    EXPECT_EQ(config.GetChipId(config::EBonusType_Kite), 14u);
    EXPECT_EQ(config.GetChipId(EPropId::Missile), 14u) << "a missile drops a kite";
    EXPECT_EQ(config.GetChipId(EPropId::Bomb), 0u) << "no bomb row";
    EXPECT_THROW(config.GetChipId(EPropId::Hammer), std::logic_error);
    EXPECT_TRUE(config.IsCollectGoalIncrease(60u));
    EXPECT_FALSE(config.IsCollectGoalIncrease(999u));
    EXPECT_TRUE(config.IsBlockBubblePot(40u));
    EXPECT_NE(config.GetProperty(1), nullptr);
    EXPECT_EQ(config.GetProperty(2), nullptr);

    struct GoalCase {
        uint32_t chipId;
        EGoalType expected;
    };
    // The goal type follows from the type of the chip. Destroy is the fallback, so an ordinary
    // colour chip and an id that is not in the table get the same answer.
    for (const GoalCase& c : {GoalCase{40, config::EGoalType_GroupHead}, GoalCase{41, config::EGoalType_MinusGrade},
                              GoalCase{7, config::EGoalType_Destroy}, GoalCase{999, config::EGoalType_Destroy}}) {
        EXPECT_EQ(config.GetGoalType(c.chipId), c.expected) << "chip " << c.chipId;
    }
    EXPECT_EQ(ConfigBase::GetDependGoalChipType(config::EChipType_Tin), config::EChipType_TinBox);
    EXPECT_EQ(ConfigBase::GetDependGoalChipType(config::EChipType_Color), config::EChipType_None);
}

TEST(Match3ConfigTest, GroupLayerMap) {
    auto provider = SmallTables();
    ConfigBase config(*provider);
    // IsMutex is the reverse of the map entry: row 0 is "10", so (0, 1) reads 0 and excludes,
    // while (0, 0) reads 1 and allows. Indices past the end or below zero count as excluding, and
    // so need no check by the caller.
    EXPECT_TRUE(config.IsMutex(0, 1));
    EXPECT_TRUE(config.IsMutex(1, 0));
    EXPECT_FALSE(config.IsMutex(0, 0));
    EXPECT_FALSE(config.IsMutex(1, 1));
    EXPECT_TRUE(config.IsMutex(2, 0)) << "a layer outside the map may share with nothing";
    EXPECT_TRUE(config.IsMutex(0, -1));
}

TEST(Match3ConfigTest, TablesThatCannotServeALevelAreRefusedWithOneLine) {
    struct Case {
        const char* name;
        void (*spoil)(FakeConfigProvider&);
        const char* error;
    };
    // Each case damages one thing in an otherwise good set of tables, so the error text can be
    // tied to that damage. The lambdas capture nothing, which is what lets them be stored as plain
    // function pointers.
    const Case cases[] = {
        {"missing chip table", [](FakeConfigProvider& p) { p.Remove<PBChipDefs>(); }, "PBChipDefs is not loaded"},
        {"missing group table", [](FakeConfigProvider& p) { p.Remove<PBGroupDef>(); }, "PBGroupDef is not loaded"},
        {"missing property table", [](FakeConfigProvider& p) { p.Remove<PBPropertyDefs>(); },
         "PBPropertyDefs is not loaded"},
        {"no Color row",
         [](FakeConfigProvider& p) {
             auto* defs = p.Mutable<PBChipDefs>();
             // Goes over the whole table because it has two Color rows. Changing just the first
             // would leave chip 2 to serve as the Color chip, and the configuration would still be
             // valid.
             for (auto& entry : *defs->mutable_chips()) {
                 if (entry.value().chip_type() == config::EChipType_Color) {
                     entry.mutable_value()->set_chip_type(config::EChipType_Block);
                 }
             }
         },
         "no Color chip"},
        {"short group row", [](FakeConfigProvider& p) { p.Mutable<PBGroupDef>()->set_map(1, "0"); },
         "row 1 of the group map has 1 entries"},
        {"chip listed twice",
         [](FakeConfigProvider& p) { AddChip(*p.Mutable<PBChipDefs>(), 7, config::EChipType_Bomb); },
         "lists chip 7 twice"},
    };
    for (const Case& c : cases) {
        auto provider = SmallTables();
        c.spoil(*provider);
        // Has to exist before the configuration is built, since the tables are checked and refused
        // in the constructor. The constructor does not throw, so a caller learns of the refusal
        // from IsValid and Error.
        log::Capture capture;
        ConfigBase config(*provider);
        EXPECT_FALSE(config.IsValid()) << c.name;
        EXPECT_NE(config.Error().find(c.error), std::string::npos) << c.name << ": " << config.Error();
        EXPECT_EQ(capture.Count("chip configuration refused"), 1u) << c.name;
    }
}

TEST(Match3ConfigTest, DistancesInThousandthsOfACell) {
    struct Case {
        int2 a;
        int2 b;
        int32_t expected;
    };
    // The result is a whole number, so fractions of a thousandth are lost: sqrt(2) gives 1414.2
    // and is returned as 1414, and sqrt(5) gives 2236.1 and is returned as 2236.
    for (const Case& c : {Case{{2, 3}, {2, 3}, 0}, Case{{0, 0}, {3, 4}, 5000}, Case{{0, 0}, {1, 1}, 1414},
                          Case{{5, 5}, {4, 5}, 1000}, Case{{0, 0}, {2, 1}, 2236}}) {
        EXPECT_EQ(Match3Config::GetDistance(c.a, c.b), c.expected);
    }
}

TEST(Match3ConfigTest, CollectControlIndexByQuadrant) {
    const float2 origin{1, 1};
    struct Case {
        float2 from;
        int expected;
    };
    // The index is 1 for a start right of the origin plus 2 for a start below it, so (2, 0) gives
    // 3. Being level with the origin adds nothing: (2, 1) gives 1, (1, 0) gives 2, and the origin
    // itself gives 0.
    for (const Case& c : {Case{{1, 1}, 0}, Case{{0, 2}, 0}, Case{{2, 1}, 1}, Case{{1, 0}, 2}, Case{{2, 0}, 3}}) {
        EXPECT_EQ(ConfigCollectParams::GetBezierControlIndex(origin, c.from), c.expected)
            << c.from.x << ", " << c.from.y;
    }
}

TEST(BezierUtilsTest, CurvePointsAndControlPositions) {
    // The values are small whole numbers and the weights used are binary fractions, so the results
    // are exact and can be compared with ==. At t = 2 the three-point weights are 1, -4 and 4,
    // which gives (-4 + 12, -8) = (8, -8).
    const float2 p0{0, 0}, p1{1, 2}, p2{3, 0}, p3{4, 4};
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(0, p0, p1, p2), p0);
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(1, p0, p1, p2), p2);
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(0, p0, p1, p2, p3), p0);
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(1, p0, p1, p2, p3), p3);
    // Quadratic at t = 0.5: 0.25 p0 + 0.5 p1 + 0.25 p2.
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(0.5f, p0, p1, p2), (float2{1.25f, 1.0f}));
    // Cubic at t = 0.5: (p0 + 3 p1 + 3 p2 + p3) / 8.
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(0.5f, p0, p1, p2, p3), (float2{2.0f, 1.25f}));
    // t is not clamped.
    EXPECT_EQ(BezierUtils::CalculateCubicBezierPoint(2, p0, p1, p2), (float2{8.0f, -8.0f}));

    const float2 start{1, 1}, end{5, 3}, offset{0.5f, -2};
    // Index 1 hangs the offset on the start point: (1, 1) + (0.5, -2) = (1.5, -1). Other values, 0
    // included, hang it on the end point.
    EXPECT_EQ(BezierUtils::GetControlPosition(start, end, offset, 1), (float2{1.5f, -1}));
    EXPECT_EQ(BezierUtils::GetControlPosition(start, end, offset, 2), (float2{5.5f, 1}));
    EXPECT_EQ(BezierUtils::GetControlPosition(start, end, offset, 0), (float2{5.5f, 1}));
    // UpdateControlPoint has to undo GetControlPosition for the same index. Using a different
    // index on the way back would subtract the wrong end of the curve.
    for (int index : {1, 2, 7}) {
        const float2 absolute = BezierUtils::GetControlPosition(start, end, offset, index);
        EXPECT_EQ(BezierUtils::UpdateControlPoint(start, end, absolute, index), offset);
    }
}

// Runs a configuration's asset load to its end, counting steps.
int LoadAll(Match3Config& config, IAssetSource* assets) {
    StepTask task = config.InitAsync(assets);
    // Starts at 1 because the Step that finishes the task ends the loop without being counted in
    // it. A task done on its first Step thus reports 1.
    int steps = 1;
    while (!task.Step()) {
        ++steps;
        if (steps > 1000) {
            ADD_FAILURE() << "the load never ends";
            break;
        }
    }
    // Holds for the tests with broken or absent assets too: a failed asset is logged and skipped,
    // and does not turn the load itself into a fault.
    EXPECT_FALSE(task.IsFaulted());
    return steps;
}

TEST(Match3ConfigTest, SampleTuningAssetsLoadInOrder) {
    auto provider = FakeConfigProvider::FromContent();
    auto assets = FakeAssetSource::FromContent();
    assets->PollsUntilDone = 1; // each asset takes one more frame
    Match3Config config(*provider);
    ASSERT_TRUE(config.IsValid()) << config.Error();
    const int steps = LoadAll(config, assets.get());
    EXPECT_TRUE(config.IsInit);
    EXPECT_GE(steps, 10) << "one asset at a time, each waited for";
    // The exact order is compared, so adding, dropping or moving a request in the load has to be
    // matched here.
    EXPECT_EQ(assets->Requests,
              (std::vector<std::string>{"Match3Datas/Config", "Match3Datas/Shape_Match_Rainbow",
                                        "Match3Datas/Shape_Match_Bomb", "Match3Datas/Shape_Match_Rocket",
                                        "Match3Datas/Shape_Match_Kite", "Match3Datas/Shape_Match_Normal",
                                        "Match3Datas/Shape_Match_Fill", "Match3Datas/Shape_Area_Bomb",
                                        "Match3Datas/Shape_Area_BombBomb", "Match3Datas/Shape_Area_Kite"}));
    EXPECT_EQ(assets->LiveLoads, 0) << "every asset is released after use";

    EXPECT_EQ(config.FallSpeed, 100);
    EXPECT_EQ(config.FallFailureRuleSame, 50);
    EXPECT_EQ(config.SettlementKiteDiamond, 1);
    EXPECT_EQ(config.SettlementRainbowProbability, 5);
    EXPECT_EQ(config.SwapFailFrame, 20);
    EXPECT_EQ(config.PouchSpawnDestroyProtectFrame, 10);
    EXPECT_EQ(config.FallWinningStreakRules, (std::vector<WinningStreakRule>{{1, 6, 3}, {3, 4, 2}}));
    EXPECT_EQ(config.IceSculptureShape2x2Areas.size(), 12u);
    EXPECT_EQ(config.IceSculptureShape2x2Frames.size(), 12u);
    // at is used so that a missing key fails the test by throwing, instead of passing off a
    // default value as a loaded one.
    EXPECT_EQ(config.DestroyWaitFrames.at(30), 5);

    EXPECT_EQ(config.SwapRainBowMatchShapes.size(), 10u);
    EXPECT_EQ(config.SwapRocketMatchShapes.size(), 8u);
    EXPECT_EQ(config.SwapBombMatchShapes.size(), 9u);
    EXPECT_EQ(config.SwapKiteMatchShapes.size(), 4u);
    EXPECT_EQ(config.SwapNormalMatchShapes.size(), 6u);
    EXPECT_EQ(config.SwapFillMatchShapes.size(), 10u);
    EXPECT_EQ(config.FallBombMatchShapes.size(), 9u);
    // The areas include their centre: 25 is a 5 x 5 square, 81 is 9 x 9, and 5 is the cell with
    // its four neighbours.
    EXPECT_EQ(config.BombAreaShape.size(), 25u);
    EXPECT_EQ(config.BombBombAreaShape.size(), 81u);
    EXPECT_EQ(config.KiteAreaShape.size(), 5u);
    // The two lists run in parallel, with the frame at an index belonging to the cell at that
    // index, so their lengths have to agree.
    EXPECT_EQ(config.BombFrameShape.size(), config.BombAreaShape.size());
}

TEST(Match3ConfigTest, ShapeAssetsAreConsistent) {
    auto provider = FakeConfigProvider::FromContent();
    auto assets = FakeAssetSource::FromContent();
    Match3Config config(*provider);
    LoadAll(config, assets.get());

    // A swap shape takes the destination and exactly the runs it asks for.
    for (const auto* list : {&config.SwapRainBowMatchShapes, &config.SwapBombMatchShapes, &config.SwapRocketMatchShapes,
                             &config.SwapNormalMatchShapes}) {
        // An empty list would pass this loop unnoticed. The sizes checked in the sample tuning
        // test are what guarantee that there are shapes to look at.
        for (const SwapMatchShape& shape : *list) {
            const int4 m = shape.MatchCount;
            // The 1 is the destination cell and the four counts are the cells taken in the runs
            // from it. Counts of 2 in two of the directions and 0 in the others, for example, make
            // 5 cells.
            EXPECT_EQ(static_cast<int>(shape.Poses.size()), 1 + m.x + m.y + m.z + m.w);
            EXPECT_EQ(shape.Poses.front(), (int2{0, 0}));
        }
    }
    // A kite square asks for the diagonal between its two runs.
    for (const SwapMatchShape& shape : config.SwapKiteMatchShapes) {
        EXPECT_EQ(shape.Poses.size(), 4u);
        // The four needs are added up so that the check holds for each of the squares, whichever
        // diagonal it asks for.
        EXPECT_EQ(shape.NeedDiagonal.x + shape.NeedDiagonal.y + shape.NeedDiagonal.z + shape.NeedDiagonal.w, 1);
    }
    // Every fall shape takes its tested points, and its special lands on a cell it takes.
    for (const auto* list : {&config.FallRainBowMatchShapes, &config.FallBombMatchShapes, &config.FallRocketMatchShapes,
                             &config.FallKiteMatchShapes, &config.FallNormalMatchShapes}) {
        for (const FallMatchShape& shape : *list) {
            for (const FallMatchPoint& point : shape.Points) {
                EXPECT_NE(std::find(shape.Poses.begin(), shape.Poses.end(), point.Pos), shape.Poses.end());
            }
            for (const int2& bonus : shape.BonusPoses) {
                EXPECT_NE(std::find(shape.Poses.begin(), shape.Poses.end(), bonus), shape.Poses.end());
            }
        }
    }
    // Areas are centred on the origin, which goes at once, and spread outward.
    for (const auto& [area, frames] : {std::pair{&config.BombAreaShape, &config.BombFrameShape},
                                       std::pair{&config.BombBombAreaShape, &config.BombBombFrameShape},
                                       std::pair{&config.KiteAreaShape, &config.KiteFrameShape}}) {
        ASSERT_FALSE(area->empty());
        EXPECT_EQ(area->front(), (int2{0, 0}));
        EXPECT_EQ(frames->front(), 0);
        // The frames say when each cell of the area is hit. Rising order means that a caller
        // walking the list does not meet a cell that is due earlier than one it has already
        // passed.
        EXPECT_TRUE(std::is_sorted(frames->begin(), frames->end()));
    }
}

TEST(Match3ConfigTest, FailedAssetsKeepTheirConstructionValuesAndLoadingGoesOn) {
    auto provider = FakeConfigProvider::FromContent();
    auto assets = FakeAssetSource::FromContent();
    // The two failures are of different kinds. The config text is gone, so its load fails, while
    // the bomb shapes load as text that cannot be parsed. Both have to leave the fields at their
    // starting values and release the asset.
    assets->Texts.erase("Match3Datas/Config");
    assets->Texts["Match3Datas/Shape_Match_Bomb"] = "{ not json";
    Match3Config config(*provider);
    log::Capture capture;
    LoadAll(config, assets.get());
    EXPECT_TRUE(config.IsInit);
    EXPECT_EQ(config.FallSpeed, 0);
    EXPECT_TRUE(config.SwapBombMatchShapes.empty());
    EXPECT_FALSE(config.SwapKiteMatchShapes.empty()) << "the assets after a failed one still load";
    EXPECT_TRUE(capture.Contains("\"Match3Datas/Config\" failed to load", log::Level::Error));
    EXPECT_TRUE(capture.Contains("\"Match3Datas/Shape_Match_Bomb\" is not a readable shape asset", log::Level::Error));
    EXPECT_EQ(assets->LiveLoads, 0);
}

TEST(Match3ConfigTest, WithoutAnAssetSourceEveryValueStaysAsConstructed) {
    auto provider = FakeConfigProvider::FromContent();
    Match3Config config(*provider);
    log::Capture capture;
    // A null source is a permitted input: the load runs to its end and IsInit becomes true. IsInit
    // therefore says that loading is over, not that there is tuning to work with.
    LoadAll(config, nullptr);
    EXPECT_TRUE(config.IsInit);
    EXPECT_EQ(config.SwapSuccessFrame, 0);
    EXPECT_TRUE(config.BombAreaShape.empty());
}

TEST(Match3ConfigTest, ConfigAssetIsReadAllOrNothing) {
    auto provider = FakeConfigProvider::FromContent();
    Match3Config config(*provider);
    log::Capture capture;
    // Speed is readable here and MaxSpeed is not. FallSpeed staying at 0 shows that the whole
    // object is read before anything is copied, so a bad asset cannot leave a mix of old and new
    // values.
    EXPECT_FALSE(config.InitConfigObject(R"({"Fall": {"Speed": 5, "MaxSpeed": "fast"}})"));
    EXPECT_EQ(config.FallSpeed, 0) << "nothing of a bad asset is copied";
    EXPECT_TRUE(capture.Contains("Fall.MaxSpeed is not a whole number", log::Level::Error));

    // Fields that are left out do not make the asset bad, and neither does a repeated key. Keys
    // and Frames are matched by position, giving 9 -> 1 and 9 -> 2. The second pair is logged as
    // an error and dropped, and the call still returns true.
    EXPECT_TRUE(config.InitConfigObject(R"({"Fall": {"Speed": 5}, "Destroy": {"Keys": [9, 9], "Frames": [1, 2]}})"));
    EXPECT_EQ(config.FallSpeed, 5);
    EXPECT_EQ(config.DestroyWaitFrames.at(9), 1) << "a key listed twice keeps its first entry";
    EXPECT_TRUE(capture.Contains("lists chip 9 twice", log::Level::Error));
}

} // namespace
} // namespace orvel::match3
