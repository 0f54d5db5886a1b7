// The pass panels from the game's built content over the sample season: the reward track with a reached
// level, claims from it, the shop page and the purchase panel's grades, and their stored pictures.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R BattlepassScreen

#include "shop/ShopScreenFixture.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/Grants.h"
#include "shop/battlepass/Battlepass.h"
#include "shop/battlepass/BattlepassComposition.h"
#include "shop/battlepass/BattlepassSerialize.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "shop/battlepass/panels/UIBattlePassGoodsConfirm.h"
#include "shop/battlepass/panels/UIBattlePassMainShop.h"
#include "shop/battlepass/panels/UIBattlePassMainShopWidget.h"
#include "shop/battlepass/panels/UIBattlePassPassCheckWidget.h"
#include "shop/battlepass/panels/UIBattlePassRewardStage.h"
#include "shop/battlepass/panels/UIBattlePassRewardWidget.h"
#include "shop/battlepass/panels/UIBattlepass.h"
#include "shop/battlepass/panels/UIBattlepassTaskTabWidget.h"
#include "shop/battlepass/panels/UIBattlepassTaskTypeWidget.h"
#include "shop/battlepass/panels/UIBattlepassTaskWidget.h"
#include "shop/mall/UIMallBPItemWidget.h"
#include "support/GoldenImage.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/events/LevelEventServices.h"
#include "ui/level/start/UIMatch3StartPanel.h"
#include "ui/level/win/UIWelldonePanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <variant>

namespace orvel::test {
namespace {

using shop::battlepass::Battlepass;
using shop::battlepass::UIBattlepass;

constexpr int32_t kToken = 26;

class BattlepassScreen : public ShopScreen {
protected:
    BattlepassScreen() {
        shop::battlepass::RegisterBattlepassPanelTypes();
        Battlepass::ResetClassTablesForTests();
        m_pass = Battlepass::Create({.player = Player(), .configs = *m_configs, .prefs = *m_prefs});
        if (m_pass) {
            m_pass->ParseBattlepassRuntimeConfig();
        }
        Settle(2);
    }
    ~BattlepassScreen() override {
        m_manager->CloseAll();
        Settle(2);
        m_pass.reset();
        Battlepass::ResetClassTablesForTests();
    }
    UIBattlepass* OpenMain() {
        m_manager->Push(m_pass->ResConfig().mainprefab());
        Settle();
        return m_manager->Get<UIBattlepass>(m_pass->ResConfig().mainprefab());
    }
    std::unique_ptr<Battlepass> m_pass;
};

TEST_F(BattlepassScreen, TheTrackShowsTheReachedLevelsAndClaimsAFreeRewardOnce) {
    ASSERT_NE(m_pass, nullptr);
    ASSERT_TRUE(m_pass->IsParsed());
    ASSERT_TRUE(m_pass->IsRunning());
    player::Grants(Player()).AddProp(kToken, 360, player::EItemReason::Mail); // levels 1 and 2, and 10 toward level 3
    UIBattlepass* main = OpenMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(m_pass->CurrentLevel(), 2);
    Settle(200); // the levels reached since the last showing animate in
    ASSERT_NE(main->Stage(), nullptr);
    ASSERT_EQ(main->Stage()->Levels().size(), static_cast<size_t>(m_pass->LevelCount()));
    const std::string strip = "Root/RewardStagePanel/Viewport/StageRectTransform";
    EXPECT_EQ(TextAt("UI_BattlePass1", "Root/RewardStagePanel/TopBar/CoinBar/MoneyNum"), "10/250");
    EXPECT_EQ(TextAt("UI_BattlePass1", "Root/RewardStagePanel/TopBar/LevelBadge/ReachLevel"), "3");
    EXPECT_TRUE(ActiveAt("UI_BattlePass1", "Root/RewardStagePanel/TopBar/activateBtn"));
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_BattlePass1.png",
                        "UI_BattlePass1");

    shop::battlepass::UIBattlePassRewardWidget* level1 = main->Stage()->Levels()[1];
    const int32_t stars = Player().GetProp(12);
    level1->OnFreeClaimBtnClick();
    Settle();
    EXPECT_TRUE(level1->IsFreeClaimed());
    EXPECT_EQ(Player().GetProp(12), stars + 5);
    level1->OnFreeClaimBtnClick(); // a second tap grants nothing
    EXPECT_EQ(Player().GetProp(12), stars + 5);
    level1->OnPurClaimBtnClick(); // the paid row is locked without the pass
    EXPECT_FALSE(level1->IsPurchaseClaimed());

