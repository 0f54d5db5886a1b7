// The gift-pack panels from the game's built content over a player state whose gift-pack controllers sit in
// their slots, tapped through their prefabs: what they show, what a purchase grants and records (through the
// store road's grant), and their stored pictures.
// Regenerate after an intended change of a panel or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R GiftPackScreen

#include "../ShopScreenFixture.h"

#include "meta/main_screen/presses/MainScreenPresses.h"
#include "meta/story/seams/MainScreenServices.h"
#include "player/Grants.h"
#include "sdk/core/SDK.h"
#include "shell/time/TimeManager.h"
#include "shop/giftpack/GiftPackClock.h"
#include "shop/giftpack/GiftPackComposition.h"
#include "shop/giftpack/StageGiftPackCtr.h"
#include "shop/giftpack/UIKxGiftPack.h"
#include "shop/giftpack/UIKxGiftPack2.h"
#include "shop/giftpack/UIKxGiftPackIcon.h"
#include "shop/giftpack/UILadderGiftPackBGWidget.h"
#include "shop/giftpack/UIStageGiftPack.h"
#include "shop/giftpack/UITriggerGiftPack.h"
#include "shop/giftpack/UIWeekLoopBundle.h"
#include "shop/giftpack/WeekGiftPackCtr.h"
#include "support/GoldenImage.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/TimeFormat.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"
#include "ui/level/seams/LevelServices.h"
#include "ui/level/start/LevelBettingData.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvel::test {
namespace {

using shop::giftpack::GiftPackClock;
using shop::giftpack::StageGiftPackCtr;
using shop::giftpack::UIStageGiftPack;
using shop::giftpack::WeekGiftPackCtr;

std::filesystem::path Golden(std::string_view name) {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
}

// Replaces the player that ShopScreen built with one whose feature slots hold the gift-pack
// controllers, and answers direct purchases with a fake store that grants before it replies. Tests
// write the saved record through Record(), call Reenter() so that the controllers are made from
// it, then open panels and tap them. What the store was asked is kept in `started`; successful
// orders count up in `orders`.
class GiftPackScreen : public ShopScreen {
protected:
    // The order matters: factories are filled before the player that uses them is constructed, the
    // grant hooks go onto that new player, and the UI is pointed at it only after Load.
    GiftPackScreen() {
        shop::giftpack::RegisterGiftPackTypes();
        // The player state again, now with the gift-pack controllers in its slots.
        player::FeatureFactories factories;
        ui::level::LevelBettingData::Install(factories, *m_configs);
        ui::level::Match3GiftPackCtr::Install(factories, *m_configs);
        shop::giftpack::AddGiftPackFactories(factories, *m_configs);
        // The UI still points at the player owned by the old m_local, which the next assignment
        // destroys. Clearing the pointer first keeps it from dangling while the new player is made
        // and loaded.
        ui::UIServices::SetPlayer(nullptr);
        m_local = std::make_unique<player::LocalPlayer>(player::LocalPlayerOptions{
            .device = *m_device, .prefs = *m_prefs, .clock = m_clock, .configs = *m_configs, .factories = factories});
        // The bank pack table is fetched from the configs when the hook asks for it, not captured
        // here as a pointer.
        shop::InstallPurchaseGrantHooks(Player(), [this] { return m_configs->Get<cfg::PBBankGiftPacks>(); });
        shop::giftpack::InstallGiftPackGrantHooks(Player());
        m_local->Load();
        ui::UIServices::SetPlayer(&Player());
        shop::giftpack::InstallGiftPackFeatures();
        // The main screen's presses push through its panel manager.
        meta::story::MainScreenServices::Install({.panels = m_manager.get()});
        // The panels that ask the store themselves: the store road's grant, then the answer.
        sdk::SDK::SetPurchaseFlow([this](int32_t payId, float, std::string, sdk::EPaymentSource source) {
            // Noted before the refusal check, so a refused attempt appears in `started` too, while
            // `orders` rises only on a grant.
            started.emplace_back(payId, static_cast<int32_t>(source));
            if (storeRefuses) {
                return platform::Task<sdk::SDK::PurchaseResult>::FromResult({false, "UI_Purchase_Fail"});
            }
            const cfg::PBKxPay* pay = schema::config::FindPay(*m_configs->Get<cfg::PBKxPays>(), payId);
            const cfg::PBKxPay* rows[] = {pay};
            // The grant runs before the result is returned, so a panel that continues after a
            // successful purchase already finds the player's record changed. The rising number
            // gives each order in a test its own id: GPA.direct.1, then GPA.direct.2.
            player::Grants(Player()).PurchaseCompleted(player::ESDKType::Google, rows,
                                                       "GPA.direct." + std::to_string(++orders));
            return platform::Task<sdk::SDK::PurchaseResult>::FromResult({true, ""});
        });
    }
    // The purchase flow captures `this` and the main screen services hold m_manager's raw pointer.
    // Both are cleared here because this body runs before the fixture's members and its base are
    // destroyed.
    ~GiftPackScreen() override {
        sdk::SDK::SetPurchaseFlow({});
        meta::story::MainScreenServices::Install({});
        shop::giftpack::UninstallGiftPackFeatures();
    }

