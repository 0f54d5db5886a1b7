/*
 * Checks how item gains, item costs and payments become analytics records. Most tests report
 * through ItemEvent and then read the sinks of the registered wrappers, where an item event may be
 * joined by an attribution event and its mirrored copy. Outside a LevelScope a report is sent at
 * once; inside one, gains are collected and sent when the scope ends, as one batch to Thinking
 * Analytics and as single events to the other back ends. The remaining tests call the text lookups
 * directly or fill a payment record into a map and a list to compare the two forms.
 */
#include "analytics/AnalyticsFixture.h"

#include "analytics/items/ItemEvent.h"
#include "analytics/items/ItemEventData.h"
#include "analytics/items/PaymentEventData.h"

namespace orvel::analytics::test {
namespace {

using player::EItemReason;

// Registers the wrappers in the constructor, so a test body can report straight away and read the
// sinks.
class ItemEventTest : public AnalyticsTest {
protected:
    ItemEventTest() { RegisterWrappers(); }

    // The "item" events of a sink (attribution mirrors left out).
    static std::vector<nlohmann::ordered_json> Items(const platform::services::ServiceSink& sink) {
        std::vector<nlohmann::ordered_json> items;
        for (const auto& line : sink.Lines()) {
            if (line["name"] == "item") {
                items.push_back(line);
            }
        }
        return items;
    }