    // What a tap on a reward tells: nothing once taken, how to get it otherwise.
    shop::battlepass::UIBattlePassRewardWidget* level5 = main->Stage()->Levels()[5];
    EXPECT_EQ(level1->OnFreeItemBtnClick(), "");
    EXPECT_EQ(level1->OnPurchaseItemBtnClick(), "UI_claimreward"); // reached: the text of a reached level
    EXPECT_EQ(main->Stage()->Levels()[2]->OnFreeItemBtnClick(), "UI_claimreward");
    EXPECT_EQ(level5->OnFreeItemBtnClick(), "ui_Newbattlepass_main_needmorekeys");
    EXPECT_EQ(level5->OnPurchaseItemBtnClick(), "ui_Newbattlepass_helppage_needpur");
}

// The track animates what changed since it was last shown: the strip slides from the stored level to the
// reached one, the levels passed look unreached until the strip gets there, then pop their claim buttons.
TEST_F(BattlepassScreen, TheStripSlidesFromTheLevelLastShownAndPopsTheClaims) {
    ASSERT_NE(m_pass, nullptr);
    using shop::battlepass::UIBattlePassRewardStage;
    m_prefs->SetInt(shop::battlepass::BattlepassPanels::kLevelPref, 0);
    player::Grants(Player()).AddProp(kToken, 360, player::EItemReason::Mail); // levels 1 and 2
    m_manager->Push(m_pass->ResConfig().mainprefab());
    Settle(2);
    UIBattlepass* main = m_manager->Get<UIBattlepass>(m_pass->ResConfig().mainprefab());
    ASSERT_NE(main, nullptr);
    UIBattlePassRewardStage* stage = main->Stage();
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(stage->IsAnimating());
    EXPECT_FLOAT_EQ(stage->StripX(), UIBattlePassRewardStage::StripPosition(0));
    const auto claimShown = [stage](int32_t level) {
        auto* button = stage->Levels()[static_cast<size_t>(level)]->GetUIRef<platform::ui::Button>("FreeClaimBtn");
        return button != nullptr && button->GetGameObject()->IsActiveInHierarchy();
    };
    EXPECT_TRUE(claimShown(0));
    EXPECT_FALSE(claimShown(1)) << "a level passed since shows no claim before the strip reaches it";
    // Midway the strip is between the two levels.
    bool between = false;
    for (int frame = 0; frame < 200 && stage->IsAnimating(); ++frame) {
        Settle(1);
        const float x = stage->StripX();
        between = between || (x < UIBattlePassRewardStage::StripPosition(0) - 1.0f &&
                              x > UIBattlePassRewardStage::StripPosition(2) + 1.0f);
    }
    EXPECT_TRUE(between);
    EXPECT_FALSE(stage->IsAnimating());
    EXPECT_FLOAT_EQ(stage->StripX(), UIBattlePassRewardStage::StripPosition(2));
    EXPECT_EQ(m_prefs->GetInt(shop::battlepass::BattlepassPanels::kLevelPref, -1), 2);
    EXPECT_TRUE(claimShown(1));
    EXPECT_TRUE(claimShown(2));

    // Shown again with nothing new: no slide, the strip stays.
    main->OpenShopPanel();
    Settle(2);
    main->ShopPanelBack();
    Settle(2);
    EXPECT_FLOAT_EQ(stage->StripX(), UIBattlePassRewardStage::StripPosition(2));
}

// A stored level above the reached one (a new season after a long one) is jumped to at once.
TEST_F(BattlepassScreen, AStoredLevelAboveTheReachedOneIsJumpedTo) {
    ASSERT_NE(m_pass, nullptr);
    using shop::battlepass::UIBattlePassRewardStage;
    m_prefs->SetInt(shop::battlepass::BattlepassPanels::kLevelPref, 7);
    m_manager->Push(m_pass->ResConfig().mainprefab());
    Settle(3);
    UIBattlepass* main = m_manager->Get<UIBattlepass>(m_pass->ResConfig().mainprefab());
    ASSERT_NE(main, nullptr);
    EXPECT_FLOAT_EQ(main->Stage()->StripX(), UIBattlePassRewardStage::StripPosition(0));
    Settle(80);
    EXPECT_EQ(m_prefs->GetInt(shop::battlepass::BattlepassPanels::kLevelPref, -1), 0);
}

// The coin bar animates toward the tokens of the next level and stores where it got; a change within 0.1
// is set at once and leaves the stored value alone.
TEST_F(BattlepassScreen, TheCoinBarAnimatesOnlyAChangeAboveATenth) {
    ASSERT_NE(m_pass, nullptr);
    using shop::battlepass::UIBattlePassRewardStage;
    struct Case {
        float stored;
        int32_t tokens; // level 1 costs 150
        float shown;
        float storedAfter;
        bool animates;
    };
    const Case cases[] = {
        {0.0f, 100, 100.0f / 150.0f, 100.0f / 150.0f, true},
        {0.6f, 100, 100.0f / 150.0f, 0.6f, false},
        {0.9f, 15, 0.1f, 0.1f, true},
        {0.05f, 15, 0.1f, 0.05f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tokens);
        m_manager->CloseAll();
        Settle(2);
        player::Grants(Player()).MinusProp(kToken, Player().GetProp(kToken), player::EItemReason::Mail);
        player::Grants(Player()).AddProp(kToken, c.tokens, player::EItemReason::Mail);
        m_prefs->SetInt(shop::battlepass::BattlepassPanels::kLevelPref, 0);
        m_prefs->SetFloat(shop::battlepass::BattlepassPanels::kCoinProgressPref, c.stored);
        m_manager->Push(m_pass->ResConfig().mainprefab());
        Settle(10);
        UIBattlepass* main = m_manager->Get<UIBattlepass>(m_pass->ResConfig().mainprefab());
        ASSERT_NE(main, nullptr);
        const float early = main->Stage()->CoinProgress();
        EXPECT_EQ(std::abs(early - c.shown) > 0.01f, c.animates) << "after 10 frames the bar shows " << early;
        Settle(80);
        EXPECT_NEAR(main->Stage()->CoinProgress(), c.shown, 1e-4);
        EXPECT_NEAR(m_prefs->GetFloat(shop::battlepass::BattlepassPanels::kCoinProgressPref, -1.0f), c.storedAfter,
                    1e-4);
    }
}

// The season's first opening slides the whole strip in from its far end, holding the exit meanwhile.
TEST_F(BattlepassScreen, TheFirstOpeningOfASeasonSlidesTheStripIn) {
    ASSERT_NE(m_pass, nullptr);
    using shop::battlepass::UIBattlePassRewardStage;
    ASSERT_NE(Player().Data(), nullptr);
    Player().Data()->mutable_battlepassdata()->set_isfirstopenbp(true);
    m_manager->Push(m_pass->ResConfig().mainprefab());
    Settle(2);
    UIBattlepass* main = m_manager->Get<UIBattlepass>(m_pass->ResConfig().mainprefab());
    ASSERT_NE(main, nullptr);
    auto* exit = main->GetUIRef<platform::ui::Button>("Exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->IsInteractable());
    EXPECT_FALSE(Player().Data()->battlepassdata().isfirstopenbp()) << "the slide plays once";
    const float last = UIBattlePassRewardStage::StripPosition(m_pass->LevelCount() - 1);
    EXPECT_LT(main->Stage()->StripX(), UIBattlePassRewardStage::StripPosition(0));
    EXPECT_GE(main->Stage()->StripX(), last);
    Settle(170); // under 3 s
    EXPECT_FALSE(exit->IsInteractable());
    Settle(20);
    EXPECT_TRUE(exit->IsInteractable());
    EXPECT_FLOAT_EQ(main->Stage()->StripX(), UIBattlePassRewardStage::StripPosition(0));
}

// The main screen's icon does not push the season's opening itself: it queues it, and the main screen's
// pull opens it once.
TEST_F(BattlepassScreen, TheIconQueuesTheSeasonOpeningForTheMainScreen) {
    ASSERT_NE(m_pass, nullptr);
    const ui::ViewManagerInstall popViews;
    shop::battlepass::BattlepassPanels::SetPanels(m_manager.get());
    ASSERT_NE(Player().Data(), nullptr);
    Player().Data()->mutable_battlepassdata()->set_firstopenopening(true);
    platform::assets::InstantiateHandle icon = m_catalog.InstantiateAsync(m_pass->ResConfig().kxmainicon(), m_canvas);
    ASSERT_NE(icon.WaitForCompletion().Get(), nullptr);
    Settle();
    EXPECT_TRUE(Stack().empty()) << "queued, not pushed";
    ui::ViewManager* views = ui::ViewManagerInstall::Current();
    ASSERT_NE(views, nullptr);
    EXPECT_TRUE(views->PopView(ui::PopViewSourceType::MainPage));
    Settle();
    ASSERT_FALSE(Stack().empty());
    EXPECT_EQ(Stack().back(), m_pass->ResConfig().openprefab());
    EXPECT_FALSE(Player().Data()->battlepassdata().firstopenopening());
    EXPECT_FALSE(views->PopView(ui::PopViewSourceType::MainPage)) << "queued once";
    m_catalog.Release(icon);
    shop::battlepass::BattlepassPanels::SetPanels(nullptr);
}

// The won panel's pass card: the pass's asset, its claimable count, and a tap opens the season's main panel
// (named by the season, not by class); the pass's play button then leaves the player on the won panel.
// The other events' answers still come from the controllers installed before.
TEST_F(BattlepassScreen, TheWonPanelsPassCardOpensTheTrack) {
    ASSERT_NE(m_pass, nullptr);
    struct PlayerRankValid final : ui::level::ILevelEventControllers {
        bool PlayerRankIsValid() const override { return true; }
    } before;
    struct TotalPassOpen final : ui::level::ILevelEventProvider {
        bool IsOpenInMatch() const override { return true; }
    } totalPass;
    const auto totalPassRegistration =
        ui::level::LevelEventProviders::Register(ui::level::level_events::kTotalPass, totalPass);
    ui::level::LevelEventServices::SetControllers(&before);
    {
        shop::battlepass::BattlepassComposition composition(
            {.configs = *m_configs, .prefs = *m_prefs, .player = [this] { return &Player(); }});
        ui::level::ILevelEventControllers& events = ui::level::LevelEventServices::Controllers();
        EXPECT_TRUE(events.PlayerRankIsValid());
        EXPECT_TRUE(ui::level::LevelEventProviders::Get(ui::level::level_events::kTotalPass).IsOpenInMatch());
        EXPECT_EQ(events.BattlePassMainPrefab(), m_pass->ResConfig().mainprefab());
        EXPECT_EQ(ui::level::LevelEventProviders::Get(ui::level::level_events::kBattlePass).RewardCount(),
                  m_pass->CurrentRewardCount());

        m_manager->Open<ui::level::UIWelldonePanel>(
            ui::level::UIWelldonePanel::OpenParam{.BattlepassRewardNum = 10, .LevelType = match3::ELevelType::Main});
        Settle(30);
        Tap("UI_WelldonePanel", "Dim", 10);
        Settle(240);
        const std::string card = "ActivitiesRoot/BattlePassCard/UI_Welldone_BattlePassCard/Card";
        ASSERT_NE(Find("UI_WelldonePanel", card), nullptr) << "the season's card asset";
        EXPECT_EQ(TextAt("UI_WelldonePanel", card + "/Ani/Plain/NumText"), "+10");
        Tap("UI_WelldonePanel", card);
        ASSERT_NE(m_manager->Get<UIBattlepass>(m_pass->ResConfig().mainprefab()), nullptr);
        Tap(m_pass->ResConfig().mainprefab(), "Root/RewardStagePanel/PurchaseLevelButton");
        EXPECT_EQ(m_manager->GetPanel(m_pass->ResConfig().mainprefab()), nullptr);
        EXPECT_TRUE(m_manager->IsLoaded<ui::level::UIWelldonePanel>());
        EXPECT_FALSE(m_manager->IsLoaded<ui::level::UIMatch3StartPanel>());
        m_manager->CloseAll();
        Settle(2);
    }
    EXPECT_EQ(ui::level::LevelEventServices::InstalledControllers(), &before);
    ui::level::LevelEventServices::SetControllers(nullptr);
}

// The main screen's pass entry is the running season's icon, from the pass's own composition; none before
// its pass is made.
TEST_F(BattlepassScreen, TheMainScreensEntryIsTheSeasonsIcon) {
    ASSERT_NE(m_pass, nullptr);
    namespace main_screen = meta::main_screen;
    {
        shop::battlepass::BattlepassComposition composition(
            {.configs = *m_configs, .prefs = *m_prefs, .player = [this] { return &Player(); }});
        const main_screen::IMainScreenEntryProvider* entry =
            main_screen::MainScreenEntryProviders::Find(main_screen::main_entries::kBattlePass);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->MainIcon(), "") << "no pass made yet";
        composition.CreateBattlePass(Player());
        ASSERT_NE(composition.Pass(), nullptr);
        EXPECT_EQ(entry->MainIcon(), composition.Pass()->ResConfig().kxmainicon());
        EXPECT_EQ(entry->MainIcon(), m_pass->ResConfig().kxmainicon());
    }
    EXPECT_EQ(main_screen::MainScreenEntryProviders::Find(main_screen::main_entries::kBattlePass), nullptr)
        << "gone with its composition";
}

TEST_F(BattlepassScreen, TheNormalGradeBoughtInTheStoreOpensThePaidRewards) {
    ASSERT_NE(m_pass, nullptr);
    UIBattlepass* main = OpenMain();
    ASSERT_NE(main, nullptr);
    main->OpenBattlePurchasePage();
    Settle();
    ASSERT_FALSE(Stack().empty());
    ASSERT_EQ(Stack().back(), m_pass->ResConfig().purchaseprefab());
    EXPECT_EQ(TextAt("UI_BattlePass_Purchase1", "Root/Normal/BuyBattlePassLv1/Levle1BtnNum"), "$9.99");
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_BattlePass_Purchase1.png",
                        "UI_BattlePass_Purchase1");
    Tap("UI_BattlePass_Purchase1", "Root/Normal/BuyBattlePassLv1");
    Settle(80);
    EXPECT_TRUE(m_pass->OwnsPaidTrack());
    EXPECT_TRUE(m_pass->OwnsGrade(Battlepass::kNormalBattlepassType));
    EXPECT_EQ(orders, 1);
    // The purchase panel went and the main panel came back; it opens no purchase panel any more, and one
    // opened by name shows the owned grade off and the other one still for sale.
    main = m_manager->Get<UIBattlepass>(m_pass->ResConfig().mainprefab());
    ASSERT_NE(main, nullptr);
    main->OpenBattlePurchasePage();
    Settle();
    EXPECT_NE(Stack().back(), m_pass->ResConfig().purchaseprefab());
    m_manager->Push(m_pass->ResConfig().purchaseprefab());
    Settle();
    EXPECT_TRUE(ActiveAt("UI_BattlePass_Purchase1", "Root/Normal/Owned1"));
    EXPECT_FALSE(ActiveAt("UI_BattlePass_Purchase1", "Root/High/Owned2"));
    EXPECT_EQ(m_pass->ClaimReward(0, false), Battlepass::ClaimResult::AlreadyClaimed); // handed out by the purchase
}

