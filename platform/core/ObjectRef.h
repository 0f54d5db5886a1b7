#pragma once
// A weak, generation-checked reference to a scene object. Get() returns the object while it lives and null
// once it has been destroyed, so late callbacks (a task continuation, a timer, a download) can test whether
// their target still exists:
//
//   ObjectRef<UIKxLogin> self = this;
//   request.OnDone([self] { if (auto* login = self.Get()) login->Refresh(); });
//
// Copyable, cheap (two integers), main thread only.

#include "platform/core/Object.h"

#include <concepts>

namespace orvel::platform {

template <class T> class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* object) {
        if (object != nullptr) {
            const Object* base = object;
            m_slot = base->m_slot;
            m_generation = base->m_generation;
        }
    }
    template <class U>
    requires std::convertible_to<U*, T*> ObjectRef(const ObjectRef<U>& other) : ObjectRef(other.Get()) {}

    // The object, or null once it is destroyed (or for an empty reference).
    T* Get() const { return static_cast<T*>(detail::LookUpObject(m_slot, m_generation)); }
    // Same as Get(); dereferencing a dead reference is the caller's fault.
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = ObjectRef(); }

    // Same target (dead references compare by the identity they had).
    bool operator==(const ObjectRef& other) const = default;

private:
    uint32_t m_slot = 0;
    uint32_t m_generation = 0; // 0: empty
};

} // namespace orvel::platform
