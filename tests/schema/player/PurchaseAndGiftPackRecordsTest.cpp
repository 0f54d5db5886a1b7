// Purchase records (lives window, App Store transactions, theme packs, gift bundles), the gift-pack
// records (purchase profile, birthday, make-up gifts, bank packs, endless chain), the level gift packs and
// the new-level gift.

#include "PlayerTestSupport.h"

#include "platform/core/Log.h"
#include "schema/player/GiftPackRecords.h"
#include "schema/player/LevelGiftPackRecord.h"
#include "schema/player/PurchaseRecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using namespace schema::player;

// --- lives purchase window ---

TEST(LifePurchaseRecord, WindowStartsAtEntryAndRollsOverOnTheFirstLaterFrame) {
    cfg::PBKxPlayer player;
    // The count is not zero so that the reset further down is visible. Opening the window leaves
    // it alone; it is the update that clears it.
    player.mutable_life_purchase_record()->set_purchase_count(3); // a count carried without a window
    const DateTime entry = Utc(2024, 3, 1, 10);
    InitLifePurchaseRecord(player, entry);
    EXPECT_EQ(FromTimestamp(player.life_purchase_record().next_refresh_time()), entry);

    EXPECT_FALSE(UpdateLifePurchaseRecord(player, entry)); // not strictly later yet
    // The new window ends one day after the moment of the check, not one day after the old end. A
    // check at 10:00:01 therefore gives 10:00:01 on the next day, and the extra second is kept.
    EXPECT_TRUE(UpdateLifePurchaseRecord(player, entry + TimeSpan(0, 0, 1)));
    EXPECT_EQ(player.life_purchase_record().purchase_count(), 0);
    EXPECT_EQ(FromTimestamp(player.life_purchase_record().next_refresh_time()), Utc(2024, 3, 2, 10, 0, 1));
    EXPECT_FALSE(UpdateLifePurchaseRecord(player, Utc(2024, 3, 2, 10, 0, 1)));

    // A second entry keeps the window that runs.
    InitLifePurchaseRecord(player, Utc(2024, 3, 1, 18));
    // Entering again at 18:00 must not shift the end, or each entry to the game would change when
    // the count is cleared.
    EXPECT_EQ(FromTimestamp(player.life_purchase_record().next_refresh_time()), Utc(2024, 3, 2, 10, 0, 1));
}

TEST(LifePurchaseRecord, PurchasesCountAgainstTheLimit) {
    cfg::PBKxPlayer player;
    InitLifePurchaseRecord(player, Utc(2024, 3, 1, 10));
    // The window ends at 10:00 and the purchase is at 9:00, so only the count goes up, to 1.
    SavePurchaseLifeRecord(player, Utc(2024, 3, 1, 9)); // inside the window: the time stays
    EXPECT_EQ(FromTimestamp(player.life_purchase_record().next_refresh_time()), Utc(2024, 3, 1, 10));
    EXPECT_TRUE(CanPurchaseLife(player, 2));
    SavePurchaseLifeRecord(player, Utc(2024, 3, 1, 9));
    // The limit is reached when the count equals it: with a limit of 2, one purchase still allows
    // another and two do not.
    EXPECT_FALSE(CanPurchaseLife(player, 2));

    // Bought after the window ended, before the frame check ran: the old count goes on, the window moves.
    SavePurchaseLifeRecord(player, Utc(2024, 3, 1, 11));
    // A purchase never clears the count by itself; only UpdateLifePurchaseRecord does. Here 2
    // becomes 3, and the end moves to a day after the purchase at 11:00.
    EXPECT_EQ(player.life_purchase_record().purchase_count(), 3);
    EXPECT_EQ(FromTimestamp(player.life_purchase_record().next_refresh_time()), Utc(2024, 3, 2, 11));

    player.mutable_life_purchase_record()->set_purchase_count(INT32_MAX);
    // The count stays at its highest value instead of overflowing. A wrap to a negative number
    // would put the player below every limit again.
    SavePurchaseLifeRecord(player, Utc(2024, 3, 1, 12));
    EXPECT_EQ(player.life_purchase_record().purchase_count(), INT32_MAX);
}

// --- App Store transactions, theme packs, gift bundles ---

