#pragma once
// The instance counts a spawner is asked to build before play, by key, in the order first asked (the view
// and effect spawners keep one list each).
//
//   PrewarmSizes sizes;
//   AskPrewarm(sizes, "Match3Effects/HitBlue", 96);
//   AskPrewarm(sizes, "Match3Effects/HitBlue", 40);     // the larger count stays: 96

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::match3::view {

using PrewarmSizes = std::vector<std::pair<std::string, size_t>>;

inline void AskPrewarm(PrewarmSizes& sizes, std::string_view key, size_t count) {
    for (auto& [asked, size] : sizes) {
        if (asked == key) {
            size = std::max(size, count);
            return;
        }
    }
    sizes.emplace_back(std::string(key), count);
}

} // namespace orvel::match3::view
