// The limited room's shop panel from the game's built content, over a player state loaded from a fresh
// save of that content and the sample limited room (row 2, open through January 2027) on a clock the test
// sets: prices and badges, buying with the room token, greyed cells, the paid refresh and the countdown,
// and the stored picture. Regenerate after an intended change of the look:
// ORVEL_UPDATE_GOLDEN=1 ctest -R LimitedRoomShop

#include "ui/framework/ContentPanelTest.h"

#include "LimitedRoomFixture.h"
#include "meta/rooms/limited/LimitedRoom.h"
#include "meta/rooms/limited/UIKxLImitedRoomShopItem.h"
#include "meta/rooms/limited/UIKxLimitedRoom.h"
#include "meta/rooms/limited/UIKxLimitedRoomShop.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/widgets/Text.h"
#include "player/Grants.h"
#include "player/ItemEnums.h"
#include "player/LocalPlayer.h"
#include "schema/player/SaveTime.h"
#include "shell/config/ConfigManager.h"
#include "shop/token/UITokenPurchaseView.h"
#include "support/GoldenImage.h"
#include "support/TableFixtures.h"
#include "support/TempDir.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/seams/UIServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using meta::rooms::limited::LimitedRoom;
using meta::rooms::limited::UIKxLimitedRoomShop;
using meta::rooms::limited::UIKxLImitedRoomShopItem;
using platform::DateTime;
using platform::DateTimeKind;

constexpr std::string_view kPanel = "UI_ZoridStore";
// The content's token item, not the bomb item that the fixture header names kToken in its own
// namespace.
constexpr int32_t kToken = 90;
constexpr int32_t kDiamond = 11;

// The sample limited room's offer with the identity shuffle (the scripted random draws each range's lowest
// value): its first special with the shop's discount of 25, then its first three common goods.
struct ShownOffer {
    // The id of the goods row; a purchase records this same id in the order history.
    int32_t id;
    int32_t item;
    // The text as the cell draws it, so the discount is already taken off.
    std::string cost;
    std::string badge; // empty: no badge
};
// The index here is the cell's index in the panel. Tests rely on that order: cell 0 is the special
// at 150 tokens, cell 1 is offer 8 at 30 and cell 2 is offer 9 at 30.
const std::vector<ShownOffer> kFirstOffer = {
    {13, 3041, "150", "25% OFF"}, // 200 less 25 %
    {8, 5, "30", ""},
    {9, 6, "30", ""},
    {10, 7, "36", "10% OFF"}, // the goods row's own discount: 40 less 10 %
};

class LimitedRoomShopScreen : public ContentPanelTest {
protected:
    // The clock starts ten seconds before 05:00 UTC, the daily refresh. The countdown therefore
    // opens at 00:00:10, and a test crosses the refresh by moving the clock a few seconds.
    LimitedRoomShopScreen() : m_clock(DateTime(2027, 1, 10, 4, 59, 50, DateTimeKind::Utc)) {
        m_prefs = std::make_unique<platform::prefs::Preferences>(m_dir / "prefs.json");
        m_device = std::make_unique<platform::device::Device>(
            platform::device::DeviceOptions{.dataDir = m_dir / "device",
                                            .settingsPath = std::nullopt,
                                            .settings = platform::device::Settings{},
                                            .env = platform::device::FixedEnvironment({})});
        m_configs = std::make_unique<shell::ConfigManager>(m_catalog);
        ui::LoaderServices::Install({.catalog = &m_catalog, .loader = m_loader.get(), .configs = m_configs.get()});
        ui::UIServices::SetConfigs(m_configs.get());
        ui::UIServices::SetCatalog(&m_catalog);
        UIKxLimitedRoomShop::RegisterType();
        shop::UITokenPurchaseView::RegisterTypes();
        // The shop reaches the token purchase through this hook alone, so a test can take the
        // purchase away by installing empty services.
        meta::rooms::limited::LimitedRoomScreenServices::Install(
            {.openTokenPurchase = &shop::UITokenPurchaseView::OpenLimitedRoom});
        UseStrings();
        // Comes after the preferences, device and configs are made, because MakePlayer
        // dereferences all three.
        m_local = MakePlayer();
        ui::UIServices::SetPlayer(&Player());
        // The room is open to the player: past its opening level, its opening task done.
        Player().SetLevel(11);
        m_story.complete.insert(11101);
        // EXPECT and not ASSERT, since gtest's ASSERT macros return from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(Room().IsActivated());
        // Drops any upload mark the setup left, so that a later NeedUpload() check speaks of the
        // test's own actions.
        Player().ClearNeedUpload();
    }
    // The panels go first, while the player, configs and catalog they were opened with are still
    // installed. The global pointers are cleared next, because the members they point to are
    // destroyed only after this body has run.
    ~LimitedRoomShopScreen() override {
        m_manager.reset();
        Scene().Clear();
        ui::UIServices::SetPlayer(nullptr);
        ui::UIServices::SetConfigs(nullptr);
        ui::UIServices::SetCatalog(nullptr);
        ui::LoaderServices::Install({});
        meta::rooms::limited::LimitedRoomScreenServices::Install({});
    }

