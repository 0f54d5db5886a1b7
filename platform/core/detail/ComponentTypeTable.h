#pragma once
// The table behind GameObject's typed component lookups (ComponentAs): for one asked type, whether a
// component of each most-derived type seen is one, and how far the asked type's part sits from the Component
// part (fixed for a most-derived type, so a cross-cast is looked up once). Open addressing on the type_info's
// address.
// Main thread only, as the scene is.

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace orvel::platform::detail {

class ComponentTypeTable {
public:
    enum class Match : uint8_t { Unknown, No, Yes };
    struct Found {
        Match match = Match::Unknown;
        ptrdiff_t offset = 0; // bytes from the Component part to the asked type's, when Yes
    };

    Found Find(const std::type_info* type) const {
        if (m_slots.empty()) {
            return {};
        }
        const size_t mask = m_slots.size() - 1;
        for (size_t index = Hash(type) & mask;; index = (index + 1) & mask) {
            const Slot& slot = m_slots[index];
            if (slot.type == type) {
                return {slot.match, slot.offset};
            }
            if (slot.type == nullptr) {
                return {};
            }
        }
    }
    void Insert(const std::type_info* type, bool match, ptrdiff_t offset = 0);

private:
    struct Slot {
        const std::type_info* type = nullptr;
        Match match = Match::Unknown;
        ptrdiff_t offset = 0;
    };
    static size_t Hash(const std::type_info* type) {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull >> 20);
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

// One table per asked type.
template <class T> inline ComponentTypeTable componentTypes{};

} // namespace orvel::platform::detail
