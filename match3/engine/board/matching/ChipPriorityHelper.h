#pragma once
// The ordered insert that keeps a collecting chip list sorted by ascending priority. Equal priorities take a
// random place among themselves (drawn from the level's generator), so which of two equal collectors is
// served first is not decided by placement order.

#include "match3/engine/core/runtime/Context.h"

#include <cstdint>
#include <vector>

namespace orvel::match3 {

// A chip that ranks itself in a collecting list.
class IPriority {
public:
    virtual uint32_t Priority() const = 0;

protected:
    ~IPriority() = default;
};

namespace ChipPriorityHelper {

// `T` is anything whose `->Priority()` gives a uint32 (an IPriority pointer or a handle to one).
template <class T> void Add(Context& context, std::vector<T>& list, const T& chip) {
    const uint32_t priority = chip->Priority();
    if (list.empty() || priority > list.back()->Priority()) {
        list.push_back(chip);
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const uint32_t current = list[i]->Priority();
        if (current > priority) {
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), chip);
            return;
        }
        if (current == priority) {
            size_t run = 1;
            while (i + run < list.size() && list[i + run]->Priority() == priority) {
                ++run;
            }
            // Any of the run + 1 places in or right after the run.
            const int32_t offset = context.GetRandom().NextInt(0, static_cast<int32_t>(run) + 1);
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(i) + offset, chip);
            return;
        }
    }
    list.push_back(chip);
}

} // namespace ChipPriorityHelper

} // namespace orvel::match3