    // A player state over the test's device folder, its limited room on the test's clock and random.
    std::unique_ptr<player::LocalPlayer> MakePlayer() {
        player::FeatureFactories factories;
        factories.Set(player::FeatureSlot::LimitedRoomCtrl, [this](player::PlayerData& player) {
            // The controller asks for the time through the lambda, so it sees every later move of
            // the test's clock. Ticks are divided down to whole seconds, the unit the controller
            // works in, and a fraction of a second is dropped.
            auto* room = new LimitedRoom({.player = player,
                                          .configs = *m_configs,
                                          .story = [this] { return &m_story; },
                                          .random = &m_random,
                                          .utcNow = [this] { return m_clock.UtcNow().Ticks() / kTicksPerSecond; },
                                          .claimReward = {}});
            // The unique_ptr takes ownership of the raw pointer made above; the cast chooses
            // ILimitedRoom as the base through which it becomes an IFeatureController.
            return std::unique_ptr<player::IFeatureController>(static_cast<player::ILimitedRoom*>(room));
        });
        auto local = std::make_unique<player::LocalPlayer>(player::LocalPlayerOptions{
            .device = *m_device, .prefs = *m_prefs, .clock = m_clock, .configs = *m_configs, .factories = factories});
        // The first call in a test starts from an empty folder. A second call loads what the
        // earlier state saved there, which is how tests play a restart of the game.
        local->Load();
        return local;
    }

