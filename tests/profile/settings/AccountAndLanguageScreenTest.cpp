// The account deletion panel and the language panel from the game's built content, reached from the settings
// panel and tapped through their prefabs, with their stored pictures.
// Regenerate after an intended change of the prefabs or the art:
//   ORVEL_UPDATE_GOLDEN=1 ctest -R 'AccountPanel|LanguagePanel'

#include "SettingsScreenFixture.h"

#include "platform/ui/widgets/InputField.h"
#include "profile/settings/UIAccount.h"
#include "profile/settings/UIKxGameSetting.h"
#include "profile/settings/UILocalizationSettingPanel.h"
#include "shell/storage/LocalData.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using profile::settings::UIAccount;
using profile::settings::UIKxGameSetting;
using profile::settings::UILocalizationSettingPanel;
constexpr std::string_view kSettingsPanel = UIKxGameSetting::kUIName;
constexpr std::string_view kAccount = UIAccount::kUIName;
constexpr std::string_view kLanguage = UILocalizationSettingPanel::kUIName;

// Each test starts with the account panel open over the settings panel, since the constructor runs
// anew for every test.
class AccountPanel : public SettingsScreen {
protected:
    AccountPanel() {
        // The id is set in both the local save and the player's data before the settings panel
        // opens, so the two agree whichever one a panel reads.
        m_local->Local().GetPlayerData()->set_user_id("QT1001");
        Player().Data()->set_user_id("QT1001");
        m_manager->Push(kSettingsPanel);
        Settle(60);
        Tap(kSettingsPanel, "Root/More/deleteAccountBtn", 60);
    }
    // SetText replaces the whole field, so repeated calls do not build up text. The confirm panel
    // must be showing already, which takes a tap on deleteButton first.
    void TypeAndConfirm(const std::string& typed) {
        Find(kAccount, "confirmPanel/Root/acoountInput")->GetComponent<platform::ui::InputField>()->SetText(typed);
        Tap(kAccount, "confirmPanel/Root/confirmButton");
    }
};

TEST_F(AccountPanel, OpensOverTheSettingsAndOnlyTheExactIdDeletes) {
    EXPECT_TRUE(m_manager->IsLoaded(kSettingsPanel)) << "opened over the settings panel, not pushed";
    EXPECT_TRUE(ActiveAt(kAccount, "accountPanel"));
    EXPECT_FALSE(ActiveAt(kAccount, "confirmPanel"));
    Tap(kAccount, "accountPanel/accountPanelCancel");
    EXPECT_TRUE(m_manager->IsLoaded(kAccount)) << "the page background only catches the tap";
    Tap(kAccount, "accountPanel/Root/deleteButton");
    EXPECT_FALSE(ActiveAt(kAccount, "accountPanel"));
    EXPECT_TRUE(ActiveAt(kAccount, "confirmPanel"));

    // Opening the settings panel has already recorded a call, and the emptiness checks below must
    // see only what confirming causes.
    calls.clear();
    // What counts as exact is the stored id without its QT: the full "QT1001" is refused, blanks
    // are not trimmed, and an extra digit is not ignored. The panel stays open after a refusal,
    // which is why one opening serves all the attempts.
    for (const char* wrong : {"QT1001", "1001 ", " 1001", "", "10011"}) {
        TypeAndConfirm(wrong);
        EXPECT_TRUE(calls.empty()) << '"' << wrong << '"';
    }
    EXPECT_TRUE(m_manager->IsLoaded(kAccount));
    TypeAndConfirm("1001");
    // The typed "1001" only unlocks the deletion. What reaches the channel is the id from the
    // save.
    EXPECT_EQ(calls, (std::vector<std::string>{"delete 3 QT1001"})) << "the stored id, with its prefix";
}

TEST_F(AccountPanel, EveryCloseButtonCloses) {
    for (const char* close : {"accountPanel/Root/cancelBtn", "accountPanel/Root/clostBtn"}) {
        ASSERT_TRUE(m_manager->IsLoaded(kAccount));
        Tap(kAccount, close);
        EXPECT_FALSE(m_manager->IsLoaded(kAccount)) << close;
        // Reopens the panel for the next button. After the last round it also leaves it open for
        // the third button, which sits on the confirm panel and so needs a tap on deleteButton
        // first.
        Tap(kSettingsPanel, "Root/More/deleteAccountBtn", 60);
    }
    Tap(kAccount, "accountPanel/Root/deleteButton");
    Tap(kAccount, "confirmPanel/Root/closeBtn2");
    EXPECT_FALSE(m_manager->IsLoaded(kAccount));
}