// The purchase page comes up under the finger that opened it (the track's activate, a result's close): a
// tap on a grade in its first half second buys nothing, a tap after it buys.
TEST_F(BattlepassScreen, AGradeTakesNoTapInThePurchasePagesFirstHalfSecond) {
    ASSERT_NE(m_pass, nullptr);
    UIBattlepass* main = OpenMain();
    ASSERT_NE(main, nullptr);
    main->OpenBattlePurchasePage();
    const std::string page = m_pass->ResConfig().purchaseprefab();
    Settle(15);
    TapOver(page, "Root/Normal/BuyBattlePassLv1", 1);
    Settle(10);
    EXPECT_EQ(orders, 0) << "250 ms after the page opened";
    EXPECT_FALSE(m_pass->OwnsPaidTrack());
    Settle(10);
    TapOver(page, "Root/Normal/BuyBattlePassLv1", 80);
    EXPECT_EQ(orders, 1) << "past the quiet time";
    EXPECT_TRUE(m_pass->OwnsGrade(Battlepass::kNormalBattlepassType));
}

TEST_F(BattlepassScreen, TheMallAdvertisesAnUnboughtPassAndOpensItsPurchasePanel) {
    ASSERT_NE(m_pass, nullptr);
    shop::UIMallBPItemWidget::SetPassPanels([this]() -> std::optional<shop::UIMallBPItemWidget::PassPanels> {
        return shop::UIMallBPItemWidget::PassPanels{.mainTitle = m_pass->ResConfig().maintitle(),
                                                    .purchasePanel = m_pass->ResConfig().purchaseprefab(),
                                                    .panels = m_manager.get()};
    });
    const auto passTiles = [](UIKxMall& mall) {
        std::vector<shop::UIMallBPItemWidget*> tiles;
        for (shop::UIMallItemBase* tile : mall.Tiles()) {
            if (auto* pass = dynamic_cast<shop::UIMallBPItemWidget*>(tile)) {
                tiles.push_back(pass);
            }
        }
        return tiles;
    };
    UIKxMall* mall = Open();
    ASSERT_NE(mall, nullptr);
    const auto tiles = passTiles(*mall);
    ASSERT_EQ(tiles.size(), 1u);
    auto* title = tiles.front()->GetUIRef<platform::ui::Text>("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "Season Pass");
    tiles.front()->OnButtonClick();
    Settle();
    EXPECT_NE(m_manager->GetPanel(m_pass->ResConfig().purchaseprefab()), nullptr);

    // A bought pass is no longer advertised.
    m_manager->CloseAll();
    Settle();
    m_pass->PurchaseBattlepass(m_pass->CurrentSeasonId(), Battlepass::kNormalBattlepassType);
    mall = Open();
    ASSERT_NE(mall, nullptr);
    EXPECT_TRUE(passTiles(*mall).empty());
    shop::UIMallBPItemWidget::SetPassPanels({});
}

TEST_F(BattlepassScreen, TheShopPageSellsAllButTheLastOffer) {
    ASSERT_NE(m_pass, nullptr);
    UIBattlepass* main = OpenMain();
    ASSERT_NE(main, nullptr);
    main->OpenShopPanel();
    Settle();
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_BattlePass1_Shop.png",
                        "UI_BattlePass1_Shop");
    ASSERT_NE(main->Shop(), nullptr);
    ASSERT_NE(m_pass->Season(), nullptr);
    EXPECT_EQ(main->Shop()->Rows().size(), m_pass->Season()->shop.size() - 1);
    EXPECT_FALSE(ActiveAt("UI_BattlePass1", "Root/RewardStagePanel"));
    main->ShopPanelBack();
    Settle();
    EXPECT_TRUE(ActiveAt("UI_BattlePass1", "Root/RewardStagePanel"));
    EXPECT_FALSE(ActiveAt("UI_BattlePass1", "Root/ShopPanel"));
}

} // namespace
} // namespace orvel::test

