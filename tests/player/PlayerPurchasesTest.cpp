// Purchases: grants with the doubling of the first mall diamonds after a clear, the records every product
// writes, one save per purchase with each change event once after it, the once-per-order check, the grant
// hook, a grant that fails part-way keeping nothing; the small purchase records.

#include "player/Grants.h"
#include "player/PlayerFixture.h"
#include "player/ProgressFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace orvel::player::test {
namespace {

using namespace items;

// Builds one product row. The first pair of slots goes to item 1 and any later pair to item 2, so
// a third pair would overwrite the second; pass two at most. Slots that are not given stay unset.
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

// All products in the list belong to one purchase under one order. To get separate purchases a
// test calls this once per product. The result is true when the purchase was granted.
bool Buy(PlayerData& player, std::initializer_list<const cfg::PBKxPay*> pays, std::string_view order = "",
         ESDKType kind = ESDKType::Google) {
    // Only the pointers are copied, so the product rows must stay alive until the call returns.
    const std::vector<const cfg::PBKxPay*> list(pays);
    return player::Grants(player).PurchaseCompleted(kind, list, order);
}

// Keeps both "save" and "save+upload" lines, in order, and drops reports and events, so a test can
// count writes without listing everything a grant journals.
std::vector<std::string> Saves(const std::vector<std::string>& journal) {
    std::vector<std::string> saves;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(saves),
                 [](const std::string& line) { return line.starts_with("save"); });
    return saves;
}

// The doubling is used up by the first mall product. A mall purchase of 100 followed by another
// gives 200 + 100 = 300; a gift pack of 100 followed by a mall product of 50 gives 100 + 2 * 50 =
// 200.
TEST(PlayerPurchases, TheFirstMallDiamondsAfterAClearAreDoubled) {
    struct Case {
        const char* name;
        // Without this record there is no doubling at all: the last row buys 100 mall diamonds and
        // gains exactly 100.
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
            // Calling the mutable accessor creates the empty record. Its presence alone makes the
            // doubling available.
            player.Data()->mutable_bankgiftpack();
        }
        const int32_t before = player.Diamond();
        for (const cfg::PBKxPay& pay : c.pays) {
            // One call per product, so what the first purchase recorded is in place when the
            // second one is granted.
            Buy(player, {&pay});
        }
        EXPECT_EQ(player.Diamond() - before, c.diamondsGained);
        // Reading an unset record yields an empty default and does not create it, so this line
        // also works for the row without a bank record.
        EXPECT_EQ(player.Data()->bankgiftpack().doubleflag().size(), c.doubledOnce ? 1u : 0u);
    }
}

TEST(PlayerPurchases, OnePurchaseIsOneSaveAndEachChangeEventFiresOnceAfterIt) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    // With this record present, recording a bought product asks for a save of its own. That is
    // what puts the single-save rule to the test here.
    player.Data()->mutable_match3giftpackdata();
    fixture.RecordEvents(player);
    const cfg::PBKxPay first = Pay(10, 1.99f, 20, cfg::EPayType_GiftPack, {{kBomb, 2}, {kHammer, 1}});
    const cfg::PBKxPay second = Pay(11, 4.99f, 30, cfg::EPayType_GiftPack, {{kBomb, 3}});
    EXPECT_TRUE(Buy(player, {&first, &second}, "GPA.1"));

    // The in-level gift-pack record's own save waits for the purchase's: a file holding the goods without
    // the order id would be granted again by the next missed-order check. Then each changed id's event once.
    std::vector<std::string> saves;
    std::vector<std::string> events;
    // Becomes true once a save line appears after any event line, and stays true. An event fired
    // before the final save would let its handlers act on goods that are not stored yet.
    bool eventBeforeLastSave = false;
    for (const std::string& line : fixture.journal) {
        if (line.starts_with("save")) {
            saves.push_back(line);
            eventBeforeLastSave = eventBeforeLastSave || !events.empty();
        } else if (line.starts_with("On")) {
            events.push_back(line);
        }
    }
    EXPECT_EQ(saves, (std::vector<std::string>{"save+upload"}));
    // The stored copy must hold the order id and the new diamonds together, because both come from
    // the same write.
    EXPECT_EQ(fixture.store.stored->google_orders_size(), 1);
    EXPECT_EQ(fixture.store.stored->diamond(), player.Diamond());
    EXPECT_FALSE(eventBeforeLastSave);
    const int32_t diamonds = player.Diamond();
    // Amounts from both products are merged per id: 2 + 3 bombs give one event with 5, and 3
    // hammers at the start plus 1 give 4. The events are not sorted by id: the bomb, 102, comes
    // before the hammer, 1.
    EXPECT_EQ(events, (std::vector<std::string>{fmt::format("OnDiamondChanged {} 0", diamonds),
                                                fmt::format("OnPropChanged {} 5", kBomb),
                                                fmt::format("OnPropChanged {} 4", kHammer)}));
    EXPECT_TRUE(player.NeedUpload());
    // Two products under one order leave two pay records but only one order id.
    EXPECT_EQ(player.Data()->match3giftpackdata().lastpayrecord_size(), 2);
    ASSERT_EQ(player.Data()->google_orders_size(), 1);
    EXPECT_EQ(player.Data()->google_orders(0), "GPA.1");
}

