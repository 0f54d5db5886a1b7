// The make-up token shop from the game's built content: the suit tab's order and its stored picture, a suit
// brought into view, buying suits whole, in part and at the exact price, the currency a purchase charges, the
// goods tabs and their sub tabs, sold-out offers, the empty-list hint and the store left open at closing.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R PveShopPanel

#include "PveShopScreenFixture.h"

#include "liveops/makeup_battle/shop/PVEShopBuyItem.h"
#include "liveops/makeup_battle/shop/PVEShopSuitItem.h"
#include "liveops/makeup_battle/shop/PveShopPurchase.h"
#include "liveops/makeup_battle/shop/PveShopScrollView.h"
#include "liveops/makeup_battle/shop/UI_PVEShopPanel.h"
#include "liveops/makeup_battle/tiles/ActivityPveMakeUpTypeItem.h"
#include "liveops/makeup_battle/tiles/ActivityPveShopSubTypeItem.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/PveTables.h"
#include "support/GoldenImage.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"

#include "PBKxPlayer.pb.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using liveops::makeup_battle::PVEShopBuyItem;
using liveops::makeup_battle::PVEShopSuitItem;
using liveops::makeup_battle::UI_PVEShopPanel;

// Drives the token shop panel by pushing it on the panel manager and tapping its real objects,
// then reads the outcome from panel accessors, scene objects and player data. The player's money,
// held items and theme are set before Open, so that the panel is built from them. A purchase is
// followed from the tapped button to the money left, the items held and the count stored under the
// offer's id. The table-driven tests share one player and one manager across their cases, so they
// reset holdings and close panels between cases.
constexpr std::string_view kPanel = "UI_PVEShopPanel";

class PveShopPanelScreen : public PveShopScreen {
protected:
    // Pushes the panel and runs 20 frames before looking it up, so callers see a laid-out panel.
    // An empty param opens shop 1. The result is looked up by name, so a test asserts it is not
    // null before using it.
    UI_PVEShopPanel* Open(std::any param = {}) {
        m_manager->Push(kPanel, std::move(param));
        Settle(20);
        return m_manager->Get<UI_PVEShopPanel>(kPanel);
    }
    // Collects the ids of the items sold, not of the offers selling them, in the order the panel
    // lists them. For a suit tab these are suit ids such as 3300.
    static std::vector<int32_t> Listed(const UI_PVEShopPanel& panel) {
        std::vector<int32_t> ids;
        for (const auto* row : panel.ShopItems()) {
            ids.push_back(schema::config::PveGoodsItemId(*row));
        }
        return ids;
    }
    // Taps through the test input, so the object has to be reachable on screen and not merely
    // exist. A failing ASSERT returns from this helper alone: the test is marked failed, but the
    // calling test body runs on.
    void TapObject(platform::GameObject* object, int frames = 20) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(m_ui.GetTestInput().Tap(*object)) << object->GetName();
        Settle(frames);
    }
    // Presses the price button of the card in the middle. A shop without suits has no current
    // card, hence the null check first.
    void TapCardButton(UI_PVEShopPanel& panel) {
        PVEShopSuitItem* card = panel.CurrentSuitItem();
        ASSERT_NE(card, nullptr);
        TapObject(card->clickBtn.Get()->GetGameObject());
    }
    // One piece is enough, whatever the count.
    bool Held(int32_t id) { return Player().GetProp(id) > 0; }
    // Counts purchases by offer id, not by item id: offer 12 sells suit 3200, so the key is 12. An
    // offer that was not bought has no entry, which reads as 0.
    int32_t Bought(int32_t offerId) {
        const auto& bought = Player().Data()->pveshopitembuyed();
        const auto it = bought.find(offerId);
        return it != bought.end() ? it->second : 0;
    }
    // Asks the manager for the store by name, so it tells whether the store is open at this
    // moment, not whether it ever was.
    bool TokenStoreOpen() const { return m_manager->GetPanel("UI_BattlePass_Buy") != nullptr; }
};

