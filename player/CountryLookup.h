#pragma once
// The device's country, asked of an IP-geolocation service once per process until it answers.
//
//   CountryLookup lookup(&http, settings.geoLookupUrl);   // "https://geo.example.com/ip" or empty
//   lookup.Start();                                       // at most one request in flight
//   ... http.Pump() on later frames ...
//   lookup.Country();                                     // empty until an answer named a country
//
// The service is only the one the settings name, only over https, with a 5 s time-out; with no address no
// request is ever made. Its answer is JSON with the country as the first entry of `data.location`; an entry
// that is not plain text of at most 64 characters is ignored and logged. A failed lookup changes nothing;
// the next Start asks again. Destroying the lookup cancels its request; the HTTP client must outlive it.
// Main thread only.

#include "platform/http/HttpClient.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::player {

class CountryLookup {
public:
    static constexpr std::chrono::milliseconds kTimeout{5000};
    static constexpr size_t kMaxCountryCharacters = 64;

    CountryLookup(platform::http::HttpClient* http, std::string url);
    ~CountryLookup();
    CountryLookup(const CountryLookup&) = delete;
    CountryLookup& operator=(const CountryLookup&) = delete;

    // Sends a request unless one is in flight, the country is known, or there is no usable address.
    void Start();
    const std::string& Country() const { return m_state->country; }
    bool InFlight() const { return m_state->request != platform::http::kNoRequest; }

    // The country of an answer, or nothing (logged when an entry is there but unusable).
    static std::optional<std::string> ParseCountry(std::string_view body);

private:
    struct State {
        std::string country;
        platform::http::RequestId request = platform::http::kNoRequest;
    };

    platform::http::HttpClient* m_http;
    std::string m_url;
    bool m_usable = false;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace orvel::player