// Three purchases, at 4.99, 1.99 and 9.99, none of them a gift pack and none granting diamonds or
// items, so that only the records they leave are checked.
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
    // Reading the pack does not create the field, so presence shows whether a purchase wrote it.
    // Products of type None and Mall must leave it unset.
    EXPECT_FALSE(pack.has_buy()); // no gift-pack product among them
    // 4.99 + 1.99 + 9.99 = 16.97. The tolerance is there because none of these prices is exact in
    // binary floating point.
    EXPECT_NEAR(player.Data()->total_payment_prices(), 16.97f, 1e-4);
    EXPECT_EQ(player.Data()->match3giftpackdata().lastpayrecord_size(), 3);
    // Entry 0 is the first purchase, so records are appended and the oldest stays in front.
    EXPECT_FLOAT_EQ(player.Data()->match3giftpackdata().lastpayrecord(0).price(), 4.99f);
}

// A repeated order must not even save: the journal stays empty, beside unchanged diamonds and
// bombs.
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
    // The Apple purchase grants its bomb but adds no id. GPA.7, GPA.8 and this one make 3 bombs,
    // while the list holds just the two Google orders.
    Buy(player, {&pay}, "1000", ESDKType::Apple);
    EXPECT_EQ(player.GetProp(kBomb), 3);
    EXPECT_EQ(player.Data()->google_orders_size(), 2);
}

// Each row breaks the purchase at a different point, checks that memory and store look as if it
// had not been tried, and then grants the same order successfully. Any leftover of the failed
// attempt would show in the final counts.
TEST(PlayerPurchases, AGrantThatFailsPartWayKeepsNothingSoTheStoreKeepsTheOrder) {
    struct Case {
        const char* name;
        ESDKType kind;
        bool hookThrows;
        bool writeFails;
    };
    const Case cases[] = {
        {"UnknownStoreKind", static_cast<ESDKType>(5), false, false},
        {"AHookThrowsAfterTheFirstProduct", ESDKType::Google, true, false},
        {"TheSaveCannotBeWritten", ESDKType::Google, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture fixture;
        PlayerData& player = fixture.MakeLoaded();
        player.Data()->mutable_match3giftpackdata();
        fixture.RecordEvents(player);
        int hookRuns = 0;
        // The hook captures this by reference, so the retry can turn the failure off without
        // registering another hook.
        bool throws = c.hookThrows;
        player.AddPurchaseGrantHook([&](PlayerData& p, const cfg::PBKxPay&) {
            ++hookRuns;
            // Writes before it may throw, so the rollback has to undo the hook's own changes too,
            // not just the goods. The run number serves as a fresh key each time.
            p.Data()->mutable_rewardhistory()->insert({hookRuns, true});
            if (throws) {
                throw std::runtime_error("hook failed");
            }
        });
        const cfg::PBKxPay a = Pay(40, 0.99f, 10, cfg::EPayType_None, {{kBomb, 1}});
        const cfg::PBKxPay b = Pay(41, 0.99f, 0, cfg::EPayType_None, {{kBomb, 1}});
        const int32_t diamonds = player.Diamond();
        // Cleared beforehand so that the later check shows whether the failed purchase left an
        // upload mark behind.
        player.ClearNeedUpload();
        // Turned on after loading and setting up, so that the purchase is what meets the failing
        // store.
        fixture.store.failWrites = c.writeFails;
        fixture.journal.clear();
        platform::log::Capture capture;
        EXPECT_FALSE(Buy(player, {&a, &b}, "GPA.9", c.kind));
        // The state is as before: no goods, no records, no order id, no events; nothing but the failed write.
        EXPECT_EQ(player.Diamond(), diamonds);
        EXPECT_EQ(player.GetProp(kBomb), 0);
        EXPECT_EQ(player.Data()->google_orders_size(), 0);
        EXPECT_EQ(player.Data()->match3giftpackdata().lastpayrecord_size(), 0);
        EXPECT_TRUE(player.Data()->rewardhistory().empty());
        EXPECT_FALSE(player.NeedUpload());
        // The store journals the attempt even when the write fails, so that row expects one save
        // line. The other two fail before any save is tried.
        EXPECT_EQ(Saves(fixture.journal),
                  c.writeFails ? std::vector<std::string>{"save+upload"} : std::vector<std::string>{});
        EXPECT_TRUE(std::none_of(fixture.journal.begin(), fixture.journal.end(),
                                 [](const std::string& line) { return line.starts_with("On"); }));
        // One error per failed purchase, naming the order, however many products it held.
        EXPECT_EQ(capture.Count("[PlayerData] purchase (order GPA.9)"), 1u);
        EXPECT_TRUE(capture.Contains("[PlayerData] purchase (order GPA.9)", platform::log::Level::Error));
        // The same order granted later (the next missed-order check) pays once.
        throws = false;
        fixture.store.failWrites = false;
        // Uses the default Google kind, so the row with the unknown kind can succeed now as well.
        // Had the failed attempt kept the order id, this call would grant nothing.
        EXPECT_TRUE(Buy(player, {&a, &b}, "GPA.9"));
        // Only product a carries diamonds, 10, and each product carries one bomb. The totals of 10
        // and 2 are those of a single grant.
        EXPECT_EQ(player.Diamond(), diamonds + 10);
        EXPECT_EQ(player.GetProp(kBomb), 2);
        EXPECT_EQ(fixture.store.stored->google_orders_size(), 1);
    }
}

// AddItem normally saves by itself. Called from a hook, its save has to be held back, or a file
// with the hammer but without the order id would be written first.
TEST(PlayerPurchases, SavesAskedForInsideTheGrantWaitForItsOwn) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    // A hook that grants through a saving operation.
    player.AddPurchaseGrantHook(
        [](PlayerData& p, const cfg::PBKxPay&) { player::Grants(p).AddItem(kHammer, 1, EItemReason::Payment); });
    const cfg::PBKxPay pay = Pay(42, 0.99f, 5, cfg::EPayType_None);
    fixture.journal.clear();
    EXPECT_TRUE(Buy(player, {&pay}, "GPA.11"));
    EXPECT_EQ(Saves(fixture.journal), std::vector<std::string>{"save+upload"});
    EXPECT_EQ(fixture.store.stored->google_orders(0), "GPA.11");
    // Comparing the stored count with the one in memory shows that the hook's hammer went into the
    // held-back save and was not left for a later one.
    EXPECT_EQ(fixture.store.stored->props().at(kHammer), player.GetProp(kHammer));
    // Outside a purchase the in-level gift-pack record still saves on its own.
    player.Data()->mutable_match3giftpackdata();
    fixture.journal.clear();
    // Called directly, with no purchase around it, so nothing holds the save back and it is
    // written at once.
    player.RecordBuyData(pay);
    EXPECT_EQ(Saves(fixture.journal), std::vector<std::string>{"save+upload"});
}

