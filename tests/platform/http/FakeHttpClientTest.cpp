#include "platform/http/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::platform::http {
namespace {

constexpr const char* kEnter = "http://game.test/brindle/entergame";
constexpr const char* kVersion = "http://cdn.test/android/VersionConfig.json";

HttpRequest Request(HttpMethod method, std::string url, std::string body = {}) {
    HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    request.body = std::move(body);
    return request;
}

// Collects completions in the order they ran.
struct Replies {
    std::vector<HttpResponse> got;
    HttpCompletion Add() {
        return [this](HttpResponse r) { got.push_back(std::move(r)); };
    }
};

TEST(FakeHttpClient, ScriptedReplyCompletesOnTheNextPumpNotInSend) {
    FakeHttpClient http;
    http.Script(HttpMethod::Post, kEnter, HttpResponse::WithStatus(200, "reply-bytes"));
    Replies replies;
    http.Send(Request(HttpMethod::Post, kEnter, "request-bytes"), replies.Add());
    EXPECT_TRUE(replies.got.empty());
    EXPECT_EQ(http.InFlight(), 1u);

    http.Pump();
    ASSERT_EQ(replies.got.size(), 1u);
    EXPECT_TRUE(replies.got[0].Succeeded());
    EXPECT_EQ(replies.got[0].body, "reply-bytes");
    EXPECT_EQ(http.InFlight(), 0u);
    http.Pump();
    EXPECT_EQ(replies.got.size(), 1u);
}

TEST(FakeHttpClient, RepliesMatchMethodAndExactUrl) {
    FakeHttpClient http;
    http.Script(HttpMethod::Get, kVersion, HttpResponse::WithStatus(200, "{}"));
    Replies replies;
    http.Send(Request(HttpMethod::Get, kVersion), replies.Add());
    http.Send(Request(HttpMethod::Post, kVersion), replies.Add());
    http.Send(Request(HttpMethod::Get, std::string(kVersion) + "?v=2"), replies.Add());
    http.Pump();
    ASSERT_EQ(replies.got.size(), 3u);
    EXPECT_EQ(replies.got[0].body, "{}");
    EXPECT_EQ(replies.got[1].error, HttpError::ConnectionRefused) << "unscripted: as if no server ran";
    EXPECT_EQ(replies.got[2].error, HttpError::ConnectionRefused);

    http.SetUnscriptedReply(HttpResponse::WithStatus(404));
    http.Send(Request(HttpMethod::Post, kVersion), replies.Add());
    http.Pump();
    EXPECT_EQ(replies.got.back().status, 404);

    // A PUT is its own method: a GET script does not answer it.
    http.Script(HttpMethod::Put, kVersion, HttpResponse::WithStatus(200, "stored"));
    http.Send(Request(HttpMethod::Put, kVersion, "file"), replies.Add());
    http.Send(Request(HttpMethod::Put, kEnter, "file"), replies.Add());
    http.Pump();
    ASSERT_EQ(replies.got.size(), 6u);
    EXPECT_EQ(replies.got[4].body, "stored");
    EXPECT_EQ(replies.got[5].status, 404);
    EXPECT_EQ(http.CountRequests(HttpMethod::Put, kVersion), 1u);
    EXPECT_EQ(http.Requests()[4].body, "file");
}

TEST(FakeHttpClient, OneShotRepliesComeFirstInOrderThenTheStandingOne) {
    FakeHttpClient http;
    http.Script(HttpMethod::Get, kVersion, HttpResponse::WithStatus(200, "standing"));
    http.ScriptOnce(HttpMethod::Get, kVersion, HttpResponse::WithError(HttpError::Timeout));
    http.ScriptOnce(HttpMethod::Get, kVersion, HttpResponse::WithStatus(500));
    Replies replies;
    for (int i = 0; i < 4; ++i)
        http.Send(Request(HttpMethod::Get, kVersion), replies.Add());
    http.Pump();
    ASSERT_EQ(replies.got.size(), 4u);
    EXPECT_EQ(replies.got[0].error, HttpError::Timeout);
    EXPECT_EQ(replies.got[0].FailureText(), "Request timed out");
    EXPECT_EQ(replies.got[1].status, 500);
    EXPECT_EQ(replies.got[2].body, "standing");
    EXPECT_EQ(replies.got[3].body, "standing");
}

TEST(FakeHttpClient, RecordsEveryRequest) {
    FakeHttpClient http;
    HttpRequest request = Request(HttpMethod::Post, kEnter, std::string("\x08\x01\x00", 3));
    request.SetHeader("Content-Type", "application/x-protobuf");
    http.Send(request, nullptr);
    http.Send(Request(HttpMethod::Get, kVersion), nullptr);
    http.Send(Request(HttpMethod::Post, kEnter), nullptr);

    ASSERT_EQ(http.Requests().size(), 3u);
    EXPECT_EQ(http.Requests()[0].body, std::string("\x08\x01\x00", 3));
    EXPECT_EQ(http.Requests()[0].Header("content-type"), "application/x-protobuf");
    EXPECT_EQ(http.CountRequests(HttpMethod::Post, kEnter), 2u);
    EXPECT_EQ(http.CountRequests(HttpMethod::Get, kEnter), 0u);
    http.Pump(); // completions without a callback are fine
    EXPECT_EQ(http.InFlight(), 0u);
    http.ClearRequests();
    EXPECT_TRUE(http.Requests().empty());
}

TEST(FakeHttpClient, CancelDeliversCancelledOnTheNextPump) {
    FakeHttpClient http;
    http.Script(HttpMethod::Get, kVersion, HttpResponse::WithStatus(200, "x"));
    Replies replies;
    RequestId id = http.Send(Request(HttpMethod::Get, kVersion), replies.Add());
    EXPECT_TRUE(http.Cancel(id));
    EXPECT_FALSE(http.Cancel(id));
    EXPECT_TRUE(replies.got.empty());
    http.Pump();
    ASSERT_EQ(replies.got.size(), 1u);
    EXPECT_EQ(replies.got[0].error, HttpError::Cancelled);
    EXPECT_FALSE(http.Cancel(id));
    EXPECT_FALSE(http.Cancel(12345));
}

TEST(FakeHttpClient, HeldRepliesStayInFlightButCancelsStillComplete) {
    FakeHttpClient http;
    http.HoldReplies(true);
    Replies replies;
    http.Send(Request(HttpMethod::Post, kEnter), replies.Add());
    RequestId second = http.Send(Request(HttpMethod::Post, kEnter), replies.Add());
    for (int i = 0; i < 3; ++i)
        http.Pump();
    EXPECT_TRUE(replies.got.empty());
    EXPECT_EQ(http.InFlight(), 2u);

    http.Cancel(second);
    http.Pump();
    ASSERT_EQ(replies.got.size(), 1u);
    EXPECT_EQ(replies.got[0].error, HttpError::Cancelled);

    http.HoldReplies(false);
    http.Pump();
    ASSERT_EQ(replies.got.size(), 2u);
    EXPECT_EQ(replies.got[1].error, HttpError::ConnectionRefused);
}

TEST(FakeHttpClient, RequestsSentFromACompletionWaitForTheNextPump) {
    FakeHttpClient http;
    http.Script(HttpMethod::Get, kVersion, HttpResponse::WithStatus(200, "v"));
    int chained = 0;
    http.Send(Request(HttpMethod::Get, kVersion),
              [&](HttpResponse) { http.Send(Request(HttpMethod::Get, kVersion), [&](HttpResponse) { ++chained; }); });
    http.Pump();
    EXPECT_EQ(chained, 0);
    EXPECT_EQ(http.InFlight(), 1u);
    http.Pump();
    EXPECT_EQ(chained, 1);
}

} // namespace
} // namespace orvel::platform::http
