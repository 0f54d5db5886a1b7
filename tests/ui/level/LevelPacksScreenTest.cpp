// The lives panel, its share panel and the level gift packs from the game's built prefabs and content, tapped
// as a finger would, with store purchases on the SDK bridge's purchase hook answering as a store stand-in and
// shares on the bridge's share stand-in. The lives panel, the fail panel with its pack and a gift-pack panel
// are compared with stored pictures.
// Regenerate after an intended change of a panel or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R LevelPanelsScreen

#include "LevelPanelContentTest.h"

#include "platform/core/Log.h"
#include "platform/services/ServiceSink.h"
#include "platform/services/ShareStandIn.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/ItemEnums.h"
#include "schema/config/ShopTables.h"
#include "schema/player/SaveTime.h"
#include "sdk/FacebookSDK.h"
#include "sdk/core/SDK.h"
#include "support/GoldenImage.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/level/fail/UIMatch3FailPanel.h"
#include "ui/level/giftpack/GiftPackHost.h"
#include "ui/level/giftpack/Match3BaseGiftPack.h"
#include "ui/level/giftpack/Match3BaseGiftPackPanel.h"
#include "ui/level/giftpack/Match3FailTriggerGiftPackPanel.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"
#include "ui/level/giftpack/UINewLevelGiftPanel.h"
#include "ui/level/lives/UILifeFacebookPanel.h"
#include "ui/level/events/LevelEventServices.h"
#include "ui/level/lives/UILifePurchasePanel.h"
#include "ui/level/seams/LevelServices.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include "PBKxPay.pb.h"
#include "player/Grants.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvel::test::packs {
namespace {

using ui::level::Match3GiftPackCtr;
using ui::level::UILifeFacebookPanel;
using ui::level::UILifePurchasePanel;
using ui::level::UIMatch3FailPanel;
namespace cfg = ::Orvel::Match3::Config;
namespace log = platform::log;

constexpr std::string_view kLives = "UI_LifePurchasePanel";
constexpr std::string_view kShare = "UI_LifeFacebookPanel";
constexpr std::string_view kFail = "UI_Match3FailPanel";

// Built from the source directory, so the stored pictures are found whatever directory the test
// runs in.
std::filesystem::path Golden(std::string_view name) {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
}

// The store stand-in behind the SDK bridge's purchase hook: each purchase waits for Answer; a success grants
// the product through the player state's purchase road, as a confirmed store order does.
class StoreStandIn {
public:
    explicit StoreStandIn(player::PlayerData& player, shell::ConfigManager& configs)
        : m_player(player), m_configs(configs) {
        sdk::SDK::SetPurchaseFlow([this](int32_t payId, float, std::string, sdk::EPaymentSource source) {
            started.push_back({payId, static_cast<int32_t>(source)});
            // The completion source is stored first and the task taken from the stored one, so
            // completing that source in Answer ends the very task the caller waits for.
            m_pending.emplace_back(payId, platform::TaskCompletionSource<sdk::SDK::PurchaseResult>());
            return m_pending.back().second.GetTask();
        });
    }
    ~StoreStandIn() { sdk::SDK::SetPurchaseFlow({}); }

    // Settles the oldest waiting purchase. With success the product is granted before the result
    // is delivered, so a panel that hears of the purchase finds the player state already changed.
    void Answer(bool success) {
        ASSERT_FALSE(m_pending.empty());
        // Taken off the list before the result goes out, so code that reacts to the result finds
        // the list without it.
        auto [payId, source] = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
        if (success) {
            const cfg::PBKxPay* pay = nullptr;
            // The row is looked up in the live configuration at answer time, so the grant follows
            // the same shop table that the panels read.
            for (const cfg::PBKxPay& row : m_configs.Get<cfg::PBKxPays>()->pays()) {
                if (row.id() == payId) {
                    pay = &row;
                }
            }
            const cfg::PBKxPay* pays[] = {pay};
            // The counter gives each order its own number, GPA.1 and then GPA.2, so two purchases
            // in one test are two different orders.
            player::Grants(m_player).PurchaseCompleted(player::ESDKType::Google, pays,
                                                       "GPA." + std::to_string(++m_orders));
        }
        source.TrySetResult({.success = success, .failKey = success ? "" : "UI_Purchase_Fail"});
    }

    std::vector<std::pair<int32_t, int32_t>> started; // pay id, payment source

private:
    player::PlayerData& m_player;
    shell::ConfigManager& m_configs;
    std::vector<std::pair<int32_t, platform::TaskCompletionSource<sdk::SDK::PurchaseResult>>> m_pending;
    int m_orders = 0;
};

// Answers inside the call, with whatever the test put in reply. Left unset, reply is empty, which
// is how a failed transport looks to the panel.
class FakeGuildNetwork final : public ui::level::ILevelNetwork {
public:
    void GetSendLifeRequest(std::function<void(std::optional<ui::level::GuildLivesReply>)> done) override {
        ++requests;
        done(reply);
    }
    std::optional<ui::level::GuildLivesReply> reply;
    int requests = 0;
};

// Every video counts as watched to the end: the reward callback runs before TryShowRewardVideo
// returns, so a test can look at the lives right after the tap.
class FakeAds final : public ui::level::ILevelAds {
public:
    bool IsRewardVideoAvailable(int32_t adId) const override { return available; }
    void TryShowRewardVideo(int32_t adId, std::function<void()> onRewarded) override {
        shown.push_back(adId);
        onRewarded();
    }
    bool available = true;
    std::vector<int32_t> shown;
};

class LevelPacksScreen : public LevelPanelContentTest {
protected:
    LevelPacksScreen() : m_store(Player(), *m_configs) {}
    // A test's ads fake is a local that is already gone by now, so the service must not keep its
    // address.
    ~LevelPacksScreen() override { ui::level::LevelPanelServices::SetAds(nullptr); }

