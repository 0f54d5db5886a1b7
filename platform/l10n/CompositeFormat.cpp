/*
 * Turns a composite format text and its arguments into finished text. Compose walks the text,
 * copies literals, finds an item's argument by index or resolver name and passes it with the
 * item's format to FormatValue, which picks a formatter by stored type. Numbers that need
 * rounding, grouping or a pattern become a Decimal, so that work is done on decimal digits, not on
 * binary values. Failures come back as false or an empty optional with a message in `error`; the
 * public functions then log it once and return the raw text, or hand it to the caller.
 * ReportOnce's mutex-guarded set is the state kept between calls.
 */
#include "platform/l10n/CompositeFormat.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace orvel::platform::l10n {
namespace {

// Limits that keep a bad text from asking for huge allocations.
constexpr int MaxPrecision = 99;
// ParseNumber tests both limits after each digit it reads; the limit itself still passes, so an
// alignment of 100000 is accepted and 100001 is not.
constexpr int64_t MaxAlignment = 100'000;
constexpr int64_t MaxIndex = 1'000'000;

constexpr int64_t TicksPerSecondValue = TimeSpan::TicksPerSecond;
constexpr int64_t TicksPerMinute = TimeSpan::TicksPerMinute;
constexpr int64_t TicksPerHour = TimeSpan::TicksPerHour;
constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;

// Significant digits a float or double is taken to before N, F, P, G<n> and custom patterns round it.
constexpr int DoubleDigits = 15;
// Both counts also serve as the threshold where a plain "{0}" turns to exponent notation:
// 1234567.0f prints as "1234567", while 1e7f has exponent 7 and prints as "1E+07".
constexpr int FloatDigits = 7;

// Plain ASCII tests that do not depend on the locale; the bytes of a multibyte UTF-8 character
// match none of them.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsNameStart(char c) {
    return IsLetter(c) || c == '_';
}
// A space, ',', ':' or '}' ends a name, which is what lets an alignment or a format follow it
// directly.
bool IsNameChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_' || c == '-' || c == '.';
}

// A decimal number: 0.d1 d2 d3 ... x 10^scale. No leading or trailing zeros in `digits`; empty means zero.
struct Decimal {
    // May stay true when rounding leaves zero, so code that writes a sign from it tests IsZero as
    // well.
    bool negative = false;
    std::string digits;
    // 123.45 is "12345" with scale 3, 0.05 is "5" with scale -1, and 1200 is "12" with scale 4.
    int scale = 0;

