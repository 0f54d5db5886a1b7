#pragma once
// What a request ends with: a transport outcome and, when a response arrived, its status, headers and body.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/HttpRequest.h"

namespace orvel::platform::http {

// How a request failed before a complete response arrived. None means a response arrived (of any status).
enum class HttpError {
    None = 0,
    Timeout = 1,           // the connect or the total time-out ran out
    DnsFailure = 2,        // the host name did not resolve
    ConnectionRefused = 3, // nothing listens on the port
    ConnectionFailed = 4,  // unreachable host, reset or closed connection, nothing received
    Tls = 5,               // TLS handshake or certificate verification failed
    TooLarge = 6,          // the response exceeded the size cap
    Cancelled = 7,         // `HttpClient::Cancel`
    InvalidRequest = 8,    // bad address, unsupported scheme, malformed header
    Other = 9,
};

std::string_view ToString(HttpError error);
// The short, stable text that goes with an error ("Request timed out"); empty for None.
std::string_view DefaultErrorText(HttpError error);

struct HttpResponse {
    HttpError error = HttpError::None;
    // Why the transport failed; empty when `error` is None.
    std::string errorText;
    // HTTP status code, 0 when no response arrived.
    int status = 0;
    // Reason phrase of the status line ("Not Found"); empty for HTTP/2.
    std::string reason;
    // In arrival order, names as the server wrote them. With redirects followed: those of the last response.
    std::vector<HttpHeader> headers;
    std::string body;
    // From the send to the moment the client noticed the end (so up to one frame late).
    std::chrono::milliseconds elapsed{0};

    // A response arrived, whatever its status.
    bool Completed() const { return error == HttpError::None; }
    // A response arrived with a 2xx status.
    bool Succeeded() const { return Completed() && status >= 200 && status < 300; }
    // Value of the first header with this name (without case), or empty.
    std::string_view Header(std::string_view name) const;
    // Empty on success; otherwise the transport's error text, or "HTTP 404 Not Found" for a status that is
    // not 2xx. This is the text callers hand on as "the HTTP client's error text".
    std::string FailureText() const;

    // Builders for fakes and tests.
    static HttpResponse WithStatus(int status, std::string body = {});
    static HttpResponse WithError(HttpError error);
};

} // namespace orvel::platform::http