namespace orvel::test {
namespace {

using shop::battlepass::Battlepass;
using shop::battlepass::UIBattlepass;

// The goods confirmation shows the offer it is given, or the season's first one; its purchase button buys
// nothing (the shop rows buy at once).
TEST_F(BattlepassScreen, TheGoodsConfirmationShowsTheOfferAndItsPrice) {
    ASSERT_NE(m_pass, nullptr);
    using shop::battlepass::UIBattlePassGoodsConfirm;
    constexpr std::string_view kPanel = "UI_BattlePass_GoodsConfirm";
    ASSERT_NE(m_pass->Season(), nullptr);
    ASSERT_FALSE(m_pass->Season()->shop.empty());
    const auto& first = m_pass->Season()->shop.front();
    struct Case {
        std::optional<UIBattlePassGoodsConfirm::OpenParams> given;
        std::string prop;
        std::string price;
    };
    const Case cases[] = {
        {UIBattlePassGoodsConfirm::OpenParams{.MoneyId = 11, .MoneyNum = 50, .PriceId = kToken, .PrrceNum = 300}, "x50",
         "x300"},
        {std::nullopt, "x" + std::to_string(first.goods.front().count), "x" + std::to_string(first.row->goodscost())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        if (c.given) {
            m_manager->Push(kPanel, std::any(*c.given));
        } else {
            m_manager->Push(kPanel);
        }
        Settle();
        ASSERT_NE(m_manager->GetPanel(kPanel), nullptr);
        EXPECT_EQ(TextAt(kPanel, "Root/Prop/PropNum"), c.prop);
        EXPECT_EQ(TextAt(kPanel, "Root/PriceBox/PriceNum"), c.price);
        if (!c.given) {
            ExpectMatchesGolden(Shoot(),
                                std::filesystem::path(ORVEL_SOURCE_DIR) /
                                    "tests/fixtures/screens/UI_BattlePass_GoodsConfirm.png",
                                "UI_BattlePass_GoodsConfirm");
        }
        const int32_t tokens = Player().GetProp(kToken);
        Tap(kPanel, "Root/Purchase");
        EXPECT_EQ(Player().GetProp(kToken), tokens);
        EXPECT_NE(m_manager->GetPanel(kPanel), nullptr);
        Tap(kPanel, "Root/Exit");
        EXPECT_EQ(m_manager->GetPanel(kPanel), nullptr);
    }
    // Nothing to confirm without a pass: it does not stay.
    m_pass.reset();
    m_manager->Push(kPanel);
    Settle();
    EXPECT_EQ(m_manager->GetPanel(kPanel), nullptr);
}

// A grade's card shows its store price and buys it on the store road; the grant records the grade, and the
// purchase panel opens with the owned grade off. A grade without a store row offers no button.
TEST_F(BattlepassScreen, ThePassCheckCardSellsItsGradeOnTheStoreRoad) {
    ASSERT_NE(m_pass, nullptr);
    shop::battlepass::BattlepassPanels::SetPanels(m_manager.get());
    platform::assets::InstantiateHandle handle = m_catalog.InstantiateAsync("UI/BattlePass_PassCheck", m_canvas);
    platform::GameObject* object = handle.WaitForCompletion().Get();
    ASSERT_NE(object, nullptr);
    auto* card = object->GetComponent<shop::battlepass::UIBattlePassPassCheckWidget>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(m_pass->NormalLevelBattlePass(), nullptr);

    cfg::BattlePassConfig unsold = *m_pass->NormalLevelBattlePass();
    unsold.set_pay_id(987654);
    card->RefreshUI(unsold);
    Settle(2);
    EXPECT_FALSE(card->Pay().has_value());
    EXPECT_FALSE(card->GetUIRef<platform::ui::Button>("PurchaseButton")->GetGameObject()->IsActiveSelf());

    card->RefreshUI(*m_pass->NormalLevelBattlePass());
    Settle(2);
    ASSERT_TRUE(card->Pay().has_value());
    EXPECT_EQ(card->GetUIRef<platform::ui::Text>("PurchaseCost")->GetText(), "$9.99");
    EXPECT_FALSE(object->Find("GoodsItemProto")->IsActiveSelf()) << "the template row stays hidden";
    ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/" + object->GetName() + "/PurchaseButton"));
    Settle(80);
    EXPECT_EQ(orders, 1);
    EXPECT_TRUE(m_pass->OwnsGrade(Battlepass::kNormalBattlepassType));
    ASSERT_FALSE(Stack().empty());
    EXPECT_EQ(Stack().back(), m_pass->ResConfig().purchaseprefab());
    EXPECT_TRUE(ActiveAt(m_pass->ResConfig().purchaseprefab(), "Root/Normal/Owned1"));

    // Its rows: an item and its count, or a sprite and a text.
    auto* row = object->Find("GoodsItemProto")->GetComponent<shop::battlepass::UIBattlePassMainShopWidget>();
    ASSERT_NE(row, nullptr);
    row->GetGameObject()->SetActive(true); // a copy of the template, as a card shows its rows
    row->RefreshUI(11, 50);
    EXPECT_EQ(row->GetUIRef<platform::ui::Text>("PropNum")->GetText(), "50");
    row->RefreshUI("perk", "ui_Newbattlepass_shop");
    Settle(2);
    EXPECT_EQ(row->GetUIRef<platform::ui::Text>("PropNum")->GetText(), "Shop");
    m_catalog.Release(handle);
    shop::battlepass::BattlepassPanels::SetPanels(nullptr);
}

// The task page's widgets, built in code as an asset would place them.
class BattlepassTaskWidgets : public BattlepassScreen {
protected:
    template <class T> T* Widget(std::string_view name, std::initializer_list<std::string_view> children) {
        platform::GameObject* root = Scene().CreateObject(std::string(name));
        root->SetParent(m_canvas);
        root->SetActive(false); // bound once shown, with its references in place
        std::vector<std::pair<std::string, platform::Object*>> refs;
        for (std::string_view child : children) {
            platform::GameObject* node = Scene().CreateObject(std::string(child));
            node->SetParent(root);
            refs.emplace_back(std::string(child), node);
        }
        T* widget = root->AddComponent<T>();
        for (auto& [childName, node] : refs) {
            auto* gameObject = static_cast<platform::GameObject*>(node);
            platform::Object* target = gameObject;
            if (childName.ends_with("Img")) {
                target = gameObject->AddComponent<platform::ui::Image>();
            } else if (childName == "Text" || childName.starts_with("Money")) {
                target = gameObject->AddComponent<platform::ui::Text>();
            } else if (childName == "Select") {
                gameObject->AddComponent<platform::ui::Image>();
                target = gameObject->AddComponent<platform::ui::Button>();
            }
            widget->m_UIRefs.push_back({childName, platform::ObjectRef<platform::Object>(target)});
        }
        root->SetActive(true);
        return widget;
    }
};

TEST_F(BattlepassTaskWidgets, TheTaskPageFollowsTheTokensWhileShown) {
    ASSERT_NE(m_pass, nullptr);
    auto* page = Widget<shop::battlepass::UIBattlepassTaskWidget>(
        "TaskPage", {"MoneyNum", "MoneyRuleDesc", "taskGroupLayout", "DailyTask"});
    player::Grants(Player()).AddProp(kToken, 40, player::EItemReason::Mail);
    page->OnOpen();
    EXPECT_EQ(page->GetUIRef<platform::ui::Text>("MoneyNum")->GetText(), "40");
    const platform::l10n::LocalizedString* rule =
        page->GetUIRef<platform::ui::Text>("MoneyRuleDesc")->GetLocalizedString();
    ASSERT_NE(rule, nullptr);
    int32_t id = 0;
    int32_t perWin = 0;
    m_pass->GetLevelReward(0, id, perWin);
    ASSERT_EQ(rule->Variables().size(), 1u);
    EXPECT_EQ(rule->Variables().front().first, "num");
    EXPECT_EQ(std::get<int32_t>(rule->Variables().front().second), perWin);
    player::Grants(Player()).AddProp(kToken, 5, player::EItemReason::Mail);
    EXPECT_EQ(page->GetUIRef<platform::ui::Text>("MoneyNum")->GetText(), "45");
    page->OnClose();
    player::Grants(Player()).AddProp(kToken, 5, player::EItemReason::Mail);
    EXPECT_EQ(page->GetUIRef<platform::ui::Text>("MoneyNum")->GetText(), "45") << "hidden, it stops following";
}

TEST_F(BattlepassTaskWidgets, TypeEntriesAndTabsShowTheirSelection) {
    auto* entry = Widget<shop::battlepass::UIBattlepassTaskTypeWidget>(
        "Entry", {"Select", "SelectModel", "UnselectModel", "BaseImg"});
    auto* tab = Widget<shop::battlepass::UIBattlepassTaskTabWidget>("Tab", {"IconImg", "BaseImg", "Text"});
    for (bool selected : {true, false}) {
        SCOPED_TRACE(selected);
        entry->ExchangeStatus(selected);
        EXPECT_EQ(entry->GetUIRef<platform::ui::Image>("BaseImg")->IsEnabled(), selected);
        EXPECT_EQ(entry->GetUIRef<platform::ui::Button>("Select")->IsEnabled(), !selected);
        EXPECT_EQ(entry->GetUIRef<platform::GameObject>("SelectModel")->IsActiveSelf(), selected);
        EXPECT_EQ(entry->GetUIRef<platform::GameObject>("UnselectModel")->IsActiveSelf(), !selected);
        tab->Refresh(selected);
        EXPECT_EQ(tab->GetUIRef<platform::ui::Image>("BaseImg")->IsEnabled(), selected);
        EXPECT_FLOAT_EQ(tab->GetUIRef<platform::ui::Image>("IconImg")->GetColor().a, selected ? 1.0f : 0.6f);
        EXPECT_FLOAT_EQ(tab->GetUIRef<platform::ui::Text>("Text")->GetColor().a, selected ? 1.0f : 0.6f);
    }
    // A selection goes to the last callback given, with the entry.
    std::vector<std::string> picked;
    entry->RefreshUI([&](shop::battlepass::UIBattlepassTaskTypeWidget&) { picked.push_back("first"); });
    entry->RefreshUI([&](shop::battlepass::UIBattlepassTaskTypeWidget& e) {
        picked.push_back(&e == entry ? "second, this entry" : "second, another");
    });
    entry->OnSelectClick();
    EXPECT_EQ(picked, std::vector<std::string>{"second, this entry"});
}

// Task-progress saves: requests merge into one wait of eight frames; a request while a save job runs
// brings one more save after it; nothing is saved once the pass is gone.
TEST_F(BattlepassScreen, TaskSaveRequestsMergeAndFollowARunningSave) {
    ASSERT_NE(m_pass, nullptr);
    using shop::battlepass::BattlepassSerialize;
    m_pass->SaveTaskRtDataAsync();
    BattlepassSerialize* saves = BattlepassSerialize::Instance();
    ASSERT_NE(saves, nullptr);
    EXPECT_EQ(saves->GetGameObject()->GetName(), BattlepassSerialize::kObjectName);
    m_pass->SaveTaskRtDataAsync();
    Settle(BattlepassSerialize::kWaitFrames - 1);
    EXPECT_EQ(saves->SavesDone(), 0);
    Settle(4);
    EXPECT_EQ(saves->SavesDone(), 1) << "two requests, one save";

    m_pass->SaveTaskRtDataAsync();
    for (int frame = 0; frame < 20 && !saves->SaveThreadIsRunning(); ++frame) {
        Settle(1);
    }
    ASSERT_TRUE(saves->SaveThreadIsRunning());
    m_pass->SaveTaskRtDataAsync(); // during the job
    Settle(30);
    EXPECT_EQ(saves->SavesDone(), 3);
    EXPECT_FALSE(saves->IsWaiting());

    m_pass->SaveTaskRtDataAsync();
    m_pass.reset();
    Settle(30);
    EXPECT_EQ(saves->SavesDone(), 3) << "the pass went before the wait ended";
}

} // namespace
} // namespace orvel::test

namespace orvel::test {
namespace {

// Over a level screen (the won panel's road), the pass's pop-ups hand the player back to the level's
// pending success action when they go: the opening panel either way, the reward pop-up under its name.
TEST_F(BattlepassScreen, PopUpsOverALevelRunTheLevelsSuccessAction) {
    ASSERT_NE(m_pass, nullptr);
    const std::string open = m_pass->ResConfig().openprefab();
    struct Case {
        std::string button;
        bool mainOpens;
    };
    for (const Case& c : {Case{"CloseBtn", false}, Case{"OpenBtn", true}}) {
        SCOPED_TRACE(c.button);
        m_screen.calls.clear();
        m_manager->Push(open);
        Settle();
        ASSERT_NE(m_manager->GetPanel(open), nullptr);
        ASSERT_NE(Find(open, "Root/" + c.button), nullptr);
        Tap(open, "Root/" + c.button);
        EXPECT_EQ(m_manager->GetPanel(open), nullptr);
        EXPECT_EQ(m_screen.calls, std::vector<std::string>{"ExecuteSuccessQuitCommand "});
        EXPECT_EQ(m_manager->GetPanel(m_pass->ResConfig().mainprefab()) != nullptr, c.mainOpens);
        m_manager->CloseAll();
        Settle(2);
    }

    constexpr std::string_view kReward = "UI_Battlepass_Reward";
    m_screen.calls.clear();
    m_manager->Push(kReward, std::any(std::pair<int32_t, int32_t>{11, 50}));
    Settle();
    EXPECT_EQ(TextAt(kReward, "Root/Cell/MoneyNum"), "x50");
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Battlepass_Reward.png",
                        "UI_Battlepass_Reward");
    Tap(kReward, "Root/Exit");
    EXPECT_EQ(m_manager->GetPanel(kReward), nullptr);
    EXPECT_EQ(m_screen.calls, std::vector<std::string>{"ExecuteSuccessQuitCommand UI_Battlepass_Reward"});
    // Without an item and a count it does not stay.
    m_manager->Push(kReward, std::any(std::string("x")));
    Settle();
    EXPECT_EQ(m_manager->GetPanel(kReward), nullptr);
}

} // namespace
} // namespace orvel::test