    // The controller belonging to this test's player, so packs changed through it are the ones the
    // panels offer.
    Match3GiftPackCtr& Packs() {
        Match3GiftPackCtr* packs = Match3GiftPackCtr::Of(Player());
        EXPECT_NE(packs, nullptr);
        return *packs;
    }
    cfg::PBKxPlayer::Match3GiftPackData& PackRecord() { return *Player().Data()->mutable_match3giftpackdata(); }
    // The pop-once main pack of the content was already handed out: the fail panel's own packs come next.
    void MainPackShown() { PackRecord().add_popgiftpacks(1); }
    // Opens the panel as for a first failure, with no steps added and no challenge made yet, and
    // lets it settle.
    void OpenFail() {
        m_manager->Open<UIMatch3FailPanel>(UIMatch3FailPanel::OpenParam{.Add5StepsTimes = 0, .ChallengeTimes = 0});
        Settle();
    }
    UIMatch3FailPanel* Fail() { return m_manager->Get<UIMatch3FailPanel>(); }
    // Taps a button below an object the test already holds, for packs whose panel name isn't
    // fixed. A missing object, a missing child or a failed tap all give false, so the caller can
    // assert on the result.
    bool TapButtonOf(platform::GameObject* root, std::string_view child) {
        platform::GameObject* button = root != nullptr ? root->Find(child) : nullptr;
        return button != nullptr && m_ui.GetTestInput().Tap(*button);
    }
    // Also puts the next refresh a full day ahead, so the window is still open and the given count
    // is not reset to 0 before the panel reads it.
    void SetRefills(int32_t bought) {
        auto& record = *Player().Data()->mutable_life_purchase_record();
        record.set_purchase_count(bought);
        *record.mutable_next_refresh_time() =
            schema::player::ToTimestamp(m_clock.UtcNow() + platform::TimeSpan(1, 0, 0, 0));
    }

    StoreStandIn m_store;
};

TEST_F(LevelPacksScreen, FewerThanTenLivesOpenTheLivesPanelWithTheLivesPlacesPack) {
    log::Capture capture;
    Player().SetLevel(12);
    SetLives(5);
    SetDiamonds(500);
    MainPackShown();
    // Goes through the start panel's entry and not straight to the lives panel, since the
    // redirection is what is being tested: with 5 lives the start panel must not come up.
    ui::level::UIMatch3StartPanel::Enter();
    Settle(60);
    auto* panel = m_manager->Get<UILifePurchasePanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(m_manager->IsLoaded<ui::level::UIMatch3StartPanel>());
    EXPECT_EQ(TextAt(kLives, "Root/LifeImage/LifeText"), "5");
    EXPECT_EQ(TextAt(kLives, "Root/RefillRow/BuyButton/PriceText"), "100");
    EXPECT_EQ(TextAt(kLives, "Root/RefillRow/PurchaseCooldownText"), "Refills left: 3/3");
    // Below the recovery cap the countdown to the next life shows, and the object for lives above
    // the cap stays hidden.
    EXPECT_TRUE(ActiveAt(kLives, "Root/TimeGameObject"));
    EXPECT_FALSE(ActiveAt(kLives, "Root/FallGameObject"));
    EXPECT_FALSE(ActiveAt(kLives, "Root/GuildRow/FreeLifeNumText")) << "offline: no guild lives";
    ASSERT_NE(panel->GiftPack(), nullptr) << "fewer lives than the pack's condition";
    // Location 3 is the lives panel's place, so the pack was chosen for this panel and not for the
    // fail panel.
    EXPECT_EQ(panel->GiftPack()->config.location(0), 3);
    EXPECT_TRUE(ActiveAt(kLives, "Root/giftPackRoot/UI_LevelGiftPack_Lives"));
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    // The picture is compared last, so a wrong text or a missing object is reported by name before
    // the pixels differ.
    ExpectMatchesGolden(Shoot(), Golden(kLives), std::string(kLives));
}

TEST_F(LevelPacksScreen, RefillsAreLimitedPerWindowAndTheCountFollowsLifeChangesAfterABuy) {
    Player().SetLevel(3);
    SetLives(5);
    struct Case {
        int32_t bought;
        std::string text;
        bool canBuy;
    };
    for (const Case& c : {Case{0, "Refills left: 3/3", true}, Case{2, "Refills left: 1/3", true},
                          Case{3, "No refills left for today", false}}) {
        SCOPED_TRACE(c.bought);
        // Set before the panel is pushed, so the count is there when the panel first builds its
        // text. The text shows the limit of 3 less the count: 2 bought leaves 1/3.
        SetRefills(c.bought);
        m_manager->Push<UILifePurchasePanel>();
        Settle();
        EXPECT_EQ(TextAt(kLives, "Root/RefillRow/PurchaseCooldownText"), c.text);
        EXPECT_EQ(Find(kLives, "Root/RefillRow/BuyButton")->GetComponent<platform::ui::Button>()->IsInteractable(),
                  c.canBuy);
        m_manager->CloseAll();
        Settle();
    }

    SetRefills(0);
    SetDiamonds(250);
    m_manager->Push<UILifePurchasePanel>();
    Settle();
    Tap(kLives, "Root/RefillRow/BuyButton");
    // One refill is 50 lives for 100 diamonds: 5 + 50 = 55 lives, and 250 - 100 = 150 diamonds.
    EXPECT_EQ(Player().Life(), 55);
    EXPECT_EQ(Player().Diamond(), 150);
    EXPECT_EQ(Player().Data()->life_purchase_record().purchase_count(), 1);
    EXPECT_EQ(TextAt(kLives, "Root/RefillRow/PurchaseCooldownText"), "Refills left: 2/3");
    // Still listening after the refill: a later change (recovery, a gift) shows at once.
    player::Grants(Player()).AddLife(3, player::EItemReason::Mail);
    // 55 + 3 = 58, read without an extra settle, so the change must reach the text directly.
    EXPECT_EQ(TextAt(kLives, "Root/LifeImage/LifeText"), "58");
    EXPECT_TRUE(ActiveAt(kLives, "Root/FallGameObject")) << "above the recovery cap";

    // The second refill succeeds: 58 + 50 = 108 lives. The balance is then cut to 40, below the
    // price, so the next tap must change neither lives nor diamonds.
    Tap(kLives, "Root/RefillRow/BuyButton");
    SetDiamonds(40);
    Tap(kLives, "Root/RefillRow/BuyButton");
    EXPECT_EQ(Player().Life(), 108) << "too few diamonds: nothing bought";
    EXPECT_EQ(Player().Diamond(), 40);
    // The diamond pack is offered over the lives panel instead; closing it brings the lives panel back.
    ASSERT_TRUE(m_manager->IsLoaded("ui_giftPack"));
    m_manager->Close("ui_giftPack");
    Settle();
    SetDiamonds(500);
    // The third refill of the window brings the lives to 158 and uses up the limit, so with plenty
    // of diamonds left the count alone blocks the button.
    Tap(kLives, "Root/RefillRow/BuyButton");
    EXPECT_EQ(Player().Data()->life_purchase_record().purchase_count(), 3);
    EXPECT_FALSE(Find(kLives, "Root/RefillRow/BuyButton")->GetComponent<platform::ui::Button>()->IsInteractable());
    Tap(kLives, "Root/RefillRow/BuyButton");
    EXPECT_EQ(Player().Life(), 158) << "the fourth refill of the window is refused";

    // The next window: the player state's tick resets the count; the panel's second refresh shows it.
    m_clock.Advance(platform::TimeSpan(1, 0, 0, 1));
    // The clock has moved a second past the day-long window, but the count changes only when the
    // player state looks at it, hence the explicit call.
    Player().UpdateLifePurchaseRecord();
    Settle(90);
    EXPECT_EQ(TextAt(kLives, "Root/RefillRow/PurchaseCooldownText"), "Refills left: 3/3");
}

TEST_F(LevelPacksScreen, GuildLivesComeThroughTheRequestLayerAndAVideoGivesFive) {
    FakeGuildNetwork network;
    ui::level::LevelServices::SetNetwork(&network);
    FakeAds ads;
    ui::level::LevelPanelServices::SetAds(&ads);
    SetLives(5);
    struct Case {
        std::optional<ui::level::GuildLivesReply> reply;
        bool shown;
        std::string text;
    };
    // One usable reply, then three that must hide the number: a good code without messages, an
    // error code that still carries a message, and no reply at all.
    const Case cases[] = {
        {ui::level::GuildLivesReply{.code = 0, .messageIds = {"1", "2", "3"}}, true, "36"},
        {ui::level::GuildLivesReply{.code = 0, .messageIds = {}}, false, "0"},
        {ui::level::GuildLivesReply{.code = 7, .messageIds = {"1"}}, false, "0"},
        {std::nullopt, false, "0"}, // transport failure or offline
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + (c.reply ? std::to_string(c.reply->code) : "none"));
        // The fake answers during the request, so the reply has to be in place before the panel
        // opens and asks.
        network.reply = c.reply;
        m_manager->Push<UILifePurchasePanel>();
        Settle();
        EXPECT_EQ(ActiveAt(kLives, "Root/GuildRow/FreeLifeNumText"), c.shown);
        EXPECT_EQ(TextAt(kLives, "Root/GuildRow/FreeLifeNumText"), c.text);
        m_manager->CloseAll();
        Settle();
    }
    // Four openings, four requests: the panel asks once per opening and doesn't repeat the
    // question after a bad reply.
    EXPECT_EQ(network.requests, 4);