TEST_F(PveShopPanelScreen, TheSuitTabListsTheShopsSuitsAndTriesTheFirstCardOn) {
    // A fixed amount keeps the token count in the stored picture the same from run to run.
    Player().SetMakeUpMoney(1250);
    UI_PVEShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ShopId(), 1) << "the battle's shop without a parameter";
    ASSERT_EQ(panel->Tabs().size(), 3u) << "the contest's tab (type 0) is left out";
    EXPECT_TRUE(panel->Tabs()[0]->Selected());
    EXPECT_EQ(Listed(*panel), (std::vector<int32_t>{3300, 3400, 3200, 3100}));
    PVEShopSuitItem* card = panel->CurrentSuitItem();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->SuitData().id(), 3300);
    EXPECT_TRUE(card->Shown()) << "the panel pressed the current card";
    EXPECT_EQ(card->buttonText.Get()->GetText(), "Buy");
    // No piece of suit 3300 is held, so the cost checked next is the full price of its three
    // pieces.
    EXPECT_EQ(card->countText.Get()->GetText(), "0/3");
    EXPECT_EQ(card->costCoin.Get()->GetText(), "660");
    EXPECT_EQ(card->PieceTiles().size(), 3u);
    EXPECT_EQ(card->PageCount(), 1);
    EXPECT_FALSE(card->pageScrollView.Get()->IsActiveSelf()) << "one page: no dots";
    EXPECT_EQ(TextAt(kPanel, "TokenRoot/tokenCount"), std::to_string(Player().GetProp(kMakeUpMoney)));
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_PVEShopPanel_suits.png",
                        "UI_PVEShopPanel_suits");
}

// Ownership outranks the theme, and the theme outranks rarity. Theme 2 lifts 3200 and 3100 over
// 3300 and 3400 while both pairs keep their rarity order. With theme 1, 3100 rises from last to
// first, and 3300, all of whose pieces are held, drops to the end.
TEST_F(PveShopPanelScreen, SuitsSortOwnedLastThenTheDaysThemeThenRarity) {
    const struct {
        const char* name;
        int32_t theme;
        std::vector<int32_t> held;
        std::vector<int32_t> order;
    } cases[] = {
        {"no theme: rarity, then sort", -1, {}, {3300, 3400, 3200, 3100}},
        {"theme 2 first, by rarity", 2, {}, {3200, 3100, 3300, 3400}},
        {"an owned suit goes last even on the day's theme", 1, {3021, 3022, 3023}, {3100, 3400, 3200, 3300}},
        {"part of a suit is not owning it", -1, {3021}, {3300, 3400, 3200, 3100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set before Open, because the list is already sorted when Open returns.
        dayTheme = c.theme;
        for (const int32_t id : c.held) {
            Player().SetProp(id, 1);
        }
        UI_PVEShopPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->ThemeId(), c.theme);
        EXPECT_EQ(Listed(*panel), c.order);
        m_manager->Close(kPanel);
        Settle(5);
        // The player outlives the case. Without this, 3022 and 3023 would stay held from the third
        // case, and the fourth, which gives 3021 alone, would find suit 3300 still owned.
        for (const int32_t id : c.held) {
            Player().SetProp(id, 0);
        }
    }
}

// Suits 3200 and 3100 stand third and last in the list, so the list has to move to bring them into
// view. No offer sells 9999, and the panel then falls back to the first card, 3300.
TEST_F(PveShopPanelScreen, ASuitOfTheParameterComesToTheMiddleAndIsTriedOn) {
    const struct {
        int32_t suit;
        int32_t shown;
    } cases[] = {{3200, 3200}, {3100, 3100}, {9999, 3300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suit);
        UI_PVEShopPanel* panel = Open(UI_PVEShopPanel::OpenParam{.shopid = 1, .suitID = c.suit});
        ASSERT_NE(panel, nullptr);
        PVEShopSuitItem* card = panel->CurrentSuitItem();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->SuitData().id(), c.shown);
        EXPECT_TRUE(card->Shown());
        // The list's shared context and the panel must name the very same card object, not just
        // cards showing the same suit.
        EXPECT_EQ(panel->SuitList()->context.CurrentShopSuitItem.Get(), card);
        m_manager->Close(kPanel);
        Settle(5);
    }
}

