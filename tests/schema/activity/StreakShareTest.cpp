// Winning-streak stages and chat, and the share-friend codes, stages and gifts.

#include "support/TableFixtures.h"

#include "platform/core/Log.h"
#include "schema/config/ShareFriendTables.h"
#include "schema/config/WinningStreakTables.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using namespace schema::config;

// ---- winning streak ----

class WinningStreak : public testing::Test {
protected:
    cfg::PBWinningStreakConfig stages = Table<cfg::PBWinningStreakConfig>(R"(
        configs { stage_id: 1 winningStreak: 1 gifts: 101 viewer_min: 100 viewer_max: 200
                  viewer_message_mintime: 0 viewer_message_maxtime: 1 }
        configs { stage_id: 2 winningStreak: 2 gifts: 102 viewer_min: 100 viewer_max: 100
                  viewer_message_mintime: 3 viewer_message_maxtime: 6 }
        configs { stage_id: 3 winningStreak: 3 gifts: 103 })");
    // Gift 101 appears twice, so that a lookup taking the last match would show up as booster 99.
    cfg::PBWinningStreakReward rewards = Table<cfg::PBWinningStreakReward>(R"(
        rewards { gift_id: 101 items: "12:3" items: "14" items: "" }
        rewards { gift_id: 102 items: "13" }
        rewards { gift_id: 103 items: "15:2" }
        rewards { gift_id: 101 items: "99" })");
    // This member must stay below the two tables: members are initialized in the order they are
    // declared, and the stages are built from both.
    std::vector<StreakStage> list = BuildStreakStages(stages, rewards);
};

TEST_F(WinningStreak, CurrentStageIsTheLastThresholdReached) {
    ASSERT_EQ(list.size(), 3u);
    // The thresholds are 1, 2 and 3. A streak of 0 reaches none and has no stage, while 7 is past
    // the last and stays at stage 3.
    EXPECT_EQ(CurrentStreakStage(list, 0, true), nullptr);
    EXPECT_EQ(CurrentStreakStage(list, 2, true)->stageId, 2);
    EXPECT_EQ(CurrentStreakStage(list, 7, true)->stageId, 3);
    EXPECT_EQ(CurrentStreakStage(list, 7, false), nullptr); // the streak activity does not run
}

TEST_F(WinningStreak, BoosterTextsGiveIdsCountTimes) {
    // The first reward row with a gift id counts.
    EXPECT_EQ(StreakBoosters(*list[0].reward), (std::vector<int32_t>{12, 12, 12, 14}));
    EXPECT_EQ(StreakBoosters(*list[2].reward), (std::vector<int32_t>{15, 15}));
}

TEST_F(WinningStreak, BadBoosterTextsAndMissingRewardsAreSkippedWithALog) {
    platform::log::Capture capture;
    // "12:x" is dropped as a whole instead of counting as one 12, and the good text after the bad
    // ones is still read.
    const auto odd = Table<cfg::WinningStreakReward>(R"(gift_id: 5 items: "abc" items: "12:x" items: "13:2")");
    EXPECT_EQ(StreakBoosters(odd), (std::vector<int32_t>{13, 13}));
    EXPECT_EQ(capture.Count("is not <id>[:<count>]"), 2u);

    // No reward row has gift 7. The stage is kept with a null reward, so its threshold still
    // counts, and code that reads the reward has to check the pointer first.
    const auto orphan = Table<cfg::PBWinningStreakConfig>(R"(configs { stage_id: 1 winningStreak: 1 gifts: 7 })");
    const auto built = BuildStreakStages(orphan, rewards);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].reward, nullptr);
    EXPECT_TRUE(capture.Contains("names reward 7"));
}

