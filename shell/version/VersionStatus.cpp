/*
 * Gives each version check status its name as text, with a fallback for values outside the
 * enumeration.
 */
#include "shell/version/VersionStatus.h"

namespace orvel::shell {

std::string_view ToString(VersionStatus status) {
    switch (status) {
    case VersionStatus::VersionDirty:
        return "VersionDirty";
    case VersionStatus::VersionPass:
        return "VersionPass";
    case VersionStatus::CheckError:
        return "CheckError";
    }
    return "VersionStatus?";
}

} // namespace orvel::shell
