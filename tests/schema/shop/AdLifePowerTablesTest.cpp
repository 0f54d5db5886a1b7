// Rewarded-ad rows, the lives refill and the power gift windows.

#include "platform/core/Log.h"
#include "schema/config/AdRewardTables.h"
#include "schema/config/LifeTables.h"
#include "schema/config/PowerGiftTables.h"
#include "schema/config/TableDates.h"

#include <gtest/gtest.h>

namespace orvel::schema::config {
namespace {

cfg::ADRewardConfigData AdRow(int32_t num, float cooldown, int32_t enabled = 1) {
    cfg::ADRewardConfigData row;
    row.set_id(6);
    row.set_ad_rewards_switch(enabled);
    row.set_ad_rewards_num(num);
    row.set_cooldown(cooldown);
    return row;
}

TEST(AdRewardsTables, ButtonTestReadsSwitchAndDailyCountOnly) {
    // Button and show are judged separately: IsRewardVideoAvailable reads the switch and the daily
    // count, CanShowRewardVideo the count and the cooldown. A button can therefore be visible
    // while its video may not be shown yet.
    AdRewardRecord record;
    const auto row = AdRow(3, 60);
    EXPECT_TRUE(IsRewardVideoAvailable(&row, record, false));
    record.nextAvailableTime = 1e12; // cooling down: the button still shows
    EXPECT_TRUE(IsRewardVideoAvailable(&row, record, false));
    record.watchedNum = 3;
    EXPECT_FALSE(IsRewardVideoAvailable(&row, record, false));
    // The third argument overrides even a used-up count, here 3 of 3.
    EXPECT_TRUE(IsRewardVideoAvailable(&row, record, true)) << "development builds show every button";
    EXPECT_FALSE(IsRewardVideoAvailable(nullptr, {}, false));
    const auto off = AdRow(3, 0, 0);
    EXPECT_FALSE(IsRewardVideoAvailable(&off, {}, false));
    EXPECT_TRUE(CanShowRewardVideo(off, {}, 0)) << "the show test does not read the switch";
}

TEST(AdRewardsTables, ALimitOfZeroHidesTheButtonButLimitsNoShow) {
    // For the button, 0 watched is not below a limit of 0, while the show test takes 0 to mean no
    // limit. Counting a view clamps to the limit all the same, so the number stays 0.
    const auto row = AdRow(0, 0);
    AdRewardRecord record;
    EXPECT_FALSE(IsRewardVideoAvailable(&row, record, false));
    EXPECT_TRUE(CanShowRewardVideo(row, record, 0));
    CountRewardedView(row, record, 100);
    EXPECT_EQ(record.watchedNum, 0) << "clamped to 0..0";
    EXPECT_EQ(record.nextAvailableTime, 0) << "no cooldown leaves the time untouched";
}

TEST(AdRewardsTables, ShowTestAndCooldownAfterAView) {
    const auto row = AdRow(2, 30.5f);
    AdRewardRecord record;
    CountRewardedView(row, record, 1000);
    EXPECT_EQ(record.watchedNum, 1);
    // 1000 + 30.5. The half is exact in float, so widening to double adds no error, and the show
    // is allowed from exactly that moment.
    EXPECT_DOUBLE_EQ(record.nextAvailableTime, 1030.5);
    EXPECT_FALSE(CanShowRewardVideo(row, record, 1030));
    EXPECT_TRUE(CanShowRewardVideo(row, record, 1030.5));
    CountRewardedView(row, record, 2000);
    CountRewardedView(row, record, 3000);
    EXPECT_EQ(record.watchedNum, 2);
    // The last view was at 3000, so its cooldown ended at 3030.5. What refuses the show at 5000 is
    // the count, which the third view left clamped at 2.
    EXPECT_FALSE(CanShowRewardVideo(row, record, 5000));
}

TEST(AdRewardsTables, DailyResetComparesWholeCalendarDates) {
    const int64_t dec31 = *ParseTableDateTime("2025-12-31 10:00:00");
    EXPECT_FALSE(AdDailyResetDue(dec31, dec31 + 13 * 3600)); // 23:00 the same day
    EXPECT_TRUE(AdDailyResetDue(dec31, dec31 + 14 * 3600));  // 00:00 the next day
    // The same day of the year a year later is another date (2025 and 2026 are both 365 days long).
    EXPECT_TRUE(
        AdDailyResetDue(*ParseTableDateTime("2025-03-10 08:00:00"), *ParseTableDateTime("2026-03-10 09:00:00")));
}

TEST(AdRewardsTables, BubblePoolTriggerAndLevels) {
    cfg::FlyADRewardConfig table;
    platform::log::Capture capture;
    EXPECT_FALSE(ParseAdBubble(table)) << "an empty table fails the set-up";
    auto* row = table.add_config();
    // Entries are separated by semicolons and hold three numbers, the first two being the item id
    // and the count.
    row->set_item("1,1,30;11,20,30");
    row->set_disappear_time(12);
    row->add_exclude_level(3);
    const auto bubble = ParseAdBubble(table);
    ASSERT_TRUE(bubble);
    ASSERT_EQ(bubble->pool.size(), 2u);
    EXPECT_EQ(bubble->pool[1].itemId, 11);
    EXPECT_EQ(bubble->pool[1].count, 20);
    // 12 - 4 seconds. The time of 3 set further down would give -1 and is held at 0.
    EXPECT_FLOAT_EQ(AdBubbleFloatSeconds(*bubble), 8);
    EXPECT_TRUE(LevelShowsAdBubble(*bubble, 0, 4, 2));
    EXPECT_FALSE(LevelShowsAdBubble(*bubble, 0, 3, 0)) << "excluded level";
    EXPECT_FALSE(LevelShowsAdBubble(*bubble, 1, 4, 0)) << "gold level";
    EXPECT_FALSE(LevelShowsAdBubble(*bubble, 0, 4, 3)) << "winning streak of 3";
    // Too few numbers, an empty entry after a final semicolon or a piece that is no number rejects
    // the whole pool instead of dropping one entry.
    for (const char* bad : {"", "1,1", "1,1,1;", "a,1,1"}) {
        row->set_item(bad);
        EXPECT_FALSE(ParseAdBubble(table)) << "\"" << bad << "\"";
    }
    row->set_item("1,1,1");
    row->set_disappear_time(3);
    EXPECT_FLOAT_EQ(AdBubbleFloatSeconds(*ParseAdBubble(table)), 0);
    // Two thirds of the argument, rounded down.
    EXPECT_EQ(AdBubbleTriggerMoves(30), 20);
    EXPECT_EQ(AdBubbleTriggerMoves(21), 14);
    EXPECT_EQ(AdBubbleTriggerMoves(20), 13); // 13.33
    EXPECT_EQ(AdBubbleTriggerMoves(3), 2);
    EXPECT_TRUE(IsBoardPropReward(15));
    EXPECT_FALSE(IsBoardPropReward(5));
}

cfg::LifePurchase LifeTable(int32_t max, int32_t price = 100) {
    cfg::LifePurchase table;
    auto* row = table.add_life_purchase_config();
    row->set_num(50);
    row->set_price(price);
    row->set_max_purchase_count(max);
    return table;
}

TEST(LivesRefill, CountsAgainstTheWindowAndNeedsDiamonds) {
    const auto table = LifeTable(2);
    LifePurchaseRecord record{0, 1000};
    int64_t lives = 5;
    int64_t diamonds = 150;
    EXPECT_EQ(RefillLives(table, record, lives, diamonds, 500), LifeRefillResult::Bought);
    EXPECT_EQ(lives, 55);
    EXPECT_EQ(diamonds, 50);
    // 50 diamonds do not cover the price of 100. The refusal leaves lives and purchase count
    // alone, so it uses up none of the two refills.
    EXPECT_EQ(RefillLives(table, record, lives, diamonds, 600), LifeRefillResult::NotEnoughDiamonds);
    EXPECT_EQ(lives, 55);
    EXPECT_EQ(record.purchaseCount, 1);
    diamonds = 1000;
    EXPECT_EQ(RefillLives(table, record, lives, diamonds, 700), LifeRefillResult::Bought);
    // 900 diamonds are left, so it is the limit of 2 that refuses here.
    EXPECT_EQ(RefillLives(table, record, lives, diamonds, 800), LifeRefillResult::NotAllowed);
    EXPECT_EQ(LifeRefillsLeft(table, record), 0);
    EXPECT_FALSE(TickLifePurchaseWindow(record, 1000));
    // The window is over after its end time, not at it. The next one runs a day from this tick at
    // 1001, not from the old end at 1000.
    EXPECT_TRUE(TickLifePurchaseWindow(record, 1001));
    EXPECT_EQ(record.purchaseCount, 0);
    EXPECT_EQ(record.nextRefreshTime, 1001 + 86400);
    EXPECT_TRUE(CanPurchaseLife(table, record));
}

TEST(LivesRefill, ZeroLimitFreePriceAndMissingRow) {
    LifePurchaseRecord record;
    int64_t lives = 0;
    int64_t diamonds = 0;
    EXPECT_FALSE(CanPurchaseLife(LifeTable(0), record));
    // The default record's window is already over at time 10, so the refill opens a new one and is
    // counted in it, which leaves the count at 1.
    EXPECT_EQ(RefillLives(LifeTable(1, 0), record, lives, diamonds, 10), LifeRefillResult::Bought) << "price 0";
    EXPECT_EQ(record.purchaseCount, 1);
    EXPECT_EQ(record.nextRefreshTime, 10 + 86400) << "a refill past the window's end starts a new one";
    EXPECT_FALSE(CanPurchaseLife(cfg::LifePurchase(), record)) << "no row: nothing to buy";
    EXPECT_EQ(RefillLives(cfg::LifePurchase(), record, lives, diamonds, 10), LifeRefillResult::NotAllowed);
}

cfg::PBPowerGifts Gifts(std::vector<std::pair<const char*, const char*>> windows) {
    cfg::PBPowerGifts table;
    for (auto [start, end] : windows) {
        auto* g = table.add_gifts();
        g->set_starttime(start);
        g->set_endtime(end);
        g->set_itemid("130:2");
    }
    return table;
}

TEST(PowerGifts, ValidityNeedsTwoRowsAndDistinctNonZeroHours) {
    // The table needs exactly two rows, and the four hours, here 11, 13, 18 and 20, must differ
    // and not be 0. Minutes are checked too: 13:75 fails.
    EXPECT_TRUE(ParsePowerGifts(Gifts({{"11:30", "13:30"}, {"18:00", "20:00"}})));
    EXPECT_FALSE(ParsePowerGifts(Gifts({{"11:30", "13:30"}})));
    EXPECT_FALSE(ParsePowerGifts(Gifts({{"11:30", "13:30"}, {"18:00", "20:00"}, {"21:00", "22:00"}})));
    EXPECT_FALSE(ParsePowerGifts(Gifts({{"12:00", "12:45"}, {"18:00", "20:00"}}))) << "one shared hour";
    EXPECT_FALSE(ParsePowerGifts(Gifts({{"0:30", "2:00"}, {"18:00", "20:00"}}))) << "hour 0";
    EXPECT_FALSE(ParsePowerGifts(Gifts({{"11:30", "13:75"}, {"18:00", "20:00"}})));
    const auto schedule = ParsePowerGifts(Gifts({{"11:30", "13:30"}, {"18:00", "20:00"}}));
    EXPECT_EQ(schedule->lunch.gift, (ItemCount{130, 2}));
    // Without a colon both halves become 0. With one, a half that is no number becomes 0 and the
    // other is kept.
    EXPECT_EQ(ParsePowerGiftPair("130"), (std::pair<int32_t, int32_t>{0, 0}));
    EXPECT_EQ(ParsePowerGiftPair("x:5"), (std::pair<int32_t, int32_t>{0, 5}));
}

TEST(PowerGifts, WindowsAreOpenStrictlyInsideAndMarksMustRead) {
    const auto schedule = ParsePowerGifts(Gifts({{"11:30", "13:30"}, {"18:00", "20:00"}}));
    const int64_t start = 11 * 3600 + 30 * 60;
    // Times are seconds since midnight, so 11:30 is 41400. Both ends lie outside the window: 41400
    // gives false and so does 13:30 itself.
    EXPECT_FALSE(PowerGiftWindowOpen(schedule->lunch, start));
    EXPECT_TRUE(PowerGiftWindowOpen(schedule->lunch, start + 1));
    EXPECT_FALSE(PowerGiftWindowOpen(schedule->lunch, 13 * 3600 + 30 * 60));
    // The mark is text that is read as a number first, and 200 is outside just as a window's end
    // is. Text that cannot be read gives the same answer as a mark inside the range.
    EXPECT_FALSE(PowerGiftMarkInWindow("0", 100, 200));
    EXPECT_TRUE(PowerGiftMarkInWindow("150", 100, 200));
    EXPECT_FALSE(PowerGiftMarkInWindow("200", 100, 200));
    EXPECT_TRUE(PowerGiftMarkInWindow("not ticks", 100, 200)) << "an unreadable mark counts as set";
}

} // namespace
} // namespace orvel::schema::config
