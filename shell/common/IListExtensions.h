#pragma once
// The front-to-back list shuffle (room dialogue lines, limited-room rewards, login-screen tips). It draws
// from the generator it is handed: the engine-wide one where the caller has it, a scripted one in tests.

#include "schema/config/TableRandom.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace orvel::shell {

class IListExtensions {
public:
    // For i from 0 to length - 2: draw j in [i, length) and swap i and j. Lists of 0 or 1 stay as they are.
    template <class T> static void Shuffle(std::vector<T>& list, schema::config::ITableRandom& random) {
        for (size_t i = 0; i + 1 < list.size(); ++i) {
            const auto j =
                static_cast<size_t>(random.Range(static_cast<int32_t>(i), static_cast<int32_t>(list.size())));
            std::swap(list[i], list[j]);
        }
    }
};

} // namespace orvel::shell
