/*
 * Answers requests from replies keyed by method and url, without a network. Send picks the reply
 * and parks it with its completion; Pump hands it over later, and Cancel can swap it for a
 * Cancelled one in between. Scripting must come before the Send it should affect, as a parked
 * reply no longer follows the tables.
 */
#include "platform/http/FakeHttpClient.h"

#include "platform/core/Check.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <exception>

namespace orvel::platform::http {

FakeHttpClient::FakeHttpClient() : m_unscripted(HttpResponse::WithError(HttpError::ConnectionRefused)) {}

void FakeHttpClient::Script(HttpMethod method, std::string url, HttpResponse reply) {
    m_standing.insert_or_assign(Key{method, std::move(url)}, std::move(reply));
}

void FakeHttpClient::ScriptOnce(HttpMethod method, std::string url, HttpResponse reply) {
    m_once[Key{method, std::move(url)}].push_back(std::move(reply));
}

void FakeHttpClient::SetUnscriptedReply(HttpResponse reply) {
    m_unscripted = std::move(reply);
}

std::size_t FakeHttpClient::CountRequests(HttpMethod method, std::string_view url) const {
    return static_cast<std::size_t>(std::count_if(m_requests.begin(), m_requests.end(), [&](const HttpRequest& r) {
        return r.method == method && r.url == url;
    }));
}

HttpResponse FakeHttpClient::ReplyFor(const HttpRequest& request) {
    Key key{request.method, request.url};
    // A used-up queue stays in the map, hence the empty check before front().
    if (auto once = m_once.find(key); once != m_once.end() && !once->second.empty()) {
        HttpResponse reply = std::move(once->second.front());
        once->second.pop_front();
        return reply;
    }
    if (auto standing = m_standing.find(key); standing != m_standing.end())
        return standing->second;
    log::Debug("[FakeHttpClient] no scripted reply for {} {}", ToString(request.method), LogTarget(request.url));
    return m_unscripted;
}

RequestId FakeHttpClient::Send(HttpRequest request, HttpCompletion onComplete) {
    RequestId id = m_nextId++;
    // ReplyFor must read the request before it is moved into m_requests. A one-shot reply is spent
    // here, even if the request is cancelled later.
    m_pending.push_back({id, ReplyFor(request), std::move(onComplete)});
    m_requests.push_back(std::move(request));
    return id;
}

bool FakeHttpClient::Cancel(RequestId id) {
    auto it = std::find_if(m_pending.begin(), m_pending.end(), [id](const Pending& p) { return p.id == id; });
    if (it == m_pending.end() || it->cancelled)
        return false;
    it->cancelled = true;
    it->reply = HttpResponse::WithError(HttpError::Cancelled);
    return true;
}

void FakeHttpClient::Pump() {
    ORVEL_CHECK(!m_pumping, "Pump called from inside a completion");
    m_pumping = true;
    // Only what is due when the Pump starts: requests sent by these completions wait for the next Pump.
    m_due.clear();
    for (const auto& pending : m_pending) {
        if (!m_hold || pending.cancelled)
            m_due.push_back(pending.id);
    }
    for (RequestId id : m_due) {
        // Found again by id, because a completion that calls Send may reallocate m_pending. A
        // Cancel made by an earlier completion of this loop also takes effect here.
        auto it = std::find_if(m_pending.begin(), m_pending.end(), [id](const Pending& p) { return p.id == id; });
        if (it == m_pending.end())
            continue;
        // Taken out before the call, so InFlight no longer counts it and cancelling its own id
        // returns false.
        Pending pending = std::move(*it);
        m_pending.erase(it);
        if (!pending.done)
            continue;
        // An escaping exception would skip the remaining due completions and leave m_pumping set,
        // failing the next Pump.
        try {
            pending.done(std::move(pending.reply));
        } catch (const std::exception& e) {
            log::Error("[FakeHttpClient] completion threw: {}", e.what());
        } catch (...) {
            log::Error("[FakeHttpClient] completion threw");
        }
    }
    m_pumping = false;
}

} // namespace orvel::platform::http
