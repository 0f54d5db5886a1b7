// The gift-pack controllers over the player state of a small save, on the fixture's manual clock: the
// staged ladder, the weekly bundle's windows, the novice pack, and what a purchase grant records for them
// (live or recovered at the next start).

#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerFixture.h"
#include "shell/time/TimeManager.h"
#include "shop/giftpack/GiftPackClock.h"
#include "shop/giftpack/GiftPackComposition.h"
#include "shop/giftpack/GiftPackController.h"
#include "shop/giftpack/StageGiftPackCtr.h"
#include "shop/giftpack/WeekGiftPackCtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::shop::giftpack {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using player::PlayerData;
using player::test::PlayerFixture;
using player::test::Table;

constexpr int64_t kHour = 3'600;
constexpr int32_t kNovicePay = 4101;
constexpr int32_t kNewLevelPay = 4201;
// The table order differs from the price order on purpose of the climb: sorted by price the rows
// run 1, 3, 2, so a ladder that simply took the next row would be caught.
constexpr int32_t kCheapStagePay = 5101;  // $0.99, table row 1 (the entry stage)
constexpr int32_t kDearStagePay = 5103;   // $9.99, table row 2
constexpr int32_t kMiddleStagePay = 5102; // $4.99, table row 3
constexpr int32_t kSmallWeekPay = 5201;
constexpr int32_t kBigWeekPay = 5202;

cfg::PBKxPays Pays() {
    // Each product grants 10 diamonds. The last row is the only one of the mall type and belongs
    // to no gift pack.
    cfg::PBKxPays pays;
    const auto add = [&](int32_t id, float price, cfg::EPayType type) {
        cfg::PBKxPay* pay = pays.add_pays();
        pay->set_id(id);
        pay->set_price(price);
        pay->set_diamond(10);
        pay->set_product_id("product_" + std::to_string(id));
        pay->set_type(type);
    };
    add(kNovicePay, 0.99f, cfg::EPayType_GiftPack);
    add(kNewLevelPay, 3.99f, cfg::EPayType_GiftPack);
    add(kCheapStagePay, 0.99f, cfg::EPayType_GiftPack);
    add(kMiddleStagePay, 4.99f, cfg::EPayType_GiftPack);
    add(kDearStagePay, 9.99f, cfg::EPayType_GiftPack);
    add(kSmallWeekPay, 1.99f, cfg::EPayType_GiftPack);
    add(kBigWeekPay, 19.99f, cfg::EPayType_GiftPack);
    add(9001, 2.99f, cfg::EPayType_Mall);
    return pays;
}

// The key is stored twice, as the map key and inside the entry, and indexing creates the entry
// when it is absent.
template <class Map> void SetConfig(Map& cfgs, const std::string& key, const std::string& value) {
    cfgs[key].set_key(key);
    cfgs[key].set_value(value);
}

// The content of one test, with three switches that derived fixtures change; the defaults give a
// ladder of three stages and a novice pack from level 5.
struct Tables {
    int32_t stageGiftNum = 3;
    int32_t noviceLevel = 5;
    bool weekWithoutOpenFree = false;

