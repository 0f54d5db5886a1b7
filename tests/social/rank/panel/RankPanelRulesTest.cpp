// The rank panel's own rules: where the promotion and relegation lines sit, how far the settlement scrolls
// (clamped at row 46, nothing for the first four rows), which bracket pays a place, the reward tip's title
// from where a row stands, and the sample group shown offline.

#include "support/TableFixtures.h"

#include "social/rank/PlayerRankController.h"
#include "social/rank/panel/RankPanelRules.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace cfg = Orvel::Match3::Config;
namespace rank = social::rank;

TEST(RankPanelLines, SitBelowTheLastPromotionAndAboveTheFirstRelegation) {
    struct Case {
        const char* division;
        int32_t rows;
        rank::RankLines lines;
    };
    const Case cases[] = {
        {"divsionUp: [1, 5] divisionDown: [26, 30]", 30, {5, 26, true, true, 6, 26}},
        // A shorter list than the relegation's first place: that line stays hidden.
        {"divsionUp: [1, 5] divisionDown: [26, 30]", 25, {5, 26, true, false, 6, 26}},
        {"divsionUp: [1, 5] divisionDown: [26, 30]", 26, {5, 26, true, true, 6, 26}},
        // One entry is no range: no line (the first and the last division).
        {"divsionUp: [5] divisionDown: [26, 30]", 30, {0, 26, false, true, 1, 26}},
        {"divsionUp: [1, 5]", 30, {5, 0, true, false, 6, 0}},
        {"", 30, {0, 0, false, false, 1, 0}},
    };
    for (const Case& c : cases) {
        const auto division = Table<cfg::PBEVPLaerderboardDivisionItem>(c.division);
        const rank::RankLines lines = rank::LinesOf(&division, c.rows);
        SCOPED_TRACE(std::string(c.division) + " rows " + std::to_string(c.rows));
        EXPECT_EQ(lines.upIndex, c.lines.upIndex);
        EXPECT_EQ(lines.downIndex, c.lines.downIndex);
        EXPECT_EQ(lines.showUp, c.lines.showUp);
        EXPECT_EQ(lines.showDown, c.lines.showDown);
        if (lines.showUp) {
            EXPECT_EQ(lines.upSibling, c.lines.upSibling);
        }
        if (lines.showDown) {
            EXPECT_EQ(lines.downSibling, c.lines.downSibling);
        }
    }
    const rank::RankLines none = rank::LinesOf(nullptr, 30);
    EXPECT_FALSE(none.showUp || none.showDown) << "no division row, no lines";
}

TEST(RankPanelSettlement, ScrollsByTheRowsAndLinesAboveThePlayer) {
    struct Case {
        int32_t selfIndex, upIndex, downIndex;
        int32_t keptIndex;
        float offset;
    };
    const Case cases[] = {
        {0, 5, 26, 0, 0.0f}, // not listed: nothing moves
        {3, 5, 26, 3, 0.0f}, // the first rows are in view already
        {4, 5, 26, 4, 0.0f},
        {5, 5, 26, 5, 4 * 146.0f},             // the promotion line is below row 5
        {6, 5, 26, 6, 5 * 146.0f},             // ... and right above row 6: still not above her row's top
        {7, 5, 26, 7, 6 * 146.0f + 88},        // one line above
        {26, 5, 26, 26, 25 * 146.0f + 88},     // the relegation line sits right above row 26
        {27, 5, 26, 27, 26 * 146.0f + 2 * 88}, // both lines above
        {46, 5, 26, 46, 45 * 146.0f + 2 * 88},
        {60, 5, 26, 46, 45 * 146.0f + 2 * 88}, // clamped to row 46
        {10, 0, 0, 10, 9 * 146.0f},            // a division without lines
    };
    for (const Case& c : cases) {
        const rank::SettlementScroll scroll = rank::SettlementScrollOf(c.selfIndex, c.upIndex, c.downIndex);
        EXPECT_EQ(scroll.selfIndex, c.keptIndex) << c.selfIndex;
        EXPECT_FLOAT_EQ(scroll.offset, c.offset) << c.selfIndex;
    }
}

