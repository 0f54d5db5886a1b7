// The level gift packs under a manual UTC clock: the weekend window and its Friday anchor, each kind's
// purchase rule and the shared cooldown, the offer conditions, the product chosen by recent spending, and
// what the controller hands out per place and keeps in the save.

#include "LevelFixture.h"

#include "platform/core/Log.h"
#include "schema/player/LevelGiftPackRecord.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"

#include "PBKxActivity.pb.h"
#include "PBKxPay.pb.h"
#include "PBTriggerPack.pb.h"

namespace orvel::ui::level::test {
namespace {

using platform::DateTime;
using platform::DateTimeKind;
namespace rec = schema::player;

// 2026-01-02 is a Friday.
DateTime Utc(int day, int hour, int minute = 0) {
    // Year and month are fixed, so tests name only the day: 2 and 9 are Fridays, 5 is a Monday.
    return DateTime(2026, 1, day, hour, minute, 0, DateTimeKind::Utc);
}

// Builds a row that shares nothing with its neighbours: id 1 gets 10 for both cooldown keys, id 2
// gets 20. Tests that need a shared type or group copy the key over, and weekend rows set sort_cd
// to 1, which id * 10 cannot produce.
cfg::PBTriggerPackItem Row(int32_t id, std::string_view instance) {
    cfg::PBTriggerPackItem row;
    row.set_id(id);
    row.set_instance(std::string(instance));
    row.set_pru_cd(id * 10);
    row.set_sort_cd(id * 10);
    // A product the fixture's pay table contains; the product test replaces it with 0 or an id
    // that is absent.
    row.set_gift_id1(4001);
    row.set_panel("UI_LevelGiftPack_1");
    return row;
}

// Holds the config tables and the controller under test, which is given pointers to those tables.
// The controller is declared last, so it is destroyed before the tables it points to. A test fills
// the rows, calls Make, and only then uses Pack; the player's record belongs to the base fixture
// and survives every Make.
class GiftPackTest : public LevelFixture {
protected:
    GiftPackTest() {
        auto add = [this](int32_t id, float price) {
            cfg::PBKxPay* pay = m_pays.add_pays();
            pay->set_id(id);
            pay->set_price(price);
        };
        // First in the table and in no spending bracket, so a result of 4000 can only come from
        // the fallback to the first product.
        add(4000, 0.99f);
        add(4001, 1.99f);
        add(4002, 4.99f);
        add(4003, 9.99f);
        // The range is stored as two entries, low and then high. The brackets below touch, and the
        // product test expects a total of exactly 5 to fall in the upper one.
        const auto bracket = [this](float low, float high, int32_t giftId) {
            cfg::PBWeekendGiftItem* item = m_weekend.add_items();
            item->add_pay_range(low);
            item->add_pay_range(high);
            item->set_gift_id(giftId);
        };
        bracket(0, 5, 4001);
        bracket(5, 20, 4002);
        bracket(20, 100, 4003);
        // Only the number of rewards matters here: with three of them, the streak condition is
        // expected to hold at a streak of 3 and not at 2.
        m_streak.add_rewards();
        m_streak.add_rewards();
        m_streak.add_rewards();
        m_rates.clear();
        SetLevel(30);
        SetNow(Utc(5, 12)); // a Monday
    }

