#include "platform/http/CurlHttpClient.h"

#include "platform/core/Log.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace orvel::platform::http {
namespace {

using namespace std::chrono_literals;
using test::Gate;
using test::LoopbackServer;

// What the server saw of the last request, written on its threads.
struct Seen {
    std::mutex mutex;
    std::string method;
    std::string body;
    std::string contentType;
    bool hasContentType = false;
    std::string contentLength;
    std::string userAgent;
    std::string token;

    void Record(const httplib::Request& req) {
        std::lock_guard lock(mutex);
        method = req.method;
        body = req.body;
        hasContentType = req.has_header("Content-Type");
        contentType = req.get_header_value("Content-Type");
        contentLength = req.get_header_value("Content-Length");
        userAgent = req.get_header_value("User-Agent");
        token = req.get_header_value("X-Token");
    }
};

// Pumps until `done` holds, for five seconds at most.
bool PumpUntil(HttpClient& client, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
        client.Pump();
        if (done())
            return true;
        std::this_thread::sleep_for(1ms);
    }
    return done();
}

// Sends and pumps until the completion ran.
HttpResponse Fetch(HttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> result;
    client.Send(std::move(request), [&](HttpResponse r) { result = std::move(r); });
    if (!PumpUntil(client, [&] { return result.has_value(); })) {
        ADD_FAILURE() << "no completion within the bound";
        return HttpResponse::WithError(HttpError::Other);
    }
    return std::move(*result);
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& routes = m_server.Routes();
        routes.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            m_seen.Record(req);
            res.set_header("X-Reply", "abc");
            res.set_content("hello", "text/plain");
        });
        routes.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            m_seen.Record(req);
            res.set_content(req.body, "application/octet-stream");
        });
        routes.Put("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            m_seen.Record(req);
            res.set_content("put:" + req.body, "application/octet-stream");
        });
        routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++m_slowArrivals;
            m_gate.Wait();
            res.set_content("late", "text/plain");
        });
        routes.Get("/fixed", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("size")), 'x'), "application/octet-stream");
        });
        routes.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
            const size_t size = std::stoul(req.get_param_value("size"));
            res.set_chunked_content_provider("application/octet-stream",
                                             [size](size_t offset, httplib::DataSink& sink) {
                                                 if (offset < size) {
                                                     std::string chunk(std::min<size_t>(1024, size - offset), 'y');
                                                     sink.write(chunk.data(), chunk.size());
                                                 } else {
                                                     sink.done();
                                                 }
                                                 return true;
                                             });
        });
        routes.Get("/headers", [](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 40; ++i)
                res.set_header("X-Filler-" + std::to_string(i), std::string(8 * 1024, 'h'));
            res.set_content("small", "text/plain");
        });
        routes.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new"); });
        routes.Get("/new",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("new", "text/plain"); });
        ASSERT_TRUE(m_server.Start());
    }
    void TearDown() override { m_gate.Open(); }

    HttpRequest Get(std::string_view path) const {
        HttpRequest request;
        request.url = m_server.Url(path);
        return request;
    }
    HttpRequest Post(std::string_view path, std::string body) const {
        HttpRequest request = Get(path);
        request.method = HttpMethod::Post;
        request.body = std::move(body);
        return request;
    }

    Gate m_gate;
    Seen m_seen;
    std::atomic<int> m_slowArrivals{0};
    LoopbackServer m_server;
    CurlHttpClient m_client;
};

TEST_F(CurlHttpClientTest, GetReturnsStatusHeadersAndBody) {
    HttpRequest request = Get("/hello");
    request.SetHeader("X-Token", "t-123");
    request.SetHeader("User-Agent", "orvel/brindle.1.2.3.4");

    HttpResponse response = Fetch(m_client, std::move(request));
    EXPECT_TRUE(response.Succeeded()) << response.FailureText();
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.reason, "OK");
    EXPECT_EQ(response.body, "hello");
    EXPECT_EQ(response.Header("x-reply"), "abc");
    EXPECT_EQ(response.Header("Content-Type"), "text/plain");
    std::lock_guard lock(m_seen.mutex);
    EXPECT_EQ(m_seen.token, "t-123");
    EXPECT_EQ(m_seen.userAgent, "orvel/brindle.1.2.3.4");
}

