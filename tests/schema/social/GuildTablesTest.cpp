// Guild, guild-versus-guild and guild collect table rules.

#include "support/TableFixtures.h"

#include "platform/core/Log.h"
#include "schema/config/GuildCollectTables.h"
#include "schema/config/GuildTables.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace cfg = Orvel::Match3::Config;
namespace sc = schema::config;
using platform::log::Capture;
using sc::ItemCount;

// Builds one settings row from protobuf text, so each test names just the fields its rule reads
// and leaves the rest unset.
cfg::PBGuildConfigItem Settings(std::string_view text) {
    return Table<cfg::PBGuildConfigItem>(text);
}

TEST(GuildSettings, FirstRowOnlyAndAnEmptyTableIsNoRow) {
    const auto table = Table<cfg::PBGuildConfig>("items { guildCost: 100 } items { guildCost: 200 }");
    // The assertion stops the test on null, because the next line dereferences the same lookup.
    ASSERT_NE(sc::GuildSettings(table), nullptr);
    EXPECT_EQ(sc::GuildSettings(table)->guildcost(), 100);
    // The capture has to be open before the lookup on the empty table, since the message is logged
    // during that call.
    Capture capture;
    EXPECT_EQ(sc::GuildSettings(cfg::PBGuildConfig()), nullptr);
    EXPECT_TRUE(capture.Contains("PBGuildConfig has no row"));
}

// Both thresholds are inclusive. With notice 10 and unlock 12, level 9 shows nothing, levels 10
// and 11 show the button while guilds stay locked, and level 12 has both.
TEST(GuildSettings, ButtonPreviewAndUnlockPopUpByLevel) {
    const auto s = Settings("activity_notice: 10 activity_unlock: 12");
    struct Case {
        int32_t level;
        bool button;
        bool unlocked;
    };
    for (const Case c : {Case{9, false, false}, {10, true, false}, {11, true, false}, {12, true, true}}) {
        EXPECT_EQ(sc::GuildButtonShown(s, c.level), c.button) << c.level;
        EXPECT_EQ(sc::GuildUnlocked(s, c.level), c.unlocked) << c.level;
    }
    // The pop-up depends on crossing the unlock level, not on being above it. Going from 11 to 12
    // crosses 12, while 12 to 13 starts on the far side and must stay quiet, or players would see
    // it again at each later level.
    EXPECT_TRUE(sc::GuildUnlockPopupDue(s, 11, 12));
    EXPECT_FALSE(sc::GuildUnlockPopupDue(s, 12, 13));
    EXPECT_FALSE(sc::GuildUnlockPopupDue(s, 12, 12)) << "no change, no pop-up";
}

TEST(GuildSettings, CreatingAGuild) {
    const auto s = Settings("guildCost: 300 defaultType: 0 defaultLv: 15 defaultIcon: 4");
    // The cost is inclusive: a balance of exactly 300 pays for a guild that costs 300.
    EXPECT_TRUE(sc::CanAffordGuild(s, 300));
    EXPECT_FALSE(sc::CanAffordGuild(s, 299));
    EXPECT_TRUE(sc::NewGuildOpenByDefault(s));
    EXPECT_FALSE(sc::NewGuildOpenByDefault(Settings("defaultType: 2")));
    EXPECT_EQ(sc::NewGuildRequiredLevel(s, std::nullopt, 100), 15) << "defaultLv is not clamped";
    // A level passed in by the caller is held between 0 and the third argument, so 150 comes back
    // as 100 and -3 as 0. With no level passed, defaultLv supplies the 15 above.
    EXPECT_EQ(sc::NewGuildRequiredLevel(s, 150, 100), 100);
    EXPECT_EQ(sc::NewGuildRequiredLevel(s, -3, 100), 0);
    // The first argument is the current badge and the second the one from the record. A record
    // value of 0 keeps badge 4, and 7 replaces it.
    EXPECT_EQ(sc::FollowGuildRecordBadge(s.defaulticon(), 0), 4) << "a record badge below 1 changes nothing";
    EXPECT_EQ(sc::FollowGuildRecordBadge(4, 7), 7);
}

