#include "platform/core/Engine.h"
#include "platform/services/PrivacyDialogStandIn.h"
#include "sdk/GoogleSDK.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orvel::sdk {
namespace {

using platform::services::PrivacyDialogOptions;
using platform::services::PrivacyDialogStandIn;

TEST(PrivacyDialog, HeadlessItIsPressedAfterItsFramesAndTheTaskEndsOnTheMainThread) {
    platform::Engine engine;
    PrivacyDialogStandIn dialog(
        PrivacyDialogOptions::FromServices({{"privacy_press_frames", "5"}}, true, std::nullopt));
    // The angle brackets mark a text that went through localize, so the checks below can tell it
    // from a bare key.
    GoogleSDK google({.engine = &engine, .privacyDialog = &dialog, .localize = [](std::string_view key) {
                          return "<" + std::string(key) + ">";
                      }});
    google.Init();
    const platform::Task<void> answered = google.ShowPrivacyPolicyDialog();
    google.ShowPrivacyPolicyDialog(); // while it shows: ignored
    // One frame short of the five set above, so the dialog must still be up.
    engine.RunFrames(4);
    dialog.Worker().WaitIdle();
    EXPECT_FALSE(answered.IsCompleted());
    EXPECT_TRUE(dialog.IsShowing());
    // The press happens at the fifth frame but its answer passes through the worker, so the loop
    // waits after each frame; the bound of six makes a lost answer fail the test and not hang it.
    for (int i = 0; i < 6 && !answered.IsCompleted(); ++i) {
        engine.RunFrame();
        dialog.Worker().WaitIdle();
    }
    engine.RunFrames(2);
    EXPECT_TRUE(answered.IsCompleted());
    EXPECT_FALSE(dialog.IsShowing());
    const auto lines = dialog.Lines();
    // One "show" and one "press": the second call to show left no record.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["op"], "show");
    EXPECT_EQ(lines[0]["name"], "<UI_GuildMainPanel_button3>");
    EXPECT_EQ(lines[0]["params"]["message"], "<Accept_privacy>");
    EXPECT_EQ(lines[0]["params"]["button"], "<UI_OK>");
    EXPECT_EQ(lines[1]["op"], "press");
}

// Draws nothing: it keeps what it was asked to show and presses when the test says so.
class FakePresenter final : public platform::services::IDialogPresenter {
public:
    void Present(const std::string& title, const std::string& message, const std::string& button,
                 std::function<void()> press) override {
        shown.push_back(title + "|" + message + "|" + button);
        m_press = std::move(press);
    }
    void Dismiss() override {
        ++dismissed;
        // Dropping the callback makes a later Press do nothing, as for a box that is gone.
        m_press = nullptr;
    }
    void Press() {
        // Moved out before the call, because the callback may lead back into Present or Dismiss,
        // which overwrite m_press while it would still be running.
        auto press = std::move(m_press);
        m_press = nullptr;
        if (press) {
            press();
        }
    }
    std::vector<std::string> shown;
    int dismissed = 0;

private:
    std::function<void()> m_press;
};

TEST(PrivacyDialog, InAWindowThePresentersBoxIsPressedAndNothingWaitsForIt) {
    platform::Engine engine;
    PrivacyDialogStandIn dialog(PrivacyDialogOptions::FromServices({}, false, std::nullopt));
    GoogleSDK google({.engine = &engine, .privacyDialog = &dialog});
    google.Init();

    // Shown before the window has its presenter: the box comes up once there is one.
    const platform::Task<void> answered = google.ShowPrivacyPolicyDialog();
    FakePresenter box;
    dialog.SetPresenter(&box);
    // No localize function was given, so the keys themselves appear as the texts.
    ASSERT_EQ(box.shown, (std::vector<std::string>{"UI_GuildMainPanel_button3|Accept_privacy|UI_OK"}));
    engine.RunFrames(40);
    EXPECT_FALSE(answered.IsCompleted()) << "a window's box is never pressed by itself";
    box.Press();
    dialog.Worker().WaitIdle();
    engine.RunFrames(1);
    EXPECT_TRUE(answered.IsCompleted());
    EXPECT_FALSE(dialog.IsShowing());
    const auto lines = dialog.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["params"]["mode"], "window");
    EXPECT_EQ(lines[1]["op"], "press");

    // Shown again and left up: taking the presenter away (the game ends) takes the box away unanswered.
    const platform::Task<void> left = google.ShowPrivacyPolicyDialog();
    ASSERT_EQ(box.shown.size(), 2u);
    dialog.SetPresenter(nullptr);
    EXPECT_EQ(box.dismissed, 1);
    engine.RunFrames(2);
    // Dismissal is no answer: the task stays open and the dialog still counts as showing.
    EXPECT_FALSE(left.IsCompleted());
    EXPECT_TRUE(dialog.IsShowing());
}

TEST(PrivacyDialog, WithoutADialogTheTaskEndsAtOnce) {
    platform::Engine engine;
    GoogleSDK google({.engine = &engine});
    EXPECT_TRUE(google.ShowPrivacyPolicyDialog().IsCompleted());
}

TEST(GoogleSDKSignature, TheFingerprintIsColonSeparatedHexPairsOrNothing) {
    const std::string good = "AB:01:CD:23:EF:45:67:89:0A:BC:DE:F0:12:34:56:78:9A:BC:DE:F0";
    // A valid value has 20 pairs and 19 colons, 59 characters. The others are empty, the 40 digits
    // without colons, the first 56 characters, which are 19 whole pairs, and one with letters
    // outside hex.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {good, good},
        {"", std::nullopt},
        {"AB01CD23EF4567890ABCDEF0123456789ABCDEF0", std::nullopt},
        {good.substr(0, 56), std::nullopt},
        {"ZZ" + good.substr(2), std::nullopt},
    };
    for (const auto& [reported, expected] : cases) {
        GoogleSDK google({.signatureSha1 = reported});
        EXPECT_EQ(google.GetSignatureSHA1(), expected) << reported;
    }
}

} // namespace
} // namespace orvel::sdk