TEST_F(CurlHttpClientTest, BodiesGoOutAsGivenUnderTheirMethod) {
    struct Case {
        const char* name;
        HttpMethod method;
        std::string body;
        const char* contentType; // nullptr: none set
        const char* contentLength;
        const char* answer; // what the echo route puts before the body it saw
    };
    const Case cases[] = {
        {"POST protobuf bytes", HttpMethod::Post, std::string("\x08\x96\x01\x00\xff\x0a\x00z", 8),
         "application/x-protobuf", "8", ""},
        // Without a content type curl would call the bytes a form; they must go out unlabelled.
        {"POST no content type", HttpMethod::Post, "raw", nullptr, "3", ""},
        {"POST empty body", HttpMethod::Post, "", "application/x-protobuf", "0", ""},
        {"PUT binary file", HttpMethod::Put, std::string("\x89PNG\r\n\x1a\n\x00\x01", 10), "image/png", "10", "put:"},
        {"PUT no content type", HttpMethod::Put, "raw", nullptr, "3", "put:"},
        {"PUT empty body", HttpMethod::Put, "", "text/plain", "0", "put:"},
    };
    for (const auto& c : cases) {
        HttpRequest request = Post("/echo", c.body);
        request.method = c.method;
        if (c.contentType)
            request.SetHeader("Content-Type", c.contentType);
        HttpResponse response = Fetch(m_client, std::move(request));
        EXPECT_TRUE(response.Succeeded()) << c.name << ": " << response.FailureText();
        EXPECT_EQ(response.body, c.answer + c.body) << c.name << ": the route of the method answered";
        std::lock_guard lock(m_seen.mutex);
        EXPECT_EQ(m_seen.method, ToString(c.method)) << c.name;
        EXPECT_EQ(m_seen.body, c.body) << c.name;
        EXPECT_EQ(m_seen.hasContentType, c.contentType != nullptr) << c.name << ": " << m_seen.contentType;
        if (c.contentType) {
            EXPECT_EQ(m_seen.contentType, c.contentType) << c.name;
        }
        EXPECT_EQ(m_seen.contentLength, c.contentLength) << c.name;
    }
}

TEST_F(CurlHttpClientTest, PutGoesOutInOnePieceWithItsLength) {
    test::RawListener listener;
    HttpRequest request;
    request.method = HttpMethod::Put;
    request.url = "http://127.0.0.1:" + std::to_string(listener.Port()) + "/bucket/a%20b.png";
    request.body = std::string("\x00png\xff", 5);

    HttpResponse response = Fetch(m_client, std::move(request));
    EXPECT_TRUE(response.Succeeded()) << response.FailureText();

    const std::string received = listener.Received();
    EXPECT_TRUE(received.starts_with("PUT /bucket/a%20b.png HTTP/1.1\r\n")) << received;
    EXPECT_NE(received.find("\r\nContent-Length: 5\r\n"), std::string::npos) << received;
    EXPECT_EQ(received.find("Transfer-Encoding"), std::string::npos) << received;
    EXPECT_EQ(received.find("Expect:"), std::string::npos) << "no 100-continue round trip: " << received;
    EXPECT_TRUE(received.ends_with(std::string("\r\n\r\n\x00png\xff", 9))) << received;
}

TEST_F(CurlHttpClientTest, ErrorStatusIsAResponseNotATransportFailure) {
    HttpResponse response = Fetch(m_client, Get("/missing"));
    EXPECT_TRUE(response.Completed());
    EXPECT_FALSE(response.Succeeded());
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.FailureText(), "HTTP 404 Not Found");
}