    bool IsZero() const { return digits.empty(); }
    // Digit `index` counted from the first digit of `digits`; '0' outside them.
    char At(int index) const { return index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0'; }
    // Can exceed the number of stored digits: 1200 keeps "12" but has four integer digits, and At
    // supplies the two missing zeros.
    int IntegerDigits() const { return IsZero() ? 0 : std::max(scale, 0); }
    // Counts the zeros right after the point too: 0.05 has one stored digit and scale -1, which
    // gives 2.
    int FractionDigits() const { return IsZero() ? 0 : std::max(static_cast<int>(digits.size()) - scale, 0); }
};

// Restores the form Decimal requires. Dropping a leading zero moves the point, so the scale falls
// with it: "0012" with scale 3 becomes "12" with scale 1, still 1.2. Trailing zeros go without
// touching the scale. A number of nothing but zeros becomes empty digits with scale 0, which is
// what IsZero looks for.
void Normalise(Decimal& d) {
    size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    d.digits.erase(0, first);
    d.scale -= static_cast<int>(first);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

Decimal FromInteger(int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Negating in unsigned arithmetic keeps INT64_MIN correct; its magnitude does not fit in an
    // int64_t.
    uint64_t magnitude = d.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    d.digits = std::to_string(magnitude);
    d.scale = static_cast<int>(d.digits.size());
    Normalise(d);
    return d;
}

// Parses "d.ddde+x" as printed by printf's %e or to_chars' scientific form.
Decimal FromScientific(std::string_view text) {
    Decimal d;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    // Whatever is not a digit is skipped, so it does not matter which decimal mark the C locale
    // made snprintf print.
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (IsDigit(text[i]))
            d.digits.push_back(text[i]);
    int exponent = 0;
    if (i < text.size()) {
        const char* begin = text.data() + i + 1;
        // std::from_chars accepts a leading '-' but not a '+', and the exponent comes with a '+'
        // when it is not negative.
        if (*begin == '+')
            ++begin;
        std::from_chars(begin, text.data() + text.size(), exponent);
    }
    // The printed form has one digit before the point, Decimal has none, hence the extra one:
    // "1.25e+03" gives digits "125" and scale 4, which is 1250.
    d.scale = exponent + 1;
    Normalise(d);
    return d;
}

// The value at `significant` digits, correctly rounded from its binary value.
Decimal FromFloating(double value, int significant) {
    char buffer[64];
    // %e prints one digit before the point and the precision counts those after it, so
    // `significant` digits need a precision one lower.
    std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, value);
    return FromScientific(buffer);
}

// The fewest digits that read back as the same value.
template <class T> Decimal Shortest(T value) {
    char buffer[64];
    // T picks the overload, and with it the meaning of shortest: 0.1f gives "0.1" as a float, but
    // would need many more digits if it were widened to double first.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return FromScientific(std::string_view(buffer, end - buffer));
}

// Keeps the first `keep` digits, rounding half away from zero.
void RoundDigits(Decimal& d, int keep) {
    if (d.IsZero() || keep >= static_cast<int>(d.digits.size()))
        return;
    // The first dropped place lies left of the first stored digit, so the value is below half a
    // unit: 0.04 at zero decimals has keep -1 and becomes zero. With keep 0 the first digit still
    // decides, and 0.5 becomes 1.
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        // A carry turns trailing nines into zeros, which are cut off rather than stored: "1996"
        // kept to 3 digits becomes "199", then "2" with the same scale, which stands for 2000.
        while (i >= 0 && d.digits[i] == '9')
            --i;
        // With nothing but nines left, or no digits at all, the carry makes a new leading digit
        // and the point moves: 9.96 at one decimal goes from "99" with scale 1 to "1" with scale
        // 2, which is 10.
        if (i < 0) {
            ORVEL_GCC12_STRING_COPY_BEGIN
            d.digits = "1";
            ORVEL_WARNINGS_END
            d.scale += 1;
        } else {
            d.digits[i]++;
            d.digits.resize(i + 1);
        }
    }
    Normalise(d);
}

void RoundToDecimals(Decimal& d, int decimals) {
    // Digits before the point plus the wanted decimals give the count to keep: 12.345 has scale 2,
    // so two decimals keep 4 digits and the result is 12.35. A negative scale makes the count
    // smaller in the same way.
    RoundDigits(d, d.scale + decimals);
}

std::string IntegerText(const Decimal& d, bool group) {
    std::string text;
    // Writes digits left of the point and drops the rest, so a caller that wants rounding must
    // round first. A number below one still gets its "0".
    int count = d.IntegerDigits();
    if (count == 0)
        return "0";
    for (int i = 0; i < count; ++i) {
        text.push_back(d.At(i));
        int fromRight = count - 1 - i;
        if (group && fromRight > 0 && fromRight % 3 == 0)
            text.push_back(',');
    }
    return text;
}

// Fixed-point text: "-1,234.50" for F (group false) and N (group true).
std::string FixedText(Decimal d, int decimals, bool group) {
    // Rounding comes before the sign is chosen, so -0.004 at two decimals gives "0.00" without a
    // minus.
    RoundToDecimals(d, decimals);
    std::string text = (d.negative && !d.IsZero()) ? "-" : "";
    text += IntegerText(d, group);
    if (decimals > 0) {
        text.push_back('.');
        for (int j = 0; j < decimals; ++j)
            text.push_back(d.At(d.scale + j));
    }
    return text;
}

// The general format: fixed notation while the exponent lies in (-5, threshold), else "d.dddE+xx".
std::string GeneralText(const Decimal& d, int threshold, char exponentChar) {
    if (d.IsZero())
        return "0";
    std::string text = d.negative ? "-" : "";
    // Decimal's scale is one above the exponent of scientific notation, since its point stands
    // before the first digit.
    int exponent = d.scale - 1;
    // 0.0001 has exponent -4 and stays "0.0001"; 0.00001 has -5 and becomes "1E-05". At the upper
    // end, 123 as G2 is rounded to 120 with exponent 2, which is not below 2, so it prints
    // "1.2E+02".
    if (exponent > -5 && exponent < threshold) {
        text += IntegerText(d, false);
        if (d.FractionDigits() > 0) {
            text.push_back('.');
            for (int j = 0; j < d.FractionDigits(); ++j)
                text.push_back(d.At(d.scale + j));
        }
        return text;
    }
    text.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
        text.push_back('.');
        text.append(d.digits, 1);
    }
    text.push_back(exponentChar);
    text.push_back(exponent < 0 ? '-' : '+');
    std::string magnitude = std::to_string(std::abs(exponent));
    // The exponent has at least two digits, and three where it needs them.
    if (magnitude.size() < 2)
        text.push_back('0');
    text += magnitude;
    return text;
}

