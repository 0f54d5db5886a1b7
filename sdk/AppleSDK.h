#pragma once
// The Apple back end: Sign in with Apple, whose user token is kept in the preference "AppleUserToken"
// (read back by the account's token revocation). Never registered on the desktop and Android builds.
//
//   AppleSDK apple({.signIn = &appleSignIn, .prefs = &prefs});
//   LoginResult r = co_await apple.LoginAsync();
//   std::string token = AppleSDK::UserToken(prefs);   // "" until a sign-in succeeded
//
// Main thread only.

#include "platform/prefs/Preferences.h"
#include "platform/services/SignInStandIn.h"
#include "sdk/core/SDKInterfaces.h"

#include <string>

namespace orvel::sdk {

inline constexpr std::string_view kAppleUserTokenPreference = "AppleUserToken";

struct AppleSDKOptions {
    platform::services::SignInStandIn* signIn = nullptr; // null: a sign-in faults
    platform::prefs::Preferences* prefs = nullptr;       // null: the user token is not kept
};

class AppleSDK : public ISDKWrapper, public ILoginHandler {
public:
    explicit AppleSDK(AppleSDKOptions options) : m_options(options) {}

    ESDKType Type() const override { return ESDKType::Apple; }

    // A success keeps the user token in the preferences (saved at once).
    platform::Task<LoginResult> LoginAsync() override;

    static std::string UserToken(const platform::prefs::Preferences& prefs);

private:
    AppleSDKOptions m_options;
};

} // namespace orvel::sdk
