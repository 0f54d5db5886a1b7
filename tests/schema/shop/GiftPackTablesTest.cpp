// Gift packs: trigger packs and their weekly window, spend brackets, novice and new-level packs, the make-up
// gift rotation, the suit return-pack rotation and theme packs.

#include "schema/config/GiftPackTables.h"
#include "schema/OrderedMap.h"
#include "schema/config/TableDates.h"

#include <gtest/gtest.h>

namespace orvel::schema::config {
namespace {

// Times in these tests are whole seconds, with days cut at UTC midnight.
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;
constexpr int64_t kFriday = 1767312000; // 2026-01-02 00:00:00 UTC
// 2025-12-31, a day outside the weekend window; State uses it as the default time.
constexpr int64_t kWednesday = kFriday - 2 * kDay;
constexpr int64_t kMonday = kFriday + 3 * kDay;

// The id goes in twice, as the entry's key and inside the pack. No condition is set, so a fresh
// pack counts as met until the caller adds one through the returned pointer.
cfg::PBTriggerPackItem* AddPack(cfg::PBTriggerPack& table, int32_t id, const char* instance, int32_t pru) {
    auto* entry = table.add_items();
    entry->set_key(id);
    auto* pack = entry->mutable_value();
    pack->set_id(id);
    pack->set_instance(instance);
    pack->set_pru_cd(pru);
    return pack;
}

// A well-stocked player: lives, diamonds and boosters are high enough that the shortage conditions
// do not hold unless a test lowers them. itemCount answers 1 for each id, so no booster is at 0.
TriggerPackState State(int64_t now = kWednesday) {
    TriggerPackState state;
    state.now = now;
    state.level = 50;
    state.lives = 100;
    state.diamonds = 1000;
    state.itemCount = [](int32_t) { return 1; };
    return state;
}

// Conditions are tested in a fixed order and each one that is set overwrites the result so far;
// they are not combined with "and". Here the booster result replaces the lives result in both
// directions.
TEST(TriggerPacks, TheLastSetConditionDecides) {
    cfg::PBTriggerPack table;
    auto* pack = AddPack(table, 1, "Match3TryPayGiftPack", 1);
    pack->set_heart_condition(10);
    pack->set_boosters_condition(5);
    auto state = State();
    // 0 lives is below the condition of 10, yet booster 5 still has a count of 1, and that is what
    // decides.
    state.lives = 0; // the lives test holds...
    EXPECT_FALSE(IsTriggerPackValid(table, *pack, state)) << "...but the booster test replaces it";
    state.itemCount = [](int32_t id) { return id == 5 ? 0 : 1; };
    EXPECT_TRUE(IsTriggerPackValid(table, *pack, state));
    state.lives = 100;
    EXPECT_TRUE(IsTriggerPackValid(table, *pack, state)) << "the lives test has no effect";
}

// Each block sets its condition back to 0, which means "not set", before the next one. A condition
// left on could overwrite the one under test.
TEST(TriggerPacks, EachConditionOnItsOwn) {
    cfg::PBTriggerPack table;
    auto* pack = AddPack(table, 1, "Match3TryPayGiftPack", 1);
    auto state = State();
    EXPECT_TRUE(IsTriggerPackValid(table, *pack, state)) << "no condition: met";

    // The player is at level 50, so 51 is out of reach and 50 is just met.
    pack->set_lv_condition(51);
    EXPECT_FALSE(IsTriggerPackValid(table, *pack, state));
    pack->set_lv_condition(50);
    EXPECT_TRUE(IsTriggerPackValid(table, *pack, state));

    // A positive value names one booster, while -1 looks at the in-level boosters together: one of
    // them at 0 is not enough, two (6 and 8) are.
    pack->set_boosters_condition(-1);
    state.itemCount = [](int32_t id) { return id == 6 ? 0 : 3; };
    EXPECT_FALSE(IsTriggerPackValid(table, *pack, state)) << "one in-level booster at 0";
    state.itemCount = [](int32_t id) { return id == 6 || id == 8 ? 0 : 3; };
    EXPECT_TRUE(IsTriggerPackValid(table, *pack, state));
    pack->set_boosters_condition(0);

    // 100 diamonds are below the limit of 500, which is half of this condition; the
    // unlimited-lives flag is the other half.
    pack->set_dimond_condition(500);
    state.diamonds = 100;
    EXPECT_FALSE(IsTriggerPackValid(table, *pack, state)) << "needs an unlimited-lives period too";
    state.unlimitedLives = true;
    EXPECT_TRUE(IsTriggerPackValid(table, *pack, state));
    pack->set_dimond_condition(0);

    // The streak has to reach the reward count: 2 of 3 fails, 3 of 3 holds.
    pack->set_buff_condition(1);
    state.winningStreakRewardCount = 3;
    state.winningStreak = 2;
    EXPECT_FALSE(IsTriggerPackValid(table, *pack, state));
    state.winningStreak = 3;
    EXPECT_TRUE(IsTriggerPackValid(table, *pack, state));
    pack->set_buff_condition(0);

    pack->set_interval_condition(1);
    state.failedNum = 5;
    EXPECT_FALSE(IsTriggerPackValid(table, *pack, state)) << "no level rate: never met";
    struct Case {
        float rate;
        int32_t failed;
        bool met;
    };
    // The results fit a threshold rounded half to even: 2.5 gives 2, so 2 failures are enough, and
    // 3.5 gives 4, so 3 are not. Rounding halves up would ask for 3 failures in the first case and
    // break it.
    for (const Case& c : {Case{2.5f, 2, true}, Case{2.5f, 1, false}, Case{3.5f, 3, false}, Case{3.5f, 4, true}}) {
        state.levelRate = c.rate;
        state.failedNum = c.failed;
        EXPECT_EQ(IsTriggerPackValid(table, *pack, state), c.met) << c.rate << " " << c.failed;
    }
}

// The instance name picks the repeat rule. A try pack is blocked by its own purchase, a type-try
// pack by a purchase within its buy type, and the two normal kinds by a 7-day cooldown that is
// shared through sort_cd.
TEST(TriggerPacks, KindRulesAndOfferedOnce) {
    cfg::PBTriggerPack table;
    auto* tryPack = AddPack(table, 1, "Match3TryPayGiftPack", 1);
    auto* typeTry = AddPack(table, 2, "Match3TypeTryPayGiftPack", 2);
    auto* typeTrySibling = AddPack(table, 3, "Match3TypeTryPayGiftPack", 2);
    auto* normal = AddPack(table, 4, "Match3NormalPayGiftPack", 3);
    normal->set_sort_cd(5);
    // Same sort_cd as the pack above but another buy type, so a block on this pack can come only
    // through the cooldown group.
    auto* groupMate = AddPack(table, 5, "Match3TypeNormalPayGiftPack", 4);
    groupMate->set_sort_cd(5);
    auto* unknown = AddPack(table, 6, "Match3FancyGiftPack", 1);
    auto state = State();
    EXPECT_FALSE(IsTriggerPackValid(table, *unknown, state)) << "a kind outside the four is never valid";

    // 100 days is far past the 7-day cooldown, which shows that try packs do not use it.
    state.buyGiftPacks[1] = state.now - 100 * kDay;
    EXPECT_FALSE(IsTriggerPackValid(table, *tryPack, state)) << "bought once: never again";

    // The purchase is of pack 3, and it blocks pack 2 because both have buy type 2.
    state.buyGiftPacks[3] = state.now - 100 * kDay;
    EXPECT_FALSE(IsTriggerPackValid(table, *typeTry, state)) << "a pack of the same buy type was bought";

    // One second short of 7 days. The purchase is of pack 4, yet pack 5 is blocked with it.
    state.buyGiftPacks[4] = state.now - 7 * kDay + 1;
    EXPECT_FALSE(IsTriggerPackValid(table, *normal, state));
    EXPECT_FALSE(IsTriggerPackValid(table, *groupMate, state)) << "its cooldown group is blocked";
    state.buyGiftPacks[4] = state.now - 7 * kDay;
    EXPECT_TRUE(IsTriggerPackValid(table, *normal, state)) << "valid again 7 days after the purchase";
    EXPECT_TRUE(IsTriggerPackValid(table, *groupMate, state));

    typeTrySibling->set_not_pur(1);
    // The purchase of pack 3 must go first, or it would block the pack and hide the effect of
    // not_pur and popGiftPacks.
    state.buyGiftPacks.erase(3);
    EXPECT_TRUE(IsTriggerPackValid(table, *typeTrySibling, state));
    state.popGiftPacks.insert(3);
    EXPECT_FALSE(IsTriggerPackValid(table, *typeTrySibling, state)) << "offered once already";
}

// sort_cd 1 marks a weekend pack. Its window opens on Friday at open_hour and runs for duration
// seconds: 259200 is 3 days, so from Friday 08:00 up to, but not including, Monday 08:00.
TEST(TriggerPacks, WeekendWindowAnchorAndEnd) {
    cfg::PBTriggerPackItem pack;
    pack.set_sort_cd(1);
    pack.set_open_hour(8);
    pack.set_duration(259200);
    struct Case {
        int64_t now;
        bool open;
    };
    // Both edges are tested to the second: 07:59:59 on Friday is still closed and 08:00:00 open,
    // while 07:59:59 on Monday is still open and 08:00:00 closed.
    const Case cases[] = {
        {kWednesday + 12 * kHour, false},
        {kFriday + 7 * kHour + 3599, false},
        {kFriday + 8 * kHour, true},
        {kFriday + kDay + 1, true},
        {kFriday + 2 * kDay + 23 * kHour, true},
        {kMonday + 7 * kHour + 3599, true},
        {kMonday + 8 * kHour, false},
        {kMonday + 2 * kDay, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InWeekendWindow(pack, c.now), c.open) << c.now - kFriday;
    }
    EXPECT_EQ(WeekendAnchor(kWednesday + 5 * kHour), kFriday) << "midweek looks ahead to the coming Friday";
    EXPECT_EQ(WeekendAnchor(kFriday + 23 * kHour), kFriday);
    // Monday still belongs to the weekend that began three days before, as the window runs into
    // Monday morning.
    EXPECT_EQ(WeekendAnchor(kMonday + 5 * kHour), kFriday);
    EXPECT_EQ(WeekendAnchor(kMonday + kDay), kFriday + 7 * kDay) << "Tuesday belongs to the next weekend";
    // The end is counted from the anchor plus open_hour, not from the time asked about, so a late
    // look does not prolong the offer.
    EXPECT_EQ(TriggerPackEnd(pack, kFriday + 10 * kHour), kFriday + 8 * kHour + 259200);
    // A weekend purchase is dated to Friday midnight. Seven days from there end before the next
    // window opens at 08:00; counted from 10:00 they would reach two hours into it.
    EXPECT_EQ(TriggerPackPurchaseTime(pack, kFriday + 10 * kHour), kFriday);
    // Without sort_cd 1 both functions hand back the time they were given, even though open_hour
    // and duration are still set.
    pack.set_sort_cd(0);
    EXPECT_EQ(TriggerPackEnd(pack, kFriday + 10 * kHour), kFriday + 10 * kHour);
    EXPECT_EQ(TriggerPackPurchaseTime(pack, kFriday + 10 * kHour), kFriday + 10 * kHour);
}

// Wednesday noon is outside the window, so the pack is refused until a lives condition is set and
// met: 10 lives are below 20.
TEST(TriggerPacks, WeekendPackWithALivesConditionIgnoresTheWindow) {
    cfg::PBTriggerPack table;
    auto* pack = AddPack(table, 1, "Match3NormalPayGiftPack", 3);
    pack->set_sort_cd(1);
    pack->set_open_hour(8);
    auto state = State(kWednesday + 12 * kHour);
    EXPECT_FALSE(IsTriggerPackValid(table, *pack, state));
    pack->set_heart_condition(20);
    state.lives = 10;
    EXPECT_TRUE(IsTriggerPackValid(table, *pack, state));
}

// Packs are filtered by place and ordered by sequence, lowest first. Pack 1 stands first in the
// table but has sequence 5, so pack 2 with sequence 1 leads. The pick is the first candidate that
// is valid.
TEST(TriggerPacks, CandidatesBySequenceAndThePickOfAPlace) {
    cfg::PBTriggerPack table;
    auto* late = AddPack(table, 1, "Match3TryPayGiftPack", 1);
    late->add_location(1);
    late->set_sequence(5);
    auto* early = AddPack(table, 2, "Match3TryPayGiftPack", 1);
    early->add_location(1);
    early->add_location(2);
    early->set_sequence(1);
    auto* lives = AddPack(table, 3, "Match3TryPayGiftPack", 1);
    lives->add_location(3);
    const auto main = TriggerPackCandidates(table, Match3GiftPackPopType::MainPop);
    ASSERT_EQ(main.size(), 2u);
    EXPECT_EQ(main[0]->id(), 2);
    auto state = State();
    EXPECT_EQ(PickTriggerPack(table, Match3GiftPackPopType::MainPop, state)->id(), 2);
    // Any recorded time blocks a try pack, even second 1. Pack 1 shares buy type 1 with it and
    // still becomes the pick, since that kind looks at its own purchase alone.
    state.buyGiftPacks[2] = 1;
    EXPECT_EQ(PickTriggerPack(table, Match3GiftPackPopType::MainPop, state)->id(), 1);
    EXPECT_EQ(PickTriggerPack(table, Match3GiftPackPopType::AddSteps, state), nullptr);
}

// The product comes from gift_id1 when that is set, otherwise from the bracket holding the recent
// spending, and otherwise it is the first product row.
TEST(TriggerPacks, ProductByRecentSpendingBrackets) {
    cfg::PBKxPays pays;
    for (int32_t id : {4000, 4001, 4002, 4009}) {
        pays.add_pays()->set_id(id);
    }
    cfg::PBWeekendGift brackets;
    // Adds one bracket with the lower bound included and the upper one excluded, so 5.0 falls into
    // 5 to 20 and not into 0 to 5.
    auto bracket = [&brackets](float lo, float hi, int32_t gift) {
        auto* b = brackets.add_items();
        b->add_pay_range(lo);
        b->add_pay_range(hi);
        b->set_gift_id(gift);
    };
    bracket(0, 5, 4001);
    bracket(5, 20, 4002);
    cfg::PBTriggerPackItem pack;
    EXPECT_EQ(TriggerPackProduct(pack, brackets, pays, 4.99f)->id(), 4001);
    EXPECT_EQ(TriggerPackProduct(pack, brackets, pays, 5.0f)->id(), 4002) << "the upper bound is the next bracket";
    EXPECT_EQ(TriggerPackProduct(pack, brackets, pays, 25.0f)->id(), 4000) << "outside every bracket: first product";
    pack.set_gift_id1(4009);
    EXPECT_EQ(TriggerPackProduct(pack, brackets, pays, 1.0f)->id(), 4009);
    // A gift_id1 without a product row yields null; neither the brackets nor the first product
    // step in.
    pack.set_gift_id1(1234);
    EXPECT_EQ(TriggerPackProduct(pack, brackets, pays, 1.0f), nullptr);

    const int64_t now = 100 * kDay;
    // Spending counts for less than 11 days. The first record is exactly 11 days old and drops
    // out, the second is a second younger and stays: 4.99 + 1.0 = 5.99.
    const std::vector<PayRecord> records = {{now - 11 * kDay, 9.99f}, {now - 11 * kDay + 1, 4.99f}, {now, 1.0f}};
    EXPECT_FLOAT_EQ(RecentSpending(records, now), 5.99f);
}

TEST(TriggerPacks, PicturesCycleByWeekendPackNum) {
    google::protobuf::RepeatedPtrField<std::string> pictures;
    *pictures.Add() = "a";
    *pictures.Add() = "b";
    // The results fit an index of the number modulo 4: 5 gives 1 ("b"), 4 gives 0 ("a"), and 2
    // gives 2, which is past the end of a list of two.
    EXPECT_EQ(TriggerPackPicture(pictures, 5), "b");
    EXPECT_EQ(TriggerPackPicture(pictures, 4), "a");
    EXPECT_EQ(TriggerPackPicture(pictures, 2), std::nullopt) << "a short list leaves the sprite";
}

TEST(NovicePack, FirstRowWhileOpenReachedAndNotBoughtOut) {
    cfg::PBNovicePropsPack table;
    // An empty table offers nothing, even at level 99.
    EXPECT_EQ(OpenNovicePack(table, 99, 0), nullptr);
    auto* row = table.add_items();
    row->set_novice_condition(8);
    row->set_pur_limit(1);
    EXPECT_EQ(OpenNovicePack(table, 7, 0), nullptr);
    // The result is the table's own row and not a copy, so it must not be used after the table is
    // gone.
    EXPECT_EQ(OpenNovicePack(table, 8, 0), row);
    // One purchase reaches the limit of 1.
    EXPECT_EQ(OpenNovicePack(table, 8, 1), nullptr);
    row->set_levelgift_close(1);
    EXPECT_EQ(OpenNovicePack(table, 8, 0), nullptr);
}

// Two steps work on one shared state: ArmNewLevelGift notes a new level count, and the first
// AskNewLevelGift at a sufficient level starts the window. stateChanged tells the caller that the
// ask wrote to the state.
TEST(NewLevelPack, ArmingAndTheWindowOfDays) {
    cfg::PBNewLevelPackConditions table;
    auto* row = table.add_configs();
    row->set_level_condition(30);
    row->set_levelgift_id(4201);
    row->set_levelgift_time(7);
    row->set_pur_limit(2);
    cfg::PBKxPays pays;
    pays.add_pays()->set_id(4201);

    NewLevelGiftState state;
    EXPECT_TRUE(ArmNewLevelGift(state, 300));
    EXPECT_FALSE(ArmNewLevelGift(state, 300)) << "same level count: no new arming";
    const int64_t t0 = 1000 * kDay;
    auto offer = AskNewLevelGift(table, pays, state, 29, t0);
    EXPECT_EQ(offer.product, nullptr);
    EXPECT_FALSE(offer.stateChanged) << "below the level the window does not start";

    // The window starts with this ask, a day after t0, so the full 7 days remain and it runs until
    // t0 + 8 days, where the offer is already gone.
    offer = AskNewLevelGift(table, pays, state, 30, t0 + kDay);
    EXPECT_TRUE(offer.stateChanged);
    EXPECT_EQ(offer.product->id(), 4201);
    EXPECT_EQ(offer.remainingSeconds, 7 * kDay);
    EXPECT_EQ(AskNewLevelGift(table, pays, state, 40, t0 + 8 * kDay).product, nullptr) << "the window ran out";

    // Arming again with a new count gives a fresh window, which leaves the purchase limit of 2 as
    // the reason for the refusal below.
    EXPECT_TRUE(ArmNewLevelGift(state, 320));
    state.buyedNewLevelTimes = 2;
    EXPECT_EQ(AskNewLevelGift(table, pays, state, 40, t0 + 9 * kDay).product, nullptr) << "bought out";
    row->set_levelgift_time(0);
    // Clears the purchase count as well, so that the empty window alone explains the missing
    // product.
    state = {};
    ArmNewLevelGift(state, 1);
    EXPECT_EQ(AskNewLevelGift(table, pays, state, 40, t0).product, nullptr) << "0 days: an empty window";
}

// Four gifts, one suit per gift, and a rotation state that starts empty. The tests change suits
// and state in place between calls.
struct MakeUpGiftFixture {
    cfg::PBMetaPackConditionsCollection conditions;
    cfg::PBMetaPackGiftIDCollection gifts;
    std::map<int32_t, SuitOwnership> suits;
    MakeUpGiftState state;

