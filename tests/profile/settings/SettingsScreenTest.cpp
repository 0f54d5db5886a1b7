// The settings panel from the game's built content, tapped through its prefab: the sound, music, vibration
// and notification switches and their stored values, the server time, the user id and its copy, the name
// field, the links, the account binding on a scripted channel, and the stored picture.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R SettingsScreen

#include "SettingsScreenFixture.h"

#include "platform/device/Clipboard.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Slider.h"
#include "profile/settings/UIKxGameSetting.h"
#include "shell/storage/LocalData.h"
#include "support/GoldenImage.h"
#include "ui/framework/prompts/UIKxMakeSurePanel.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvel::test {
namespace {

using profile::settings::UIKxGameSetting;
constexpr std::string_view kSetting = UIKxGameSetting::kUIName;

class SettingsPanel : public SettingsScreen {
protected:
    // Opening with reminders on records "schedule notifications", so tests that compare calls
    // clear them after this. Anything the panel shows from the start, such as the user id or a
    // bound account, has to be set before it.
    UIKxGameSetting* Open() {
        m_manager->Push(kSetting);
        Settle(60);
        return m_manager->Get<UIKxGameSetting>(kSetting);
    }
    platform::ui::Slider* SliderAt(std::string_view path) {
        platform::GameObject* object = Find(kSetting, path);
        return object != nullptr ? object->GetComponent<platform::ui::Slider>() : nullptr;
    }
    float Parameter(std::string_view name) { return m_audio->GetParameter(name); }
    // The default of -1 tells a key that was never stored from a stored 0, which is a real value
    // for the volumes and switches.
    int Pref(std::string_view key, int missing = -1) { return m_prefs->GetInt(key, missing); }
    std::vector<std::string> Posted() { return m_backend->PostedEvents(); }
    // Writes the id to both the save and the player's data. The first call has to copy, because
    // the second moves the string away.
    void SetUserId(std::string id) {
        m_local->Local().GetPlayerData()->set_user_id(id);
        Player().Data()->set_user_id(std::move(id));
    }
};

// The trailing slash lets a child's name be appended directly. Callers convert to std::string
// first, since a string_view has no + with a literal.
constexpr std::string_view kSound = "Root/Switches/SoundRow/";
constexpr std::string_view kMusic = "Root/Switches/MusicRow/";

TEST_F(SettingsPanel, FirstRunVolumesAreSixtyAndTheMuteSwitchesSetThemToNothingOrFull) {
    ASSERT_NE(Open(), nullptr);
    // Three scales are in play: the slider runs from 0 to 1, the audio parameter from 0 to 100,
    // and the preference holds a whole number from 0 to 100. A slider at 0.6 is thus a parameter
    // of 60.
    EXPECT_FLOAT_EQ(SliderAt(std::string(kSound) + "soundSlider")->GetValue(), 0.6f);
    EXPECT_FLOAT_EQ(SliderAt(std::string(kMusic) + "musicSlider")->GetValue(), 0.6f);
    EXPECT_FLOAT_EQ(Parameter("Volume_SE"), 60.0f);
    EXPECT_FLOAT_EQ(Parameter("Volume_BGM"), 60.0f);
    EXPECT_TRUE(ActiveAt(kSetting, std::string(kSound) + "SoundButton/SoundOnImage"));

    Tap(kSetting, std::string(kSound) + "SoundButton");
    EXPECT_TRUE(m_local->Local().IsSoundMute());
    EXPECT_EQ(Pref("Volume_SESettingValue"), 0) << "muting stores 0";
    EXPECT_FLOAT_EQ(Parameter("Volume_SE"), 0.0f);
    EXPECT_FLOAT_EQ(SliderAt(std::string(kSound) + "soundSlider")->GetValue(), 0.0f);
    // While muted the slider is locked as well as at zero, so the only way back to sound is the
    // button.
    EXPECT_FALSE(SliderAt(std::string(kSound) + "soundSlider")->IsInteractable());
    EXPECT_TRUE(ActiveAt(kSetting, std::string(kSound) + "SoundButton/SoundOffImage"));
    EXPECT_TRUE(ActiveAt(kSetting, std::string(kSound) + "SoundButton/SoundOffText"));
    EXPECT_FALSE(ActiveAt(kSetting, std::string(kSound) + "SoundButton/SoundOnText"));
    EXPECT_EQ(Posted().back(), "SE_Mute_On");

    Tap(kSetting, std::string(kSound) + "SoundButton");
    EXPECT_FALSE(m_local->Local().IsSoundMute());
    EXPECT_EQ(Pref("Volume_SESettingValue"), 100) << "unmuting is full volume, not the earlier one";
    EXPECT_FLOAT_EQ(Parameter("Volume_SE"), 100.0f);
    EXPECT_TRUE(SliderAt(std::string(kSound) + "soundSlider")->IsInteractable());

    // 0.257 becomes 25.7 for the audio engine but 25 in the preferences, so the fraction lasts
    // only while the engine holds it.
    SliderAt(std::string(kMusic) + "musicSlider")->SetValue(0.257f);
    EXPECT_EQ(Pref("Volume_BGMSettingValue"), 25) << "truncated";
    EXPECT_FLOAT_EQ(Parameter("Volume_BGM"), 25.7f);
    EXPECT_EQ(Pref("Volume_SESettingValue"), 100) << "the other channel keeps its value";
}

TEST_F(SettingsPanel, VibrationAndReminderSwitchesStoreTheirChoice) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"schedule notifications"})) << "opened while on: scheduled again";
    const std::string row = "Root/Switches/VibrationRow/vibrationBtn";
    EXPECT_TRUE(ActiveAt(kSetting, row + "/vibrationOnImage")) << "vibration is on when never set";
    Tap(kSetting, row);
    EXPECT_EQ(Pref("VibrationSettingMute"), 0);
    EXPECT_TRUE(ActiveAt(kSetting, row + "/vibrationOffImage"));
    Tap(kSetting, row);
    EXPECT_EQ(Pref("VibrationSettingMute"), 1) << "1 is on, despite the name";

    // Drops the call recorded at opening, so that only the two taps below are compared.
    calls.clear();
    Tap(kSetting, "Root/Switches/NoticeRow/NoticeButton");
    // Here 1 means off, the reverse of the vibration key above, whose name has the same ending.
    // Treating the two alike would turn one of them round.
    EXPECT_EQ(Pref("NotificationSettingMute"), 1);
    EXPECT_TRUE(ActiveAt(kSetting, "Root/Switches/NoticeRow/NoticeButton/NoticeOff"));
    Tap(kSetting, "Root/Switches/NoticeRow/NoticeButton");
    EXPECT_EQ(Pref("NotificationSettingMute"), 0);
    // Turning reminders off cancels what is scheduled, and turning them on schedules again, one
    // call for each tap.
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel notifications", "schedule notifications"}));
}