    m_manager->Push<UILifePurchasePanel>();
    Settle();
    EXPECT_TRUE(ActiveAt(kLives, "Root/VideoRow/RewardVideoButton"));
    Tap(kLives, "Root/VideoRow/RewardVideoButton");
    // The video is requested with ad id 3, and its reward raises the lives from 5 to 10.
    EXPECT_EQ(ads.shown, (std::vector<int32_t>{3}));
    EXPECT_EQ(Player().Life(), 10);
    EXPECT_EQ(TextAt(kLives, "Root/LifeImage/LifeText"), "10");
}

// The guild row's button asks the guild for lives: it opens the guild once and then takes no more presses.
TEST_F(LevelPacksScreen, TheFreeLifeButtonOpensTheGuildOnce) {
    // Counts the calls, so a second press that still got through would show as 2.
    class RecordingGuild final : public ui::level::ILevelGuild {
    public:
        void EnterGuild() override { ++entered; }
        int entered = 0;
    } guild;
    ui::level::LevelEventServices::SetGuild(&guild);
    SetLives(5);
    m_manager->Push<UILifePurchasePanel>();
    Settle();
    Tap(kLives, "Root/GuildRow/FreeLifeButton");
    Tap(kLives, "Root/GuildRow/FreeLifeButton");
    EXPECT_EQ(guild.entered, 1);
    // The fake is a local of this test, so the service has to forget it before the scope ends.
    ui::level::LevelEventServices::SetGuild(nullptr);
}

// The same close button is tried with and without a level behind the panel. Only over a loaded
// level may it ask the screen to go back to the meta game.
TEST_F(LevelPacksScreen, ClosingTheLivesPanelOverALoadedLevelGoesBackToTheMetaGame) {
    SetLives(0);
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded);
        m_screen.loaded = loaded;
        // Cleared in each round, so the list holds just what this close caused.
        m_screen.calls.clear();
        m_manager->Push<UILifePurchasePanel>();
        Settle();
        Tap(kLives, "Root/CloseButton");
        EXPECT_FALSE(m_manager->IsLoaded<UILifePurchasePanel>());
        EXPECT_EQ(m_screen.calls, loaded ? std::vector<std::string>{"BackMeta"} : std::vector<std::string>{});
    }
}

