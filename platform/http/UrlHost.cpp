/*
 * Reads a URL's host through libcurl's own parser and decides whether a host is loopback.
 * IsLoopbackHost wraps its argument in a URL and passes it through UrlHost, so it judges the
 * normalised form. Without the library, UrlHost gives null and no host counts as loopback.
 */
#include "platform/http/UrlHost.h"

#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace orvel::platform::http {
namespace {

struct CurlUrlLibrary {
    decltype(&::curl_url) url;
    decltype(&::curl_url_set) url_set;
    decltype(&::curl_url_get) url_get;
    decltype(&::curl_url_cleanup) url_cleanup;
    decltype(&::curl_free) free;
};

const CurlUrlLibrary* LoadCurlUrl() {
    // Initialised once, even with several threads calling. A failed load is remembered too, so it
    // is logged once and not tried again.
    static const std::optional<CurlUrlLibrary> loaded = []() -> std::optional<CurlUrlLibrary> {
        SharedLibrary lib("libcurl.so.4");
        const CurlUrlLibrary curl{
            .url = lib.Find<decltype(&::curl_url)>("curl_url"),
            .url_set = lib.Find<decltype(&::curl_url_set)>("curl_url_set"),
            .url_get = lib.Find<decltype(&::curl_url_get)>("curl_url_get"),
            .url_cleanup = lib.Find<decltype(&::curl_url_cleanup)>("curl_url_cleanup"),
            .free = lib.Find<decltype(&::curl_free)>("curl_free"),
        };
        if (!lib.Complete()) {
            log::Error("[HttpClient] libcurl's URL functions are not available; no host is read");
            return std::nullopt;
        }
        return curl;
    }();
    return loaded ? &*loaded : nullptr;
}

} // namespace

std::optional<std::string> UrlHost(std::string_view url) {
    const CurlUrlLibrary* curl = LoadCurlUrl();
    if (curl == nullptr)
        return std::nullopt;
    CURLU* handle = curl->url();
    if (handle == nullptr)
        return std::nullopt;
    std::optional<std::string> host;
    char* part = nullptr;
    if (curl->url_set(handle, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK &&
        curl->url_get(handle, CURLUPART_HOST, &part, 0) == CURLUE_OK && part != nullptr) {
        // Copied, because libcurl's string is freed just below.
        host = part;
    }
    // Also runs when parsing failed; curl_free accepts null.
    curl->free(part);
    curl->url_cleanup(handle);
    return host;
}

bool IsLoopbackHost(std::string_view name) {
    if (name.empty())
        return false;
    std::string authority(name);
    in6_addr bare{};
    // Without brackets the colons of "::1" would be read as a port separator. "localhost:80" and
    // "[::1]:80" are not bare literals and stay as they are.
    if (inet_pton(AF_INET6, authority.c_str(), &bare) == 1)
        authority = "[" + authority + "]";
    std::optional<std::string> host = UrlHost("http://" + authority + "/");
    if (!host)
        return false;
    // Makes "LocalHost" match the comparison below.
    std::transform(host->begin(), host->end(), host->begin(), [](unsigned char c) { return std::tolower(c); });
    if (*host == "localhost")
        return true;
    if (host->size() > 2 && host->front() == '[' && host->back() == ']') {
        in6_addr v6{};
        return inet_pton(AF_INET6, host->substr(1, host->size() - 2).c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
    }
    // inet_pton takes only the four-part dotted decimal form, which is how libcurl hands back any IPv4
    // number it recognised; a name is not an address.
    in_addr v4{};
    return inet_pton(AF_INET, host->c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

} // namespace orvel::platform::http
