#include "analytics/attribution/AdjustEventToken.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "sdk/AIHelpSDK.h"
#include "sdk/GoogleSDK.h"
#include "sdk/SdkRecorders.h"
#include "sdk/core/SDK.h"
#include "sdk_startup/SDKStartup.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace orvel::sdk_startup {
namespace {

using namespace sdk;

using Services = std::map<std::string, std::string, std::less<>>;

std::unique_ptr<platform::device::Device> MakeDevice(const orvel::test::TempDir& dir, Services services) {
    platform::device::Settings settings;
    settings.services = std::move(services);
    return std::make_unique<platform::device::Device>(
        platform::device::DeviceOptions{.dataDir = dir.Path(), .settings = std::move(settings)});
}

TEST(SdkStartup, TheWrappersAreFiledByRoleAndAppleIsNotRegistered) {
    platform::Engine engine;
    orvel::test::TempDir dir;
    auto device = MakeDevice(dir, {});
    AnalyticsServices services({.device = *device});
    for (const ESDKType type : {ESDKType::Google, ESDKType::Facebook}) {
        EXPECT_NE(SDK::LoginHandler(type), nullptr) << ToString(type);
    }
    EXPECT_NE(SDK::PaymentHandler(ESDKType::Google), nullptr);
    EXPECT_NE(SDK::ShareHandler(ESDKType::Facebook), nullptr);
    EXPECT_EQ(SDK::ShareHandler(ESDKType::Google), nullptr);
    EXPECT_FALSE(SDK::IsRegistered(ESDKType::Apple));
    EXPECT_EQ(SDK::LoginHandler(ESDKType::Apple), nullptr);
    EXPECT_TRUE(SDK::IsAIHelpInitSuccess());
    SDK::ShowAIHelp();
    EXPECT_EQ(services.Support().Lines().back()["op"], "open");
}

TEST(SdkStartup, AWrapperThatFailsToStartStopsTheOnesAfterIt) {
    platform::Engine engine;
    orvel::test::TempDir dir;
    auto device = MakeDevice(dir, {});
    platform::log::Capture capture;
    // A Google wrapper already filed: the start-up's own throws ("registered twice").
    SDK::ResetForTests();
    SDK::Register<GoogleSDK>(GoogleSDKOptions{});
    AnalyticsServices services({.device = *device});
    EXPECT_TRUE(SDK::IsRegistered(ESDKType::Facebook)) << "before it";
    EXPECT_FALSE(SDK::IsRegistered(ESDKType::AIHelp)) << "after it";
    EXPECT_TRUE(capture.Contains("[SDK] start-up stopped", platform::log::Level::Error));
}

TEST(SdkStartup, ThePrivacyDialogIsTheRegisteredGoogleWrappersAndIsNotWaitedFor) {
    platform::Engine engine;
    orvel::test::TempDir dir;
    auto device = MakeDevice(dir, {{"privacy_dialog", "headless"}, {"privacy_press_frames", "3"}});
    AnalyticsServices services({.device = *device, .engine = &engine});
    services.ShowPrivacyPolicyDialog();
    services.PrivacyDialog().Worker().WaitIdle();
    EXPECT_TRUE(services.PrivacyDialog().IsShowing()) << "the call returns while the dialog is up";
    for (int i = 0; i < 10 && services.PrivacyDialog().IsShowing(); ++i) {
        engine.RunFrame();
        services.PrivacyDialog().Worker().WaitIdle();
    }
    EXPECT_FALSE(services.PrivacyDialog().IsShowing()) << "the wrapper's frames press it";
    const auto lines = services.PrivacyDialog().Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["op"], "show");
    EXPECT_EQ(lines[0]["name"], "UI_GuildMainPanel_button3") << "no localization loaded: the key";

    SDK::ResetForTests();
    platform::log::Capture capture;
    services.ShowPrivacyPolicyDialog();
    EXPECT_TRUE(capture.Contains("no privacy dialog", platform::log::Level::Warning));
}

TEST(SdkStartup, SupportCallsFollowTheSupportServiceAndDoNothingWithoutIt) {
    SDK::ResetForTests();
    EXPECT_FALSE(SDK::IsAIHelpInitSuccess());
    SDK::ShowAIHelp(); // no handler: nothing
    platform::services::ServiceSink sink("support");
    SDK::Register<AIHelpSDK>(sink, false);
    EXPECT_FALSE(SDK::IsAIHelpInitSuccess());
    SDK::ShowAIHelp();
    ASSERT_EQ(sink.Lines().size(), 1u);
    EXPECT_EQ(sink.Lines()[0]["op"], "init");
    SDK::ResetForTests();
}

TEST(SdkStartup, PushIsSentOnlyWhenTheAppWasOpenedFromANotification) {
    platform::Engine engine;
    sdk::test::LoadTokenTable();
    const std::string push = analytics::AdjustEventToken::GetToken("Push");
    for (const bool fromNotification : {false, true}) {
        SCOPED_TRACE(fromNotification);
        orvel::test::TempDir dir;
        Services services;
        if (fromNotification) {
            services["notification_opened"] = "7";
        }
        auto device = MakeDevice(dir, services);
        AnalyticsServices analytics({.device = *device});
        analytics.OnInitialized();
        std::vector<std::string> tracked;
        for (const auto& line : analytics.Attribution().Sink().Lines()) {
            tracked.push_back(line["name"]);
        }
        EXPECT_EQ(tracked, fromNotification ? std::vector<std::string>{push} : std::vector<std::string>{});
    }
    analytics::AdjustEventToken::ResetForTests();
}

} // namespace
} // namespace orvel::sdk_startup
