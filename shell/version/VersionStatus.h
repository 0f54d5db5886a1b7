#pragma once
// The start-up version check's answer (numbers as the system has them).

#include <cstdint>
#include <string_view>

namespace orvel::shell {

enum class VersionStatus : int32_t {
    VersionDirty = 0, // this application is below the minimum version: it must be updated
    VersionPass = 1,
    CheckError = 2, // the version file could not be fetched or read
};

std::string_view ToString(VersionStatus status);

} // namespace orvel::shell