// The letter keeps its case because G and g choose between 'E' and 'e'. A precision of -1 lets
// each formatter apply its own default, such as two decimals for N, F and P.
struct Standard {
    char letter = 0;
    int precision = -1; // -1: none given
};

// A standard format is one letter and at most a few digits ("N0", "D2", "P"); anything else is a custom
// pattern. Returns false with `error` set for a precision above the limit.
bool ParseStandard(std::string_view format, Standard& out, bool& isStandard, std::string& error) {
    // A true result means no error, not that the format is standard; callers must look at
    // `isStandard` before they use `out`.
    isStandard = false;
    if (format.empty() || !IsLetter(format[0]))
        return true;
    for (size_t i = 1; i < format.size(); ++i)
        if (!IsDigit(format[i]))
            return true;
    isStandard = true;
    out.letter = format[0];
    if (format.size() > 1) {
        // The test is on length: a letter and two digits at most, so the parsed value cannot pass
        // 99. "N100" fails here, and so does "N005".
        if (format.size() > 3) {
            error = "precision above " + std::to_string(MaxPrecision);
            return false;
        }
        std::from_chars(format.data() + 1, format.data() + format.size(), out.precision);
    }
    return true;
}

// ---- custom numeric patterns ("00", "#,##0.00", "0%", "0;(0);zero") ----

std::vector<std::string_view> SplitSections(std::string_view format) {
    // The sections are views into `format`, which must outlive them. A ';' inside quotes or after
    // a backslash does not split: "0';'0;(0)" gives "0';'0" and "(0)".
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    // The tail is added even when it is empty, so there is at least one section and sections[0]
    // exists for an empty format too.
    sections.push_back(format.substr(start));
    // Sections stand for positive, negative and zero; whatever follows the third is ignored.
    if (sections.size() > 3)
        sections.resize(3);
    return sections;
}

// What ParsePattern learns about one section. CustomNumber uses it to scale and round the number,
// then RenderPattern uses it to place the digits.
struct Pattern {
    int integerPlaceholders = 0;
    // Placeholders from this one on must show a digit: "##00" has its first zero at index 2 of 4,
    // so at least two integer digits appear.
    int firstIntegerZero = -1; // index among the integer placeholders
    int fractionPlaceholders = 0;
    // Placeholders up to this one must show a digit: "0.0#" gives 0, so one decimal is certain,
    // while "0.#0" gives 1 and forces two.
    int lastFractionZero = -1; // index among the fraction placeholders
    bool grouping = false;
    int scaleAdjust = 0; // powers of ten: +2 per '%', +3 per permille sign, -3 per scaling ','
};

constexpr std::string_view Permille = "\xE2\x80\xB0";

