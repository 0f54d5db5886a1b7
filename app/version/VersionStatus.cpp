/*
 * Names a VersionStatus by its enumerator; a value matching none of the three cases gets the
 * fallback "VersionStatus?".
 */
#include "app/version/VersionStatus.h"

namespace orvel::app {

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

} // namespace orvel::app
