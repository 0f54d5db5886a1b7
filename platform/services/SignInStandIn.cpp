/*
 * Plays a sign-in provider from fixed options: FromServices turns the settings into options,
 * SignIn answers from them, and SignInAsync wraps SignIn as a task. A configured throw leaves
 * SignIn on the caller's thread; the other answers are built in a worker task. m_mutex guards the
 * signed-in flag and the sink, and is released before the callback runs, so a callback may call
 * back into this object.
 */
#include "platform/services/SignInStandIn.h"

#include "platform/core/Log.h"
#include "platform/core/Sha256.h"

#include <stdexcept>

namespace orvel::platform::services {

SignInOptions SignInOptions::FromServices(std::string_view provider,
                                          const std::map<std::string, std::string, std::less<>>& services,
                                          std::optional<std::filesystem::path> folder) {
    SignInOptions options;
    options.provider = std::string(provider);
    options.folder = std::move(folder);
    // Looks up provider plus suffix, e.g. "google" and "_user_id" give "google_user_id". It reads
    // options.provider by reference, so the provider must be set before the first lookup.
    const auto find = [&](std::string_view suffix) -> const std::string* {
        const auto it = services.find(options.provider + std::string(suffix));
        return it == services.end() ? nullptr : &it->second;
    };
    const std::string* id = find("_user_id");
    options.userId = id && !id->empty() ? *id : options.provider + "-desktop-0001";
    if (const std::string* error = find("_sign_in_error")) {
        if (error->find(':') == std::string::npos) {
            log::Warning("[services] {}_sign_in_error should be \"kind:text\"; taken as the kind", options.provider);
        }
        options.error = *error;
    }
    if (const std::string* message = find("_sign_in_throw")) {
        options.throwMessage = *message;
    }
    return options;
}

// The sink and the worker read m_options, not the moved-from parameter; this relies on m_options
// being declared before them.
SignInStandIn::SignInStandIn(SignInOptions options)
    : m_options(std::move(options)), m_sink(m_options.provider + "_signin", m_options.folder),
      m_worker(m_options.mode) {}

void SignInStandIn::SignIn(std::function<void(SignInResult)> done) {
    if (m_options.throwMessage) {
        {
            std::lock_guard lock(m_mutex);
            m_sink.Record("sign_in", m_options.provider, nlohmann::ordered_json{{"thrown", *m_options.throwMessage}});
        }
        throw std::runtime_error(*m_options.throwMessage);
    }
    // A configured error leaves m_signedIn as it was; only a success sets it.
    m_worker.Post([this, done = std::move(done)] {
        SignInResult result;
        {
            std::lock_guard lock(m_mutex);
            if (m_options.error) {
                result.error = *m_options.error;
                m_sink.Record("sign_in", m_options.provider, nlohmann::ordered_json{{"error", result.error}});
            } else {
                result.userId = m_options.userId;
                // A hash of provider and user id, so the same account gets the same token on every
                // run.
                result.token = Sha256Hex("orvel-sign-in:" + m_options.provider + ":" + result.userId);
                m_signedIn = true;
                m_sink.Record("sign_in", m_options.provider, nlohmann::ordered_json{{"user_id", result.userId}});
            }
        }
        if (done) {
            done(std::move(result));
        }
    });
}

Task<SignInResult> SignInStandIn::SignInAsync() {
    TaskCompletionSource<SignInResult> source;
    Task<SignInResult> task = source.GetTask();
    try {
        // The lambda holds a copy of the source, which outlives this call and completes the task
        // when the worker answers.
        SignIn([source](SignInResult result) mutable { source.TrySetResult(std::move(result)); });
    } catch (...) {
        // SignIn threw before posting anything, so the first task would never complete; a faulted
        // one is returned in its place.
        return Task<SignInResult>::FromException(std::current_exception());
    }
    return task;
}

// Takes effect at once on the calling thread, so a sign-in still queued on the worker can set the
// flag again afterwards.
void SignInStandIn::SignOut() {
    std::lock_guard lock(m_mutex);
    m_signedIn = false;
    m_sink.Record("sign_out", m_options.provider, nlohmann::ordered_json::object());
}

bool SignInStandIn::IsSignedIn() const {
    std::lock_guard lock(m_mutex);
    return m_signedIn;
}

std::vector<nlohmann::ordered_json> SignInStandIn::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_sink.Lines();
}

} // namespace orvel::platform::services
