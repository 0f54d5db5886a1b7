/*
 * Supplies the application's build-time version and identifier, and asks the running Linux system
 * for its model and kernel details, with a fixed text when it gives none.
 */
#include "platform/device/AppVersion.h"

#include <sys/utsname.h>

#include <fstream>

// ORVEL_APP_VERSION and ORVEL_APP_ID come from the build (platform/device/CMakeLists.txt).

namespace orvel::platform::device {

std::string_view ApplicationVersion() {
    return ORVEL_APP_VERSION;
}

std::string_view ApplicationIdentifier() {
    return ORVEL_APP_ID;
}

std::string DeviceModel() {
    std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    std::getline(in, name);
    // A file that cannot be opened leaves the name empty, and one of spaces alone is trimmed to
    // empty, so both end in the fallback.
    while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) {
        name.pop_back();
    }
    return name.empty() ? std::string("Linux desktop") : name;
}

std::string OperatingSystem() {
    utsname info{};
    if (uname(&info) != 0) {
        return "Linux";
    }
    return std::string(info.sysname) + " " + info.release + " " + info.machine;
}

} // namespace orvel::platform::device
