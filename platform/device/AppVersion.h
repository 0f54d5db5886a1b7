#pragma once

#include <string>
#include <string_view>

namespace orvel::platform::device {

// The application's version text ("1.0.0"), the version of the CMake project.
std::string_view ApplicationVersion();
// The application's identifier ("net.orvel.match3"), a build setting (ORVEL_APP_ID).
std::string_view ApplicationIdentifier();
// The device's model name: the machine's product name when the system names it, else "Linux desktop".
std::string DeviceModel();
// The operating system: kernel name, release and machine ("Linux 6.1.0-18-amd64 x86_64").
std::string OperatingSystem();

} // namespace orvel::platform::device