    // The attribution tokens tracked, in order.
    std::vector<std::string> Tracked() const {
        std::vector<std::string> tokens;
        for (const auto& line : attribution.Sink().Lines()) {
            tokens.push_back(line["params"]["token"]);
        }
        return tokens;
    }
};

TEST_F(ItemEventTest, GainsAndCostsAreSentAtOnce) {
    // One report and what must come of it. A chargeItem of 0 means that no charge data was passed,
    // and an empty attribution list means that no token may be tracked.
    struct Case {
        std::string name;
        std::function<void()> report;
        int32_t itemId;
        std::string action;
        std::string reason;
        int32_t chargeItem;
        bool userInfoDirty;
        std::vector<std::string> attribution;
    };
    // What the diamonds are spent on: item 13, with 5 bought and 8 held afterwards. The second
    // case captures this object by reference and passes its address, so it is declared before the
    // table and has to outlive it.
    player::ItemChargeData lives{.itemId = 13};
    lives.Set(5, 8);
    const std::vector<Case> cases = {
        {"diamond gain",
         [] { ItemEvent::Gain(11, 5, 105, EItemReason::Mail); },
         11,
         "gain",
         "mail",
         0,
         true,
         {Token("Gain_Gold")}},
        {"diamond cost buying lives",
         [&] { ItemEvent::Cost(11, 90, 15, EItemReason::ItemByGold, &lives); },
         11,
         "cost",
         "item_by_gold",
         13,
         true,
         {Token("Use_Gold")}},
        {"make-up money gain",
         [] { ItemEvent::Gain(56, 1, 1, EItemReason::UnLimitItem); },
         56,
         "gain",
         "UnLimitItem",
         0,
         true,
         {}},
        {"life cost", [] { ItemEvent::Cost(13, 1, 4, EItemReason::None, nullptr); }, 13, "cost", "", 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sinks and the dirty flag are shared by the cases. Without clearing them, the second
        // case would find two item events, and a flag set by the first would still read true in
        // the life cost case, which expects false.
        thinking.ClearLines();
        attribution.Sink().ClearLines();
        sdk::SDK::UserInfoDirty = false;
        c.report();
        const auto items = Items(thinking);
        ASSERT_EQ(items.size(), 1u);
        const auto& params = items[0]["params"];
        // The attribution event is mirrored under its name.
        EXPECT_EQ(thinking.Lines().size(), 1 + c.attribution.size());
        EXPECT_EQ(params["item_id"], c.itemId);
        EXPECT_EQ(params["action"], c.action);
        EXPECT_EQ(params["reason"], c.reason);
        EXPECT_EQ(params["charge_item_id"], c.chargeItem);
        // The count keys are checked only where charge data was passed; the other cases pin
        // charge_item_id to 0 alone.
        if (c.chargeItem != 0) {
            EXPECT_EQ(params["charge_count"], 5);
            EXPECT_EQ(params["charge_count_after"], 8);
        }
        // The flag asks for the user properties to be sent again. Items 11 and 56 raise it here,
        // while a life, item 13, does not.
        EXPECT_EQ(sdk::SDK::UserInfoDirty, c.userInfoDirty);
        EXPECT_EQ(Tracked(), c.attribution);
    }
}

TEST_F(ItemEventTest, CountsBelowOneSendNothing) {
    // Covers both zero and a negative count. Item 11 is used because a valid count of it would
    // also track a token and raise the flag, so the checks below prove that neither side effect
    // happens.
    for (const int32_t count : {0, -3}) {
        ItemEvent::Gain(11, count, 100, EItemReason::Mail);
        ItemEvent::Cost(11, count, 100, EItemReason::Mail, nullptr);
    }
    EXPECT_TRUE(thinking.Lines().empty());
    EXPECT_TRUE(firebase.Lines().empty());
    EXPECT_TRUE(attribution.Sink().Lines().empty());
    EXPECT_FALSE(sdk::SDK::UserInfoDirty);
}

TEST_F(ItemEventTest, LevelScopeCollectsGainsAndSendsThemAsOneBatch) {
    {
        // The collecting lasts as long as this object: its destructor sends what was gathered, so
        // the inner braces decide when the batch goes out.
        ItemEvent::LevelScope scope;
        ItemEvent::Gain(11, 5, 105, EItemReason::Level);
        ItemEvent::Gain(12, 3, 3, EItemReason::Level);
        ItemEvent::Cost(5, 1, 0, EItemReason::None, nullptr); // spends go at once
        // The same item as the first gain but with another reason. It is kept as a third record
        // and not added to the first, so the batch holds both running counts, 105 and 107.
        ItemEvent::Gain(11, 2, 107, EItemReason::RankResult);
        EXPECT_TRUE(ItemEvent::IsCollectLevels());
        EXPECT_EQ(ItemEvent::LevelItemEventDatas().size(), 3u);
        // Only the spend has been sent so far. The gains of item 11 have not tracked Gain_Gold
        // either, because that waits for the end of the scope too.
        ASSERT_EQ(Items(thinking).size(), 1u);
        EXPECT_EQ(Items(thinking)[0]["params"]["action"], "cost");
        EXPECT_EQ(Tracked(), std::vector<std::string>{});
    }
    EXPECT_FALSE(ItemEvent::IsCollectLevels());
    EXPECT_TRUE(ItemEvent::LevelItemEventDatas().empty());
    const auto taItems = Items(thinking);
    // The spend comes first and the batch second, so the three gains add a single event here.
    ASSERT_EQ(taItems.size(), 2u);
    const auto& batch = taItems[1];
    EXPECT_EQ(batch["name"], "item");
    std::vector<std::string> keys = ParamKeys(batch);
    // Three records with five keys each give the last 15 keys. The number at the end of a key
    // starts at 1 and follows the order of the gains.
    const size_t ownStart = keys.size() - 15;
    EXPECT_EQ(std::vector<std::string>(keys.begin() + ownStart, keys.end()),
              (std::vector<std::string>{"item_id1", "action1", "count1", "count_after1", "reason1", "item_id2",
                                        "action2", "count2", "count_after2", "reason2", "item_id3", "action3", "count3",
                                        "count_after3", "reason3"}));
    EXPECT_EQ(keys[0], "uid"); // the common properties once, first
    EXPECT_EQ(batch["params"]["reason3"], "RankResult");
    EXPECT_EQ(batch["params"]["count_after1"], 105);
    // Every other back end gets one event per record, in order, after the spend.
    ASSERT_EQ(Items(firebase).size(), 4u);
    // One spend and three gains make four. Index 0 is the spend, so index 3 is the last gain,
    // whose count_after is 107.
    ASSERT_EQ(Items(facebook).size(), 4u);
    EXPECT_EQ(Items(facebook)[3]["params"]["count_after"], 107);
    // Gain_Gold once, however many diamond gains; the user properties asked for.
    EXPECT_EQ(Tracked(), std::vector<std::string>{Token("Gain_Gold")});
    EXPECT_TRUE(sdk::SDK::UserInfoDirty);
}

TEST_F(ItemEventTest, BatchOfTwelveRecordsAndAnEmptyScope) {
    { ItemEvent::LevelScope empty; }
    EXPECT_TRUE(thinking.Lines().empty());
    EXPECT_TRUE(firebase.Lines().empty());
    {
        // Twelve records take the key numbers into two digits. The ids run from 101 to 112, clear
        // of the items that track a token or raise the dirty flag in the tests above.
        ItemEvent::LevelScope scope;
        for (int32_t i = 1; i <= 12; ++i) {
            ItemEvent::Gain(100 + i, i, i, EItemReason::Level);
        }
    }
    // The whole sink is counted, not just the item events, so a mirrored attribution event would
    // fail this check as well.
    ASSERT_EQ(thinking.Lines().size(), 1u);
    const std::vector<std::string> keys = ParamKeys(thinking.Lines()[0]);
    EXPECT_EQ(keys.back(), "reason12");
    // A single item event carries charge_item_id, but the batch form leaves out the charge keys
    // altogether.
    EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](const std::string& k) { return k.starts_with("charge_"); }),
              0);
    EXPECT_EQ(thinking.Lines()[0]["params"]["item_id12"], 112);
    // Firebase gets the same gains one by one, so twelve records give twelve events.
    EXPECT_EQ(firebase.Lines().size(), 12u);
    EXPECT_FALSE(sdk::SDK::UserInfoDirty);
}