TEST_F(LevelPacksScreen, SharesGiveALifeThreeTimesPerTwelveHoursAsTheShareSheetAnswers) {
    platform::services::ServiceSink sink{"facebook", std::nullopt};
    // The error text decides the outcome: "cancel" makes the sheet report a cancelled share, an
    // empty text a completed one. In stepped mode the answer waits until the test runs the worker.
    auto share = [&](std::string error) {
        return std::make_unique<platform::services::ShareStandIn>(
            platform::services::ShareOptions{.folder = m_dir / "share",
                                             .error = std::move(error),
                                             .mode = platform::services::ServiceWorker::Mode::Stepped});
    };
    std::unique_ptr<platform::services::ShareStandIn> sheet = share("cancel");
    // Earlier SDK registrations are dropped, so the panel's share goes to this sheet.
    sdk::SDK::ResetForTests();
    sdk::SDK::Register<sdk::FacebookSDK>(sink, nullptr, sheet.get(), &m_catalog);
    // Takes the first of the unused pictures instead of a random one, which makes the chosen
    // picture repeatable.
    UILifeFacebookPanel::SetPick([](int count) { return 0; });
    // Opens the panel, taps share, then alternates the sheet's worker with a few frames until the
    // share is over. Twenty rounds is the cap, so a share that never ends fails the checks below
    // and doesn't hang the test.
    const auto shareOnce = [&] {
        m_manager->Push<UILifeFacebookPanel>();
        Settle();
        Tap(kShare, "Root/ShareButton", 2);
        for (int i = 0;
             i < 20 && m_manager->IsLoaded<UILifeFacebookPanel>() && m_manager->Get<UILifeFacebookPanel>()->IsSharing();
             ++i) {
            sheet->Worker().RunPending();
            Settle(2);
        }
        Settle();
    };
    SetLives(5);
    shareOnce();
    EXPECT_EQ(Player().Life(), 5) << "a cancelled share grants nothing";
    // A cancelled share must not use up one of the three either.
    EXPECT_EQ(Player().GetHasShareTimes(), 0);
    EXPECT_TRUE(m_manager->IsLoaded<UILifeFacebookPanel>());
    m_manager->CloseAll();
    Settle();

    // The SDK lets go of the first sheet before the assignment below destroys it.
    sdk::SDK::ResetForTests();
    sheet = share("");
    sdk::SDK::Register<sdk::FacebookSDK>(sink, nullptr, sheet.get(), &m_catalog);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        m_manager->Push<UILifeFacebookPanel>();
        Settle();
        // Read before this round's share, so the first round shows 3/3 and the third 1/3.
        EXPECT_EQ(TextAt(kShare, "Root/ShareText"), std::to_string(4 - n) + "/3");
        // Closed again because shareOnce pushes a panel of its own; the lives then stand at 5 + n.
        m_manager->CloseAll();
        shareOnce();
        EXPECT_EQ(Player().Life(), 5 + n);
        EXPECT_FALSE(m_manager->IsLoaded<UILifeFacebookPanel>()) << "a share closes the panel";
    }
    EXPECT_TRUE(std::filesystem::exists(m_dir / "share" / "share_1.png")) << "the picture reached the sheet";
    m_manager->Push<UILifeFacebookPanel>();
    Settle();
    // With the allowance used up the button is hidden, so a fourth share can't be started.
    EXPECT_FALSE(ActiveAt(kShare, "Root/ShareButton")) << "three shares in the window";
    m_manager->CloseAll();
    Settle();
    // One second past the twelve hours, so the check doesn't rest on the exact end of the window.
    m_clock.Advance(platform::TimeSpan(0, 12, 0, 1));
    m_manager->Push<UILifeFacebookPanel>();
    Settle();
    EXPECT_TRUE(ActiveAt(kShare, "Root/ShareButton")) << "a new window";
    // The pick is static and the SDK holds the local sheet and sink, so both are cleared before
    // the test returns.
    UILifeFacebookPanel::SetPick({});
    sdk::SDK::ResetForTests();
}

// Bit n of the mask marks picture n as used, and the pick counts among the unused pictures only.
// ChoosePicture returns the picture and hands back the new mask through its last parameter.
TEST_F(LevelPacksScreen, SharePicturesRotateThroughTheUnusedOnesThenStartOver) {
    struct Case {
        int32_t mask;
        int pick;
        int picture;
        int32_t newMask;
    };
    // For mask 0b001 the unused pictures are 1 and 2, so pick 0 means picture 1 and the mask
    // becomes 0b011. At 0b111 none is left: the choice is made among all three again, and pick 1
    // leaves just 0b010.
    const Case cases[] = {
        {0b000, 0, 0, 0b001}, {0b000, 2, 2, 0b100}, {0b001, 0, 1, 0b011},
        {0b101, 0, 1, 0b111}, {0b011, 0, 2, 0b111}, {0b111, 1, 1, 0b010}, // all used: the pick alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        // Starts at a value no case expects, so a mask that was never written fails the
        // comparison.
        int32_t mask = -1;
        EXPECT_EQ(UILifeFacebookPanel::ChoosePicture(
                      c.mask, [&](int) { return c.pick; }, mask),
                  c.picture);
        EXPECT_EQ(mask, c.newMask);
    }
}

