#pragma once
// Readers of the small texts that config rows pack values into: ";"-separated id and count lists,
// "id:count" entries, decimal numbers. One set of rules for every table so the same text reads the same
// everywhere.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::schema::config {

// An item id with a count.
struct ItemCount {
    int32_t itemId = 0;
    int32_t count = 0;
    bool operator==(const ItemCount&) const = default;
};

// (id, count) pairs in the same order, as the player state's grants take them.
inline std::vector<std::pair<int32_t, int32_t>> ItemPairs(std::span<const ItemCount> items) {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    pairs.reserve(items.size());
    for (const ItemCount& item : items) {
        pairs.emplace_back(item.itemId, item.count);
    }
    return pairs;
}

// A whole decimal int32 as the rows write it: blanks around it and one leading sign allowed; anything else
// (empty text, letters, a fraction, overflow) is no number.
std::optional<int32_t> ParseInt32(std::string_view text);

// A decimal number with an optional fraction and exponent, "." as the decimal point (the rows' culture
// writes no group separators); blanks around it allowed. Empty text or anything else is no number.
std::optional<double> ParseDecimal(std::string_view text);

// Splits at every `separator`, keeping empty parts: "" is one empty part, "1;" is "1" and "".
std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char separator);

// Every part of a ";"-separated list as an int32; any part that is not a number (an empty one included)
// rejects the whole list.
std::optional<std::vector<int32_t>> ParseIntList(std::string_view text, char separator = ';');

// Pairs the i-th id of `ids` with the i-th count of `counts` (both ";"-separated int32 lists); counts past
// the last id are ignored. A part that is not a number, or fewer counts than ids, rejects the whole list:
// logs "itemType:<ids> itemNum:<counts> parse error:  <reason>" and returns nothing.
std::optional<std::vector<ItemCount>> ParseItemList(std::string_view ids, std::string_view counts);

// Like ParseItemList, without the log line: the caller reports the fault in its own words.
std::optional<std::vector<ItemCount>> TryParseItemList(std::string_view ids, std::string_view counts,
                                                       std::string* reason = nullptr);

// One "id:count" entry; never fails. An empty entry is (0, 0), no ":" gives count 0, and a part that is not
// a number reads as 0.
ItemCount ParseIdAndNum(std::string_view entry);

// Rounds to the nearest integer, halves to the even neighbour (12.5 -> 12, 37.5 -> 38), whatever the
// floating-point rounding mode; NaN gives 0 and values beyond the int64 range its ends.
int64_t RoundHalfEven(double value);

// Text of a float as the rows' culture prints it: the shortest text that reads back as the same float
// ("0.99", "1", "19.99").
std::string FormatFloat(float value);

} // namespace orvel::schema::config
