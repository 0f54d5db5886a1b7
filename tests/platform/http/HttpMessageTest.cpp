#include "platform/http/CurlErrors.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cerrno>

namespace orvel::platform::http {
namespace {

TEST(HttpLogTarget, KeepsHostAndPathOnly) {
    struct Case {
        const char* url;
        const char* target;
    };
    const Case cases[] = {
        {"http://game.test/brindle/entergame", "game.test/brindle/entergame"},
        {"https://user:secret@cdn.test:8443/android/VersionConfig.json?token=abc#top",
         "cdn.test:8443/android/VersionConfig.json"},
        {"http://game.test", "game.test"},
        {"http://game.test?session=abc@def", "game.test"},
        {"game.test/pb/v1/handle?k=v", "game.test/pb/v1/handle"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogTarget(c.url), c.target) << c.url;
}

TEST(HttpHeaders, LookUpAndReplaceWithoutCase) {
    HttpRequest request;
    request.SetHeader("Content-Type", "text/plain");
    request.SetHeader("content-type", "application/x-protobuf");
    request.SetHeader("User-Agent", "orvel/brindle.1.0.0");
    ASSERT_EQ(request.headers.size(), 2u);
    EXPECT_EQ(request.headers[0].name, "Content-Type");
    EXPECT_EQ(request.Header("CONTENT-TYPE"), "application/x-protobuf");
    EXPECT_EQ(request.Header("Accept"), "");

    HttpResponse response;
    response.headers = {{"X-Reply", "first"}, {"x-reply", "second"}};
    EXPECT_EQ(response.Header("x-REPLY"), "first");
}

TEST(HttpResponseText, FailureTextNamesTheTransportErrorOrTheStatus) {
    struct Case {
        HttpResponse response;
        bool succeeded;
        const char* text;
    };
    auto withReason = [](int status, const char* reason) {
        auto r = HttpResponse::WithStatus(status);
        r.reason = reason;
        return r;
    };
    const Case cases[] = {
        {HttpResponse::WithStatus(200, "x"), true, ""},
        {HttpResponse::WithStatus(204), true, ""},
        {withReason(404, "Not Found"), false, "HTTP 404 Not Found"},
        {HttpResponse::WithStatus(500), false, "HTTP 500"},
        {withReason(302, "Found"), false, "HTTP 302 Found"},
        {HttpResponse::WithError(HttpError::Timeout), false, "Request timed out"},
        {HttpResponse::WithError(HttpError::ConnectionRefused), false, "Connection refused"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.response.Succeeded(), c.succeeded) << c.text;
        EXPECT_EQ(c.response.FailureText(), c.text);
    }
    // A transport failure never passes for a response, whatever status came before it.
    auto partial = HttpResponse::WithError(HttpError::TooLarge);
    partial.status = 200;
    EXPECT_FALSE(partial.Completed());
    EXPECT_FALSE(partial.Succeeded());
}

TEST(CurlErrors, MapCurlResultsToErrors) {
    struct Case {
        CURLcode code;
        long osErrno;
        HttpError error;
    };
    const Case cases[] = {
        {CURLE_OK, 0, HttpError::None},
        {CURLE_OPERATION_TIMEDOUT, 0, HttpError::Timeout},
        {CURLE_COULDNT_RESOLVE_HOST, 0, HttpError::DnsFailure},
        {CURLE_COULDNT_CONNECT, ECONNREFUSED, HttpError::ConnectionRefused},
        {CURLE_COULDNT_CONNECT, ENETUNREACH, HttpError::ConnectionFailed},
        {CURLE_COULDNT_CONNECT, EHOSTUNREACH, HttpError::ConnectionFailed},
        {CURLE_RECV_ERROR, ECONNRESET, HttpError::ConnectionFailed},
        {CURLE_GOT_NOTHING, 0, HttpError::ConnectionFailed},
        {CURLE_PEER_FAILED_VERIFICATION, 0, HttpError::Tls},
        {CURLE_SSL_CONNECT_ERROR, 0, HttpError::Tls},
        {CURLE_FILESIZE_EXCEEDED, 0, HttpError::TooLarge},
        {CURLE_UNSUPPORTED_PROTOCOL, 0, HttpError::InvalidRequest},
        {CURLE_URL_MALFORMAT, 0, HttpError::InvalidRequest},
        {CURLE_WRITE_ERROR, 0, HttpError::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyCurlResult(c.code, c.osErrno), c.error) << curl_easy_strerror(c.code);
}

} // namespace
} // namespace orvel::platform::http