TEST_F(CurlHttpClientTest, SlowServerTimesOut) {
    HttpRequest request = Get("/slow");
    request.timeout = 200ms;
    HttpResponse response = Fetch(m_client, std::move(request));
    EXPECT_EQ(response.error, HttpError::Timeout);
    EXPECT_EQ(response.errorText, "Request timed out");
    EXPECT_EQ(response.FailureText(), "Request timed out");
    EXPECT_TRUE(response.body.empty());
}

TEST_F(CurlHttpClientTest, ClosedPortIsRefused) {
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/";
    HttpResponse response = Fetch(m_client, std::move(request));
    EXPECT_EQ(response.error, HttpError::ConnectionRefused);
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.FailureText(), "Connection refused");
}

TEST_F(CurlHttpClientTest, UntrustedCertificateFailsBeforeAnyRequestIsSent) {
    auto tls = LoopbackServer::SelfSignedTls();
    std::atomic<int> served{0};
    tls->Routes().Get("/", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("secret reply", "text/plain");
    });
    ASSERT_TRUE(tls->Start());

    HttpResponse response = Fetch(m_client, [&] {
        HttpRequest request;
        request.url = tls->Url("/");
        return request;
    }());
    EXPECT_EQ(response.error, HttpError::Tls) << response.FailureText();
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(served.load(), 0);
}

TEST_F(CurlHttpClientTest, CompletionsRunOnceAndOnlyFromPump) {
    struct Case {
        const char* name;
        HttpRequest request;
        HttpError error;
    };
    HttpRequest badHeader = Get("/hello");
    badHeader.headers.push_back({"X-Token", "a\r\nX-Injected: 1"});
    HttpRequest fileScheme;
    fileScheme.url = "file:///etc/hostname";
    std::vector<Case> cases;
    cases.push_back({"fetched", Get("/hello"), HttpError::None});
    cases.push_back({"header with a line break", badHeader, HttpError::InvalidRequest});
    cases.push_back({"file scheme", fileScheme, HttpError::InvalidRequest});

    std::vector<int> calls(cases.size(), 0);
    std::vector<HttpError> errors(cases.size(), HttpError::Other);
    for (size_t i = 0; i < cases.size(); ++i) {
        m_client.Send(cases[i].request, [&, i](HttpResponse r) {
            ++calls[i];
            errors[i] = r.error;
        });
        EXPECT_EQ(calls[i], 0) << cases[i].name << " completed inside Send";
    }
    std::this_thread::sleep_for(50ms);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(calls[i], 0) << cases[i].name << " completed without a Pump";

    ASSERT_TRUE(PumpUntil(m_client, [&] { return m_client.InFlight() == 0; }));
    for (int i = 0; i < 3; ++i)
        m_client.Pump();
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(calls[i], 1) << cases[i].name;
        EXPECT_EQ(errors[i], cases[i].error) << cases[i].name;
    }
}

TEST_F(CurlHttpClientTest, CancelEndsARequestInFlightOnTheNextPump) {
    int calls = 0;
    HttpResponse seen;
    RequestId id = m_client.Send(Get("/slow"), [&](HttpResponse r) {
        ++calls;
        seen = std::move(r);
    });
    ASSERT_TRUE(PumpUntil(m_client, [&] { return m_slowArrivals.load() == 1; }));

    EXPECT_TRUE(m_client.Cancel(id));
    EXPECT_FALSE(m_client.Cancel(id)) << "a second cancel does nothing";
    EXPECT_EQ(calls, 0) << "cancel completes on the next Pump, not inside Cancel";
    EXPECT_EQ(m_client.InFlight(), 1u);

    m_client.Pump();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.error, HttpError::Cancelled);
    EXPECT_EQ(m_client.InFlight(), 0u);
    EXPECT_FALSE(m_client.Cancel(id)) << "already completed";
    EXPECT_FALSE(m_client.Cancel(987654));

    m_gate.Open();
    for (int i = 0; i < 20; ++i) {
        m_client.Pump();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(calls, 1) << "the late reply of a cancelled request is not delivered";
}