// The hook changes the data without saving. The purchase's own save must come after the hook, or
// the entry would exist only in memory.
TEST(PlayerPurchases, AGrantHookRecordsInThePurchasesSave) {
    PlayerFixture fixture;
    PlayerData& player = fixture.MakeLoaded();
    player.AddPurchaseGrantHook([](PlayerData& p, const cfg::PBKxPay& pay) {
        p.Data()->mutable_rewardhistory()->insert({pay.id(), true});
    });
    const cfg::PBKxPay pay = Pay(50, 0.99f, 0, cfg::EPayType_None);
    fixture.journal.clear();
    Buy(player, {&pay}, "GPA.10");
    // The product grants no diamonds and no items, so the save is the whole journal.
    EXPECT_EQ(fixture.journal, std::vector<std::string>{"save+upload"});
    EXPECT_TRUE(fixture.store.stored->rewardhistory().at(50));
}

class EndlessChain final : public IEndlessGiftChain {
public:
    bool IsActivated() const override { return true; }
    std::optional<Gift> CaculateItemID(int32_t lastId) const override { return Gift{14001, lastId + 1}; }
};

// Notes each product id it is given, without filtering. The list is held by reference, so it has
// to exist for as long as ids may arrive.
class MakeUpPacks final : public IMakeUpGiftPacks {
public:
    explicit MakeUpPacks(std::vector<int32_t>& taken) : m_taken(taken) {}
    void TakeMakeUpGiftPack(int32_t payId) override { m_taken.push_back(payId); }

private:
    std::vector<int32_t>& m_taken;
};

