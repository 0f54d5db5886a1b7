// Linked into every test program: unless the caller set them, the program runs at the suite's instant and time
// zone (tests/support/suite_clock.env), before main and before anything reads a clock. The first reading of the
// run clock here pins an instant as seconds ahead of the wall clock, so that programs a test starts read the same
// time to the second.

#include "platform/core/Clock.h"

#include <cstdlib>
#include <ctime>

namespace {

const bool g_suiteClock = [] {
    ::setenv("ORVEL_CLOCK", ORVEL_SUITE_CLOCK, 0);
    ::setenv("TZ", ORVEL_SUITE_TZ, 0);
    ::tzset();
    orvel::platform::RunClockOffsetSeconds();
    return true;
}();

} // namespace
