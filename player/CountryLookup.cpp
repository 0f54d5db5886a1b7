/*
 * Asks a configured web address for the player's country and keeps the first usable answer. The
 * constructor decides once whether lookups can run; Start sends one request at a time and does
 * nothing once a country is known. The reply goes through ParseCountry into a state object that
 * the callback reaches by weak pointer, so a late reply cannot touch a destroyed lookup. A failed
 * or unusable reply leaves the country empty, and a later Start may try again.
 */
#include "player/CountryLookup.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace orvel::player {

namespace {

namespace log = platform::log;
namespace http = platform::http;

bool StartsWithHttps(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    // The scheme alone, with nothing after it, is refused too.
    if (url.size() <= scheme.size()) {
        return false;
    }
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) {
            return false;
        }
    }
    return true;
}

// Printable text without control characters, 1 to `limit` characters (UTF-8 code points).
bool IsPlainText(std::string_view text, size_t limit) {
    size_t characters = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "é" (C3 A9) is
        // two bytes but one character.
        if ((byte & 0xC0) != 0x80) {
            ++characters;
        }
    }
    return characters >= 1 && characters <= limit;
}

} // namespace

CountryLookup::CountryLookup(http::HttpClient* http, std::string url) : m_http(http), m_url(std::move(url)) {
    if (m_url.empty()) {
        return;
    }
    if (!StartsWithHttps(m_url)) {
        log::Warning("[PlayerData] geo_lookup_url is not an https address: no country lookup");
        return;
    }
    // An empty or refused address returns before this line, and a null client ends here, so Start
    // can use m_http without testing it.
    m_usable = m_http != nullptr;
}

CountryLookup::~CountryLookup() {
    if (InFlight() && m_http != nullptr) {
        m_http->Cancel(m_state->request);
    }
}

void CountryLookup::Start() {
    if (!m_usable || InFlight() || !m_state->country.empty()) {
        return;
    }
    http::HttpRequest request;
    request.method = http::HttpMethod::Get;
    request.url = m_url;
    request.timeout = kTimeout;
    request.connectTimeout = kTimeout;
    // The callback captures only this weak pointer, not `this`; once the state is gone, lock
    // returns null and the reply is dropped.
    std::weak_ptr<State> weak = m_state;
    m_state->request = m_http->Send(std::move(request), [weak](http::HttpResponse response) {
        const std::shared_ptr<State> state = weak.lock();
        if (!state) {
            return;
        }
        // Cleared before the outcome is looked at, so the finished request's id is not kept on
        // failure either.
        state->request = http::kNoRequest;
        if (!response.Succeeded()) {
            log::Info("[PlayerData] country lookup failed: {}", response.FailureText());
            return;
        }
        if (std::optional<std::string> country = ParseCountry(response.body)) {
            state->country = std::move(*country);
            log::Debug("InitCountry {}", state->country);
        }
    });
}

std::optional<std::string> CountryLookup::ParseCountry(std::string_view body) {
    // With exceptions turned off, malformed JSON comes back as a discarded value, tested next.
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) {
        log::Info("[PlayerData] the country lookup's answer is not a JSON object");
        return std::nullopt;
    }
    // For example, {"data":{"location":["Canada","Ontario"]}} yields "Canada".
    const auto data = answer.find("data");
    if (data == answer.end() || !data->is_object()) {
        return std::nullopt;
    }
    const auto location = data->find("location");
    // The empty test must come before front(), which is undefined on an empty array.
    if (location == data->end() || !location->is_array() || location->empty()) {
        return std::nullopt;
    }
    const nlohmann::json& first = location->front();
    // The type is tested first because get_ref throws when the value is not a string.
    if (!first.is_string() || !IsPlainText(first.get_ref<const std::string&>(), kMaxCountryCharacters)) {
        log::Warning("[PlayerData] the country lookup's first location entry is not plain text of at most {} "
                     "characters; ignored",
                     kMaxCountryCharacters);
        return std::nullopt;
    }
    return first.get<std::string>();
}

} // namespace orvel::player
