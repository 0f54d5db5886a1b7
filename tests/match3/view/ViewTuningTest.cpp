// The view tuning: what it takes from the sample tuning assets, the lookups of control points and sorting
// orders, and what a bad asset leaves.

#include "ViewFixture.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace orvel::match3::view::test {
namespace {

// Checks the view tuning by feeding it JSON and reading its fields and lookups back. The inherited
// m_Config already holds the sample assets, so tests on it pin authored values, while tests of a
// single rule build their own Match3ViewConfig on the same provider and give one Init call a small
// literal. The synchronous Init calls answer true or false, and a refused config or preload text
// must leave the earlier values in place. InitAsync runs the whole load in steps and finishes even
// with no assets to read.
class ViewTuningTest : public ViewFixture {};

TEST_F(ViewTuningTest, TheSampleAssetsFillTheViewsOwnValuesAndTheEngines) {
    EXPECT_TRUE(m_Config->IsInit());
    EXPECT_FLOAT_EQ(m_Config->SwapTipsDelayTime, 5.0f);
    EXPECT_EQ(m_Config->SwapSuccessFrame, 12) << "an engine value, through the engine's reader";
    EXPECT_EQ(m_Config->SoundHammer, "SE_Match3_Hammer");
    EXPECT_EQ(m_Config->HapticNormalMatch, "Haptic_NormalMatch");
    EXPECT_FLOAT_EQ(m_Config->CollectDuration, 0.8f);
    EXPECT_FALSE(m_Config->CollectCurve.Keys().empty());
    EXPECT_EQ(m_Config->HammerView, "Match3Views/HammerView");
    EXPECT_EQ(m_Config->SpecialBoomerangView, "Match3Views/SpecialBoomerangView");
    EXPECT_EQ(m_Config->PreloadViews.size(), 13u);
    EXPECT_EQ(m_Config->PreloadEffects.size(), 17u);
    // The named effect must equal the last of the 17 list entries, so an effect appended to the
    // sample list alone breaks this match.
    EXPECT_EQ(m_Config->VfxFlyStepTrailEffect, m_Config->PreloadEffects.back());
    EXPECT_TRUE(m_Config->FallStableClip.HasPosition());
    EXPECT_FALSE(m_Config->FallStableClip.HasAlpha());
    EXPECT_TRUE(m_Config->GridGlowClip.HasAlpha());
    EXPECT_TRUE(m_Config->SwapSuccess1Clip.HasOrder());
}

TEST_F(ViewTuningTest, SoundsAreTheNineteenNamesInTheirOrderEmptyOnesIncluded) {
    const auto& sounds = m_Config->GetSounds();
    ASSERT_EQ(sounds.size(), 19u);
    EXPECT_EQ(sounds.front(), m_Config->SoundBGMFail);
    EXPECT_EQ(sounds[15], m_Config->SoundHammer);
    EXPECT_EQ(sounds.back(), m_Config->SoundDart);
    // Nothing is loaded into this one, so all nineteen names are blank. The list still keeps a
    // place for each, which is what lets a fixed index such as 15 mean the hammer.
    Match3ViewConfig empty(*m_Provider);
    EXPECT_EQ(empty.GetSounds(), std::vector<std::string>(19));
}

TEST_F(ViewTuningTest, SettlementControlPointsBySetAndRegion) {
    Match3ViewConfig config(*m_Provider);
    // The two digits of a set's name are the count and the index plus one: index 1 of 5 reads
    // BezierControlPoint52, index 2 of 3 reads BezierControlPoint33.
    ASSERT_TRUE(config.InitConfigObject(R"({"Settlement": {
        "BezierControlPoint11": {"LeftTop": {"CtrlPos1": [1, 2], "CtrlPos2": [3, 4]},
                                 "LeftBottom": {"CtrlPos1": [5, 6], "CtrlPos2": [7, 8]}},
        "BezierControlPoint33": {"RightTop": {"CtrlPos1": [9, 10], "CtrlPos2": [11, 12]}},
        "BezierControlPoint52": {"RightBottom": {"CtrlPos1": [13, 14], "CtrlPos2": [15, 16]}}}})"));
    struct Case {
        int bezierIndex, bezierCount, region;
        float2 first, second;
    };
    // Regions 0 to 3 are LeftTop, RightTop, LeftBottom and RightBottom, and region 7 falls back to
    // LeftTop. An index outside the count (1 of 1, -1 of 3) or a count without a set (6, 0) gives
    // two zero points.
    const Case cases[] = {
        {0, 1, 2, {5, 6}, {7, 8}}, {2, 3, 1, {9, 10}, {11, 12}}, {1, 5, 3, {13, 14}, {15, 16}},
        {0, 1, 7, {1, 2}, {3, 4}}, {0, 1, 0, {1, 2}, {3, 4}},    {1, 1, 0, {0, 0}, {0, 0}},
        {0, 6, 0, {0, 0}, {0, 0}}, {-1, 3, 0, {0, 0}, {0, 0}},   {0, 0, 0, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        // Starting at -1 proves that the zero cases are written by the call and not merely left
        // untouched.
        float2 first{-1, -1}, second{-1, -1};
        config.GetSettlementBezierControlPoint(first, second, c.bezierIndex, c.bezierCount, c.region);
        EXPECT_EQ(first, c.first) << c.bezierIndex << " of " << c.bezierCount << " region " << c.region;
        EXPECT_EQ(second, c.second) << c.bezierIndex << " of " << c.bezierCount << " region " << c.region;
    }
}

TEST_F(ViewTuningTest, SortingOrdersAreTenPerPositionAndALaterPairWins) {
    Match3ViewConfig config(*m_Provider);
    ASSERT_TRUE(config.InitSortingOrderObject(R"({"OrderList": [
        {"Key": "a", "Name": "Chip", "GUID": "x"}, {"Key": "b", "Name": "Chip"}, {"Key": "c", "Name": "Cover"},
        {"Key": "a", "Name": "Chip"}]})"));
    // The pair stands at positions 0 and 3 of the list; the later one counts, so 3 * 10 = 30.
    EXPECT_EQ(config.GetSortingOrder("a", "Chip"), 30);
    EXPECT_EQ(config.GetSortingOrder("b", "Chip"), 10);
    EXPECT_EQ(config.GetSortingOrder("c", "Cover"), 20);
    // Both words occur in the list but never as a pair, and an unknown pair gets 0.
    EXPECT_EQ(config.GetSortingOrder("c", "Chip"), 0);
    // The sample table layers grounds, pieces and covers; a chain's arms pass under the pieces or over them.
    EXPECT_LT(m_Config->GetSortingOrder("Match3Chips/Ice", "Ground"),
              m_Config->GetSortingOrder("Match3Chips/Color1", "Chip"));
    EXPECT_LT(m_Config->GetSortingOrder("Match3Chips/Color1", "Chip"),
              m_Config->GetSortingOrder("Match3Chips/Curtain", "Cover"));
    EXPECT_LT(m_Config->GetSortingOrder("Match3Chips/Chain", "chain_under"),
              m_Config->GetSortingOrder("Match3Chips/Color1", "Chip"));
    EXPECT_LT(m_Config->GetSortingOrder("Match3Chips/Color1", "Chip"),
              m_Config->GetSortingOrder("Match3Chips/Chain", "chain"));
}

