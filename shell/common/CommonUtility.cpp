/*
 * Converts between dates and Unix seconds by tick arithmetic around the 1970 epoch, and passes MD5
 * on to Md5Digest.
 */
#include "shell/common/CommonUtility.h"

#include "platform/core/Log.h"
#include "shell/common/Md5Digest.h"

namespace orvel::shell {

using platform::DateTime;
using platform::TimeSpan;

std::string CommonUtility::MD5(std::string_view text) {
    return Md5Digest::Of(text);
}

int64_t CommonUtility::GetTimestamp(DateTime date) {
    // Half a second before the epoch gives 0, not -1, as integer division drops the fraction.
    return (date.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

DateTime CommonUtility::NewDate(int64_t seconds) {
    constexpr int64_t kMaxSeconds = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    constexpr int64_t kMinSeconds = -DateTime::UnixEpochSeconds;
    // Checked before the multiplication below, which could overflow int64 for extreme seconds.
    if (seconds > kMaxSeconds || seconds < kMinSeconds) {
        platform::log::Warning("CommonUtility.NewDate: {} seconds lie outside the calendar; clamped", seconds);
        return seconds > kMaxSeconds ? DateTime::MaxValue() : DateTime::MinValue();
    }
    return DateTime(DateTime::UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, platform::DateTimeKind::Unspecified);
}

} // namespace orvel::shell
