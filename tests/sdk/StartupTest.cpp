#include "analytics/attribution/AdjustEventToken.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/NotificationStandIn.h"
#include "sdk/AIHelpSDK.h"
#include "sdk/GoogleSDK.h"
#include "sdk/SdkRecorders.h"
#include "sdk/StoreView.h"
#include "sdk/core/SDK.h"
#include "sdk_startup/SDKStartup.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace orvel::sdk {
namespace {

using sdk_startup::AnalyticsServices;
using platform::services::NotificationOptions;
using platform::services::NotificationStandIn;
using Services = std::map<std::string, std::string, std::less<>>;

// The directory has to outlive the device that keeps its data there, so callers declare the
// TempDir first.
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
    // Registering the support wrapper records an init line of its own, so the open is looked for
    // at the end.
    EXPECT_EQ(services.Support().Lines().back()["op"], "open");
}

// The start-up registers Facebook before Google and AIHelp after it. The Google step throws here,
// and the constructor logs the error and returns normally, so Facebook stays registered and AIHelp
// is not reached.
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
    // Ten frames bound the wait, so a dialog that is not pressed fails the check below instead of
    // hanging the test. The worker finishes after each frame, so the loop condition sees the
    // effect of that frame.
    for (int i = 0; i < 10 && services.PrivacyDialog().IsShowing(); ++i) {
        engine.RunFrame();
        services.PrivacyDialog().Worker().WaitIdle();
    }
    EXPECT_FALSE(services.PrivacyDialog().IsShowing()) << "the wrapper's frames press it";
    const auto lines = services.PrivacyDialog().Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["op"], "show");
    EXPECT_EQ(lines[0]["name"], "UI_GuildMainPanel_button3") << "no localization loaded: the key";

    // With the wrapper gone the services object still exists, but it has no dialog to reach and
    // the call ends in a warning.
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
    // Registered with false, the wrapper reports that init did not succeed, and ShowAIHelp then
    // records nothing: the one line in the sink is the init.
    SDK::Register<AIHelpSDK>(sink, false);
    EXPECT_FALSE(SDK::IsAIHelpInitSuccess());
    SDK::ShowAIHelp();
    ASSERT_EQ(sink.Lines().size(), 1u);
    EXPECT_EQ(sink.Lines()[0]["op"], "init");
    // The wrapper refers to the local sink, so it is unregistered before the sink goes out of
    // scope.
    SDK::ResetForTests();
}

TEST(SdkStartup, PushIsSentOnlyWhenTheAppWasOpenedFromANotification) {
    platform::Engine engine;
    test::LoadTokenTable();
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
        // The whole list is compared, so an unexpected extra event fails the test too: nothing may
        // be tracked without notification_opened, and exactly one Push token with it.
        EXPECT_EQ(tracked, fromNotification ? std::vector<std::string>{push} : std::vector<std::string>{});
    }
    // The token table is static and would otherwise stay loaded for later tests.
    analytics::AdjustEventToken::ResetForTests();
}

TEST(NotificationStandIn, PendingNotificationsOutliveARestartAndABadFileIsSetAside) {
    orvel::test::TempDir dir;
    {
        NotificationStandIn notes(NotificationOptions{.folder = dir.Path()});
        notes.Schedule({.id = 1, .title = "Lives", .text = "Full", .fireUnix = 100});
        notes.Schedule({.id = 2, .title = "Gift", .text = "Ready", .fireUnix = 200});
        notes.Schedule({.id = 1, .title = "Lives", .text = "Full again", .fireUnix = 300}); // replaces
        notes.Cancel(2);
    }
    {
        NotificationStandIn notes(NotificationOptions{.folder = dir.Path()});
        ASSERT_EQ(notes.Pending().size(), 1u);
        EXPECT_EQ(notes.Pending()[0].text, "Full again");
        EXPECT_EQ(notes.Pending()[0].fireUnix, 300);
        EXPECT_FALSE(notes.LastNotification());
    }
    // A file that cannot be parsed gives an empty list rather than an error, and it no longer sits
    // under its name afterwards.
    ASSERT_TRUE(platform::WriteFileAtomic(dir / "notifications.json", "{ not json"));
    NotificationStandIn notes(NotificationOptions{.folder = dir.Path()});
    EXPECT_TRUE(notes.Pending().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "notifications.json")) << "set aside";
}

