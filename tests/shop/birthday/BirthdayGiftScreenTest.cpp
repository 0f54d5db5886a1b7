// The birthday packs panel from the game's built content (room 2 of the sample tables: packs 4821 and 4822,
// the right one with 30 room tokens): one pack bought, the other bought through its button on the store road,
// a refused purchase, and the stored picture.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R BirthdayGiftScreen

#include "ui/level/LevelPanelContentTest.h"

#include "player/Grants.h"
#include "schema/config/ShopTables.h"
#include "sdk/core/SDK.h"
#include "shop/birthday/BirthdayGiftComposition.h"
#include "shop/birthday/BirthdayGiftController.h"
#include "shop/birthday/UIBirthdayGift.h"
#include "support/GoldenImage.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using shop::birthday::BirthdayGiftController;
using shop::birthday::UIBirthdayGift;

// 2026-12-23 00:00 UTC in date ticks, inside room 2's window.
constexpr int64_t kNowTicks = (1'798'000'000LL + 62'135'596'800LL) * 10'000'000LL;
// The prop id whose count the purchase test compares before and after the tap.
constexpr int32_t kRoomToken = 90;

// Runs the real panel and controller with a fixed clock and a scripted store. The base constructor
// receives the factory for the controller; the body then registers the panel's types, hooks the
// grants and replaces the purchase flow, so all of it is in place before a test opens the panel.
class BirthdayGiftScreen : public LevelPanelContentTest {
protected:
    BirthdayGiftScreen()
        : LevelPanelContentTest(
              [](player::FeatureFactories& factories, shell::ConfigManager& configs, platform::prefs::Preferences&) {
                  // The clock is a constant, so room 2 stays open on whatever day the test runs.
                  factories.Set(player::FeatureSlot::BirthdayGiftController, [&configs](player::PlayerData& p) {
                      return std::make_unique<BirthdayGiftController>(shop::birthday::BirthdayGiftContext{
                          .player = p, .configs = configs, .utcNowTicks = [] { return kNowTicks; }});
                  });
              }) {
        shop::birthday::RegisterBirthdayGiftTypes();
        shop::birthday::InstallBirthdayGrantHook(Player());
        // The flow is static and captures this fixture, which is why the destructor has to clear
        // it. The product is noted before the answer is chosen, so a refused attempt is counted
        // too.
        sdk::SDK::SetPurchaseFlow([this](int32_t payId, float, std::string, sdk::EPaymentSource source) {
            purchases.push_back(payId);
            EXPECT_EQ(source, sdk::EPaymentSource::TimeLimitedPack);
            if (!storePays) {
                return platform::Task<sdk::SDK::PurchaseResult>::FromResult({false, "UI_Purchase_Fail"});
            }
            const cfg::PBKxPay* rows[] = {schema::config::FindPay(*m_configs->Get<cfg::PBKxPays>(), payId)};
            // The grant is complete before the task's result is handed back, so the panel sees a
            // success only once the player has the goods. The order number follows the attempts:
            // the first is "GPA.1".
            player::Grants(Player()).PurchaseCompleted(player::ESDKType::Google, rows,
                                                       "GPA." + std::to_string(purchases.size()));
            return platform::Task<sdk::SDK::PurchaseResult>::FromResult({true, ""});
        });
    }
    ~BirthdayGiftScreen() override { sdk::SDK::SetPurchaseFlow({}); }

    // LazyInit comes before the push so that the controller has settled the current window's marks
    // when the panel reads them. The result can be null if the panel did not load, so callers
    // assert it first.
    UIBirthdayGift* Open() {
        BirthdayGiftController::Of(Player())->LazyInit();
        m_manager->Push(UIBirthdayGift::kUIName);
        Settle(60);
        return m_manager->Get<UIBirthdayGift>(UIBirthdayGift::kUIName);
    }

    // Read when a purchase starts, so a test may change it while the panel is already open.
    bool storePays = true;
    std::vector<int32_t> purchases;
};

TEST_F(BirthdayGiftScreen, TheLeftPackBoughtTheRightOneOnSaleWithItsBonus) {
    // This first call records the current window. A mark set before it could be wiped as belonging
    // to an older window; set afterwards, it survives the second LazyInit in Open, which finds the
    // window unchanged.
    BirthdayGiftController::Of(Player())->LazyInit();
    (*Player().Data()->mutable_birthdaygift()->mutable_has_buy())[1] = 1;
    UIBirthdayGift* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ActiveAt(UIBirthdayGift::kUIName, "Root/Left/leftBought"));
    EXPECT_FALSE(ActiveAt(UIBirthdayGift::kUIName, "Root/Left/BuyButtonLeft"));
    EXPECT_TRUE(ActiveAt(UIBirthdayGift::kUIName, "Root/Right/BuyButtonRight"));
    EXPECT_TRUE(ActiveAt(UIBirthdayGift::kUIName, "Root/Right/specialItem"));
    EXPECT_TRUE(ActiveAt(UIBirthdayGift::kUIName, "Root/timer"));
    EXPECT_EQ(TextAt(UIBirthdayGift::kUIName, "Root/Right/BuyButtonRight/priceRight"), "$6.99");
    EXPECT_EQ(TextAt(UIBirthdayGift::kUIName, "Root/Right/specialItem/specialItemnum"), "x30");
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/ui_birthday_gift.png",
                        "ui_birthday_gift");
}

TEST_F(BirthdayGiftScreen, BuyingThePackShowsWhatItHeldMarksItAndCloses) {
    ASSERT_NE(Open(), nullptr);
    // Taken before the tap, so the check measures only what the purchase added, whatever the
    // player started with.
    const int32_t tokens = Player().GetProp(kRoomToken);
    Tap(UIBirthdayGift::kUIName, "Root/Right/BuyButtonRight");
    EXPECT_EQ(purchases, (std::vector<int32_t>{4822}));
    EXPECT_EQ(Player().GetProp(kRoomToken) - tokens, 30);
    // Key 2 is the right pack and key 1 the left one; the keys are positions, not product ids.
    EXPECT_TRUE(Player().Data()->birthdaygift().has_buy().contains(2));
    EXPECT_TRUE(m_manager->IsLoaded(ui::CommonRewardPopPanel::kUIName));
    EXPECT_FALSE(m_manager->IsLoaded(UIBirthdayGift::kUIName));
}

TEST_F(BirthdayGiftScreen, ARefusedPurchaseMarksNothingAndTheButtonsStay) {
    UIBirthdayGift* panel = Open();
    ASSERT_NE(panel, nullptr);
    storePays = false;
    Tap(UIBirthdayGift::kUIName, "Root/Left/BuyButtonLeft");
    // The attempt did reach the store, so the missing mark is due to the refusal and not to a dead
    // button.
    EXPECT_EQ(purchases.size(), 1u);
    EXPECT_TRUE(Player().Data()->birthdaygift().has_buy().empty());
    EXPECT_TRUE(ActiveAt(UIBirthdayGift::kUIName, "Root/Left/BuyButtonLeft"));
    // The panel stays open after a refusal, so the pointer from Open is still good here. It must
    // have stopped waiting for the buttons to be of use again.
    EXPECT_FALSE(panel->Waiting());
}

} // namespace
} // namespace orvel::test