// Measures a section before it is drawn, adding to `p`, which must be freshly constructed. It must
// succeed before RenderPattern runs on the same section, because RenderPattern looks for closing
// quotes without checking that they exist.
bool ParsePattern(std::string_view section, Pattern& p, std::string& error) {
    int digitCount = 0;
    int decimalPos = -1;
    int thousandPos = -1;
    int thousandCount = 0;
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        switch (c) {
        case '0':
        case '#':
            if (decimalPos < 0) {
                if (c == '0' && p.firstIntegerZero < 0)
                    p.firstIntegerZero = p.integerPlaceholders;
                ++p.integerPlaceholders;
            } else {
                if (c == '0')
                    p.lastFractionZero = p.fractionPlaceholders;
                ++p.fractionPlaceholders;
            }
            ++digitCount;
            break;
        case '.':
            // The first point counts and later ones change nothing. The position is the number of
            // digit placeholders to its left, the same unit in which commas are recorded below.
            if (decimalPos < 0)
                decimalPos = digitCount;
            break;
        case ',':
            // A comma before the first digit placeholder or after the point has no effect.
            if (digitCount > 0 && decimalPos < 0) {
                if (thousandPos >= 0) {
                    // Commas with no digit placeholder between them form one run, and whether it
                    // scales or groups is known only at the end. A comma at a new position proves
                    // that the earlier run had digits after it, so that run meant grouping.
                    if (thousandPos == digitCount) {
                        ++thousandCount;
                        break;
                    }
                    p.grouping = true;
                }
                thousandPos = digitCount;
                thousandCount = 1;
            }
            break;
        case '%':
            p.scaleAdjust += 2;
            break;
        case '\\':
            ++i;
            break;
        case '\'':
        case '"': {
            // The quoted part is jumped over, so a '0', '#' or '%' inside it is plain text and not
            // part of the pattern.
            size_t end = section.find(c, i + 1);
            if (end == std::string_view::npos) {
                error = "no closing quote in the number pattern";
                return false;
            }
            i = end;
            break;
        }
        case 'E':
        case 'e': {
            // 'E' is an exponent only when a '0' follows, with or without a sign between;
            // otherwise it is an ordinary letter, as in "0 Events".
            size_t next = i + 1;
            if (next < section.size() && (section[next] == '+' || section[next] == '-'))
                ++next;
            if (next < section.size() && section[next] == '0') {
                error = "scientific notation is not supported in number patterns";
                return false;
            }
            break;
        }
        default:
            // The permille sign takes three bytes in UTF-8, so it is compared as a substring and
            // its remaining bytes are skipped.
            if (section.substr(i, Permille.size()) == Permille) {
                p.scaleAdjust += 3;
                i += Permille.size() - 1;
            }
            break;
        }
    }
    if (decimalPos < 0)
        decimalPos = digitCount;
    if (thousandPos >= 0) {
        // A comma run that touches the point, or the end when there is none, divides by 1000 per
        // comma; elsewhere it asks for groups. "0,," shows 1234567 as "1", "#,##0" groups it, and
        // "#,##0," does both and gives "1,235".
        if (thousandPos == decimalPos)
            p.scaleAdjust -= thousandCount * 3;
        else
            p.grouping = true;
    }
    return true;
}

// Lays the rounded number out over the section's placeholders and literals.
std::string RenderPattern(std::string_view section, const Pattern& p, const Decimal& d) {
    // With '#' alone the minimum is 0, so a value below one shows no integer digit: 0.5 in "#.##"
    // gives ".5".
    int minInteger = p.firstIntegerZero < 0 ? 0 : p.integerPlaceholders - p.firstIntegerZero;
    int integerDigits = std::max(d.IntegerDigits(), minInteger);
    // Shows the decimals the number has, up to the placeholders, but no fewer than the last '0'
    // demands: 1.5 gives "1.5" in "0.##" and "1.50" in "0.00".
    int fractionShown = std::max(std::min(d.FractionDigits(), p.fractionPlaceholders), p.lastFractionZero + 1);
    // Digit at `fromRight` places left of the decimal point.
    auto integerDigit = [&](int fromRight) { return d.At(d.scale - 1 - fromRight); };

    std::string out;
    int placeholder = 0;
    int fraction = 0;
    bool afterPoint = false;
    auto emitInteger = [&](int fromRight) {
        out.push_back(integerDigit(fromRight));
        // The separator depends on the digit's distance from the point, not on where the pattern's
        // comma stood.
        if (p.grouping && fromRight > 0 && fromRight % 3 == 0)
            out.push_back(',');
    };
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        switch (c) {
        case '0':
        case '#':
            if (!afterPoint) {
                int fromRight = p.integerPlaceholders - 1 - placeholder;
                // Digits that outnumber the placeholders come out at the first one, so the number
                // is not cut: 12345 in "0-00" writes "12" ahead of its own "3", then "-45", giving
                // "123-45".
                if (placeholder == 0)
                    for (int r = integerDigits - 1; r > fromRight; --r)
                        emitInteger(r);
                // An unused leading '#' writes nothing, while a '0' position is covered by
                // minInteger: 7 in "00" has two integer digits to show and At fills the first with
                // '0'.
                if (fromRight < integerDigits)
                    emitInteger(fromRight);
                ++placeholder;
            } else {
                if (fraction < fractionShown)
                    out.push_back(d.At(d.scale + fraction));
                ++fraction;
            }
            break;
        case '.':
            if (!afterPoint) {
                afterPoint = true;
                // The point disappears when no decimal is shown, so 5 in "0.##" is "5" and not
                // "5.".
                if (fractionShown > 0)
                    out.push_back('.');
            }
            break;
        case ',':
            break;
        case '\\':
            if (i + 1 < section.size())
                out.push_back(section[++i]);
            break;
        case '\'':
        case '"': {
            size_t end = section.find(c, i + 1);
            out.append(section.substr(i + 1, end - i - 1));
            i = end;
            break;
        }
        default:
            // '%' and the bytes of the permille sign arrive here and are copied like other
            // literals; their effect on the value has been applied already.
            out.push_back(c);
            break;
        }
    }
    return out;
}

