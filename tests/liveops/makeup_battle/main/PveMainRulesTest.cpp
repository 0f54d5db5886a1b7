// The weekly battle's main panel and rank row rules as tables: the milestone track and its slider, the pinned
// own card, the rows in view, the rank change before a match, the crown score after battles, the rank rows'
// reward tips and the reward rows' labels and phase states.

#include "liveops/makeup_battle/main/PveMainRules.h"
#include "liveops/makeup_battle/rank/PveRankRules.h"
#include "liveops/makeup_battle/rank/PvpScrollView.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel::liveops::makeup_battle {
namespace {

TEST(PveMilestones, TheTrackEndsAtTheLastMilestoneAndTheSliderFollowsTheCrowns) {
    struct Case {
        std::vector<int32_t> winNums;
        int32_t crowns;
        int reached;
        float slider; // of a 600 wide track
    };
    const Case cases[] = {
        {{5, 10, 20}, 0, 0, 0.0f},     // nothing reached, no crowns: empty
        {{5, 10, 20}, 4, 0, 120.0f},   // below the first milestone: its share all the same
        {{5, 10, 20}, 12, 1, 360.0f},  // 12 of 20
        {{5, 10, 20}, 20, 2, 600.0f},  // the last one reached: full
        {{5, 10, 20}, 35, 2, 600.0f},  // past the last one: still full, not beyond
        {{8}, 0, 0, 600.0f},           // a single milestone: full whatever the crowns
        {{8}, 3, 0, 600.0f},
    };
    for (const Case& c : cases) {
        const MilestoneLayout track = MilestonesOf(c.winNums, c.crowns, 600.0f);
        EXPECT_EQ(track.reached, c.reached) << c.crowns;
        EXPECT_FLOAT_EQ(track.sliderValue, c.slider) << c.crowns;
        EXPECT_FLOAT_EQ(track.sliderMax, 600.0f);
    }
    const MilestoneLayout track = MilestonesOf(std::vector<int32_t>{5, 10, 20}, 0, 600.0f);
    EXPECT_EQ(track.x, (std::vector<float>{-450.0f, -300.0f, 0.0f})) << "the last at the right end, the rest to its left";
    EXPECT_TRUE(MilestonesOf(std::vector<int32_t>{}, 5, 600.0f).x.empty());
    EXPECT_EQ(MilestonesOf(std::vector<int32_t>{0, 0}, 0, 600.0f).x, (std::vector<float>{0.0f, 0.0f}))
        << "a track of zero crowns divides by nothing";
}

TEST(PvePinnedCard, TheCardStandsWhereTheOwnRowIsOutOfView) {
    struct Case {
        const char* what;
        PinnedCardInput in;
        PinnedCard expected;
    };
    const Case cases[] = {
        {"own row 3 above rows 10 to 17", {true, 3, 50, {9, 17}}, PinnedCard::Top},
        {"own row 40 below rows 1 to 8", {true, 40, 50, {0, 8}}, PinnedCard::Bottom},
        {"own row 5 among rows 1 to 8", {true, 5, 50, {0, 8}}, PinnedCard::Hidden},
        {"own row 7 in view", {true, 7, 50, {0, 8}}, PinnedCard::Hidden},
        {"own row 8, the last in view, under the card's place", {true, 8, 50, {0, 8}}, PinnedCard::Bottom},
        {"own row 10, the first in view, under the top place", {true, 10, 50, {9, 17}}, PinnedCard::Hidden},
        {"own row 9, just above the view", {true, 9, 50, {9, 17}}, PinnedCard::Top},
        {"no crowns yet: at the bottom even when listed", {true, 5, 0, {0, 8}}, PinnedCard::Bottom},
        {"unranked with crowns: at the bottom, not above", {true, 0, 50, {0, 8}}, PinnedCard::Bottom},
        {"before the rank data of the visit", {false, 5, 50, {0, 8}}, PinnedCard::Hidden},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PinnedCardOf(c.in), c.expected) << c.what;
    }
}

