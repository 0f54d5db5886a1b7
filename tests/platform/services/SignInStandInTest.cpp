#include "platform/services/SignInStandIn.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace orvel::platform::services {
namespace {

using Services = std::map<std::string, std::string, std::less<>>;

SignInOptions Stepped(std::string_view provider, const Services& services) {
    auto options = SignInOptions::FromServices(provider, services, std::nullopt);
    options.mode = ServiceWorker::Mode::Stepped;
    return options;
}

TEST(SignInStandIn, AnswersTheConfiguredAccountErrorOrThrow) {
    struct Case {
        std::string provider;
        Services services;
        std::string userId; // empty: a failure
        std::string error;  // the "kind:text" answered
        std::optional<std::string> thrown;
    };
    const Case cases[] = {
        {"google", {{"google_user_id", "g-42"}}, "g-42", "", std::nullopt},
        {"facebook", {}, "facebook-desktop-0001", "", std::nullopt},
        {"apple", {{"google_user_id", "g-42"}}, "apple-desktop-0001", "", std::nullopt}, // another provider's key
        {"google",
         {{"google_user_id", "g-42"}, {"google_sign_in_error", "cancel:The user closed the sheet"}},
         "",
         "cancel:The user closed the sheet",
         std::nullopt},
        {"apple",
         {{"apple_sign_in_error", "network:offline"}, {"apple_sign_in_throw", "ASAuthorization 1000"}},
         "",
         "",
         "ASAuthorization 1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.provider + " " + c.userId + c.error);
        SignInStandIn signIn(Stepped(c.provider, c.services));
        std::optional<SignInResult> answer;
        const auto start = [&] { signIn.SignIn([&](SignInResult r) { answer = std::move(r); }); };
        if (c.thrown) {
            try {
                start();
                ADD_FAILURE() << "no throw";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(e.what(), *c.thrown);
            }
            signIn.Worker().WaitIdle();
            EXPECT_FALSE(answer);
            continue;
        }
        start();
        EXPECT_FALSE(answer); // answered on the worker, not inline
        signIn.Worker().WaitIdle();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->userId, c.userId);
        EXPECT_EQ(answer->error, c.error);
        EXPECT_EQ(answer->token.empty(), c.userId.empty());
        EXPECT_EQ(signIn.IsSignedIn(), !c.userId.empty());
    }
}

TEST(SignInStandIn, TokenIsStablePerAccountAndNeverRecorded) {
    log::Capture logs;
    std::string tokens[3];
    const std::pair<const char*, const char*> accounts[] = {{"apple", "a-1"}, {"apple", "a-1"}, {"apple", "a-2"}};
    for (int i = 0; i < 3; ++i) {
        SignInStandIn signIn(Stepped(accounts[i].first, {{"apple_user_id", accounts[i].second}}));
        signIn.SignIn([&](SignInResult r) { tokens[i] = r.token; });
        signIn.Worker().WaitIdle();
        ASSERT_FALSE(tokens[i].empty());
        for (const auto& line : signIn.Lines()) {
            EXPECT_EQ(line.dump().find(tokens[i]), std::string::npos);
        }
        signIn.SignOut();
        EXPECT_FALSE(signIn.IsSignedIn());
    }
    EXPECT_EQ(tokens[0], tokens[1]);
    EXPECT_NE(tokens[0], tokens[2]);
    for (const auto& line : logs.Lines()) {
        EXPECT_EQ(line.text.find(tokens[0]), std::string::npos);
    }
}

TEST(SignInStandIn, AnswersOnTheWorkerThread) {
    SignInStandIn signIn(SignInOptions::FromServices("google", {}, std::nullopt));
    std::thread::id answeredOn;
    signIn.SignIn([&](SignInResult) { answeredOn = std::this_thread::get_id(); });
    signIn.Worker().WaitIdle();
    EXPECT_NE(answeredOn, std::thread::id());
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}

} // namespace
} // namespace orvel::platform::services