std::optional<std::string> CustomNumber(const Decimal& value, std::string_view format, std::string& error) {
    std::vector<std::string_view> sections = SplitSections(format);
    size_t index = 0;
    // An empty negative section does not count, so "0;" formats -5 with the first section and
    // gives "-5".
    if (value.negative && !value.IsZero() && sections.size() >= 2 && !sections[1].empty())
        index = 1;

    auto render = [&](size_t sectionIndex, Decimal d, bool& zero) -> std::optional<std::string> {
        Pattern pattern;
        if (!ParsePattern(sections[sectionIndex], pattern, error))
            return std::nullopt;
        if (!d.IsZero())
            d.scale += pattern.scaleAdjust;
        // Scaling must come before rounding, or "0%" would round 0.256 to zero instead of showing
        // "26%". RenderPattern expects a number that is already rounded.
        RoundToDecimals(d, pattern.fractionPlaceholders);
        zero = d.IsZero();
        std::string text = RenderPattern(sections[sectionIndex], pattern, d);
        // Only the first section carries the minus sign; a negative section writes its own.
        if (sectionIndex == 0 && d.negative && !zero)
            text.insert(0, "-");
        return text;
    };

    bool zero = false;
    // Zero is judged after scaling and rounding, so 0.004 in "0.00;(0.00);none" is first drawn as
    // "0.00" and then replaced by "none". The second pass gets a fresh Decimal, without sign or
    // leftover digits.
    std::optional<std::string> text = render(index, value, zero);
    if (text && zero && sections.size() >= 3 && !sections[2].empty())
        text = render(2, Decimal{}, zero);
    return text;
}

// ---- values ----

std::optional<std::string> FormatInteger(int64_t value, std::string_view format, std::string& error) {
    if (format.empty())
        return std::to_string(value);
    Standard standard;
    bool isStandard = false;
    if (!ParseStandard(format, standard, isStandard, error))
        return std::nullopt;
    if (!isStandard)
        return CustomNumber(FromInteger(value), format, error);
    Decimal d = FromInteger(value);
    switch (standard.letter) {
    case 'G':
    case 'g':
        // "G0" means the same as "G": the whole integer, with no rounding and no exponent.
        if (standard.precision <= 0)
            return std::to_string(value);
        RoundDigits(d, standard.precision);
        return GeneralText(d, standard.precision, standard.letter == 'G' ? 'E' : 'e');
    case 'D':
    case 'd': {
        // The sign is kept apart so that the precision counts digits alone: -42 as D5 is "-00042".
        // Unsigned negation again covers INT64_MIN.
        std::string digits = std::to_string(value < 0 ? 0 - static_cast<uint64_t>(value) : value);
        if (static_cast<int>(digits.size()) < standard.precision)
            digits.insert(0, standard.precision - digits.size(), '0');
        return (value < 0 ? "-" : "") + digits;
    }
    case 'F':
    case 'f':
        return FixedText(d, standard.precision < 0 ? 2 : standard.precision, false);
    case 'N':
    case 'n':
        return FixedText(d, standard.precision < 0 ? 2 : standard.precision, true);
    case 'P':
    case 'p':
        // A percentage is a shift of the point by two places: 3 becomes 300 and prints as
        // "300.00%". Zero has no digits to shift.
        if (!d.IsZero())
            d.scale += 2;
        return FixedText(d, standard.precision < 0 ? 2 : standard.precision, true) + "%";
    default:
        error = std::string("format \"") + std::string(format) + "\" is not supported for integers";
        return std::nullopt;
    }
}

