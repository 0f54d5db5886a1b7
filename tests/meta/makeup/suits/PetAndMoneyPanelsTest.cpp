// The pet rename dialog, the pet play item tile and the make-up money panels from the game's built
// content: free and paid renames, empty and filtered names, the shop when diamonds are short, the tile's
// count and purchase road, and where the money panels send the player. Regenerate the pictures after an
// intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R PetAndMoney

#include "meta/makeup/suits/SuitsScreenFixture.h"

#include "meta/makeup/suits/PetPlayToolItem.h"
#include "meta/makeup/suits/UIPetRenamePanel.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Text.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "shop/mall/UIKxMall.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using meta::makeup::suits::PetPlayToolItem;
using meta::makeup::suits::UIPetRenamePanel;

constexpr std::string_view kRename = "UI_PetRenamePanel";

// Opens the rename dialog with a callback that records the confirmed names, so a test can tell an
// applied name from one that was dropped.
class PetAndMoneyPanels : public SuitsScreen {
protected:
    // A cost of 0 opens the free form with the plain confirm button; a cost above 0 shows the
    // button with the price.
    void OpenRename(int32_t cost) {
        Push(kRename,
             UIPetRenamePanel::OpenParam{
                 .onConfirmCallback = [this](const std::string& name) { names.push_back(name); }, .costNum = cost});
    }
    // Types into the name field; `endEditing` also leaves the field (its end of editing).
    void Type(const std::string& text, bool endEditing) {
        auto* input = Find(kRename, "Root/InputText")->GetComponent<platform::ui::InputField>();
        input->SetText(text);
        if (endEditing) {
            // Setting the text does not stand for leaving the field, so the end-of-edit event is
            // raised here by hand. The dialog takes its name from that event, as the table of
            // typed names below shows.
            input->OnEndEdit().Invoke(text);
        }
    }
    bool RenameOpen() const { return m_manager->Get<UIPetRenamePanel>(kRename) != nullptr; }

    // Shared by the rows of a table, so each row clears it before it opens the dialog.
    std::vector<std::string> names;
};