// Follows one pack from its offer through a successful purchase to the saved file. The order
// matters: the picture is taken before the purchase closes the panel, and the second opening needs
// the purchase on record.
TEST_F(LevelPacksScreen, TheFailPanelOffersAnAddStepsPackAndItsPurchaseContinuesTheLevelOnce) {
    log::Capture capture;
    Player().SetLevel(12);
    SetDiamonds(0);
    MainPackShown();
    // Enough failures for the failed-level pack to be due; with the main pack already shown, it is
    // the one the panel picks.
    PackRecord().set_playerfailednum(9);
    OpenFail();
    UIMatch3FailPanel* panel = Fail();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GiftPack(), nullptr);
    EXPECT_EQ(panel->GiftPack()->config.id(), 2) << "the failed-level pack";
    auto* packPanel = dynamic_cast<ui::level::Match3FailTriggerGiftPackPanel*>(panel->GiftPackPanel());
    ASSERT_NE(packPanel, nullptr);
    const std::string card = "Root/giftPackRoot/UI_LevelGiftPack_Fail";
    EXPECT_EQ(TextAt(kFail, card + "/Badge/disaccount"), "38") << "0.375 rounds half to even";
    EXPECT_EQ(TextAt(kFail, card + "/getBtn/priceText"), "$4.99");
    EXPECT_EQ(TextAt(kFail, card + "/Diamonds/diamondNum"), "x450");
    EXPECT_EQ(TextAt(kFail, card + "/stepsNum"), "+5 moves");
    EXPECT_TRUE(ActiveAt(kFail, card + "/stepIcon/+5"));
    EXPECT_EQ(TextAt(kFail, card + "/Item/itemNum"), "x2");
    EXPECT_EQ(TextAt(kFail, card + "/Timer/timeLabel"), "10:00");
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    ExpectMatchesGolden(Shoot(), Golden("UI_Match3FailPanel_GiftPack"), "UI_Match3FailPanel_GiftPack");

    // A double tap while the store works buys once.
    m_screen.calls.clear();
    Tap(kFail, card + "/getBtn", 2);
    Tap(kFail, card + "/getBtn", 2);
    // One entry for two taps: product 4002 with payment source 20.
    EXPECT_EQ(m_store.started, (std::vector<std::pair<int32_t, int32_t>>{{4002, 20}}));
    EXPECT_TRUE(packPanel->IsPurchasing());
    m_store.Answer(true);
    Settle();
    EXPECT_EQ(Player().Diamond(), 450) << "the purchase road granted the product";
    EXPECT_FALSE(m_manager->IsLoaded<UIMatch3FailPanel>());
    // The level is resumed before the steps are added, and this happens once for the one purchase.
    EXPECT_EQ(m_screen.calls, (std::vector<std::string>{"Resume", "AddStep 5 with 0"}));
    // Fatal, because at(2) below needs the entry to exist.
    ASSERT_EQ(PackRecord().buygiftpacks().count(2), 1u) << "recorded with the grant";
    EXPECT_EQ(schema::player::FromTimestamp(PackRecord().buygiftpacks().at(2)), m_clock.UtcNow());
    EXPECT_EQ(PackRecord().lastpayrecord_size(), 1);
    {
        // What the purchase's save wrote: the pack's purchase went to the file with the product.
        player::LocalPlayer reloaded(player::LocalPlayerOptions{
            .device = *m_device, .prefs = *m_prefs, .clock = m_clock, .configs = *m_configs});
        // A second player state on the same device, prefs and configs has nothing in memory, so
        // whatever it finds must have been written to the file.
        reloaded.Load();
        ASSERT_NE(reloaded.Player().Data(), nullptr);
        EXPECT_EQ(reloaded.Player().Data()->match3giftpackdata().buygiftpacks().count(2), 1u);
    }

    // Bought once: the pack of this buy type is never offered again.
    OpenFail();
    // Another pack may still be offered, so the check is about its id and not about an empty
    // place.
    ASSERT_NE(Fail()->GiftPack(), nullptr);
    EXPECT_NE(Fail()->GiftPack()->config.id(), 2);
}

// The counterpart of a successful purchase: a store failure must leave the panel open, the record
// untouched and the button usable.
TEST_F(LevelPacksScreen, AFailedStorePurchaseKeepsTheFailPanelAndRecordsNothing) {
    Player().SetLevel(12);
    MainPackShown();
    OpenFail();
    ASSERT_NE(Fail()->GiftPack(), nullptr);
    // Taken before the purchase, so the record is checked for the very pack that was offered.
    const int32_t id = Fail()->GiftPack()->config.id();
    ASSERT_TRUE(TapButtonOf(Fail()->GiftPackPanel()->GetGameObject(), "getBtn"));
    Settle(2);
    ASSERT_EQ(m_store.started.size(), 1u);
    m_store.Answer(false);
    Settle();
    EXPECT_TRUE(m_manager->IsLoaded<UIMatch3FailPanel>());
    EXPECT_EQ(PackRecord().buygiftpacks().count(id), 0u);
    EXPECT_FALSE(Fail()->GiftPackPanel()->IsPurchasing()) << "the button buys again";
    // The second tap must reach the store as a new purchase, which shows that the first one no
    // longer blocks the button.
    ASSERT_TRUE(TapButtonOf(Fail()->GiftPackPanel()->GetGameObject(), "getBtn"));
    Settle(2);
    EXPECT_EQ(m_store.started.size(), 2u);
}

TEST_F(LevelPacksScreen, TheMainPackShowsInTheFailPanelWithItsItemList) {
    log::Capture capture;
    Player().SetLevel(16);
    MainPackShown();
    // Boosters 5 and 6 are set to 0 while 7 and 8 keep one each: exactly two are used up, which is
    // what makes pack 4 due.
    for (int32_t booster : {5, 6, 7, 8}) {
        Player().SetProp(booster, booster < 7 ? 0 : 1);
    }
    OpenFail();
    ASSERT_NE(Fail()->GiftPack(), nullptr);
    EXPECT_EQ(Fail()->GiftPack()->config.id(), 4) << "two in-level boosters used up";
    // Compares addresses: the countdown must refer to the same pack object that the panel offers.
    EXPECT_EQ(Packs().timer, Fail()->GiftPack()) << "the main pack becomes the home icon's countdown";
    EXPECT_EQ(Fail()->GiftPackPanel()->PropCount(), 4);
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    ExpectMatchesGolden(Shoot(), Golden("UI_LevelGiftPack_MoreItems"), "UI_LevelGiftPack_MoreItems");
}