    MakeUpGiftFixture() {
        auto& row = (*conditions.mutable_configmap())[1];
        row.set_lv_condition(12);
        row.set_chapter_condition(11102);
        // Key 4 is left out so that the rotation meets a gap. Gift 1 is sold by product 102, the
        // others by 1020 plus their key: 1022, 1023 and 1025.
        for (int32_t key : {1, 2, 3, 5}) {
            AddGift(key, 3000 + key, key == 1 ? 102 : 1020 + key);
            suits[3000 + key] = SuitOwnership::NotOwned;
        }
    }
    void AddGift(int32_t key, int32_t suit, int32_t payId) {
        OrderedMapRef map(gifts.mutable_configmap());
        cfg::PBMetaPackGiftID gift;
        gift.set_id(key);
        gift.set_metagift_suit(suit);
        gift.set_metagift_id(payId);
        map.Set(key, gift);
    }
    // The lookup captures this, so the fixture must outlive it. It reads suits at call time and
    // therefore sees later changes; an id that is absent reports Missing, which is not the same as
    // NotOwned.
    std::function<SuitOwnership(int32_t)> Suit() {
        return [this](int32_t id) {
            const auto it = suits.find(id);
            return it == suits.end() ? SuitOwnership::Missing : it->second;
        };
    }
};

// The gift changes after a full day, or at once when the current one was bought. The key right
// after the current one is preferred; if it cannot be offered, the first remaining candidate is
// taken.
TEST(MakeUpGift, DailyRotationPrefersTheNextKey) {
    MakeUpGiftFixture f;
    const int64_t t0 = 1'700'000'000;
    EXPECT_TRUE(RefreshMakeUpGift(f.gifts, f.state, t0, f.Suit()));
    EXPECT_EQ(f.state.currentGiftId, 1) << "a new record picks gift 1";
    EXPECT_FALSE(RefreshMakeUpGift(f.gifts, f.state, t0 + 86399, f.Suit())) << "less than a day: stays";

    EXPECT_EQ(RecordMakeUpGiftPurchase(f.gifts, f.state, 102), 1);
    // Ten seconds are far from a day, so it is the purchase of gift 1 that causes this move.
    EXPECT_TRUE(RefreshMakeUpGift(f.gifts, f.state, t0 + 10, f.Suit())) << "bought: moves at once";
    EXPECT_EQ(f.state.currentGiftId, 2);

    f.suits[3003] = SuitOwnership::Owned; // completed by other means
    // A full day after the move to gift 2. That gift is still not bought, but being the current
    // one it is not picked again, which leaves 5.
    EXPECT_TRUE(RefreshMakeUpGift(f.gifts, f.state, t0 + 10 + 86400, f.Suit()));
    EXPECT_EQ(f.state.currentGiftId, 5) << "3 is owned and 4 missing: the first candidate in map order";
}

// The gift is found by searching the table for the row whose metagift_id is the product sold, not
// by computing a key from the product id. A return of 0 means no gift matched.
TEST(MakeUpGift, APurchaseMarksTheGiftItsOwnProductRowSells) {
    MakeUpGiftFixture f;
    EXPECT_EQ(RecordMakeUpGiftPurchase(f.gifts, f.state, 4001), 0) << "no gift is sold by 4001 yet";
    f.AddGift(7, 3007, 4001);
    EXPECT_EQ(RecordMakeUpGiftPurchase(f.gifts, f.state, 4001), 7) << "an id outside 102 and 1021..1025";
    EXPECT_TRUE(f.state.hasBuy.count(7));
    EXPECT_EQ(RecordMakeUpGiftPurchase(f.gifts, f.state, 1022), 2);
    EXPECT_TRUE(f.state.hasBuy.count(2));
}

TEST(MakeUpGift, MissingRowsCloseTheOffer) {
    MakeUpGiftFixture f;
    EXPECT_TRUE(MetaPackLevelUnlocked(f.conditions, 12));
    EXPECT_FALSE(MetaPackTaskUnlocked(f.conditions, [](int32_t) { return false; }));
    EXPECT_TRUE(MetaPackTaskUnlocked(f.conditions, [](int32_t id) { return id == 11102; }));
    (*f.conditions.mutable_configmap())[1].set_metagift_close(1);
    // The close flag outranks the conditions: level 99 and a finished task change nothing.
    EXPECT_FALSE(MetaPackLevelUnlocked(f.conditions, 99));
    EXPECT_FALSE(MetaPackTaskUnlocked(f.conditions, [](int32_t) { return true; }));

    // The row under key 2 asks for just level 1, but the conditions are read from key 1 and no
    // other row takes its place.
    cfg::PBMetaPackConditionsCollection noKeyOne;
    (*noKeyOne.mutable_configmap())[2].set_lv_condition(1);
    EXPECT_FALSE(MetaPackLevelUnlocked(noKeyOne, 99)) << "no row under key 1: closed";

    f.state.currentGiftId = 4; // names no gift row
    EXPECT_EQ(CurrentMakeUpGift(f.gifts, f.state, f.Suit()), nullptr);
    // A second fixture is needed because the conditions of the first one were closed above.
    MakeUpGiftFixture open;
    open.state.currentGiftId = 4;
    EXPECT_FALSE(MakeUpGiftButtonShown(open.conditions, open.gifts, open.state, 20, open.Suit()));
    open.state.currentGiftId = 1;
    EXPECT_TRUE(MakeUpGiftButtonShown(open.conditions, open.gifts, open.state, 20, open.Suit()));
    // The gift row is still there, but its suit now reports Missing, and that is enough to hide
    // the button.
    open.suits.erase(3001); // the current gift's suit row is gone
    EXPECT_FALSE(MakeUpGiftButtonShown(open.conditions, open.gifts, open.state, 20, open.Suit()));
    // Gifts 2, 3 and 5 could still be offered. The button follows the current gift and not this
    // list, so it stays hidden until the rotation moves on.
    EXPECT_EQ(MakeUpGiftCandidates(open.gifts, open.state, open.Suit()), (std::vector<int32_t>{2, 3, 5}));
}

// Builds n packs that, once sorted, are suits 3000, 3001 and so on, sold by products 4300, 4301
// and so on at prices 1, 2 and up. A later suit is thus the dearer one.
struct ReturnFixture {
    cfg::PBNewReturnPackConditions conditions;
    cfg::PBNewReturnPacks packs;
    cfg::PBKxPays pays;
    static constexpr int64_t kOpen = 1767225600; // 2026-01-01 00:00:00 UTC