TEST(PveRankList, TheRowsInViewFollowTheScrollOffset) {
    struct Case {
        float offset;
        float padding;
        VisibleRows expected;
    };
    // Rows of 100 in a viewport of 800.
    const Case cases[] = {
        {0.0f, 0.0f, {0, 8}},     // rows 0 to 7
        {230.0f, 0.0f, {3, 11}},  // row 2 is cut at the top: the first whole row is 3; row 10 is cut at the bottom
        {900.0f, 0.0f, {9, 17}},  // rows 9 to 16
        {0.0f, 6.0f, {0, 8}},     // a padding before row 0 keeps row 0 first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VisibleRowsOf(c.offset, c.padding, 100.0f, 800.0f), c.expected) << c.offset;
    }
    EXPECT_EQ(VisibleRowsOf(0.0f, 0.0f, 0.0f, 800.0f), VisibleRows{}) << "no rows laid out yet";
    EXPECT_EQ(VisibleRowsOf(0.0f, 0.0f, 100.0f, 0.0f), VisibleRows{}) << "no viewport yet";
}

TEST(PveRankChange, TheFirstRankIsStoredAndAMovedOneIsShown) {
    struct Case {
        int32_t last;
        int32_t rank;
        RankChangeStep expected;
    };
    const Case cases[] = {
        {0, 7, RankChangeStep::StoreOnly},  // the first ranked match
        {0, 0, RankChangeStep::Nothing},    // not ranked yet
        {7, 5, RankChangeStep::ShowChange}, // up
        {5, 9, RankChangeStep::ShowChange}, // down
        {5, 5, RankChangeStep::Nothing},
        {5, 0, RankChangeStep::Nothing},    // dropped off the list: nothing to show
        {-1, 3, RankChangeStep::StoreOnly},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RankChangeOf(c.last, c.rank), c.expected) << c.last << " -> " << c.rank;
    }
}

TEST(PveCrownScore, CrownsWonSinceTheLastVisitFlyIn) {
    EXPECT_EQ(CrownShowOf(0, 10), (CrownShow{10, false})) << "the first visit of the run shows the score";
    EXPECT_EQ(CrownShowOf(10, 10), (CrownShow{10, false}));
    EXPECT_EQ(CrownShowOf(7, 10), (CrownShow{7, true})) << "shows the old score, then counts up";
    EXPECT_EQ(CrownShowOf(7, 0), (CrownShow{7, true})) << "a new week's reset counts down the same way";
}

TEST(PveRankRows, TheRewardTipCountsThePlacesToClimbFromAboveOnly) {
    struct Case {
        int32_t row;
        int32_t own;
        RankTip expected;
    };
    const Case cases[] = {
        {3, 7, {"PVP_rewardtips6", 3}}, // a row above the player
        {9, 7, {"PVP_rewardtips5", 2}}, // a row below the player's place: the places between
        {7, 7, {"PVP_rewardtips6", 7}}, // the own row
        {1, 0, {"PVP_rewardtips6", 1}}, // unranked: every row names its place
        {40, 0, {"PVP_rewardtips6", 40}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RankRowTip(c.row, c.own), c.expected) << c.row << " / " << c.own;
    }
}

TEST(PveRankRewardRows, PodiumPlacesHaveMarksAndOtherBandsTheirText) {
    struct Case {
        std::vector<int32_t> range;
        RankMark mark;
        const char* text;
    };
    const Case cases[] = {
        {{1}, RankMark::First, ""},  {{2}, RankMark::Second, ""}, {{3}, RankMark::Third, ""},
        {{4}, RankMark::None, "4"},  {{4, 10}, RankMark::None, "4-10"}, {{1, 3}, RankMark::None, "1-3"},
        {{}, RankMark::None, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RankMarkOf(c.range), c.mark) << c.text;
        EXPECT_EQ(RankRangeText(c.range), c.text);
    }
}

TEST(PvePhaseTiles, AReachedGoalIsClaimableUntilTaken) {
    EXPECT_EQ(PhaseStatusOf(300, 299, false), PhaseStatus::cantRecv);
    EXPECT_EQ(PhaseStatusOf(300, 299, true), PhaseStatus::cantRecv) << "a mark from another week does not open it";
    EXPECT_EQ(PhaseStatusOf(300, 300, false), PhaseStatus::canRecv) << "exactly the goal";
    EXPECT_EQ(PhaseStatusOf(300, 300, true), PhaseStatus::recved);
}

} // namespace
} // namespace orvel::liveops::makeup_battle