    // The next entry into the game over the save as it is now (the second-stage controllers made anew).
    void Reenter() {
        // Settle lets the work started by the re-entry finish. Controller pointers taken before
        // this call belong to the earlier entry, so tests fetch them with Of(Player()) afterwards.
        Player().InitAfterLoadPlayerData();
        Settle();
    }
    // The home gift icon's asset, made on the screen as the main screen's spot would hold it.
    platform::ObjectRef<platform::GameObject> MakeIcon() {
        // Instantiated under m_canvas directly and not opened by the panel manager, so the icon
        // has no manager until the test passes one with SetManager.
        platform::assets::InstantiateHandle handle =
            m_catalog.InstantiateAsync(shop::giftpack::UIKxGiftPackIcon::kAddress, m_canvas);
        const platform::ObjectRef<platform::GameObject> made = handle.WaitForCompletion();
        // The handle is released once the object has been taken from it; the caller keeps the
        // returned reference.
        m_catalog.Release(handle);
        return made;
    }
    // Writable access to the saved gift-pack record. Changes made here bypass the controllers, so
    // tests follow them with Reenter().
    cfg::PBKxPlayer::GiftPack& Record() { return *Player().Data()->mutable_giftpack(); }
    // The ladder done and the weekly window opening now, as the next entry into the game finds it.
    WeekGiftPackCtr* OpenWeeklyWindow() {
        // Six pushes stand for a finished ladder. This and the next two writes must precede
        // Reenter(), since the controller is made from the record as it stands then.
        Record().set_stage_gift_pack_push_times(6);
        Record().set_weekpackopen(true);
        *Record().mutable_nextweekpacktime() = GiftPackClock::UtcTimestamp(UtcNow());
        Reenter();
        return WeekGiftPackCtr::Of(Player());
    }
    // UTC and local seconds come from the same time manager; their difference is the zone offset
    // that the stage tests take out again.
    int64_t UtcNow() { return Player().LocalTimeNow().LocalTimeUtcNow(); }
    int64_t LocalNow() { return Player().LocalTimeNow().LocalTimeNow(); }
    // The rewards the open "UI_Reward" panel was given, as item id and count. An empty list means
    // that the panel is not there or was opened with a parameter of another type.
    std::vector<std::pair<int32_t, int32_t>> RewardPopup() {
        auto* popup = m_manager->Get<ui::CommonRewardPopPanel>("UI_Reward");
        if (popup == nullptr) {
            return {};
        }
        // The pointer form of any_cast yields null on a type mismatch where the reference form
        // would throw, so a wrong parameter fails the comparison in the test instead of ending it
        // with an exception.
        const auto* param = std::any_cast<ui::CommonRewardPopPanel::OpenParam>(&popup->Param());
        return param != nullptr ? param->Rewards : std::vector<std::pair<int32_t, int32_t>>{};
    }

