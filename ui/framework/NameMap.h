#pragma once
// A map keyed by names that is looked up with string views, without building a string per lookup.
//
//   NameMap<int> counts;
//   counts.find(std::string_view("UI_Login"));

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orvel::ui {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

template <class V> using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

} // namespace orvel::ui
