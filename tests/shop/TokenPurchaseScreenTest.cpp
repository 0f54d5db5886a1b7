// The token purchase view from the game's built content: its rows from the offer table of the last setup,
// currency and store purchases, and the stored picture.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R TokenPurchase

#include "shop/ShopScreenFixture.h"

#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "shop/token/UIPurchaseItem.h"
#include "shop/token/UITokenPurchaseView.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using shop::UIPurchaseItem;
using shop::UITokenPurchaseView;

// The purchase tests compare this prop's count before and after a click, so the player's starting
// balance doesn't matter.
constexpr int32_t kMakeUpMoney = 56;

// Each test chooses the offers with a static Setup call, opens the view through OpenView and reads
// its rows. The setup and the counting flag are class-wide state, not part of the view, so both
// are set before the view opens.
class TokenPurchaseScreen : public ShopScreen {
protected:
    // The install goes to the base as a callback because this class's own body runs only after the
    // base is fully constructed.
    TokenPurchaseScreen()
        : ShopScreen([](player::FeatureFactories& factories, shell::ConfigManager&, platform::prefs::Preferences&) {
              CountingPurchases::Install(factories);
          }) {}
    // The flag is static and outlives the fixture. Clearing it here also covers a test that
    // returns early on a failed ASSERT, so the next test doesn't start with counting on.
    ~TokenPurchaseScreen() override { CountingPurchases::s_Counting = false; }
    // Gives null when the panel did not come up, which is why callers assert on the result before
    // they read rows.
    UITokenPurchaseView* OpenView() {
        m_manager->Push("UI_BattlePass_Buy");
        Settle();
        return m_manager->Get<UITokenPurchaseView>("UI_BattlePass_Buy");
    }
    // A missing text reference reads as "(none)", so it can't pass for a widget whose text is
    // really empty.
    static std::string TextOf(const platform::ObjectRef<platform::ui::Text>& text) {
        return text.Get() != nullptr ? text.Get()->GetText() : "(none)";
    }
    // Looks at the object's own active flag, not at its parents'; a null part counts as not shown.
    static bool Shown(platform::Component* part) { return part != nullptr && part->GetGameObject()->IsActiveSelf(); }
};

TEST_F(TokenPurchaseScreen, TheMakeUpMoneyOffersInListOrderWithTheirPricesAndBadges) {
    UITokenPurchaseView::SetupMakeupToken();
    UITokenPurchaseView* view = OpenView();
    ASSERT_NE(view, nullptr);
    const std::vector<UIPurchaseItem*> rows = view->Rows();
    ASSERT_EQ(rows.size(), 3u);
    // One entry per row, in list order. Price texts are compared even when their button is hidden:
    // the x500 row is sold in the store, yet its hidden currency price must read "0".
    const struct {
        const char* number;
        bool currency;
        const char* currencyPrice;
        bool store;
        const char* storePrice;
        const char* discount;
    } expected[] = {
        {"x100", true, "50", false, "", ""},
        {"x500", false, "0", true, "$3.99", "20%"},
        {"x1200", true, "500", false, "", "10%"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TextOf(rows[i]->number), expected[i].number);
        EXPECT_EQ(Shown(rows[i]->diamondButton.Get()), expected[i].currency);
        EXPECT_EQ(TextOf(rows[i]->diamondPrice), expected[i].currencyPrice);
        EXPECT_EQ(Shown(rows[i]->iapButton.Get()), expected[i].store);
        EXPECT_EQ(TextOf(rows[i]->iapPrice), expected[i].storePrice);
        // The badge is expected exactly when the discount text is not empty: "" on the first row
        // means hidden, "20%" on the second means shown.
        EXPECT_EQ(rows[i]->discountRoot1.Get()->IsActiveSelf(), *expected[i].discount != '\0');
        EXPECT_EQ(TextOf(rows[i]->discountInfo1), expected[i].discount);
    }
    EXPECT_TRUE(ActiveAt("UI_BattlePass_Buy", "Root/infoButton"));
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_BattlePass_Buy.png",
                        "UI_BattlePass_Buy");
}

// While purchases count toward the accumulated-purchase event the store offer tells its points, light on its
// dark row; the offers paid in diamonds earn none.
TEST_F(TokenPurchaseScreen, WhilePurchasesCountTheStoreOfferTellsItsPoints) {
    // Set before the setup and the opening, so the rows are built while purchases already count.
    CountingPurchases::s_Counting = true;
    UITokenPurchaseView::SetupMakeupToken();
    UITokenPurchaseView* view = OpenView();
    ASSERT_NE(view, nullptr);
    const std::vector<UIPurchaseItem*> rows = view->Rows();
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool store = Shown(rows[i]->iapButton.Get());
        EXPECT_EQ(Shown(rows[i]->acculumateChargeDesc.Get()), store) << i;
        if (store) {
            // Position 0 means the text starts with the plus sign. The number of points is left
            // open here; the stored picture shows it.
            EXPECT_EQ(TextOf(rows[i]->acculumateChargeDesc).find("+"), 0u) << i;
        }
    }
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_BattlePass_Buy_points.png",
                        "UI_BattlePass_Buy_points");
}

