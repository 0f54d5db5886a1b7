#include "platform/core/Engine.h"
#include "platform/services/PrivacyDialogStandIn.h"
#include "sdk/GoogleSDK.h"

#include <gtest/gtest.h>

namespace orvel::sdk {
namespace {

using platform::services::PrivacyDialogOptions;
using platform::services::PrivacyDialogStandIn;

TEST(PrivacyDialog, HeadlessItIsPressedAfterItsFramesAndTheTaskEndsOnTheMainThread) {
    platform::Engine engine;
    PrivacyDialogStandIn dialog(
        PrivacyDialogOptions::FromServices({{"privacy_press_frames", "5"}}, true, std::nullopt));
    GoogleSDK google({.engine = &engine, .privacyDialog = &dialog, .localize = [](std::string_view key) {
                          return "<" + std::string(key) + ">";
                      }});
    google.Init();
    const platform::Task<void> answered = google.ShowPrivacyPolicyDialog();
    google.ShowPrivacyPolicyDialog(); // while it shows: ignored
    engine.RunFrames(4);
    dialog.Worker().WaitIdle();
    EXPECT_FALSE(answered.IsCompleted());
    EXPECT_TRUE(dialog.IsShowing());
    for (int i = 0; i < 6 && !answered.IsCompleted(); ++i) {
        engine.RunFrame();
        dialog.Worker().WaitIdle();
    }
    engine.RunFrames(2);
    EXPECT_TRUE(answered.IsCompleted());
    EXPECT_FALSE(dialog.IsShowing());
    const auto lines = dialog.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["op"], "show");
    EXPECT_EQ(lines[0]["name"], "<UI_GuildMainPanel_button3>");
    EXPECT_EQ(lines[0]["params"]["message"], "<Accept_privacy>");
    EXPECT_EQ(lines[0]["params"]["button"], "<UI_OK>");
    EXPECT_EQ(lines[1]["op"], "press");
}

TEST(PrivacyDialog, WithoutADialogTheTaskEndsAtOnce) {
    platform::Engine engine;
    GoogleSDK google({.engine = &engine});
    EXPECT_TRUE(google.ShowPrivacyPolicyDialog().IsCompleted());
}

TEST(GoogleSDKSignature, TheFingerprintIsColonSeparatedHexPairsOrNothing) {
    const std::string good = "AB:01:CD:23:EF:45:67:89:0A:BC:DE:F0:12:34:56:78:9A:BC:DE:F0";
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