    // The reference is good only until m_local is reset. A test that reloads must also hand the
    // new state to UIServices::SetPlayer, which keeps a plain pointer.
    player::PlayerData& Player() { return m_local->Player(); }
    // Looks the controller up on each call, so after a reload it gives the new state's room.
    LimitedRoom& Room() {
        LimitedRoom* room = LimitedRoom::Of(Player());
        EXPECT_NE(room, nullptr);
        return *room;
    }
    // Takes away all that is held before adding, so the result is exactly `count` whatever the
    // fresh save grants. With 75 held, SetHeld(kToken, 30) removes 75 and adds 30. The upload mark
    // is cleared last, because tests check whether a purchase sets it.
    void SetHeld(int32_t item, int32_t count) {
        player::Grants(Player()).MinusItem(item, Player().GetProp(item), player::EItemReason::ItemByGold);
        player::Grants(Player()).AddItem(item, count, player::EItemReason::Mail);
        Player().ClearNeedUpload();
    }
    // Frames do not move the test's clock: after the 40 frames of OpenShop the countdown still
    // reads 00:00:10. Time passes for the room only through m_clock.
    void Settle(int frames = 40) { m_engine.RunFrames(frames); }
    void OpenShop() {
        m_manager->Push(kPanel);
        Settle();
        // A failed ASSERT leaves only this helper; the calling test goes on and reports its own
        // failures as well.
        ASSERT_NE(m_manager->GetPanel(kPanel), nullptr);
    }
    void Tap(const std::string& child) {
        // Asserts that the tap reached the object, not that a button acted on it. The test that
        // taps a greyed cell passes through here too.
        ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/" + std::string(kPanel) + "/" + child)) << child;
        Settle();
    }
    // Gives null when the panel is closed as well as when the child is missing, so the helpers
    // below can be called in either state.
    platform::GameObject* Find(const std::string& child) {
        ui::UIBase* panel = m_manager->GetPanel(kPanel);
        return panel != nullptr ? panel->GetGameObject()->Find(child) : nullptr;
    }
    std::string TextAt(const std::string& child) {
        platform::GameObject* object = Find(child);
        auto* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
        // A marker instead of an empty string, so that a missing object cannot pass for a text
        // that is empty.
        return text != nullptr ? text->GetText() : std::string("(no text)");
    }
    // A missing object and an object under a hidden parent both count as inactive.
    bool ActiveAt(const std::string& child) {
        platform::GameObject* object = Find(child);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // Cells count from 0. The result is null when the shop is closed, so callers open it first.
    UIKxLImitedRoomShopItem* Cell(int index) {
        platform::GameObject* object = Find("Root/Cells/Cell" + std::to_string(index));
        return object != nullptr ? object->GetComponent<UIKxLImitedRoomShopItem>() : nullptr;
    }
    static std::string CellPath(int index) { return "Root/Cells/Cell" + std::to_string(index); }
    // Every graphic of the cell has this colour and every button of it this interactable state.
    void ExpectCellLook(int index, bool active) {
        platform::GameObject* cell = Find(CellPath(index));
        ASSERT_NE(cell, nullptr);
        // A sold cell is drawn at half brightness with full alpha: it darkens but does not turn
        // transparent.
        const platform::ui::Color expected =
            active ? platform::ui::Color{1, 1, 1, 1} : platform::ui::Color{0.5f, 0.5f, 0.5f, 1};
        for (auto* graphic : cell->GetComponentsInChildren<platform::ui::Graphic>(true)) {
            EXPECT_EQ(graphic->GetColor(), expected) << graphic->GetGameObject()->GetName();
        }
        for (auto* button : cell->GetComponentsInChildren<platform::ui::Button>(true)) {
            EXPECT_EQ(button->GetInteractableFlag(), active) << button->GetGameObject()->GetName();
        }
    }
    // Ids come in the order of purchase: buying cell 1 and then cell 0 gives {8, 13}.
    std::vector<int32_t> OrderIds() const {
        std::vector<int32_t> ids;
        for (const auto& order : m_local->Player().Data()->limitedroom_data().order_history()) {
            ids.push_back(order.id());
        }
        return ids;
    }

    static constexpr int64_t kTicksPerSecond = platform::TimeSpan::TicksPerSecond;
    // Members are destroyed in reverse order, so the declaration order matters. The player state
    // at the end goes first, while the configs, story, random source and clock its room controller
    // uses are still alive; the folder goes last, after everything that keeps files in it.
    TempDir m_dir;
    platform::ManualClock m_clock;
    ScriptedRandom m_random;
    meta::rooms::limited::test::FakeStory m_story;
    std::unique_ptr<platform::prefs::Preferences> m_prefs;
    std::unique_ptr<platform::device::Device> m_device;
    std::unique_ptr<shell::ConfigManager> m_configs;
    std::unique_ptr<player::LocalPlayer> m_local;
};

TEST_F(LimitedRoomShopScreen, EachCellShowsItsOfferWithItsPriceAndBadge) {
    // 75 tokens do not cover the special's 150, yet every cell must look active: a lack of tokens
    // does not grey a cell.
    SetHeld(kToken, 75);
    OpenShop();
    ASSERT_EQ(Room().CurrentShopItems().size(), kFirstOffer.size());
    EXPECT_EQ(TextAt("Root/Header/title"), "Spring Terrace");
    EXPECT_EQ(TextAt("Root/Money/MoneyCount"), "75");
    EXPECT_EQ(TextAt("Root/RefreshButton/refreshCost"), "20");
    for (size_t i = 0; i < kFirstOffer.size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        const ShownOffer& shown = kFirstOffer[i];
        const std::string cell = CellPath(static_cast<int>(i));
        EXPECT_EQ(Cell(static_cast<int>(i))->ItemData().id(), shown.id);
        EXPECT_EQ(TextAt(cell + "/BuyButton/costText"), shown.cost);
        EXPECT_EQ(ActiveAt(cell + "/Badge"), !shown.badge.empty());
        if (!shown.badge.empty()) {
            EXPECT_EQ(TextAt(cell + "/Badge/discountText"), shown.badge);
        }
        EXPECT_EQ(TextAt(cell + "/Prop/PropNum"), "1");
        ExpectCellLook(static_cast<int>(i), true);
    }
}

TEST_F(LimitedRoomShopScreen, APriceIsTheDiscountedPriceRoundedDown) {
    OpenShop();
    struct Case {
        int32_t priceNum;
        float discount;
        std::string cost;
        std::string badge; // empty: hidden
    };
    // Where rounding shows: 7 less 50 % is 3.5 and costs 3, 25 less 25 % is 18.75 and costs 18,
    // and 1 less 99 % falls to 0. The case without a discount stands between two with one, so the
    // badge must hide and then come back on the same cell.
    const std::vector<Case> cases = {
        {50, 20, "40", "20% OFF"},      {50, 0, "50", ""},       {7, 50, "3", "50% OFF"}, {25, 25, "18", "25% OFF"},
        {40, 12.5f, "35", "12.5% OFF"}, {1, 99, "0", "99% OFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.priceNum) + " less " + std::to_string(c.discount));
        cfg::PBShopItem offer;
        offer.set_id(99);
        offer.set_item(5);
        offer.set_itemnum(2);
        offer.set_price(kToken);
        offer.set_price_num(c.priceNum);
        offer.set_discount(c.discount);
        // Draws the made-up offer straight into the cell; the room's own offer stays as it was.
        Cell(0)->RefreshUI(offer);
        EXPECT_EQ(TextAt(CellPath(0) + "/BuyButton/costText"), c.cost);
        EXPECT_EQ(ActiveAt(CellPath(0) + "/Badge"), !c.badge.empty());
        if (!c.badge.empty()) {
            EXPECT_EQ(TextAt(CellPath(0) + "/Badge/discountText"), c.badge);
        }
        EXPECT_EQ(TextAt(CellPath(0) + "/Prop/PropNum"), "2");
    }
}

TEST_F(LimitedRoomShopScreen, BuyingWithExactlyThePriceGreysTheCellAndIsSavedWithAnUpload) {
    // Exactly the price of offer 8, the boundary at which a purchase must still succeed.
    SetHeld(kToken, 30);
    OpenShop();
    const int32_t hammers = Player().GetProp(5);
    Tap(CellPath(1) + "/BuyButton"); // offer 8: one hammer for 30 tokens

    EXPECT_EQ(Player().GetProp(kToken), 0);
    EXPECT_EQ(Player().GetProp(5), hammers + 1);
    EXPECT_EQ(TextAt("Root/Money/MoneyCount"), "0") << "the token count follows the player's items";
    EXPECT_EQ(OrderIds(), std::vector<int32_t>{8});
    const auto& order = Player().Data()->limitedroom_data().order_history(0);
    EXPECT_EQ(schema::player::FromTimestamp(order.timestamp()), m_clock.UtcNow()) << "the device's UTC time";
    EXPECT_TRUE(Player().NeedUpload()) << "marked for upload at once";
    ExpectCellLook(1, false);
    ExpectCellLook(2, true);

    // The purchase is in the saved file: a player state loaded from it has the order.
    m_local.reset();
    ui::UIServices::SetPlayer(nullptr);
    // The test makes no save call of its own before this reload, so the order must have reached
    // the file without one.
    m_local = MakePlayer();
    ui::UIServices::SetPlayer(&Player());
    EXPECT_EQ(OrderIds(), std::vector<int32_t>{8});
    EXPECT_EQ(Player().GetProp(kToken), 0);
}

TEST_F(LimitedRoomShopScreen, AGreyCellTakesNoTapAndStaysGreyWhenTheShopOpensAgain) {
    // 100 tokens would pay for offer 8 three times, so the count staying at 70 after the second
    // tap is due to the grey cell and not to a lack of tokens.
    SetHeld(kToken, 100);
    OpenShop();
    Tap(CellPath(1) + "/BuyButton");
    ASSERT_EQ(Player().GetProp(kToken), 70);
    Tap(CellPath(1) + "/BuyButton");
    EXPECT_EQ(Player().GetProp(kToken), 70) << "a greyed cell does not sell twice";

    Tap("Root/ExitButton");
    // The panel must really be gone, so that the checks below look at cells drawn on opening and
    // not at ones left greyed by the tap.
    EXPECT_EQ(m_manager->GetPanel(kPanel), nullptr);
    OpenShop();
    ExpectCellLook(1, false);
    ExpectCellLook(0, true);
    EXPECT_EQ(TextAt("Root/Money/MoneyCount"), "70");
}

TEST_F(LimitedRoomShopScreen, OneTokenShortPaysNothingAndOpensTheTokenPurchase) {
    SetHeld(kToken, 29);
    OpenShop();
    Tap(CellPath(1) + "/BuyButton");
    EXPECT_EQ(Player().GetProp(kToken), 29);
    EXPECT_TRUE(OrderIds().empty());
    // Holds only because SetHeld cleared the mark; the refused purchase must not set it again.
    EXPECT_FALSE(Player().NeedUpload());
    // The room's own token offers (room 2), over the shop.
    auto* view = m_manager->Get<shop::UITokenPurchaseView>(shop::UITokenPurchaseView::kUIName);
    ASSERT_NE(view, nullptr);
    // The payment source and the offers are static members of the view, filled when it is opened
    // for a room. Activity 2 is the sample room's row.
    EXPECT_EQ(shop::UITokenPurchaseView::_paymentSource, sdk::EPaymentSource::LimitedRoom);
    ASSERT_FALSE(shop::UITokenPurchaseView::PurchaseItems.empty());
    EXPECT_EQ(shop::UITokenPurchaseView::PurchaseItems.front().activity_id(), 2);
    // Called directly, because Tap only builds paths below the shop panel and this view is a panel
    // of its own.
    view->OnExitButtonClick();
    Settle();
    ExpectCellLook(1, true);

    // The second way to the same view: the button beside the token count opens it without any
    // purchase being tried.
    Tap("Root/Money/MoneyButton");
    EXPECT_NE(m_manager->Get<shop::UITokenPurchaseView>(shop::UITokenPurchaseView::kUIName), nullptr);
}

TEST_F(LimitedRoomShopScreen, WithoutATokenPurchaseTheMoneyButtonsOpenNothing) {
    // Replaces what the constructor installed. Without the hook both the refused purchase and the
    // money button must do nothing, and the 29 tokens stay.
    meta::rooms::limited::LimitedRoomScreenServices::Install({});
    SetHeld(kToken, 29);
    OpenShop();
    Tap(CellPath(1) + "/BuyButton");
    Tap("Root/Money/MoneyButton");
    EXPECT_EQ(m_manager->Get<shop::UITokenPurchaseView>(shop::UITokenPurchaseView::kUIName), nullptr);
    EXPECT_EQ(Player().GetProp(kToken), 29);
}

TEST_F(LimitedRoomShopScreen, APaidRefreshShowsTheNewOfferAndBoughtCommonsAreBuyableAgain) {
    // 180 tokens pay for offer 8 and the special exactly (30 + 150), and 20 diamonds pay for one
    // refresh.
    SetHeld(kToken, 180);
    SetHeld(kDiamond, 20);
    OpenShop();
    Tap(CellPath(1) + "/BuyButton"); // a common offer
    Tap(CellPath(0) + "/BuyButton"); // the special
    ASSERT_EQ(OrderIds(), (std::vector<int32_t>{8, 13}));

    Tap("Root/RefreshButton");
    EXPECT_EQ(Player().Diamond(), 0) << "diamonds exactly the price suffice";
    EXPECT_EQ(OrderIds(), std::vector<int32_t>{13}) << "only the bought special stays recorded";
    // The special bought is not offered again: the next special, then the commons again.
    const std::vector<int32_t> expected = {14, 8, 9, 10};
    // All four cells must be active although no tokens are left. Offer 8 is back in cell 1 because
    // its order was dropped, while the recorded special 13 gives way to 14.
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        EXPECT_EQ(Cell(static_cast<int>(i))->ItemData().id(), expected[i]);
        ExpectCellLook(static_cast<int>(i), true);
    }
    EXPECT_EQ(TextAt(CellPath(0) + "/BuyButton/costText"), "90") << "120 less the shop's 25 %";
}

TEST_F(LimitedRoomShopScreen, APaidRefreshWithTooFewDiamondsOpensTheMallAndKeepsTheOffer) {
    SetHeld(kDiamond, 19);
    OpenShop();
    // A copy taken before the tap; a reference could end up comparing the offer with itself.
    const std::vector<cfg::PBShopItem> before = Room().CurrentShopItems();
    // Must exist before the tap, since the mall is recognised by its name in the log and not by
    // looking up a panel.
    platform::log::Capture capture;
    Tap("Root/RefreshButton");
    EXPECT_EQ(Player().Diamond(), 19);
    EXPECT_TRUE(capture.Contains("UI_Bank_Mall")) << "the mall is pushed over the shop";
    // The shop waits under the mall with the offer it had.
    ASSERT_EQ(Room().CurrentShopItems().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(Room().CurrentShopItems()[i].id(), before[i].id());
    }
}

TEST_F(LimitedRoomShopScreen, TheCountdownRunsToTheNextFiveOClockUtc) {
    OpenShop();
    EXPECT_EQ(TextAt("Root/Timer/timer"), "00:00:10");
    // From 04:59:50 to 04:59:54, which leaves six seconds; a single frame is enough for the text
    // to follow.
    m_clock.AdvanceSeconds(4);
    Settle(1);
    EXPECT_EQ(TextAt("Root/Timer/timer"), "00:00:06");
}

TEST_F(LimitedRoomShopScreen, TheDailyRefreshWhileTheShopIsOpenRedrawsItsCells) {
    SetHeld(kToken, 100);
    OpenShop();
    Tap(CellPath(1) + "/BuyButton");
    ExpectCellLook(1, false);

    // 04:59:50 plus 15 seconds is 05:00:05, so the next refresh is a day less five seconds away
    // and the timer below reads 23:59:55.
    m_clock.AdvanceSeconds(15); // past 05:00 UTC
    Room().OnUpdate();          // the game's tick: the free refresh
    Settle(1);
    EXPECT_TRUE(OrderIds().empty()) << "a bought common offer is buyable again after the refresh";
    ExpectCellLook(1, true);
    EXPECT_EQ(TextAt("Root/Timer/timer"), "23:59:55");
    Tap(CellPath(1) + "/BuyButton");
    // 100 less 30 before the refresh and 30 after it: the same cell sold offer 8 twice without the
    // shop being reopened.
    EXPECT_EQ(Player().GetProp(kToken), 40);
}

TEST_F(LimitedRoomShopScreen, AShorterOfferHidesItsEmptyCells) {
    // A saved offer of three (as goods with too few common rows leave it) is the offer after a restart.
    Player().Data()->mutable_limitedroom_data()->mutable_shop_item()->RemoveLast();
    // Writes the shortened offer to the file before the state is dropped. The clock still stands
    // before 05:00, so no daily refresh is due that would replace it on loading.
    Player().SaveAndUpload();
    m_local.reset();
    ui::UIServices::SetPlayer(nullptr);
    m_local = MakePlayer();
    ui::UIServices::SetPlayer(&Player());
    ASSERT_EQ(Room().CurrentShopItems().size(), 3u);

    OpenShop();
    // Cell 2 holds the last of the three offers and cell 3 has none; checking both sides pins the
    // boundary.
    EXPECT_TRUE(ActiveAt(CellPath(2)));
    EXPECT_FALSE(ActiveAt(CellPath(3)));
}

TEST_F(LimitedRoomShopScreen, TheShopWithABoughtOffer) {
    SetHeld(kToken, 120);
    OpenShop();
    Tap(CellPath(2) + "/BuyButton");
    Settle(60);
    // The picture can be compared between runs because the clock stands still, which fixes the
    // timer text, and the scripted shuffle gives the same offer each time. It shows cell 2 greyed
    // and 90 tokens left of 120.
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_ZoridStore.png",
                        "UI_ZoridStore");
}

} // namespace
} // namespace orvel::test
