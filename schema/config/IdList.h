#pragma once
// Whether an id is one of a table's id list.

#include <algorithm>
#include <cstdint>
#include <span>

namespace orvel::schema::config {

inline bool ContainsId(std::span<const int32_t> ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace orvel::schema::config
