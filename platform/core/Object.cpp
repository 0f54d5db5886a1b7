#include "platform/core/Object.h"

#include "platform/core/Scene.h"

#include <vector>

namespace orvel::platform {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{nullptr, 0}}; // slot 0 backs empty references
    std::vector<uint32_t> free;
};

SlotTable& Table() {
    // Never freed: objects that die during static destruction still find it.
    static SlotTable* table = new SlotTable();
    return *table;
}

} // namespace

Object::Object() {
    SlotTable& table = Table();
    if (!table.free.empty()) {
        m_slot = table.free.back();
        table.free.pop_back();
    } else {
        m_slot = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
        // Room in the free list for every slot, made while objects are created: releasing one (a destroy in
        // the middle of play) then allocates nothing.
        if (table.free.capacity() < table.slots.capacity()) {
            table.free.reserve(table.slots.capacity());
        }
    }
    Slot& slot = table.slots[m_slot];
    slot.object = this;
    m_generation = slot.generation;
}

Object::~Object() {
    ReleaseIdentity();
}

void Object::ReleaseIdentity() {
    if (m_slot == 0) {
        return;
    }
    SlotTable& table = Table();
    Slot& slot = table.slots[m_slot];
    slot.object = nullptr;
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    table.free.push_back(m_slot);
    m_slot = 0;
}

void Destroy(Object* object, double delaySeconds) {
    if (object != nullptr) {
        object->OwningScene().ScheduleDestroy(*object, delaySeconds);
    }
}

namespace detail {
Object* LookUpObject(uint32_t slot, uint32_t generation) {
    const SlotTable& table = Table();
    if (slot == 0 || slot >= table.slots.size()) {
        return nullptr;
    }
    const Slot& entry = table.slots[slot];
    return entry.generation == generation ? entry.object : nullptr;
}
} // namespace detail

} // namespace orvel::platform