TEST(PurchaseRecords, TransactionsAreKeptOnePerProduct) {
    cfg::PBKxPlayer player;
    AddTransactionData(player, "r1", "gems_small", "t1");
    AddTransactionData(player, "r2", "gems_big", "t2");
    // The product is the key, so this third transaction takes the place of the first one for
    // gems_small. Two records remain, and t1 can no longer be found.
    AddTransactionData(player, "r3", "gems_small", "t3");
    const auto& record = player.ios_transacation_record().record();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record.at("gems_small").transaction(), "t3");
    EXPECT_EQ(record.at("gems_small").product(), "gems_small");
    EXPECT_TRUE(RemoveTransactionData(player, "gems_small"));
    // The return value tells whether something was removed, so a second removal of the same
    // product is harmless and reports false.
    EXPECT_FALSE(RemoveTransactionData(player, "gems_small"));
    EXPECT_EQ(player.ios_transacation_record().record().size(), 1u);
}

TEST(PurchaseRecords, ThemePackGoodsAreRecordedOncePerSeason) {
    cfg::PBKxPlayer player;
    EXPECT_FALSE(IsThemePackPurchased(player, 1, 10));
    // Records are nested by season version and then by pack id. The same pack id can therefore be
    // recorded again in another season, while a repeat within one season is refused.
    EXPECT_TRUE(AddThemePackRecord(player, 1, 10, Utc(2024, 3, 1)));
    EXPECT_TRUE(AddThemePackRecord(player, 1, 11, Utc(2024, 3, 1)));
    EXPECT_TRUE(IsThemePackPurchased(player, 1, 10));
    EXPECT_FALSE(IsThemePackPurchased(player, 2, 10)); // bought in another season

    // The capture has to exist before the refused call, because the message is written to the log
    // during it.
    platform::log::Capture log;
    EXPECT_FALSE(AddThemePackRecord(player, 1, 10, Utc(2024, 3, 2)));
    EXPECT_TRUE(log.Contains("[theme pack] version:1 packID: 10 is existed, please check"));
    const auto& detail = player.themepack_record().records().at(1);
    EXPECT_EQ(detail.version(), 1);
    EXPECT_EQ(detail.order_history().size(), 2u);
    // The refused second call came with 2 March. Finding 1 March shows that it left the first
    // order untouched rather than overwriting its time.
    EXPECT_EQ(FromTimestamp(detail.order_history().at(10).timestamp()), Utc(2024, 3, 1));
}

TEST(PurchaseRecords, GiftBundlesOfTheTwoEventsAreSeparate) {
    constexpr int32_t kFlipCardSource = 30;
    cfg::PBKxPlayer player;
    RecordGiftBundle(player, kBigExchangePaymentSource, 5, Utc(2024, 3, 1));
    // The same bundle id, 5, is used for both sources on purpose. If they shared one map, the
    // purchase for the first would show up as bought for the other.
    EXPECT_TRUE(IsGiftBundleBought(player, kBigExchangePaymentSource, 5));
    EXPECT_FALSE(IsGiftBundleBought(player, kFlipCardSource, 5));
    RecordGiftBundle(player, kFlipCardSource, 5, Utc(2024, 3, 1));
    RecordGiftBundle(player, kFlipCardSource, 5, Utc(2024, 3, 2)); // kept once
    EXPECT_EQ(player.gift_bundle_record().flipcard_records().size(), 1u);
    EXPECT_EQ(player.gift_bundle_record().bigexchange_records().at(5).id(), 5);
}

// --- gift packs ---