    // Handed to LevelServices by tests that press the home icon while online. It is a fixture
    // member, so those tests reset the service to null before they end.
    struct OnlineNetwork final : ui::level::ILevelNetwork {
        bool IsOffline() const override { return false; }
    } online;
    // Read at each purchase, so a test can switch between refusal and success while the panel
    // stays open.
    bool storeRefuses = false;
    std::vector<std::pair<int32_t, int32_t>> started; // pay id, payment source
};

// Follows one purchase from the offer to the popup. The panel shows 50 diamonds, and the first
// reward handed to the shop's popup is item 11 with the same count of 50. The saved counter must
// be exactly 1, which fails if both the grant and the panel count the purchase.
TEST_F(GiftPackScreen, TheNovicePackShowsItsProductAndIsCountedByTheGrantOnce) {
    Player().SetLevel(10);
    m_manager->Push("ui_special_deal");
    Settle();
    auto* panel = m_manager->Get<shop::giftpack::UIKxGiftPack>("ui_special_deal");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->PayConfig(), nullptr);
    EXPECT_EQ(panel->PayConfig()->id(), 4101);
    EXPECT_EQ(panel->ItemCount(), 4) << "slots 1 to 4 of the product";
    EXPECT_EQ(TextAt("ui_special_deal", "Root/Diamonds/DiamondLabel"), "50");
    EXPECT_EQ(TextAt("ui_special_deal", "Root/BuyButton/PriceLabel"), "$0.99");
    EXPECT_EQ(TextAt("ui_special_deal", "Root/Badge/DiscountLabel"), "80%");
    EXPECT_EQ(TextAt("ui_special_deal", "Root/avaliable"), "Bought: 0/1");
    ExpectMatchesGolden(Shoot(), Golden("ui_special_deal"), "ui_special_deal");

    Tap("ui_special_deal", "Root/BuyButton");
    EXPECT_EQ(orders, 1);
    EXPECT_EQ(Player().Data()->buyednewgigtpacktimes(), 1) << "counted by the grant, not again by the panel";
    // The panel closes itself after a successful purchase; the test never closes it.
    EXPECT_FALSE(m_manager->IsLoaded<shop::giftpack::UIKxGiftPack>());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].front(), (shop::SDKPurchaseProcess::Reward{11, 50}));
}

// Buys twice from the same open panel, first refused and then granted, to show that a failure
// neither grants anything nor uses up the offer.
TEST_F(GiftPackScreen, TheDiamondPackShowsTheDiamondsReceivedOrTheFailure) {
    SetDiamonds(0);
    // The pay id travels as the open parameter. std::any matches on the exact type, so the id is
    // spelled as int32_t.
    m_manager->Push("ui_giftPack", std::any(int32_t{11001}));
    Settle();
    auto* panel = m_manager->Get<shop::giftpack::UIKxGiftPack2>("ui_giftPack");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt("ui_giftPack", "Root/Diamonds/DiamondText"), "220");
    EXPECT_EQ(TextAt("ui_giftPack", "Root/BuyButton/BuyText"), "$1.99");
    ExpectMatchesGolden(Shoot(), Golden("ui_giftPack"), "ui_giftPack");

    storeRefuses = true;
    Tap("ui_giftPack", "Root/BuyButton");
    EXPECT_TRUE(m_manager->IsLoaded<shop::giftpack::UIKxGiftPack2>()) << "a refused purchase leaves the offer up";
    EXPECT_TRUE(m_manager->IsLoaded("ui_getpanel")) << "the failure shows over the offer";
    EXPECT_EQ(Player().Diamond(), 0);
    // The failure panel lies over the offer, so it is closed before the buy button is tapped
    // again.
    m_manager->Close("ui_getpanel");
    Settle();

    storeRefuses = false;
    Tap("ui_giftPack", "Root/BuyButton");
    // Two entries, because the refused attempt is recorded as well. Both carry the same pay id and
    // payment source.
    EXPECT_EQ(started, (std::vector<std::pair<int32_t, int32_t>>{{11001, 1}, {11001, 1}}));
    EXPECT_FALSE(m_manager->IsLoaded<shop::giftpack::UIKxGiftPack2>());
    // The balance started at 0, so one grant gives 220; a second grant by the panel would show as
    // 440.
    EXPECT_EQ(Player().Diamond(), 220) << "granted once, by the store road";
    EXPECT_EQ(RewardPopup(), (std::vector<std::pair<int32_t, int32_t>>{{11, 220}}));
}

