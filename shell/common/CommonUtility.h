#pragma once
// Small shared helpers: the MD5 text of a string, Unix seconds to and from a date, and single bits of the
// 32-bit claim masks of the timed events.
//
// Dates here ignore kinds: GetTimestamp counts from 1970-01-01 00:00:00 of whatever clock the date is on, and
// NewDate gives an Unspecified date, so a local date round-trips to the same local date.

#include "platform/core/DateTime.h"
#include "schema/config/TableDates.h"
#include "schema/player/RecordValues.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvel::shell {

class CommonUtility {
public:
    static constexpr int64_t SecondsPerDay = schema::config::kSecondsPerDay;

    // 32 lower-case hexadecimal digits of the MD5 of the text's bytes (UTF-8).
    static std::string MD5(std::string_view text);

    // Whole seconds from 1970-01-01 00:00:00 to the date, truncated toward zero; no time-zone conversion.
    static int64_t GetTimestamp(platform::DateTime date);
    // 1970-01-01 00:00:00 plus the seconds, Unspecified. Seconds beyond the years 1 to 9999 give the nearest
    // end of that range (logged) rather than failing.
    static platform::DateTime NewDate(int64_t seconds);

    // The claim-mask rules of the save record.
    static constexpr uint32_t SetBitValAt(uint32_t value, int pos, int bitvalue) {
        return schema::player::SetBitValAt(value, pos, bitvalue);
    }
    static constexpr bool CheckBitValAt(uint32_t value, int pos) { return schema::player::CheckBitValAt(value, pos); }
};

} // namespace orvel::shell