// The wait and the permission end one second apart. At t + 3600 the remaining wait is already 0
// but the request is still refused, and it is allowed from t + 3601. A caller must therefore ask
// CanRequestLives and not treat a wait of 0 as permission.
TEST(GuildLives, RequestCooldownIsStrictlyLonger) {
    const auto s = Settings("guildLifeRequestTime: 3600");
    const int64_t t = 1'700'000'000;
    EXPECT_TRUE(sc::CanRequestLives(s, std::nullopt, t)) << "no own guild record";
    EXPECT_TRUE(sc::CanRequestLives(s, 0, t)) << "never requested";
    EXPECT_FALSE(sc::CanRequestLives(s, t, t + 1));
    // One second after the request 3599 of the 3600 seconds are left, which is 59 minutes and 59
    // seconds.
    EXPECT_EQ(sc::FormatLivesRequestWait(sc::LivesRequestWait(s, t, t + 1)), "00:59:59");
    EXPECT_FALSE(sc::CanRequestLives(s, t, t + 3600));
    EXPECT_EQ(sc::LivesRequestWait(s, t, t + 3600), 0);
    EXPECT_TRUE(sc::CanRequestLives(s, t, t + 3601));
    // Hours are neither wrapped at 24 nor cut to two digits: 360061 seconds is 100 hours, 1 minute
    // and 1 second.
    EXPECT_EQ(sc::FormatLivesRequestWait(100 * 3600 + 61), "100:01:01");
}

TEST(GuildLives, HelpsCountAgainstTheSendersMaximum) {
    const auto s = Settings("helpMaxNum: 5");
    const int32_t plain = sc::LivesHelpMax(s, false);
    // The flag selects a maximum of 8 that does not build on helpMaxNum: it is 8 here with
    // helpMaxNum 5, and the next test still gets 8 with helpMaxNum 0.
    const int32_t pass = sc::LivesHelpMax(s, true);
    EXPECT_EQ(plain, 5);
    EXPECT_EQ(pass, 8);
    // Fill is helps divided by the maximum and capped at full: 3 of 5 is 0.6, 3 of 8 is 0.375, and
    // 9 of 8 stays at 1.
    EXPECT_FLOAT_EQ(sc::LivesHelpFill(3, plain), 0.6f);
    EXPECT_FLOAT_EQ(sc::LivesHelpFill(3, pass), 0.375f);
    EXPECT_FLOAT_EQ(sc::LivesHelpFill(9, pass), 1.0f);
    // The last two arguments are "own request" and "helped already". Either one refuses the help
    // even when there is room, and the count must be below the maximum, so 4 of 5 passes and 5 of
    // 5 does not.
    EXPECT_TRUE(sc::CanHelpLives(4, plain, false, false));
    EXPECT_FALSE(sc::CanHelpLives(5, plain, false, false)) << "full at five";
    EXPECT_FALSE(sc::CanHelpLives(1, plain, true, false)) << "own request";
    EXPECT_FALSE(sc::CanHelpLives(1, plain, false, true)) << "helped already";
    EXPECT_FALSE(sc::CanHelpLives(8, pass, false, false));
}

TEST(GuildLives, AZeroHelpCapIsARequestNobodyCanHelp) {
    const auto s = Settings("helpMaxNum: 0");
    Capture capture;
    const int32_t max = sc::LivesHelpMax(s, false);
    // A maximum of 0 or below must be caught before the division. The bar then reads 0 even when
    // helps were counted, as with 2 helps and a maximum of -1.
    EXPECT_EQ(sc::LivesHelpFill(0, max), 0.0f);
    EXPECT_EQ(sc::LivesHelpFill(2, -1), 0.0f);
    EXPECT_FALSE(sc::CanHelpLives(0, max, false, false));
    // The count is taken before the last fill call below, so it covers just the calls made with a
    // maximum of 0 or -1.
    EXPECT_EQ(capture.Count("the bar stays empty"), 2u);
    EXPECT_EQ(sc::LivesHelpFill(1, sc::LivesHelpMax(s, true)), 0.125f) << "a battle-pass request is not affected";
}

// Item ids and counts sit in two parallel lists and are joined by position. When the count list is
// shorter, the item is kept with a count of 1 and the mismatch is logged, so item 12 without a
// count becomes one piece of 12.
TEST(GuildLives, HelperRewardPairsByIndex) {
    EXPECT_EQ(sc::LivesHelpReward(Settings("guildLifeRequestReward: [11, 12] guildLifeRequestRewardNum: [5, 2]")),
              (std::vector<ItemCount>{{11, 5}, {12, 2}}));
    Capture capture;
    EXPECT_EQ(sc::LivesHelpReward(Settings("guildLifeRequestReward: [11, 12] guildLifeRequestRewardNum: [5]")),
              (std::vector<ItemCount>{{11, 5}, {12, 1}}));
    EXPECT_FALSE(capture.Lines().empty());
}