// Goes through the main screen's press, as a player would, so both the press's own conditions and
// the panel's purchase are covered. Pack 2101 has to be open first, otherwise the press has
// nothing to offer.
TEST_F(GiftPackScreen, TheWeeklyBundleFromTheMainScreensPressStartsTheCoolDownWhenBought) {
    WeekGiftPackCtr* week = OpenWeeklyWindow();
    ASSERT_NE(week, nullptr);
    ASSERT_TRUE(week->CurrPack().isOpen);
    ASSERT_EQ(week->CurrPack().packId, 2101);
    meta::main_screen::MainScreenPresses::OnweekPackButtonClick();
    Settle();
    constexpr std::string_view kWeek = "UI_WeekLoopBundle";
    EXPECT_TRUE(m_manager->UIStackContains(kWeek)) << "pushed";
    EXPECT_EQ(TextAt(kWeek, "Root/Header/title"), "Weekly Bundle");
    EXPECT_EQ(TextAt(kWeek, "Root/Badge/disCount"), "40%");
    EXPECT_EQ(TextAt(kWeek, "Root/getBtn/price"), "$2.99");
    EXPECT_EQ(TextAt(kWeek, "Root/contentRoot/Cell0/PropNum"), "300");
    // Cells are numbered from 0. With two items after the first cell, Cell2 is the last one filled
    // and Cell3 stays hidden.
    EXPECT_TRUE(ActiveAt(kWeek, "Root/contentRoot/Cell2"));
    EXPECT_FALSE(ActiveAt(kWeek, "Root/contentRoot/Cell3")) << "the product has two items";
    ExpectMatchesGolden(Shoot(), Golden("UI_WeekLoopBundle"), "UI_WeekLoopBundle");

    Tap(kWeek, "Root/getBtn");
    EXPECT_EQ(orders, 1);
    EXPECT_FALSE(m_manager->IsLoaded<shop::giftpack::UIWeekLoopBundle>());
    EXPECT_FALSE(week->CurrPack().isOpen);
    // GiftCD() is in hours while the saved time is in seconds, hence the factor 3600: a cool-down
    // of 24 would place the next window 86400 seconds after now.
    EXPECT_EQ(GiftPackClock::UtcSeconds(Record().nextweekpacktime()), UtcNow() + week->GiftCD() * 3600);
}

// The press offers only an open window's pack, and only with a store product of the pack's id.
TEST_F(GiftPackScreen, TheWeeklyBundlesPressNeedsAnOpenOfferAndItsProduct) {
    WeekGiftPackCtr* week = OpenWeeklyWindow();
    ASSERT_NE(week, nullptr);
    ASSERT_TRUE(week->CurrPack().isOpen);
    // Kept as a mutable pointer into the loaded table, because each case below rewrites the
    // product's id in place.
    cfg::PBKxPay* product = nullptr;
    for (cfg::PBKxPay& pay : *m_configs->Get<cfg::PBKxPays>()->mutable_pays()) {
        product = pay.id() == week->CurrPack().packId ? &pay : product;
    }
    ASSERT_NE(product, nullptr);
    const struct {
        const char* name;
        bool offerOpen;
        int32_t productId;
        bool opens;
    } cases[] = {
        {"open, with its product", true, week->CurrPack().packId, true},
        {"open, no product of the pack's id", true, 999999, false},
        {"closed", false, week->CurrPack().packId, false},
    };
    // Saved before the loop, since closing the window may change what CurrPack() reports, and the
    // id is needed to restore the product after each case.
    const int32_t packId = week->CurrPack().packId;
    for (const auto& c : cases) {
        // With 999999 no product carries the pack's id any more, which leaves the window open but
        // the product missing.
        product->set_id(c.productId);
        if (!c.offerOpen) {
            // Nothing in the loop opens the window again, so the closed case has to stay last in
            // the table.
            week->OnRefreshWeekGift(); // bought or dismissed: the window closes
        }
        meta::main_screen::MainScreenPresses::OnweekPackButtonClick();
        Settle();
        EXPECT_EQ(m_manager->IsLoaded<shop::giftpack::UIWeekLoopBundle>(), c.opens) << c.name;
        // Without closing everything, a panel opened by one case would still be loaded when the
        // next case checks for it.
        m_manager->CloseAll();
        Settle();
        product->set_id(packId);
    }
}