// With 50 diamonds a price of 50 leaves 0, so an exact balance is enough. With 49 nothing is
// taken, no name is applied, and the mall opens instead.
TEST_F(PetAndMoneyPanels, RenamesFreeOrPaidInDiamonds) {
    struct Case {
        const char* name;
        int32_t cost;
        int32_t diamonds;
        const char* button;
        std::vector<std::string> applied;
        int32_t diamondsAfter;
        bool mall;
    };
    const Case cases[] = {
        {"free", 0, 10, "Root/Confirm", {"Mochi"}, 10, false},
        {"paid with enough", 50, 50, "Root/costBtn", {"Mochi"}, 0, false},
        {"paid, one short", 50, 49, "Root/costBtn", {}, 49, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        names.clear();
        SetDiamonds(c.diamonds);
        OpenRename(c.cost);
        // The two buttons exclude each other, and the cost alone decides which one shows.
        EXPECT_EQ(ActiveAt(kRename, "Root/Confirm"), c.cost == 0);
        EXPECT_EQ(ActiveAt(kRename, "Root/costBtn"), c.cost > 0);
        if (c.cost > 0) {
            EXPECT_EQ(TextAt(kRename, "Root/costBtn/costValue"), std::to_string(c.cost));
        }
        Type("Mochi", true);
        Tap(kRename, c.button);
        EXPECT_EQ(names, c.applied);
        EXPECT_EQ(Player().Diamond(), c.diamondsAfter);
        // The dialog closes in all three rows, including the one where the player is sent to the
        // mall.
        EXPECT_FALSE(RenameOpen());
        const auto* mall = m_manager->Get<shop::UIKxMall>("UI_Bank_Mall");
        EXPECT_EQ(mall != nullptr, c.mall);
        if (mall != nullptr) {
            // The pointer form of any_cast gives null for a parameter of another type, so a wrong
            // parameter fails the assertion below and throws nothing.
            const auto* param = std::any_cast<shop::UIKxMall::OpenParam>(&mall->Param());
            ASSERT_NE(param, nullptr);
            EXPECT_EQ(param->Source, sdk::EPaymentSource::ExtraStep);
        }
        // Closes the mall too if it was opened, so the next row starts from an empty stack.
        m_manager->CloseAll();
        Settle();
    }
}

// Confirming uses the text of the last finished edit and not what the field shows: after "Mochi"
// is ended and "Biscuit" merely typed, "Mochi" is applied. The filter swaps each letter of a
// listed word for an asterisk and keeps the rest, so "darn cat" becomes "**** cat".
TEST_F(PetAndMoneyPanels, TheNameIsWhatTheFieldHeldWhenItsEditingLastEndedAfterTheWordFilter) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, bool>> typing; // text, editing ended
        std::vector<std::string> applied;
    };
    const Case cases[] = {
        {"an empty name is ignored", {{"", true}}, {}},
        {"typed but not yet ended", {{"Mochi", false}}, {}},
        {"the last ended edit", {{"Mochi", true}, {"Biscuit", false}}, {"Mochi"}},
        {"a listed word is masked", {{"darn cat", true}}, {"**** cat"}},
        {"only listed words", {{"heck", true}}, {"****"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        names.clear();
        OpenRename(0);
        for (const auto& [text, ended] : c.typing) {
            Type(text, ended);
        }
        Tap(kRename, "Root/Confirm");
        EXPECT_EQ(names, c.applied);
        // The dialog closes exactly when a name was applied. The first two rows have no finished,
        // non-empty name, so theirs stays open until CloseAll.
        EXPECT_EQ(RenameOpen(), c.applied.empty()) << "an empty name never closes the panel";
        m_manager->CloseAll();
        Settle();
    }
}

TEST_F(PetAndMoneyPanels, APlayItemShowsItsCountAndOpensThePurchaseWhenNoneIsHeld) {
    // The tile is not a panel, so it is created straight from the catalogue under the canvas, and
    // its handle has to be released at the end.
    platform::assets::InstantiateHandle handle = m_catalog.InstantiateAsync("UI/PetPlayToolItem", m_canvas);
    platform::GameObject* object = handle.WaitForCompletion().Get();
    ASSERT_NE(object, nullptr);
    auto* tile = object->GetComponent<PetPlayToolItem>();
    std::vector<int32_t> used;
    constexpr int32_t kHammer = 3031; // none held in a fresh save
    // The first half depends on an empty stock, so a change to the starting inventory fails here
    // and not in a confusing place further down.
    ASSERT_EQ(Player().GetProp(kHammer), 0);
    tile->SetData(kHammer, [&used](const cfg::PBItem& item) { used.push_back(item.id()); });
    Settle(5);
    EXPECT_EQ(object->Find("Count/Text")->GetComponent<platform::ui::Text>()->GetText(), "+");
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*object));
    Settle();
    // With none held, a tap goes to the purchase panel and leaves the use callback alone.
    EXPECT_TRUE(used.empty());
    EXPECT_NE(m_manager->GetPanel("UI_Match3ItemPurchasePanel"), nullptr);
    m_manager->CloseAll();
    Settle();
    // The tile does not follow the inventory by itself: its label stays "+" after the grant and
    // turns to "3" at Refresh.
    player::Grants(Player()).AddItem(kHammer, 3, player::EItemReason::None);
    EXPECT_EQ(object->Find("Count/Text")->GetComponent<platform::ui::Text>()->GetText(), "+") << "until Refresh";
    tile->Refresh();
    EXPECT_EQ(object->Find("Count/Text")->GetComponent<platform::ui::Text>()->GetText(), "3");
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*object));
    Settle();
    // The same tap now reports the item through the callback, once.
    EXPECT_EQ(used, (std::vector<int32_t>{kHammer}));
    tile->SetData(987654, {});
    EXPECT_EQ(tile->Item(), nullptr) << "an id the catalogue lacks";
    m_catalog.Release(handle);
}

// The start panel opens even with 0 lives, and it is alone on the stack, so the money panel has
// closed itself. The close and back buttons leave the stack empty.
TEST_F(PetAndMoneyPanels, TheMoneyPanelsSendThePlayerToALevelOrBack) {
    SetLives(0);
    Push("UI_MakeupMoneyNotEnoughPanel");
    Tap("UI_MakeupMoneyNotEnoughPanel", "Root/ContinueBtn");
    EXPECT_EQ(Stack(), (std::vector<std::string>{"UI_Match3StartPanel"})) << "no lives check here";
    m_manager->CloseAll();
    Settle();
    Push("UI_MakeupMoneyNotEnoughPanel");
    Tap("UI_MakeupMoneyNotEnoughPanel", "Root/CloseBtn");
    EXPECT_TRUE(Stack().empty());
    Push("UI_Match3MakeUpMoneyPanel");
    Tap("UI_Match3MakeUpMoneyPanel", "Root/BackButton");
    EXPECT_TRUE(Stack().empty());
}

// Each panel is closed before the next is pushed, so that no picture contains the one before it.
TEST_F(PetAndMoneyPanels, StoredPictures) {
    for (const char* panel : {"UI_PetSkillInfoPanel", "UI_MakeupMoneyNotEnoughPanel", "UI_Match3MakeUpMoneyPanel"}) {
        Push(panel);
        ExpectMatchesGolden(Shoot(), Golden(panel), panel);
        m_manager->CloseAll();
        Settle();
    }
    // The rename dialog is pictured in its paid form, with the price of 50 on its button.
    OpenRename(50);
    ExpectMatchesGolden(Shoot(), Golden("UI_PetRenamePanel"), "UI_PetRenamePanel");
}

} // namespace
} // namespace orvel::test