// The search walks the rows in table order and stops at the first whose activePoint is not above
// the points. In the descending table 60 skips the row at 100 and takes the row at 50, while -1 is
// below every row and finds none.
TEST(GuildActivityTiers, FirstRowInTableOrderAtOrBelowThePoints) {
    const auto descending = Table<cfg::PBKxGuildActivity>(
        R"(items { id: 3 activePoint: 100 text: "hot" } items { id: 2 activePoint: 50 } items { id: 1 activePoint: 0 })");
    struct Case {
        int32_t points;
        int32_t tier; // 0: none
    };
    for (const Case c : {Case{60, 2}, {100, 3}, {0, 1}, {-1, 0}}) {
        const auto* tier = sc::GuildActivityTier(descending, c.points);
        EXPECT_EQ(tier == nullptr ? 0 : tier->id(), c.tier) << c.points;
    }
    const auto ascending = Table<cfg::PBKxGuildActivity>(
        "items { id: 1 activePoint: 0 } items { id: 2 activePoint: 50 } items { id: 3 activePoint: 100 }");
    // With ascending rows the row at 0 matches first even for 1000 points, so the higher tiers
    // can't be reached. The table has to list its thresholds from high to low.
    EXPECT_EQ(sc::GuildActivityTier(ascending, 1000)->id(), 1) << "table order, not the best tier";
    // Finding a tier is not the same as being active: 60 points lands on an active row, while 0
    // points finds the bottom row, which is not. Both lookups match a row, so dereferencing them
    // directly is fine here.
    EXPECT_TRUE(sc::GuildTierActive(*sc::GuildActivityTier(descending, 60)));
    EXPECT_FALSE(sc::GuildTierActive(*sc::GuildActivityTier(descending, 0)));
}

TEST(GuildBadges, UnknownIdsShowTheFirstRow) {
    // The first row has id 3, not id 1, so the results tell the two paths apart: b3 is the
    // fallback for an unknown id and b1 is a real match on badge 1.
    const auto table = Table<cfg::PBKxGuildIcon>(
        R"(items { iconId: 3 iconRes: "b3" } items { iconId: 1 iconRes: "b1" } items { iconId: 5 iconRes: "b5" })");
    const sc::GuildBadges badges(table);
    EXPECT_EQ(badges.Find(5)->iconres(), "b5");
    EXPECT_EQ(badges.Find(0)->iconres(), "b3");
    EXPECT_EQ(badges.Find(99)->iconres(), "b3");
    EXPECT_EQ(badges.Find(sc::GuildBadgeIdFromText(""))->iconres(), "b1") << "an empty badge text is badge 1";
    EXPECT_EQ(sc::GuildBadgeIdFromText("5"), 5);
    EXPECT_EQ(sc::GuildSprite("b5"), "Guild/b5");

    const cfg::PBKxGuildIcon empty;
    // Without rows there is no first badge to fall back to, so Find returns null. Callers have to
    // handle that even though unknown ids normally resolve to a picture.
    EXPECT_EQ(sc::GuildBadges(empty).Find(1), nullptr);
}

TEST(GuildBadges, BadDataKeepsTheFirstRowAndShowsTheFirstBadge) {
    const auto table =
        Table<cfg::PBKxGuildIcon>(R"(items { iconId: 2 iconRes: "first" } items { iconId: 2 iconRes: "second" })");
    // The repeated id is reported while the index is being built, so the capture must exist before
    // the GuildBadges object does.
    Capture capture;
    const sc::GuildBadges badges(table);
    EXPECT_TRUE(capture.Contains("iconId 2 repeats"));
    EXPECT_EQ(badges.Find(2)->iconres(), "first");
    // Text that is not a number becomes id 0. No row has that id, so the lookup on the next line
    // ends at the first badge through the ordinary fallback.
    EXPECT_EQ(sc::GuildBadgeIdFromText("x7"), 0);
    EXPECT_EQ(badges.Find(sc::GuildBadgeIdFromText("x7"))->iconres(), "first");
}