// Buys stage 1 and checks that the grant alone moves the ladder: the saved stage id and push count
// both go from 1 to 2, and the next stage is not yet open.
TEST_F(GiftPackScreen, TheStagePanelSellsTheOpenStageAndTheLadderMovesAtTheGrant) {
    // A stage opened an hour ago.
    const int64_t offset = LocalNow() - UtcNow();
    // The start is saved in UTC. With local time 17200 and UTC 10000 the offset is 7200, so 17200
    // - 7200 - 3600 gives 6400, one hour before the UTC now.
    Record().set_stage_gift_pack_id(1);
    Record().set_stage_gift_pack_push_times(1);
    *Record().mutable_stage_gift_pack_start() = GiftPackClock::UtcTimestamp(LocalNow() - offset - 3600);
    Reenter();
    StageGiftPackCtr* stage = StageGiftPackCtr::Of(Player());
    ASSERT_NE(stage, nullptr);
    ASSERT_TRUE(stage->ExistVaildStagetGift());

    // Opened twice before anything settles, so the second call arrives while the first may still
    // be loading. The single child under BGRoot further down shows that only one background was
    // built.
    UIStageGiftPack::OpenGiftPack(*m_manager);
    UIStageGiftPack::OpenGiftPack(*m_manager);
    Settle();
    auto* panel = m_manager->Get<UIStageGiftPack>("UI_Ladder_GiftBag");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(UIStageGiftPack::IsLoadding());
    EXPECT_EQ(panel->RecordPacks(), (std::vector<UIStageGiftPack::RecordCurrentPacks>{{11, 200}, {5, 1}, {13, 10}}))
        << "diamonds first, then the product's items";
    constexpr std::string_view kStage = "UI_Ladder_GiftBag";
    EXPECT_EQ(TextAt(kStage, "Root/Purchase/Price"), "$1.99");
    EXPECT_EQ(TextAt(kStage, "Root/Badge/Discount"), "50%");
    platform::GameObject* bgRoot = Find(kStage, "Root/BGRoot");
    ASSERT_NE(bgRoot, nullptr);
    ASSERT_EQ(bgRoot->GetChildCount(), 1u);
    EXPECT_NE(bgRoot->GetChild(0)->GetComponent<shop::giftpack::UILadderGiftPackBGWidget>(), nullptr)
        << "the stage's background behind the panel";
    ExpectMatchesGolden(Shoot(), Golden("UI_Ladder_GiftBag"), "UI_Ladder_GiftBag");

    Tap(kStage, "Root/Purchase");
    EXPECT_EQ(started, (std::vector<std::pair<int32_t, int32_t>>{{2001, 15}}));
    EXPECT_FALSE(m_manager->IsLoaded<UIStageGiftPack>());
    EXPECT_EQ(RewardPopup(), (std::vector<std::pair<int32_t, int32_t>>{{11, 200}, {5, 1}, {13, 10}}));
    EXPECT_EQ(Player().Data()->giftpack().stage_gift_pack_id(), 2) << "the next pricier stage";
    EXPECT_EQ(Player().Data()->giftpack().stage_gift_pack_push_times(), 2);
    EXPECT_FALSE(stage->ExistVaildStagetGift());
}

// The stage has already run for an hour, so moving 48 hours on puts it at 49, past the 48-hour
// window whose remaining 47 hours the icon test reads.
TEST_F(GiftPackScreen, TheStagePanelClosesWhenItsWindowEnds) {
    const int64_t offset = LocalNow() - UtcNow();
    Record().set_stage_gift_pack_id(1);
    Record().set_stage_gift_pack_push_times(1);
    *Record().mutable_stage_gift_pack_start() = GiftPackClock::UtcTimestamp(LocalNow() - offset - 3600);
    Reenter();
    UIStageGiftPack::OpenGiftPack(*m_manager);
    Settle();
    ASSERT_TRUE(m_manager->IsLoaded<UIStageGiftPack>());
    m_clock.AdvanceSeconds(48 * 3600);
    // The clock only supplies the time; the time manager is ticked by hand so that its listeners
    // run at the new time before the panel is checked.
    Player().LocalTimeNow().OnUpdate();
    Settle();
    EXPECT_FALSE(m_manager->IsLoaded<UIStageGiftPack>());
}