TEST_F(AccountPanel, LooksAsStored) {
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/ui_Account.png",
                        "ui_Account");
}

class LanguagePanel : public SettingsScreen {
protected:
    LanguagePanel() {
        // Language 2 is the row that reads English below. It is stored before the settings panel
        // opens, so the panels start with English texts.
        m_local->Local().Setlanguage(2);
        m_manager->Push(kSettingsPanel);
        Settle(60);
    }
    // The pointer belongs to the panel manager. Callers check it for null, and ask again after
    // closing the panel instead of keeping the old one.
    UILocalizationSettingPanel* OpenFromSettings() {
        Tap(kSettingsPanel, "Root/More/swicthLanguage", 60);
        return m_manager->Get<UILocalizationSettingPanel>(kLanguage);
    }
    // Gives one string per row in the panel's order, with " *" on the marked one, as in "English
    // *". A single comparison then covers the order, the names and that no second row is marked.
    std::vector<std::string> Rows(UILocalizationSettingPanel& panel) {
        std::vector<std::string> rows;
        for (const auto* item : panel.Items()) {
            const bool marked = item->GetGameObject()->Find("select")->IsActiveSelf();
            rows.push_back(item->Data().language() + (marked ? " *" : ""));
        }
        return rows;
    }
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this helper, and
    // the calling test carries on. The index must be below the number of rows.
    void TapRow(UILocalizationSettingPanel& panel, size_t index) {
        ASSERT_TRUE(m_ui.GetTestInput().Tap(*panel.Items()[index]->GetGameObject()));
        Settle(2);
    }
};

TEST_F(LanguagePanel, ARowSwitchesEveryTextAtOnceAndStoresTheChoice) {
    UILocalizationSettingPanel* panel = OpenFromSettings();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Rows(*panel), (std::vector<std::string>{"العربية", "Français", "English *"}));
    EXPECT_FALSE(ActiveAt(kLanguage, "Root/ContactButton")) << "no support SDK";
    EXPECT_EQ(TextAt(kLanguage, "Root/Header/Title"), "Language");

    TapRow(*panel, 1);
    EXPECT_EQ(TextAt(kLanguage, "Root/Header/Title"), "Langue") << "at once, the panel still open";
    EXPECT_EQ(Rows(*panel), (std::vector<std::string>{"العربية", "Français *", "English"}));
    // The choice is kept twice, in the preferences and in the local save, and both have to change
    // with the tap.
    EXPECT_EQ(m_prefs->GetInt("PlayerLanguage", -1), 1);
    EXPECT_EQ(m_local->Local().curLanguageID(), 1);

    m_prefs->SetInt("PlayerLanguage", 9); // a second tap on the chosen row must not write
    TapRow(*panel, 1);
    // Had the second tap stored the choice again, this would read 1.
    EXPECT_EQ(m_prefs->GetInt("PlayerLanguage", -1), 9);

    Tap(kLanguage, "Root/closeBtn", 60);
    EXPECT_EQ(TextAt(kSettingsPanel, "Root/Header/Title"), "Paramètres") << "the settings panel comes back in French";
    ASSERT_NE(OpenFromSettings(), nullptr);
    // The panel is fetched again because the earlier pointer dates from before the close. Three
    // rows show that reopening does not add to the list.
    EXPECT_EQ(Rows(*m_manager->Get<UILocalizationSettingPanel>(kLanguage)).size(), 3u);
}

// With closeCallBack set, the close button leaves the rest to the host: the callback runs once and
// the panel stays loaded. Without it, as in the test above, the same button leads back to the
// settings panel.
TEST_F(LanguagePanel, AHostThatEmbedsThePanelHidesItOnClose) {
    UILocalizationSettingPanel* panel = OpenFromSettings();
    ASSERT_NE(panel, nullptr);
    int closed = 0;
    panel->closeCallBack = [&closed] { ++closed; };
    Tap(kLanguage, "Root/closeBtn");
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(m_manager->IsLoaded(kLanguage));
}

// No row is tapped first, so the picture shows the English texts with the third row marked.
TEST_F(LanguagePanel, LooksAsStored) {
    ASSERT_NE(OpenFromSettings(), nullptr);
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_LocalizationPanel.png",
                        "UI_LocalizationPanel");
}

} // namespace
} // namespace orvel::test
