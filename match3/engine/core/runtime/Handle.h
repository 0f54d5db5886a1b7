#pragma once
// Versioned handles to pooled objects, and pooled lists.
//
// A `Handle<T>` is the object and the version it had when the handle was made. Once the object is recycled
// its version moves on, and every handle made before (and all their copies) reports itself invalid for
// good. Reference operations through an invalid handle do nothing, so a late or repeated release can never
// take a reference that belongs to the object's next life.
//
//   ListHandle<int2> cells = pool.GetList<int2>();   // one reference, owned by the caller
//   cells.Add({3, 4});
//   for (int i = 0; i < cells.Count(); ++i) Use(cells[i]);
//   cells.RemoveReference();                         // the list goes back to the pool, capacity kept

#include "match3/engine/core/runtime/Pool.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace orvel::match3 {

template <class T> class Handle {
public:
    // The empty handle: no item, version 0, never valid.
    Handle() = default;
    explicit Handle(T& value) : Item(&value), Version(value.Version()) {}

    bool IsVaild() const { return Item != nullptr && Item->Version() == Version; }
    // The same test, under the name used before acting on the item.
    bool CheckState() const { return IsVaild(); }

    void AddReference() const {
        if (CheckState()) {
            Item->AddReference();
        }
    }
    void AddReferences(int32_t count) const {
        if (count > 0 && CheckState()) {
            Item->AddReferences(count);
        }
    }
    void RemoveReference() const {
        if (CheckState()) {
            Item->RemoveReference();
        }
    }
    void RemoveReferences(int32_t count) const {
        if (count > 0 && CheckState()) {
            Item->RemoveReferences(count);
        }
    }

    // The same item typed as a base kind; the version is read from the item again.
    template <class V> Handle<V> Cast() const { return Handle<V>(static_cast<V&>(*Item)); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Item == b.Item && a.Version == b.Version; }

    T* Item = nullptr;
    int32_t Version = 0;
};

// A pooled list. The vector is created with the object and keeps its capacity across lives; recycling
// empties it without releasing the elements (a list of handles is released by its owner first).
template <class T> class RecycleList : public RecycleItem {
public:
    PoolVector<T> List;

    const T& operator[](int index) const { return List[index]; }
    T& operator[](int index) { return List[index]; }
    int Count() const { return static_cast<int>(List.size()); }
    bool IsReadOnly() const { return false; }
    void Add(const T& item) { List.push_back(item); }
    void Insert(int index, const T& item) { List.insert(List.begin() + index, item); }
    void RemoveAt(int index) { List.erase(List.begin() + index); }
    void Clear() { List.clear(); }
    int IndexOf(const T& item) const {
        auto it = std::find(List.begin(), List.end(), item);
        return it == List.end() ? -1 : static_cast<int>(it - List.begin());
    }
    bool Contains(const T& item) const { return std::find(List.rbegin(), List.rend(), item) != List.rend(); }
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index < 0) {
            return false;
        }
        RemoveAt(index);
        return true;
    }
    // Appends the other list's items in order. The count is taken once, so a list appended to itself
    // doubles instead of growing without end.
    void AddRange(const RecycleList& other) {
        const size_t count = other.List.size();
        List.reserve(List.size() + count);
        for (size_t i = 0; i < count; ++i) {
            List.push_back(other.List[i]);
        }
    }

    void OnRecycle() override {
        List.clear();
        RecycleItem::OnRecycle();
    }
    // Pool::Reserve: room for `capacity` items in every life.
    void ReserveCapacity(size_t capacity) { List.reserve(capacity); }
};

// The handle of a pooled list with the list operations on the handle itself. Callers walk it by index.
// Copies share one reference: exactly one holder releases it.
template <class T> class ListHandle {
public:
    ListHandle() = default;
    explicit ListHandle(Handle<RecycleList<T>> handle)
        : m_Handle(handle), m_List(handle.Item != nullptr ? &handle.Item->List : nullptr) {}

    bool IsVaild() const { return m_Handle.IsVaild(); }
    const Handle<RecycleList<T>>& GetHandle() const { return m_Handle; }
    PoolVector<T>& List() const { return *m_List; }

    T& operator[](int index) const { return (*m_List)[index]; }
    int Count() const { return static_cast<int>(m_List->size()); }
    bool IsReadOnly() const { return false; }
    void Add(const T& item) const { m_List->push_back(item); }
    void Clear() const { m_List->clear(); }
    int IndexOf(const T& item) const { return m_Handle.Item->IndexOf(item); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    bool Remove(const T& item) const { return m_Handle.Item->Remove(item); }
    void RemoveAt(int index) const { m_List->erase(m_List->begin() + index); }
    // Not offered on a handle: callers insert through List() if they must.
    [[noreturn]] void Insert(int, const T&) const { throw std::logic_error("ListHandle.Insert is not implemented"); }
    [[noreturn]] void CopyTo(T*, int) const { throw std::logic_error("ListHandle.CopyTo is not implemented"); }

    void AddReference() const { m_Handle.AddReference(); }
    void RemoveReference() const { m_Handle.RemoveReference(); }

private:
    Handle<RecycleList<T>> m_Handle;
    PoolVector<T>* m_List = nullptr;
};

namespace ListExtensions {

// Releases one reference through every handle (invalid ones release nothing), then empties the list. The
// count is taken once, before the loop.
template <class T> void ClearAndRemoveReference(std::vector<Handle<T>>& list) {
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        list[i].RemoveReference();
    }
    list.clear();
}

} // namespace ListExtensions

template <class T> ListHandle<T> Pool::GetList() {
    return ListHandle<T>(Get<RecycleList<T>>());
}

} // namespace orvel::match3
