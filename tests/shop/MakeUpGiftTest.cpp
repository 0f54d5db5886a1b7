// The make-up gift packs over a player state of a fresh save and the game's built content: which pack is
// offered (rotation by purchase and by day, bought and owned packs skipped), the former single-pack flag,
// the gates, the main screen entry's show rule, caption and press, the current-suit test, purchases marked
// by their own product row through the grant (also a recovered order), the offer the glam room makes once
// when it closes, and the panel with its stored picture.
// Regenerate after an intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R MakeUpGift

#include "shop/ShopScreenFixture.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/presses/MainScreenPresses.h"
#include "meta/rooms/glam/GlamRoomComposition.h"
#include "meta/rooms/glam/GlamRoomTypes.h"
#include "meta/story/seams/MainScreenServices.h"
#include "platform/core/DateTime.h"
#include "platform/core/TimeSpan.h"
#include "shop/makeupgift/MakeUpGiftComposition.h"
#include "shop/makeupgift/MakeUpGiftController.h"
#include "shop/makeupgift/MakeUpGiftPackItem.h"
#include "shop/makeupgift/UIMakeUpGiftPackPanel.h"
#include "support/GoldenImage.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"

#include "PBKxPopView.pb.h"
#include "player/Grants.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using shop::makeupgift::MakeUpGiftComposition;
using shop::makeupgift::MakeUpGiftController;
using shop::makeupgift::MakeUpGiftPackItem;
using shop::makeupgift::UIMakeUpGiftPackPanel;

constexpr std::string_view kPanel = "UI_MakeupGiftPackPanel";

