#pragma once
// C#-style composite formatting with the en-US culture, for the texts of the string tables.
//
//   Format("{0} of {1}", 3, 10)          -> "3 of 10"
//   Format("{0:D2}:{1:00}", 5, 7)        -> "05:07"
//   Format("{0:N0} coins", 1234567)      -> "1,234,567 coins"
//   Format("{0:P}", 0.125)               -> "12.50%"
//   Format("{0,5}|{0,-5}|", 42)          -> "   42|42   |"
//   Format("{0:hh\\:mm\\:ss}", TimeSpan(1, 2, 5))   -> "01:02:05"
//   Format("{{literal}}")                -> "{literal}"
//
// Format items are "{index[,alignment][:format]}"; FormatNamed also takes "{name[,alignment][:format]}".
//
// Values and their formats:
// - integers: G, D/d<n>, N/n<n>, F/f<n>, P/p<n> and custom patterns ("00", "0.00", "#,##0", "0%", sections
//   with ';', quoted literals and '\' escapes).
// - float and double: G, N, F, P and the same custom patterns; "{0}" gives the shortest text that reads back
//   as the same value ("0.1", not "0.10000000000000001"). For N, F, P, G<n> and custom patterns the value is
//   first taken to 15 significant digits (7 for float) and then rounded half away from zero, so 2.675 and
//   1.005 with "F2" give "2.68" and "1.01", as a reader of the decimal text would expect.
// - strings: the text itself; a format string is ignored (alignment applies).
// - TimeSpan: "c" (the default, "[-][d.]hh:mm:ss[.fffffff]"), "g", "G" and custom patterns of d, h, m, s,
//   f, F where every other character must be escaped ("hh\\:mm") or quoted, as in C#.
//
// A malformed format ("{", "{0", "{x}" in positional formatting, an index past the arguments, a stray "}",
// a format the value does not support) is logged once per format string and the format text comes back
// unchanged. Nothing here throws.

#include "platform/core/TimeSpan.h"
#include "platform/l10n/BidiControls.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace orvel::platform::l10n {

// One argument of a format. Integers of any width are kept as int64 (an unsigned 64-bit value above
// INT64_MAX wraps); float keeps its own alternative so that 0.1f prints as "0.1". A text argument loses its
// bidi controls (BidiControls.h): a name put into a template cannot reorder the template's words.
class FormatArg {
public:
    using Value = std::variant<int64_t, float, double, std::string, TimeSpan>;

    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T value)
        : m_value(static_cast<int64_t>(value)) {}
    FormatArg(float value) : m_value(value) {}
    FormatArg(double value) : m_value(value) {}
    FormatArg(std::string value) : m_value(StripBidiControls(std::move(value))) {}
    FormatArg(std::string_view value) : m_value(StripBidiControls(std::string(value))) {}
    FormatArg(const char* value) : m_value(StripBidiControls(std::string(value ? value : ""))) {}
    FormatArg(TimeSpan value) : m_value(value) {}

    const Value& Get() const { return m_value; }

private:
    Value m_value;
};

// Resolves a named format item ("{num}") to its value; nullopt when the name is unknown, which makes the
// format malformed.
using NamedArgResolver = std::function<std::optional<FormatArg>(std::string_view name)>;

// Positional formatting over a list of arguments.
std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

// Positional and named items together; a name starts with a letter or '_' and goes on with letters, digits,
// '_', '-' and '.'.
std::string FormatNamed(std::string_view format, std::span<const FormatArg> args, const NamedArgResolver& names);

// As FormatNamed, but a malformed format gives nullopt and logs nothing: for callers that handle the error.
std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args,
                                     const NamedArgResolver* names = nullptr, std::string* error = nullptr);

template <class... Args> std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list);
    }
}

} // namespace orvel::platform::l10n
