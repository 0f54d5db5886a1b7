#include "sdk/AppleSDK.h"

#include "sdk/SignInLogin.h"

namespace orvel::sdk {

platform::Task<LoginResult> AppleSDK::LoginAsync() {
    return SignInLogin(m_options.signIn, ESDKType::Apple,
                       [prefs = m_options.prefs](const platform::services::SignInResult& result) {
                           if (prefs != nullptr) {
                               prefs->SetString(kAppleUserTokenPreference, result.token);
                               prefs->Save();
                           }
                       });
}

std::string AppleSDK::UserToken(const platform::prefs::Preferences& prefs) {
    return prefs.GetString(kAppleUserTokenPreference);
}

} // namespace orvel::sdk