template <class T> std::optional<std::string> FormatFloating(T value, std::string_view format, std::string& error) {
    constexpr bool isFloat = std::is_same_v<T, float>;
    constexpr int digits = isFloat ? FloatDigits : DoubleDigits;
    // Decimal has no form for NaN or infinity, so they leave before the format is read; even an
    // unsupported format gives no error for them.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-\xE2\x88\x9E" : "\xE2\x88\x9E";
    Standard standard;
    bool isStandard = false;
    if (format.empty()) {
        isStandard = true;
        standard.letter = 'G';
    } else if (!ParseStandard(format, standard, isStandard, error)) {
        return std::nullopt;
    }
    if (!isStandard)
        return CustomNumber(FromFloating(value, digits), format, error);
    switch (standard.letter) {
    case 'G':
    case 'g':
    case 'R':
    case 'r': {
        char e = (standard.letter == 'g' || standard.letter == 'r') ? 'e' : 'E';
        // R ignores its precision and, like G without one, takes the shortest text that reads back
        // as the same value.
        if (standard.precision <= 0 || standard.letter == 'R' || standard.letter == 'r')
            return GeneralText(Shortest(value), digits, e);
        // Takes at least the type's usual digits and at most 17, then rounds in decimal. 1.005 as
        // G3 is "1005" after 15 digits and becomes "1.01"; asking for 3 digits at once would round
        // the slightly smaller binary value to 1.00.
        Decimal d = FromFloating(value, std::max(digits, std::min(standard.precision, 17)));
        RoundDigits(d, standard.precision);
        return GeneralText(d, standard.precision, e);
    }
    case 'F':
    case 'f':
        return FixedText(FromFloating(value, digits), standard.precision < 0 ? 2 : standard.precision, false);
    case 'N':
    case 'n':
        return FixedText(FromFloating(value, digits), standard.precision < 0 ? 2 : standard.precision, true);
    case 'P':
    case 'p': {
        Decimal d = FromFloating(value, digits);
        if (!d.IsZero())
            d.scale += 2;
        return FixedText(d, standard.precision < 0 ? 2 : standard.precision, true) + "%";
    }
    default:
        error = std::string("format \"") + std::string(format) + "\" is not supported for floating-point values";
        return std::nullopt;
    }
}

std::string Padded(int64_t value, int width) {
    std::string text = std::to_string(value);
    // Pads but does not cut: 123 at width 2 stays "123". Callers pass values that are not
    // negative, as zeros would land before a minus.
    if (static_cast<int>(text.size()) < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

std::optional<std::string> FormatTimeSpan(TimeSpan span, std::string_view format, std::string& error) {
    bool negative = span.Ticks() < 0;
    // The parts are taken from the magnitude, so none of them is negative, and unsigned negation
    // also holds for the lowest tick count.
    uint64_t ticks = negative ? 0 - static_cast<uint64_t>(span.Ticks()) : static_cast<uint64_t>(span.Ticks());
    int64_t days = static_cast<int64_t>(ticks / TicksPerDay);
    int64_t hours = static_cast<int64_t>(ticks / TicksPerHour % 24);
    int64_t minutes = static_cast<int64_t>(ticks / TicksPerMinute % 60);
    int64_t seconds = static_cast<int64_t>(ticks / TicksPerSecondValue % 60);
    int64_t fraction = static_cast<int64_t>(ticks % TicksPerSecondValue);
    // Seven places read correctly as a decimal fraction only while a second has ten million ticks;
    // change both together.
    std::string sevenDigits = Padded(fraction, 7);
    std::string trimmed = sevenDigits.substr(0, sevenDigits.find_last_not_of('0') + 1);
    if (fraction == 0)
        trimmed.clear();
    std::string sign = negative ? "-" : "";

    if (format.empty() || format == "c" || format == "t" || format == "T") {
        std::string text = sign;
        if (days != 0)
            text += std::to_string(days) + ".";
        text += Padded(hours, 2) + ":" + Padded(minutes, 2) + ":" + Padded(seconds, 2);
        if (fraction != 0)
            text += "." + sevenDigits;
        return text;
    }
    // The short form leaves out zero days, does not pad the hours and trims the fraction: one
    // hour, two minutes and 5.5 seconds give "1:02:05.5".
    if (format == "g") {
        std::string text = sign;
        if (days != 0)
            text += std::to_string(days) + ":";
        text += std::to_string(hours) + ":" + Padded(minutes, 2) + ":" + Padded(seconds, 2);
        if (!trimmed.empty())
            text += "." + trimmed;
        return text;
    }
    // The long form writes days and all seven fraction digits even when they are zero:
    // "0:01:02:05.0000000".
    if (format == "G")
        return sign + std::to_string(days) + ":" + Padded(hours, 2) + ":" + Padded(minutes, 2) + ":" +
               Padded(seconds, 2) + "." + sevenDigits;
    // A lone letter is read as a standard format, so a single custom specifier needs the '%'
    // prefix: "%h" rather than "h".
    if (format.size() == 1) {
        error = std::string("time-span format \"") + std::string(format) + "\" is unknown (use \"%" +
                std::string(format) + "\" for one custom specifier)";
        return std::nullopt;
    }

    // Custom: the sign is not written; every literal must be escaped or quoted.
    std::string text;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // `run` is first the count of equal characters, which sets the width of a specifier; the
        // '\\' and quote cases then replace it with the number of characters they used up.
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        auto tooMany = [&](size_t max) {
            if (run <= max)
                return false;
            error = std::string("too many '") + c + "' in the time-span format";
            return true;
        };
        switch (c) {
        case 'd':
            if (tooMany(8))
                return std::nullopt;
            text += Padded(days, static_cast<int>(run));
            break;
        case 'h':
        case 'm':
        case 's':
            if (tooMany(2))
                return std::nullopt;
            // These are the parts left after whole days, so 25 hours in "hh" shows "01"; the day
            // appears only through 'd'.
            text += Padded(c == 'h' ? hours : c == 'm' ? minutes : seconds, static_cast<int>(run));
            break;
        case 'f':
            if (tooMany(7))
                return std::nullopt;
            text += sevenDigits.substr(0, run);
            break;
        case 'F': {
            if (tooMany(7))
                return std::nullopt;
            std::string part = sevenDigits.substr(0, run);
            // If the chosen digits are zeros, find_last_not_of gives npos, npos + 1 wraps to 0 and
            // the part is emptied. A literal point written before it stays.
            part.erase(part.find_last_not_of('0') + 1);
            text += part;
            break;
        }
        case '%':
            // '%' writes nothing itself; it steps aside so that the next pass handles the
            // specifier after it.
            if (i + 1 >= format.size() || std::string_view("dhmsfF").find(format[i + 1]) == std::string_view::npos) {
                error = "'%' must precede a time-span specifier";
                return std::nullopt;
            }
            run = 1;
            break;
        case '\\':
            if (i + 1 >= format.size()) {
                error = "'\\' at the end of the time-span format";
                return std::nullopt;
            }
            text.push_back(format[i + 1]);
            run = 2;
            break;
        case '\'':
        case '"': {
            size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos) {
                error = "no closing quote in the time-span format";
                return std::nullopt;
            }
            text.append(format.substr(i + 1, end - i - 1));
            run = end - i + 1;
            break;
        }
        default:
            error = std::string("'") + c + "' must be escaped in a time-span format";
            return std::nullopt;
        }
        // The loop's own ++i supplies the last step, hence one less here.
        i += run - 1;
    }
    return text;
}