TEST_F(SettingsPanel, EveryRowIsPaintedWithTheSoundRowsColoursAndItsBackgroundHidden) {
    ASSERT_NE(Open(), nullptr);
    const auto colour = [this](std::string_view path) {
        return Find(kSetting, path)->GetComponent<platform::ui::Text>()->GetColor();
    };
    // The sound row serves as the reference, so the test holds for any palette and fails only when
    // a row differs from it.
    const platform::ui::Color on = colour(std::string(kSound) + "SoundButton/SoundOnText");
    const platform::ui::Color off = colour(std::string(kSound) + "SoundButton/SoundOffText");
    for (const char* path : {"MusicRow/MusicButton/MusicOnText", "NoticeRow/NoticeButton/NoticeOnText",
                             "VibrationRow/vibrationBtn/vibrationOnText"}) {
        EXPECT_EQ(colour(std::string("Root/Switches/") + path), on) << path;
    }
    EXPECT_EQ(colour("Root/Switches/NoticeRow/NoticeButton/NoticeOffText"), off);
    for (const char* path : {"SoundRow/SoundButton/soundBg", "MusicRow/MusicButton/musicBg",
                             "NoticeRow/NoticeButton/noticebg", "VibrationRow/vibrationBtn/vibrationBg"}) {
        EXPECT_FALSE(ActiveAt(kSetting, std::string("Root/Switches/") + path)) << path;
    }
}