TEST_F(PveShopPanelScreen, BuyingASuitTakesThePriceOfTheMissingPieces) {
    // Suit 3200: 3011 for 120 and 3012 for 150, sold by offer 12.
    const struct {
        const char* name;
        std::vector<int32_t> held;
        int32_t money;
        int32_t moneyAfter;
        bool bought;
        // Item id and count pairs the reward pop-up has to show. With nothing held this is the
        // suit item itself; with 3011 held it is the missing piece 3012.
        std::vector<std::pair<int32_t, int32_t>> shown;
    } cases[] = {
        {"none held: the full price, the suit item granted once", {}, 1000, 730, true, {{3200, 1}}},
        {"one held: the other piece alone", {3011}, 1000, 850, true, {{3012, 1}}},
        {"exactly the price in hand", {}, 270, 0, true, {{3200, 1}}},
        {"one short: nothing taken, the store opens", {}, 269, 269, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A bought case leaves both pieces held, so they are cleared before the case's own
        // holdings are set. Otherwise the next case would start with the suit owned.
        for (const int32_t id : {3011, 3012}) {
            Player().SetProp(id, 0);
        }
        for (const int32_t id : c.held) {
            Player().SetProp(id, 1);
        }
        // Counts add up per offer. Without clearing them, the second purchase from offer 12 would
        // be read as 2 instead of 1.
        Player().Data()->mutable_pveshopitembuyed()->clear();
        Player().SetMakeUpMoney(c.money);
        UI_PVEShopPanel* panel = Open(UI_PVEShopPanel::OpenParam{.shopid = 1, .suitID = 3200});
        ASSERT_NE(panel, nullptr);
        TapCardButton(*panel);
        EXPECT_EQ(Player().GetProp(kMakeUpMoney), c.moneyAfter);
        // Granting the suit item 3200 has to leave both of its pieces held, although the reward
        // list names only the suit.
        EXPECT_EQ(Held(3011) && Held(3012), c.bought);
        EXPECT_EQ(Bought(12), c.bought ? 1 : 0);
        EXPECT_EQ(TokenStoreOpen(), !c.bought);
        if (c.bought) {
            auto* pop = m_manager->Get<ui::CommonRewardPopPanel>("UI_Reward");
            ASSERT_NE(pop, nullptr);
            // The pointer form of any_cast gives null on a different type instead of throwing, so
            // a wrong parameter fails the assertion below.
            const auto* param = std::any_cast<ui::CommonRewardPopPanel::OpenParam>(&pop->Param());
            ASSERT_NE(param, nullptr);
            EXPECT_EQ(param->Rewards, c.shown);
            EXPECT_EQ(m_manager->GetPanel(kPanel), nullptr) << "the pop-up is pushed over the shop";
            m_manager->Close("UI_Reward");
            Settle();
            // Looked up again because the manager no longer had the shop while the pop-up was up;
            // the earlier pointer must not be relied on.
            panel = m_manager->Get<UI_PVEShopPanel>(kPanel);
            ASSERT_NE(panel, nullptr) << "the shop comes back";
            ASSERT_NE(panel->CurrentSuitItem(), nullptr);
            // The suit is owned by now and would sort last, yet the shop has to return to it
            // rather than to the first card.
            EXPECT_EQ(panel->CurrentSuitItem()->SuitData().id(), 3200);
            EXPECT_TRUE(panel->CurrentSuitItem()->SoldOut());
            EXPECT_TRUE(panel->CurrentSuitItem()->soldOut.Get()->IsActiveSelf());
            EXPECT_EQ(TextAt(kPanel, "TokenRoot/tokenCount"), std::to_string(c.moneyAfter));
        }
        // Closes everything and not just the shop, since the refused case leaves the token store
        // open as well.
        m_manager->CloseAll();
        Settle(5);
    }
}

TEST_F(PveShopPanelScreen, AnOwnedSuitIsSoldOutAndItsButtonOnlyToasts) {
    Give({3011, 3012});
    UI_PVEShopPanel* panel = Open(UI_PVEShopPanel::OpenParam{.shopid = 1, .suitID = 3200});
    ASSERT_NE(panel, nullptr);
    PVEShopSuitItem* card = panel->CurrentSuitItem();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->SoldOut());
    EXPECT_FALSE(card->clickBtn.Get()->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(card->countText.Get()->GetText(), "2/2");
    const int32_t money = Player().GetProp(kMakeUpMoney);
    // The button is hidden on a sold-out card and cannot be tapped, so the handler is called
    // directly to reach its own check for an owned suit.
    card->ClickBtn();
    Settle();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"You already own this"}));
    EXPECT_EQ(Player().GetProp(kMakeUpMoney), money);
}

