// The big exchange's panels from the game's built content over the sample exchange (suits 3100 of three
// pieces at 30, 40 and 50 tickets and 3200 of two at 60 and 80): the exchange panel with its stored
// picture, a piece bought for exactly its price, the rest of the shorter suit after a switch, the
// reward-only tail, both suits owned, and the information panel's preview, pick and closed gate.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R BigExchangeScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/activity/UIActivityCountdown.h"
#include "liveops/big_exchange/BigExchangeComposition.h"
#include "liveops/big_exchange/BigExchangeController.h"
#include "liveops/big_exchange/UIActivityBigExchangePanel.h"
#include "support/GoldenImage.h"
#include "ui/level/purchase/UIMatch3ItemPurchasePanel.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace orvel::test {
namespace {

using liveops::big_exchange::BigExchangeController;
using liveops::big_exchange::UIActivityBigExchangePanel;

// These names serve both as the key for opening and fetching a panel and as the root of the path
// lookups, so a renamed prefab has to be followed here.
constexpr std::string_view kMain = "UI_ActivityBigExchangePanel1";
constexpr std::string_view kInfo = "UI_BigExchange_Info1";
// The tickets are an ordinary counted item, set and read through SetProp and GetProp like the
// suits' pieces.
constexpr int32_t kToken = 92;

// Fixture for the exchange on a real panel manager. A test calls Run to start the exchange, picks
// a suit, opens a panel and taps it, then compares the player's save with what the panel shows.
// The controller is built by the factory handed to the base class, and its panel requests end up
// in `opened`.
class BigExchangeScreen : public LevelPanelContentTest {
protected:
    // The callbacks capture `this` while the base is still being built, before `opened` and `now`
    // exist. That holds only as long as showPanel isn't called until the members are constructed.
    BigExchangeScreen()
        : LevelPanelContentTest([this](player::FeatureFactories& factories, shell::ConfigManager& configs,
                                       platform::prefs::Preferences& prefs) {
              factories.Set(player::FeatureSlot::BigExchangeCtrl, [this, &configs, &prefs](player::PlayerData& p) {
                  return std::make_unique<BigExchangeController>(liveops::big_exchange::BigExchangeContext{
                      .activity = {.player = p, .configs = configs},
                      .prefs = &prefs,
                      .showPanel = [this](std::string_view, std::string_view uiName, bool) {
                          // The request is recorded and nothing is opened, so a test checks which
                          // panel was asked for without it appearing on the stack.
                          opened.push_back(std::string(uiName));
                      }});
              });
          }) {
        UseStrings();
        liveops::activity::RegisterActivityTypes();
        liveops::big_exchange::RegisterBigExchangeTypes();
        // One reading of the clock serves as the server time and as the base for the start and end
        // in Run, so the phases don't depend on how long a test takes.
        now = Player().LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp();
        Player().RefreshServerTime(now);
        Player().SetLevel(20);
        // A new save starts with the first look's pieces; these tests start with none.
        for (const int32_t piece : {3001, 3002, 3003, 3011, 3012}) {
            // A count of zero means not owned. A leftover piece would change the suit prices,
            // which add up the missing pieces only.
            Player().SetProp(piece, 0);
        }
        // The countdown type is ignored and the controller is looked up at each call. A pointer
        // kept here would dangle once CreateSlots replaces the controller, as the information
        // panel's test does.
        liveops::activity::UIActivityCountdown::SetSourceResolver(
            [this](liveops::activity::CountdownType) -> const player::IActivitySurplusTime* {
                return BigExchangeController::Of(Player());
            });
    }
    // The resolver is static and captures this fixture, so it has to be emptied before the fixture
    // is gone, or a later countdown would call into a dead object.
    ~BigExchangeScreen() override { liveops::activity::UIActivityCountdown::SetSourceResolver({}); }

