#pragma once

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <string_view>

// Small text helpers over byte strings.
//
//     Trim("  a b \n")            -> "a b"  (the C locale's white space)
//     Trim(field, " \t")          -> blanks of a caller's own set
//     Join(ids, ",")              -> "1,2,3"
//     ReplaceAll(text, "{name}", name)
//
// The trims return views into their argument: keep the argument alive.
namespace orvel::platform {

// Space, tab, line feed, vertical tab, form feed, carriage return: what std::isspace takes in the C locale.
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string_view TrimStart(std::string_view text, std::string_view blanks = kWhiteSpace);
std::string_view TrimEnd(std::string_view text, std::string_view blanks = kWhiteSpace);
std::string_view Trim(std::string_view text, std::string_view blanks = kWhiteSpace);

// The items as fmt writes them, with `separator` between two items.
template <class Range> std::string Join(const Range& items, std::string_view separator) {
    return fmt::format("{}", fmt::join(items, separator));
}

// Every occurrence of `from`, left to right and never inside a replacement; an empty `from` changes nothing.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
std::string ReplacedAll(std::string_view text, std::string_view from, std::string_view to);

} // namespace orvel::platform