TEST_F(CurlHttpClientTest, CancelBeforeTheFirstPumpSendsNothing) {
    int calls = 0;
    RequestId id = m_client.Send(Post("/echo", "never"), [&](HttpResponse r) {
        ++calls;
        EXPECT_EQ(r.error, HttpError::Cancelled);
    });
    EXPECT_TRUE(m_client.Cancel(id));
    m_client.Pump();
    EXPECT_EQ(calls, 1);
    // A request that follows reaches the server, so the first one would have too had it been sent.
    EXPECT_TRUE(Fetch(m_client, Get("/hello")).Succeeded());
    std::lock_guard lock(m_seen.mutex);
    EXPECT_TRUE(m_seen.body.empty());
}

TEST_F(CurlHttpClientTest, ResponseSizeIsCapped) {
    struct Case {
        const char* name;
        std::string path;
        size_t cap;
        HttpError error;
        size_t bodySize;
    };
    const Case cases[] = {
        {"declared length over the cap", "/fixed?size=10240", 1024, HttpError::TooLarge, 0},
        {"chunked body over the cap", "/chunked?size=10240", 1024, HttpError::TooLarge, 0},
        {"body exactly at the cap", "/fixed?size=1024", 1024, HttpError::None, 1024},
        {"chunked body at the cap", "/chunked?size=1024", 1024, HttpError::None, 1024},
        {"headers without end", "/headers", 1024, HttpError::TooLarge, 0},
    };
    for (const auto& c : cases) {
        HttpRequest request = Get(c.path);
        request.maxResponseBytes = c.cap;
        HttpResponse response = Fetch(m_client, std::move(request));
        EXPECT_EQ(response.error, c.error) << c.name << ": " << response.FailureText();
        EXPECT_EQ(response.body.size(), c.bodySize) << c.name;
    }

    CurlHttpClient::Options options;
    options.maxResponseBytes = 2048;
    CurlHttpClient small(options);
    EXPECT_EQ(Fetch(small, Get("/fixed?size=4096")).error, HttpError::TooLarge) << "the client's default cap";
    EXPECT_EQ(Fetch(small, Get("/fixed?size=2048")).error, HttpError::None);
}

TEST_F(CurlHttpClientTest, RedirectsAreFollowedOnlyWhenAsked) {
    HttpResponse stay = Fetch(m_client, Get("/old"));
    EXPECT_EQ(stay.status, 302);
    EXPECT_EQ(stay.Header("Location"), "/new");
    EXPECT_FALSE(stay.Succeeded());

    HttpRequest follow = Get("/old");
    follow.followRedirects = true;
    HttpResponse moved = Fetch(m_client, std::move(follow));
    EXPECT_EQ(moved.status, 200);
    EXPECT_EQ(moved.body, "new");
    EXPECT_EQ(moved.Header("Location"), "") << "headers are those of the last response";
}

TEST_F(CurlHttpClientTest, GetCarriesABody) {
    test::RawListener listener;
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(listener.Port()) + "/brindle/mail";
    request.body = std::string("\x0a\x03"
                               "abc\x00\x01",
                               7);
    request.SetHeader("Content-Type", "application/x-protobuf");

    HttpResponse response = Fetch(m_client, std::move(request));
    EXPECT_TRUE(response.Succeeded()) << response.FailureText();
    EXPECT_EQ(response.body, "ok");

    const std::string received = listener.Received();
    EXPECT_TRUE(received.starts_with("GET /brindle/mail HTTP/1.1\r\n")) << received;
    EXPECT_NE(received.find("\r\nContent-Length: 7\r\n"), std::string::npos) << received;
    EXPECT_NE(received.find("\r\nContent-Type: application/x-protobuf\r\n"), std::string::npos) << received;
    EXPECT_TRUE(received.ends_with(std::string("\r\n\r\n\x0a\x03"
                                               "abc\x00\x01",
                                               11)))
        << received;
}

