/*
 * Parses numbers, number lists and item lists out of table cells, and rounds and prints numbers.
 * ParseInt32 is the base for the integer lists, and SplitKeepEmpty keeps empty parts so that
 * positions in paired lists stay aligned. The list parsers are all or nothing, whereas
 * ParseIdAndNum puts 0 in place of what it cannot read. Only ParseItemList writes to the log.
 */
#include "schema/config/TableText.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"

#include <fmt/format.h>

#include <cctype>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>

namespace orvel::schema::config {

namespace {

} // namespace

std::optional<int32_t> ParseInt32(std::string_view text) {
    text = platform::Trim(text);
    bool negative = false;
    // A single sign is taken after trimming; a sign alone, or a blank between sign and digits,
    // fails.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // The limit is one above the int32 maximum so that "-2147483648" still gets through before
        // its sign is applied. Checking at each digit also keeps a very long number from
        // overflowing the int64.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) {
            return std::nullopt;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

std::optional<double> ParseDecimal(std::string_view text) {
    text = platform::Trim(text);
    // std::from_chars does not accept a leading plus, so it is removed here. The check for a minus
    // after it keeps "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole text must be used up, so "1.5x" fails. The finite check is needed because
    // from_chars also reads "inf" and "nan".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Returns one part more than there are separators: "1;;2" gives three, "1;" gives two, and empty
// text gives a single empty part. The parts are views into the text and must not outlive it.
std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<std::vector<int32_t>> ParseIntList(std::string_view text, char separator) {
    std::vector<int32_t> values;
    for (std::string_view part : SplitKeepEmpty(text, separator)) {
        // An empty part is not a number, so empty text or a trailing separator fails the whole
        // list.
        const auto value = ParseInt32(part);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

std::optional<std::vector<ItemCount>> TryParseItemList(std::string_view ids, std::string_view counts,
                                                       std::string* reason) {
    const auto idParts = SplitKeepEmpty(ids, ';');
    const auto countParts = SplitKeepEmpty(counts, ';');
    std::vector<ItemCount> list;
    list.reserve(idParts.size());
    // Ids drive the pairing: ids "1;2" with counts "5;6;7" give (1, 5) and (2, 6), and the third
    // count is not read. Fewer counts than ids fail, and so do two empty texts.
    for (size_t i = 0; i < idParts.size(); ++i) {
        if (i >= countParts.size()) {
            if (reason) {
                *reason = fmt::format("{} ids but {} counts", idParts.size(), countParts.size());
            }
            return std::nullopt;
        }
        const auto id = ParseInt32(idParts[i]);
        const auto count = ParseInt32(countParts[i]);
        if (!id || !count) {
            if (reason) {
                *reason = fmt::format("entry {} (\"{}\", \"{}\") is not a number", i, idParts[i], countParts[i]);
            }
            return std::nullopt;
        }
        list.push_back({*id, *count});
    }
    return list;
}

// The logging form of TryParseItemList, with the same result; use the other where a bad cell is
// expected.
std::optional<std::vector<ItemCount>> ParseItemList(std::string_view ids, std::string_view counts) {
    std::string reason;
    auto list = TryParseItemList(ids, counts, &reason);
    if (!list) {
        platform::log::Error("itemType:{} itemNum:{} parse error:  {}", ids, counts, reason);
    }
    return list;
}

ItemCount ParseIdAndNum(std::string_view entry) {
    if (entry.empty()) {
        return {};
    }
    const size_t colon = entry.find(':');
    if (colon == std::string_view::npos) {
        return {ParseInt32(entry).value_or(0), 0};
    }
    // Only the first colon splits: "101:5" gives 101 and 5, but "101:5:2" gives 101 and 0, since
    // "5:2" is not a number.
    return {ParseInt32(entry.substr(0, colon)).value_or(0), ParseInt32(entry.substr(colon + 1)).value_or(0)};
}

int64_t RoundHalfEven(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Done by hand so that no floating-point rounding mode matters; beyond 2^62 every double is whole.
    constexpr double kLimit = 4611686018427387904.0; // 2^62
    // Infinities end here too, so the cast below only sees values that fit an int64.
    if (value >= kLimit || value <= -kLimit) {
        return value > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    const double down = std::floor(value);
    const double diff = value - down;
    // On an exact half the even neighbour wins: 2.5 stays 2, 3.5 becomes 4. For -2.5 the floor is
    // -3, which is odd, so it goes up to -2.
    const bool up = diff > 0.5 || (diff == 0.5 && std::fmod(down, 2.0) != 0.0);
    return static_cast<int64_t>(down) + (up ? 1 : 0);
}

std::string FormatFloat(float value) {
    // The float is passed without widening, so fmt writes the shortest text that reads back as the
    // same float: 0.1f prints as "0.1".
    return fmt::format("{}", value);
}

} // namespace orvel::schema::config
