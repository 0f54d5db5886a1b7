#pragma once
// Pieces of the custom format strings that DateTime and TimeSpan share ("hh:mm:ss.fff", 'quoted' text,
// \escapes). Internal to platform/core: include it only from its sources.

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvel::platform::detail {

// Length of the run of the letter at `i` ("hhh" at 0 is 3).
inline size_t RunLength(std::string_view format, size_t i) {
    size_t n = 1;
    while (i + n < format.size() && format[i + n] == format[i]) {
        ++n;
    }
    return n;
}

// A field that one letter writes without padding and two or more letters pad to two digits ("m" 5, "mm" 05).
inline void AppendShortField(std::string& out, int64_t value, size_t run) {
    out += fmt::format("{:0{}}", value, run > 1 ? 2 : 1);
}

// "f" to "fffffff": the leading `run` digits (seven at most) of the ticks within the second, cut, not rounded.
inline void AppendFraction(std::string& out, uint64_t ticksInSecond, size_t run) {
    const size_t digits = run > 7 ? 7 : run;
    for (size_t k = digits; k < 7; ++k) {
        ticksInSecond /= 10;
    }
    out += fmt::format("{:0{}}", ticksInSecond, digits);
}

// Text copied as it stands: 'quoted' or "quoted" (an unclosed quote runs to the end) and a \-escaped
// character. Appends it and moves `i` past it when one starts at `i`; false, with `i` unchanged, otherwise.
inline bool AppendLiteral(std::string& out, std::string_view format, size_t& i) {
    const char c = format[i];
    if (c == '\'' || c == '"') {
        const size_t end = format.find(c, i + 1);
        const size_t stop = end == std::string_view::npos ? format.size() : end;
        out.append(format.substr(i + 1, stop - i - 1));
        i = stop + 1;
        return true;
    }
    if (c == '\\') {
        if (i + 1 < format.size()) {
            out += format[i + 1];
        }
        i += 2;
        return true;
    }
    return false;
}

// Walks a custom format string: literals are copied, and each run of one letter goes to
// `field(out, letter, runLength)`, which appends that field and returns true, or returns false for a letter
// that names no field (copied as it stands, one character at a time).
template <class Field> std::string FormatCustom(std::string_view format, Field field) {
    std::string out;
    for (size_t i = 0; i < format.size();) {
        if (AppendLiteral(out, format, i)) {
            continue;
        }
        const size_t n = RunLength(format, i);
        if (field(out, format[i], n)) {
            i += n;
        } else {
            out += format[i];
            ++i;
        }
    }
    return out;
}

} // namespace orvel::platform::detail