TEST(GiftPackRecords, PurchaseProfile) {
    cfg::PBKxPlayer player;
    // Without a gift-pack record the purchase is not stored, and the attempt does not create the
    // record either. FireGiftPack has to come first.
    EXPECT_FALSE(RecordPurchaseProfile(player, 4.99f, true, Utc(2024, 3, 1)));
    EXPECT_FALSE(player.has_giftpack());

    FireGiftPack(player, Utc(2024, 3, 1));
    FireGiftPack(player, Utc(2024, 3, 2));
    // The creation time is written once and survives later calls, while the start time follows the
    // latest one.
    EXPECT_EQ(FromTimestamp(player.giftpack().create_time()), Utc(2024, 3, 1));
    EXPECT_EQ(FromTimestamp(player.giftpack().start_time()), Utc(2024, 3, 2));

    struct Step {
        float price;
        bool giftPackType;
        float maxPay;
        bool hasBuy;
    };
    // The highest price only rises, while the last price follows each purchase. After 1.99 the
    // maximum is still 4.99 and the last price is 1.99. The flag becomes true with the step that
    // buys a gift pack, not with the ordinary purchases before it.
    const Step steps[] = {{4.99f, false, 4.99f, false}, {1.99f, false, 4.99f, false}, {9.99f, true, 9.99f, true}};
    for (const Step& s : steps) {
        EXPECT_TRUE(RecordPurchaseProfile(player, s.price, s.giftPackType, Utc(2024, 3, 3)));
        EXPECT_EQ(player.giftpack().maxpay(), s.maxPay);
        EXPECT_EQ(player.giftpack().day7lastpay(), s.price);
        EXPECT_EQ(player.giftpack().has_buy(), s.hasBuy);
    }
    EXPECT_FALSE(ForgetStaleLastPay(player, Utc(2024, 3, 10))); // exactly 7 days: not more than 7
    // The last purchase was on 3 March at 00:00, so 10 March 00:00 is the seventh day exactly and
    // one second more is enough to set the price back to 0.
    EXPECT_TRUE(ForgetStaleLastPay(player, Utc(2024, 3, 10, 0, 0, 1)));
    EXPECT_EQ(player.giftpack().day7lastpay(), 0.0f);
}

TEST(GiftPackRecords, BirthdaySeasonClearsOnlyForALaterStart) {
    cfg::PBKxPlayer player;
    // A new record holds 0 as its last start, so the first season counts as a later one and is
    // taken over.
    EXPECT_TRUE(RefreshBirthdayGiftPack(player, 1000));
    RecordBirthdayPack(player, kBirthdayLeftPack);
    // Both sides are needed: the left pack alone does not complete the gift.
    EXPECT_FALSE(IsBirthdayGiftComplete(player));
    RecordBirthdayPack(player, kBirthdayRightPack);
    EXPECT_TRUE(IsBirthdayGiftComplete(player));

    EXPECT_FALSE(RefreshBirthdayGiftPack(player, 1000)); // the same season
    EXPECT_FALSE(RefreshBirthdayGiftPack(player, 999));  // an older start never resets
    EXPECT_TRUE(IsBirthdayPackBought(player, kBirthdayLeftPack));
    EXPECT_TRUE(RefreshBirthdayGiftPack(player, 2000));
    EXPECT_FALSE(IsBirthdayPackBought(player, kBirthdayLeftPack));
    // The new start is stored along with the clearing. Otherwise the next refresh with 2000 would
    // look like a later season and wipe the purchases again.
    EXPECT_EQ(player.birthdaygift().lastrefreshtime(), 2000);
}

TEST(GiftPackRecords, MakeUpGiftRotation) {
    // TimeSpan takes hours, minutes and seconds with three arguments, and days in front of them
    // with four. So (23, 0, 0) is 23 hours, (1, 0, 0, 0) is exactly one day and (1, 1, 0, 0) is 25
    // hours after this start.
    const DateTime t0 = Utc(2024, 3, 1);
    cfg::PBKxPlayer::MakeUpGift gift;
    gift.set_currentgiftid(2);
    gift.set_lastrefreshtime(ToUnixSeconds(t0));
    const std::vector<int32_t> keys = {1, 2, 3, 4};

    // Within a day nothing changes while the gift on offer is not bought.
    EXPECT_FALSE(RotateMakeUpGift(gift, t0 + TimeSpan(23, 0, 0), keys));
    EXPECT_EQ(gift.currentgiftid(), 2);
    // A day later the next key is offered.
    EXPECT_TRUE(RotateMakeUpGift(gift, t0 + TimeSpan(1, 0, 0, 0), keys));
    EXPECT_EQ(gift.currentgiftid(), 3);
    // The time of the rotation is stored, so the next day is counted from here. Exactly 24 hours
    // are enough to rotate.
    EXPECT_EQ(gift.lastrefreshtime(), ToUnixSeconds(t0 + TimeSpan(1, 0, 0, 0)));
    // Buying the gift on offer rotates at once; key 4 is bought too, so the first candidate follows.
    RecordMakeUpGiftPurchase(gift, 3);
    RecordMakeUpGiftPurchase(gift, 4);
    // Only one hour has passed since the last rotation, so the time rule alone would keep gift 3.
    // Its purchase is what triggers the change, and the search wraps from the end of the list to
    // key 1.
    EXPECT_TRUE(RotateMakeUpGift(gift, t0 + TimeSpan(1, 1, 0, 0), keys));
    EXPECT_EQ(gift.currentgiftid(), 1);
    // Gifts 3 and 4 are bought, which is two of the total of 4 passed in.
    EXPECT_FALSE(IsMakeUpGiftAllTaken(gift, 4));
    // No candidate left (2 is owned, so it is not among the offer keys): nothing changes.
    const std::vector<int32_t> unowned = {1, 3, 4};
    EXPECT_FALSE(RotateMakeUpGift(gift, t0 + TimeSpan(9, 0, 0, 0), unowned));
    EXPECT_EQ(gift.currentgiftid(), 1);
}

