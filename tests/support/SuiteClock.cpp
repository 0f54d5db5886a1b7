// Linked into every test program: unless the caller set them, the program runs at the suite's instant and time
// zone (tests/support/suite_clock.env), before main and before anything reads a clock. The instant is taken as
// seconds ahead of the wall clock at once, so that programs a test starts read the same time to the second.

#include "platform/core/Clock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

const bool g_suiteClock = [] {
    ::setenv("ORVEL_CLOCK", ORVEL_SUITE_CLOCK, 0);
    ::setenv("TZ", ORVEL_SUITE_TZ, 0);
    ::tzset();
    const std::string setting = std::getenv("ORVEL_CLOCK");
    const auto wall =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (const auto offset = orvel::platform::ParseRunClockSetting(setting, wall);
        offset && !setting.empty() && setting.front() != '+' && setting.front() != '-') {
        ::setenv("ORVEL_CLOCK", ((*offset < 0 ? "" : "+") + std::to_string(*offset)).c_str(), 1);
    }
    return true;
}();

} // namespace
