// Purchases: grants with the doubling of the first mall diamonds after a clear, the records every product
// writes, each change event once after the last save, the once-per-order check, the grant hook and the
// failure guard; the small purchase records.

#include "player/PlayerFixture.h"
#include "player/ProgressFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace orvel::player::test {
namespace {

using namespace items;

cfg::PBKxPay Pay(int32_t id, float price, int32_t diamonds, cfg::EPayType type,
                 std::initializer_list<std::pair<int32_t, int32_t>> slots = {}) {
    cfg::PBKxPay pay;
    pay.set_id(id);
    pay.set_price(price);
    pay.set_diamond(diamonds);
    pay.set_type(type);
    int slot = 1;
    for (const auto& [item, num] : slots) {
        if (slot == 1) {
            pay.set_item_id1(item);
            pay.set_item_num1(num);
        } else {
            pay.set_item_id2(item);
            pay.set_item_num2(num);
        }
        ++slot;
    }
    return pay;
}

void Buy(PlayerData& player, std::initializer_list<const cfg::PBKxPay*> pays, std::string_view order = "",
         ESDKType kind = ESDKType::Google) {
    const std::vector<const cfg::PBKxPay*> list(pays);
    player.PurchaseCompleted(kind, list, order);
}

TEST(PlayerPurchases, TheFirstMallDiamondsAfterAClearAreDoubled) {
    struct Case {
        const char* name;
        bool bankRecord;
        std::vector<cfg::PBKxPay> pays; // bought one after the other
        int32_t diamondsGained;
        bool doubledOnce;
    };
    const Case cases[] = {
        {"FirstMallThenPlain",
         true,
         {Pay(1, 0.99f, 100, cfg::EPayType_Mall), Pay(2, 0.99f, 100, cfg::EPayType_Mall)},
         300,
         true},
        {"GiftPackNeverDoubled", true, {Pay(3, 0.99f, 100, cfg::EPayType_GiftPack)}, 100, false},
        {"GiftPackLeavesTheDoublingForTheMall",
         true,
         {Pay(3, 0.99f, 100, cfg::EPayType_GiftPack), Pay(1, 0.99f, 50, cfg::EPayType_Mall)},
         200,
         true},
        {"NoBankRecord", false, {Pay(1, 0.99f, 100, cfg::EPayType_Mall)}, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        if (c.bankRecord) {
            player.Data()->mutable_bankgiftpack();
        }
        const int32_t before = player.Diamond();
        for (const cfg::PBKxPay& pay : c.pays) {
            Buy(player, {&pay});
        }
        EXPECT_EQ(player.Diamond() - before, c.diamondsGained);
        EXPECT_EQ(player.Data()->bankgiftpack().doubleflag().size(), c.doubledOnce ? 1u : 0u);
    }
}

TEST(PlayerPurchases, EachChangeEventFiresOnceAfterTheLastSave) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    player.Data()->mutable_match3giftpackdata();
    fixture.RecordEvents(player);
    const cfg::PBKxPay first = Pay(10, 1.99f, 20, cfg::EPayType_GiftPack, {{kBomb, 2}, {kHammer, 1}});
    const cfg::PBKxPay second = Pay(11, 4.99f, 30, cfg::EPayType_GiftPack, {{kBomb, 3}});
    Buy(player, {&first, &second}, "GPA.1");

    // The in-level gift-pack record saves per product; the purchase's own save comes last, then each
    // changed id's event once.
    std::vector<std::string> saves;
    std::vector<std::string> events;
    bool eventBeforeLastSave = false;
    for (const std::string& line : fixture.journal) {
        if (line.starts_with("save")) {
            saves.push_back(line);
            eventBeforeLastSave = eventBeforeLastSave || !events.empty();
        } else if (line.starts_with("On")) {
            events.push_back(line);
        }
    }
    EXPECT_EQ(saves, (std::vector<std::string>{"save+upload", "save+upload", "save+upload"}));
    EXPECT_FALSE(eventBeforeLastSave);
    const int32_t diamonds = player.Diamond();
    EXPECT_EQ(events, (std::vector<std::string>{fmt::format("OnDiamondChanged {} 0", diamonds),
                                                fmt::format("OnPropChanged {} 5", kBomb),
                                                fmt::format("OnPropChanged {} 4", kHammer)}));
    EXPECT_TRUE(player.NeedUpload());
    EXPECT_EQ(player.Data()->match3giftpackdata().lastpayrecord_size(), 2);
    ASSERT_EQ(player.Data()->google_orders_size(), 1);
    EXPECT_EQ(player.Data()->google_orders(0), "GPA.1");
}

TEST(PlayerPurchases, RecordsOfEveryProduct) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    player.Data()->mutable_match3giftpackdata();
    ASSERT_TRUE(player.Data()->has_giftpack()); // made by the set-up
    const cfg::PBKxPay empty = Pay(20, 4.99f, 0, cfg::EPayType_None);
    const cfg::PBKxPay cheap = Pay(21, 1.99f, 0, cfg::EPayType_None);
    const cfg::PBKxPay dear = Pay(22, 9.99f, 0, cfg::EPayType_Mall);
    for (const cfg::PBKxPay* pay : {&empty, &cheap, &dear}) {
        Buy(player, {pay});
    }
    const auto& pack = player.Data()->giftpack();
    EXPECT_FLOAT_EQ(pack.maxpay(), 9.99f);
    EXPECT_FLOAT_EQ(pack.day7lastpay(), 9.99f);
    EXPECT_FALSE(pack.has_buy()); // no gift-pack product among them
    EXPECT_NEAR(player.Data()->total_payment_prices(), 16.97f, 1e-4);
    EXPECT_EQ(player.Data()->match3giftpackdata().lastpayrecord_size(), 3);
    EXPECT_FLOAT_EQ(player.Data()->match3giftpackdata().lastpayrecord(0).price(), 4.99f);
}

