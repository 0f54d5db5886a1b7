#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/SignInStandIn.h"
#include "sdk/AppleSDK.h"
#include "sdk/FacebookSDK.h"
#include "sdk/GoogleSDK.h"
#include "sdk/core/SDK.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace orvel::sdk {
namespace {

using platform::services::ServiceSink;
using platform::services::ServiceWorker;
using platform::services::SignInOptions;
using platform::services::SignInStandIn;
using Services = std::map<std::string, std::string, std::less<>>;

// The three wrappers registered over stepped sign-in stand-ins, as the facade's login registry holds them.
class SignInTest : public ::testing::Test {
protected:
    // The wrappers were given addresses of this fixture's members and the registry outlives the
    // fixture, so they have to go before those members are destroyed.
    void TearDown() override { SDK::ResetForTests(); }

    SignInStandIn& StandIn(std::string_view provider, const Services& services) {
        auto options = SignInOptions::FromServices(provider, services, std::nullopt);
        options.mode = ServiceWorker::Mode::Stepped;
        return *m_signIns.emplace_back(std::make_unique<SignInStandIn>(options));
    }

    // Runs the stand-in's answer and the frames the task needs; the task is complete afterwards.
    platform::Task<LoginResult> Login(ESDKType type, SignInStandIn* signIn) {
        platform::Task<LoginResult> task = SDK::LoginAsync(type);
        if (signIn != nullptr) {
            signIn->Worker().RunPending();
        }
        m_engine.RunFrames(3);
        EXPECT_TRUE(task.IsCompleted());
        return task;
    }

