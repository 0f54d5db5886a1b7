#include "platform/device/AppVersion.h"

// ORVEL_APP_VERSION comes from the build (platform/device/CMakeLists.txt).

namespace orvel::platform::device {

std::string_view ApplicationVersion() {
    return ORVEL_APP_VERSION;
}

} // namespace orvel::platform::device
