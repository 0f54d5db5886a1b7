// The endless gift panel from the game's built content (run 1 of the sample tables: free 20 diamonds, then
// the 1.99 pack, ...): the six cells with only the current one open, a free step taken through its button,
// a paid one bought on the store road (granted and advanced by the grant), a refused purchase, and the
// stored picture.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R EndlessGiftScreen

#include "ui/level/LevelPanelContentTest.h"

#include "platform/ui/layout/RectTransform.h"
#include "player/Grants.h"
#include "schema/config/ShopTables.h"
#include "sdk/core/SDK.h"
#include "shop/endless/EndlessGiftComposition.h"
#include "shop/endless/EndlessGiftController.h"
#include "shop/endless/UIEndlessGift.h"
#include "shop/endless/UIEndlessGiftItemWidget.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using shop::endless::EndlessGiftController;
using shop::endless::UIEndlessGift;

// 2026-12-23 00:00 UTC in date ticks, inside run 1.
constexpr int64_t kNowTicks = (1'798'000'000LL + 62'135'596'800LL) * 10'000'000LL;

// Runs the controller and its panel over the content at a fixed clock, with a scripted store. The
// base fixture receives the factory that builds the controller, and the purchase flow set in the
// constructor takes the store's place: it notes each request and, when it pays, runs the same
// grant code as a purchase. The chain therefore moves through the grant and not through a shortcut
// in the test.
class EndlessGiftScreen : public LevelPanelContentTest {
protected:
    EndlessGiftScreen()
        : LevelPanelContentTest(
              [](player::FeatureFactories& factories, shell::ConfigManager& configs, platform::prefs::Preferences&) {
                  CountingPurchases::Install(factories);
                  // The factory keeps a reference to configs and runs after it has been set, so
                  // the config manager must outlive it. The clock lambda returns one constant, so
                  // a run cannot begin or end in the middle of a test.
                  factories.Set(player::FeatureSlot::EndlessGiftController, [&configs](player::PlayerData& p) {
                      std::unique_ptr<player::IEndlessGiftChain> gift =
                          std::make_unique<EndlessGiftController>(shop::endless::EndlessGiftContext{
                              .player = p, .configs = configs, .utcNowTicks = [] { return kNowTicks; }});
                      return std::unique_ptr<player::IFeatureController>(std::move(gift));
                  });
              }) {
        shop::endless::RegisterEndlessGiftTypes();
        // The flow is held statically by the SDK and captures this, which is why the destructor
        // has to replace it before the fixture goes away.
        sdk::SDK::SetPurchaseFlow([this](int32_t payId, float, std::string, sdk::EPaymentSource source) {
            purchases.push_back(payId);
            EXPECT_EQ(source, sdk::EPaymentSource::EndlessGiftPack);
            // A refusal returns before the grant below, so the request is counted in purchases but
            // nothing is given and the chain stays where it is.
            if (!storePays) {
                return platform::Task<sdk::SDK::PurchaseResult>::FromResult({false, "UI_Purchase_Fail"});
            }
            const cfg::PBKxPay* rows[] = {schema::config::FindPay(*m_configs->Get<cfg::PBKxPays>(), payId)};
            // The grant runs before the result is returned, so the chain has already advanced when
            // the panel learns of the success. The order id comes from the request count (GPA.1,
            // then GPA.2), which keeps each purchase in a test a new order.
            player::Grants(Player()).PurchaseCompleted(player::ESDKType::Google, rows,
                                                       "GPA." + std::to_string(purchases.size()));
            return platform::Task<sdk::SDK::PurchaseResult>::FromResult({true, ""});
        });
    }
    // Both settings are static and would carry over into the next test: the flow would call into a
    // destroyed fixture, and the points lines would stay switched on.
    ~EndlessGiftScreen() override {
        sdk::SDK::SetPurchaseFlow({});
        CountingPurchases::s_Counting = false;
    }

    // The level is set before LazyInit so that the level gate is passed when the controller looks
    // for a run. A step taken before this call is kept, because a second LazyInit inside the same
    // run leaves the position alone.
    UIEndlessGift* Open() {
        Player().Data()->set_level(14);
        Gift().LazyInit();
        m_manager->Push(UIEndlessGift::kUIName);
        Settle(60);
        return m_manager->Get<UIEndlessGift>(UIEndlessGift::kUIName);
    }
    EndlessGiftController& Gift() { return *EndlessGiftController::Of(Player()); }
    int32_t LastID() { return Player().Data()->endlessgift().lastid(); }
    // The first cell has no number in its name: Cell(0, "ItemLock") ends in ItemWidget/ItemLock
    // and Cell(1, "ItemLock") in ItemWidget1/ItemLock.
    static std::string Cell(int i, std::string_view child) {
        return std::string("Root/Cells/ItemWidget") + (i == 0 ? "" : std::to_string(i)) + "/" + std::string(child);
    }

    // Read at the moment of each purchase, so a test may change it after the panel is open.
    bool storePays = true;
    std::vector<int32_t> purchases;
};