TEST_F(PveShopPanelScreen, AGoodsTabSplitsItsSubTabsAndSortsHeldItemsLast) {
    // Leaves 3011 as the one held item among the hair goods, which the comparisons with 3011 below
    // depend on.
    Player().SetProp(3001, 0);
    Give({3011});
    UI_PVEShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    TapObject(panel->Tabs()[1]->GetGameObject());
    EXPECT_FALSE(ActiveAt(kPanel, "goodItem/SuitItemScrollView"));
    EXPECT_TRUE(ActiveAt(kPanel, "goodItem/ShopItemScrollView"));
    ASSERT_EQ(panel->SubTabs().size(), 2u) << "hair and eyes";
    for (auto* tab : panel->SubTabs()) {
        // The sub tabs share the row's width evenly: 1496 over two tabs gives 748 each.
        EXPECT_FLOAT_EQ(platform::ui::RectTransform::Of(tab->GetGameObject())->GetSizeDelta().x, 1496.0f / 2);
    }
    EXPECT_TRUE(panel->SubTabs()[0]->Selected());
    const std::vector<int32_t> hair = Listed(*panel);
    ASSERT_EQ(hair.size(), 3u);
    EXPECT_EQ(hair.back(), 3011) << "held last";
    // At least as many cells as goods are needed, because cell i is read as the one showing row i.
    ASSERT_GE(panel->GoodsCells().size(), 3u);
    for (size_t i = 0; i < hair.size(); ++i) {
        EXPECT_EQ(panel->GoodsCells()[i]->SoldOut(), hair[i] == 3011) << hair[i];
        EXPECT_EQ(panel->GoodsCells()[i]->soldOut.Get()->IsActiveSelf(), hair[i] == 3011) << hair[i];
        // The price row and the sold-out mark exclude each other, so a cell shows one of the two.
        EXPECT_EQ(panel->GoodsCells()[i]->CoinRoot.Get()->IsActiveSelf(), hair[i] != 3011) << hair[i];
    }
    TapObject(panel->SubTabs()[1]->GetGameObject());
    EXPECT_FALSE(panel->SubTabs()[0]->Selected());
    EXPECT_EQ(Listed(*panel).size(), 4u) << "the eyes' goods";
    // The hair list hid the price row on the cell of 3011. If filling a cell did not set the row
    // both ways, that cell would keep it hidden for an eye item still for sale.
    for (PVEShopBuyItem* cell : panel->GoodsCells()) {
        EXPECT_EQ(cell->CoinRoot.Get()->IsActiveSelf(), !cell->SoldOut()) << "a reused cell shows its own price";
    }
    EXPECT_FALSE(ActiveAt(kPanel, "goodItem/Tips"));
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_PVEShopPanel_goods.png",
                        "UI_PVEShopPanel_goods");
}

// A cell the list reuses for other goods keeps its price row's place in the layout: the place read before
// its first highlight is the tile's own, whatever offer it shows next.
TEST_F(PveShopPanelScreen, AReusedCellsPriceRowRestsInItsLayoutPlaceForEachOfferItShows) {
    UI_PVEShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    TapObject(panel->Tabs()[1]->GetGameObject());
    ASSERT_FALSE(panel->GoodsCells().empty());
    PVEShopBuyItem* cell = panel->GoodsCells()[0];
    const auto placeOf = [cell] {
        return platform::ui::RectTransform::Of(cell->CoinRoot.Get())->GetAnchoredPosition();
    };
    // Read before the first tap, while the row still rests in its own place; a highlight moves it
    // to kCoinAtSelected.
    const platform::ui::Vector2 rest = placeOf();
    ASSERT_NE(rest, liveops::makeup_battle::ShopOfferTile::kCoinAtSelected) << "the fixture tells the two places apart";
    const int32_t first = cell->item().id();
    TapObject(cell->GetGameObject());
    ASSERT_TRUE(cell->Highlighted());
    EXPECT_EQ(placeOf(), liveops::makeup_battle::ShopOfferTile::kCoinAtSelected);
    TapObject(panel->SubTabs()[1]->GetGameObject()); // refilled while highlighted
    ASSERT_EQ(panel->GoodsCells()[0], cell) << "the same cell, reused";
    // A different item proves that the cell was really refilled, so the checks after it are not
    // just looking at the old offer.
    EXPECT_NE(cell->item().id(), first);
    EXPECT_FALSE(cell->Highlighted());
    EXPECT_EQ(placeOf(), rest);
    // A second round on the new offer shows that the resting place was not read again while the
    // row stood in its highlighted place. Had it been, clearing the highlight would leave the row
    // there.
    TapObject(cell->GetGameObject());
    EXPECT_EQ(placeOf(), liveops::makeup_battle::ShopOfferTile::kCoinAtSelected);
    TapObject(cell->GetGameObject());
    EXPECT_EQ(placeOf(), rest);
}