// The panel name is changed to one without an asset. The offer has to vanish with a single log
// entry, and the rest of the fail panel must go on working.
TEST_F(LevelPacksScreen, APackWhosePanelDoesNotLoadIsNotOffered) {
    Player().SetLevel(12);
    MainPackShown();
    PackRecord().set_playerfailednum(9);
    // FindPack hands out a const pointer; the cast lets the test change the pack that the
    // controller itself will offer.
    auto* pack = const_cast<ui::level::Match3BaseGiftPack*>(Packs().FindPack(2));
    ASSERT_NE(pack, nullptr);
    pack->config.set_panel("UI_NoSuchGiftPack");
    log::Capture capture;
    OpenFail();
    EXPECT_EQ(Fail()->GiftPack(), nullptr);
    EXPECT_EQ(capture.Count("no panel asset UI/UI_NoSuchGiftPack"), 1u);
    // Nothing half-built may stay behind under the pack's root.
    EXPECT_EQ(Find(kFail, "Root/giftPackRoot")->GetChildCount(), 0u);
    EXPECT_TRUE(ActiveAt(kFail, "Root/BuyButton")) << "the continue is still sold";
}

TEST_F(LevelPacksScreen, TheFailTriggerCountdownGreysTheButtonWhenItRunsOut) {
    EXPECT_EQ(ui::level::Match3FailTriggerGiftPackPanel::FormatTime(90), "01:30");
    // 3725 seconds are 62 minutes and 5 seconds. The minutes wrap at 60 and hours aren't shown,
    // hence 02:05.
    EXPECT_EQ(ui::level::Match3FailTriggerGiftPackPanel::FormatTime(3725), "02:05");
    Player().SetLevel(12);
    MainPackShown();
    PackRecord().set_playerfailednum(9);
    auto* pack = const_cast<ui::level::Match3BaseGiftPack*>(Packs().FindPack(2));
    // Shortened before the panel opens, so the offer can run out within the frames of this test.
    pack->config.set_duration(2);
    OpenFail();
    auto* panel = dynamic_cast<ui::level::Match3FailTriggerGiftPackPanel*>(Fail()->GiftPackPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->CanBuy());
    Settle(240);
    EXPECT_FALSE(panel->CanBuy());
    const std::string card = "Root/giftPackRoot/UI_LevelGiftPack_Fail";
    EXPECT_TRUE(ActiveAt(kFail, card + "/greyBtn"));
    EXPECT_EQ(TextAt(kFail, card + "/Timer/timeLabel"), "Finished");
    // Calls the handler itself, since the grey button has taken the normal one's place. Even then
    // no purchase may reach the store.
    panel->OnGetButtonClick();
    EXPECT_TRUE(m_store.started.empty()) << "an ended offer only explains";
}

TEST_F(LevelPacksScreen, WeeklyPanelsPickTheWeeksPicturesAndWidenForMoreThanSixItems) {
    // A product of seven item slots joins the shop table, sold by the content's weekly pack.
    auto* pays = m_configs->Get<cfg::PBKxPays>();
    // The row is added to the configuration this test holds, so the panels find the product by its
    // id like any other.
    cfg::PBKxPay* wide = pays->add_pays();
    wide->set_id(99001);
    wide->set_price(19.99f);
    wide->set_diamond(2000);
    wide->set_discount(0.125f);
    // Each slot of the row has its own pair of setters, so they are listed as member pointers and
    // picked by id - 1. Slot 1 gets one of item 1, slot 7 one of item 7.
    for (int32_t id : {1, 2, 3, 4, 5, 6, 7}) {
        const auto set =
            std::array{&cfg::PBKxPay::set_item_id1, &cfg::PBKxPay::set_item_id2, &cfg::PBKxPay::set_item_id3,
                       &cfg::PBKxPay::set_item_id4, &cfg::PBKxPay::set_item_id5, &cfg::PBKxPay::set_item_id6,
                       &cfg::PBKxPay::set_item_id7};
        const auto num =
            std::array{&cfg::PBKxPay::set_item_num1, &cfg::PBKxPay::set_item_num2, &cfg::PBKxPay::set_item_num3,
                       &cfg::PBKxPay::set_item_num4, &cfg::PBKxPay::set_item_num5, &cfg::PBKxPay::set_item_num6,
                       &cfg::PBKxPay::set_item_num7};
        (wide->*set[static_cast<size_t>(id - 1)])(id);
        (wide->*num[static_cast<size_t>(id - 1)])(1);
    }
    // The one weekly pack is changed for every case: first its product, then its panel, so all
    // combinations run through the same object.
    auto* weekly = const_cast<ui::level::Match3BaseGiftPack*>(Packs().FindPack(5));
    ASSERT_NE(weekly, nullptr);
    platform::GameObject* root = Scene().CreateObject("Host");
    struct Case {
        int32_t product;
        int32_t weekendPackNum;
        bool wideLayout;
        std::string discount;
    };
    // Discounts round half to even: 0.125 is 12.5 and becomes 12%, while 0.375 is 37.5 and becomes
    // 38%. Only the seven-item product needs the wide layout.
    for (const Case& c : {Case{4003, 5, false, "12%"}, Case{99001, 2, true, "12%"}, Case{4002, 4, false, "38%"}}) {
        SCOPED_TRACE(c.product);
        weekly->config.set_gift_id1(c.product);
        PackRecord().set_weekendpacknum(c.weekendPackNum);
        for (const std::string panelName : {"UI_LevelGiftPack_MainWeek", "UI_LevelGiftPack_Week"}) {
            SCOPED_TRACE(panelName);
            weekly->config.set_panel(panelName);
            platform::ObjectRef<platform::GameObject> loaded;
            ui::level::Match3BaseGiftPackPanel* panel = ui::level::LoadGiftPackPanel(*weekly, *root, loaded);
            ASSERT_NE(panel, nullptr);
            panel->Init(weekly, nullptr, nullptr, 0);
            Settle(2);
            // The week number picks the picture modulo 4: 5 gives index 1, 2 gives 2 and 4 wraps
            // to 0.
            const int index = c.weekendPackNum % 4;
            if (panelName == "UI_LevelGiftPack_MainWeek") {
                EXPECT_EQ(loaded->Find("diamondRoot")->IsActiveSelf(), !c.wideLayout);
                EXPECT_EQ(loaded->Find("moreDiamondRoot")->IsActiveSelf(), c.wideLayout);
                // gift_pic1 lists two pictures: a later index leaves the asset's picture.
                EXPECT_EQ(loaded->Find("bgLoader")->GetComponent<ui::SpriteLoader>()->Key(),
                          index < weekly->config.gift_pic1_size() ? weekly->config.gift_pic1(index) : "");
                EXPECT_EQ(loaded->Find("roleLoader")->GetComponent<ui::SpriteLoader>()->Key(),
                          weekly->config.gift_pic4(index));
            } else {
                // The added product must show all seven slots. For the others the count is taken
                // from the product's own rewards, so a change of the content doesn't break the
                // test.
                EXPECT_EQ(panel->PropCount(),
                          c.wideLayout ? 7
                                       : static_cast<int32_t>(schema::config::PayRewards(*panel->PayConfig()).size()));
            }
            EXPECT_EQ(loaded->Find("Badge/disaccount")->GetComponent<platform::ui::Text>()->GetText(), c.discount);
            // The panel is removed and a frame run before the next one is loaded under the same
            // root, so the panels don't pile up.
            platform::Destroy(loaded.Get());
            Settle(1);
        }
    }
}