// The purchase passes on both ids in order and leaves it to the packs to pick out their own. A
// filter on fixed ids in the purchase would lose 55501.
TEST(PlayerPurchases, EveryProductReachesTheMakeUpPacksWhichKnowTheirOwnRows) {
    PlayerFixture fixture;
    std::vector<int32_t> taken;
    FeatureFactories factories;
    factories.Set(FeatureSlot::MakeUpGiftController,
                  [&taken](PlayerData&) { return std::make_unique<MakeUpPacks>(taken); });
    // The factories are moved in, so each slot has to be set before this call.
    PlayerData& player = fixture.MakeLoaded(std::move(factories));
    // 1022 is one of the ids the packs once had fixed; 55501 a pack sold through a product row of its own.
    const cfg::PBKxPay fixed = Pay(1022, 4.99f, 0, cfg::EPayType_GiftPack);
    const cfg::PBKxPay own = Pay(55501, 4.99f, 0, cfg::EPayType_GiftPack);
    EXPECT_TRUE(Buy(player, {&fixed, &own}, "GPA.12"));
    EXPECT_EQ(taken, (std::vector<int32_t>{1022, 55501}));
}

// Both products are gift packs at the same price and differ only in id. The chain must compare the
// bought id with its offer, not just the product type.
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
        // For the offered 14001 the record takes the position from the offer, 3 + 1 = 4. For 14002
        // it stays at 3.
        EXPECT_EQ(player.Data()->endlessgift().lastid(), payId == 14001 ? 4 : 3);
    }
}

TEST(PlayerPurchases, GiftPackRefreshesAndSmallRecords) {
    PlayerFixture fixture;
    FakeHooks hooks(fixture.journal);
    // Set before the player is made, so the hooks are in place from loading onwards.
    fixture.hooks = &hooks;
    PlayerData& player = fixture.MakeLoaded();

    player.Data()->mutable_birthdaygift()->mutable_has_buy()->insert({1, 1});
    // A new run value clears the earlier purchases, so the entry for 1 goes. The repeated call
    // with 500 keeps the entry for 2. The size of 1 checks both: without the clearing it would be
    // 2.
    player.RefreshBirthdayGiftPack(500);
    player.Data()->mutable_birthdaygift()->mutable_has_buy()->insert({2, 1});
    fixture.journal.clear();
    player.RefreshBirthdayGiftPack(500); // the same run keeps what was bought, and saves
    EXPECT_EQ(player.Data()->birthdaygift().has_buy().size(), 1u);
    EXPECT_EQ(fixture.journal, std::vector<std::string>{"save+upload"});

    fixture.journal.clear();
    player.RefreshEndlessGiftPack(700, 9);
    // This position reappears as the closing "2" of the end message, which shows that the message
    // is built before the record is reset.
    player.Data()->mutable_endlessgift()->set_lastid(2);
    player.ClearNeedUpload();
    player.RefreshEndlessGiftPack(0, 0);
    player.RefreshEndlessGiftPack(0, 0); // nothing recorded: nothing sent
    // Two lines for the start and two for the end; the second (0, 0) call adds none. It is an
    // ASSERT because the lines below index into the journal.
    ASSERT_EQ(fixture.journal.size(), 4u);
    EXPECT_EQ(fixture.journal[0], "save+upload");
    EXPECT_EQ(fixture.journal[1], "endless start 9 set");
    // Only the beginning and the end are compared, because the text between them is a local time
    // and depends on the machine's time zone.
    EXPECT_TRUE(fixture.journal[2].starts_with("endless end 0 '20")); // the run's start, local sortable text
    EXPECT_TRUE(fixture.journal[2].ends_with("' 2"));
    // At the start the save comes before the message; at the end the message comes before the
    // save.
    EXPECT_EQ(fixture.journal[3], "save+upload");
    EXPECT_EQ(player.Data()->endlessgift().lastrefreshtime(), 0);

    player.AddThemePackRecord(3, 7);
    // Adding the same pair again must leave one entry in the order history, so a repeated record
    // does no harm.
    player.AddThemePackRecord(3, 7);
    EXPECT_TRUE(player.IsThemePackPurchased(3, 7));
    EXPECT_EQ(player.Data()->themepack_record().records().at(3).order_history().size(), 1u);

    player.AddTransactionData("r", "gem_pack", "t1");
    // The entry is keyed by the product name, so the second transaction replaces "t1" instead of
    // standing beside it.
    player.AddTransactionData("r", "gem_pack", "t2");
    ASSERT_NE(player.GetTransactionData(), nullptr);
    EXPECT_EQ(player.GetTransactionData()->record().at("gem_pack").transaction(), "t2");
    player.RemoveTransactionData("gem_pack");
    // Removing the last entry empties the map but keeps the record itself, so the pointer can
    // still be used here.
    EXPECT_TRUE(player.GetTransactionData()->record().empty());

    EXPECT_FALSE(player.HaveTakeGuildGiftPack("42"));
    ::pb::UserDB user;
    // The flag comes from the server's user record under the pack id as text. The answer changes
    // only once RefreshUserDB has taken the record in.
    user.mutable_base()->mutable_guildgiftpack()->insert({"42", 1});
    player.RefreshUserDB(user);
    EXPECT_TRUE(player.HaveTakeGuildGiftPack("42"));
}

} // namespace
} // namespace orvel::player::test
