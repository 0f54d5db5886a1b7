// The rename panel from the game's built content over a fresh save, with the game's word table: opened from
// the card (close control, current name, success toast) and on a naming plot's road (no close, the random
// name button), and the stored picture.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R RenamePanelScreen

#include "ui/level/LevelPanelContentTest.h"

#include "platform/ui/widgets/InputField.h"
#include "profile/card/CardComposition.h"
#include "profile/card/UIPlayerRenamePanel.h"
#include "schema/config/TableRandom.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using profile::card::UIPlayerRenamePanel;
constexpr std::string_view kRename = UIPlayerRenamePanel::kUIName;

// Every draw the lowest value; counts the draws.
class FirstRows final : public schema::config::ITableRandom {
public:
    int32_t Range(int32_t minInclusive, int32_t) override {
        ++draws;
        return minInclusive;
    }
    double RangeReal(double min, double) override { return min; }
    int draws = 0;
};

class RenamePanelScreen : public LevelPanelContentTest {
protected:
    RenamePanelScreen() : m_cards({.languageId = [this] { return language; }, .random = &random}) {}

    UIPlayerRenamePanel* Open(std::any param) {
        m_manager->Push(kRename, std::move(param));
        Settle(60);
        return m_manager->Get<UIPlayerRenamePanel>(kRename);
    }
    // Taps the name field, types and leaves it.
    void Type(const std::string& text) {
        Tap(kRename, "Root/inputField", 2);
        auto* input = Find(kRename, "Root/inputField")->GetComponent<platform::ui::InputField>();
        ASSERT_TRUE(input->IsFocused());
        input->SetText(text);
        input->DeactivateInputField();
        Settle(2);
    }
    std::string Shown() { return TextAt(kRename, "Root/inputField/Text"); }

    int language = 2;
    FirstRows random;
    profile::card::CardComposition m_cards;
};

TEST_F(RenamePanelScreen, FromTheCardTheCurrentNameIsEditedAndAnEmptyOneRefused) {
    platform::TaskCompletionSource<bool> named;
    platform::Task<bool> done = named.GetTask();
    ASSERT_NE(Open(UIPlayerRenamePanel::OpenParam{.task = named, .allowClose = true}), nullptr);
    EXPECT_TRUE(ActiveAt(kRename, "Root/clostBtn"));
    EXPECT_EQ(Shown(), "Player");
    EXPECT_TRUE(ActiveAt(kRename, "Root/sureBtn/validBtn"));

    Type("");
    EXPECT_FALSE(ActiveAt(kRename, "Root/sureBtn/validBtn"));
    Tap(kRename, "Root/sureBtn");
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Please type a name first."}));
    EXPECT_EQ(Player().UserName(), "Player");
    EXPECT_FALSE(done.IsCompleted());

    Type("  Zoe darn  ");
    EXPECT_EQ(Shown(), "  Zoe darn  ") << "the field keeps what was typed";
    Tap(kRename, "Root/sureBtn");
    EXPECT_EQ(Player().UserName(), "Zoe ****") << "stored trimmed and masked";
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_EQ(Toasts().back(), "Your name has been changed.");
    EXPECT_FALSE(m_manager->IsLoaded(kRename));
}

TEST_F(RenamePanelScreen, OnThePlotRoadOnlyAConfirmedNameCloses) {
    ASSERT_NE(Open({}), nullptr);
    EXPECT_FALSE(ActiveAt(kRename, "Root/clostBtn"));
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(ActiveAt(kRename, "Root/sureBtn/validBtn"));

    Tap(kRename, "Root/randomNameBtn", 2);
    EXPECT_EQ(Shown(), "LilyRose");
    const int draws = random.draws;
    Tap(kRename, "Root/randomNameBtn", 2);
    EXPECT_EQ(random.draws, draws) << "a second press within a second proposes nothing";
    Settle(61);
    Tap(kRename, "Root/randomNameBtn", 2);
    EXPECT_GT(random.draws, draws);
    EXPECT_TRUE(ActiveAt(kRename, "Root/sureBtn/validBtn"));

    Tap(kRename, "Root/sureBtn");
    EXPECT_EQ(Player().UserName(), "LilyRose");
    EXPECT_TRUE(Toasts().empty()) << "no success toast on the plot road";
    EXPECT_FALSE(m_manager->IsLoaded(kRename));
}

TEST_F(RenamePanelScreen, RandomNamesComeFromTheTableOfTheLanguage) {
    struct Case {
        int language;
        const char* name;
    };
    // The sample content has tables 0 to 2; any other language index reads table 2.
    const Case cases[] = {{2, "LilyRose"}, {-1, "LilyRose"}, {12, "LilyRose"}, {7, "Player"}};
    for (const Case& c : cases) {
        language = c.language;
        EXPECT_EQ(UIPlayerRenamePanel::GetRandomNameByLocalLanguage(), c.name) << c.language;
    }
    language = 0;
    EXPECT_NE(UIPlayerRenamePanel::GetRandomNameByLocalLanguage(), "LilyRose");
}

TEST_F(RenamePanelScreen, LooksAsStored) {
    ASSERT_NE(Open(UIPlayerRenamePanel::OpenParam{.allowClose = true}), nullptr);
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_PlayerRenamePanel.png",
                        "UI_PlayerRenamePanel");
}

} // namespace
} // namespace orvel::test