TEST_F(SettingsPanel, ServerTimeIsTwelveHourUtcWithoutAMarker) {
    EXPECT_EQ(UIKxGameSetting::ServerTimeText(0, 0), "Not connected to the server");
    // 2025-03-07 13:05:09 UTC.
    EXPECT_EQ(UIKxGameSetting::ServerTimeText(1'741'352'709, 1'741'352'709), "Server time: 03/07/2025 01:05:09");
    // The second argument is the one printed: the first is the same as in the call before, yet the
    // text changes. This value is 47,109 seconds earlier, which is 13 h 5 min 9 s, and so lands on
    // midnight. The 13 itself was shown as 01.
    EXPECT_EQ(UIKxGameSetting::ServerTimeText(1'741'352'709, 1'741'305'600), "Server time: 03/07/2025 12:00:00")
        << "midnight reads 12";

    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(TextAt(kSetting, "Root/Footer/ServerTime"), "Not connected to the server");
    // Set while the panel is already open, so the text has to refresh by itself during the
    // settling.
    Player().SetServerLoginTime(1'741'352'709);
    Settle(70);
    // The first 24 characters are "Server time: " (13) and the date with its blank (11). The clock
    // part is left out because it may have moved on while settling.
    EXPECT_EQ(TextAt(kSetting, "Root/Footer/ServerTime").substr(0, 24), "Server time: 03/07/2025 ");
}

TEST_F(SettingsPanel, TheUserIdShowsAndCopiesWithoutAnyQT) {
    SetUserId("QT12QT34");
    ASSERT_NE(Open(), nullptr);
    // Both QTs go, the one inside as well as the one in front: "QT12QT34" reads 1234. This affects
    // only display and copying; the deletion of an account sends the stored id whole.
    EXPECT_EQ(TextAt(kSetting, "Root/Profile/UserAccount"), "UID: 1234");
    EXPECT_EQ(TextAt(kSetting, "Root/Footer/verText"), "Version 1.4.0");
    // The record is static and could still hold copies from other tests in the same process.
    platform::device::Clipboard::ClearRecorded();
    Tap(kSetting, "Root/Profile/copyBtn");
    EXPECT_EQ(platform::device::Clipboard::Recorded(), (std::vector<std::string>{"1234"}));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Copied!"}));
}

TEST_F(SettingsPanel, TheNameFieldStoresThroughTheNameRule) {
    ASSERT_NE(Open(), nullptr);
    auto* input = Find(kSetting, "Root/Profile/nameInput")->GetComponent<platform::ui::InputField>();
    EXPECT_EQ(input->GetText(), "Player");
    // Invokes the end-of-edit event directly instead of typing. The outer blanks are trimmed and
    // the four letters of the refused word become four asterisks, with the blank between the words
    // kept.
    input->OnEndEdit().Invoke("  Zoe darn ");
    EXPECT_EQ(Player().UserName(), "Zoe ****");
    EXPECT_EQ(input->GetText(), "Zoe ****") << "the field shows the stored form";
    // Three blanks trim to nothing, so this counts as an empty name: the stored one stays and the
    // field goes back to it.
    input->OnEndEdit().Invoke("   ");
    Settle(2);
    EXPECT_EQ(Player().UserName(), "Zoe ****") << "an empty name is refused";
    EXPECT_EQ(input->GetText(), "Zoe ****");
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Please type a name first."}));
}

TEST_F(SettingsPanel, TheLinksOpenTheWebSitesPages) {
    ASSERT_NE(Open(), nullptr);
    calls.clear();
    Tap(kSetting, "Root/Footer/teamsView");
    Tap(kSetting, "Root/Footer/policyView");
    // Each address is the fixture's webSite with a fixed path added, opened through the openUrl
    // callback.
    EXPECT_EQ(calls, (std::vector<std::string>{"open https://www.orvel.net/terms-and-conditions",
                                               "open https://www.orvel.net/privacy-policy"}));
    EXPECT_FALSE(ActiveAt(kSetting, "Root/More/upateButton")) << "no newer version";
}

// ---- account binding ----

TEST_F(SettingsPanel, BindingGoogleOrFacebook) {
    // One way the binding can go: arrange adjusts a fresh script, and the rest is what must be
    // seen after one tap on the button.
    struct Case {
        const char* name;
        const char* button;
        std::function<void(Script&)> arrange;
        std::vector<std::string> calls;
        const char* label;
        std::optional<std::string> prompt; // none: not looked at
        bool bound;
    };
    // A full run is upload, sign-in, bind, and each failure ends the list at its step. The numbers
    // come from two enumerations that run opposite ways: the Google button signs in with 2 but
    // binds kind 1, and Facebook signs in with 1 but binds kind 2. When the upload itself brings
    // the account, no sign-in follows and the button's label is not repainted.
    const Case cases[] = {
        {"Google, accepted", "GoogleButton", [](Script&) {},
         {"upload", "sign in 2", "bind 1 platform-7 QT1001"}, "Unlink Google", "(none)", true},
        {"Facebook, accepted", "FacebookButton", [](Script&) {},
         {"upload", "sign in 1", "bind 2 platform-7 QT1001"}, "Unlink Facebook", "(none)", true},
        {"sign-in cancelled", "GoogleButton", [](Script& s) { s.login = {.Error = "cancelled"}; },
         {"upload", "sign in 2"}, "Sign in with Google", "Sign-in failed: cancelled", false},
        {"refused by the server", "GoogleButton", [](Script& s) { s.bindCode = 13; },
         {"upload", "sign in 2", "bind 1 platform-7 QT1001"}, "Sign in with Google",
         "This account is already linked to another player.", false},
        {"upload failed", "GoogleButton", [](Script& s) { s.uploadFails = "timed out"; }, {"upload"},
         "Sign in with Google", "Sign-in failed: timed out", false},
        {"bound on the server meanwhile", "GoogleButton", [](Script& s) { s.boundDuringUpload = 1; }, {"upload"},
         "Sign in with Google", "(none)", true},
        {"offline", "GoogleButton", [](Script& s) { s.reachable = false; }, {}, "Sign in with Google", std::nullopt,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all the cases, so the script goes back to its defaults before
        // arrange changes it. Otherwise a failure set for one case would leak into the next.
        script = {};
        c.arrange(script);
        calls.clear();
        // Has to come before Open, so that the panel starts with the button unbound. An account
        // left from the last case would make the tap ask about unlinking instead.
        ClearAccounts();
        ASSERT_NE(Open(), nullptr);
        // Removes what opening recorded, leaving only the calls of the tap.
        calls.clear();
        Tap(kSetting, std::string("Root/Accounts/") + c.button);
        EXPECT_EQ(calls, c.calls);
        // Asks the save, not the panel: kind 1 is Google and 2 is Facebook.
        EXPECT_EQ(IsBound(std::string(c.button) == "GoogleButton" ? 1 : 2), c.bound);
        if (c.prompt) {
            EXPECT_EQ(PromptText(), *c.prompt);
        }
        if (m_manager->IsLoaded("CommonPromptPanel")) {
            Tap("CommonPromptPanel", "Root/btn", 60); // the settings panel comes back under it
        }
        const std::string label =
            std::string(c.button) == "GoogleButton" ? "GoogleButton/GoogleText" : "FacebookButton/FacebookText";
        EXPECT_EQ(TextAt(kSetting, "Root/Accounts/" + label), c.label);
        // Empties the stack so that the next case opens a new panel, which reads the cleared
        // accounts.
        m_manager->CloseAllUIInStack();
        Settle(30);
    }
}

TEST_F(SettingsPanel, UnbindingAsksFirstThenRevokesTheAppleToken) {
    // Bound before opening, so the same button that would link an account now offers to unlink it.
    Bind(2, "fb-55");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(TextAt(kSetting, "Root/Accounts/FacebookButton/FacebookText"), "Unlink Facebook");
    calls.clear();
    Tap(kSetting, "Root/Accounts/FacebookButton");
    EXPECT_TRUE(calls.empty()) << "nothing before the confirmation";
    EXPECT_EQ(TextAt("UI_MakeSurePanel", "Root/Header/title"), "Unlink account");
    Tap("UI_MakeSurePanel", "Root/sureBtn");
    // The player's data goes up before the account is detached, and the revoke runs only after the
    // unbind has succeeded.
    EXPECT_EQ(calls, (std::vector<std::string>{"upload", "unbind 2 fb-55", "revoke"}));
    EXPECT_FALSE(IsBound(2));
    EXPECT_EQ(TextAt(kSetting, "Root/Accounts/FacebookButton/FacebookText"), "Link Facebook");
}

TEST_F(SettingsPanel, ARefusedUnbindKeepsTheAccountAndShowsAGenericText) {
    Bind(1, "g-9");
    // The text stands for internal detail that must not reach the player. A failed sign-in does
    // show its error, but a failed unbind is replaced by the fixed sentence checked at the end.
    script.unbindFails = "code 7 at /account: session 5f2e secret";
    ASSERT_NE(Open(), nullptr);
    calls.clear();
    Tap(kSetting, "Root/Accounts/GoogleButton");
    Tap("UI_MakeSurePanel", "Root/sureBtn");
    EXPECT_EQ(calls, (std::vector<std::string>{"upload", "unbind 1 g-9"})) << "no revoke after a failure";
    // The removal in the channel comes after the failure, so the account is still in the save.
    EXPECT_TRUE(IsBound(1));
    EXPECT_EQ(PromptText(), "The account could not be unlinked. Please try again later.");
}

TEST_F(SettingsPanel, CancellingTheUnbindChangesNothing) {
    Bind(1, "g-9");
    ASSERT_NE(Open(), nullptr);
    calls.clear();
    Tap(kSetting, "Root/Accounts/GoogleButton");
    Tap("UI_MakeSurePanel", "Root/cancleBtn");
    // Not even the upload has run, because it starts only after the confirmation.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(IsBound(1));
}

TEST_F(SettingsPanel, LooksAsStored) {
    // A fixed id keeps the picture the same from run to run. The server time needs no such care:
    // no login time is set, so the footer shows its constant "Not connected" text instead of a
    // clock.
    SetUserId("QT58213377");
    ASSERT_NE(Open(), nullptr);
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/ui_Setting.png",
                        "ui_Setting");
}

} // namespace
} // namespace orvel::test