TEST(GiftPackRecords, BankPacksAndTheDoubleDiamonds) {
    cfg::PBKxPlayer player;
    EXPECT_FALSE(TakeDoubleDiamonds(player, 7)); // no record: no bonus
    EXPECT_TRUE(CanBuyBankPack(player, 50, 2));  // and no limit

    EXPECT_TRUE(RefreshDoubleCharge(player, 1000));
    EXPECT_TRUE(TakeDoubleDiamonds(player, 7));
    // The bonus is one per run and not one per value passed: 7 has used it up, so 8 gets nothing.
    EXPECT_FALSE(TakeDoubleDiamonds(player, 8)); // the second purchase gets the plain amount
    // Refreshing with the start already stored must not give the bonus back, or it could be had
    // again at each refresh.
    EXPECT_FALSE(RefreshDoubleCharge(player, 1000));
    EXPECT_FALSE(IsDoubleDiamondsDue(player));
    EXPECT_TRUE(RefreshDoubleCharge(player, 2000)); // the next run clears the flag
    EXPECT_TRUE(IsDoubleDiamondsDue(player));

    // The return value is the count including this purchase, and the limit check that follows
    // reads the same count: 1 is below 2, while 2 is not.
    EXPECT_EQ(AddBankPackPurchase(player, 50), 1);
    EXPECT_TRUE(CanBuyBankPack(player, 50, 2));
    EXPECT_EQ(AddBankPackPurchase(player, 50), 2);
    EXPECT_FALSE(CanBuyBankPack(player, 50, 2));
    // A limit of 0 means unlimited, not that nothing may be bought, so even two purchases do not
    // block this one.
    EXPECT_TRUE(CanBuyBankPack(player, 50, 0)); // no limit
    ClearBankPacksBought(player);               // a newer guild-versus-guild version
    EXPECT_TRUE(CanBuyBankPack(player, 50, 2));
}

TEST(GiftPackRecords, EndlessChainRuns) {
    cfg::PBKxPlayer player;
    EndlessRefresh r = RefreshEndlessGiftPack(player, 5000, 3, Utc(2024, 3, 1));
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.ended);
    // Progress is put in by hand so that the end of the run has something to report and something
    // to clear.
    player.mutable_endlessgift()->set_lastid(4);
    player.mutable_endlessgift()->set_haspop(true);
    EXPECT_FALSE(RefreshEndlessGiftPack(player, 5000, 3, Utc(2024, 3, 2)).started); // the same run

    // No running row after a recorded run: the end is reported once.
    r = RefreshEndlessGiftPack(player, 0, 0, Utc(2024, 4, 1));
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.endedLastId, 4);
    // The start is the time of the first refresh. The second refresh on 2 March belonged to the
    // same run and did not move it.
    EXPECT_EQ(r.endedStart, Utc(2024, 3, 1));
    EXPECT_FALSE(r.started);
    EXPECT_EQ(player.endlessgift().lastid(), 0);
    EXPECT_EQ(player.endlessgift().lastrefreshtime(), 0);
    EXPECT_FALSE(player.endlessgift().haspop());
    // The clearing above left 0 as the last refresh time, which means no recorded run, so the end
    // is not reported a second time.
    r = RefreshEndlessGiftPack(player, 0, 0, Utc(2024, 4, 2));
    EXPECT_FALSE(r.ended);
    EXPECT_FALSE(r.started);
}