    std::vector<orvel::test::FixtureAsset> Assets() const {
        cfg::PBStageGiftPacks stages;
        const auto stage = [&](int32_t id, int32_t pay) {
            cfg::StageGiftPack* row = stages.add_packs();
            row->set_id(id);
            row->set_pay_id(pay);
            row->set_gift_pic_variant("Blue");
        };
        stage(1, kCheapStagePay);
        stage(2, kDearStagePay);
        stage(3, kMiddleStagePay);
        cfg::PBStageGiftPackConfigs stageTimes;
        SetConfig(*stageTimes.mutable_cfgs(), "stageGiftNum", std::to_string(stageGiftNum));
        // The three times are in hours: a stage first waits 2, then stays open for 24, and the
        // stage after it waits 6.
        SetConfig(*stageTimes.mutable_cfgs(), "stageGiftOpenCd", "2");
        SetConfig(*stageTimes.mutable_cfgs(), "stageGiftDecade", "24");
        SetConfig(*stageTimes.mutable_cfgs(), "stageGiftCD", "6");

        cfg::PBWeekCircleGifts weeks;
        // The two pairs are lower and upper bounds, with the upper one outside. Both bundles share
        // the bounds 0 to 1000 for the recent payment, so the highest payment alone decides: below
        // 5 the small bundle, from 5 the big one.
        const auto week = [&](int32_t id, int32_t pay, float maxLow, float maxHigh) {
            cfg::PBWeekCircleGift* row = weeks.add_packs();
            row->set_id(id);
            row->set_pay_id(pay);
            row->add_maxpay(maxLow);
            row->add_maxpay(maxHigh);
            row->add_lastpay(0);
            row->add_lastpay(1000);
        };
        week(1, kSmallWeekPay, 0, 5);
        week(2, kBigWeekPay, 5, 1000);
        cfg::PBWeekCircleConfigs weekTimes;
        SetConfig(*weekTimes.mutable_cfgs(), "open_cd_pay", "1");
        // Leaves the key out altogether, which is a different case from a delay of zero.
        if (!weekWithoutOpenFree) {
            SetConfig(*weekTimes.mutable_cfgs(), "open_cd_free", "0");
        }
        // Hours again: a window of 48, then 72 closed.
        SetConfig(*weekTimes.mutable_cfgs(), "gift_decade", "48");
        SetConfig(*weekTimes.mutable_cfgs(), "gift_cd", "72");

        cfg::PBNovicePropsPack novice;
        cfg::PBNovicePropsPackItem* noviceRow = novice.add_items();
        noviceRow->set_novice_condition(noviceLevel);
        noviceRow->set_levelgift_id(kNovicePay);
        // The novice pack sells twice, the new-level pack below only once; the tests on limits
        // rest on these two numbers.
        noviceRow->set_pur_limit(2);

        cfg::PBNewLevelPackConditions newLevel;
        cfg::PBNewLevelPackConditionsItem* newLevelRow = newLevel.add_configs();
        newLevelRow->set_level_condition(1);
        newLevelRow->set_levelgift_id(kNewLevelPay);
        newLevelRow->set_levelgift_time(3);
        newLevelRow->set_pur_limit(1);

        return {Table("PBKxPays", Pays()),
                Table("PBStageGiftPacks", stages),
                Table("PBStageGiftPackConfigs", stageTimes),
                Table("PBWeekCircleGifts", weeks),
                Table("PBWeekCircleConfigs", weekTimes),
                Table("PBNovicePropsPack", novice),
                Table("PBNewLevelPackConditions", newLevel)};
    }
};

// Plays whole sessions over one stored save. Enter starts the game, Play lets time pass with
// timers firing, and Close moves the clock with nothing running, so a test can tell a timer's work
// from what the next entry restores. Buy goes through the grant, and changes reported by the
// controllers collect in events.
class GiftPacks : public ::testing::Test {
protected:
    explicit GiftPacks(Tables tables = {}) : fixture(tables.Assets()) {}

    // A run of the game over the stored save: the player state made, loaded and entered.
    PlayerData& Enter() {
        // The order matters: factories before the player is made, grant hooks before loading, and
        // the entry step after it. A second call builds a new player from what the store holds, so
        // unsaved changes are gone.
        player::FeatureFactories factories;
        AddGiftPackFactories(factories, *fixture.configs);
        PlayerData& made = fixture.Make(std::move(factories));
        InstallGiftPackGrantHooks(made);
        made.Load();
        made.InitAfterLoadPlayerData();
        // Subscribing comes last, so changes made while loading and entering do not show up in
        // events.
        Subscribe(made);
        return made;
    }
    // Listeners belong to the controllers of one player, so each Enter has to add them again. A
    // controller that was not made is passed over.
    void Subscribe(PlayerData& made) {
        if (StageGiftPackCtr* stage = StageGiftPackCtr::Of(made)) {
            stage->OnStageGiftPackChanged.Add(
                [this](bool open) { events.push_back(open ? "stage open" : "stage closed"); });
        }
        if (WeekGiftPackCtr* week = WeekGiftPackCtr::Of(made)) {
            week->OnWeekGiftPackChanged.Add(
                [this](bool open) { events.push_back(open ? "week open" : "week closed"); });
        }
    }
    // Game time passes while the game runs; the due timers fire.
    void Play(int64_t seconds) {
        // The clock jumps the whole span first and the timers are updated once after it, so one
        // call may have to carry a stage through several changes.
        fixture.clock.AdvanceSeconds(static_cast<double>(seconds));
        fixture.player->LocalTimeNow().OnUpdate();
    }
    // The game is closed for a while (the device clock moves, the next run starts from it).
    void Close(int64_t seconds) { fixture.SetUnix(fixture.clock.UtcNow().ToUnixSeconds() + seconds); }
    // Grants as a live or a recovered order would; the order id decides whether it counts as new.
    // The id must be one from Pays, as no row is found otherwise.
    void Buy(int32_t payId, const std::string& order) {
        const cfg::PBKxPay* row = nullptr;
        for (const cfg::PBKxPay& pay : fixture.configs->Get<cfg::PBKxPays>()->pays()) {
            if (pay.id() == payId) {
                row = &pay;
            }
        }
        const cfg::PBKxPay* rows[] = {row};
        player::Grants(*fixture.player).PurchaseCompleted(player::ESDKType::Google, rows, order);
    }
    // The live record of the current player, not the stored one. A reference kept across Enter
    // would point into the previous player.
    cfg::PBKxPlayer::GiftPack& Record() { return *fixture.player->Data()->mutable_giftpack(); }
    StageGiftPackCtr& Stage() { return *StageGiftPackCtr::Of(*fixture.player); }
    WeekGiftPackCtr& Week() { return *WeekGiftPackCtr::Of(*fixture.player); }
    int64_t UtcNow() { return fixture.player->LocalTimeNow().LocalTimeUtcNow(); }
    // The stage row id on offer and whether it is open, as "id open|closed".
    std::string StageState() {
        return std::to_string(Stage().CurrPack().packId) + (Stage().CurrPack().isOpen ? " open" : " closed");
    }

