/*
 * Runs one HTTP GET as a routine and reports its outcome through a single callback. OnLoad stores
 * the request and starts StartLoad on the host object; StartLoad awaits the response and ends in
 * Finish, which runs the callback and then the release hook. Clear is the other way out: it drops
 * the request, the routine and the callback without running it.
 */
#include "shell/version/BaseLoader.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpTask.h"
#include "shell/version/DownLoadUtil.h"

#include <exception>

namespace orvel::shell {

void BaseLoader::OnNew() {
    m_request = {};
}

void BaseLoader::OnDispos() {
    Clear();
    m_request = {};
}

void BaseLoader::Clear() {
    m_url.clear();
    m_filepath.clear();
    m_callback = nullptr;
    // Both are set only between the start of the send and the response, so a loader cleared after
    // its request ended cancels nothing.
    if (m_loading && m_requestId != 0) {
        if (platform::http::HttpClient* http = DownLoadUtil::Http()) {
            http->Cancel(m_requestId);
        }
    }
    m_requestId = 0;
    m_loading = false;
    m_request = {};
    // Not running when Finish leads here through the pool, because Finish has emptied the handle
    // by then.
    if (m_routine.IsRunning()) {
        m_routine.Stop();
    }
    m_routine = {};
}

platform::http::HttpRequest BaseLoader::OnLoad(std::string url, std::string filepath, Callback callback) {
    m_url = std::move(url);
    m_filepath = std::move(filepath);
    m_callback = std::move(callback);
    m_request = {};
    m_request.method = platform::http::HttpMethod::Get;
    m_request.url = m_url;
    m_request.timeout = kTimeout;
    platform::GameObject* host = DownLoadUtil::RoutineHost();
    if (host == nullptr || DownLoadUtil::Http() == nullptr || !host->IsActiveInHierarchy()) {
        platform::log::Error("[BaseLoader] cannot request {}: no {}", platform::http::LogTarget(m_url),
                             DownLoadUtil::Http() == nullptr ? "HTTP client" : "start-up object to run on");
        // Copied before Finish: pooling empties m_request through Clear, so the member can no
        // longer supply the return value.
        platform::http::HttpRequest refused = m_request;
        Finish(std::nullopt, "no connection"); // may pool or destroy this loader
        return refused;
    }
    m_routine = host->StartRoutine(StartLoad());
    return m_request;
}

platform::Routine BaseLoader::StartLoad() {
    platform::log::Info("[BaseLoader] {}", platform::http::LogTarget(m_url));
    platform::http::HttpClient* http = DownLoadUtil::Http();
    m_loading = true;
    platform::http::HttpResponse response = co_await platform::http::SendAsync(*http, m_request, &m_requestId);
    m_loading = false;
    m_requestId = 0;
    m_request = {};
    if (response.Succeeded()) {
        Finish(std::move(response.body), std::nullopt);
    } else {
        Finish(std::nullopt, response.FailureText());
    }
}

void BaseLoader::Finish(std::optional<std::string> text, std::optional<std::string> error) {
    // The routine is ending by itself: pooling must not stop it from the inside.
    m_routine = {};
    // Called from a local, so a Clear during the callback cannot destroy the function while it
    // runs.
    Callback callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback) {
        try {
            callback(std::move(text), std::move(error));
        } catch (const std::exception& e) {
            platform::log::Error("[BaseLoader] the callback of {} failed: {}", platform::http::LogTarget(m_url),
                                 e.what());
        }
    }
    if (m_release) {
        // Copied for the same reason: m_release dies with the loader, possibly in the middle of
        // this call.
        const std::function<void(BaseLoader*)> release = m_release;
        release(this); // may destroy this loader
    }
}

} // namespace orvel::shell