TEST(RankPanelRewards, TheFirstBracketHoldingThePlacePays) {
    const auto table = Table<cfg::PBEVPLaerderboardReward>(R"(
        items { division: 2 rank: [1] rewardRes: "first" }
        items { division: 2 rank: [2, 3] rewardRes: "podium" }
        items { division: 2 rank: [] rewardRes: "never" }
        items { division: 2 rank: [4, 10, 99] rewardRes: "top ten" }
        items { division: 2 rank: [3, 20] rewardRes: "late" })");
    std::vector<const cfg::PBEVPLaerderboardRewardItem*> list;
    for (const auto& row : table.items()) {
        list.push_back(&row);
    }
    struct Case {
        int32_t place;
        const char* bracket; // null: none
        int32_t lastRank;
    };
    const Case cases[] = {
        {1, "first", 1},    {2, "podium", 3},    {3, "podium", 3}, // the first match wins over "late"
        {4, "top ten", 10}, {10, "top ten", 10}, {11, "late", 20}, {21, nullptr, 0}, {0, nullptr, 0},
    };
    for (const Case& c : cases) {
        const cfg::PBEVPLaerderboardRewardItem* row =
            rank::PlayerRankController::GetPlayerRankRewardConfig(&list, c.place);
        if (c.bracket == nullptr) {
            EXPECT_EQ(row, nullptr) << c.place;
            continue;
        }
        ASSERT_NE(row, nullptr) << c.place;
        EXPECT_EQ(row->rewardres(), c.bracket) << c.place;
        EXPECT_EQ(rank::LastRankOf(*row), c.lastRank) << c.place;
    }
    EXPECT_EQ(rank::PlayerRankController::GetPlayerRankRewardConfig(nullptr, 1), nullptr);
    EXPECT_EQ(rank::LastRankOf(table.items(2)), 0) << "an empty bracket pays no place";
}

TEST(RankPanelRewards, TheTipTitleSaysWhereTheRowStandsFromThePlayer) {
    struct Case {
        bool isSelf;
        int32_t index, selfIndex, lastRank;
        const char* key;
        std::optional<int32_t> argument;
    };
    const Case cases[] = {
        {true, 1, 1, 1, "UI_Activity_LB_rewardtips1", std::nullopt}, // hold the first place
        {true, 7, 7, 10, "UI_Activity_LB_rewardtips2", 6},           // six places to the top
        {false, 2, 7, 3, "UI_Activity_LB_rewardtips3", 4},           // a bracket above her: climb 4
        {false, 9, 7, 10, "UI_Activity_LB_rewardtips4", 9},          // her bracket or below
        {false, 1, 0, 1, "UI_Activity_LB_rewardtips4", 1},           // she is not listed
    };
    for (const Case& c : cases) {
        const rank::RewardTipText title = rank::RewardTipTitleOf(c.isSelf, c.index, c.selfIndex, c.lastRank);
        EXPECT_EQ(title.key, c.key) << c.index;
        EXPECT_EQ(title.argument, c.argument) << c.index;
    }
    EXPECT_EQ(rank::RewardTipTitleOf(true, 1, 1, 1).fallback, "Keep your current position, and you'll be rewarded:");
}

TEST(RankPanelSample, PutsThePlayerWhereHerPointsStandAmongFallingScores) {
    struct Case {
        int32_t score;
        int32_t place;
    };
    // The others score 850, 820, ... 10 (28 of them after her row is taken from 29 + 1).
    for (const Case& c : {Case{900, 1}, Case{850, 1}, Case{849, 2}, Case{120, 26}, Case{10, 29}, Case{0, 30}}) {
        const ::pb::GetUserRankDataReply group =
            rank::SampleGroup({"Nour", "Lily"}, {.userId = "QT42", .name = "Ava", .look = "", .score = c.score}, 30);
        ASSERT_EQ(group.rankdata_size(), 30);
        EXPECT_EQ(group.commonreply().code(), 0);
        EXPECT_EQ(group.rank(), c.place) << c.score;
        const ::pb::PackRankData& own = group.rankdata(c.place - 1);
        EXPECT_EQ(own.base().userid(), "QT42") << c.score;
        EXPECT_EQ(own.base().score(), c.score);
        for (int i = 0; i < group.rankdata_size(); ++i) {
            if (i > 0) {
                EXPECT_LE(group.rankdata(i).base().score(), group.rankdata(i - 1).base().score())
                    << c.score << " row " << i;
            }
            EXPECT_FALSE(group.rankdata(i).otherdata().empty()) << "every sample row wears a look";
        }
    }
    const ::pb::GetUserRankDataReply first =
        rank::SampleGroup({"Nour", "Lily"}, {.userId = "QT42", .name = "Ava", .look = "", .score = 0}, 30);
    EXPECT_EQ(first.rankdata(0).base().name(), "Nour");
    EXPECT_EQ(first.rankdata(1).base().name(), "Lily");
    EXPECT_EQ(first.rankdata(0).base().score(), 850);

    // A player without an id (offline, never entered) is not in the group.
    const ::pb::GetUserRankDataReply none =
        rank::SampleGroup({}, {.userId = "", .name = "", .look = "", .score = 50}, 30);
    EXPECT_EQ(none.rankdata_size(), 30);
    EXPECT_EQ(none.rank(), 0);
    for (const ::pb::PackRankData& row : none.rankdata()) {
        EXPECT_FALSE(row.base().userid().empty());
    }
}

} // namespace
} // namespace orvel::test