    // The exchange running for `since` seconds of its ten days, with `tickets` held.
    BigExchangeController& Run(int64_t since, int32_t tickets) {
        // The result is dereferenced unchecked: the slot must already hold a controller. The
        // returned reference is good until the slot is created again.
        BigExchangeController& exchange = *BigExchangeController::Of(Player());
        ::pb::ActivityEntry entry;
        entry.set_aid(BigExchangeController::kActivityId);
        entry.set_version(1);
        entry.set_stime(now - since);
        // The end moves with the start. With `since` at 3 days the exchange has 7 days left, and
        // at 8 days it has 2.
        entry.set_etime(now - since + 10 * 86400);
        exchange.Init(entry);
        Player().SetProp(kToken, tickets);
        return exchange;
    }
    UIActivityBigExchangePanel* OpenMain() {
        m_manager->Open(kMain);
        // The panel is fetched after settling, so callers see its finished state. They still check
        // the pointer for null before using it.
        Settle();
        return m_manager->Get<UIActivityBigExchangePanel>(kMain);
    }
    int ShownCells(const UIActivityBigExchangePanel& panel) const {
        int shown = 0;
        // Cells that a shorter suit doesn't need stay in the list and are switched off, so the
        // size of the list wouldn't tell how many are shown.
        for (const auto* cell : panel.Cells()) {
            shown += cell->GetGameObject()->IsActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    int64_t now = 0;
    std::vector<std::string> opened;
};

TEST_F(BigExchangeScreen, TheFirstSuitsPiecesAndAPieceBoughtForExactlyItsPrice) {
    Run(3 * 86400, 30).PickSuit(true);
    UIActivityBigExchangePanel* panel = OpenMain();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ShownCells(*panel), 3);
    EXPECT_EQ(TextAt(kMain, "Root/CoinNumBtn/CoinNum"), "30");
    // The whole suit costs the sum of its missing pieces: 30 + 40 + 50 = 120.
    EXPECT_EQ(TextAt(kMain, "Root/Suit1/Suit1PurchaseBtn/Suit1CostText"), "120");
    EXPECT_TRUE(ActiveAt(kMain, "Root/Suit1/Suit1PurchaseBtn"));
    EXPECT_FALSE(ActiveAt(kMain, "Root/Suit1/Suit1SwitchBtn")) << "the current suit";
    EXPECT_TRUE(ActiveAt(kMain, "Root/Suit2/Suit2SwitchBtn"));
    EXPECT_EQ(TextAt(kMain, "Root/giftpackEntrance/Image/time"), "2");
    EXPECT_TRUE(ActiveAt(kMain, "Root/PlayBtn"));
    ExpectMatchesGolden(
        Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_ActivityBigExchangePanel1.png",
        "UI_ActivityBigExchangePanel1");

    // Cell 0 holds piece 3001 at 30 tickets, which is all the player has. A comparison that asked
    // for more than the price would fail here.
    Tap(kMain, "Root/Pieces/ExchangeItem_0/buyClick");
    EXPECT_EQ(Player().GetProp(3001), 1);
    EXPECT_EQ(Player().GetProp(kToken), 0) << "tickets equal to the price buy it";
    EXPECT_TRUE(ActiveAt(kMain, "Root/Pieces/ExchangeItem_0/soldOut"));
    // With 3001 owned the rest costs 40 + 50 = 90. The price is refreshed on the open panel,
    // without reopening it.
    EXPECT_EQ(TextAt(kMain, "Root/Suit1/Suit1PurchaseBtn/Suit1CostText"), "90");
    EXPECT_EQ(TextAt(kMain, "Root/CoinNumBtn/CoinNum"), "0");
}

TEST_F(BigExchangeScreen, AfterASwitchTheRestOfTheShorterSuitGrantsOnlyItsPieces) {
    // 150 tickets cover the second suit's 60 + 80 = 140 and leave 10, which also shows that the
    // switch itself costs nothing.
    Run(3 * 86400, 150).PickSuit(true);
    UIActivityBigExchangePanel* panel = OpenMain();
    ASSERT_NE(panel, nullptr);
    Tap(kMain, "Root/Suit2/Suit2SwitchBtn");
    EXPECT_FALSE(panel->IsFirstCurrent());
    EXPECT_FALSE(Player().Data()->bigexchange().haschoosesuit1()) << "the switch is kept";
    EXPECT_EQ(ShownCells(*panel), 2) << "the third cell stays hidden";
    EXPECT_TRUE(ActiveAt(kMain, "Root/Suit2/Suit2PurchaseBtn"));
    EXPECT_FALSE(ActiveAt(kMain, "Root/Suit1/Suit1PurchaseBtn"));

    Tap(kMain, "Root/Suit2/Suit2PurchaseBtn", 120);
    EXPECT_FALSE(panel->IsPurchasing());
    EXPECT_EQ(Player().GetProp(kToken), 10);
    EXPECT_EQ(Player().GetProp(3011), 1);
    EXPECT_EQ(Player().GetProp(3012), 1);
    // The first suit was current when the panel opened, so a purchase that still used the old
    // choice would show up in these pieces.
    for (const int32_t piece : {3001, 3002, 3003}) {
        EXPECT_EQ(Player().GetProp(piece), 0) << piece;
    }
    EXPECT_TRUE(ActiveAt(kMain, "Root/Suit2/Suit2SoldOut"));
    EXPECT_FALSE(ActiveAt(kMain, "Root/Suit2/Suit2PurchaseBtn"));
}

TEST_F(BigExchangeScreen, TheTailHidesPlayRefusesTicketsAndStillExchanges) {
    // Eight days in, two before the end, the exchange is in its reward-only phase. The 60 tickets
    // are exactly the price of piece 3011, the second suit's first cell.
    BigExchangeController& exchange = Run(8 * 86400, 60);
    exchange.PickSuit(false);
    ASSERT_TRUE(exchange.IsInActivityRewardProtectTime());
    ASSERT_NE(OpenMain(), nullptr);
    EXPECT_FALSE(ActiveAt(kMain, "Root/PlayBtn"));
    Tap(kMain, "Root/CoinNumBtn");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"The exchange is closing: tickets can no longer be bought."});
    EXPECT_EQ(Stack(), std::vector<std::string>{std::string(kMain)}) << "no ticket offers";
    Tap(kMain, "Root/Pieces/ExchangeItem_0/buyClick");
    EXPECT_EQ(Player().GetProp(3011), 1);
    EXPECT_EQ(Player().GetProp(kToken), 0);
}

