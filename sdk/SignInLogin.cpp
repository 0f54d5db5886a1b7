/*
 * Awaits the platform's sign-in and turns its answer into a LoginResult, where an empty Error
 * means success.
 */
#include "sdk/SignInLogin.h"

#include "platform/core/Log.h"

#include <stdexcept>

namespace orvel::sdk {

platform::Task<LoginResult> SignInLogin(platform::services::SignInStandIn* signIn, ESDKType type,
                                        std::function<void(const platform::services::SignInResult&)> onSignedIn) {
    if (signIn == nullptr) {
        throw std::runtime_error(ToString(type) + " sign-in is not set up");
    }
    const platform::services::SignInResult result = co_await signIn->SignInAsync();
    if (result.error.empty()) {
        if (onSignedIn) {
            // Runs before co_return, so whatever the callback keeps is in place when the awaiting
            // caller goes on.
            onSignedIn(result);
        }
        platform::log::Info("[SDK] {} signed in: {}", ToString(type), result.userId);
    } else {
        platform::log::Warning("[SDK] {} sign-in failed: {}", ToString(type), result.error);
    }
    co_return LoginResult{.UserId = result.userId, .Error = result.error};
}

} // namespace orvel::sdk