// The percent is cut, not rounded: 0.29 * 100 falls just under 29 in double arithmetic, so 28% is
// expected. Arabic puts a space before the sign, and empty, zero or unreadable input gives an
// empty text.
TEST_F(TokenPurchaseScreen, ADiscountShowsItsWholePercent) {
    const struct {
        std::string_view text;
        bool arabic;
        std::string shown;
    } cases[] = {{"0.29", false, "28%"}, {"0.2", false, "20%"}, {"0.1", true, "10 %"},
                 {"", false, ""},        {"0", false, ""},      {"abc", false, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(UIPurchaseItem::DiscountText(c.text, c.arabic), c.shown) << c.text;
    }
}

TEST_F(TokenPurchaseScreen, ACurrencyOfferPaysWhenThePlayerHasEnoughElseOpensTheMall) {
    UITokenPurchaseView::SetupMakeupToken();
    int successes = 0;
    // The event belongs to the class, not to the view, and the lambda refers to a local counter,
    // so the listener is removed by its id at the end.
    const platform::ui::ListenerId listening = UIPurchaseItem::OnPurchaseSuccess().AddListener([&] { ++successes; });
    UITokenPurchaseView* view = OpenView();
    ASSERT_NE(view, nullptr);
    // Enough for one purchase of the first row but not for two: 60 - 50 leaves 10, and the second
    // click needs 50 again.
    SetDiamonds(60);
    const int32_t money = Player().GetProp(kMakeUpMoney);
    view->Rows().at(0)->OnClickPurchase();
    Settle();
    EXPECT_EQ(Player().Diamond(), 10);
    EXPECT_EQ(Player().GetProp(kMakeUpMoney) - money, 100);
    EXPECT_EQ(successes, 1);
    // Shows that a covered purchase leaves the mall closed, so the mall found later must come from
    // the second click.
    EXPECT_FALSE(m_manager->IsLoaded("UI_Bank_Mall"));

    view->Rows().at(0)->OnClickPurchase(); // 50 diamonds, 10 held
    Settle();
    EXPECT_EQ(Player().Diamond(), 10) << "nothing paid";
    EXPECT_EQ(successes, 1);
    ASSERT_TRUE(m_manager->IsLoaded("UI_Bank_Mall"));
    EXPECT_EQ(m_manager->Get<UIKxMall>("UI_Bank_Mall")->Source(), sdk::EPaymentSource::None);
    UIPurchaseItem::OnPurchaseSuccess().RemoveListener(listening);
}

TEST_F(TokenPurchaseScreen, AStoreOfferTakesTheStoreRoadWithoutThePopUpAndOnlyTheLastSetupsCallbackRuns) {
    int passCallbacks = 0;
    // Leaves a callback behind that the next setup has to drop; the zero count at the end proves
    // that it did.
    UITokenPurchaseView::SetupBattlepassToken(21, [&] { ++passCallbacks; });
    UITokenPurchaseView::SetupMakeupToken(); // replaces everything, the callback included
    UITokenPurchaseView* view = OpenView();
    ASSERT_NE(view, nullptr);
    const int32_t money = Player().GetProp(kMakeUpMoney);
    // Row 1 is the x500 offer, the one of the three that is sold in the store.
    view->Rows().at(1)->OnClickPurchase();
    Settle();
    EXPECT_EQ(orders, 1);
    EXPECT_EQ(Player().GetProp(kMakeUpMoney) - money, 500) << "granted by the store road";
    EXPECT_TRUE(shown.empty()) << "the price button shows no reward pop-up";
    EXPECT_EQ(passCallbacks, 0);
}

// A setup lasts for one opening. The first opening carries the limited room's payment source;
// after a close, the second must fall back to the make-up store instead of keeping the old source.
TEST_F(TokenPurchaseScreen, AnOpeningWithoutAFreshSetupShowsTheMakeUpMoneyOffers) {
    UITokenPurchaseView::SetupLimitedRoom(2);
    UITokenPurchaseView* view = OpenView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(UITokenPurchaseView::_paymentSource, sdk::EPaymentSource::LimitedRoom);
    m_manager->Close("UI_BattlePass_Buy");
    Settle();
    view = OpenView(); // the main screen's make-up money counter opens it without a setup
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(UITokenPurchaseView::_paymentSource, sdk::EPaymentSource::MAKE_UP_STORE);
    EXPECT_EQ(view->Rows().size(), 3u);
}

} // namespace
} // namespace orvel::test