TEST_F(WinningStreak, ViewerCountsAndChatPauses) {
    // 199 is the highest count that bounds of 100 and 200 allow.
    ScriptedRandom random({199});
    EXPECT_EQ(DrawViewerCount(stages.configs(0), random), 199);
    EXPECT_EQ(random.Ranges().back(), std::make_pair(100, 200)); // upper bound excluded
    // Stage 2 has 100 for both bounds. An excluded upper bound would leave an empty range, so the
    // value is returned without a draw and the recorded ranges stay at one.
    EXPECT_EQ(DrawViewerCount(stages.configs(1), random), 100);  // equal bounds: no draw
    EXPECT_EQ(random.Ranges().size(), 1u);

    // Stage 1 pauses between 0 and 1 with the upper end excluded, so it can only draw 0 and relies
    // on the minimum of one second. Stage 2 draws 3 to 5.
    ScriptedRandom pauses({0, 5});
    EXPECT_EQ(DrawChatPauseSeconds(stages.configs(0), pauses), 1); // 0 is raised to one second
    EXPECT_EQ(DrawChatPauseSeconds(stages.configs(1), pauses), 5);
    EXPECT_EQ(pauses.Ranges().back(), std::make_pair(3, 6));
}

TEST_F(WinningStreak, ChatLinesOfAStageAndTheGiftPackCondition) {
    const auto messages = Table<cfg::PBWinningStreakMessage>(R"(
        messages { id: 1 stage: 1 message: "a" } messages { id: 2 stage: 2 message: "b" }
        messages { id: 3 stage: 1 message: "c" })");
    // The lines keep table order, and the stage 2 message between them is left out.
    const auto lines = StreakChatLines(messages, 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->message(), "c");

    const auto three = Table<cfg::PBWinningStreakReward>(R"(rewards {} rewards {} rewards {})");
    // The second argument is held against the table's number of rows: 2 is below the three rows
    // and fails, while 3 equals it and passes.
    EXPECT_FALSE(StreakGiftPackConditionHolds(three, 2));
    EXPECT_TRUE(StreakGiftPackConditionHolds(three, 3));
}

// ---- share friend ----

class ShareFriend : public testing::Test {
protected:
    cfg::PBShareFriendWords words = Table<cfg::PBShareFriendWords>(R"(
        wordConfigs { key: 1 value { id: 1 text: "sunny" } }
        wordConfigs { key: 2 value { id: 2 text: "rose" } }
        wordConfigs { key: 3 value { id: 3 text: "velvet" } })");
    cfg::PBShareFriendConfigStages stages = Table<cfg::PBShareFriendConfigStages>(R"(
        stageConfigs { key: 1 value { stage_id: 1 active_times: 1 gifts: 11 } }
        stageConfigs { key: 2 value { stage_id: 2 active_times: 3 gifts: 12 } }
        stageConfigs { key: 3 value { stage_id: 3 active_times: 5 gifts: 13 } })");
};

TEST_F(ShareFriend, ReadableCodeKeepsTheWordsOfTheToken) {
    // The token is split at colons and its order is kept, so rose comes before sunny. "x7" is no
    // number and 9 has no word; both are dropped without leaving an extra space.
    EXPECT_EQ(ReadableShareCode(words, "2:1:x7:9"), "rose sunny");
    EXPECT_EQ(ReadableShareCode(words, "3"), "velvet");
    EXPECT_EQ(ReadableShareCode(words, ""), "");
    // The empty piece between two colons yields no word.
    EXPECT_EQ(ShareCodeWords(words, "1::2").size(), 2u);
}

TEST_F(ShareFriend, StagesByActivationsAndClaimedBits) {
    // The entry with key k stands at index k - 1, and k is also its bit in the claimed set.
    const auto state = [&](int k, int32_t activations, uint32_t bits) {
        return ShareStageStateOf(stages.stageconfigs(k - 1).value(), k, activations, bits);
    };
    // The thresholds are 1, 3 and 5, so 3 activations open the first two stages, the second by
    // just reaching its threshold.
    EXPECT_EQ(state(1, 3, 0), ShareStageState::Claimable);
    EXPECT_EQ(state(2, 3, 0), ShareStageState::Claimable);
    EXPECT_EQ(state(3, 3, 0), ShareStageState::Locked);
    EXPECT_TRUE(ShareFriendRedDot(stages, 3, 0));

    // 6 = bits 1 and 2: the first two entries are claimed.
    EXPECT_EQ(state(1, 3, 6), ShareStageState::Claimed);
    EXPECT_EQ(state(2, 3, 6), ShareStageState::Claimed);
    // The red dot needs a stage that can be claimed now. At 3 activations the third is still
    // locked, and at 5 it opens and brings the dot back.
    EXPECT_FALSE(ShareFriendRedDot(stages, 3, 6));
    EXPECT_TRUE(ShareFriendRedDot(stages, 5, 6));

    // A stage past the 31 bits of the set can never be recorded.
    EXPECT_EQ(ShareStageStateOf(stages.stageconfigs(0).value(), 32, 100, 0xFFFFFFFFu), ShareStageState::Locked);
}