TEST_F(EndlessGiftScreen, SixStepsFromTheCurrentOneWithOnlyItOpen) {
    UIEndlessGift* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Version(), 1);
    // An assertion and not an expectation, since the loop below addresses all six cells by path.
    ASSERT_EQ(panel->Widgets().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ActiveAt(UIEndlessGift::kUIName, Cell(i, "ItemLock")), i != 0) << i;
    }
    EXPECT_TRUE(ActiveAt(UIEndlessGift::kUIName, Cell(0, "ItemGet/ButtonDesc")));
    EXPECT_FALSE(ActiveAt(UIEndlessGift::kUIName, Cell(0, "ItemGet/price")));
    // The second cell is still locked, yet its price can already be read.
    EXPECT_EQ(TextAt(UIEndlessGift::kUIName, Cell(1, "ItemGet/price")), "$1.99");
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/ui_endless_gift.png",
                        "ui_endless_gift");
}

// While purchases count toward the accumulated-purchase event each paid cell whose product earns points
// tells them ("+30 points", "+50 points" in run 1) on the cell above its price button (the button covers
// none of it); the free gift tells none.
TEST_F(EndlessGiftScreen, WhilePurchasesCountThePaidCellsTellTheirPointsAboveTheirButtons) {
    // Set before the panel opens, so the cells are filled with counting already on.
    CountingPurchases::s_Counting = true;
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(ActiveAt(UIEndlessGift::kUIName, Cell(0, "AccumulateRoot"))) << "the free gift earns no points";
    std::vector<std::string> told;
    for (int i = 1; i < 6; ++i) {
        SCOPED_TRACE(i);
        // A cell without the line is passed over here; the comparison of the whole list after the
        // loop is what catches a missing or an extra one.
        if (!ActiveAt(UIEndlessGift::kUIName, Cell(i, "AccumulateRoot"))) {
            continue;
        }
        told.push_back(TextAt(UIEndlessGift::kUIName, Cell(i, "AccumulateRoot/acculumateChargeDesc")));
        const auto line =
            platform::ui::RectTransform::Of(Find(UIEndlessGift::kUIName, Cell(i, "AccumulateRoot")))->GetWorldCorners();
        const auto button =
            platform::ui::RectTransform::Of(Find(UIEndlessGift::kUIName, Cell(i, "ItemGet")))->GetWorldCorners();
        // Corner 0 is at the bottom and corner 1 at the top, with y growing upwards, so equality
        // means that the two just touch.
        EXPECT_GE(line[0].y, button[1].y) << "the line's bottom above the button's top";
    }
    EXPECT_EQ(told, (std::vector<std::string>{"+30 points", "+50 points"}));
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/ui_endless_gift_points.png",
                        "ui_endless_gift_points");
}

TEST_F(EndlessGiftScreen, AFreeStepThenAPaidStepAdvanceTheChainOneAtATime) {
    UIEndlessGift* panel = Open();
    ASSERT_NE(panel, nullptr);
    const int32_t diamonds = Player().Diamond();
    // The two taps come close together, the second while the cells still move. A gain of 20
    // diamonds and not 40, with the last id at 1, shows that it was ignored.
    Tap(UIEndlessGift::kUIName, Cell(0, "ItemGet"), 1);
    Tap(UIEndlessGift::kUIName, Cell(0, "ItemGet"), 1); // during the advance: nothing
    EXPECT_EQ(Player().Diamond() - diamonds, 20);
    EXPECT_EQ(LastID(), 1);
    Settle(200);
    EXPECT_TRUE(panel->Idle());
    // The same first cell now shows step 2: the current step is always read from cell 0, whatever
    // its position in the chain.
    EXPECT_EQ(TextAt(UIEndlessGift::kUIName, Cell(0, "ItemGet/price")), "$1.99") << "the paid step is current";

    Tap(UIEndlessGift::kUIName, Cell(0, "ItemGet"));
    EXPECT_EQ(purchases, (std::vector<int32_t>{14001}));
    EXPECT_EQ(LastID(), 2) << "advanced by the purchase's grant";
    // The total since the start of the test: 20 from the free step and 100 from product 14001.
    EXPECT_EQ(Player().Diamond() - diamonds, 120);
    Settle(200);
    EXPECT_TRUE(ActiveAt(UIEndlessGift::kUIName, Cell(0, "ItemGet/ButtonDesc"))) << "a free step again";
}

TEST_F(EndlessGiftScreen, ARefusedPurchaseLeavesTheChainAndThePanelReady) {
    Player().Data()->set_level(14);
    Gift().LazyInit();
    // Taken through the controller before the panel exists, so that the first cell opens on the
    // paid step.
    ASSERT_TRUE(Gift().TakeFreeStep()); // the paid step is current
    UIEndlessGift* panel = Open();
    ASSERT_NE(panel, nullptr);
    storePays = false;
    Tap(UIEndlessGift::kUIName, Cell(0, "ItemGet"));
    EXPECT_EQ(purchases.size(), 1u);
    EXPECT_EQ(LastID(), 1);
    // The panel must come back to idle after a failure, otherwise its button could not be pressed
    // for another try.
    EXPECT_TRUE(panel->Idle());
}

} // namespace
} // namespace orvel::test