TEST_F(CurlHttpClientTest, LogLinesCarryNoTokens) {
    log::Capture capture;
    HttpRequest request = Post("/echo?token=SECRET-QUERY", "SECRET-BODY");
    request.SetHeader("X-Token", "SECRET-HEADER");
    EXPECT_TRUE(Fetch(m_client, std::move(request)).Succeeded());
    HttpRequest failing;
    failing.url = "http://user:SECRET-PASSWORD@127.0.0.1:" + std::to_string(test::ClosedPort()) + "/x?t=SECRET-QUERY";
    EXPECT_FALSE(Fetch(m_client, std::move(failing)).Succeeded());

    EXPECT_TRUE(capture.Contains("POST 127.0.0.1:" + std::to_string(m_server.Port()) + "/echo 200"));
    EXPECT_TRUE(capture.Contains("failed: Connection refused", log::Level::Warning));
    for (const auto& line : capture.Lines())
        EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
}

TEST_F(CurlHttpClientTest, ConcurrentRequestsEachGetTheirOwnReply) {
    constexpr int kCount = 8;
    std::vector<std::string> bodies(kCount);
    std::vector<RequestId> ids;
    for (int i = 0; i < kCount; ++i)
        ids.push_back(
            m_client.Send(Post("/echo", "body-" + std::to_string(i)), [&, i](HttpResponse r) { bodies[i] = r.body; }));
    EXPECT_EQ(m_client.InFlight(), static_cast<size_t>(kCount));
    ASSERT_TRUE(PumpUntil(m_client, [&] { return m_client.InFlight() == 0; }));
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(bodies[i], "body-" + std::to_string(i));
        for (int j = 0; j < i; ++j)
            EXPECT_NE(ids[i], ids[j]);
    }
}

TEST_F(CurlHttpClientTest, CompletionMaySendAndCancel) {
    std::string second;
    int secondCalls = 0;
    RequestId slow = m_client.Send(Get("/slow"), [&](HttpResponse r) { EXPECT_EQ(r.error, HttpError::Cancelled); });
    m_client.Send(Get("/hello"), [&](HttpResponse) {
        EXPECT_TRUE(m_client.Cancel(slow));
        m_client.Send(Post("/echo", "second"), [&](HttpResponse r) {
            ++secondCalls;
            second = r.body;
        });
        EXPECT_EQ(secondCalls, 0);
    });
    ASSERT_TRUE(PumpUntil(m_client, [&] { return secondCalls == 1; }));
    EXPECT_EQ(second, "second");
    EXPECT_EQ(m_client.InFlight(), 0u);
}

TEST_F(CurlHttpClientTest, ThrowingCompletionIsLoggedAndOthersStillRun) {
    log::Capture capture;
    bool secondRan = false;
    HttpRequest refused;
    refused.url = "file:///x";
    m_client.Send(refused, [](HttpResponse) { throw std::runtime_error("boom"); });
    m_client.Send(refused, [&](HttpResponse) { secondRan = true; });
    m_client.Pump();
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(capture.Contains("threw: boom", log::Level::Error));
}

TEST_F(CurlHttpClientTest, DestroyingTheClientDropsPendingCompletions) {
    int calls = 0;
    {
        CurlHttpClient client;
        client.Send(Get("/slow"), [&](HttpResponse) { ++calls; });
        client.Send(Get("/slow"), [&](HttpResponse) { ++calls; });
        ASSERT_TRUE(PumpUntil(client, [&] { return m_slowArrivals.load() == 2; }));
    }
    m_gate.Open();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace orvel::platform::http
