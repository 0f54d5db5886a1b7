#pragma once
// The version file on the content server ("VersionConfig.json"), read:
//
//   { "minAppVersion": "1.2.0", "LatestAppVersion": "1.4.0" }
//
//   VersionSetting setting = VersionSetting::Parse(text);
//   if (setting.MinVersion && Version::CurrentVersion() < *setting.MinVersion) ...   // forced update
//
// Missing members count as "0.0.0" (which never forces an update); other members are ignored. A text that
// is not such a record, or a version that does not parse, logs "parse version config error" followed by the
// reason; the setting keeps what was read before the failure (a version that failed is absent).

#include "shell/version/Version.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvel::shell {

// The JSON record as written.
struct VersionSettingText {
    std::string minAppVersion = "0.0.0";
    std::string LatestAppVersion = "0.0.0";
};

struct VersionSetting {
    std::optional<Version> MinVersion;
    std::optional<Version> LatestVersion;

    static VersionSetting Parse(std::string_view text);
};

} // namespace orvel::shell