class StartGiftPages : public LevelPacksScreen {
protected:
    static constexpr std::string_view kStart = "UI_Match3StartPanel";
    // The content's new-level gift opens at level 30; the novice pack is on sale from level 8 once.
    void ArmNewLevelGift() {
        auto& gift = *Player().Data()->mutable_newlevelgiftdata();
        gift.set_cantriggergift(true);
        gift.set_newlableshow(true);
    }
    ui::level::UIMatch3StartPanel* OpenStart() {
        // Fewer than ten lives would bring up the lives panel instead of the start panel.
        SetLives(50);
        ui::level::UIMatch3StartPanel::Enter();
        Settle();
        return m_manager->Get<ui::level::UIMatch3StartPanel>();
    }
    std::string kPages = "Root/GiftPages/PageView/Content/";
};

TEST_F(StartGiftPages, OffersMakePagesAndDotsAndTwoPagesRollEveryFiveSeconds) {
    struct Case {
        int32_t level;
        bool armed;
        int32_t noviceBought;
        int pages;
        bool newLevel;
        bool novice;
    };
    const Case cases[] = {
        {5, true, 0, 0, false, false},  // neither is due
        {8, true, 0, 1, false, true},   // the novice pack alone
        {30, true, 1, 1, true, false},  // the novice pack bought up
        {30, true, 0, 2, true, true},   // both
        {30, false, 0, 1, false, true}, // the new-level gift not armed (its window never opened)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.pages));
        Player().SetLevel(c.level);
        // The record is cleared first, so the gift armed for one case doesn't carry over into the
        // unarmed one.
        Player().Data()->clear_newlevelgiftdata();
        if (c.armed) {
            ArmNewLevelGift();
        }
        Player().Data()->set_buyednewgigtpacktimes(c.noviceBought);
        auto* start = OpenStart();
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->GiftPacksNum(), c.pages);
        EXPECT_EQ(ActiveAt(kStart, kPages + "newLevelGiftBtn"), c.newLevel);
        EXPECT_EQ(ActiveAt(kStart, kPages + "giftBoxBtn"), c.novice);
        // Dots are for choosing between pages, so a single page or none hides them.
        EXPECT_EQ(ActiveAt(kStart, "Root/GiftPages/pageDotRoot"), c.pages > 1);
        m_manager->CloseAll();
        Settle();
    }

    Player().SetLevel(30);
    Player().Data()->clear_newlevelgiftdata();
    ArmNewLevelGift();
    Player().Data()->set_buyednewgigtpacktimes(0);
    auto* start = OpenStart();
    ASSERT_EQ(start->GiftPacksNum(), 2);
    EXPECT_TRUE(ActiveAt(kStart, "Root/GiftPages/pageDotRoot/Dot0/On"));
    EXPECT_TRUE(ActiveAt(kStart, kPages + "newLevelGiftBtn/newlevelLable")) << "the new-gift mark";
    EXPECT_EQ(TextAt(kStart, kPages + "newLevelGiftBtn/newLevelBuyBtn/newLevelPrice"), "$3.99");
    EXPECT_EQ(TextAt(kStart, kPages + "giftBoxBtn/giftBoxBuyBtn/giftBoxPrice"), "Only $0.99");
    // Frame time: the pages roll once more than 5 seconds of it have passed since the last roll.
    const auto runSeconds = [this](double seconds) {
        double elapsed = 0;
        while (elapsed < seconds) {
            m_engine.RunFrame();
            elapsed += m_engine.GetTime().DeltaTime();
        }
    };
    const auto frames = [this] { return m_engine.GetTime().FrameCount(); };
    const auto startFrame = frames();
    int lastIndex = start->CurGiftPackIndex();
    std::vector<int> seen;
    std::vector<int64_t> rollFrames;
    // Stops after two page changes, or after 2000 frames, so pages that never roll fail the
    // assertion below and don't hang the test.
    while (seen.size() < 2 && frames() - startFrame < 2000) {
        m_engine.RunFrame();
        if (start->CurGiftPackIndex() != lastIndex) {
            lastIndex = start->CurGiftPackIndex();
            seen.push_back(lastIndex);
            rollFrames.push_back(frames());
        }
    }
    ASSERT_EQ(seen, (std::vector<int>{1, 0})) << "forward, then back";
    // Frames between the two rolls times the length of one frame; this relies on all frames having
    // the same length.
    const double between = static_cast<double>(rollFrames[1] - rollFrames[0]) * m_engine.GetTime().DeltaTime();
    EXPECT_GE(between, 4.99) << "5 seconds of frame time (summed in floats)";
    EXPECT_LT(between, 5.1);
    // Two seconds is less than the five between rolls, so the page stays at 0 while the movement
    // back to it ends.
    runSeconds(2.0);
    EXPECT_TRUE(ActiveAt(kStart, "Root/GiftPages/pageDotRoot/Dot0/On"));
    EXPECT_FALSE(ActiveAt(kStart, "Root/GiftPages/pageDotRoot/Dot1/On"));

    // Buying the novice pack up to its limit drops its page from the count and hides the dots.
    start->AutoRollGiftPacks(5.1f);
    ASSERT_EQ(start->CurGiftPackIndex(), 1);
    // Gives the page time to scroll into place, since a tap needs the button under the finger.
    Settle(90);
    Tap(kStart, kPages + "giftBoxBtn/giftBoxBuyBtn", 2);
    ASSERT_EQ(m_store.started.size(), 1u);
    EXPECT_EQ(m_store.started[0], (std::pair<int32_t, int32_t>{4101, 24}));
    m_store.Answer(true);
    Settle();
    // One purchase is the novice pack's limit, so the two pages become one and the dots go away
    // with the second.
    EXPECT_EQ(Player().Data()->buyednewgigtpacktimes(), 1);
    EXPECT_EQ(start->GiftPacksNum(), 1);
    EXPECT_FALSE(ActiveAt(kStart, kPages + "giftBoxBtn"));
    EXPECT_FALSE(ActiveAt(kStart, "Root/GiftPages/pageDotRoot"));
}

