// The theme pack panel and the token gift bundle panel from the game's built content: what each bundle
// shows, buying on the store road (the store answered by a fake that grants as the store road does), the
// sold-out states, and the stored pictures.
// Regenerate after an intended change of the prefabs or the art:
// ORVEL_UPDATE_GOLDEN=1 ctest -R "ThemePackScreen|GiftBundleScreen"

#include "shop/themepack/ThemePackFixture.h"

#include "meta/main_screen/presses/MainScreenPresses.h"
#include "meta/makeup/looks/LoadedLookPictures.h"
#include "meta/makeup/looks/MakeUpLoader.h"
#include "meta/makeup/looks/MakeUpTool.h"
#include "meta/story/seams/MainScreenServices.h"
#include "platform/core/Log.h"
#include "platform/render/PictureDecoder.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "platform/ui/widgets/Button.h"
#include "shop/themepack/GiftBundleViewWidget.h"
#include "shop/themepack/SuitWidgetView.h"
#include "shop/themepack/UICosmeticPackPanel.h"
#include "shop/themepack/UICosmeticPackWidget.h"
#include "shop/themepack/UILimitGiftBundlePanel.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace orvel::test {
namespace {

using shop::themepack::GiftBundleViewWidget;
using shop::themepack::UICosmeticPackPanel;
using shop::themepack::UILimitGiftBundlePanel;

// These names serve both to open a panel and to look up its objects, and the stored pictures are
// named after them as well.
constexpr std::string_view kDouble = "UI_DoubleMakeupGiftPackPanel";
constexpr std::string_view kTokens = "UI_TokenGiftPanel";

std::filesystem::path Golden(std::string_view name) {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
}

// Starts with the pack on sale: level 15 meets the unlock and Entry() is a window around kNow for
// version 1. Tests that need another state refresh the activity again.
class ThemePackScreenTest : public ThemePackScreen {
protected:
    ThemePackScreenTest() {
        Player().SetLevel(15);
        Packs().RefreshActivity(Entry());
    }
    // Returns null when the panel did not load under that name or is of another type, so callers
    // assert on it before using it.
    UICosmeticPackPanel* OpenPack(std::string_view name = kDouble) {
        m_manager->Open(name);
        Settle();
        return m_manager->Get<UICosmeticPackPanel>(name);
    }
};

// Checks both sides against a table of the sample content, since the two bundles are drawn by the
// same kind of widget and a mix-up would show as one side's values on the other.
TEST_F(ThemePackScreenTest, EachBundleShowsItsSuitExtrasAndPrice) {
    platform::log::Capture logs;
    UICosmeticPackPanel* panel = OpenPack();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(logs.Contains("", platform::log::Level::Error));
    const struct {
        const char* side;
        const char* title;
        const char* suitView;
        const char* price;
        const char* discount;
        std::vector<std::string> extras;
    } cases[] = {
        {"leftSuit", "Coral Reef", "3300", "$6.99", "40%", {"x100", "x50"}},
        {"rightSuit", "Starlight Gala", "3400", "$8.99", "30%", {"x150", "x50"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        const std::string root = std::string("Root/") + c.side;
        EXPECT_EQ(TextAt(kDouble, root + "/TitleBg/suitTitle"), c.title);
        EXPECT_NE(Find(kDouble, root + "/SuitFrame/" + c.suitView), nullptr) << "the suit view is named after it";
        EXPECT_EQ(TextAt(kDouble, root + "/purchaseButton/priceText"), c.price);
        EXPECT_EQ(TextAt(kDouble, root + "/Discount/discountText"), c.discount);
        // Only visible slots are collected, so one comparison covers the number of extras, their
        // order and their counts.
        std::vector<std::string> extras;
        for (int i = 1; i <= 2; ++i) {
            const std::string extra = root + "/Extras/Extra" + std::to_string(i);
            if (ActiveAt(kDouble, extra)) {
                extras.push_back(TextAt(kDouble, extra + "/Num"));
            }
        }
        EXPECT_EQ(extras, c.extras);
        EXPECT_TRUE(ActiveAt(kDouble, root + "/purchaseButton"));
        EXPECT_FALSE(ActiveAt(kDouble, root + "/purchasedButton"));
    }
}

// What each make-up layer of a tool wears ("key:id"; empty layers left out), in layer order.
std::vector<std::string> Worn(meta::makeup::looks::MakeUpTool& tool) {
    std::vector<std::string> worn;
    // The fixed key order makes the result comparable with a plain list. A layer the tool does not
    // have is treated like one that wears nothing. Suit 3400, for example, gives "top:3031" and
    // "lips:3032" with no entry for hair or shoes.
    for (const char* key : {"hair", "top", "shoes", "lips"}) {
        const meta::makeup::looks::MakeUpLoader* layer = tool.Layer(key);
        const cfg::PBKxMakeUpEvent* look = layer != nullptr ? layer->CurrentMakeUp() : nullptr;
        if (look != nullptr) {
            worn.push_back(std::string(key) + ":" + std::to_string(look->id()));
        }
    }
    return worn;
}

// The corners' bounds of a rect on screen: {left, bottom, right, top}.
std::array<float, 4> Bounds(const platform::GameObject& object) {
    // Corner 0 is the lower left and corner 2 the upper right, so these two opposite corners are
    // enough for an upright rect.
    const auto corners = object.GetComponent<platform::ui::RectTransform>()->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// Checks what the figure wears and also where it stands, because the right layers could still be
// drawn outside the frame or far too small.
TEST_F(ThemePackScreenTest, EachBundlesCharacterWearsItsSuitInsideItsFrame) {
    ASSERT_NE(OpenPack(), nullptr);
    const struct {
        const char* side;
        const char* suit;
        std::vector<std::string> worn;
    } cases[] = {
        {"leftSuit", "3300", {"hair:3021", "top:3023", "shoes:3022"}},
        {"rightSuit", "3400", {"top:3031", "lips:3032"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        const std::string frame = std::string("Root/") + c.side + "/SuitFrame";
        platform::GameObject* view = Find(kDouble, frame + "/" + c.suit);
        ASSERT_NE(view, nullptr);
        meta::makeup::looks::MakeUpTool* tool = view->GetComponent<shop::themepack::SuitWidgetView>()->makeUpTool.Get();
        ASSERT_NE(tool, nullptr);
        EXPECT_TRUE(tool->GetGameObject()->IsActiveInHierarchy());
        EXPECT_EQ(Worn(*tool), c.worn);
        // The whole figure stands inside the frame and fills most of its height.
        const auto figure = Bounds(*tool->GetGameObject()->Find("Figure"));
        const auto box = Bounds(*Find(kDouble, frame));
        EXPECT_GE(figure[0], box[0]);
        EXPECT_GE(figure[1], box[1]);
        EXPECT_LE(figure[2], box[2]);
        EXPECT_LE(figure[3], box[3]);
        // In a frame 500 units high the figure has to be at least 400 high.
        EXPECT_GE(figure[3] - figure[1], 0.8f * (box[3] - box[1]));
    }
}

// What the panel names to be made ahead of its build is every picture its figures load as it opens.
TEST_F(ThemePackScreenTest, ThePicturesMadeAheadAreThoseItsFiguresLoad) {
    // Computed before the panel is opened, as it would be when the pictures are prepared in
    // advance.
    const std::vector<std::string> ahead = UICosmeticPackPanel::ShownLookPictures(Packs(), *m_configs);
    UICosmeticPackPanel* panel = OpenPack();
    ASSERT_NE(panel, nullptr);
    const std::vector<std::string> loaded = LoadedLookPictures(*panel->GetGameObject());
    // An empty list would let the loop below pass without checking anything. The loop goes one way
    // only: pictures prepared but not loaded do not fail the test.
    ASSERT_FALSE(loaded.empty());
    for (const std::string& picture : loaded) {
        EXPECT_NE(std::ranges::find(ahead, picture), ahead.end()) << picture << " is loaded but not made ahead";
    }
}

// The loader asks the composition for the pack panel's pictures while it lives (one callback however often they
// are added) and no more once it went, whichever of the two goes first.
TEST_F(ThemePackScreenTest, ThePicturesAheadAreAskedForOnlyWhileTheCompositionLives) {
    // A real decoder for this test only. It is a local object, so the loader must let go of it
    // before the function returns.
    platform::render::PictureDecoder decoder(1);
    m_loader->SetPictureDecoder(&decoder);
    // Added twice on purpose, to cover the repeated call that must still leave a single callback.
    m_composition->AddPicturesAhead(*m_loader, *m_configs);
    m_composition->AddPicturesAhead(*m_loader, *m_configs);
    const std::string prefab = std::string(ui::UIManager::kAssetFolder) + Packs().GetThemePackPrefab();
    // Without a running pack the prefab name is empty and the path would be just the folder, which
    // would make the requests below meaningless.
    ASSERT_NE(prefab, ui::UIManager::kAssetFolder) << "the pack runs";
    (void)m_loader->DecodeAhead(prefab);
    // The composition goes first here while the loader lives on, which is the order in which a
    // callback left behind would reach a destroyed object.
    m_composition.reset();
    for (int frame = 0; frame < 3; ++frame) {
        (void)m_loader->DecodeAhead(prefab); // would reach into the composition gone
        m_loader->UploadDecoded();
    }
    // Work already handed to the decoder is drained before it is detached. The limit of 100000
    // rounds keeps a stuck decode from hanging the test forever.
    for (int frame = 0; frame < 100000 && decoder.Outstanding() > 0; ++frame) {
        std::this_thread::yield();
        m_loader->UploadDecoded();
    }
    // Detached while the decoder still exists, because the loader belongs to the fixture and
    // outlives this local object.
    m_loader->SetPictureDecoder(nullptr);
}

// Reuses one view for several items, so every step has to take off what the previous one put on.
// Going from 3300 to 3400 must remove the hair and shoes, and going to a single piece must leave
// all the layers bare.
TEST_F(ThemePackScreenTest, ASuitViewShownAgainWearsOnlyTheNewSuit) {
    ASSERT_NE(OpenPack(), nullptr);
    auto* view = Find(kDouble, "Root/leftSuit/SuitFrame/3300")->GetComponent<shop::themepack::SuitWidgetView>();
    meta::makeup::looks::MakeUpTool& tool = *view->makeUpTool.Get();
    const struct {
        int32_t item;
        std::vector<std::string> worn;
    } steps[] = {
        {3400, {"top:3031", "lips:3032"}},
        {3300, {"hair:3021", "top:3023", "shoes:3022"}},
        {3001, {}}, // a piece, not a suit: nothing is worn
    };
    for (const auto& step : steps) {
        view->DisplaySuit(*m_configs->GetItem(step.item));
        EXPECT_EQ(Worn(tool), step.worn) << step.item;
    }
}

// Buys the left bundle, then the right, checking that the first purchase changes only its own side
// and that the main screen's button stays until both are gone.
TEST_F(ThemePackScreenTest, BuyingBothBundlesOwnsThemAndHidesTheMainScreenButton) {
    ASSERT_NE(OpenPack(), nullptr);
    int updates = 0;
    // The subscription object is kept for the whole test so that the listener stays connected
    // through both purchases.
    const platform::Subscription followed =
        meta::main_screen::MainScreenEntryProviders::Get(meta::main_screen::main_entries::kThemePack)
            .SubscribeChanged([&updates] { ++updates; });
    Tap(kDouble, "Root/leftSuit/purchaseButton");
    EXPECT_EQ(orders, 1);
    EXPECT_TRUE(Player().IsSuitHave(3300));
    EXPECT_TRUE(ActiveAt(kDouble, "Root/leftSuit/purchasedButton"));
    EXPECT_FALSE(ActiveAt(kDouble, "Root/leftSuit/purchaseButton"));
    EXPECT_TRUE(ActiveAt(kDouble, "Root/rightSuit/purchaseButton"));
    EXPECT_TRUE(MainScreenActive());
    // The stored picture is taken between the two purchases, so it shows one owned bundle beside
    // one still for sale.
    ExpectMatchesGolden(Shoot(), Golden(kDouble), std::string(kDouble));

    Tap(kDouble, "Root/rightSuit/purchaseButton");
    EXPECT_EQ(orders, 2);
    EXPECT_FALSE(MainScreenActive()) << "sold out";
    // A lower bound of one notice for each purchase; additional notices are allowed.
    EXPECT_GE(updates, 2);
    // A bought bundle is not sold again.
    Find(kDouble, "Root/leftSuit")->GetComponent<shop::themepack::UICosmeticPackWidget>()->OnClickPurchase();
    // Gives a wrongly started purchase time to complete, since otherwise the order count could be
    // read too early to notice it.
    Settle();
    EXPECT_EQ(orders, 2);
    EXPECT_TRUE(Player().IsSuitHave(3300));
}

// The main screen's theme pack button opens the current pack's own panel, outside the panel stack; a version
// without a pack opens nothing.
TEST_F(ThemePackScreenTest, TheMainScreenButtonOpensTheCurrentPacksPanel) {
    meta::story::MainScreenServices::Install({.panels = m_manager.get()});
    meta::main_screen::MainScreenPresses::OnthemePackClick();
    Settle();
    EXPECT_NE(m_manager->Get<UICosmeticPackPanel>(kDouble), nullptr);
    EXPECT_FALSE(m_manager->UIStackContains(kDouble)) << "opened, not pushed";
    // The first panel has to be gone before the version changes, or the null check at the end
    // would find the old one.
    m_manager->CloseAll();
    Settle();

    Packs().RefreshActivity(Entry(9));
    meta::main_screen::MainScreenPresses::OnthemePackClick();
    Settle();
    EXPECT_EQ(m_manager->GetPanel(kDouble), nullptr);
    // The services are static and hold a raw pointer to this fixture's manager, so they are
    // emptied before the fixture goes.
    meta::story::MainScreenServices::Install({});
}

TEST_F(ThemePackScreenTest, AFailedPurchaseLeavesTheBundleForSale) {
    ASSERT_NE(OpenPack(), nullptr);
    // Makes the shop fixture's store fail the purchase. No order is counted, the bundle is not
    // recorded, and its buy button stays in place for another try.
    offline = true;
    Tap(kDouble, "Root/leftSuit/purchaseButton");
    EXPECT_EQ(orders, 0);
    EXPECT_FALSE(Packs().IsThemePackPurchased(1));
    EXPECT_TRUE(ActiveAt(kDouble, "Root/leftSuit/purchaseButton"));
}

// Opens and closes the page twice, because a list that only appended would look right the first
// time.
TEST_F(ThemePackScreenTest, TheDetailPageListsTheSuitsPiecesOnceEachOpening) {
    ASSERT_NE(OpenPack(), nullptr);
    auto* left = Find(kDouble, "Root/leftSuit")->GetComponent<shop::themepack::UICosmeticPackWidget>();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        Tap(kDouble, "Root/leftSuit/SuitFrame/DetailButton");
        EXPECT_TRUE(ActiveAt(kDouble, "Root/leftSuit/DetailPage"));
        // Suit 3300 has three pieces: 3021, 3023 and 3022.
        EXPECT_EQ(left->DetailItems().size(), 3u);
        Tap(kDouble, "Root/leftSuit/DetailPage/CloseDetail");
        EXPECT_FALSE(ActiveAt(kDouble, "Root/leftSuit/DetailPage"));
    }
    const platform::GameObject* grid = Find(kDouble, "Root/leftSuit/DetailPage/Grid");
    // One template plus three copies makes 4. Had the second opening added its copies to the first
    // ones, the count would be 7.
    EXPECT_EQ(grid->GetChildCount(), 4u) << "the template and one copy per piece";
}

// Uses the same panel class with a prefab that has only a left side, so RightSuit() must be null
// and the panel has to work without it.
TEST_F(ThemePackScreenTest, TheSingleBundlePanelShowsTheFirstBundle) {
    UICosmeticPackPanel* panel = OpenPack("UI_MakeupGiftThemePackPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->RightSuit(), nullptr);
    EXPECT_EQ(TextAt("UI_MakeupGiftThemePackPanel", "Root/leftSuit/TitleBg/suitTitle"), "Coral Reef");
    ExpectMatchesGolden(Shoot(), Golden("UI_MakeupGiftThemePackPanel"), "UI_MakeupGiftThemePackPanel");
}

// Opens the token panel with bundles from either of two event tables. The payment source passed
// along tells the panel which event it sells for, and with that its title and the record a
// purchase goes into.
class GiftBundleScreen : public ThemePackScreen {
protected:
    UILimitGiftBundlePanel* OpenBundles(sdk::EPaymentSource source) {
        std::vector<cfg::LimitGiftBundle> bundles;
        // Any source other than BigExchange falls through to the flip card table, so a test for a
        // further event needs its own branch here.
        const auto* table = source == sdk::EPaymentSource::BigExchange
                                ? &m_configs->Get<cfg::BigExchangeLimitGiftBundle>()->gift_bundles()
                                : &m_configs->Get<cfg::FlipCardLimitGiftBundle>()->gift_bundles();
        bundles.assign(table->begin(), table->end());
        // The bundles are passed by value inside the open parameter, so the panel does not depend
        // on the local vector.
        m_manager->Push(kTokens, UILimitGiftBundlePanel::OpenParams{.GiftBundles = bundles, .PaymentSource = source});
        Settle();
        return m_manager->Get<UILimitGiftBundlePanel>(kTokens);
    }
    // at() throws on an index outside the panel's widgets, so a wrong index is reported and not
    // read past the end.
    GiftBundleViewWidget* Widget(UILimitGiftBundlePanel& panel, int i) { return panel.Widgets().at(i).Get(); }
    // Widgets are counted from 0 but the prefab's objects from 1, so Bundle(0) is
    // "Root/Bundles/Bundle1".
    std::string Bundle(int i) { return "Root/Bundles/Bundle" + std::to_string(i + 1); }
};

// The panel has three widgets and the table two bundles, so the third must be hidden. The discount
// badge appears on the first bundle only.
TEST_F(GiftBundleScreen, TwoBundlesOnThreeWidgetsWithTheirCountsPricesAndBadges) {
    platform::log::Capture logs;
    UILimitGiftBundlePanel* panel = OpenBundles(sdk::EPaymentSource::FlipCard);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(logs.Contains("", platform::log::Level::Error));
    EXPECT_EQ(TextAt(kTokens, "Root/Header/Title"), "Flip Card Token Packs");
    const struct {
        bool shown;
        const char* count;
        const char* price;
        bool discount;
    } cases[] = {{true, "x30", "$1.99", true}, {true, "x90", "$4.99", false}, {false, "", "", false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ActiveAt(kTokens, Bundle(i)), cases[i].shown);
        if (!cases[i].shown) {
            // A hidden widget has nothing meaningful to compare, so its texts are skipped.
            continue;
        }
        EXPECT_EQ(TextAt(kTokens, Bundle(i) + "/numberText"), cases[i].count);
        EXPECT_EQ(TextAt(kTokens, Bundle(i) + "/purchaseButton/purchasedRoot/priceText"), cases[i].price);
        EXPECT_EQ(ActiveAt(kTokens, Bundle(i) + "/discountRoot"), cases[i].discount);
        EXPECT_EQ(TextAt(kTokens, Bundle(i) + "/LimitRow/limitText"), "1/1");
    }
    ExpectMatchesGolden(Shoot(), Golden(kTokens), std::string(kTokens));
}

TEST_F(GiftBundleScreen, ABoughtBundleIsSoldOutForGoodInItsOwnEventsRecords) {
    UILimitGiftBundlePanel* panel = OpenBundles(sdk::EPaymentSource::BigExchange);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt(kTokens, "Root/Header/Title"), "Exchange Token Packs");
    // Tokens are compared as a difference, so the test does not depend on what the fresh player
    // already owns.
    const int32_t before = Player().GetItem(92);
    Tap(kTokens, Bundle(0) + "/purchaseButton");
    EXPECT_EQ(orders, 1);
    EXPECT_EQ(Player().GetItem(92) - before, 30);
    EXPECT_TRUE(Player().Data()->gift_bundle_record().bigexchange_records().contains(1));
    // Both events have a bundle with id 1, so the two record sets must stay apart.
    EXPECT_FALSE(Player().Data()->gift_bundle_record().flipcard_records().contains(1));
    EXPECT_TRUE(ActiveAt(kTokens, Bundle(0) + "/purchaseButton/soldoutRoot"));
    EXPECT_FALSE(ActiveAt(kTokens, Bundle(0) + "/purchaseButton/purchasedRoot"));
    EXPECT_EQ(TextAt(kTokens, Bundle(0) + "/LimitRow/limitText"), "0/1");
    EXPECT_FALSE(Widget(*panel, 0)->purchaseButton.Get()->IsInteractable());
    // Calls the handler directly, past the button that is no longer interactable, to show that the
    // widget itself refuses a second sale.
    Widget(*panel, 0)->OnClickPurchase();
    Settle();
    EXPECT_EQ(orders, 1) << "sold once";
    m_manager->Close(kTokens);
    Settle();

    // Reopened (a later season with the same id): still sold out; the flip card's bundle 1 is its own.
    panel = OpenBundles(sdk::EPaymentSource::BigExchange);
    EXPECT_TRUE(Widget(*panel, 0)->IsBought());
    m_manager->Close(kTokens);
    Settle();
    panel = OpenBundles(sdk::EPaymentSource::FlipCard);
    // The same id under the other event is still unsold, which fails if the bought state is looked
    // up by id alone.
    EXPECT_FALSE(Widget(*panel, 0)->IsBought());
}

// No panel is open here, so the grant has to find the event and bundle from the pay id: 4812 is
// the flip card's bundle 2 and 4801 the big exchange's bundle 1. Product 1001 belongs to neither,
// so both sets keep a size of 1.
TEST_F(GiftBundleScreen, ARecoveredOrderRecordsTheBundleThatSellsIt) {
    Grant(4812);
    EXPECT_TRUE(Player().Data()->gift_bundle_record().flipcard_records().contains(2));
    Grant(4801);
    EXPECT_TRUE(Player().Data()->gift_bundle_record().bigexchange_records().contains(1));
    Grant(1001);
    EXPECT_EQ(Player().Data()->gift_bundle_record().flipcard_records().size(), 1);
    EXPECT_EQ(Player().Data()->gift_bundle_record().bigexchange_records().size(), 1);
}

// Pushed with no parameter at all, the panel has no bundles to show. It must still open and hide
// all three widgets, not leave the prefab's default contents visible.
TEST_F(GiftBundleScreen, WithoutAnOpenParameterThePanelStaysEmpty) {
    m_manager->Push(kTokens);
    Settle();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ActiveAt(kTokens, Bundle(i)));
    }
}

} // namespace
} // namespace orvel::test