TEST_F(ShareFriend, ProgressBarSitsBetweenTheStagesAroundTheCount) {
    struct Case {
        int32_t activations;
        float fill;
    };
    // The three stages sit at 0, 0.5 and 1 of the bar, and the fill is linear between neighbours.
    // For 2 activations, (2 - 1) / (3 - 1) of the first half is 0.25; counts outside 1 to 5 stay
    // at the ends.
    for (const Case& c :
         {Case{0, 0.0f}, Case{1, 0.0f}, Case{2, 0.25f}, Case{3, 0.5f}, Case{4, 0.75f}, Case{5, 1.0f}, Case{9, 1.0f}}) {
        EXPECT_FLOAT_EQ(ShareFriendProgress(stages, c.activations), c.fill) << c.activations;
    }
}

TEST_F(ShareFriend, ProgressBarNeverDividesByZero) {
    // One stage has no gap to fill, so the bar is empty below its threshold and full from it on.
    const auto single = Table<cfg::PBShareFriendConfigStages>(R"(stageConfigs { key: 1 value { active_times: 4 } })");
    EXPECT_FLOAT_EQ(ShareFriendProgress(single, 3), 0.0f);
    EXPECT_FLOAT_EQ(ShareFriendProgress(single, 4), 1.0f);
    const auto twins = Table<cfg::PBShareFriendConfigStages>(R"(
        stageConfigs { key: 1 value { active_times: 1 } } stageConfigs { key: 2 value { active_times: 3 } }
        stageConfigs { key: 3 value { active_times: 3 } } stageConfigs { key: 4 value { active_times: 7 } })");
    // The four stages sit at 0, 1/3, 2/3 and 1. A count of 3 reaches the second and third
    // together, and the later one sets the fill. Interpolating between those two would divide by 3
    // - 3.
    EXPECT_FLOAT_EQ(ShareFriendProgress(twins, 3), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(ShareFriendProgress(cfg::PBShareFriendConfigStages(), 3), 0.0f);
}

TEST_F(ShareFriend, SettingsGiftsAndTheInputPanel) {
    platform::log::Capture capture;
    const auto configs = Table<cfg::PBShareFriendConfigs>(R"(
        shareConfigs { key: "active_times" value { code: "active_times" value: 5 } }
        shareConfigs { key: "active_gifts" value { code: "active_gifts" value: 21 } })");
    EXPECT_EQ(ShareFriendSetting(configs, "active_gifts"), 21);
    EXPECT_EQ(ShareFriendSetting(configs, "missing"), std::nullopt);
    EXPECT_TRUE(capture.Contains("no setting \"missing\""));

    // The limit is active_times, 5. At 4 the panel still shows its info, and reaching 5 hides it
    // and marks the panel finished.
    const ShareInputPanelState open = ShareInputPanel(configs, 4);
    EXPECT_TRUE(open.showInfo);
    EXPECT_FALSE(open.finished);
    const ShareInputPanelState full = ShareInputPanel(configs, 5);
    EXPECT_FALSE(full.showInfo);
    EXPECT_TRUE(full.finished);

    const auto gifts = Table<cfg::PBShareFriendGifts>(R"(
        giftConfigs { key: 21 value { gift_id: 21 items: 11 items: 56 nums: 20 } })");
    // items and nums are matched by position. The second item has no num and gets a count of 0,
    // but it stays in the list.
    EXPECT_EQ(ShareFriendGiftItems(gifts, 21), (std::vector<ItemCount>{{11, 20}, {56, 0}}));
    EXPECT_TRUE(ShareFriendGiftItems(gifts, 22).empty());
}

} // namespace
} // namespace orvel::test
