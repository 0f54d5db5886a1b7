#pragma once
// Small shared pieces of the save record tests. Table fixtures in text form and the scripted random source
// are the activity tests' (schema/activity/ActivityTestSupport.h); hex texts are the protocol tests'; the
// time-zone guard is tests/support's.

#include "schema/player/SaveTime.h"
#include "support/ScopedTimeZone.h"

namespace orvel::test {

// A UTC instant from its parts.
inline platform::DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return platform::DateTime(year, month, day, hour, minute, second, platform::DateTimeKind::Utc);
}

} // namespace orvel::test
