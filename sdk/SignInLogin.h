#pragma once
// A wrapper's sign-in over its platform sign-in: the account id or the "kind:text" error, on the main
// thread. A sign-in that throws faults the task; without a sign-in the task faults too.

#include "platform/services/SignInStandIn.h"
#include "sdk/core/SDKInterfaces.h"

#include <functional>

namespace orvel::sdk {

// `onSignedIn` (main thread) hears a success first, with the identity token to keep.
platform::Task<LoginResult> SignInLogin(platform::services::SignInStandIn* signIn, ESDKType type,
                                        std::function<void(const platform::services::SignInResult&)> onSignedIn = {});

} // namespace orvel::sdk
