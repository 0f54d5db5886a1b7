#pragma once
// The desktop stand-in of one sign-in provider (Google, Facebook or Apple): it answers the account id it
// was configured with, an error "kind:text", or throws from SignIn as a broken SDK would. It knows nothing
// of the game.
//
//   SignInStandIn google(SignInOptions::FromServices("google", settings.services, data / "services"));
//   google.SignIn([](SignInResult r) { ... });       // worker thread
//   SignInResult r = co_await google.SignInAsync();   // resumes on the main thread; faults on a throw
//
// Settings ("services"): "<provider>_user_id" (default "<provider>-desktop-0001"), "<provider>_sign_in_error"
// ("kind:text", wins over the id) and "<provider>_sign_in_throw" (the exception's message, wins over both).
// A success also carries a deterministic identity token (Apple's "user token"); the token reaches no log
// or sink line.

#include "platform/core/Task.h"
#include "platform/services/ServiceSink.h"
#include "platform/services/ServiceWorker.h"

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::services {

struct SignInResult {
    std::string userId; // empty on failure
    std::string token;  // empty on failure
    std::string error;  // empty on success, else "kind:text"
};

struct SignInOptions {
    std::string provider = "google"; // "google", "facebook" or "apple": the sink's file and the setting keys
    std::string userId;
    std::optional<std::string> error;
    std::optional<std::string> throwMessage;
    std::optional<std::filesystem::path> folder;
    ServiceWorker::Mode mode = ServiceWorker::Mode::Thread;

    static SignInOptions FromServices(std::string_view provider,
                                      const std::map<std::string, std::string, std::less<>>& services,
                                      std::optional<std::filesystem::path> folder);
};

class SignInStandIn {
public:
    explicit SignInStandIn(SignInOptions options);

    const std::string& Provider() const { return m_options.provider; }

    // Throws std::runtime_error when configured to; else `done` runs on the worker with the answer.
    void SignIn(std::function<void(SignInResult)> done);
    // The same as a task: its awaiters continue on the main thread; a configured throw faults it.
    Task<SignInResult> SignInAsync();
    void SignOut();
    bool IsSignedIn() const;

    ServiceWorker& Worker() { return m_worker; }
    std::vector<nlohmann::ordered_json> Lines() const;

private:
    SignInOptions m_options;
    mutable std::mutex m_mutex;
    bool m_signedIn = false;
    ServiceSink m_sink;
    ServiceWorker m_worker; // last: its thread stops before the state above goes
};

} // namespace orvel::platform::services
