// The birthday packs over the player state's fixture: the room windows, a new window offering both packs
// again, the bought marks and the right pack's bonus recorded in the purchase's own save, and what the panel
// lists of a pack.

#include "player/Grants.h"
#include "player/PlayerFixture.h"
#include "shop/birthday/BirthdayGiftController.h"
#include "shop/birthday/UIBirthdayGift.h"

#include <gtest/gtest.h>

namespace orvel::shop::birthday {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using player::test::PlayerFixture;
using player::test::Table;
namespace items = player::test::items;

// Turns Unix seconds into ticks of 100 nanoseconds counted from the year 1: the first number is
// the seconds from there to 1970, the second the ticks in a second. Ticks(0) is
// 621'355'968'000'000'000.
int64_t Ticks(int64_t unix) {
    return (unix + 62'135'596'800LL) * 10'000'000LL;
}
// Room 1: 2027-03-01 00:00:00 to 2027-03-10 23:59:59 UTC; room 2: from 2027-04-01 00:00:00 on.
constexpr int64_t kRoom1Open = 1'803'859'200;
// Ten days less one second after the opening: 863'999 seconds.
constexpr int64_t kRoom1End = 1'804'723'199;
constexpr int64_t kRoom2Open = 1'806'537'600;

// Builds two rooms with two packs each; within a room the first row is the left pack and the
// second the right. Pack 502 carries 3 bombs, while 602 names the bomb with a count of 0, which
// must grant none.
std::vector<orvel::test::FixtureAsset> Tables() {
    cfg::PBLimitedRoomData rooms;
    const struct {
        int32_t id;
        const char *open, *end;
    } windows[] = {{1, "2027-03-01 00:00:00", "2027-03-10 23:59:59"},
                   {2, "2027-04-01 00:00:00", "2036-12-31 23:59:59"}};
    for (const auto& w : windows) {
        cfg::PBLimitedRoom* room = rooms.add_limitedroom();
        room->set_id(w.id);
        room->set_opentime(w.open);
        room->set_endtime(w.end);
    }
    cfg::PBGiftPack packs;
    const struct {
        int32_t version, pay, token, tokenNum;
    } rows[] = {{1, 501, 0, 0}, {1, 502, items::kBomb, 3}, {2, 601, 0, 0}, {2, 602, items::kBomb, 0}};
    for (const auto& r : rows) {
        cfg::BirthdayGift* gift = packs.add_gifts();
        gift->set_activityversion(r.version);
        gift->set_payid(r.pay);
        gift->set_tokentype(r.token);
        gift->set_tokennum(r.tokenNum);
    }
    cfg::PBKxPays pays;
    // Product 1001 can be paid for but belongs to no pack, which makes it the case of an unrelated
    // purchase.
    for (const int32_t id : {501, 502, 601, 602, 1001}) {
        cfg::PBKxPay* pay = pays.add_pays();
        pay->set_id(id);
        pay->set_price(2.99f);
        pay->set_diamond(100);
    }
    return {Table("PBLimitedRoomData", rooms), Table("PBGiftPack", packs), Table("PBKxPays", pays)};
}

class BirthdayGift : public ::testing::Test {
protected:
    BirthdayGift() : fixture(Tables()) {}

    // Puts a saved record in the store first and loads the player from it, so a test can begin
    // with an earlier window and its marks. A recordedStart of 0 stands for no window seen yet.
    // Each call makes a new player, so the grant hook is installed again, and tests use only the
    // latest controller.
    BirthdayGiftController& Load(int64_t recordedStart = 0, std::initializer_list<int32_t> bought = {}) {
        cfg::PBKxPlayer record = fixture.store.CreateDefaultPlayerData();
        record.mutable_birthdaygift()->set_lastrefreshtime(recordedStart);
        for (const int32_t pack : bought) {
            (*record.mutable_birthdaygift()->mutable_has_buy())[pack] = 1;
        }
        fixture.store.stored = record;
        player::FeatureFactories factories;
        factories.Set(player::FeatureSlot::BirthdayGiftController, [this](player::PlayerData& p) {
            // The clock reads the fixture's member at each call, so a test moves time by assigning
            // to now.
            return std::make_unique<BirthdayGiftController>(
                BirthdayGiftContext{.player = p, .configs = *fixture.configs, .utcNowTicks = [this] { return now; }});
        });
        player::PlayerData& made = fixture.MakeLoaded(std::move(factories));
        InstallBirthdayGrantHook(made);
        return *BirthdayGiftController::Of(made);
    }
    // The id must be one of the rows in Tables; any other would leave a null pointer in the list
    // passed to the grant.
    void Buy(int32_t payId) {
        const cfg::PBKxPay* pay = nullptr;
        for (const cfg::PBKxPay& row : fixture.configs->Get<cfg::PBKxPays>()->pays()) {
            pay = row.id() == payId ? &row : pay;
        }
        const cfg::PBKxPay* rows[] = {pay};
        // The counter gives each purchase its own order id, so buying twice in a test makes
        // "GPA.1" and "GPA.2", not one order repeated.
        player::Grants(*fixture.player)
            .PurchaseCompleted(player::ESDKType::Google, rows, "GPA." + std::to_string(++m_orders));
    }
    // Reads what was written to the store rather than the live player, so a change that was never
    // saved does not show. The store must hold a record first, which Load sees to.
    const cfg::PBKxPlayer::BirthdayGift& Saved() const { return fixture.store.stored->birthdaygift(); }

    int64_t now = Ticks(kRoom1Open + 3600);
    PlayerFixture fixture;
    int m_orders = 0;
};

TEST_F(BirthdayGift, ARoomWindowIncludesBothItsEnds) {
    // Version 0 means that no room is open. The first case is a single tick before the opening,
    // and the last second of room 1 still counts while the next one does not.
    const struct {
        const char* name;
        int64_t at;
        int32_t version;
    } cases[] = {{"before room 1", Ticks(kRoom1Open) - 1, 0},
                 {"room 1 opens", Ticks(kRoom1Open), 1},
                 {"room 1's last second", Ticks(kRoom1End), 1},
                 {"between the rooms", Ticks(kRoom1End + 1), 0},
                 {"room 2", Ticks(kRoom2Open + 60), 2}};
    for (const auto& c : cases) {
        now = c.at;
        EXPECT_EQ(Load().GetAvailableActivityVersion(), c.version) << c.name;
    }
}

TEST_F(BirthdayGift, ANewWindowOffersBothPacksAgainAndTheSameWindowKeepsTheMarks) {
    now = Ticks(kRoom2Open + 60);
    // The record says both packs were bought in room 1, but the clock is in room 2, so the marks
    // have to go.
    BirthdayGiftController& later = Load(Ticks(kRoom1Open), {1, 2});
    later.LazyInit();
    EXPECT_TRUE(Saved().has_buy().empty());
    // The window's opening is stored, not the current time 60 seconds later; that lets a later
    // load recognise the same window by comparing starts.
    EXPECT_EQ(Saved().lastrefreshtime(), Ticks(kRoom2Open));

    // With the recorded start equal to room 2's opening, the mark is kept, and one pack of two
    // does not complete the offer.
    BirthdayGiftController& same = Load(Ticks(kRoom2Open), {1});
    same.LazyInit();
    EXPECT_EQ(Saved().has_buy().size(), 1u);
    EXPECT_FALSE(same.IsCompleted());
}

TEST_F(BirthdayGift, APurchaseRecordsItsPackAndTheRightPacksBonusInTheGrantsSave) {
    const struct {
        const char* name;
        int64_t at;
        int32_t payId;
        std::vector<int32_t> bought;
        int32_t bombs;
    } cases[] = {
        {"room 1's left pack", Ticks(kRoom1Open + 60), 501, {1}, 0},
        {"room 1's right pack with 3 bombs", Ticks(kRoom1Open + 60), 502, {2}, 3},
        {"room 2's right pack, its bonus count 0", Ticks(kRoom2Open + 60), 602, {2}, 0},
        {"another product", Ticks(kRoom1Open + 60), 1001, {}, 0},
        {"room 1's pack outside its window", Ticks(kRoom2Open + 60), 502, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        now = c.at;
        Load();
        // Both baselines are taken after Load, so saves and props from loading are not counted as
        // the purchase's.
        const int32_t bombs = fixture.player->GetProp(items::kBomb);
        const int saves = fixture.store.saves;
        Buy(c.payId);
        // A second save would mean that the mark or the bonus was written apart from the grant,
        // and could be lost without it.
        EXPECT_EQ(fixture.store.saves - saves, 1) << "one save: the grant's";
        std::vector<int32_t> bought;
        // The map has no fixed order, but a case expects at most one pack, so the keys need no
        // sorting.
        for (const auto& [pack, mark] : Saved().has_buy()) {
            bought.push_back(pack);
        }
        EXPECT_EQ(bought, c.bought);
        EXPECT_EQ(fixture.player->GetProp(items::kBomb) - bombs, c.bombs);
    }
}

TEST_F(BirthdayGift, BothPacksBoughtCompleteTheOfferAndItsEntriesHide) {
    BirthdayGiftController& birthday = Load();
    std::vector<bool> raised;
    // The event is static and the callback refers to a local list, so it has to be removed before
    // the test ends.
    const player::EventId id =
        BirthdayGiftController::OnBirthdayGiftChanged.Add([&](bool show) { raised.push_back(show); });
    // With both packs still on sale, an update raises nothing.
    birthday.OnUpdate();
    EXPECT_TRUE(raised.empty());
    Buy(501);
    Buy(502);
    EXPECT_TRUE(birthday.IsCompleted());
    EXPECT_EQ(birthday.GetSurplusTime().Ticks(), 0);
    birthday.OnUpdate();
    BirthdayGiftController::OnBirthdayGiftChanged.Remove(id);
    // Exactly one call, with false: the two purchases and the update together tell the entries to
    // hide once.
    EXPECT_EQ(raised, (std::vector<bool>{false}));
}

// PackList is called without a panel or a player, so the pay row is filled by hand. Only slots 1
// and 9 are set, to show that empty slots keep their places and that slot 9 is left out.
TEST(BirthdayPackList, DiamondsThenTheBonusThenSlotsOneToEight) {
    cfg::PBKxPay pay;
    pay.set_diamond(200);
    pay.set_item_id1(5);
    pay.set_item_num1(2);
    pay.set_item_id9(7);
    pay.set_item_num9(1);
    const auto list = UIBirthdayGift::PackList(pay, std::pair{90, 30});
    // One entry for diamonds, one for the bonus and eight for the slots make 10. It is asserted
    // because the lines below index into the list.
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[0], (std::pair{11, 200}));
    EXPECT_EQ(list[1], (std::pair{90, 30}));
    EXPECT_EQ(list[2], (std::pair{5, 2}));
    for (const auto& entry : list) {
        EXPECT_NE(entry.first, 7) << "slot 9 is granted, not listed";
    }
    // Without the bonus entry the same row gives 1 + 8 = 9.
    EXPECT_EQ(UIBirthdayGift::PackList(pay, std::pair{90, 0}).size(), 9u) << "a bonus count of 0 shows none";
}

} // namespace
} // namespace orvel::shop::birthday
