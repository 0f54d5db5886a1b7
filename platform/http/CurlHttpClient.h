#pragma once
// `HttpClient` over libcurl's multi interface: every transfer advances inside `Pump`, which never blocks, so
// the main thread keeps its frame rate while requests are in flight. Name resolution runs on curl's resolver
// threads. libcurl is opened with the first request, so a run that sends none does not load it; without it
// every request fails (logged once).
//
// Safe defaults: http and https only, TLS peer and host verification on, no redirects unless a request asks,
// a cap on every response body, no cookies. Log lines name the method, host and path, status and duration;
// never headers, bodies or query strings (they carry session tokens).
//
// Destroying the client abandons the requests in flight: their completions never run.
// Cancelling (or destroying the client) while a host name is still resolving waits for curl's resolver thread
// to return; IP addresses and cached names need no resolver, so this only bites on a stalled DNS server.

#include <chrono>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/http/HttpClient.h"

namespace orvel::platform::http {

class CurlHttpClient final : public HttpClient {
public:
    struct Options {
        // Defaults for requests that leave their own at zero.
        std::chrono::milliseconds connectTimeout{10'000};
        std::chrono::milliseconds timeout{30'000};
        std::size_t maxResponseBytes = std::size_t{64} * 1024 * 1024;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId Send(HttpRequest request, HttpCompletion onComplete) override;
    bool Cancel(RequestId id) override;
    void Pump() override;
    std::size_t InFlight() const override { return m_transfers.size(); }

    const Options& GetOptions() const { return m_options; }

    struct Transfer;

private:
    void Finish(Transfer& transfer, int curlCode);
    void Fail(Transfer& transfer, HttpError error);
    void Detach(Transfer& transfer);
    void Deliver(RequestId id);

    Options m_options;
    void* m_multi = nullptr; // CURLM*, kept opaque so that users of this header need no curl headers
    RequestId m_nextId = 1;
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> m_transfers;
    // Finished transfers waiting for their completion, in the order they finished.
    std::vector<RequestId> m_ready;
    std::vector<RequestId> m_delivering;
    bool m_pumping = false;
};

} // namespace orvel::platform::http
