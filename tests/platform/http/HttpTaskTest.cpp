#include "platform/http/HttpTask.h"

#include "platform/core/Engine.h"
#include "platform/http/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace orvel::platform::http {
namespace {

constexpr const char* kUrl = "http://game.test/brindle/entergame";

struct Outcome {
    std::optional<HttpResponse> response;
    int64_t frame = -1;
    int live = 0; // frames of Fetch still alive
};

struct Alive {
    explicit Alive(int* live) : m_live(live) { ++*m_live; }
    Alive(const Alive&) = delete;
    ~Alive() { --*m_live; }
    int* m_live;
};

HttpRequest Post(std::string body) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = kUrl;
    request.body = std::move(body);
    return request;
}

Task<void> Fetch(HttpClient* client, HttpRequest request, Outcome* outcome, RequestId* id) {
    Alive alive(&outcome->live);
    HttpResponse response = co_await SendAsync(*client, std::move(request), id);
    outcome->frame = Engine::Current()->GetTime().FrameCount();
    outcome->response = std::move(response);
}

class HttpTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_http = std::make_unique<FakeHttpClient>();
        m_engine.AddFrameHook(FramePhase::AfterUpdate, [this] {
            m_pumpFrame = m_engine.GetTime().FrameCount();
            if (m_http)
                m_http->Pump();
        });
    }

    Engine m_engine;
    std::unique_ptr<FakeHttpClient> m_http;
    int64_t m_pumpFrame = -1;
};

TEST_F(HttpTaskTest, ResumesWithTheResponseInTheFrameThatPumpedIt) {
    m_http->Script(HttpMethod::Post, kUrl, HttpResponse::WithStatus(200, "reply"));
    Outcome outcome;
    Task<void> flow = Fetch(m_http.get(), Post("request"), &outcome, nullptr);
    EXPECT_FALSE(outcome.response.has_value()) << "never inside the send";
    ASSERT_EQ(m_http->Requests().size(), 1u);
    EXPECT_EQ(m_http->Requests()[0].body, "request");

    m_engine.RunFrame();
    ASSERT_TRUE(outcome.response.has_value());
    EXPECT_EQ(outcome.response->body, "reply");
    EXPECT_EQ(outcome.frame, m_pumpFrame);
    EXPECT_TRUE(flow.IsCompleted());
    EXPECT_FALSE(flow.IsFaulted());
}

TEST_F(HttpTaskTest, FailuresAreValuesNotExceptions) {
    m_http->ScriptOnce(HttpMethod::Post, kUrl, HttpResponse::WithError(HttpError::Timeout));
    m_http->ScriptOnce(HttpMethod::Post, kUrl, HttpResponse::WithStatus(503));
    Outcome timedOut, unavailable;
    Task<void> a = Fetch(m_http.get(), Post("a"), &timedOut, nullptr);
    Task<void> b = Fetch(m_http.get(), Post("b"), &unavailable, nullptr);
    m_engine.RunFrame();
    ASSERT_TRUE(timedOut.response && unavailable.response);
    EXPECT_EQ(timedOut.response->error, HttpError::Timeout);
    EXPECT_EQ(unavailable.response->FailureText(), "HTTP 503");
    EXPECT_FALSE(a.IsFaulted());
    EXPECT_FALSE(b.IsFaulted());
}

TEST_F(HttpTaskTest, CancelThroughTheIdEndsTheTaskWithCancelled) {
    m_http->HoldReplies(true);
    Outcome outcome;
    RequestId id = kNoRequest;
    Task<void> flow = Fetch(m_http.get(), Post("x"), &outcome, &id);
    ASSERT_NE(id, kNoRequest);
    m_engine.RunFrames(3);
    EXPECT_FALSE(outcome.response.has_value());
    EXPECT_TRUE(m_http->Cancel(id));
    m_engine.RunFrame();
    ASSERT_TRUE(outcome.response.has_value());
    EXPECT_EQ(outcome.response->error, HttpError::Cancelled);
}

TEST_F(HttpTaskTest, ClientGoneBeforeTheReplyAbandonsTheFlow) {
    m_http->HoldReplies(true);
    Outcome outcome;
    Task<void> flow = Fetch(m_http.get(), Post("x"), &outcome, nullptr);
    EXPECT_EQ(outcome.live, 1);
    m_http.reset();
    m_engine.RunFrames(2);
    EXPECT_FALSE(outcome.response.has_value());
    EXPECT_EQ(outcome.live, 0) << "the suspended frame is destroyed, not leaked";
    EXPECT_FALSE(flow.IsCompleted());
}

} // namespace
} // namespace orvel::platform::http