namespace orvel::test {
namespace {

// The shop and the paid rewards stay locked without the pass: a tap shakes their lock, and the shop tells
// how to open it; the page does not switch.
TEST_F(BattlepassScreen, LockedTapsShakeTheirLockAndTheShopTellsHowToOpen) {
    ASSERT_NE(m_pass, nullptr);
    UIBattlepass* main = OpenMain();
    ASSERT_NE(main, nullptr);
    Settle(120);
    platform::GameObject* shopLock = Find("UI_BattlePass1", "Root/RewardStagePanel/Gifts/ShopButton/ShopLock");
    ASSERT_NE(shopLock, nullptr);
    const platform::ui::Vector2 rest = platform::ui::RectTransform::Of(shopLock)->GetAnchoredPosition();
    Tap("UI_BattlePass1", "Root/RewardStagePanel/Gifts/ShopButton", 5);
    EXPECT_TRUE(platform::ui::Tweens::IsTweening(platform::ui::RectTransform::Of(shopLock)));
    EXPECT_FALSE(ActiveAt("UI_BattlePass1", "Root/ShopPanel"));
    Settle(60);
    EXPECT_EQ(platform::ui::RectTransform::Of(shopLock)->GetAnchoredPosition(), rest) << "the lock comes to rest";
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Own the pass and reach the last level to open the shop"});
    ExpectMatchesGolden(
        Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_BattlePass1_ShopLocked.png",
        "UI_BattlePass1_ShopLocked");

    shop::battlepass::UIBattlePassRewardWidget* level5 = main->Stage()->Levels()[5];
    auto* paidLock = platform::ui::RectTransform::Of(level5->GetUIRef<platform::GameObject>("PurLock"));
    ASSERT_NE(paidLock, nullptr);
    EXPECT_EQ(level5->OnPurchaseItemBtnClick(), "ui_Newbattlepass_helppage_needpur");
    EXPECT_TRUE(platform::ui::Tweens::IsTweening(paidLock));
}

} // namespace
} // namespace orvel::test

namespace orvel::test {
namespace {

// A grade the store did not sell leaves the pass as it was; over a level screen the failure lets the next
// failure panel carry the level's success chain on.
TEST_F(BattlepassScreen, AFailedGradePurchaseQueuesTheLevelsNextStep) {
    ASSERT_NE(m_pass, nullptr);
    offline = true;
    m_manager->Push(m_pass->ResConfig().purchaseprefab());
    Settle();
    m_screen.calls.clear();
    Tap(m_pass->ResConfig().purchaseprefab(), "Root/Normal/BuyBattlePassLv1", 60);
    EXPECT_EQ(orders, 0);
    EXPECT_FALSE(m_pass->OwnsPaidTrack());
    EXPECT_EQ(m_screen.calls, std::vector<std::string>{"PushSuccessQuitAction ui_getpanel"});
}

} // namespace
} // namespace orvel::test