TEST_F(PveShopPanelScreen, AGoodsCellHighlightsThenBuysAndSellsOut) {
    Player().SetMakeUpMoney(500);
    UI_PVEShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    TapObject(panel->Tabs()[1]->GetGameObject());
    PVEShopBuyItem* cell = panel->GoodsCells()[0];
    const int32_t item = cell->item().id();
    // Taken from the cell's own offer, so the expected remainder follows the table rather than a
    // number written here.
    const int32_t price = schema::config::PveGoodsPrice(cell->Config());
    EXPECT_FALSE(cell->buyClick.Get()->GetGameObject()->IsActiveSelf());
    TapObject(cell->GetGameObject());
    EXPECT_TRUE(cell->Highlighted());
    EXPECT_TRUE(cell->buyClick.Get()->GetGameObject()->IsActiveSelf());
    TapObject(cell->GetGameObject());
    EXPECT_FALSE(cell->Highlighted()) << "a second press clears it";
    EXPECT_FALSE(cell->buyClick.Get()->GetGameObject()->IsActiveSelf());
    // The second tap cleared the highlight and hid the buy button again, so the cell has to be
    // highlighted a third time before that button can be tapped.
    TapObject(cell->GetGameObject());
    TapObject(cell->buyClick.Get()->GetGameObject());
    EXPECT_EQ(Player().GetProp(kMakeUpMoney), 500 - price);
    EXPECT_TRUE(Held(item));
    EXPECT_EQ(Bought(cell->Config().id()), 1);
    EXPECT_TRUE(cell->SoldOut()) << "a make-up item once held";
    EXPECT_FALSE(cell->buyClick.Get()->GetGameObject()->IsActiveSelf());
}

// Two separate rules end an offer: a make-up item that is held, even with no limit, or a limit
// above 0 that the purchase count has reached. A limit of 0 means unlimited, so five purchases of
// item 11 leave it on sale.
TEST_F(PveShopPanelScreen, AnOfferSellsOutWhenItsMakeUpItemIsHeldOrItsLimitIsReached) {
    // 3002 is a make-up item; 11 (diamonds) is not.
    const struct {
        const char* name;
        int32_t item;
        int32_t limit;
        bool held;
        int bought;
        bool soldOut;
    } cases[] = {
        {"a make-up item held, no limit", 3002, 0, true, 0, true},
        {"a make-up item not held", 3002, 0, false, 0, false},
        {"no limit never sells out", 11, 0, false, 5, false},
        {"the limit reached", 11, 2, false, 2, true},
        {"below the limit", 11, 2, false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::Orvel::Match3::Config::PveShopItem offer;
        offer.set_id(90);
        offer.set_goods_id(90);
        // goods_info is a pair: the item id, then the count, here 1.
        offer.add_goods_info(c.item);
        offer.add_goods_info(1);
        offer.set_goods_limit(c.limit);
        Player().SetProp(3002, c.held ? 1 : 0);
        Player().Data()->mutable_pveshopitembuyed()->clear();
        for (int i = 0; i < c.bought; ++i) {
            // Each call records one purchase under the offer's id. Two calls reach a limit of 2,
            // one call stays below it.
            m_pve->SaveOrder(offer);
        }
        EXPECT_EQ(PVEShopBuyItem::IsSoldOut(offer), c.soldOut);
    }
}

TEST_F(PveShopPanelScreen, APurchaseChargesTheCurrencyItsOfferNames) {
    ::Orvel::Match3::Config::PveShopItem offer;
    offer.set_id(91);
    offer.set_goods_id(91);
    offer.add_goods_info(3031);
    offer.add_goods_info(1);
    offer.add_goods_cost(11);  // diamonds
    offer.add_goods_cost(30);
    SetDiamonds(100);
    // Plenty of make-up money is at hand, so charging the wrong currency would succeed and show up
    // as a changed balance.
    Player().SetMakeUpMoney(500);
    ASSERT_TRUE(liveops::makeup_battle::PveShopPurchase::Buy(m_manager.get(), offer, 30, {{3031, 1}}, false));
    Settle();
    EXPECT_EQ(Player().Diamond(), 70);
    EXPECT_EQ(Player().GetProp(kMakeUpMoney), 500) << "not make-up money";
    EXPECT_TRUE(Held(3031));
    EXPECT_EQ(Bought(91), 1);
    EXPECT_NE(m_manager->GetPanel("UI_Reward"), nullptr);
    // The price passed in decides, not the one in the offer: 71 is one more than the 70 diamonds
    // left, although the offer itself names 30. A refusal also leaves the purchase count at 1.
    EXPECT_FALSE(liveops::makeup_battle::PveShopPurchase::Buy(m_manager.get(), offer, 71, {{3031, 1}}, false));
    EXPECT_EQ(Player().Diamond(), 70) << "too few: nothing taken";
    EXPECT_EQ(Bought(91), 1);
}

TEST_F(PveShopPanelScreen, AShopWithoutGoodsShowsTheHint) {
    UI_PVEShopPanel* panel = Open(UI_PVEShopPanel::OpenParam{.shopid = 2, .suitID = 0});
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ActiveAt(kPanel, "goodItem/Tips"));
    // With no suit to list there is no current card, so code that uses CurrentSuitItem has to
    // allow for null.
    EXPECT_EQ(panel->CurrentSuitItem(), nullptr);
    TapObject(panel->Tabs()[1]->GetGameObject());
    EXPECT_TRUE(ActiveAt(kPanel, "goodItem/Tips"));
}