TEST_F(BigExchangeScreen, ShortOfTicketsTheCounterAndAPieceOpenTheTicketOffers) {
    // Piece 3002 in cell 1 costs 40, so 10 tickets are 30 short. Outside the tail this leads to
    // the offers, where the tail gives a toast.
    Run(3 * 86400, 10).PickSuit(true);
    ASSERT_NE(OpenMain(), nullptr);
    Tap(kMain, "Root/Pieces/ExchangeItem_1/buyClick");
    EXPECT_EQ(Player().GetProp(3002), 0);
    EXPECT_EQ(Player().GetProp(kToken), 10) << "a buy short of tickets takes none";
    auto* offers = m_manager->Get<ui::level::UIMatch3ItemPurchasePanel>("UI_Match3ItemPurchasePanel");
    ASSERT_NE(offers, nullptr);
    EXPECT_EQ(offers->ItemId(), kToken);
    EXPECT_EQ(offers->Rows().size(), 2u) << "the ticket packs of the item shop";
    EXPECT_TRUE(ActiveAt(kMain, "Root/PlayBtn")) << "the exchange stays open under the offers";
}

TEST_F(BigExchangeScreen, BothSuitsOwnedShowNothingToBuy) {
    // The pieces are set before the panel opens because the flip away from an owned suit happens
    // at opening. With 500 tickets held, a missing buy button can't be put down to the price.
    for (const int32_t piece : {3001, 3002, 3003, 3011, 3012}) {
        Player().SetProp(piece, 1);
    }
    Run(3 * 86400, 500).PickSuit(true);
    UIActivityBigExchangePanel* panel = OpenMain();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsFirstCurrent()) << "the owned current suit flips at opening";
    EXPECT_FALSE(ActiveAt(kMain, "Root/Suit1/Suit1PurchaseBtn"));
    EXPECT_FALSE(ActiveAt(kMain, "Root/Suit2/Suit2PurchaseBtn"));
    EXPECT_TRUE(ActiveAt(kMain, "Root/Suit2/Suit2SoldOut"));
}

