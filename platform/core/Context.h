#pragma once
// The storage of the static seams (`X::Install(p)` / `X::Instance()`, `X::SetY(...)`) in one object: the
// program makes it once, each test makes a fresh one, and nothing installed outlives it or reaches the next.
//
//   // the seam's source: its state is one slot of the current context
//   struct WidgetSeam { Widget* installed = nullptr; };
//   void Widget::Install(Widget* widget) { platform::ContextSlot<WidgetSeam>().installed = widget; }
//   Widget* Widget::Instance() { return platform::ContextSlot<WidgetSeam>().installed; }
//
//   // the composition root (and the test main, around each test)
//   platform::ContextScope context; // every seam starts empty; all are let go when it ends
//
// A slot is a default-constructible type whose constructor reads no slot (name it after its seam: two sources of a unity batch must not share
// one anonymous name), made value-initialised on its first use in a context and destroyed with the context, the
// last made first. Its index is fixed by the first use of its type in the process, so a lookup is an index into
// an array: no map, and no allocation after the slot's first use. Outside every scope the process's own context
// serves (the tools and programs that make none), as the seams' old static storage did.
//
// Slots may be read from any thread; a scope starts and ends on the main thread while no other thread uses a
// seam (between tests, or around the whole program).

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace orvel::platform {

class Context {
public:
    // The most slot types a process holds; going past it is a fault reported at the slot's first use.
    static constexpr std::size_t kMaxSlots = 512;

    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The context the seams read: the innermost live ContextScope's, else the process's own.
    static Context& Current();

    // This context's slot of type T, made on its first use here.
    template <class T> T& Slot() {
        const std::size_t id = SlotId<T>();
        if (void* object = m_slots[id].load(std::memory_order_acquire)) {
            return *static_cast<T*>(object);
        }
        return *static_cast<T*>(Make(id, &Create<T>, &Destroy<T>));
    }

    // Slots made in this context so far.
    std::size_t SlotCount() const;

private:
    friend class ContextScope;
    using Creator = void* (*)();
    using Destroyer = void (*)(void*);
    struct Made {
        std::size_t id;
        Destroyer destroy;
    };

    template <class T> static std::size_t SlotId() {
        static const std::size_t id = NextSlotId();
        return id;
    }
    template <class T> static void* Create() { return new T{}; }
    template <class T> static void Destroy(void* object) { delete static_cast<T*>(object); }
    static std::size_t NextSlotId();

    void* Make(std::size_t id, Creator create, Destroyer destroy);
    // Destroys the slots, the last made first; a slot made again by a destructor goes in the same pass.
    void Clear();

    std::array<std::atomic<void*>, kMaxSlots> m_slots{};
    mutable std::mutex m_making;
    std::vector<Made> m_made;
};

// A fresh context, current from construction to destruction (then the one before it is current again).
// Scopes nest; end them in reverse order of their start.
class ContextScope {
public:
    ContextScope();
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

    Context& Get() { return m_context; }

private:
    Context m_context;
    Context* m_previous;
};

// The current context's slot of type T.
template <class T> T& ContextSlot() {
    return Context::Current().Slot<T>();
}

} // namespace orvel::platform
