/*
 * Runs the purchase flow against fakes and checks the order of its effects, the rewards it lists
 * and the moment extra rewards are granted. A rig supplies the flow's services as lambdas that
 * append to one shared log, so a single vector comparison covers both which steps ran and in what
 * order. Tests set the rig's fields, build the flow from it, buy through one helper and then read
 * the log, the recorded pop-ups or the player state. The fake store and pop-up answer with
 * finished tasks, so a purchase runs to its end inside the call.
 */
#include "shop/purchase/SDKPurchaseProcess.h"

#include "player/Grants.h"
#include "player/PlayerFixture.h"
#include "schema/player/GiftPackRecords.h"

#include <gtest/gtest.h>

namespace orvel::shop {
namespace {

using Reward = SDKPurchaseProcess::Reward;
using sdk::SDK;

cfg::PBKxPay Pay(int32_t id, cfg::EPayType type, int32_t diamonds) {
    cfg::PBKxPay pay;
    pay.set_id(id);
    pay.set_price(1.99f);
    pay.set_product_id("p" + std::to_string(id));
    pay.set_type(type);
    pay.set_diamond(diamonds);
    // Every row made here carries 30 points, which is where the {87, 30} entry in the reward list
    // test comes from.
    pay.set_point(30);
    return pay;
}

// The flow over a fake store answer and a recording pop-up, failure panel and counter switch.
struct FlowRig {
    FlowRig() : player(fixture.MakeLoaded()) {}

    // The lambdas hold this rig's address, so the rig must outlive the flow and stay in place.
    // They read its fields when called, so answer, grant or offline can still be changed after the
    // flow is built.
    SDKPurchaseProcess Flow() {
        return SDKPurchaseProcess({
            .isOffline = [this] { return offline; },
            .promptOffline = [this] { heard.push_back("offline notice"); },
            .player = [this] { return &player; },
            .purchase =
                [this](int32_t payId, float, std::string, EPaymentSource source) {
                    heard.push_back("store " + std::to_string(payId) + " from " +
                                    std::to_string(static_cast<int>(source)));
                    // The grant runs before the answer is handed back, so the flow resumes with
                    // the player state already changed. A failed answer grants nothing, even when
                    // a grant is installed.
                    if (answer.success && grant) {
                        grant();
                    }
                    return platform::Task<SDK::PurchaseResult>::FromResult(answer);
                },
            .isAccumulateOpen = [this] { return accumulateOpen; },
            .showRewards =
                [this](std::vector<Reward> rewards, bool push) {
                    shown.push_back(rewards);
                    heard.push_back(push ? "pushed pop-up" : "opened pop-up");
                    return platform::Task<void>::CompletedTask();
                },
            .showFailed =
                [this](std::string_view table, std::string_view key) {
                    heard.push_back("failed " + std::string(table) + " " + std::string(key));
                },
            .setAutoSync = [this](bool on) { heard.push_back(on ? "sync on" : "sync off"); },
        });
    }