    PlayerFixture fixture;
    std::vector<std::string> events;
};

// ===== the staged ladder =====

TEST_F(GiftPacks, TheLadderClimbsByPriceOneStageAtATimeAndThenOpensTheWeeklyBundle) {
    Enter();
    // A new player: the entry stage (the first row, not the cheapest by table order) waits for its delay.
    EXPECT_EQ(StageState(), "1 closed");
    EXPECT_EQ(Record().stage_gift_pack_push_times(), 1);
    // Counted to the end of the window while the stage is still shut: 2 hours of waiting and 24 of
    // being open.
    EXPECT_EQ(Stage().GetSurplusSeconds(), 26 * kHour);

    Play(2 * kHour);
    EXPECT_EQ(StageState(), "1 open");
    EXPECT_EQ(events, (std::vector<std::string>{"stage open"}));

    // Unbought to its end: the next pricier stage follows after the pause, closed until then.
    Play(24 * kHour);
    // From $0.99 the next price up is $4.99, which is row 3 and not row 2. The push count rises
    // when the stage is set up, before it opens.
    EXPECT_EQ(StageState(), "3 closed");
    EXPECT_EQ(Record().stage_gift_pack_push_times(), 2);
    Play(6 * kHour);
    EXPECT_EQ(StageState(), "3 open");
    ASSERT_NE(Stage().GetCurrPayCfg().pay, nullptr);
    EXPECT_EQ(Stage().GetCurrPayCfg().pay->id(), kMiddleStagePay);

    // Bought: the ladder moves at the grant, and the grant's one save holds it.
    events.clear();
    // Read just before the purchase, so the difference shows that moving the ladder adds no save
    // of its own.
    const int savesBefore = fixture.store.saves;
    Buy(kMiddleStagePay, "GPA.1");
    EXPECT_EQ(fixture.store.saves, savesBefore + 1);
    EXPECT_EQ(StageState(), "2 closed");
    EXPECT_EQ(events, (std::vector<std::string>{"stage closed"}));
    EXPECT_EQ(fixture.store.stored->giftpack().stage_gift_pack_id(), 2);
    EXPECT_EQ(fixture.store.stored->giftpack().stage_gift_pack_push_times(), 3);
    // A waiting stage holds two timers, one for its opening and one for its end. A third would be
    // the end of the bought stage, which would later close the wrong one.
    EXPECT_EQ(fixture.player->LocalTimeNow().PendingCount(), 2u) << "the old end timer went with the stage";

    // The dearest stage ends: the limit is reached, the weekly bundle opens an hour later, once.
    Play(6 * kHour + 24 * kHour);
    // Three stages have been pushed, equal to stageGiftNum, so no fourth follows and the record
    // hands over to the weekly bundle.
    EXPECT_EQ(StageState(), "0 closed");
    EXPECT_TRUE(Record().weekpackopen());
    // The hour matches open_cd_pay; a payment was made on the way, and the delay for players
    // without one is 0 here.
    EXPECT_EQ(GiftPackClock::UtcSeconds(Record().nextweekpacktime()), UtcNow() + kHour);
    Play(kHour);
    EXPECT_TRUE(Week().CurrPack().isOpen);
    EXPECT_EQ(Week().CurrPack().packId, kSmallWeekPay) << "the highest payment, $4.99, is below the big bracket";
}