TEST(GuildEmoji, ContentIsTheRowIdInDecimal) {
    const auto table = Table<cfg::PBKxGuildEmoji>(
        R"(items { key: 301 value { id: 301 res: "smile" } } items { key: 302 value { id: 302 res: "wink" } })");
    const auto* smile = sc::FindGuildEmoji(table, 301);
    ASSERT_NE(smile, nullptr);
    // The message carries the row id as text, and GuildEmojiOfMessage parses it back: 301 is sent
    // as "301" and finds the smile row again. A number without a row and text that is no number
    // both give null.
    EXPECT_EQ(sc::GuildEmojiMessageContent(*smile), "301");
    EXPECT_EQ(sc::GuildEmojiOfMessage(table, "301")->res(), "smile");
    EXPECT_EQ(sc::GuildEmojiOfMessage(table, "303"), nullptr);
    EXPECT_EQ(sc::GuildEmojiOfMessage(table, "hello"), nullptr) << "not a number: no picture, no crash";
    // Buttons follow the order of the owned list, not of the table: 302 comes first although its
    // row is second. Item 999 has no row and is dropped without leaving a gap.
    const int32_t owned[] = {302, 999, 301};
    const auto buttons = sc::GuildEmojiButtons(table, owned);
    ASSERT_EQ(buttons.size(), 2u) << "an owned item without a row gets no button";
    EXPECT_EQ(buttons[0]->id(), 302);
    EXPECT_EQ(buttons[1]->id(), 301);
}

TEST(GuildWelcomePack, FirstPackSplitOnSemicolons) {
    const auto table = Table<cfg::PBKxGuildNewplayerReward>(
        R"(rewards { reward: 7001 itemType: "7;12" itemNum: "1;5" } rewards { reward: 7002 itemType: "11" itemNum: "9" })");
    const cfg::RewardPack* pack = sc::GuildWelcomePack(table);
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->reward(), 7001);
    // Both strings are split on semicolons and joined by position: "7;12" with "1;5" gives one of
    // item 7 and five of item 12.
    EXPECT_EQ(sc::RewardPackItems(*pack), (std::vector<ItemCount>{{7, 1}, {12, 5}}));
    EXPECT_EQ(sc::GuildWelcomePack(cfg::PBKxGuildNewplayerReward()), nullptr);

    Capture capture;
    // A malformed pack is refused as a whole and no partial list comes back. This is stricter than
    // LivesHelpReward, where a missing count becomes 1.
    EXPECT_FALSE(sc::RewardPackItems(Table<cfg::RewardPack>(R"(itemType: "7;12" itemNum: "1")")));
    EXPECT_FALSE(sc::RewardPackItems(Table<cfg::RewardPack>(R"(itemType: "7;x" itemNum: "1;2")")));
    // Both strings split into three pieces here, so the lengths agree and it is the empty middle
    // piece that fails the parse.
    EXPECT_FALSE(sc::RewardPackItems(Table<cfg::RewardPack>(R"(itemType: "7;;12" itemNum: "1;2;3")")))
        << "an empty piece is not a number";
    EXPECT_EQ(capture.Count("parse error"), 3u);
}

TEST(Gvg, PlaceRewardsAndChests) {
    const auto guild = Table<cfg::PBKxGVGReward>(R"(
        items { key: 1 value { itemType: [11] itemNum: [100] rewardRes: "c1" openrewardRes: "o1" } }
        items { key: 2 value { itemType: [11] itemNum: [50] } }
        items { key: 3 value { itemType: [12] itemNum: [30] rewardRes: "c3" openrewardRes: "o3" } }
        items { key: 4 value { } } items { key: 5 value { } })");
    // Scores 50, 40, 30, 0: the fourth entry gets no line; places follow list indexes.
    const int32_t scores[] = {50, 40, 30, 0};
    EXPECT_EQ(sc::GvgRankLinePlaces(scores), (std::vector<int32_t>{1, 2, 3}));
    // An entry with score 0 gets no line but still uses up its place: the scores 50, 0, 30 give
    // places 1 and 3, not 1 and 2.
    const int32_t gapped[] = {50, 0, 30};
    EXPECT_EQ(sc::GvgRankLinePlaces(gapped), (std::vector<int32_t>{1, 3}));
    const auto* third = sc::GvgGuildReward(guild, 3);
    ASSERT_NE(third, nullptr);
    // The flag chooses between the closed picture in rewardRes and the opened one in
    // openrewardRes.
    EXPECT_EQ(sc::GvgChestSprite(*third, false), "Item/c3");
    EXPECT_EQ(sc::GvgChestSprite(*third, true), "Item/o3");
    EXPECT_EQ(sc::GvgGuildReward(guild, 6), nullptr);

    const auto member = Table<cfg::PBKxGVGMemberReward>("items { key: 5 value { itemType: [56] itemNum: [1] } }");
    // Claiming and reminding follow separate rules. Place 5 has a reward row yet raises no
    // reminder even with score 100. Place 3 is reminded from a score of 1, and place 1 with score
    // 0 is not.
    EXPECT_NE(sc::GvgMemberReward(member, 5), nullptr) << "place 5 claims its row";
    EXPECT_FALSE(sc::GvgMemberReminderDue(5, 100)) << "but never raises the reminder";
    EXPECT_TRUE(sc::GvgMemberReminderDue(3, 1));
    EXPECT_FALSE(sc::GvgMemberReminderDue(1, 0));
}