TEST(GiftPackRecords, EndlessNextGiftCyclesThroughTheCircle) {
    struct Case {
        int32_t lastId;
        bool inCircle;
        int index;
    };
    // The chain has 5 gifts and the circle 2. Below 5 the last id is itself the index in the
    // chain; from 5 on the index is (lastId - 5) % 2, so 5, 6 and 7 give 0, 1 and 0.
    const Case cases[] = {{0, false, 0}, {4, false, 4}, {5, true, 0}, {6, true, 1}, {7, true, 0}};
    for (const Case& c : cases) {
        const auto slot = EndlessNextGift(c.lastId, 5, 2);
        ASSERT_TRUE(slot) << c.lastId;
        EXPECT_EQ(slot->inCircle, c.inCircle) << c.lastId;
        EXPECT_EQ(slot->index, c.index) << c.lastId;
    }
    EXPECT_FALSE(EndlessNextGift(5, 5, 0)); // past the chain without a circle: nothing, not a division by 0
    EXPECT_FALSE(EndlessNextGift(-1, 5, 2));
}

// --- level gift packs ---

TEST(LevelGiftPackRecord, WeekendWindowFriday) {
    // 2024-03-08 is a Friday.
    struct Case {
        DateTime t;
        DateTime friday;
    };
    // One window covers Tuesday to Monday, and all seven days lead to the same Friday at 00:00.
    // The switch to the next Friday comes between Monday and Tuesday, so that Monday still belongs
    // to the weekend just past.
    const Case cases[] = {
        {Utc(2024, 3, 6, 15), Utc(2024, 3, 8)},  // Wednesday: the coming Friday
        {Utc(2024, 3, 5, 1), Utc(2024, 3, 8)},   // Tuesday
        {Utc(2024, 3, 7, 23), Utc(2024, 3, 8)},  // Thursday
        {Utc(2024, 3, 8, 12), Utc(2024, 3, 8)},  // Friday itself
        {Utc(2024, 3, 9, 12), Utc(2024, 3, 8)},  // Saturday
        {Utc(2024, 3, 10, 12), Utc(2024, 3, 8)}, // Sunday
        {Utc(2024, 3, 11, 12), Utc(2024, 3, 8)}, // Monday: the Friday before
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeekendWindowFriday(c.t), c.friday) << c.t.ToString();
    }
}

TEST(LevelGiftPackRecord, MainScreenOfferIsRestoredUntilItsEnd) {
    const std::vector<int32_t> known = {31, 32};
    const DateTime saturday = Utc(2024, 3, 9, 12);
    // 259,200 seconds are three days, counted from the window's Friday at 00:00 and not from the
    // current time. Saturday noon plus three days would give Tuesday noon instead of Monday 00:00.
    const DateTime end = GiftPackOfferEnd(saturday, true, 0, 259'200);
    EXPECT_EQ(end, Utc(2024, 3, 11)); // Monday 00:00

    cfg::PBKxPlayer player;
    EXPECT_TRUE(InitMatch3GiftPackData(player));
    EXPECT_FALSE(InitMatch3GiftPackData(player));
    const ShownOffer weekend{kMainPopPlace, 31, end};
    SaveValidPacks(player, std::span(&weekend, 1));

    // Restoring also changes the record, since offers that are over are deleted from it. Each case
    // works on its own copy so that all start from the same saved offer.
    cfg::PBKxPlayer sunday = player;
    const auto kept = RestoreValidPacks(sunday, Utc(2024, 3, 10, 9), known);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].packId, 31);
    EXPECT_EQ(kept[0].end, end);

    cfg::PBKxPlayer tuesday = player;
    EXPECT_TRUE(RestoreValidPacks(tuesday, Utc(2024, 3, 12), known).empty());
    EXPECT_TRUE(tuesday.match3giftpackdata().validpacks().empty());

    cfg::PBKxPlayer unknown = player; // a pack no longer in the table
    EXPECT_TRUE(RestoreValidPacks(unknown, Utc(2024, 3, 10), std::vector<int32_t>{32}).empty());

    // A non-weekend offer ends when it is saved, so it is never taken back.
    const DateTime now = Utc(2024, 3, 6, 8);
    const ShownOffer plain{kMainPopPlace, 32, GiftPackOfferEnd(now, false, 5, 100)};
    SaveValidPacks(player, std::span(&plain, 1));
    // The weekend offer saved earlier runs until 11 March and would still be valid on 6 March. An
    // empty result therefore also shows that saving the second offer displaced the first one.
    EXPECT_TRUE(RestoreValidPacks(player, now + TimeSpan(0, 0, 1), known).empty());
}