TEST_F(StartGiftPages, TheNewLevelGiftPanelShowsTheProductAndCountsAPurchase) {
    log::Capture capture;
    Player().SetLevel(30);
    ArmNewLevelGift();
    SetDiamonds(0);
    OpenStart();
    Tap(kStart, kPages + "newLevelGiftBtn");
    auto* gift = m_manager->Get<ui::level::UINewLevelGiftPanel>();
    ASSERT_NE(gift, nullptr);
    ASSERT_NE(gift->PayConfig(), nullptr);
    EXPECT_EQ(gift->PayConfig()->id(), 4201);
    // Kept so that the panel can be opened again for the same product after the purchase has
    // closed it.
    const cfg::PBKxPay* pay = gift->PayConfig();
    constexpr std::string_view kGift = "UI_NewLevelGiftPanel";
    EXPECT_EQ(gift->ItemCount(), 2);
    EXPECT_EQ(Find(kGift, "Root/Items/itemRoot0")->GetChildCount(), 1u) << "slot 1's item in the first place";
    EXPECT_EQ(Find(kGift, "Root/Items/itemRoot2")->GetChildCount(), 0u);
    const auto place = [&](const std::string& slot) {
        return Find(kGift, "Root/Items/" + slot)->GetComponent<platform::ui::RectTransform>()->GetAnchoredPosition();
    };
    // Two items in a row are placed symmetrically about the middle, so their x positions are equal
    // with opposite signs.
    EXPECT_EQ(place("itemRoot0").x, -place("itemRoot1").x) << "a short row is centred";
    EXPECT_EQ(place("itemRoot0").y, place("itemRoot1").y);
    EXPECT_LT(place("itemRoot0").y, 150.0f) << "a single row moves to the middle of the grid";
    EXPECT_EQ(TextAt(kGift, "Root/Badge/DiscountLabel"), "50%");
    EXPECT_EQ(TextAt(kGift, "Root/BuyButton/PriceLabel"), "$3.99");
    EXPECT_EQ(TextAt(kGift, "Root/avaliable"), "Bought: 0/2");
    EXPECT_FALSE(Player().Data()->newlevelgiftdata().newlableshow()) << "opening clears the mark";
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    ExpectMatchesGolden(Shoot(), Golden(kGift), std::string(kGift));

    Tap(kGift, "Root/BuyButton", 2);
    // The second tap comes while the store has not answered yet and must not start another
    // purchase.
    Tap(kGift, "Root/BuyButton", 2);
    EXPECT_EQ(m_store.started, (std::vector<std::pair<int32_t, int32_t>>{{4201, 25}})) << "one purchase";
    m_store.Answer(true);
    Settle();
    EXPECT_FALSE(m_manager->IsLoaded<ui::level::UINewLevelGiftPanel>());
    EXPECT_EQ(Player().Data()->newlevelgiftdata().buyednewleveltimes(), 1);
    // The product travels in a std::any, which gives its value back only as the exact type stored,
    // here a pointer to a const PBKxPay.
    m_manager->Push<ui::level::UINewLevelGiftPanel>(std::any(pay));
    Settle();
    EXPECT_EQ(TextAt(kGift, "Root/avaliable"), "Bought: 1/2");
}

} // namespace
} // namespace orvel::test::packs
