#pragma once
// What a caller hands to an `HttpClient`: method, address, headers, raw body bytes and per-request limits.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::http {

enum class HttpMethod { Get = 0, Post = 1, Put = 2 };

// "GET", "POST" or "PUT".
std::string_view ToString(HttpMethod method);

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    // Full address with scheme ("http://host:port/path?query"). Only http and https are fetched.
    std::string url;
    // Sent in this order. A header whose name or value holds CR or LF fails the request (no header injection).
    // A POST or PUT without "Content-Type" goes out without one (no implicit form encoding).
    std::vector<HttpHeader> headers;
    // Raw bytes. Sent whenever non-empty, also with GET (the game API has GET requests that carry a
    // serialized message); a POST or PUT with an empty body sends "Content-Length: 0".
    std::string body;

    // Zero means the client's default. The total time-out covers the whole exchange, connecting included.
    std::chrono::milliseconds connectTimeout{0};
    std::chrono::milliseconds timeout{0};
    // Cap on the response body in bytes; zero means the client's default. Larger bodies fail as TooLarge.
    std::size_t maxResponseBytes = 0;
    // Redirects come back as the 3xx response unless this is set.
    bool followRedirects = false;

    // Replaces the value of a header already present (names compare without case), else appends it.
    void SetHeader(std::string_view name, std::string_view value);
    // Value of the first header with this name (without case), or empty.
    std::string_view Header(std::string_view name) const;
};

// "host[:port]/path" of an address: no scheme, user info, query or fragment, so that a log line never shows
// credentials or tokens carried in the address.
std::string LogTarget(std::string_view url);

// Header names compare without case (ASCII).
bool HeaderNameEquals(std::string_view a, std::string_view b);

} // namespace orvel::platform::http
