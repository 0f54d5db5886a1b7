#pragma once

#include <string_view>

namespace orvel::platform::device {

// The application's version text ("1.0.0"), the version of the CMake project.
std::string_view ApplicationVersion();

} // namespace orvel::platform::device