TEST_F(BigExchangeScreen, TheInformationPanelByPhaseAndGate) {
    // One hour in is the preview and three days in is the open phase. Level 11 closes the gate in
    // that same phase, so the last two rows differ by level alone.
    const struct {
        const char* name;
        int64_t since;
        int32_t level;
        bool preview, picks;
        std::string tip;
    } cases[] = {
        {"preview", 3600, 20, true, false, ""},
        {"first visit", 3 * 86400, 20, false, true, ""},
        {"gate closed", 3 * 86400, 11, false, false, "Remind me: opens past level 11"},
    };
    for (const auto& c : cases) {
        Player().SetLevel(c.level);
        // The saved choice is cleared first and the controller is then rebuilt over the empty
        // save, so nothing carries over from the row before. Run comes after both because it looks
        // up the new controller.
        Player().Data()->clear_bigexchange();
        Player().Controllers().CreateSlots(player::FeatureSlot::BigExchangeCtrl, player::FeatureSlot::BigExchangeCtrl,
                                           Player());
        Run(c.since, 0);
        m_manager->Open(kInfo);
        Settle();
        EXPECT_EQ(ActiveAt(kInfo, "Root/PreviewRoot"), c.preview) << c.name;
        EXPECT_EQ(ActiveAt(kInfo, "Root/OpenRoot"), !c.preview) << c.name;
        // The preview hides OpenRoot, so what lies under it is checked in the other phases only.
        if (!c.preview) {
            EXPECT_EQ(ActiveAt(kInfo, "Root/OpenRoot/Card1/PickSuit1"), c.picks) << c.name;
            EXPECT_EQ(ActiveAt(kInfo, "Root/OpenRoot/PlayBtn"), !c.picks) << c.name;
            EXPECT_EQ(TextAt(kInfo, "Root/OpenRoot/TipsText"), c.tip) << c.name;
        }
        if (c.picks) {
            opened.clear();
            Tap(kInfo, "Root/OpenRoot/Card2/PickSuit2");
            // Both flags are needed: haschoosesuit1 is also false when nothing was chosen, and
            // haschoose tells that case from a pick of the second suit.
            EXPECT_TRUE(Player().Data()->bigexchange().haschoose()) << c.name;
            EXPECT_FALSE(Player().Data()->bigexchange().haschoosesuit1()) << c.name;
            EXPECT_EQ(opened, std::vector<std::string>{std::string(kMain)}) << c.name;
        }
        // The panel is closed before the next row replaces the controller, so the next Open shows
        // the new state.
        m_manager->CloseAll();
        Settle();
    }
}

TEST_F(BigExchangeScreen, AConfiguredSkinOpensOnlyAsAPanelOfItsClassInTheCatalog) {
    // Class and name must match together: a listed name under the wrong class is refused, and so
    // is a path that merely ends in a valid name.
    const struct {
        std::string_view panelClass;
        std::string_view uiName;
        bool opens;
    } cases[] = {
        {"UIActivityBigExchangePanel", "UI_ActivityBigExchangePanel1", true},
        {"UIBigExchangeInfo", "UI_BigExchange_Info1", true},
        {"UIActivityBigExchangePanel", "UI_ActivityBigExchangePanel2", false}, // listed, not in the content
        {"UIActivityBigExchangePanel", "UI_BigExchange_Info1", false},         // another class's
        {"UIBigExchangeInfo", "UI_Pinata", false},
        {"UIBigExchangeInfo", "../UI/UI_BigExchange_Info1", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(liveops::big_exchange::IsPanelSkin(c.panelClass, c.uiName), c.opens) << c.uiName;
    }
}

} // namespace
} // namespace orvel::test