TEST_F(GiftPacks, AProductThatIsNotTheCurrentStageLeavesTheLadderAlone) {
    Enter();
    Play(2 * kHour);
    // A copy, since Record returns a reference that would change along with the purchases.
    const cfg::PBKxPlayer::GiftPack before = Record();
    // This product is on the ladder but two steps ahead, so its grant must not skip the stages
    // between.
    Buy(kDearStagePay, "GPA.1");
    Buy(9001, "GPA.2");
    EXPECT_EQ(StageState(), "1 open");
    EXPECT_EQ(Record().stage_gift_pack_push_times(), before.stage_gift_pack_push_times());
}

TEST_F(GiftPacks, ARestartRestoresTheStageOrMovesOnWhenItEndedWhileClosed) {
    struct Case {
        const char* name;
        int64_t closedSeconds;
        std::string state;
        size_t timers; // pending gift-pack timers after entry
        int32_t pushTimes;
    };
    // The stage opens 2 hours after the first entry and ends after 26. One hour falls before the
    // opening, 3 inside the window and 30 past its end, where the next stage begins its own wait.
    // An open stage has only its end timer left, hence 1.
    const Case cases[] = {
        {"still waiting", 1 * kHour, "1 closed", 2, 1},
        {"open now", 3 * kHour, "1 open", 1, 1},
        {"ended while closed", 30 * kHour, "3 closed", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins as a new player. The clock is not set back, which does no harm because
        // the windows are counted from the entry.
        fixture.store.stored.reset();
        Enter();
        ASSERT_EQ(StageState(), "1 closed");
        Close(c.closedSeconds);
        Enter();
        EXPECT_EQ(StageState(), c.state);
        EXPECT_EQ(Record().stage_gift_pack_push_times(), c.pushTimes);
        EXPECT_EQ(fixture.player->LocalTimeNow().PendingCount(), c.timers);
    }
}

TEST_F(GiftPacks, ARestoredStageKeepsItsWindowOnTheGameClock) {
    Enter();
    Close(3 * kHour);
    Enter();
    ASSERT_EQ(StageState(), "1 open");
    // The window still ends 26 hours after the first entry, so 3 hours away leave 23; a window
    // restarted on entry would show 24.
    EXPECT_EQ(Stage().GetSurplusSeconds(), 23 * kHour);
    Play(23 * kHour);
    EXPECT_EQ(StageState(), "3 closed");
}

// ===== the weekly bundle =====

class WeeklyBundle : public GiftPacks {
protected:
    // A save whose ladder has ended, the next window at `nextIn` seconds from now, and this spending.
    void Open(int64_t nextIn, float maxPay, float lastPay, int64_t lastPayAgo) {
        // The first entry only makes a player whose record can be edited. The edits are saved and
        // the second entry loads them, so the controllers meet them as they would at a normal
        // start.
        Enter();
        auto& record = Record();
        // Equal to stageGiftNum, so the ladder counts as finished and does not set up a stage of
        // its own.
        record.set_stage_gift_pack_push_times(3);
        record.set_weekpackopen(true);
        *record.mutable_nextweekpacktime() = GiftPackClock::UtcTimestamp(UtcNow() + nextIn);
        record.set_maxpay(maxPay);
        record.set_day7lastpay(lastPay);
        *record.mutable_lastpaytime() = GiftPackClock::UtcTimestamp(UtcNow() - lastPayAgo);
        fixture.player->Save(false);
        Enter();
        // Leaves only what happens after the setup. With nextIn at 0 the window is already open at
        // this point.
        events.clear();
    }
};

TEST_F(WeeklyBundle, WindowsOpenAtTheirStartSecondAndCoolDownFromTheirEnd) {
    Open(10, 0, 0, 0);
    EXPECT_FALSE(Week().CurrPack().isOpen);
    // Stops one second short of the start, and the next step lands on it exactly; the same pair of
    // steps is used at the end 48 hours later.
    Play(9);
    EXPECT_FALSE(Week().CurrPack().isOpen);
    Play(1);
    EXPECT_TRUE(Week().CurrPack().isOpen) << "the start second is inside the window";
    EXPECT_EQ(Week().CurrPack().packId, kSmallWeekPay);
    EXPECT_EQ(Week().GetSurplusSeconds(), 48 * kHour);
    Play(48 * kHour - 1);
    EXPECT_TRUE(Week().CurrPack().isOpen);
    Play(1);
    EXPECT_FALSE(Week().CurrPack().isOpen) << "the end second is outside";
    // The pause is counted from the end of the window, so windows that run out unbought start 120
    // hours apart.
    EXPECT_EQ(GiftPackClock::UtcSeconds(Record().nextweekpacktime()), UtcNow() + 72 * kHour);
    EXPECT_EQ(events, (std::vector<std::string>{"week open", "week closed"}));
    Play(72 * kHour);
    EXPECT_TRUE(Week().CurrPack().isOpen);
}

TEST_F(WeeklyBundle, AWindowMissedWhileClosedCoolsDownFromTheEntry) {
    Open(0, 0, 0, 0);
    ASSERT_TRUE(Week().CurrPack().isOpen);
    Close(50 * kHour);
    Enter();
    EXPECT_FALSE(Week().CurrPack().isOpen);
    // The window ended 2 hours before this entry, but the 72 hours run from the entry, so the next
    // one opens 122 hours after the last and not 120.
    EXPECT_EQ(GiftPackClock::UtcSeconds(Record().nextweekpacktime()), UtcNow() + 72 * kHour);
}

TEST_F(WeeklyBundle, TheSpendingBracketsChooseTheBundle) {
    struct Case {
        const char* name;
        float maxPay;
        float lastPay;
        int64_t lastPayAgo;
        int32_t packId;
        // Choosing a bundle may also rewrite the recent payment, so the value is checked after the
        // window has opened.
        float day7LastPay; // after the choice
    };
    // The highest payment makes the choice: 4.99 is under 5 and gets the small bundle, 5 already
    // gets the big one. After eight days the recent payment is cleared to 0 while the highest
    // stays 19.99, so the big bundle is still chosen.
    const Case cases[] = {
        {"never paid", 0, 0, 0, kSmallWeekPay, 0},
        {"just below the upper bound", 4.99f, 4.99f, kHour, kSmallWeekPay, 4.99f},
        {"the upper bound is outside", 5, 5, kHour, kBigWeekPay, 5},
        {"a payment eight days ago is forgotten, the highest kept", 19.99f, 19.99f, 8 * 24 * kHour, kBigWeekPay, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.store.stored.reset();
        Open(0, c.maxPay, c.lastPay, c.lastPayAgo);
        EXPECT_TRUE(Week().CurrPack().isOpen);
        EXPECT_EQ(Week().CurrPack().packId, c.packId);
        EXPECT_FLOAT_EQ(Record().day7lastpay(), c.day7LastPay);
        EXPECT_FLOAT_EQ(Record().maxpay(), c.maxPay);
    }
}

TEST_F(WeeklyBundle, ABoughtBundleCoolsDownFromThePurchaseInTheGrantsSave) {
    Open(0, 0, 0, 0);
    Play(kHour);
    const int savesBefore = fixture.store.saves;
    Buy(kSmallWeekPay, "GPA.7");
    EXPECT_EQ(fixture.store.saves, savesBefore + 1);
    EXPECT_FALSE(Week().CurrPack().isOpen);
    EXPECT_EQ(events, (std::vector<std::string>{"week closed"}));
    // Counted from the purchase, one hour into the window, and read from the stored save to show
    // that the grant's single save holds it.
    EXPECT_EQ(GiftPackClock::UtcSeconds(fixture.store.stored->giftpack().nextweekpacktime()), UtcNow() + 72 * kHour);
    // The bought window's end passes without opening anything; the next window opens on time.
    Play(47 * kHour);
    // 47 hours after the purchase is the moment at which the bought window would have ended;
    // another 25 make up the 72 of the pause.
    EXPECT_FALSE(Week().CurrPack().isOpen);
    Play(25 * kHour);
    EXPECT_TRUE(Week().CurrPack().isOpen);
}

class WeeklyBundleMisconfigured : public GiftPacks {
protected:
    WeeklyBundleMisconfigured() : GiftPacks(Tables{.weekWithoutOpenFree = true}) {}
};

TEST_F(WeeklyBundleMisconfigured, AMissingKeyRejectsTheWholeConfiguration) {
    // Capture starts before the entry, so an error logged while loading is seen as well.
    platform::log::Capture capture;
    Enter();
    Record().set_weekpackopen(true);
    // Called directly because the flag was set on the live record after entry. Even with the
    // bundle switched on, one missing time key keeps it shut and no change is reported.
    Week().HandleWeekPack();
    EXPECT_FALSE(Week().CurrPack().isOpen);
    EXPECT_TRUE(capture.Contains("WeekGiftPackCtr parse time error cfg is :", platform::log::Level::Error));
    EXPECT_TRUE(events.empty());
}

// ===== the novice pack =====

TEST_F(GiftPacks, TheNovicePackSellsFromItsLevelUpToItsLimit) {
    struct Case {
        int32_t level;
        int32_t bought;
        bool valid;
    };
    // The level bound is inclusive and the limit is not: level 5 sells and 4 does not, one
    // purchase leaves the pack on sale and the second ends it.
    const Case cases[] = {{4, 0, false}, {5, 0, true}, {9, 1, true}, {9, 2, false}};
    PlayerData& player = Enter();
    GiftPackController& packs = *GiftPackController::Of(player);
    ASSERT_NE(packs.giftPackPayConfig(), nullptr);
    for (const Case& c : cases) {
        // The fields are changed on the live player between checks, with no reload, so IsValid has
        // to work from the current values.
        player.Data()->set_level(c.level);
        player.Data()->set_buyednewgigtpacktimes(c.bought);
        EXPECT_EQ(packs.IsValid(), c.valid) << "level " << c.level << ", bought " << c.bought;
    }
}

class NovicePackOnSale : public GiftPacks {
protected:
    // Level 0 puts the pack on sale for a new player at once.
    NovicePackOnSale() : GiftPacks(Tables{.noviceLevel = 0}) {}
};

TEST_F(NovicePackOnSale, TheLadderWaitsWhileTheNovicePackIsOnSale) {
    Enter();
    EXPECT_EQ(StageState(), "0 closed");
    // The ladder has not been started at all, so no stage is used up while it waits.
    EXPECT_EQ(Record().stage_gift_pack_push_times(), 0);
    Buy(kNovicePay, "GPA.1");
    // The second purchase reaches the limit of two and takes the pack off sale. The ladder does
    // not start at that moment but at the next entry.
    Buy(kNovicePay, "GPA.2");
    EXPECT_FALSE(GiftPackController::Of(*fixture.player)->IsValid());
    Enter();
    EXPECT_EQ(StageState(), "1 closed") << "the next entry starts the ladder";
}

// ===== what the grant records =====

TEST_F(GiftPacks, AnOrderRecoveredAtTheNextStartCountsOnceLikeALiveOne) {
    PlayerData& first = Enter();
    // The novice pack is on sale from level 5 and would hold the ladder back.
    first.Data()->set_level(4); // below the novice level: the ladder runs
    auto& newLevel = *first.Data()->mutable_newlevelgiftdata();
    newLevel.set_cantriggergift(true);
    ASSERT_NE(GiftPackController::Of(first)->TryTriggerNewLevelGift(), nullptr);
    Play(2 * kHour);
    // Keeps the new-level offer and the open stage in the store, as the next entry reads only what
    // was saved.
    first.Save(false);
    // Paid in the store, the game stopped before the grant: the next start's missed-order check grants it.
    Close(kHour);
    Enter();
    ASSERT_EQ(StageState(), "1 open");
    const int savesBefore = fixture.store.saves;
    // The second pass repeats the three order ids GPA.9, GPA.9b and GPA.9c exactly, so it must add
    // no counts, no ladder step and no save.
    for (const char* order : {"GPA.9", "GPA.9"}) {
        Buy(kNovicePay, order);
        Buy(kNewLevelPay, std::string(order) + "b");
        Buy(kCheapStagePay, std::string(order) + "c");
    }
    EXPECT_EQ(fixture.store.saves, savesBefore + 3) << "one save per granted order, none for the repeats";
    const cfg::PBKxPlayer& stored = *fixture.store.stored;
    EXPECT_EQ(stored.buyednewgigtpacktimes(), 1);
    EXPECT_EQ(stored.newlevelgiftdata().buyednewleveltimes(), 1);
    // The stage product moved the ladder from row 1 to row 3 once; if the repeat had counted as
    // well, the state would not be the wait of row 3.
    EXPECT_EQ(stored.giftpack().stage_gift_pack_id(), 3);
    EXPECT_EQ(StageState(), "3 closed");
    // The one purchase allowed for this pack was the recovered order, so the limit holds without a
    // live purchase in this session.
    EXPECT_EQ(GiftPackController::Of(*fixture.player)->TryTriggerNewLevelGift(), nullptr) << "sold out";
}

} // namespace
} // namespace orvel::shop::giftpack