std::optional<std::string> FormatValue(const FormatArg& arg, std::string_view format, std::string& error) {
    // The branch is chosen at compile time from the type held in the argument. The last else takes
    // whatever remains as a time span, so a new alternative in FormatArg::Value needs a branch of
    // its own before it.
    return std::visit(
        [&](const auto& value) -> std::optional<std::string> {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int64_t>)
                return FormatInteger(value, format, error);
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
                return FormatFloating(value, format, error);
            else if constexpr (std::is_same_v<T, std::string>)
                return value;
            else
                return FormatTimeSpan(value, format, error);
        },
        arg.Get());
}

void SkipSpaces(std::string_view s, size_t& i) {
    while (i < s.size() && s[i] == ' ')
        ++i;
}

// Moves `i` past the digits on success. Testing the limit after each digit stops long input before
// it can overflow, provided the limit is far below INT64_MAX / 10. After a failure `i` may stand
// in the middle of the number.
bool ParseNumber(std::string_view s, size_t& i, int64_t limit, int64_t& value) {
    if (i >= s.size() || !IsDigit(s[i]))
        return false;
    value = 0;
    while (i < s.size() && IsDigit(s[i])) {
        value = value * 10 + (s[i] - '0');
        if (value > limit)
            return false;
        ++i;
    }
    return true;
}