    // Must stay declared before player: members are initialised in declaration order, and the
    // constructor takes the player reference out of this fixture.
    player::test::PlayerFixture fixture;
    player::PlayerData& player;
    bool offline = false;
    bool accumulateOpen = false;
    SDK::PurchaseResult answer{true, ""};
    std::function<void()> grant;
    std::vector<std::string> heard;
    std::vector<std::vector<Reward>> shown;
};

void Buy(SDKPurchaseProcess& flow, const cfg::PBKxPay& pay, FlowRig& rig, bool rewardUI = true,
         std::optional<std::vector<Reward>> extras = std::nullopt) {
    // The callbacks capture the rig by reference, which is enough because the run has to be
    // finished before this helper returns.
    const platform::Task<void> run = flow.Execute(
        pay, EPaymentSource::ExtraStep, [&] { rig.heard.push_back("onSuccess"); },
        [&] { rig.heard.push_back("onFail"); }, rewardUI, false, std::move(extras));
    // A run still waiting here would leave the log half written. The assertion only leaves this
    // helper; the calling test goes on to its own checks.
    ASSERT_TRUE(run.IsCompleted());
}

TEST(SDKPurchaseProcess, TheRoadInOrderForEachOutcome) {
    const struct {
        const char* name;
        bool offline;
        SDK::PurchaseResult answer;
        bool rewardUI;
        std::vector<std::string> heard;
    } cases[] = {
        {"offline: nothing reaches the store", true, {true, ""}, true, {"offline notice", "onFail"}},
        {"bought", false, {true, ""}, true, {"sync off", "store 5 from 4", "opened pop-up", "sync on", "onSuccess"}},
        {"bought without the pop-up", false, {true, ""}, false, {"sync off", "store 5 from 4", "sync on", "onSuccess"}},
        {"cancelled or failed",
         false,
         {false, "UI_Purchase_Fail"},
         true,
         {"sync off", "store 5 from 4", "failed Match3 UI_Purchase_Fail", "sync on", "onFail"}},
        {"an account-channel error",
         false,
         {false, "SDK_Payment_Fail_01"},
         true,
         {"sync off", "store 5 from 4", "failed Match3 SDK_Payment_Fail_01", "sync on", "onFail"}},
    };
    // Sync goes off before the store is called and on again after the pop-up or failure panel, and
    // the caller's callback comes last. The offline case ends before sync is touched, so its log
    // has neither entry.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlowRig rig;
        rig.offline = c.offline;
        rig.answer = c.answer;
        SDKPurchaseProcess flow = rig.Flow();
        Buy(flow, Pay(5, cfg::EPayType_GiftPack, 50), rig, c.rewardUI);
        EXPECT_EQ(rig.heard, c.heard);
    }
}

TEST(SDKPurchaseProcess, ThePopUpListsDiamondsThenSlotsThenExtrasThenPoints) {
    cfg::PBKxPay pay = Pay(6, cfg::EPayType_GiftPack, 0);
    pay.set_item_id1(102);
    pay.set_item_num1(3);
    pay.set_item_id3(56); // slot 3 without a count is left out, the slots after it are still read
    pay.set_item_id4(13);
    pay.set_item_num4(5);
    pay.set_item_id9(12);
    pay.set_item_num9(1);
    const std::vector<Reward> extras = {{300, 1}, {11, 20}};
    // The row has 0 diamonds and the list still opens with {11, 0}. Item 11 comes again as {11,
    // 20} from the extras: entries are appended in order, not merged by id.
    EXPECT_EQ(SDKPurchaseProcess::RewardList(pay, false, extras, true),
              (std::vector<Reward>{{11, 0}, {102, 3}, {13, 5}, {12, 1}, {300, 1}, {11, 20}, {87, 30}}));
    EXPECT_EQ(SDKPurchaseProcess::RewardList(pay, true, std::nullopt, false),
              (std::vector<Reward>{{11, 0}, {102, 3}, {13, 5}, {12, 1}}));
}

TEST(SDKPurchaseProcess, OnlyTheFirstMallPurchaseAfterTheClearShowsDoubleDiamonds) {
    FlowRig rig;
    rig.player.Data()->mutable_bankgiftpack(); // the record exists with an empty DoubleFlag
    const cfg::PBKxPay mall = Pay(7, cfg::EPayType_Mall, 100);
    // The store road's grant fills DoubleFlag as the player state does.
    rig.grant = [&] { schema::player::TakeDoubleDiamonds(*rig.player.Data(), mall.id()); };
    SDKPurchaseProcess flow = rig.Flow();
    // The grant marks the row before the store answers, yet this first pop-up must show 200. The
    // flow therefore has to settle the doubling before it calls the store; judged afterwards, the
    // filled flag would give 100.
    Buy(flow, mall, rig);
    Buy(flow, mall, rig);
    const cfg::PBKxPay gift = Pay(8, cfg::EPayType_GiftPack, 100);
    // Puts the flag back to the state in which a mall row would double, so the 100 shown for the
    // gift row depends on its pay type alone.
    rig.player.Data()->mutable_bankgiftpack()->clear_doubleflag();
    Buy(flow, gift, rig);
    ASSERT_EQ(rig.shown.size(), 3u);
    EXPECT_EQ(rig.shown[0].front(), (Reward{11, 200}));
    EXPECT_EQ(rig.shown[1].front(), (Reward{11, 100}));
    EXPECT_EQ(rig.shown[2].front(), (Reward{11, 100})) << "only mall rows are doubled";
}

// The store grants the row inside the purchase (as SDK::Purchase does, through the player's purchase road).
void GrantOnPurchase(FlowRig& rig, const cfg::PBKxPay& pay, std::string order) {
    // The order id is copied, but the rig and the row are held by reference, so the row must live
    // as long as purchases are made with this grant.
    rig.grant = [&rig, &pay, order] {
        const cfg::PBKxPay* rows[] = {&pay};
        ASSERT_TRUE(player::Grants(rig.player).PurchaseCompleted(player::ESDKType::Google, rows, order));
    };
}

TEST(SDKPurchaseProcess, ExtraRewardsAreGrantedOnlyAfterASuccess) {
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success);
        FlowRig rig;
        rig.answer = {success, success ? "" : "UI_Purchase_Fail"};
        const cfg::PBKxPay pay = Pay(9, cfg::EPayType_GiftPack, 0);
        GrantOnPurchase(rig, pay, "GPA.extra");
        SDKPurchaseProcess flow = rig.Flow();
        // Compared as a difference because the loaded player may already own some of item 102. The
        // row itself has no item slots, so the 2 can only come from the extras.
        const int32_t before = rig.player.GetProp(102);
        Buy(flow, pay, rig, true, std::vector<Reward>{{102, 2}});
        EXPECT_EQ(rig.player.GetProp(102) - before, success ? 2 : 0);
    }
}