TEST_F(ViewTuningTest, ABadAssetChangesNothingAndTheLoadGoesOn) {
    const float before = m_Config->SwapTipsShowTime;
    // Must exist before the bad loads, since the count below expects one message from each of the
    // three.
    platform::log::Capture log;
    // A good value before a bad one: all or nothing.
    EXPECT_FALSE(m_Config->InitConfigObject(R"({"SwapTips": {"ShowTime": 9.0}, "Collect": {"CtrlPos1": [1]}})"));
    EXPECT_FLOAT_EQ(m_Config->SwapTipsShowTime, before);
    // Numbers where names belong refuse the whole list, and the 13 views loaded earlier survive.
    EXPECT_FALSE(m_Config->InitPreloadObject(R"({"m_Views": [1, 2]})"));
    EXPECT_EQ(m_Config->PreloadViews.size(), 13u);
    EXPECT_FALSE(m_Config->InitSortingOrderObject("not json"));
    EXPECT_EQ(log.Count("is not a readable"), 3u);

    // Every asset missing: values stay as constructed and the load still ends.
    m_Assets->Texts.clear();
    // A fresh object is needed here because m_Config still holds the sample values.
    Match3ViewConfig config(*m_Provider);
    StepTask load = config.InitAsync();
    while (!load.Step()) {
    }
    // Being initialised means the load has ended, not that an asset was found.
    EXPECT_TRUE(config.IsInit());
    EXPECT_TRUE(config.PreloadViews.empty());
    EXPECT_EQ(config.HammerView, "");
}

TEST_F(ViewTuningTest, AShortPreloadListLeavesTheRestEmpty) {
    Match3ViewConfig config(*m_Provider);
    ASSERT_TRUE(config.InitPreloadObject(R"({"m_Views": ["v0", "v1"], "m_Effects": ["e0"], "m_Clips": []})"));
    // List entries go to fields by position: "v1" is the second view, and the third, GridGlowView,
    // finds no entry and stays empty.
    EXPECT_EQ(config.GridMaskView, "v1");
    EXPECT_EQ(config.GridGlowView, "");
    EXPECT_EQ(config.SpecialBombFireEffect, "e0");
    EXPECT_EQ(config.SpecialRocketTrailEffect, "");
    EXPECT_FALSE(config.FallStableClip.HasPosition());
}

} // namespace
} // namespace orvel::match3::view::test