TEST_F(PveShopPanelScreen, TheZoomButtonFramesTheFaceAndThenTheWholeModel) {
    UI_PVEShopPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Reads the four icons in the order zoom in, its disabled form, zoom out, its disabled form.
    // With the whole model in view, zooming in is offered and zooming out is disabled: true,
    // false, false, true.
    const auto zoom = [&] {
        return std::vector<bool>{ActiveAt(kPanel, "zoomBtn/zoomIn"), ActiveAt(kPanel, "zoomBtn/zoomInDisable"),
                                 ActiveAt(kPanel, "zoomBtn/zoomOut"), ActiveAt(kPanel, "zoomBtn/zoomOutDisable")};
    };
    EXPECT_EQ(zoom(), (std::vector<bool>{true, false, false, true}));
    Tap(kPanel, "zoomBtn");
    EXPECT_EQ(panel->CameraPos(), "pos_face");
    EXPECT_EQ(zoom(), (std::vector<bool>{false, true, true, false}));
    Tap(kPanel, "zoomBtn");
    EXPECT_EQ(panel->CameraPos(), "pos_global");
    EXPECT_EQ(zoom(), (std::vector<bool>{true, false, false, true}));
    // A look with a close-up position moves the camera there.
    ::Orvel::Match3::Config::PBKxMakeUpEvent look;
    look.set_closeupposition("pos_face");
    // No button is tapped here, so the icons have to follow the camera position itself and not a
    // count of presses.
    panel->UpdateCamera(&look);
    EXPECT_EQ(panel->CameraPos(), "pos_face");
    EXPECT_EQ(zoom(), (std::vector<bool>{false, true, true, false}));
    look.set_closeupposition("pos_global");
    panel->UpdateCamera(&look);
    EXPECT_EQ(zoom(), (std::vector<bool>{true, false, false, true}));
}

TEST_F(PveShopPanelScreen, ClosingTheShopClosesTheMakeUpMoneyStoreOverIt) {
    ASSERT_NE(Open(), nullptr);
    // The store is opened from the shop's own token button, the way a player reaches it. Closing
    // only the shop by name must then take the store down too.
    Tap(kPanel, "TokenRoot/OnPurchaseClick");
    ASSERT_TRUE(TokenStoreOpen());
    m_manager->Close(kPanel);
    Settle();
    EXPECT_FALSE(TokenStoreOpen());
}

} // namespace
} // namespace orvel::test