TEST(PlayerPurchases, AnOrderAlreadyGrantedGrantsNothing) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    const cfg::PBKxPay pay = Pay(30, 0.99f, 10, cfg::EPayType_None, {{kBomb, 1}});
    Buy(player, {&pay}, "GPA.7");
    const int32_t diamonds = player.Diamond();
    fixture.journal.clear();
    Buy(player, {&pay}, "GPA.7");
    EXPECT_EQ(player.Diamond(), diamonds);
    EXPECT_EQ(player.GetProp(kBomb), 1);
    EXPECT_TRUE(fixture.journal.empty());
    // Apple purchases keep no order ids; another order id grants again.
    Buy(player, {&pay}, "GPA.8");
    Buy(player, {&pay}, "1000", ESDKType::Apple);
    EXPECT_EQ(player.GetProp(kBomb), 3);
    EXPECT_EQ(player.Data()->google_orders_size(), 2);
}

TEST(PlayerPurchases, AFailureStillSavesWhatWasGranted) {
    struct Case {
        const char* name;
        ESDKType kind;
        bool hookThrows;
        int32_t bombsAfter;
    };
    const Case cases[] = {
        {"UnknownStoreKind", static_cast<ESDKType>(5), false, 2},
        {"AHookThrowsAfterTheFirstProduct", ESDKType::Google, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        fixture.RecordEvents(player);
        int hookRuns = 0;
        player.AddPurchaseGrantHook([&](PlayerData&, const cfg::PBKxPay&) {
            ++hookRuns;
            if (c.hookThrows) {
                throw std::runtime_error("hook failed");
            }
        });
        const cfg::PBKxPay a = Pay(40, 0.99f, 0, cfg::EPayType_None, {{kBomb, 1}});
        const cfg::PBKxPay b = Pay(41, 0.99f, 0, cfg::EPayType_None, {{kBomb, 1}});
        fixture.journal.clear();
        Buy(player, {&a, &b}, "GPA.9", c.kind);
        EXPECT_EQ(player.GetProp(kBomb), c.bombsAfter);
        // What was granted reached the file with the upload mark, then its event fired.
        std::vector<std::string> savesAndEvents;
        std::copy_if(fixture.journal.begin(), fixture.journal.end(), std::back_inserter(savesAndEvents),
                     [](const std::string& line) { return !line.starts_with("gain"); });
        EXPECT_EQ(savesAndEvents,
                  (std::vector<std::string>{"save+upload", fmt::format("OnPropChanged {} {}", kBomb, c.bombsAfter)}));
        EXPECT_EQ(fixture.store.stored->props().at(kBomb), c.bombsAfter);
        EXPECT_EQ(hookRuns, c.hookThrows ? 1 : 2);
    }
}

TEST(PlayerPurchases, AGrantHookRecordsInThePurchasesSave) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    player.AddPurchaseGrantHook([](PlayerData& p, const cfg::PBKxPay& pay) {
        p.Data()->mutable_rewardhistory()->insert({pay.id(), true});
    });
    const cfg::PBKxPay pay = Pay(50, 0.99f, 0, cfg::EPayType_None);
    fixture.journal.clear();
    Buy(player, {&pay}, "GPA.10");
    EXPECT_EQ(fixture.journal, std::vector<std::string>{"save+upload"});
    EXPECT_TRUE(fixture.store.stored->rewardhistory().at(50));
}