// A single pass that stops at the first error. `out` then holds the part written so far, which the
// callers discard. Argument text is appended and not scanned again, so braces inside it are
// harmless to the parse.
bool Compose(std::string_view format, std::span<const FormatArg> args, const NamedArgResolver* names, std::string& out,
             std::string& error) {
    out.clear();
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // A closing brace met here belongs to no item, so it must be doubled: "{0}}}" is an item
        // followed by a literal '}'.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            error = "stray '}' at " + std::to_string(i);
            return false;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        size_t itemStart = i;
        ++i;
        // Selector: an index or, with a resolver, a name.
        std::optional<FormatArg> named;
        // Points into `args` or at `named`, which is declared outside the branches so that it
        // lives until FormatValue has used it.
        const FormatArg* arg = nullptr;
        int64_t index = 0;
        if (i < format.size() && IsDigit(format[i])) {
            if (!ParseNumber(format, i, MaxIndex, index)) {
                error = "index too large at " + std::to_string(itemStart);
                return false;
            }
            if (index >= static_cast<int64_t>(args.size())) {
                error = "index " + std::to_string(index) + " with " + std::to_string(args.size()) + " argument(s)";
                return false;
            }
            arg = &args[index];
        } else if (names && i < format.size() && IsNameStart(format[i])) {
            size_t start = i;
            while (i < format.size() && IsNameChar(format[i]))
                ++i;
            std::string_view name = format.substr(start, i - start);
            named = (*names)(name);
            if (!named) {
                error = "unknown variable \"" + std::string(name) + "\"";
                return false;
            }
            arg = &*named;
        } else {
            // Reached by "{}", by a space right after the brace, and by a name when there is no
            // resolver.
            error = i >= format.size() ? "'{' at the end" : "bad format item at " + std::to_string(itemStart);
            return false;
        }
        SkipSpaces(format, i);
        int64_t alignment = 0;
        if (i < format.size() && format[i] == ',') {
            ++i;
            SkipSpaces(format, i);
            // The minus means left-aligned and must touch the number: "{0, -5}" is accepted, "{0,-
            // 5}" is not.
            bool left = i < format.size() && format[i] == '-';
            if (left)
                ++i;
            if (!ParseNumber(format, i, MaxAlignment, alignment)) {
                error = "bad alignment at " + std::to_string(itemStart);
                return false;
            }
            if (left)
                alignment = -alignment;
            SkipSpaces(format, i);
        }
        std::string_view itemFormat;
        if (i < format.size() && format[i] == ':') {
            size_t start = ++i;
            // The item's format ends at the first brace, even a quoted or escaped one, so it
            // cannot contain braces. Spaces after the ':' are part of the format.
            while (i < format.size() && format[i] != '}' && format[i] != '{')
                ++i;
            itemFormat = format.substr(start, i - start);
        }
        if (i >= format.size() || format[i] != '}') {
            error = "format item at " + std::to_string(itemStart) + " is not closed";
            return false;
        }
        ++i;
        std::optional<std::string> text = FormatValue(*arg, itemFormat, error);
        if (!text)
            return false;
        // The alignment is a minimum width; longer text is not cut. Positive puts the spaces in
        // front, negative behind.
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        size_t length = utf8::CountLeadBytes(*text);
        if (alignment > 0 && length < width)
            out.append(width - length, ' ');
        out += *text;
        if (alignment < 0 && length < width)
            out.append(width - length, ' ');
    }
    return true;
}

// A text reaches the player on every frame it is shown; its complaint goes to the log once.
void ReportOnce(std::string_view format, const std::string& error) {
    static std::mutex mutex;
    static std::unordered_set<std::string> reported;
    {
        // The lock covers the set alone and is released before the log call. The key is the format
        // text without the error, so a second, different error for the same text is not logged.
        std::lock_guard lock(mutex);
        if (!reported.emplace(format).second)
            return;
    }
    log::Error("[Localization] bad format \"{}\": {}", format, error);
}

std::string FormatOrRaw(std::string_view format, std::span<const FormatArg> args, const NamedArgResolver* names) {
    std::string out;
    std::string error;
    if (Compose(format, args, names, out, error))
        return out;
    // The partial output is dropped and the text goes back with its braces, so the reader sees the
    // template instead of half a sentence.
    ReportOnce(format, error);
    return std::string(format);
}

} // namespace

// `error` is written only on failure and may be null. With a null `names`, named items are
// malformed; a non-null one must hold a callable, because Compose calls it without testing.
std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args,
                                     const NamedArgResolver* names, std::string* error) {
    std::string out;
    std::string message;
    if (Compose(format, args, names, out, message))
        return out;
    if (error)
        *error = message;
    return std::nullopt;
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    return FormatOrRaw(format, args, nullptr);
}

// An empty std::function becomes a null pointer, so a named item is reported as malformed instead
// of throwing std::bad_function_call.
std::string FormatNamed(std::string_view format, std::span<const FormatArg> args, const NamedArgResolver& names) {
    return FormatOrRaw(format, args, names ? &names : nullptr);
}

} // namespace orvel::platform::l10n