TEST(NotificationStandIn, KeepsChannelsBadgesAndThePermissionAnswer) {
    orvel::test::TempDir dir;
    {
        NotificationStandIn notes(NotificationOptions{.folder = dir.Path()});
        notes.RegisterChannel({.id = "game_channel0", .name = "Default", .style = 4});
        notes.RegisterChannel({.id = "reminder_channel1", .name = "Reminder"});
        // Registering a known id again updates the channel where it stands: there are still two
        // channels, and index 0 carries the new name.
        notes.RegisterChannel({.id = "game_channel0", .name = "Default again", .style = 3});
        ASSERT_EQ(notes.Channels().size(), 2u);
        EXPECT_EQ(notes.Channels()[0].name, "Default again");
        EXPECT_EQ(notes.DefaultChannel(), "game_channel0");
        // Optional, so a callback that has not run is distinct from a refusal. It is read right
        // after the request, which needs the callback to run before RequestPermission returns.
        std::optional<bool> answer;
        notes.RequestPermission([&](bool granted) { answer = granted; });
        EXPECT_EQ(answer, true);
        notes.Schedule({.id = 5, .title = "t", .text = "b", .fireUnix = 50, .badge = 2, .channel = "reminder_channel1"});
        // Dismissing leaves the schedule alone: notification 5 is still pending after the
        // reopening below.
        notes.DismissAll();
    }
    NotificationStandIn notes(NotificationOptions{.folder = dir.Path(), .permissionRefused = true});
    ASSERT_EQ(notes.Pending().size(), 1u);
    EXPECT_EQ(notes.Pending()[0].badge, 2);
    EXPECT_EQ(notes.Pending()[0].channel, "reminder_channel1");
    std::optional<bool> answer;
    notes.RequestPermission([&](bool granted) { answer = granted; });
    EXPECT_EQ(answer, false);
}

// Each row replays a list of ended tasks. Task 11108 is the one that asks: it sends one request,
// sets the preference and ends the subscription, while 11107 and 20001 change nothing.
TEST(StoreView, TheReviewIsAskedForOnceAtTheEndOfItsTask) {
    struct Case {
        std::string name;
        bool markedBefore;
        std::vector<int32_t> endedTasks;
        int requests;
        bool subscribedAfter;
    };
    const Case cases[] = {
        {"another task", false, {11107, 20001}, 0, true},
        {"its task", false, {11108}, 1, false},
        {"its task twice", false, {11108, 11108}, 1, false},
        {"asked before", true, {11108}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orvel::test::TempDir dir;
        platform::prefs::Preferences prefs(dir / "prefs.json");
        if (c.markedBefore) {
            prefs.SetInt(StoreView::kReviewedPreference, 1);
        }
        platform::services::ServiceSink review("review");
        std::vector<std::function<void(int32_t)>> handlers; // the task manager's end-of-task event
        StoreView view({.prefs = &prefs, .review = &review});
        view.Init([&](std::function<void(int32_t)> onEndTask) {
            handlers.push_back(std::move(onEndTask));
            const size_t at = handlers.size() - 1;
            // The slot is emptied, not erased, so the positions held by other unsubscribe
            // functions and by the loop below stay right.
            return [&handlers, at] { handlers[at] = nullptr; };
        });
        for (const int32_t task : c.endedTasks) {
            for (size_t i = 0; i < handlers.size(); ++i) {
                // Called through a copy, because the handler can unsubscribe itself and so clear
                // the very slot it was called from.
                if (auto handler = handlers[i]) {
                    handler(task);
                }
            }
        }
        EXPECT_EQ(static_cast<int>(review.Lines().size()), c.requests);
        EXPECT_EQ(view.IsSubscribed(), c.subscribedAfter);
        EXPECT_EQ(prefs.GetInt(StoreView::kReviewedPreference), c.requests > 0 || c.markedBefore ? 1 : 0);
    }
}

} // namespace
} // namespace orvel::sdk