class EndlessChain final : public IEndlessGiftChain {
public:
    bool IsActivated() const override { return true; }
    std::optional<Gift> CaculateItemID(int32_t lastId) const override { return Gift{14001, lastId + 1}; }
};

TEST(PlayerPurchases, TheEndlessChainMovesOnlyForTheGiftItOffers) {
    for (const int32_t payId : {14001, 14002}) {
        SCOPED_TRACE(payId);
        PlayerFixture fixture;
        FeatureFactories factories;
        factories.Set(FeatureSlot::EndlessGiftController, [](PlayerData&) { return std::make_unique<EndlessChain>(); });
        PlayerData& player = fixture.MakeLoaded(std::move(factories));
        player.Data()->mutable_endlessgift()->set_lastid(3);
        const cfg::PBKxPay pay = Pay(payId, 1.99f, 0, cfg::EPayType_GiftPack);
        Buy(player, {&pay});
        EXPECT_EQ(player.Data()->endlessgift().lastid(), payId == 14001 ? 4 : 3);
    }
}

TEST(PlayerPurchases, GiftPackRefreshesAndSmallRecords) {
    PlayerFixture fixture;
    FakeHooks hooks(fixture.journal);
    fixture.hooks = &hooks;
    PlayerData& player = fixture.MakeLoaded();

    player.Data()->mutable_birthdaygift()->mutable_has_buy()->insert({1, 1});
    player.RefreshBirthdayGiftPack(500);
    player.Data()->mutable_birthdaygift()->mutable_has_buy()->insert({2, 1});
    fixture.journal.clear();
    player.RefreshBirthdayGiftPack(500); // the same run keeps what was bought, and saves
    EXPECT_EQ(player.Data()->birthdaygift().has_buy().size(), 1u);
    EXPECT_EQ(fixture.journal, std::vector<std::string>{"save+upload"});

    fixture.journal.clear();
    player.RefreshEndlessGiftPack(700, 9);
    player.Data()->mutable_endlessgift()->set_lastid(2);
    player.ClearNeedUpload();
    player.RefreshEndlessGiftPack(0, 0);
    player.RefreshEndlessGiftPack(0, 0); // nothing recorded: nothing sent
    ASSERT_EQ(fixture.journal.size(), 4u);
    EXPECT_EQ(fixture.journal[0], "save+upload");
    EXPECT_EQ(fixture.journal[1], "endless start 9 set");
    EXPECT_TRUE(fixture.journal[2].starts_with("endless end 0 '20")); // the run's start, local sortable text
    EXPECT_TRUE(fixture.journal[2].ends_with("' 2"));
    EXPECT_EQ(fixture.journal[3], "save+upload");
    EXPECT_EQ(player.Data()->endlessgift().lastrefreshtime(), 0);

    player.AddThemePackRecord(3, 7);
    player.AddThemePackRecord(3, 7);
    EXPECT_TRUE(player.IsThemePackPurchased(3, 7));
    EXPECT_EQ(player.Data()->themepack_record().records().at(3).order_history().size(), 1u);

    player.AddTransactionData("r", "gem_pack", "t1");
    player.AddTransactionData("r", "gem_pack", "t2");
    ASSERT_NE(player.GetTransactionData(), nullptr);
    EXPECT_EQ(player.GetTransactionData()->record().at("gem_pack").transaction(), "t2");
    player.RemoveTransactionData("gem_pack");
    EXPECT_TRUE(player.GetTransactionData()->record().empty());

    EXPECT_FALSE(player.HaveTakeGuildGiftPack("42"));
    ::pb::UserDB user;
    user.mutable_base()->mutable_guildgiftpack()->insert({"42", 1});
    player.RefreshUserDB(user);
    EXPECT_TRUE(player.HaveTakeGuildGiftPack("42"));
}

} // namespace
} // namespace orvel::player::test
