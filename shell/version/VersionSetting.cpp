/*
 * Turns the version file's JSON text into two optional versions. Member fetches a field as text
 * and Read makes a Version of it; both throw on bad data, and the single catch in Parse logs the
 * reason and lets the partly filled setting return.
 */
#include "shell/version/VersionSetting.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace orvel::shell {

namespace {

// The member as text; its default when absent. Throws when it is there but not a text.
std::string Member(const nlohmann::json& record, const char* name, std::string fallback) {
    // A JSON null counts as absent; an unquoted 1.2 is a number and throws.
    const auto found = record.find(name);
    if (found == record.end() || found->is_null()) {
        return fallback;
    }
    if (!found->is_string()) {
        throw std::runtime_error(std::string(name) + " is not a text");
    }
    return found->get<std::string>();
}

// Uses Version::Parse, not the constructor, so that a bad text fails instead of passing as
// 0.0.0.0.
Version Read(const std::string& text, const char* name) {
    std::string error;
    std::optional<Version> version = Version::Parse(text, &error);
    if (!version) {
        throw std::runtime_error(std::string(name) + " \"" + text + "\": " + error);
    }
    return *version;
}

} // namespace

VersionSetting VersionSetting::Parse(std::string_view text) {
    VersionSetting setting;
    try {
        const nlohmann::json record = nlohmann::json::parse(text);
        if (!record.is_object()) {
            throw std::runtime_error("the version file is not a JSON object");
        }
        VersionSettingText fields;
        // Both texts are fetched before either is read: a LatestAppVersion that is not a text
        // leaves MinVersion absent too.
        fields.minAppVersion = Member(record, "minAppVersion", fields.minAppVersion);
        fields.LatestAppVersion = Member(record, "LatestAppVersion", fields.LatestAppVersion);
        setting.MinVersion = Read(fields.minAppVersion, "minAppVersion");
        setting.LatestVersion = Read(fields.LatestAppVersion, "LatestAppVersion");
    } catch (const std::exception& e) {
        platform::log::Error("parse version config error{}", e.what());
    }
    return setting;
}

} // namespace orvel::shell