    // Reading the result rethrows what the task failed with, so this turns a fault into its text;
    // an empty string means the result could be read.
    static std::string Fault(const platform::Task<LoginResult>& task) {
        try {
            task.Result();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    platform::Engine m_engine;
    orvel::test::TempDir m_dir;
    platform::prefs::Preferences m_prefs{m_dir / "prefs.json"};
    ServiceSink m_facebookSink{"facebook", std::nullopt};
    std::vector<std::unique_ptr<SignInStandIn>> m_signIns;
};

// A row expects one of three outcomes: a user id, an error carried in a normal result, or a fault
// thrown from the task. So google_sign_in_error comes back whole in Error with an empty UserId,
// while google_sign_in_throw surfaces as the exception's text.
TEST_F(SignInTest, EachKindAnswersItsAccountItsErrorOrFaults) {
    struct Case {
        ESDKType type;
        Services services;
        std::string userId;
        std::string error;
        std::string fault;
    };
    const Case cases[] = {
        {ESDKType::Google, {{"google_user_id", "g-7"}}, "g-7", "", ""},
        {ESDKType::Facebook, {{"facebook_user_id", "fb-7"}}, "fb-7", "", ""},
        {ESDKType::Apple, {{"apple_user_id", "ap-7"}}, "ap-7", "", ""},
        {ESDKType::Google, {{"google_sign_in_error", "12501:Sign-in cancelled"}}, "", "12501:Sign-in cancelled", ""},
        {ESDKType::Facebook, {{"facebook_sign_in_error", "cancel:User cancelled"}}, "", "cancel:User cancelled", ""},
        {ESDKType::Apple, {{"apple_sign_in_throw", "ASAuthorizationError 1001"}}, "", "", "ASAuthorizationError 1001"},
        {ESDKType::Google, {{"google_sign_in_throw", "DEVELOPER_ERROR"}}, "", "", "DEVELOPER_ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        // Several rows use the same kind and a second registration of a kind throws, so the last
        // row's wrapper is dropped first.
        SDK::ResetForTests();
        SignInStandIn* signIn = nullptr;
        switch (c.type) {
        case ESDKType::Google:
            signIn = &StandIn("google", c.services);
            SDK::Register<GoogleSDK>(GoogleSDKOptions{.signIn = signIn, .engine = &m_engine});
            break;
        case ESDKType::Facebook:
            signIn = &StandIn("facebook", c.services);
            SDK::Register<FacebookSDK>(m_facebookSink, signIn);
            break;
        default:
            signIn = &StandIn("apple", c.services);
            SDK::Register<AppleSDK>(AppleSDKOptions{.signIn = signIn, .prefs = &m_prefs});
            break;
        }
        const platform::Task<LoginResult> task = Login(c.type, signIn);
        // Asserted first, since Result throws on a faulted task and the checks below need one that
        // can be read.
        ASSERT_EQ(Fault(task), c.fault);
        if (c.fault.empty()) {
            EXPECT_EQ(task.Result().UserId, c.userId);
            EXPECT_EQ(task.Result().Error, c.error);
        }
    }
}

// Google alone is registered, so each kind in the table lacks a handler. The call still gives back
// a task, and the fault inside it names the kind, compared letter for letter.
TEST_F(SignInTest, AKindWithoutALoginHandlerFaultsWithItsName) {
    SDK::Register<GoogleSDK>(GoogleSDKOptions{.signIn = &StandIn("google", {}), .engine = &m_engine});
    const std::pair<ESDKType, std::string> cases[] = {
        {ESDKType::Facebook, "Facebook LoginHander No Init"},
        {ESDKType::Apple, "Apple LoginHander No Init"},
        {ESDKType::Default, "Default LoginHander No Init"},
        {ESDKType::ThinkingAnalytics, "ThinkingAnalytics LoginHander No Init"},
    };
    for (const auto& [type, message] : cases) {
        EXPECT_EQ(Fault(Login(type, nullptr)), message);
    }
}

TEST_F(SignInTest, AppleKeepsTheUserTokenOfASuccessOnly) {
    SignInStandIn& failing = StandIn("apple", {{"apple_sign_in_error", "network:offline"}});
    SDK::Register<AppleSDK>(AppleSDKOptions{.signIn = &failing, .prefs = &m_prefs});
    Login(ESDKType::Apple, &failing);
    EXPECT_EQ(AppleSDK::UserToken(m_prefs), "");
    // An empty token could also be a stored empty string; the key check shows that nothing was
    // written.
    EXPECT_FALSE(m_prefs.HasKey("AppleUserToken"));

    SDK::ResetForTests();
    SignInStandIn& working = StandIn("apple", {{"apple_user_id", "ap-9"}});
    SDK::Register<AppleSDK>(AppleSDKOptions{.signIn = &working, .prefs = &m_prefs});
    Login(ESDKType::Apple, &working);
    const std::string token = AppleSDK::UserToken(m_prefs);
    EXPECT_EQ(token.size(), 64u);
    // Saved at once, so the account's token revocation finds it after a restart.
    EXPECT_FALSE(m_prefs.IsDirty());
    platform::prefs::Preferences reread(m_dir / "prefs.json");
    EXPECT_EQ(reread.GetString("AppleUserToken"), token);
}

// In the first frame 1 and 2 run, the throwing action is contained and 3 still runs. The action
// pushing 4 was posted while 2 ran, so it waits for the second frame; an action that reposts
// itself therefore cannot keep one frame busy forever.
TEST_F(SignInTest, GoogleRunsPostedActionsInItsFrameDrainInOrder) {
    auto& google = SDK::Register<GoogleSDK>(GoogleSDKOptions{.signIn = &StandIn("google", {}), .engine = &m_engine});
    std::vector<int> ran;
    google.RunOnMainThread([&] { ran.push_back(1); });
    google.RunOnMainThread([&] {
        ran.push_back(2);
        google.RunOnMainThread([&] { ran.push_back(4); }); // posted during the drain: the next frame's
    });
    google.RunOnMainThread([] { throw std::runtime_error("a broken callback"); });
    google.RunOnMainThread([&] { ran.push_back(3); });
    EXPECT_TRUE(ran.empty());
    m_engine.RunFrame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    m_engine.RunFrame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

} // namespace
} // namespace orvel::sdk