TEST(LevelGiftPackRecord, PurchasesAndTheirCooldown) {
    cfg::PBKxPlayer player;
    InitMatch3GiftPackData(player);
    // A weekend purchase is stored under the Friday of its window instead of its real time. For a
    // Wednesday that date lies in the future, for a Monday in the past; other packs keep the exact
    // moment.
    RecordGiftPackPurchase(player, 31, Utc(2024, 3, 6, 15), true); // weekend pack bought on a Wednesday
    EXPECT_EQ(LastGiftPackPurchase(player, 31), Utc(2024, 3, 8));
    RecordGiftPackPurchase(player, 40, Utc(2024, 3, 11, 9), true); // on a Monday
    EXPECT_EQ(LastGiftPackPurchase(player, 40), Utc(2024, 3, 8));
    RecordGiftPackPurchase(player, 41, Utc(2024, 3, 6, 15), false);
    EXPECT_EQ(LastGiftPackPurchase(player, 41), Utc(2024, 3, 6, 15));
    // A pack that was never bought gives an empty optional, not a default date.
    EXPECT_FALSE(LastGiftPackPurchase(player, 99));

    // The pack was bought on 6 March at 15:00. At 14:00 on 13 March less than seven days have
    // passed; at 15:00 it is exactly seven, and the cooldown is over.
    EXPECT_TRUE(IsGiftPackBoughtWithin7Days(player, 41, Utc(2024, 3, 13, 14)));
    EXPECT_FALSE(IsGiftPackBoughtWithin7Days(player, 41, Utc(2024, 3, 13, 15)));
    EXPECT_FALSE(IsGiftPackBoughtWithin7Days(player, 99, Utc(2024, 3, 13)));

    MarkGiftPackShown(player, 7);
    MarkGiftPackShown(player, 7);
    EXPECT_TRUE(WasGiftPackShown(player, 7));
    // The shown packs are a repeated field, which would accept duplicates. Marking has to check
    // first, or the saved list would grow each time a pack is shown.
    EXPECT_EQ(player.match3giftpackdata().popgiftpacks_size(), 1);
}

TEST(LevelGiftPackRecord, FailedLevelConditionRoundsHalvesToEven) {
    struct Case {
        int fails;
        std::optional<float> rate;
        bool holds;
    };
    // The fail count has to reach the rate rounded to a whole number. 3.5 becomes 4, so 3 fails
    // fall short and 4 do; 2.6 becomes 3; 0.4 becomes 0 and holds without a single fail. With no
    // rate the condition does not hold, even after 9 fails.
    const Case cases[] = {{3, 2.5f, true}, {3, 3.5f, false}, {4, 3.5f, true},         {2, 2.6f, false},
                          {3, 2.6f, true}, {0, 0.4f, true},  {9, std::nullopt, false}};
    for (const Case& c : cases) {
        cfg::PBKxPlayer player;
        for (int i = 0; i < c.fails; ++i) {
            // No InitMatch3GiftPackData call is needed before counting fails, unlike the pay
            // history, which refuses entries until the record exists.
            AddFailNum(player);
        }
        EXPECT_EQ(FailedLevelConditionHolds(player, c.rate), c.holds) << c.fails << " " << c.rate.value_or(-1);
    }
    cfg::PBKxPlayer player;
    AddFailNum(player);
    ClearFailNum(player);
    EXPECT_EQ(player.match3giftpackdata().playerfailednum(), 0);
}