TEST(Gvg, LevelGateAndAMissingSettingsRow) {
    const auto table = Table<cfg::PBKxGVGConfig>("configs { id: 14014 level: 20 } configs { level: 1 }");
    const auto* settings = sc::GvgSettings(table);
    ASSERT_NE(settings, nullptr);
    // The first row wins. Its level of 20 is the one tested below; the second row's level of 1
    // would let almost everyone in.
    EXPECT_EQ(settings->id(), 14014);
    // This gate is strict: level 20 is refused and 21 passes, unlike GuildUnlocked, which opens at
    // the level itself.
    EXPECT_FALSE(sc::GvgLevelReached(settings, 20));
    EXPECT_TRUE(sc::GvgLevelReached(settings, 21));
    Capture capture;
    // The null settings pointer goes straight into the level check, which must accept it and
    // answer false. Even level 999 stays out when the table has no row.
    EXPECT_FALSE(sc::GvgLevelReached(sc::GvgSettings(cfg::PBKxGVGConfig()), 999));
    EXPECT_TRUE(capture.Contains("PBKxGVGConfig has no row"));
}

// The points do not rise steadily: the box at 300 stands before the box at 200. The stage tests
// below depend on this order.
const char* const kBoxes = R"(
    rewards { stage: 1 point: 100 rewardRes: "box1" open_rewardRes: "open1" }
    rewards { stage: 2 point: 300 }
    rewards { stage: 3 point: 200 }
    rewards { stage: 4 point: 1000 })";

TEST(GuildCollectBoxes, StageCountsLeadingReachedBoxes) {
    const auto boxes = Table<cfg::PBEVGuildCollectRewards>(kBoxes);
    struct Case {
        int64_t total;
        int32_t stage;
    };
    // Counting stops at the first box that is not reached. At 250 box 1 counts, box 2 needs 300
    // and ends the count, so box 3 at 200 is left out and the stage is 1. At 300 boxes 1 to 3 all
    // count and the stage jumps to 3.
    for (const Case c : {Case{0, 0}, {99, 0}, {100, 1}, {250, 1}, {300, 3}, {999, 3}, {1000, 4}}) {
        EXPECT_EQ(sc::GuildCollectRewardStage(boxes, c.total), c.stage) << c.total;
    }
    EXPECT_EQ(sc::GuildCollectMaxScore(boxes), 1000);
    EXPECT_FLOAT_EQ(sc::GuildCollectBarFill(boxes, 250), 0.25f);
    EXPECT_FLOAT_EQ(sc::GuildCollectBarFill(boxes, 5000), 1.0f);
    // Positions are measured from the middle of a bar 1230 wide. The box at 100 of 1000 sits at
    // (0.1 - 0.5) * 1230 = -492, and the last box sits at the right end, 615.
    EXPECT_FLOAT_EQ(sc::GuildCollectBoxPosition(boxes, boxes.rewards(0)), (0.1f - 0.5f) * 1230.0f);
    EXPECT_FLOAT_EQ(sc::GuildCollectBoxPosition(boxes, boxes.rewards(3)), 0.5f * 1230.0f);
    EXPECT_FALSE(sc::GuildCollectFinished(boxes, 999));
    EXPECT_TRUE(sc::GuildCollectFinished(boxes, 1000));
    EXPECT_EQ(sc::GuildCollectBoxSprite(boxes.rewards(0), false), "Item_90/box1");
    EXPECT_EQ(sc::GuildCollectBoxSprite(boxes.rewards(0), true), "Item_90/open1");
}

TEST(GuildCollectBoxes, ClaimableAreReachedAndNotTaken) {
    const auto boxes = Table<cfg::PBEVGuildCollectRewards>(kBoxes);
    // Box 1 is reached but already taken. The value 10000 matches no stage in the table and has no
    // effect, which leaves boxes 2 and 3 at a total of 300.
    const int32_t taken[] = {1, 10000};
    const auto claimable = sc::GuildCollectClaimableBoxes(boxes, 300, taken);
    ASSERT_EQ(claimable.size(), 2u);
    EXPECT_EQ(claimable[0]->stage(), 2);
    EXPECT_EQ(claimable[1]->stage(), 3);
}

