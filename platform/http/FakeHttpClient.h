#pragma once
// An `HttpClient` for tests: replies are scripted by method and exact address, every request is recorded, and
// completions run on the next Pump (never inside Send), as with the real client.
//
//   FakeHttpClient http;
//   http.Script(HttpMethod::Post, "http://game.test/brindle/entergame", HttpResponse::WithStatus(200, bytes));
//   http.ScriptOnce(HttpMethod::Get, url, HttpResponse::WithError(HttpError::Timeout)); // first call only
//   ... code under test sends ...
//   http.Pump();
//   EXPECT_EQ(http.Requests().back().body, expectedBytes);

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/http/HttpClient.h"

namespace orvel::platform::http {

class FakeHttpClient final : public HttpClient {
public:
    FakeHttpClient();

    // --- scripting
    // Answers every later matching request (replaces an earlier standing reply for the same method and url).
    void Script(HttpMethod method, std::string url, HttpResponse reply);
    // Answers the next matching request only; one-shot replies are used in order, before the standing one.
    void ScriptOnce(HttpMethod method, std::string url, HttpResponse reply);
    // The reply to a request nothing scripts. Default: ConnectionRefused, as if no server ran.
    void SetUnscriptedReply(HttpResponse reply);
    // While held, requests stay in flight (Pump delivers only cancellations); for tests of waiting states.
    void HoldReplies(bool hold) { m_hold = hold; }

    // --- what was sent
    // Every request sent, in order.
    const std::vector<HttpRequest>& Requests() const { return m_requests; }
    std::size_t CountRequests(HttpMethod method, std::string_view url) const;
    void ClearRequests() { m_requests.clear(); }

    // --- HttpClient
    RequestId Send(HttpRequest request, HttpCompletion onComplete) override;
    bool Cancel(RequestId id) override;
    void Pump() override;
    std::size_t InFlight() const override { return m_pending.size(); }

private:
    struct Pending {
        RequestId id;
        HttpResponse reply;
        HttpCompletion done;
        bool cancelled = false;
    };
    using Key = std::pair<HttpMethod, std::string>;

    HttpResponse ReplyFor(const HttpRequest& request);

    std::map<Key, HttpResponse> m_standing;
    std::map<Key, std::deque<HttpResponse>> m_once;
    HttpResponse m_unscripted;
    std::vector<HttpRequest> m_requests;
    std::vector<Pending> m_pending; // in send order
    std::vector<RequestId> m_due;
    RequestId m_nextId = 1;
    bool m_hold = false;
    bool m_pumping = false;
};

} // namespace orvel::platform::http