TEST(LevelGiftPackRecord, PayHistoryCountsElevenDays) {
    cfg::PBKxPlayer player;
    EXPECT_FALSE(RecordBuyData(player, 1.0f, Utc(2024, 3, 1))); // no record yet
    InitMatch3GiftPackData(player);
    const DateTime now = Utc(2024, 3, 20);
    RecordBuyData(player, 2.99f, now - TimeSpan(12, 0, 0, 0));
    RecordBuyData(player, 4.99f, now - TimeSpan(3, 0, 0, 0));
    RecordBuyData(player, 9.99f, now - TimeSpan(11, 0, 0, 0)); // exactly 11 days: still counts
    // The sum skips old entries by itself and does not rely on pruning: 4.99 + 9.99 is 14.98, and
    // the 2.99 from 12 days ago is left out although it is still stored. The tolerance is there
    // because the prices are floats.
    EXPECT_NEAR(RecentPaySum(player, now), 14.98, 1e-4);
    EXPECT_EQ(PrunePayRecord(player, now), 1);
    ASSERT_EQ(player.match3giftpackdata().lastpayrecord_size(), 2);
    // Pruning removed the first entry and the others moved up in their old order.
    EXPECT_FLOAT_EQ(player.match3giftpackdata().lastpayrecord(0).price(), 4.99f);
}

TEST(LevelGiftPackRecord, MainOfferPopsUpOncePerEnd) {
    cfg::PBKxPlayer player;
    const DateTime end = Utc(2024, 3, 11);
    EXPECT_TRUE(ShouldPopMainOffer(player, end));
    MarkMainOfferPopped(player, end);
    EXPECT_FALSE(ShouldPopMainOffer(player, end));
    // The mark holds the end time of the offer that popped up. An offer with another end, here a
    // week later, counts as new without any reset.
    EXPECT_TRUE(ShouldPopMainOffer(player, Utc(2024, 3, 18)));
}

// --- new-level gift ---

TEST(NewLevelGift, ReopensWhenTheGameGrowsAndLastsItsDays) {
    // The conditions are level 10 to open, a window of 3 days and one purchase at most. The same
    // row is used throughout, so changes in the results come from the player record until the row
    // is closed near the end.
    cfg::PBNewLevelPackConditionsItem row;
    row.set_level_condition(10);
    row.set_levelgift_time(3);
    row.set_pur_limit(1);

    cfg::PBKxPlayer player;
    EXPECT_FALSE(IsNewLevelGiftValid(player, &row, 50)); // no record yet
    // The first call creates the record and stores 2000 as the highest level of the game;
    // repeating it with the same number changes nothing.
    EXPECT_TRUE(CheckNewLevelGiftDataDirty(player, 2000));
    EXPECT_FALSE(CheckNewLevelGiftDataDirty(player, 2000));

    EXPECT_FALSE(TryTriggerNewLevelGift(player, &row, 9, Utc(2024, 3, 1))); // below the level: no window
    EXPECT_FALSE(player.newlevelgiftdata().has_triggertime());
    EXPECT_TRUE(TryTriggerNewLevelGift(player, &row, 10, Utc(2024, 3, 1)));
    EXPECT_FALSE(TryTriggerNewLevelGift(player, &row, 10, Utc(2024, 3, 2))); // opened once
    // Opened on 1 March for 3 days, the window ends on 4 March at 00:00. The end itself is already
    // outside, so asking at that moment gives no value.
    EXPECT_EQ(NewLevelGiftWindowEnd(player, row, Utc(2024, 3, 3, 23)), Utc(2024, 3, 4));
    EXPECT_FALSE(NewLevelGiftWindowEnd(player, row, Utc(2024, 3, 4)));

    AddNewLevelGiftPurchase(player);
    EXPECT_FALSE(IsNewLevelGiftValid(player, &row, 50)); // the limit of 1 is reached

    // A higher maximum level starts the gift over: the purchase count returns to 0 and the old
    // trigger time is removed, without which the window from 1 March would still block a new one.
    EXPECT_TRUE(CheckNewLevelGiftDataDirty(player, 2100));
    const auto& gift = player.newlevelgiftdata();
    EXPECT_EQ(gift.buyednewleveltimes(), 0);
    EXPECT_EQ(gift.versionmaxlevel(), 2100);
    EXPECT_TRUE(gift.cantriggergift());
    EXPECT_TRUE(gift.newlableshow());
    EXPECT_FALSE(gift.has_triggertime());
    // The gift is valid again although no window is open, so validity and the running window are
    // separate questions.
    EXPECT_TRUE(IsNewLevelGiftValid(player, &row, 50));

    row.set_levelgift_close(1);
    // The close flag overrides the rest: the record has not changed since the check above that
    // passed.
    EXPECT_FALSE(IsNewLevelGiftValid(player, &row, 50));
    EXPECT_FALSE(IsNewLevelGiftValid(player, nullptr, 50));
}

} // namespace
} // namespace orvel::test
