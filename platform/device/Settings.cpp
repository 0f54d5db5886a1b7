/*
 * Turns JSON text into a Settings value that starts as the defaults and is overwritten one member
 * at a time. ResolveSettingsPath chooses the path and the `required` flag, Load reads that file
 * and hands its text to Parse, and Parse looks up each top-level key in the ForEachField table and
 * converts its value with ReadValue. Problems go to the log and are not returned, so a caller
 * cannot tell defaults after a failure from defaults by choice.
 */
#include "platform/device/Settings.h"

#include "platform/core/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <type_traits>

// ORVEL_DEFAULT_AES_KEY comes from the build (platform/device/CMakeLists.txt).

namespace orvel::platform::device {
namespace {

using nlohmann::json;

constexpr size_t kAesKeySize = 16;

// The one table of settings and their JSON keys.
template <class Field> void ForEachField(Settings& s, Field&& field) {
    // Each call passes the member with its own type, which selects the ReadValue branch. Parse
    // stops at the first matching name, so a name listed twice would reach only its first member.
    field("game_host", s.gameHost);
    field("test_game_host", s.testGameHost);
    field("account_host", s.accountHost);
    field("allowed_host_suffixes", s.allowedHostSuffixes);
    field("content_url", s.contentUrl);
    field("product", s.product);
    field("aes_key", s.aesKey);
    field("log_level", s.logLevel);
    field("sdk", s.sdk);
    field("services", s.services);
    field("hyperlink_schemes", s.hyperlinkSchemes);
    field("store_link", s.storeLink);
    field("social_page_link", s.socialPageLink);
    field("web_site", s.webSite);
    field("geo_lookup_url", s.geoLookupUrl);
    field("object_storage_suffix", s.objectStorageSuffix);
    field("object_storage_public_key", s.objectStoragePublicKey);
    field("object_storage_private_key", s.objectStoragePrivateKey);
    field("replay_git_address", s.replayGitAddress);
    field("replay_git_project", s.replayGitProject);
    field("replay_git_token", s.replayGitToken);
    field("texture_budget_mb", s.textureBudgetMb);
}

// The match is exact: "Debug" or "warn" gives nullopt, which ReadValue reports as a bad value.
std::optional<log::Level> LevelFromText(std::string_view text) {
    if (text == "debug")
        return log::Level::Debug;
    if (text == "info")
        return log::Level::Info;
    if (text == "warning")
        return log::Level::Warning;
    if (text == "error")
        return log::Level::Error;
    return std::nullopt;
}

// Reads one value into `out`. On a bad value, returns what was expected and leaves `out` as it was.
// Messages never quote the value: it may be a secret.
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// The member's type picks one branch at compile time. The result is nullopt on success; a problem
// text is a string literal, so the returned view stays valid.
template <class T> std::optional<std::string_view> ReadValue(const json& v, T& out, std::string_view origin) {
    if constexpr (IsOptional<T>::value) {
        // Reading into a temporary keeps the optional as it was on a bad value: "log_level":
        // "verbose" leaves logLevel unset.
        typename T::value_type value{};
        if (auto problem = ReadValue(v, value, origin))
            return problem;
        out = std::move(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string())
            return "must be a text";
        out = v.get<std::string>();
    } else if constexpr (std::is_same_v<T, Secret>) {
        if (!v.is_string())
            return "must be a text";
        out = Secret(v.get<std::string>());
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean())
            return "must be true or false";
        out = v.get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        // The unsigned test covers values beyond int64: 18446744073709551615 read as int64 becomes
        // -1 and passes the first two range checks, and only the last comparison rejects it. A
        // number written 64.0 is stored as floating point and is refused as well.
        if (!v.is_number_integer() || v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
            v.get<std::int64_t>() > std::numeric_limits<int>::max() ||
            (v.is_number_unsigned() && v.get<std::uint64_t>() > std::numeric_limits<int>::max()))
            return "must be a whole number";
        out = v.get<int>();
    } else if constexpr (std::is_same_v<T, log::Level>) {
        // get_ref throws when the value is not a string, so the type is tested first.
        auto level = v.is_string() ? LevelFromText(v.get_ref<const std::string&>()) : std::nullopt;
        if (!level)
            return "must be \"debug\", \"info\", \"warning\" or \"error\"";
        out = *level;
    } else if constexpr (std::is_same_v<T, std::map<std::string, std::string, std::less<>>>) {
        if (!v.is_object())
            return "must be an object of texts";
        // Replaces the member's map as a whole, with no merging. A bad entry costs only itself:
        // {"a": "1", "b": 2} gives a map holding just "a".
        T read;
        for (const auto& [key, value] : v.items()) {
            if (!value.is_string()) {
                log::Warning("[Settings] {}: entry \"{}\" must be a text; ignored", origin, key);
                continue;
            }
            read[key] = value.template get<std::string>();
        }
        out = std::move(read);
    } else {
        // The condition depends on T, so it fires only when a table member has a type without a
        // branch above.
        static_assert(!sizeof(T), "no reader for this setting's type");
    }
    return std::nullopt;
}

} // namespace

