/*
 * Reads date-time text strictly from left to right and does the day arithmetic in plain integers,
 * with no system calendar or time zone involved. ParseTableDateTime moves one Reader across the
 * text: date first, then an optional time through ReadTime, then an optional Z, and leftover
 * characters reject the whole text. The fields pass ValidDate before DaysSinceEpoch turns them
 * into a day number. The UTC helpers go the other way and rest on FloorDiv, so instants before
 * 1970 land on the right day.
 */
#include "schema/config/TableDates.h"

#include <cctype>

namespace orvel::schema::config {

namespace {

// Rounds toward negative infinity, where plain division truncates toward zero. Second -1 over
// 86400 gives -1, the day before the epoch, instead of 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date (counted in 400-year eras from March 1st).
int64_t DaysSinceEpoch(int year, int month, int day) {
    // January and February count as the end of the previous year, which puts the leap day last, so
    // the month formula below needs no leap case.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years, and 719468 shifts the zero from 0000-03-01 to
    // 1970-01-01. For 1970-01-01: era 4, yoe 369, doy 306, doe 135080, so 584388 + 135080 - 719468
    // = 0.
    return era * 146097 + doe - 719468;
}

// Must run before DaysSinceEpoch, which checks nothing itself. The month test also guards the
// index into kDays.
bool ValidDate(int year, int month, int day) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// A cursor over the text with the few token readers the forms need.
struct Reader {
    std::string_view text;
    size_t at = 0;

    bool Done() const { return at >= text.size(); }
    // Gives '\0' at the end of the text, so callers can test for a character without checking Done
    // first.
    char Peek() const { return Done() ? '\0' : text[at]; }
    bool Eat(char c) {
        if (Peek() != c) {
            return false;
        }
        ++at;
        return true;
    }
    void SkipBlanks() {
        while (!Done() && std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
    }
    // 1 to maxDigits decimal digits, not followed by another digit.
    std::optional<int> Number(int maxDigits) {
        int value = 0;
        int digits = 0;
        while (!Done() && std::isdigit(static_cast<unsigned char>(text[at])) && digits < maxDigits) {
            value = value * 10 + (text[at] - '0');
            ++at;
            ++digits;
        }
        // Refusing a further digit stops a long number from being split: "123" read with maxDigits
        // 2 fails instead of giving 12. The cursor is not put back on failure, so callers give up
        // rather than try another form.
        if (digits == 0 || (!Done() && std::isdigit(static_cast<unsigned char>(text[at])))) {
            return std::nullopt;
        }
        return value;
    }
    // A case-insensitive word; true (and consumed) when it stands here.
    bool EatWord(std::string_view word) {
        if (text.size() - at < word.size()) {
            return false;
        }
        for (size_t i = 0; i < word.size(); ++i) {
            // Only the text is upper-cased, so the word passed in must already be in capitals.
            if (std::toupper(static_cast<unsigned char>(text[at + i])) != word[i]) {
                return false;
            }
        }
        at += word.size();
        return true;
    }
};

// "H:mm[:ss[.fffffff]]" with an optional AM/PM marker.
bool ReadTime(Reader& r, int& hour, int& minute, int& second) {
    const auto h = r.Number(2);
    if (!h || !r.Eat(':')) {
        return false;
    }
    const auto m = r.Number(2);
    if (!m) {
        return false;
    }
    int s = 0;
    if (r.Eat(':')) {
        const auto sv = r.Number(2);
        if (!sv) {
            return false;
        }
        s = *sv;
        // A dot must be followed by one to seven digits. They are checked and then dropped, not
        // rounded.
        if (r.Eat('.') && !r.Number(7)) {
            return false;
        }
    }
    int hh = *h;
    r.SkipBlanks();
    const bool am = r.EatWord("AM");
    const bool pm = !am && r.EatWord("PM");
    // With a marker the hour must be 1 to 12. The remainder maps 12 AM to 0 and 12 PM to 12, while
    // 1 PM becomes 13.
    if (am || pm) {
        if (hh < 1 || hh > 12) {
            return false;
        }
        hh = hh % 12 + (pm ? 12 : 0);
    }
    hour = hh;
    minute = *m;
    second = s;
    // The outputs are already written when this range check fails, so they count only if the
    // result is true.
    return hour < 24 && minute < 60 && second < 60;
}

} // namespace

int64_t UtcDay(int64_t unixSeconds) {
    return FloorDiv(unixSeconds, kSecondsPerDay);
}

int UtcIsoWeekday(int64_t unixSeconds) {
    // 1970-01-01 was a Thursday (ISO 4).
    return static_cast<int>(((UtcDay(unixSeconds) + 3) % 7 + 7) % 7) + 1;
}

int UtcHour(int64_t unixSeconds) {
    return static_cast<int>((unixSeconds - UtcDay(unixSeconds) * kSecondsPerDay) / 3600);
}

std::optional<int64_t> ParseTableDateTime(std::string_view text) {
    Reader r{text};
    r.SkipBlanks();
    int year = 0;
    int month = 0;
    int day = 0;
    const size_t start = r.at;
    const auto first = r.Number(4);
    if (!first) {
        return std::nullopt;
    }
    // The count of characters read, not the value, picks the form: "0012" is a year, "12" is a
    // month.
    if (r.at - start == 4) {
        // Year first: yyyy-M-d or yyyy/M/d.
        const char sep = r.Peek();
        if (sep != '-' && sep != '/') {
            return std::nullopt;
        }
        r.Eat(sep);
        const auto m = r.Number(2);
        // The second separator must equal the first, so "2024-1/31" is rejected.
        if (!m || !r.Eat(sep)) {
            return std::nullopt;
        }
        const auto d = r.Number(2);
        if (!d) {
            return std::nullopt;
        }
        year = *first;
        month = *m;
        day = *d;
    } else {
        // en-US: M/d/yyyy.
        if (!r.Eat('/')) {
            return std::nullopt;
        }
        const auto d = r.Number(2);
        if (!d || !r.Eat('/')) {
            return std::nullopt;
        }
        const size_t yearStart = r.at;
        const auto y = r.Number(4);
        // The year needs exactly four digits here, so "1/31/24" is not guessed into a century.
        if (!y || r.at - yearStart != 4) {
            return std::nullopt;
        }
        month = *first;
        day = *d;
        year = *y;
    }
    if (!ValidDate(year, month, day)) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    // After a T the time is required; in the other branch it may be absent, leaving midnight. A
    // digit cannot directly follow the date, because Number refuses it, so a time needs either the
    // T or a blank before it.
    if (r.Eat('T')) {
        if (!ReadTime(r, hour, minute, second)) {
            return std::nullopt;
        }
    } else {
        r.SkipBlanks();
        if (!r.Done() && r.Peek() != 'Z' && r.Peek() != 'z' && !ReadTime(r, hour, minute, second)) {
            return std::nullopt;
        }
    }
    r.SkipBlanks();
    if (r.Peek() == 'Z' || r.Peek() == 'z') {
        ++r.at;
    }
    r.SkipBlanks();
    if (!r.Done()) {
        return std::nullopt;
    }
    // 2024-01-31 12:00 is day 19753, so 19753 * 86400 + 43200 = 1706702400.
    return DaysSinceEpoch(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

} // namespace orvel::schema::config