// A stop right after the purchase's save must keep the extras with the granted order: the save that holds the
// order id holds them too, and no save follows for them.
TEST(SDKPurchaseProcess, ExtraRewardsAreInThePurchasesOwnSave) {
    FlowRig rig;
    // Makes the fake store keep a copy of each save, so the content of the purchase's own save can
    // be read below.
    rig.fixture.store.keepCopies = true;
    const cfg::PBKxPay pay = Pay(9, cfg::EPayType_GiftPack, 5);
    GrantOnPurchase(rig, pay, "GPA.one-save");
    SDKPurchaseProcess flow = rig.Flow();
    const int32_t bombs = rig.player.GetProp(102);
    // Exactly one save for the whole purchase: a second one would mean that the extras were stored
    // apart from the order.
    EXPECT_EQ(rig.fixture.SavesOf([&] { Buy(flow, pay, rig, true, std::vector<Reward>{{102, 2}}); }), 1);
    ASSERT_EQ(rig.fixture.store.copies.size(), 1u);
    const auto& saved = rig.fixture.store.copies[0];
    ASSERT_EQ(saved.google_orders_size(), 1);
    EXPECT_EQ(saved.props().at(102), bombs + 2);
    EXPECT_EQ(rig.player.GetProp(102), bombs + 2) << "granted once, not again after the store's answer";

    // The next purchase of another row, and then of the same row without extras, grants no extras.
    const cfg::PBKxPay other = Pay(10, cfg::EPayType_GiftPack, 5);
    GrantOnPurchase(rig, other, "GPA.other");
    Buy(flow, other, rig);
    GrantOnPurchase(rig, pay, "GPA.again");
    Buy(flow, pay, rig);
    // Extras belong to one Execute call. If they stayed behind in the flow or the player, the two
    // later purchases would raise the count up to bombs + 6.
    EXPECT_EQ(rig.player.GetProp(102), bombs + 2);
}

} // namespace
} // namespace orvel::shop