    void SetNow(DateTime t) { m_players.clock.SetUtcNow(t); }
    void AddRow(const cfg::PBTriggerPackItem& row) {
        auto* entry = m_table.add_items();
        entry->set_key(row.id());
        *entry->mutable_value() = row;
    }
    // Rebuilds the rate table from m_rates and replaces the controller, so changes to m_rates take
    // effect only through another Make. Calling it again stands for a later start of the game:
    // controller state is gone, the saved record stays. References from an earlier Make or Pack
    // are invalid afterwards.
    Match3GiftPackCtr& Make() {
        m_rateTable.Clear();
        for (const auto& [level, rate] : m_rates) {
            (*m_rateTable.mutable_level_rates())[level].set_level_rate(rate);
        }
        m_ctr = std::make_unique<Match3GiftPackCtr>(
            Player(),
            GiftPackTables{
                .packs = &m_table, .pays = &m_pays, .weekend = &m_weekend, .rates = &m_rateTable, .streak = &m_streak});
        return *m_ctr;
    }
    const Match3BaseGiftPack& Pack(int32_t id) {
        const Match3BaseGiftPack* pack = m_ctr->FindPack(id);
        // A non-void function cannot use ASSERT_NE, so execution goes on to the return. Pass only
        // ids that have a pack; tests that expect none call FindPack directly.
        EXPECT_NE(pack, nullptr) << id;
        return *pack;
    }
    cfg::PBKxPlayer::Match3GiftPackData& Record() { return *Player().Data()->mutable_match3giftpackdata(); }
    // Writes the record directly instead of going through OnBuyGiftPack, so a purchase can be
    // dated freely. There is one time per id, and a second call overwrites the first.
    void Bought(int32_t id, DateTime when) { (*Record().mutable_buygiftpacks())[id] = rec::ToTimestamp(when); }
    // Appends an entry, so several payments add up, unlike the single time per pack in Bought.
    void Paid(float price, DateTime when) {
        auto* entry = Record().add_lastpayrecord();
        *entry->mutable_time() = rec::ToTimestamp(when);
        entry->set_price(price);
    }

