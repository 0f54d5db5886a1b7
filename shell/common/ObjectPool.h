#pragma once
// A process-wide pool of small reusable objects (the file-download loaders), one stack per type.
//
//   auto loader = ObjectPool::GetObject<FileLoader>();   // a released one when there is one, else a new one
//   ...
//   ObjectPool::StoreObject(std::move(loader));          // back into FileLoader's stack, or dropped when full
//
// The pool owns what lies in it; what it hands out belongs to the caller until stored again. Objects tell
// the pool how many of their type it keeps (MaxStackCount) and hear of every move through IStorable.
// Stacks are created on first use of their type and never removed.
//
// Any thread: one lock guards every stack for the whole of each operation, and the IStorable calls run while
// it is held. The lock is re-entrant, so a callback may use the pool itself.

#include <cstddef>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace orvel::shell {

class IStorable {
public:
    virtual ~IStorable() = default;

    // The most objects of this type the pool keeps.
    virtual int MaxStackCount() const = 0;
    // True while the object lies in the pool, false while it is handed out.
    virtual bool IsDirty() const = 0;
    virtual void SetDirty(bool dirty) = 0;
    // Once, after the pool created the object.
    virtual void OnNew() = 0;
    // When the pool hands out a released object again.
    virtual void OnPop() = 0;
    // When the object goes into the pool.
    virtual void OnPush() = 0;
    // When the pool refuses the object because its stack is full; the object is destroyed right after.
    virtual void OnDispos() = 0;
};

class ObjectPool {
public:
    template <class T> static std::unique_ptr<T> GetObject();
    // Null is ignored.
    template <class T> static void StoreObject(std::unique_ptr<T> object);
    // Empties T's stack; the removed objects get no call.
    template <class T> static void Clear();
    // Objects lying in T's stack.
    template <class T> static size_t Count();

private:
    using Stack = std::vector<std::unique_ptr<IStorable>>;
    static std::recursive_mutex& Lock();
    // T's stack, created and registered when missing. Only under the lock.
    static Stack& GetStack(std::type_index type);
};

template <class T> std::unique_ptr<T> ObjectPool::GetObject() {
    static_assert(std::is_base_of_v<IStorable, T>, "pooled types implement IStorable");
    std::lock_guard lock(Lock());
    Stack& stack = GetStack(typeid(T));
    std::unique_ptr<T> object;
    if (stack.empty()) {
        object = std::make_unique<T>();
        object->OnNew();
    } else {
        // Only T's StoreObject pushes into T's stack.
        object.reset(static_cast<T*>(stack.back().release()));
        stack.pop_back();
        object->OnPop();
    }
    object->SetDirty(false);
    return object;
}

template <class T> void ObjectPool::StoreObject(std::unique_ptr<T> object) {
    static_assert(std::is_base_of_v<IStorable, T>, "pooled types implement IStorable");
    std::lock_guard lock(Lock());
    if (!object) {
        return;
    }
    Stack& stack = GetStack(typeid(T));
    if (static_cast<long long>(stack.size()) < object->MaxStackCount()) {
        object->SetDirty(true);
        T* raw = object.get();
        stack.push_back(std::move(object));
        raw->OnPush();
    } else {
        object->OnDispos();
    }
}

template <class T> void ObjectPool::Clear() {
    std::lock_guard lock(Lock());
    GetStack(typeid(T)).clear();
}

template <class T> size_t ObjectPool::Count() {
    std::lock_guard lock(Lock());
    return GetStack(typeid(T)).size();
}

} // namespace orvel::shell
