#include "platform/core/Context.h"

#include "platform/core/Log.h"

#include <cstdlib>

namespace orvel::platform {

namespace {

std::atomic<Context*> g_currentContext{nullptr};

// Never destroyed: a seam read by a static object's destructor at exit still finds it.
Context& ProcessContext() {
    static Context* const process = new Context();
    return *process;
}

} // namespace

Context::Context() = default;

Context::~Context() {
    Clear();
}

Context& Context::Current() {
    Context* current = g_currentContext.load(std::memory_order_acquire);
    return current != nullptr ? *current : ProcessContext();
}

std::size_t Context::SlotCount() const {
    std::lock_guard lock(m_making);
    return m_made.size();
}

std::size_t Context::NextSlotId() {
    static std::atomic<std::size_t> next{0};
    const std::size_t id = next.fetch_add(1);
    if (id >= kMaxSlots) {
        log::Error("[Context] more than {} seam slots; raise Context::kMaxSlots", kMaxSlots);
        std::abort();
    }
    return id;
}

void* Context::Make(std::size_t id, Creator create, Destroyer destroy) {
    std::lock_guard lock(m_making);
    if (void* object = m_slots[id].load(std::memory_order_acquire)) {
        return object; // another thread made it first
    }
    void* object = create();
    m_made.push_back({id, destroy});
    m_slots[id].store(object, std::memory_order_release);
    return object;
}

void Context::Clear() {
    for (;;) {
        Made last{};
        void* object = nullptr;
        {
            std::lock_guard lock(m_making);
            if (m_made.empty()) {
                return;
            }
            last = m_made.back();
            m_made.pop_back();
            object = m_slots[last.id].exchange(nullptr, std::memory_order_acq_rel);
        }
        last.destroy(object); // unlocked: a destructor may read (and so make) another slot
    }
}

ContextScope::ContextScope() : m_previous(g_currentContext.load(std::memory_order_acquire)) {
    g_currentContext.store(&m_context, std::memory_order_release);
}

ContextScope::~ContextScope() {
    // Its slots go while it is still current: their destructors see their own context, not the one before.
    m_context.Clear();
    g_currentContext.store(m_previous, std::memory_order_release);
}

} // namespace orvel::platform