// Takes one icon through three states: nothing to offer, a stage on sale, and the stage bought
// without the panel's button. The last step shows that the panel and icon follow the grant, not a
// tap.
TEST_F(GiftPackScreen, TheHomeGiftIconOffersTheOpenStageAndOpensItsPanel) {
    using Icon = shop::giftpack::UIKxGiftPackIcon;
    const platform::ObjectRef<platform::GameObject> made = MakeIcon();
    ASSERT_NE(made.Get(), nullptr);
    Icon* icon = made.Get()->GetComponent<Icon>();
    ASSERT_NE(icon, nullptr);
    icon->SetManager(m_manager.get());
    Settle();
    icon->Refresh();
    EXPECT_EQ(icon->Shown(), Icon::Offer::None) << "a new player's first stage waits for its delay";
    EXPECT_FALSE(made.Get()->IsActiveSelf());

    // The stage opens: the icon hears it, shows the envelope and the stage's time left.
    const int64_t offset = LocalNow() - UtcNow();
    Record().set_stage_gift_pack_id(1);
    Record().set_stage_gift_pack_push_times(1);
    *Record().mutable_stage_gift_pack_start() = GiftPackClock::UtcTimestamp(LocalNow() - offset - 3600);
    Reenter();
    icon->Refresh();
    EXPECT_EQ(icon->Shown(), Icon::Offer::StagePack);
    EXPECT_TRUE(made.Get()->IsActiveSelf());
    const auto* timer = made.Get()->Find("TimerBg/giftTimer")->GetComponent<platform::ui::Text>();
    // A 48-hour window begun an hour ago leaves 47 hours, or 169200 seconds, formatted by the same
    // helper.
    EXPECT_EQ(timer->GetText(), ui::ConvertTimeFormat(47 * 3600, true));

    ui::level::LevelServices::SetNetwork(&online);
    icon->OnGiftButtonClick();
    Settle();
    EXPECT_TRUE(m_manager->IsLoaded<UIStageGiftPack>());

    // Bought elsewhere: the stage closes, the panel and the icon go with it.
    const cfg::PBKxPay* pay = schema::config::FindPay(*m_configs->Get<cfg::PBKxPays>(), 2001);
    const cfg::PBKxPay* rows[] = {pay};
    // Granted directly, without the purchase flow, as a recovered order would be. No refresh is
    // called afterwards, so the icon has to react to the grant by itself.
    player::Grants(Player()).PurchaseCompleted(player::ESDKType::Google, rows, "GPA.recovered");
    Settle();
    EXPECT_FALSE(m_manager->IsLoaded<UIStageGiftPack>());
    EXPECT_EQ(icon->Shown(), Icon::Offer::None);
    ui::level::LevelServices::SetNetwork(nullptr);
}

// At level 6 the icon offers the trigger pack. The test opens it by the icon's press, then closes
// it with the panel's own button.
TEST_F(GiftPackScreen, TheHomeGiftIconPrefersTheTriggerPackAndItsPanelMarksThePopUpShown) {
    using Icon = shop::giftpack::UIKxGiftPackIcon;
    Player().SetLevel(6);
    const platform::ObjectRef<platform::GameObject> made = MakeIcon();
    ASSERT_NE(made.Get(), nullptr);
    Icon* icon = made.Get()->GetComponent<Icon>();
    icon->SetManager(m_manager.get());
    icon->Refresh();
    ASSERT_EQ(icon->Shown(), Icon::Offer::TriggerPack);

    ui::level::LevelServices::SetNetwork(&online);
    icon->OnGiftButtonClick();
    Settle();
    auto* panel = m_manager->Get<shop::giftpack::UITriggerGiftPack>("UI_Trigger_GiftBag");
    ASSERT_NE(panel, nullptr) << ::testing::PrintToString(Stack());
    ASSERT_NE(panel->GiftPackData(), nullptr);
    EXPECT_TRUE(panel->HasPackView()) << "the pack's own view under the panel";
    // The mark is the pack's end time in ticks, not a plain flag, so it belongs to this particular
    // window.
    EXPECT_EQ(Player().Data()->match3giftpackdata().mainpopedt(), panel->GiftPackData()->GetEndTime().Ticks());
    ExpectMatchesGolden(Shoot(), Golden("UI_Trigger_GiftBag"), "UI_Trigger_GiftBag");
    Tap("UI_Trigger_GiftBag", "closeBtn");
    EXPECT_FALSE(m_manager->IsLoaded<shop::giftpack::UITriggerGiftPack>());
    ui::level::LevelServices::SetNetwork(nullptr);
}

// The same level 6 offer as in the test before, but with no network installed. The offer is known
// to exist there, so the missing panel comes from the network check and not from an empty icon.
TEST_F(GiftPackScreen, OfflineTheHomeGiftIconOnlyPromptsTheNetwork) {
    using Icon = shop::giftpack::UIKxGiftPackIcon;
    Player().SetLevel(6);
    const platform::ObjectRef<platform::GameObject> made = MakeIcon();
    Icon* icon = made.Get()->GetComponent<Icon>();
    icon->SetManager(m_manager.get());
    icon->Refresh();
    icon->OnGiftButtonClick();
    Settle();
    EXPECT_FALSE(m_manager->IsLoaded<shop::giftpack::UITriggerGiftPack>());
    EXPECT_FALSE(m_manager->IsLoaded<UIStageGiftPack>());
}

} // namespace
} // namespace orvel::test