    explicit ReturnFixture(int n, int32_t days = 1) {
        auto* c = conditions.add_conditions();
        c->set_levelgift_time(days);
        c->mutable_levelgift_opentime()->set_seconds(kOpen);
        for (int i = 0; i < n; ++i) {
            auto* pack = packs.add_packs();
            pack->set_returngift_order(10 - i); // stored in reverse: the sort puts them back
            pack->set_returngift_id(3000 + (n - 1 - i));
            pack->set_giftpay_id(4300 + (n - 1 - i));
            auto* pay = pays.add_pays();
            pay->set_id(4300 + i);
            pay->set_price(1.0f + i);
        }
    }
    // Makes a new rotation at each call, so a test can edit the tables and call this again to see
    // the effect.
    ReturnPackRotation Rotation() const { return ReturnPackRotation(conditions, packs, pays); }
};

const auto kAnyTask = [](int32_t) { return true; };

// After k whole periods the pair is the sorted positions 2k and 2k + 1, both modulo the number of
// packs. With 3 packs, k = 1 gives 2 and 0, and k = 2 gives 1 and 2. Price then decides the slots
// within the pair.
TEST(ReturnPacks, PairsMoveOnByWholePeriodsAndThePricierTakesSlotZero) {
    const ReturnFixture f(3);
    const auto r = f.Rotation();
    // Sorted suits 3000, 3001, 3002 with prices 1, 2, 3.
    struct Case {
        int64_t now;
        int32_t slot0;
        int32_t slot1;
    };
    // A period has to be exceeded by a second before the pair moves, as the second and third rows
    // show.
    const Case cases[] = {
        {f.kOpen, 3001, 3000},                // pair (0, 1)
        {f.kOpen + kDay, 3001, 3000},         // exactly one period: not yet moved
        {f.kOpen + kDay + 1, 3002, 3000},     // pair (2, 0)
        {f.kOpen + 2 * kDay + 1, 3002, 3001}, // pair (1, 2)
        {f.kOpen + 3 * kDay + 1, 3001, 3000}, // (0, 1) again
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.SuitOfSlot(0, c.now, 30, kAnyTask), c.slot0) << c.now - f.kOpen;
        EXPECT_EQ(r.SuitOfSlot(1, c.now, 30, kAnyTask), c.slot1) << c.now - f.kOpen;
    }
    // Suit 3001 costs 2 and takes slot 0 from suit 3000 at 1, so the product is 4301.
    EXPECT_EQ(r.ProductOfSlot(0, f.kOpen, 30, kAnyTask), 4301);
    // There are two slots, 0 and 1; a higher index gives 0.
    EXPECT_EQ(r.SuitOfSlot(2, f.kOpen, 30, kAnyTask), 0);
    EXPECT_EQ(r.SuitOfSlot(0, f.kOpen - 1, 30, kAnyTask), 0) << "before the opening nothing is offered";
    // Before the opening this counts down to the opening itself; after it, to the end of the
    // running period.
    EXPECT_EQ(r.TimeLeft(f.kOpen - 100), 100);
    EXPECT_EQ(r.TimeLeft(f.kOpen + 10), kDay - 10);
    EXPECT_EQ(r.TimeLeft(f.kOpen + kDay), 0);
}

TEST(ReturnPacks, EqualOrMissingPricesAndShortLists) {
    ReturnFixture f(2);
    f.pays.mutable_pays(0)->set_price(2.0f); // now both cost 2: the even position keeps slot 0
    EXPECT_EQ(f.Rotation().SuitOfSlot(0, f.kOpen, 30, kAnyTask), 3000);
    // Counting as price 0, suit 3001 loses the comparison with 2 but is still offered in slot 1.
    f.pays.mutable_pays(1)->set_id(9999); // the second pack's product is missing: price 0
    EXPECT_EQ(f.Rotation().SuitOfSlot(0, f.kOpen, 30, kAnyTask), 3000);
    EXPECT_EQ(f.Rotation().SuitOfSlot(1, f.kOpen, 30, kAnyTask), 3001);

    // With one pack both positions of the pair would be the same suit, so slot 1 stays empty in
    // place of showing it twice.
    const ReturnFixture one(1);
    EXPECT_EQ(one.Rotation().SuitOfSlot(0, one.kOpen + 5 * kDay, 30, kAnyTask), 3000);
    EXPECT_EQ(one.Rotation().SuitOfSlot(1, one.kOpen, 30, kAnyTask), 0);
}

// Level and task must both be met: level 1 fails with the task done, and level 2 fails without it.
TEST(ReturnPacks, OpenTestAndAPeriodOfZeroClosesTheRow) {
    ReturnFixture f(2);
    auto* c = f.conditions.mutable_conditions(0);
    c->set_level_condition(2);
    c->set_task_condition(11103);
    EXPECT_FALSE(f.Rotation().IsOpen(f.kOpen, 1, kAnyTask));
    EXPECT_TRUE(f.Rotation().IsOpen(f.kOpen, 2, kAnyTask));
    EXPECT_FALSE(f.Rotation().IsOpen(f.kOpen, 2, [](int32_t) { return false; }));
    c->set_levelgift_close(true);
    EXPECT_FALSE(f.Rotation().IsOpen(f.kOpen, 2, kAnyTask));
    c->set_levelgift_close(false);

    // No number of elapsed periods can be worked out from a length of zero, so the row counts as
    // closed: no suit, no time left. A negative length is treated alike.
    c->set_levelgift_time(0);
    const auto closed = f.Rotation();
    EXPECT_FALSE(closed.IsOpen(f.kOpen + 10 * kDay, 30, kAnyTask));
    EXPECT_EQ(closed.SuitOfSlot(0, f.kOpen + 10 * kDay, 30, kAnyTask), 0);
    EXPECT_EQ(closed.TimeLeft(f.kOpen + 10 * kDay), 0);
    c->set_levelgift_time(-3);
    EXPECT_EQ(f.Rotation().TimeLeft(f.kOpen + 10 * kDay), 0);

    // The period is valid again, so the cleared opening time alone closes the row.
    c->set_levelgift_time(1);
    c->clear_levelgift_opentime();
    EXPECT_FALSE(f.Rotation().IsOpen(f.kOpen, 30, kAnyTask)) << "a row without an opening time is closed";
    // An empty condition table is closed too. The temporary table lives until the end of the full
    // expression, long enough for the IsOpen call.
    EXPECT_FALSE(ReturnPackRotation(cfg::PBNewReturnPackConditions(), f.packs, f.pays).IsOpen(f.kOpen, 30, kAnyTask));
}

TEST(ThemePacks, GoodsRunningUnlockSoldOutAndMembership) {
    cfg::PBThemePackData pack;
    pack.set_version(3);
    pack.set_unlock_level(15);
    pack.set_unlock_task(11103);
    pack.set_goods_id("1;x;2");
    // The entry "x" is not a number and is dropped, while the valid ids around it are kept.
    EXPECT_EQ(ThemePackGoodsIds(pack), (std::vector<int32_t>{1, 2}));
    // Both ends are excluded: the pack runs from second 101 to 199.
    EXPECT_FALSE(ThemePackRunning(100, 200, 100));
    EXPECT_TRUE(ThemePackRunning(100, 200, 101));
    EXPECT_FALSE(ThemePackRunning(100, 200, 200));
    // Either way unlocks the pack: level 15 without the task, or the task at level 3.
    EXPECT_TRUE(ThemePackUnlocked(pack, 15, [](int32_t) { return false; }));
    EXPECT_TRUE(ThemePackUnlocked(pack, 3, [](int32_t id) { return id == 11103; }));
    EXPECT_FALSE(ThemePackUnlocked(pack, 3, [](int32_t) { return false; }));

    // Purchases are pairs of version and goods id. The pack has version 3, so {2, 2} does not
    // count for its goods 2.
    std::set<std::pair<int32_t, int32_t>> bought = {{3, 1}, {2, 2}};
    const auto isBought = [&bought](int32_t version, int32_t goods) { return bought.count({version, goods}) != 0; };
    EXPECT_FALSE(ThemePackSoldOut(pack, isBought)) << "goods 2 was bought under another version";
    bought.insert({3, 2});
    EXPECT_TRUE(ThemePackSoldOut(pack, isBought));
    pack.set_goods_id("a;b");
    // The sold-out test looks for goods not yet bought. An empty list has none, so the answer is
    // yes.
    EXPECT_TRUE(ThemePackSoldOut(pack, isBought)) << "no valid goods: sold out from the start";

    pack.set_goods_id("1");
    cfg::PBThemePackGoods goods;
    (*goods.mutable_config())[1].set_pack_id(3300);
    cfg::PBKxMakeUpSuits suits;
    auto* suit = suits.add_suits();
    suit->set_id(3300);
    suit->add_items(3021);
    // Membership follows a chain: goods 1 leads to pack_id 3300, and suit 3300 contains item 3021.
    // The pack id itself and the items of its suit both count, and 3022 is neither.
    EXPECT_TRUE(ItemInThemePack(pack, goods, suits, 3300));
    EXPECT_TRUE(ItemInThemePack(pack, goods, suits, 3021));
    EXPECT_FALSE(ItemInThemePack(pack, goods, suits, 3022));
}

} // namespace
} // namespace orvel::schema::config