TEST(GuildCollectBoxes, AnEmptyTableNeverFinishes) {
    const cfg::PBEVGuildCollectRewards empty;
    EXPECT_EQ(sc::GuildCollectRewardStage(empty, 1'000'000), 0);
    // An empty table reports the largest int32 as its maximum score, so totals below it never
    // count as finished.
    EXPECT_EQ(sc::GuildCollectMaxScore(empty), 2147483647);
    // The fill is exactly 0, not a tiny fraction: 1000000 divided by that maximum would be about
    // 0.0005, and EXPECT_EQ would reject it.
    EXPECT_EQ(sc::GuildCollectBarFill(empty, 1'000'000), 0.0f);
    EXPECT_FALSE(sc::GuildCollectFinished(empty, 2147483646));
    EXPECT_TRUE(sc::GuildCollectClaimableBoxes(empty, 1'000'000, {}).empty());
}

// The last box sets the scale, so at 0 points there is nothing to divide by. Fill reads 0, the box
// sits at the left end (-615), and the event is not finished although 50 is above 0.
TEST(GuildCollectBoxes, ALastBoxAtZeroPointsIsAnEventWithoutAScale) {
    const auto boxes = Table<cfg::PBEVGuildCollectRewards>("rewards { stage: 1 point: 0 }");
    Capture capture;
    EXPECT_EQ(sc::GuildCollectBarFill(boxes, 50), 0.0f);
    EXPECT_FLOAT_EQ(sc::GuildCollectBoxPosition(boxes, boxes.rewards(0)), -0.5f * 1230.0f);
    EXPECT_FALSE(sc::GuildCollectFinished(boxes, 50));
    // Three lines are logged by the time fill, position and finished have been asked. Stage and
    // claimable boxes compare points directly, need no scale and keep working.
    EXPECT_EQ(capture.Count("the last box opens at 0 points"), 3u);
    EXPECT_EQ(sc::GuildCollectRewardStage(boxes, 50), 1) << "the boxes themselves still open";
    EXPECT_EQ(sc::GuildCollectClaimableBoxes(boxes, 0, {}).size(), 1u);
}

TEST(GuildCollectRank, ExactPlacesFirstRowWinsMissingCountsAreOne) {
    const auto table = Table<cfg::PBEVGuildCollectLBRewards>(R"(
        rewards { rank: 1 itemType: [11] itemNum: [50] rewardRes: "gold" }
        rewards { rank: 2 itemType: [5, 6] itemNum: [20] }
        rewards { rank: 3 itemType: [12] itemNum: [1] }
        rewards { rank: 2 itemType: [99] itemNum: [99] })");
    const std::string_view list[] = {"u1", "u2", "u3", "me"};
    // Places count from 1, so "me" at index 3 is place 4. Place 0 means the player is not in the
    // list, and the reward lookup treats it as no reward.
    const int32_t place = sc::GuildCollectPlace(list, "me");
    EXPECT_EQ(place, 4);
    EXPECT_EQ(sc::GuildCollectRankReward(table, place, 10), nullptr) << "no row for place 4";
    EXPECT_EQ(sc::GuildCollectPlace(list, "stranger"), 0);
    EXPECT_EQ(sc::GuildCollectRankReward(table, 0, 10), nullptr);
    EXPECT_EQ(sc::GuildCollectRankReward(table, 1, 0), nullptr) << "a player who scored nothing";

    // Rank 2 appears twice in the table. The first row wins, so the items are 5 and 6 and not 99.
    // A score of 1 is enough to qualify.
    const auto* second = sc::GuildCollectRankReward(table, 2, 1);
    ASSERT_NE(second, nullptr);
    Capture capture;
    // Item 6 has no count in the shorter list and falls back to 1.
    EXPECT_EQ(sc::GuildCollectRankItems(*second), (std::vector<ItemCount>{{5, 20}, {6, 1}}));
    EXPECT_EQ(sc::GuildCollectRankSprite(*sc::GuildCollectRankRow(table, 1), false), "Item/gold");
    // The opened picture is the same resource name with "Open_" in front. There is no separate
    // field for it, as there is for the stage boxes.
    EXPECT_EQ(sc::GuildCollectRankSprite(*sc::GuildCollectRankRow(table, 1), true), "Item/Open_gold");
}

} // namespace
} // namespace orvel::test
