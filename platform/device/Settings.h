#pragma once
// Start-up settings: the server hosts, SDK ids and keys, the cipher key of the save file and the account
// channel, and the log level, read once from settings.json.
//
// Every setting has a default, so a missing file, a bad file or a bad value never stops the game: each
// problem is one log line and the default stays. With the defaults the game runs offline. The file is only
// read, never written back, and no secret is ever logged.
//
// Adding a setting: a member below, and one line in the field table of Settings.cpp (ForEachField), which
// names its JSON key. Readers exist for text, Secret, bool, int, log level, text maps, and optional ones.
//
//   {
//     "game_host": "game.example.com",
//     "content_url": "http://cdn.example.com/orvel",
//     "aes_key": "0123456789abcdef",
//     "log_level": "debug",
//     "sdk": { "adjust_app_token": "abc123" }
//   }

#include "platform/core/Log.h"
#include "platform/device/Environment.h"
#include "platform/device/Secret.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::device {

inline constexpr std::string_view kSettingsFileName = "settings.json";

// The key the save file and the account channel have always been enciphered with (a build setting,
// ORVEL_DEFAULT_AES_KEY); files written before stay readable with it.
Secret DefaultAesKey();

struct Settings {
    // Game server. Host names without scheme. An empty game host means no server: the game runs offline.
    std::string gameHost;     // "game_host": the release host every game API request goes to
    std::string testGameHost; // "test_game_host": the test host
    std::string accountHost;  // "account_host": the account and cloud-save channel; empty: the game host
    // "allowed_host_suffixes": comma-separated domain suffixes the hosts above and every host a server names
    // must end in ("example.com,example.net"); empty: any plain host.
    std::string allowedHostSuffixes;
    // Remote content: the content server's base address; empty: no remote content.
    std::string contentUrl; // "content_url"
    // The product word that starts every game API path ("brindle/entergame").
    std::string product = "brindle"; // "product"
    // AES-128 key of the save file and the account channel: exactly 16 bytes.
    Secret aesKey = DefaultAesKey(); // "aes_key"
    // "log_level": "debug", "info", "warning" or "error"; absent: the log keeps its own level (info, or the
    // ORVEL_LOG_LEVEL environment variable).
    std::optional<log::Level> logLevel;
    // Ids and keys of the platform SDKs by name ("adjust_app_token", ...); absent ones are empty.
    std::map<std::string, std::string, std::less<>> sdk; // "sdk"
    // The desktop stand-ins of the vendor services ("services"): the attribution device ids ("adjust_id",
    // "idfa", "idfv", "oaid", "msa_oaid", "android_id", "advertising_id", "imei", "sdk_version"; absent ones
    // stay absent) and "firebase_available" ("false" turns Firebase off); the store's "store_*" entries
    // (StoreOptions::FromServices) and the sign-in stand-ins' "<provider>_*" ones (SignInOptions).
    std::map<std::string, std::string, std::less<>> services;
    // "hyperlink_schemes": the URL schemes a link in a text may open, comma-separated; any other is ignored.
    std::string hyperlinkSchemes = "https,mailto";
    // "store_link": the product's store page, opened by the update notice and the settings screen's update
    // button (through the hyperlink schemes above).
    std::string storeLink = "https://play.google.com/store/apps/details?id=net.orvel.match3";
    // "social_page_link": the game's page in the social app, offered when a chapter ends (through the
    // hyperlink schemes above); empty: not offered.
    std::string socialPageLink = "https://www.facebook.com/orvel.match3";
    // "web_site": the game's web site, which serves the terms ("/terms-and-conditions") and the privacy
    // policy ("/privacy-policy") the settings screen links to.
    std::string webSite = "https://www.orvel.net";
    // "geo_lookup_url": the https address of the IP-geolocation service that names the device's country;
    // empty: no lookup, the country stays unknown.
    std::string geoLookupUrl;
    // Cloud object storage: the region's host suffix and the account's keys. No defaults: while any is
    // empty the object-storage client is unavailable.
    std::string objectStorageSuffix; // "object_storage_suffix"
    Secret objectStoragePublicKey;   // "object_storage_public_key"
    Secret objectStoragePrivateKey;  // "object_storage_private_key"
    // The debug console's replay upload: the git server's https address, the project id and a private access
    // token. No defaults: while any is empty the upload sends nothing.
    std::string replayGitAddress; // "replay_git_address"
    std::string replayGitProject; // "replay_git_project"
    Secret replayGitToken;        // "replay_git_token"
    // "texture_budget_mb": the pictures the game keeps in memory while no screen draws them, in MiB (together
    // with the pictures the screen draws at most this much; 0: none kept).
    int textureBudgetMb = 64;

    bool HasGameServer() const { return !gameHost.empty(); }
    std::string_view AccountChannelHost() const { return accountHost.empty() ? gameHost : accountHost; }
    // The entries of "allowed_host_suffixes", blanks around them dropped.
    std::vector<std::string> AllowedHostSuffixes() const;
    // The named SDK setting, or an empty text.
    std::string_view Sdk(std::string_view name) const;
    // The named services setting, or nothing.
    std::optional<std::string_view> Service(std::string_view name) const;

    // Reads settings from JSON text; `origin` names the source in log lines.
    static Settings Parse(std::string_view json, std::string_view origin);
    // Reads the file. A missing file gives the defaults, logged as a warning when `required` (the file was
    // named on the command line or in the environment) and as information otherwise.
    static Settings Load(const std::filesystem::path& file, bool required);
};

// Where settings come from: the --settings path when given, else $ORVEL_SETTINGS, else settings.json in
// the data folder. `required` is true for the first two.
struct SettingsSource {
    std::filesystem::path path;
    bool required = false;
};
SettingsSource ResolveSettingsPath(const std::optional<std::filesystem::path>& given, const Environment& env,
                                   const std::filesystem::path& dataFolder);

} // namespace orvel::platform::device
