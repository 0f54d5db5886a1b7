#pragma once
// Small shared pieces of the save record tests. Table fixtures in text form and the scripted random source
// are the activity tests' (schema/activity/ActivityTestSupport.h); hex texts are the protocol tests'.

#include "schema/player/SaveTime.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace orvel::test {

// A UTC instant from its parts.
inline platform::DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return platform::DateTime(year, month, day, hour, minute, second, platform::DateTimeKind::Utc);
}

// Sets the process time zone (a POSIX TZ text such as "UTC-9", nine hours east) while it lives.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) {
            m_old = old;
        }
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_old) {
            setenv("TZ", m_old->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_old;
};

} // namespace orvel::test