class MakeUpGiftScreen : public ShopScreen {
protected:
    MakeUpGiftScreen()
        : ShopScreen([](player::FeatureFactories& factories, shell::ConfigManager& configs,
                        platform::prefs::Preferences&) { MakeUpGiftComposition::AddFactories(factories, configs); }) {
        MakeUpGiftComposition::RegisterTypes();
        m_clock.SetUtcNow(platform::DateTime::FromUnixSeconds(1'800'000'000));
        OwnNoSuit();
    }
    // A fresh save wears the first looks, and a bought pack brings its suit: no suit is owned after this.
    void OwnNoSuit() {
        for (const cfg::PBKxMakeUpSuit& suit : m_configs->Get<cfg::PBKxMakeUpSuits>()->suits()) {
            for (const int32_t piece : suit.items()) {
                Player().SetProp(piece, 0);
            }
        }
    }
    MakeUpGiftController& Gifts() {
        MakeUpGiftController* gifts = UIMakeUpGiftPackPanel::Controller();
        EXPECT_NE(gifts, nullptr);
        return *gifts;
    }
    cfg::PBKxPlayer::MakeUpGift& Record() { return *Player().Data()->mutable_makeupgift(); }
    void Buy(int32_t payId) {
        const cfg::PBKxPay* pay = schema::config::FindPay(*m_configs->Get<cfg::PBKxPays>(), payId);
        ASSERT_NE(pay, nullptr);
        const cfg::PBKxPay* rows[] = {pay};
        player::Grants(Player()).PurchaseCompleted(player::ESDKType::Google, rows,
                                                   "GPA.gift." + std::to_string(++orders));
    }
    void Wear(int32_t suitId) {
        for (const cfg::PBKxMakeUpSuit& suit : m_configs->Get<cfg::PBKxMakeUpSuits>()->suits()) {
            if (suit.id() == suitId) {
                for (const int32_t piece : suit.items()) {
                    player::Grants(Player()).AddItem(piece, 1, player::EItemReason::None);
                }
            }
        }
    }
    void PassDays(double days) { m_clock.Advance(platform::TimeSpan::FromDays(days)); }
};

TEST_F(MakeUpGiftScreen, TheOfferMovesOnWhenBoughtOrADayLaterToTheNextUnboughtUnownedPack) {
    struct Case {
        const char* name;
        std::vector<int32_t> boughtBefore; // pack keys
        int32_t ownedSuit;                 // 0: none
        std::vector<int32_t> buys;         // pay ids bought after the first offer
        double days;
        int32_t first, then;
    };
    const Case cases[] = {
        {"bought: the next pack", {}, 0, {102}, 0, 1, 2},
        {"the next was bought before: the one after", {2}, 0, {102}, 0, 1, 3},
        {"the next suit is owned: skipped", {}, 3200, {102}, 0, 1, 3},
        {"not bought, within a day: stays", {}, 0, {}, 0.9, 1, 1},
        {"not bought, a day later: the next", {}, 0, {}, 1.0, 1, 2},
        {"the last one left stays", {1, 2}, 0, {1022}, 2, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player().Data()->clear_makeupgift();
        OwnNoSuit();
        for (const int32_t key : c.boughtBefore) {
            (*Record().mutable_has_buy())[key] = 1;
        }
        if (c.ownedSuit != 0) {
            Wear(c.ownedSuit);
        }
        EXPECT_EQ(Gifts().GetCurrentGiftID(), c.first);
        for (const int32_t pay : c.buys) {
            Buy(pay);
        }
        PassDays(c.days);
        EXPECT_EQ(Gifts().GetCurrentGiftID(), c.then);
    }
}

TEST_F(MakeUpGiftScreen, APurchaseMarksThePackItsOwnProductSellsInTheGrantsSave) {
    // 102 and 1021 are among the fixed ids; the mark comes from the pack whose product it is.
    Buy(1021);
    EXPECT_TRUE(Gifts().HaveTakeMakeUpGiftPack(2));
    EXPECT_FALSE(Gifts().HaveTakeMakeUpGiftPack(1));
    Buy(1001); // a diamond pack: no make-up gift
    EXPECT_EQ(Record().has_buy().size(), 1u);
    // The record is in the save the grant wrote: a new player state over the same files has it.
    m_local->Load();
    EXPECT_TRUE(m_local->Player().Data()->makeupgift().has_buy().contains(2));
}

TEST_F(MakeUpGiftScreen, APackWhoseProductIsNoFixedIdIsStillMarkedBought) {
    cfg::PBKxPay pay = *schema::config::FindPay(*m_configs->Get<cfg::PBKxPays>(), 1022);
    pay.set_id(55501); // pack 3's product under an id outside 1021..1025 and 102
    auto* packs = const_cast<cfg::PBMetaPackGiftIDCollection*>(m_configs->Get<cfg::PBMetaPackGiftIDCollection>());
    for (auto& entry : *packs->mutable_configmap()) {
        if (entry.key() == 3) {
            entry.mutable_value()->set_metagift_id(55501);
        }
    }
    const cfg::PBKxPay* rows[] = {&pay};
    ASSERT_TRUE(player::Grants(Player()).PurchaseCompleted(player::ESDKType::Google, rows, "GPA.gift.own-row"));
    EXPECT_TRUE(Gifts().HaveTakeMakeUpGiftPack(3));
    for (auto& entry : *packs->mutable_configmap()) {
        if (entry.key() == 3) {
            entry.mutable_value()->set_metagift_id(1022);
        }
    }
}

TEST_F(MakeUpGiftScreen, TheFormerSinglePackFlagBecomesPackOneBoughtOnce) {
    Player().Data()->clear_makeupgift();
    Player().Data()->set_makeupgiftpack(true);
    Gifts().NewMakeUpGiftData();
    EXPECT_TRUE(Gifts().HaveTakeMakeUpGiftPack(1));
    EXPECT_FALSE(Player().Data()->makeupgiftpack());
    Record().mutable_has_buy()->erase(1);
    Gifts().NewMakeUpGiftData();
    EXPECT_FALSE(Gifts().HaveTakeMakeUpGiftPack(1)) << "migrated once";
}

TEST_F(MakeUpGiftScreen, TheGatesAndTheCurrentSuitTest) {
    // Gate row 1: level 12 and story task 11102.
    Player().Data()->set_level(11);
    EXPECT_FALSE(Gifts().IsLevelUnlock());
    Player().Data()->set_level(12);
    EXPECT_TRUE(Gifts().IsLevelUnlock());
    EXPECT_FALSE(Gifts().IsTaskUnlock()) << "no task is complete in this fixture";
    ASSERT_EQ(Gifts().GetCurrentGiftID(), 1); // suit 3100: 3001, 3002, 3003
    struct Case {
        int32_t item;
        bool in;
    };
    for (const Case c : {Case{3100, true}, Case{3001, true}, Case{3003, true}, Case{3200, false}, Case{3011, false}}) {
        EXPECT_EQ(Gifts().IsInCurrentSuit(*m_configs->GetItem(c.item)), c.in) << c.item;
    }
}

TEST_F(MakeUpGiftScreen, TheMainScreenEntryShowsWhileUnlockedNotAllTakenAndAPackIsLeftToOffer) {
    const MakeUpGiftComposition gifts;
    const meta::main_screen::IMainScreenEntryProvider& entry =
        meta::main_screen::MainScreenEntryProviders::Get(meta::main_screen::main_entries::kMakeUpGift);
    std::vector<int32_t> packs;
    for (const auto& pack : m_configs->Get<cfg::PBMetaPackGiftIDCollection>()->configmap()) {
        packs.push_back(pack.key());
    }
    ASSERT_GE(packs.size(), 2u);
    const std::vector<int32_t> allButLast(packs.begin(), packs.end() - 1);
    // As many marks as there are packs, none of them a pack's: all taken by count, packs still untaken.
    std::vector<int32_t> strayMarks;
    for (size_t i = 0; i < packs.size(); ++i) {
        strayMarks.push_back(9000 + static_cast<int32_t>(i));
    }
    struct Case {
        const char* name;
        int32_t level; // the gate row asks for 12
        std::vector<int32_t> bought;
        bool shown;
    };
    const Case cases[] = {
        {"unlocked, packs left to offer", 12, {}, true},
        {"below the gate level", 11, {}, false},
        {"all taken by count while packs are untaken", 12, strayMarks, false},
        {"every pack bought", 12, packs, false},
        {"only the current offer left: none untaken", 12, allButLast, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player().Data()->clear_makeupgift();
        Player().Data()->set_level(c.level);
        for (const int32_t key : c.bought) {
            (*Record().mutable_has_buy())[key] = 1;
        }
        Gifts().GetCurrentGiftID();
        EXPECT_EQ(entry.IsShown(), c.shown);
    }
}

// The main screen's make-up gift button: captioned with the current pack's name and icon, its press pushes
// the panel the pack's row names; a row that names none opens nothing.
TEST_F(MakeUpGiftScreen, TheMainScreenButtonNamesAndPushesTheCurrentPacksPanel) {
    const MakeUpGiftComposition gifts;
    meta::story::MainScreenServices::Install({.panels = m_manager.get()});
    Player().Data()->set_level(12);
    const cfg::PBMetaPackGiftID* pack = Gifts().GetCurrentGiftConfig();
    ASSERT_NE(pack, nullptr);
    const std::optional<meta::main_screen::EntryCaption> caption =
        meta::main_screen::MainScreenEntryProviders::Get(meta::main_screen::main_entries::kMakeUpGift).Caption();
    ASSERT_TRUE(caption.has_value());
    EXPECT_EQ(caption->nameKey, pack->metagift_name());
    EXPECT_EQ(caption->icon, pack->metagift_icon());

    meta::main_screen::MainScreenPresses::OnmakeupgiftButtonClick();
    Settle();
    EXPECT_NE(m_manager->GetPanel(pack->metagift_prefab()), nullptr);
    EXPECT_TRUE(m_manager->UIStackContains(pack->metagift_prefab())) << "pushed";
    m_manager->CloseAllUIInStack();
    m_manager->CloseAll();
    Settle();

    const_cast<cfg::PBMetaPackGiftID*>(pack)->clear_metagift_prefab();
    meta::main_screen::MainScreenPresses::OnmakeupgiftButtonClick();
    Settle();
    EXPECT_EQ(m_manager->GetPanel(kPanel), nullptr);
    meta::story::MainScreenServices::Install({});
}

TEST_F(MakeUpGiftScreen, TheGlamRoomOffersTheCurrentPackOncePerSaveWhenItCloses) {
    // The program's road: the glam room asks the composition for the current offer's panel.
    meta::rooms::glam::RegisterGlamRoomTypes();
    const ui::ViewManagerInstall popViews;
    const meta::rooms::glam::GlamRoomComposition glamRoom(
        {.makeUpGiftPanel = [] { return MakeUpGiftComposition::CurrentGiftPanel(); }});
    ui::ViewManager& views = *ui::ViewManagerInstall::Current();
    views.LazyInit();
    int pushes = 0;
    for (int close = 0; close < 3; ++close) {
        m_manager->Push("ui_glamroom");
        Settle();
        Tap("ui_glamroom", "closeBtn");
        views.PopView(ui::PopViewSourceType::MainPage);
        Settle();
        if (m_manager->GetPanel(kPanel) != nullptr) {
            ++pushes;
            m_manager->CloseAll();
            Settle();
        }
    }
    EXPECT_EQ(pushes, 1);
    EXPECT_TRUE(Record().isforcepushgiftpack());
}

TEST_F(MakeUpGiftScreen, ThePanelListsTheExtrasThenThePiecesAndBuysOnTheStoreRoad) {
    m_manager->Push(kPanel);
    Settle();
    auto* panel = m_manager->Get<UIMakeUpGiftPackPanel>(kPanel);
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> cells;
    platform::GameObject* row = Find(kPanel, "Root/Cells");
    for (size_t i = 0; i < row->GetChildCount(); ++i) {
        platform::GameObject* cell = row->GetChild(i);
        if (cell->IsActiveSelf()) {
            const bool extra = cell->Find("Item")->IsActiveSelf();
            cells.push_back(extra ? "item " + cell->Find("Item/PropNum")->GetComponent<platform::ui::Text>()->GetText()
                                  : "piece " +
                                        std::to_string(cell->GetComponent<MakeUpGiftPackItem>()->ShownRarityEntry()));
        }
    }
    EXPECT_EQ(cells, (std::vector<std::string>{"item 100", "piece 1", "piece 2", "piece 3"}));
    EXPECT_EQ(TextAt(kPanel, "Root/Header/Title"), "Garden Party Gift");
    EXPECT_EQ(TextAt(kPanel, "Root/buy/price"), "$2.99");
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_MakeupGiftPackPanel.png",
                        "UI_MakeupGiftPackPanel");
    const int32_t diamonds = Player().Diamond();
    Tap(kPanel, "Root/buy", 60);
    EXPECT_TRUE(Gifts().HaveTakeMakeUpGiftPack(1));
    EXPECT_EQ(Player().Diamond(), diamonds + 100);
    EXPECT_EQ(Gifts().GetCurrentGiftID(), 2);
    EXPECT_NE(m_manager->GetPanel("UI_MakeupGiftPackPanel_Paris"), nullptr) << "the next pack's panel";
    EXPECT_EQ(m_manager->GetPanel(kPanel), nullptr);
}

} // namespace
} // namespace orvel::test
