#include "platform/l10n/CompositeFormat.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace orvel::platform::l10n {
namespace {

struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

TimeSpan Seconds(double s) {
    return TimeSpan(static_cast<int64_t>(s * TimeSpan::TicksPerSecond));
}

void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(FormatArgs(c.format, c.args), c.expected) << "format: " << c.format;
}

TEST(CompositeFormat, PositionalItemsAndEscapes) {
    ExpectAll({
        {"{0}", {5}, "5"},
        {"{0} of {1}", {3, 10}, "3 of 10"},
        {"{1}{0}", {"a", "b"}, "ba"},
        {"{0}{0}", {7}, "77"},
        {"{{0}}", {1}, "{0}"},
        {"a}}b{{c", {}, "a}b{c"},
        {"no items", {1, 2}, "no items"},
        {"{0:D2}", {"text"}, "text"}, // strings ignore the format
        {"{0}", {INT64_MIN}, "-9223372036854775808"},
        {"{0}", {-42}, "-42"},
    });
}

TEST(CompositeFormat, IntegerStandardFormats) {
    ExpectAll({
        {"{0:D2}", {5}, "05"},
        {"{0:d2}", {5}, "05"},
        {"{0:D2}", {123}, "123"},
        {"{0:D3}", {-5}, "-005"},
        {"{0:D}", {42}, "42"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N0}", {-1234}, "-1,234"},
        {"{0:N0}", {999}, "999"},
        {"{0:N}", {1234}, "1,234.00"},
        {"{0:N0}", {INT64_MIN}, "-9,223,372,036,854,775,808"},
        {"{0:F2}", {5}, "5.00"},
        {"{0:P0}", {1}, "100%"},
        {"{0:G}", {77}, "77"},
        {"{0:G2}", {1234}, "1.2E+03"},
    });
}