    cfg::PBTriggerPack m_table;
    cfg::PBKxPays m_pays;
    cfg::PBWeekendGift m_weekend;
    cfg::PBWinningStreakReward m_streak;
    std::map<int32_t, float> m_rates;
    cfg::PBLevelRates m_rateTable;
    std::unique_ptr<Match3GiftPackCtr> m_ctr;
};

TEST_F(GiftPackTest, TheWeekendWindowRunsFromFridaysOpeningHourForItsDuration) {
    cfg::PBTriggerPackItem weekly = Row(1, "Match3NormalPayGiftPack");
    weekly.set_sort_cd(1);
    weekly.set_open_hour(12);
    weekly.set_duration(259200); // three days: to Monday 12:00
    AddRow(weekly);
    Make();
    struct Case {
        DateTime now;
        bool valid;
        DateTime anchor;
    };
    // Anchors are Friday midnights; the opening hour is not part of them, which is why the end
    // time below adds it separately.
    const DateTime friday = Utc(2, 0);
    const DateTime nextFriday = Utc(9, 0);
    for (const Case& c : {
             Case{Utc(1, 23, 59), false, friday},    // Thursday looks ahead
             Case{Utc(2, 11, 59), false, friday},    // Friday before the opening hour
             Case{Utc(2, 12, 0), true, friday},      // opening
             Case{Utc(3, 8, 0), true, friday},       // Saturday
             Case{Utc(4, 23, 59), true, friday},     // Sunday
             Case{Utc(5, 11, 59), true, friday},     // Monday looks back
             Case{Utc(5, 12, 0), false, friday},     // window over
             Case{Utc(6, 9, 0), false, nextFriday},  // Tuesday to Thursday: the coming Friday
             Case{Utc(8, 23, 0), false, nextFriday}, //
         }) {
        SCOPED_TRACE(c.now.ToString());
        // Only the clock moves between cases; the controller stays the same, so the pack has to
        // work out its window on each call.
        SetNow(c.now);
        EXPECT_EQ(Pack(1).IsValid(), c.valid);
        EXPECT_EQ(Pack(1).GetWeekPackStartTime(), c.anchor);
        // 12 * 3600 + 259200 is 302400 seconds, or 3.5 days after Friday 00:00, which is Monday
        // 12:00. The end follows the anchor, so on Tuesday it already belongs to the coming
        // window.
        EXPECT_EQ(Pack(1).GetEndTime(), rec::AddSecondsClamped(c.anchor, 12 * 3600 + 259200));
    }
    SetNow(Utc(4, 12));
    EXPECT_EQ(Pack(1).GetSurplusTime().TotalSeconds(), 24 * 3600.0) << "Sunday noon: a day to Monday noon";
}

TEST_F(GiftPackTest, EachKindHasItsOwnPurchaseRule) {
    struct Case {
        const char* kind;
        // Also the row id the purchase is recorded under, since the loop builds rows 1, 2 and 3 in
        // these roles.
        int32_t boughtId; // 1: this pack, 2: another pack of the same buy type, 3: of the same group
        double daysAgo;
        bool valid;
    };
    const Case cases[] = {
        {"Match3TryPayGiftPack", 1, 300, false},         // once bought, never again
        {"Match3TryPayGiftPack", 2, 1, true},            // another pack of its type does not count
        {"Match3TypeTryPayGiftPack", 2, 300, false},     // its type was bought
        {"Match3TypeTryPayGiftPack", 3, 1, true},        // the group's cooldown is not this kind's
        {"Match3NormalPayGiftPack", 1, 6.99, false},     // within 7 days
        {"Match3NormalPayGiftPack", 1, 7, true},         // back after 7 days
        {"Match3NormalPayGiftPack", 2, 1, true},         // the type does not count
        {"Match3NormalPayGiftPack", 3, 6.99, false},     // the group's 7 days
        {"Match3TypeNormalPayGiftPack", 2, 6.99, false}, // its type within 7 days
        {"Match3TypeNormalPayGiftPack", 2, 7.01, true},  //
        {"Match3TypeNormalPayGiftPack", 3, 2, false},    // the group's 7 days
        {"Match3TypeNormalPayGiftPack", 3, 8, true},     //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " bought " + std::to_string(c.boughtId) + " " + std::to_string(c.daysAgo));
        m_table.Clear();
        cfg::PBTriggerPackItem pack = Row(1, c.kind);
        cfg::PBTriggerPackItem sameType = Row(2, "Match3TryPayGiftPack");
        // Row 2 now shares the buy type 10 but keeps its own group 20, so a purchase of it can
        // block pack 1 only through the type.
        sameType.set_pru_cd(pack.pru_cd());
        cfg::PBTriggerPackItem sameGroup = Row(3, "Match3TryPayGiftPack");
        // The reverse of row 2: the group 10 is shared, the buy type stays 30.
        sameGroup.set_sort_cd(pack.sort_cd());
        AddRow(pack);
        AddRow(sameType);
        AddRow(sameGroup);
        // The record outlives each pass of the loop, so without this an earlier case's purchase
        // would block later ones.
        Record().clear_buygiftpacks();
        // Fractions of a day test the edge: 6.99 days is about 603936 seconds, 864 short of the
        // 604800 in 7 days, so the pack is still blocked. Exactly 7 days is expected to be enough.
        Bought(c.boughtId, rec::AddSecondsClamped(Utc(20, 12), static_cast<int64_t>(-c.daysAgo * 86400)));
        // A purchase of an id no longer in the table is ignored by every rule.
        Bought(99, Utc(20, 11));
        SetNow(Utc(20, 12));
        Make();
        EXPECT_EQ(Pack(1).IsValid(), c.valid);
    }
}

TEST_F(GiftPackTest, AWeekendPurchaseCountsFromItsFridayAndClearsAtTheNextFriday) {
    cfg::PBTriggerPackItem weekly = Row(1, "Match3NormalPayGiftPack");
    weekly.set_sort_cd(1);
    weekly.set_open_hour(0);
    weekly.set_duration(3 * 86400);
    AddRow(weekly);
    Make();
    SetNow(Utc(4, 15)); // Sunday
    m_ctr->OnBuyGiftPack(Pack(1));
    // Bought on Sunday 15:00 but stored as Friday 00:00. The 7 days then end on the next Friday at
    // 00:00; counted from Sunday they would run to the 11th at 15:00 and cover most of the next
    // window.
    EXPECT_EQ(rec::LastGiftPackPurchase(*Player().Data(), 1), Utc(2, 0));
    EXPECT_FALSE(Pack(1).IsValid());
    SetNow(Utc(8, 23, 59));
    EXPECT_FALSE(Pack(1).IsValid()) << "Thursday: outside the window anyway";
    SetNow(Utc(9, 0));
    EXPECT_TRUE(Pack(1).IsValid()) << "the next Friday 00:00";

    // Row 2 keeps its sort_cd of 20 and has no weekend window, so it shows the contrast: its
    // purchase time is not moved to a Friday.
    cfg::PBTriggerPackItem normal = Row(2, "Match3NormalPayGiftPack");
    AddRow(normal);
    Make();
    SetNow(Utc(4, 15));
    m_ctr->OnBuyGiftPack(Pack(2));
    EXPECT_EQ(rec::LastGiftPackPurchase(*Player().Data(), 2), Utc(4, 15)) << "other packs: the moment itself";
}

TEST_F(GiftPackTest, TheLastConfiguredConditionDecidesAndTheLevelGateIsFinal) {
    // The fail thresholds expected below fit rounding halves to the even number: 2.5 gives 2 and
    // 3.5 gives 4. Rounding half up would ask for 3 at the first rate, and truncating would accept
    // 3 at the second.
    m_rates = {{30, 2.5f}, {31, 3.5f}};
    struct Case {
        const char* what;
        // Edits the config row before the controller is built, while `state` changes the player
        // afterwards.
        std::function<void(cfg::PBTriggerPackItem&)> row;
        std::function<void()> state;
        bool valid;
    };
    const auto fails = [this](int32_t level, int32_t n) {
        // The returned closure runs later, inside the case loop, so level and n are captured by
        // value.
        return [this, level, n] {
            SetLevel(level);
            Record().set_playerfailednum(n);
        };
    };
    const auto props = [this](std::vector<int32_t> empty) {
        return [this, empty] {
            // Sets all four boosters each time, 0 for the listed ids and 2 for the rest, so no
            // count is left over from an earlier case. With a condition of -1, two empty ones are
            // needed: {5} fails, {6, 8} passes.
            for (int32_t id : {5, 6, 7, 8}) {
                Player().SetProp(id, std::find(empty.begin(), empty.end(), id) != empty.end() ? 0 : 2);
            }
        };
    };
    const auto interval = [](cfg::PBTriggerPackItem& r) { r.set_interval_condition(1); };
    const auto boosters = [](cfg::PBTriggerPackItem& r) { r.set_boosters_condition(-1); };
    const Case cases[] = {
        {"rate 2.5 needs 2 fails", interval, fails(30, 2), true},
        {"rate 2.5, 1 fail", interval, fails(30, 1), false},
        {"rate 3.5 needs 4 fails", interval, fails(31, 3), false},
        {"rate 3.5, 4 fails", interval, fails(31, 4), true},
        {"no rate row", interval, fails(32, 50), false},
        {"lives below", [](auto& r) { r.set_heart_condition(10); }, [this] { Player().SetLife(9); }, true},
        {"lives at", [](auto& r) { r.set_heart_condition(10); }, [this] { Player().SetLife(10); }, false},
        {"diamonds low without unlimited lives", [](auto& r) { r.set_dimond_condition(100); }, [] {}, false},
        {"streak at the table's length", [](auto& r) { r.set_buff_condition(1); },
         [this] { Player().Data()->set_winningstreak(3); }, true},
        {"streak below", [](auto& r) { r.set_buff_condition(1); }, [this] { Player().Data()->set_winningstreak(2); },
         false},
        {"one in-level booster used up", boosters, props({5}), false},
        {"two used up", boosters, props({6, 8}), true},
        {"an item id used up", [](auto& r) { r.set_boosters_condition(7); }, props({7}), true},
        {"an item id owned", [](auto& r) { r.set_boosters_condition(7); }, props({}), false},
        {"lives decide over a failing fail count",
         [](auto& r) {
             // Zero fails do not reach the threshold of 2, yet 5 lives are below 10. The pack is
             // valid, so the later lives check replaces the earlier result.
             r.set_interval_condition(1);
             r.set_heart_condition(10);
         },
         [&] {
             fails(30, 0)();
             Player().SetLife(5);
         },
         true},
        {"boosters decide over held lives",
         [](auto& r) {
             // 50 lives fail the limit of 10, but two empty boosters pass, so boosters have the
             // last word over lives.
             r.set_heart_condition(10);
             r.set_boosters_condition(-1);
         },
         [&] {
             Player().SetLife(50);
             props({5, 6})();
         },
         true},
        {"the level gate is final",
         [](auto& r) {
             // Level 30 is below 40. The empty boosters would pass on their own, so a false result
             // shows that no later condition can overturn the gate.
             r.set_lv_condition(40);
             r.set_boosters_condition(-1);
         },
         props({5, 6}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_table.Clear();
        // The rate cases move the player to levels 31 and 32; the rest rely on 30. Lives, boosters
        // and fails are not reset, so a case sets those its row depends on.
        SetLevel(30);
        cfg::PBTriggerPackItem row = Row(1, "Match3TryPayGiftPack");
        c.row(row);
        AddRow(row);
        Make();
        // Applied after Make, so the pack must judge the player as of the IsValid call and not as
        // of its creation.
        c.state();
        EXPECT_EQ(Pack(1).IsValid(), c.valid);
    }
}

TEST_F(GiftPackTest, TheProductFollowsTheLastElevenDaysOfSpendingInUtc) {
    cfg::PBTriggerPackItem fixed = Row(1, "Match3NormalPayGiftPack");
    cfg::PBTriggerPackItem bySpend = Row(2, "Match3NormalPayGiftPack");
    // Zero names no fixed product, which leaves the choice to the spending brackets.
    bySpend.set_gift_id1(0);
    cfg::PBTriggerPackItem missing = Row(3, "Match3NormalPayGiftPack");
    missing.set_gift_id1(777);
    AddRow(fixed);
    AddRow(bySpend);
    AddRow(missing);
    struct Case {
        std::vector<std::pair<float, double>> paid; // price, days before now
        int32_t product;
    };
    const Case cases[] = {
        {{}, 4001},
        {{{4.99f, 1}}, 4001},
        {{{2.5f, 1}, {2.5f, 10.9}}, 4002},   // exactly 5: the next bracket
        {{{4.99f, 1}, {9.0f, 11.01}}, 4001}, // older than 11 days: not counted
        {{{19.99f, 2}}, 4002},
        {{{50, 0}, {60, 3}}, 4000}, // beyond every bracket: the first product of the table
    };
    const DateTime now = Utc(20, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        Record().clear_lastpayrecord();
        for (const auto& [price, days] : c.paid) {
            // The age limit shows in the case with 9.0 paid 11.01 days ago: counting it would
            // total 13.99 and give 4002, while 4.99 alone gives 4001.
            Paid(price, rec::AddSecondsClamped(now, static_cast<int64_t>(-days * 86400)));
        }
        SetNow(now);
        Make();
        ASSERT_NE(Pack(2).GetGiftPackPayConfig(), nullptr);
        EXPECT_EQ(Pack(2).GetGiftPackPayConfig()->id(), c.product);
    }
    // The controller is still that of the last case, with 110 spent, and the fixed product is
    // unaffected by it.
    EXPECT_EQ(Pack(1).GetGiftPackPayConfig()->id(), 4001);
    EXPECT_EQ(Pack(3).GetGiftPackPayConfig(), nullptr) << "no such product";
}

TEST_F(GiftPackTest, CreationPrunesPayRecordsOlderThanElevenDaysInUtc) {
    AddRow(Row(1, "Match3TryPayGiftPack"));
    const DateTime now = Utc(20, 6);
    // One second past the limit, while the next payment is a minute inside it. The prices 1 and 2
    // tell which entry survived.
    Paid(1, rec::AddSecondsClamped(now, -11 * 86400 - 1));
    Paid(2, rec::AddSecondsClamped(now, -11 * 86400 + 60));
    SetNow(now);
    // Pruning is part of building the controller, so the clock and both payments have to be in
    // place before this.
    Make();
    ASSERT_EQ(Record().lastpayrecord_size(), 1);
    EXPECT_EQ(Record().lastpayrecord(0).price(), 2);
}

TEST_F(GiftPackTest, PlacesOfferTheirFirstValidPackBySequence) {
    // Added first but with the higher sequence, so table order and sequence disagree and only
    // sorting by sequence puts pack 2 ahead.
    cfg::PBTriggerPackItem late = Row(1, "Match3NormalPayGiftPack");
    late.add_location(2);
    late.set_sequence(5);
    cfg::PBTriggerPackItem early = Row(2, "Match3NormalPayGiftPack");
    early.add_location(2);
    early.add_location(3);
    early.set_sequence(1);
    // Makes pack 2 valid only below 10 lives, which lets the test switch it off through the
    // player's lives alone.
    early.set_heart_condition(10);
    cfg::PBTriggerPackItem unknown = Row(3, "Match3FancyGiftPack");
    unknown.add_location(2);
    AddRow(late);
    AddRow(early);
    AddRow(unknown);
    // Must exist before Make, because the unknown kind is reported while the controller is built.
    platform::log::Capture capture;
    Make();
    EXPECT_EQ(capture.Count("names no pack class"), 1);
    EXPECT_EQ(m_ctr->FindPack(3), nullptr);
    Player().SetLife(5);
    // Compares addresses: the place has to hand out the same pack object that FindPack returns.
    EXPECT_EQ(m_ctr->GetGiftPack(Match3GiftPackPopType::AddSteps), &Pack(2));
    EXPECT_EQ(m_ctr->GetGiftPack(Match3GiftPackPopType::AddLifes), &Pack(2));
    Player().SetLife(50);
    // With 50 lives pack 2 drops out. Place 2 falls back to pack 1, while place 3, which only pack
    // 2 lists, has nothing left.
    EXPECT_EQ(m_ctr->GetGiftPack(Match3GiftPackPopType::AddSteps), &Pack(1));
    EXPECT_EQ(m_ctr->GetGiftPack(Match3GiftPackPopType::AddLifes), nullptr);
    EXPECT_EQ(m_ctr->GetGiftPack(Match3GiftPackPopType::MainPop), nullptr) << "no pack for the place";
    EXPECT_EQ(Record().validpacks_size(), 0) << "only the main pack is kept";
}

TEST_F(GiftPackTest, APopOnceMainPackIsHandedOutOnceAndTheMainPackIsKeptInTheSave) {
    cfg::PBTriggerPackItem once = Row(1, "Match3NormalPayGiftPack");
    once.add_location(1);
    // Marks the pack as pop-once; its lower sequence makes it the first choice for the main place.
    once.set_not_pur(1);
    once.set_sequence(1);
    cfg::PBTriggerPackItem weekly = Row(2, "Match3NormalPayGiftPack");
    weekly.add_location(1);
    weekly.set_sequence(2);
    weekly.set_sort_cd(1);
    weekly.set_open_hour(0);
    weekly.set_duration(3 * 86400);
    AddRow(once);
    AddRow(weekly);
    SetNow(Utc(3, 10)); // Saturday
    Make();
    EXPECT_EQ(m_ctr->GetGiftPack(Match3GiftPackPopType::MainPop), &Pack(1));
    // The hand-out itself is recorded in the save, which is what keeps the pack from being offered
    // again.
    EXPECT_EQ(Record().popgiftpacks_size(), 1);
    EXPECT_TRUE(m_ctr->RegisterPop());
    EXPECT_EQ(m_ctr->GetGiftPack(Match3GiftPackPopType::MainPop), &Pack(2)) << "the pop-once pack is dropped";
    EXPECT_EQ(Record().weekendpacknum(), 2);
    // The key is the main place's location number, 1, and the value names the pack kept for it.
    ASSERT_EQ(Record().validpacks().count(1), 1u);
    EXPECT_EQ(Record().validpacks().at(1).id(), 2);
    // Friday the 2nd at 00:00 plus three days is Monday the 5th at 00:00.
    EXPECT_EQ(rec::FromTimestamp(Record().validpacks().at(1).endtime()), Utc(5, 0));

    // A new controller (a later start) keeps the main pack until its window ends, without choosing anew.
    Make();
    EXPECT_EQ(m_ctr->GetGiftPack(Match3GiftPackPopType::MainPop), &Pack(2));
    EXPECT_EQ(Record().weekendpacknum(), 2);
    // One second past the saved end time, so the next Make has to discard the entry.
    SetNow(Utc(5, 0, 1));
    Make();
    EXPECT_EQ(Record().validpacks_size(), 0) << "a window that ended is not restored";
    EXPECT_EQ(m_ctr->GetGiftPack(Match3GiftPackPopType::MainPop), nullptr);
}

TEST_F(GiftPackTest, TheMainPackPopsUpOncePerRunAndOncePerWindow) {
    // Has to come before Current is dereferenced on the next line, and stays alive for the whole
    // test because the controller queues its pop-up there.
    const ViewManagerInstall popViews;
    ViewManager& views = *ViewManagerInstall::Current();
    views.PopViewsMap[static_cast<int32_t>(ViewSourceType::MainTriggerGiftPack)] = 60; // the content's row
    cfg::PBTriggerPackItem weekly = Row(2, "Match3NormalPayGiftPack");
    weekly.add_location(1);
    // Listed for a second place as well, though the requests below all ask for the main one.
    weekly.add_location(2);
    weekly.set_sort_cd(1);
    weekly.set_duration(3 * 86400);
    AddRow(weekly);
    SetNow(Utc(3, 10));
    Make();
    // A feature's first pop-up waits in the first-open queue, later ones in the open queue.
    const auto queued = [&] {
        // Adding up both lists keeps the check independent of which queue the pop-up went into.
        const auto count = [](const ViewManager::ItemList& list) {
            return std::count_if(list.begin(), list.end(),
                                 [](const auto& item) { return item.first == ViewSourceType::MainTriggerGiftPack; });
        };
        return count(views.ActivityOpenList) + count(views.ActivityFirstOpenList);
    };
    ASSERT_NE(m_ctr->GetGiftPack(Match3GiftPackPopType::MainPop), nullptr);
    ASSERT_NE(m_ctr->GetGiftPack(Match3GiftPackPopType::MainPop), nullptr);
    EXPECT_EQ(queued(), 1) << "the fail panel and the lives panel both asked: one pop-up";

    // Shown: a later run does not queue this window again; the next window does.
    m_ctr->MarkMainPopShown(Pack(2));
    // Marking the pack as shown also takes its waiting entry out of the queue.
    EXPECT_EQ(queued(), 0);
    // The new controller remembers nothing of the last run, so the window's shown mark must come
    // from what outlives it.
    Make();
    ASSERT_NE(m_ctr->GetGiftPack(Match3GiftPackPopType::MainPop), nullptr);
    EXPECT_EQ(queued(), 0);
    // The 10th lies in the window that opened on Friday the 9th, so the mark for the window of the
    // 2nd no longer applies.
    SetNow(Utc(10, 10)); // the next Saturday
    Make();
    ASSERT_NE(m_ctr->GetGiftPack(Match3GiftPackPopType::MainPop), nullptr);
    EXPECT_EQ(queued(), 1);
}

TEST_F(GiftPackTest, TheWindowEndDropsTheKeptPackAndTellsTheHomeScreen) {
    cfg::PBTriggerPackItem weekly = Row(2, "Match3NormalPayGiftPack");
    weekly.add_location(1);
    weekly.set_sort_cd(1);
    weekly.set_duration(3 * 86400);
    AddRow(weekly);
    SetNow(Utc(3, 10));
    Make();
    ASSERT_EQ(m_ctr->GetGiftPack(Match3GiftPackPopType::MainPop), &Pack(2));
    int changed = 0;
    m_ctr->OnTriggerGiftPackChanged.Add([&] { ++changed; });
    SetNow(Utc(5, 0, 1));
    // The same controller lives through the end of the window, so the periodic update has to
    // notice it; in the save test above a new Make does that.
    m_ctr->OnUpdateTriggerGift();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(m_ctr->GetGiftPack(Match3GiftPackPopType::MainPop), nullptr);
}

TEST_F(GiftPackTest, TheFailCounterCountsLostLevelsUntilAWin) {
    AddRow(Row(1, "Match3TryPayGiftPack"));
    Make();
    // The counter lives in the saved record, in the same field the interval condition is tested
    // with, so lost levels count across restarts.
    m_ctr->AddFailNum();
    m_ctr->AddFailNum();
    EXPECT_EQ(Record().playerfailednum(), 2);
    m_ctr->ClearFailNum();
    EXPECT_EQ(Record().playerfailednum(), 0);
}

} // namespace
} // namespace orvel::ui::level::test