Secret DefaultAesKey() {
    return Secret(ORVEL_DEFAULT_AES_KEY);
}

// An absent name and an empty value look the same here. The view points into the map, so it must
// not outlive this Settings or a change to the entry.
std::string_view Settings::Sdk(std::string_view name) const {
    auto it = sdk.find(name);
    return it == sdk.end() ? std::string_view() : std::string_view(it->second);
}

// Unlike Sdk, this tells an absent entry from one present with an empty text. The view has the
// same lifetime limit.
std::optional<std::string_view> Settings::Service(std::string_view name) const {
    auto it = services.find(name);
    return it == services.end() ? std::nullopt : std::optional<std::string_view>(it->second);
}

std::vector<std::string> Settings::AllowedHostSuffixes() const {
    std::vector<std::string> suffixes;
    std::string_view rest = allowedHostSuffixes;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        // For "example.com, example.net" the comma is at 11: the first entry is "example.com" and
        // the rest " example.net". The next search finds no comma, so substr takes everything left
        // and the rest becomes empty, ending the loop.
        std::string_view entry = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t'))
            entry.remove_prefix(1);
        while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t'))
            entry.remove_suffix(1);
        // Doubled or trailing commas leave empty entries; kept, an empty suffix would match the
        // end of every host name.
        if (!entry.empty())
            suffixes.emplace_back(entry);
    }
    return suffixes;
}

Settings Settings::Parse(std::string_view text, std::string_view origin) {
    Settings settings;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // Only the position: the parser's own message quotes the text around the error, which may be a key.
        log::Error("[Settings] {} is not valid JSON (error at byte {}); using the defaults", origin, e.byte);
        return settings;
    } catch (const json::exception&) {
        // A number beyond the range of a double ("1e999") is refused by the parser as out of range.
        log::Error("[Settings] {} holds a number out of range; using the defaults", origin);
        return settings;
    }
    // items() also walks arrays, giving indexes as keys, so other JSON types must be turned away
    // before the loop.
    if (!root.is_object()) {
        log::Error("[Settings] {} is not a JSON object; using the defaults", origin);
        return settings;
    }

    for (const auto& [key, value] : root.items()) {
        bool known = false;
        ForEachField(settings, [&, &key = key, &value = value](std::string_view name, auto& member) {
            if (known || name != key)
                return;
            // Set before the value is read, so a known key with a bad value is not reported as
            // unknown too.
            known = true;
            if (auto problem = ReadValue(value, member, origin))
                log::Warning("[Settings] {}: \"{}\" {}; using the default", origin, name, *problem);
        });
        if (!known)
            log::Info("[Settings] {}: unknown key \"{}\" ignored", origin, key);
    }

    // ReadValue checks only that the key is a text, so its length is checked here, after the loop.
    // Size counts bytes, so a non-ASCII character in UTF-8 counts more than once.
    if (settings.aesKey.Size() != kAesKeySize) {
        log::Warning("[Settings] {}: \"aes_key\" must be exactly {} bytes; using the default", origin, kAesKeySize);
        settings.aesKey = DefaultAesKey();
    }
    return settings;
}

// `required` changes only the log level of a missing file; the returned settings are the same
// either way.
Settings Settings::Load(const std::filesystem::path& file, bool required) {
    // With an error_code, exists reports a file system error without throwing, so start-up goes
    // on.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (required)
            log::Warning("[Settings] {} not found; using the defaults", file.string());
        else
            log::Info("[Settings] no {}; using the defaults", file.string());
        return Settings();
    }
    auto text = ReadWholeFile(file);
    if (!text) {
        log::Error("[Settings] cannot read {}; using the defaults", file.string());
        return Settings();
    }
    Settings settings = Parse(*text, file.string());
    if (settings.HasGameServer())
        log::Info("[Settings] {}: game host \"{}\", content \"{}\"", file.string(), settings.gameHost,
                  settings.contentUrl);
    else
        log::Info("[Settings] {}: no game server; running offline", file.string());
    return settings;
}

SettingsSource ResolveSettingsPath(const std::optional<std::filesystem::path>& given, const Environment& env,
                                   const std::filesystem::path& dataFolder) {
    // Nothing here checks that a named file exists: a mistyped path does not fall back to the data
    // folder, and Load then returns the defaults with a warning. An empty path counts as not
    // given.
    if (given && !given->empty())
        return {*given, true};
    if (auto fromEnv = env("ORVEL_SETTINGS"))
        return {*fromEnv, true};
    return {dataFolder / kSettingsFileName, false};
}

} // namespace orvel::platform::device