TEST(CompositeFormat, FloatingStandardFormats) {
    ExpectAll({
        {"{0}", {0.1}, "0.1"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {2.5}, "2.5"},
        {"{0}", {1.0 / 3}, "0.3333333333333333"},
        {"{0}", {123456789012345.0}, "123456789012345"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {1e7f}, "1E+07"},
        {"{0}", {-0.5}, "-0.5"},
        {"{0:G3}", {1234.5678}, "1.23E+03"},
        {"{0:F2}", {3.14159}, "3.14"},
        {"{0:F2}", {2.675}, "2.68"}, // the decimal text, not the binary value, decides the rounding
        {"{0:F2}", {1.005}, "1.01"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F1}", {-0.04}, "0.0"},
        {"{0:F2}", {1e-10}, "0.00"},
        {"{0:N}", {1234.5}, "1,234.50"},
        {"{0:N2}", {0.005}, "0.01"},
        {"{0:N0}", {999.5}, "1,000"},
        {"{0:N1}", {-1234567.25}, "-1,234,567.3"},
        {"{0:P}", {0.125}, "12.50%"},
        {"{0:P0}", {0.456}, "46%"},
        {"{0:P0}", {0.5}, "50%"},
        {"{0:P1}", {-0.0125}, "-1.3%"},
        {"{0:P}", {12.5}, "1,250.00%"},
        {"{0:P0}", {0.456f}, "46%"},
        {"{0}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
    });
}

TEST(CompositeFormat, CustomNumberPatterns) {
    ExpectAll({
        {"{0:00}", {7}, "07"},
        {"{0:00}", {123}, "123"},
        {"{0:00}", {-7}, "-07"},
        {"{0:000}", {0}, "000"},
        {"{0:0.00}", {3.14159}, "3.14"},
        {"{0:0.00}", {2.675}, "2.68"},
        {"{0:0.00}", {5}, "5.00"},
        {"{0:0.00}", {-0.001}, "0.00"},
        {"{0:0.##}", {1.5}, "1.5"},
        {"{0:0.##}", {2.0}, "2"},
        {"{0:#.##}", {0.5}, ".5"},
        {"{0:#}", {0}, ""},
        {"{0:#,##0}", {1234567}, "1,234,567"},
        {"{0:#,##0.0}", {1234.56}, "1,234.6"},
        {"{0:0,}", {12345}, "12"},
        {"{0:0,.0}", {12345}, "12.3"},
        {"{0:0%}", {0.25}, "25%"},
        {"{0:0.0%}", {0.1234}, "12.3%"},
        {"{0:0;(0);zero}", {5}, "5"},
        {"{0:0;(0);zero}", {-5}, "(5)"},
        {"{0:0;(0);zero}", {0}, "zero"},
        {"{0:0;(0)}", {-5}, "(5)"},
        {"{0:'#'0}", {5}, "#5"},
        {"{0:\\#0}", {5}, "#5"},
        {"{0:0 pts}", {5}, "5 pts"},
        {"{0:(###) ###-####}", {5551234567}, "(555) 123-4567"},
        {"{0:0.0}", {0.05}, "0.1"},
        {"{0:0}", {0.5}, "1"},
        {"{0:0}", {99.5}, "100"},
    });
}

TEST(CompositeFormat, Alignment) {
    ExpectAll({
        {"{0,5}", {42}, "   42"},
        {"{0,-5}|", {42}, "42   |"},
        {"{0, 5}", {42}, "   42"},
        {"{0 ,5 }", {42}, "   42"},
        {"{0,3}", {"abcd"}, "abcd"},
        {"{0,4:D2}", {7}, "  07"},
        {"{0,-6:N0}|", {1234}, "1,234 |"},
        {"{0,3}", {"\xC3\xA9"}, "  \xC3\xA9"}, // one character, two bytes
    });
}

TEST(CompositeFormat, TimeSpans) {
    ExpectAll({
        {"{0:hh\\:mm\\:ss}", {Seconds(3725)}, "01:02:05"},
        {"{0:hh\\:mm\\:ss}", {Seconds(90000)}, "01:00:00"}, // hours of the day part
        {"{0:hh\\:mm\\:ss}", {Seconds(-3725)}, "01:02:05"}, // custom patterns carry no sign
        {"{0:mm\\:ss}", {Seconds(65)}, "01:05"},
        {"{0:%h}", {Seconds(3 * 3600)}, "3"},
        {"{0:%d}", {Seconds(3 * 86400)}, "3"},
        {"{0:dd\\.hh\\:mm}", {Seconds(86400 + 2 * 3600 + 3 * 60)}, "01.02:03"},
        {"{0:hh\\:mm\\:ss\\.fff}", {Seconds(1.2345)}, "00:00:01.234"},
        {"{0:ss\\.FF}", {Seconds(1.5)}, "01.5"},
        {"{0:ss\\.FF}", {Seconds(1)}, "01."},
        {"{0:'T-'mm}", {Seconds(60)}, "T-01"},
        {"{0}", {Seconds(90061.5)}, "1.01:01:01.5000000"},
        {"{0}", {Seconds(-30)}, "-00:00:30"},
        {"{0:c}", {Seconds(59)}, "00:00:59"},
        {"{0:g}", {Seconds(3723)}, "1:02:03"},
        {"{0:g}", {Seconds(86400 + 1.25)}, "1:0:00:01.25"},
        {"{0:G}", {Seconds(3723)}, "0:01:02:03.0000000"},
        {"{0,10:mm\\:ss}", {Seconds(61)}, "     01:01"},
    });
}

TEST(CompositeFormat, MalformedFormatsComeBackUnchanged) {
    const std::vector<Case> cases = {
        {"{", {1}, "{"},
        {"{0", {1}, "{0"},
        {"{0:D2", {1}, "{0:D2"},
        {"{x}", {1}, "{x}"},
        {"{5}", {1}, "{5}"},
        {"{1}", {1}, "{1}"},
        {"{0}", {}, "{0}"},
        {"a}b", {1}, "a}b"},
        {"}", {}, "}"},
        {"{ 0}", {1}, "{ 0}"},
        {"{-1}", {1}, "{-1}"},
        {"{0,}", {1}, "{0,}"},
        {"{0,x}", {1}, "{0,x}"},
        {"{0,5x}", {1}, "{0,5x}"},
        {"{0:{}}", {1}, "{0:{}}"},
        {"{0:Q}", {1}, "{0:Q}"},
        {"{0:D2}", {1.5}, "{0:D2}"},
        {"{0:D100}", {1}, "{0:D100}"},
        {"{0,1000000}", {1}, "{0,1000000}"},
        {"{99999999999}", {1}, "{99999999999}"},
        {"{0:'abc}", {1}, "{0:'abc}"},
        {"{0:0E+0}", {1}, "{0:0E+0}"},
        {"{0:hh:mm:ss}", {Seconds(1)}, "{0:hh:mm:ss}"}, // time-span literals must be escaped
        {"{0:h}", {Seconds(1)}, "{0:h}"},
        {"{0:hhh}", {Seconds(1)}, "{0:hhh}"},
        {"{0:%%}", {Seconds(1)}, "{0:%%}"},
        {"ok {0} then {", {1}, "ok {0} then {"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatArgs(c.format, c.args), c.expected) << "format: " << c.format;
        std::string error;
        EXPECT_FALSE(TryFormat(c.format, c.args, nullptr, &error)) << "format: " << c.format;
        EXPECT_FALSE(error.empty()) << "format: " << c.format;
    }
}

TEST(CompositeFormat, MalformedFormatIsLoggedOnce) {
    log::Capture capture;
    EXPECT_EQ(Format("Lives: {0", 3), "Lives: {0");
    EXPECT_EQ(Format("Lives: {0", 4), "Lives: {0");
    EXPECT_EQ(capture.Count("Lives: {0"), 1u);
    EXPECT_TRUE(capture.Contains("not closed", log::Level::Error));
}

TEST(CompositeFormat, NamedItems) {
    NamedArgResolver names = [](std::string_view name) -> std::optional<FormatArg> {
        if (name == "num")
            return std::make_optional<FormatArg>(3);
        if (name == "player-name")
            return std::make_optional<FormatArg>("Mia");
        if (name == "time_left")
            return std::make_optional<FormatArg>(TimeSpan(0, 2, 5));
        return std::nullopt;
    };
    const FormatArg args[] = {FormatArg(10)};
    struct NamedCase {
        const char* format;
        const char* expected;
    };
    const NamedCase cases[] = {
        {"{num} left", "3 left"},
        {"{num:D2}", "03"},
        {"{num,3}|", "  3|"},
        {"{0} and {num}", "10 and 3"},
        {"Hi {player-name}!", "Hi Mia!"},
        {"{time_left:mm\\:ss}", "02:05"},
        {"{{num}}", "{num}"},
        {"{missing}", "{missing}"},
        {"{num", "{num"},
        {"{_}", "{_}"},
    };
    for (const NamedCase& c : cases)
        EXPECT_EQ(FormatNamed(c.format, args, names), c.expected) << "format: " << c.format;
    // Without a resolver a name is malformed.
    EXPECT_EQ(FormatArgs("{num} left", args), "{num} left");
}

} // namespace
} // namespace orvel::platform::l10n
