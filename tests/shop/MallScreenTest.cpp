// The mall from the game's built content over a player state of a fresh save: its tiles as the table and
// the save allow, "MoreButton", purchases through the shared purchase flow (the store answered by a fake
// that grants as the store road does), and the stored picture.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R MallScreen

#include "shop/ShopScreenFixture.h"

#include "platform/core/Log.h"
#include "platform/ui/widgets/Text.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

class MallScreen : public ShopScreen {
protected:
    MallScreen()
        : ShopScreen([](player::FeatureFactories& factories, shell::ConfigManager&, platform::prefs::Preferences&) {
              CountingPurchases::Install(factories);
          }) {}
    ~MallScreen() override { CountingPurchases::s_Counting = false; }
};

// While purchases count toward the accumulated-purchase event the tiles whose products earn points tell them,
// light on the stage.
TEST_F(MallScreen, WhilePurchasesCountTheTilesTellTheirPoints) {
    CountingPurchases::s_Counting = true;
    UIKxMall* mall = Open();
    ASSERT_NE(mall, nullptr);
    std::vector<std::string> told;
    for (shop::UIMallItemBase* tile : mall->Tiles()) {
        platform::GameObject* line = tile->GetGameObject()->Find("PointRoot/acculumateChargeDesc");
        ASSERT_NE(line, nullptr);
        if (line->IsActiveInHierarchy()) {
            told.push_back(line->GetComponent<platform::ui::Text>()->GetText());
        }
    }
    EXPECT_EQ(told, (std::vector<std::string>{"+40 points", "+10 points", "+50 points"}))
        << "the tiles whose products earn points";
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Bank_Mall_points.png",
                        "UI_Bank_Mall_points");
}

TEST_F(MallScreen, ShowsTheRecommendedOffersFirstAndEveryValidOneAfterMore) {
    platform::log::Capture logs;
    UIKxMall* mall = Open();
    ASSERT_NE(mall, nullptr);
    EXPECT_FALSE(logs.Contains("", platform::log::Level::Error));
    // No pass runs, no returning-player suit is on offer and the player is in no guild: those are left out.
    EXPECT_EQ(Tiles(*mall), (std::vector<std::string>{"Lucky Hour Pack 4701", "Make-up Coin Pack 4503",
                                                      "Handful of Diamonds 1001", "Pouch of Diamonds 1002"}));
    EXPECT_TRUE(ActiveAt("UI_Bank_Mall", "Root/MoreButton"));
    Tap("UI_Bank_Mall", "Root/MoreButton");
    EXPECT_TRUE(mall->ShowsMore());
    EXPECT_FALSE(ActiveAt("UI_Bank_Mall", "Root/MoreButton"));
    EXPECT_EQ(Tiles(*mall),
              (std::vector<std::string>{"Lucky Hour Pack 4701", "Make-up Coin Pack 4503", "Power Pack 4702",
                                        "Handful of Diamonds 1001", "Pouch of Diamonds 1002", "Chest of Diamonds 1003",
                                        "Vault of Diamonds 1004"}));
}

TEST_F(MallScreen, TheFirstDiamondPurchaseAfterTheClearIsShownAndGrantedDouble) {
    Player().Data()->mutable_bankgiftpack(); // a double-charge run began: the record exists, nothing doubled yet
    UIKxMall* mall = Open();
    ASSERT_NE(mall, nullptr);
    auto* handful = dynamic_cast<UIMallItemWidget*>(mall->Tiles().at(2));
    ASSERT_NE(handful, nullptr);
    EXPECT_EQ(handful->ShownDiamonds(), 200);
    EXPECT_TRUE(handful->GetGameObject()->Find("BaseJewelNum")->IsActiveSelf());
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Bank_Mall.png",
                        "UI_Bank_Mall");

    const int32_t before = Player().Diamond();
    Buy(*mall, 2);
    EXPECT_EQ(Player().Diamond() - before, 200);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].front(), (shop::SDKPurchaseProcess::Reward{11, 200}));
    // Rebuilt: the next one is not doubled.
    auto* again = dynamic_cast<UIMallItemWidget*>(mall->Tiles().at(2));
    EXPECT_EQ(again->ShownDiamonds(), 100);
    EXPECT_FALSE(again->GetGameObject()->Find("BaseJewelNum")->IsActiveSelf());
    Buy(*mall, 2);
    EXPECT_EQ(Player().Diamond() - before, 300);
}

TEST_F(MallScreen, AnOfferWithALimitGoesOnceBoughtThatOften) {
    Player().Data()->mutable_bankgiftpack();
    UIKxMall* mall = Open();
    ASSERT_NE(mall, nullptr);
    Buy(*mall, 0);
    EXPECT_EQ(Tiles(*mall).front(), "Lucky Hour Pack 4701");
    Buy(*mall, 0);
    EXPECT_EQ(Tiles(*mall).front(), "Make-up Coin Pack 4503");
    EXPECT_EQ(Player().Data()->bankgiftpack().has_buy().at(4701), 2) << "counted by the purchase's grant";
}

TEST_F(MallScreen, AMallOpenedInTheMiddleOfAnActionClosesAfterAPurchase) {
    const struct {
        std::any param;
        bool closes;
    } cases[] = {
        {int32_t{0}, false},
        {UIKxMall::OpenParam{.Source = sdk::EPaymentSource::ExtraStep}, true},
        {std::any{}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closes);
        UIKxMall* mall = Open(c.param);
        ASSERT_NE(mall, nullptr);
        Buy(*mall, 1);
        EXPECT_EQ(m_manager->IsLoaded("UI_Bank_Mall"), !c.closes);
        m_manager->Close("UI_Bank_Mall");
        Settle();
    }
}

TEST_F(MallScreen, OfflineTheStoreIsNotAskedAndNothingChanges) {
    offline = true;
    UIKxMall* mall = Open();
    ASSERT_NE(mall, nullptr);
    const int32_t before = Player().Diamond();
    Buy(*mall, 2);
    EXPECT_EQ(orders, 0);
    EXPECT_EQ(Player().Diamond(), before);
    EXPECT_TRUE(shown.empty());
}

} // namespace
} // namespace orvel::test