// Pins the exact text for each listed value, mixed case and spelling included, since these strings
// are what the back ends receive. Zero gives an empty text, and a value without a text, such as 59
// or -4, falls back to its decimal number.
TEST_F(ItemEventTest, ReasonTexts) {
    const std::vector<std::pair<int32_t, std::string>> cases = {{0, ""},
                                                                {1, "payment"},
                                                                {2, "level"},
                                                                {3, "item_by_gold"},
                                                                {4, "offline"},
                                                                {5, "recover_by_time"},
                                                                {6, "task"},
                                                                {7, "share"},
                                                                {8, "Betting"},
                                                                {10, "mail"},
                                                                {11, "UnLimitItem"},
                                                                {12, "shareactivity"},
                                                                {15, "BattlepassShop"},
                                                                {18, "PveShopBuy"},
                                                                {22, "DaiilReward"},
                                                                {58, "AdReward"},
                                                                {59, "59"},
                                                                {-4, "-4"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ItemEventData::GetReason(static_cast<EItemReason>(value)), text) << value;
    }
}

// Works like the reason texts but with one difference: zero gives "None" here and not an empty
// string. Values without a text, such as 27 and -1, again come out as numbers.
TEST_F(ItemEventTest, SourceTexts) {
    const std::vector<std::pair<int32_t, std::string>> cases = {{0, "None"},
                                                                {1, "life_giftpack"},
                                                                {3, "TimeLimitedPack"},
                                                                {4, "extra_step"},
                                                                {6, "sparklingray_vertical"},
                                                                {7, "energycube"},
                                                                {12, "bowling"},
                                                                {13, "Betting"},
                                                                {14, "Battlepass"},
                                                                {15, "stage_giftpack"},
                                                                {16, "WeekGiftPack"},
                                                                {19, "MAKE_UP_STORE"},
                                                                {26, "FlipCard"},
                                                                {27, "27"},
                                                                {-1, "-1"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(PaymentEventData::GetSource(static_cast<sdk::EPaymentSource>(value)), text) << value;
    }
}

TEST_F(ItemEventTest, PaymentRecordReplacesTheCommonTotalChargeInTheMaps) {
    LoadPlayer();
    const Record record =
        PaymentEventData::Make(PaymentEventData::Action_Success, {.price = 4.99f,
                                                                  .payId = 3,
                                                                  .productId = "gem_pack",
                                                                  .source = sdk::EPaymentSource::Prop_VRocket,
                                                                  .orderId = "GPA.1",
                                                                  .networkTime = 250});
    sdk::ObjectMap map;
    // The map keeps one entry per key. The record's own total_charge therefore overwrites the
    // common one in place, which is why the key still stands at index 6 among the common keys.
    record.Fill(map, sdk::ESDKType::Facebook);
    const std::vector<std::string> keys = map.Keys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "total_charge"), 1);
    EXPECT_EQ(keys[6], "total_charge");
    // std::get throws when the variant holds another type, so these lines pin the stored type as
    // well as the value.
    EXPECT_EQ(std::get<int32_t>(*map.Find("total_charge")), 1234);
    // The price is turned into cents by truncation: 4.99f is a little under 4.99 and gives 498,
    // whereas 0.99f further down is a little over 0.99 and gives 99.
    EXPECT_EQ(std::get<int32_t>(*map.Find("amount")), 498);
    EXPECT_EQ(std::get<int32_t>(*map.Find("level_pos_id")), 7);
    EXPECT_EQ(std::get<std::string>(*map.Find("order_source")), "sparklingray_vertical");
    EXPECT_EQ(std::get<std::string>(*map.Find("order_id")), "GPA.1");
    EXPECT_EQ(keys.back(), "network_time");

    sdk::ParameterList list;
    record.Fill(list, sdk::ESDKType::Firebase);
    // The list appends without looking for an existing key, so the common total_charge and the
    // record's own both remain.
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const auto& p) { return p.key == "total_charge"; }), 2);

    // Without the store's answer there is no order id: empty in the maps, absent in the list.
    const Record started = PaymentEventData::Make(PaymentEventData::Action_On, {.price = 0.99f});
    sdk::ParameterList startedList;
    started.Fill(startedList, sdk::ESDKType::Firebase);
    const auto orderId =
        std::find_if(startedList.begin(), startedList.end(), [](const auto& p) { return p.key == "order_id"; });
    // The key is still in the list; it is the value that is missing, held as std::monostate.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(orderId->value));
    EXPECT_EQ(std::get<int32_t>(*started.Find("amount")), 99);
}

} // namespace
} // namespace orvel::analytics::test
