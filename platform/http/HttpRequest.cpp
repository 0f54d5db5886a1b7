/*
 * Header lookup and replacement by case-blind name, plus the text forms of a request used in log
 * lines. SetHeader and Header both compare through HeaderNameEquals, so they agree on which entry
 * is the first match.
 */
#include "platform/http/HttpRequest.h"

namespace orvel::platform::http {

std::string_view ToString(HttpMethod method) {
    switch (method) {
    case HttpMethod::Get:
        return "GET";
    case HttpMethod::Post:
        return "POST";
    case HttpMethod::Put:
        return "PUT";
    }
    return "GET";
}

bool HeaderNameEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        // Folds only A to Z, independent of the locale: "Content-Type" equals "content-type",
        // other bytes must match exactly.
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

void HttpRequest::SetHeader(std::string_view name, std::string_view value) {
    for (auto& header : headers) {
        if (HeaderNameEquals(header.name, name)) {
            // Keeps the entry's position and the spelling of its name; later duplicates stay
            // untouched.
            header.value = value;
            return;
        }
    }
    headers.push_back({std::string(name), std::string(value)});
}

std::string_view HttpRequest::Header(std::string_view name) const {
    for (const auto& header : headers) {
        if (HeaderNameEquals(header.name, name))
            return header.value;
    }
    return {};
}

std::string LogTarget(std::string_view url) {
    if (auto scheme = url.find("://"); scheme != std::string_view::npos)
        url.remove_prefix(scheme + 3);
    // Cut before the search for the slash, since a query may hold "/" or "@" itself.
    // "user:pw@host:80/a?t=1" becomes "user:pw@host:80/a" here and "host:80/a" at the end.
    if (auto tail = url.find_first_of("?#"); tail != std::string_view::npos)
        url = url.substr(0, tail);
    auto slash = url.find('/');
    std::string_view authority = url.substr(0, slash);
    std::string_view path = slash == std::string_view::npos ? std::string_view{} : url.substr(slash);
    // Searches the authority only, so an "@" in the path survives.
    if (auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    std::string target;
    target.reserve(authority.size() + path.size());
    target.append(authority).append(path);
    return target;
}

} // namespace orvel::platform::http
