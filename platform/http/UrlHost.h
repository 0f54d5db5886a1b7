#pragma once
// The host part of a URL, as libcurl's URL parser reads it (the host the transfer would connect to):
// lower-case names stay as written, IPv4 numbers come back in dotted decimal ("0x7f.1" -> "127.0.0.1"),
// IPv6 literals in brackets ("[::1]").
//
//   UrlHost("http://127.0.0.1:8080/x")   // "127.0.0.1"
//   UrlHost("http://[::1]:8080")         // "[::1]"
//   UrlHost("http://a b")                // nullopt: libcurl refuses the URL
//
// libcurl is opened on the first call. Any thread.

#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::http {

// Null when libcurl is missing or does not accept `url`.
std::optional<std::string> UrlHost(std::string_view url);

// Whether `host` ("name", "name:port", "[v6]:port" or a bare IPv6 literal) is a loopback address: an IPv4
// literal in 127.0.0.0/8, the IPv6 "::1" or "localhost". Only these may go without TLS; a name that only
// looks like one ("127.example.com") does not count.
bool IsLoopbackHost(std::string_view host);

} // namespace orvel::platform::http
