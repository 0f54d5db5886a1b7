#pragma once
// Pools of one level. Nothing the board or the view creates during play is freed: every object comes from
// a pool and goes back to it, and the next request for the same kind reuses it.
//
//   Handle<MatchResult> result = pool.Get<MatchResult>();   // one reference, owned by the caller
//   result.AddReference();                                  // a second holder
//   result.RemoveReference();                               // ... and each holder lets go once;
//   result.RemoveReference();                               // the last release recycles it
//
// - `RecycleItem`s are reference-counted and versioned: every recycle raises the version, so a `Handle`
//   taken before can tell that its object has since been reused.
// - Action messages are pooled without counting (`GetActionParam` / `ReturnActionParam`): they live for one
//   frame and are returned all at once.
// - Free lists are last in, first out, reached by a per-kind number (no lookup by name), created on the
//   first request of a kind and kept with their capacity, so a warm pool allocates nothing.
// - `Reserve<T>(count, capacity)` makes a kind warm ahead: objects constructed up front (each sized by its
//   `ReserveCapacity(capacity)` when the kind has one) and room in the free list for every object the
//   pool owns. A level reserves its pools when it is built, so its ticks take and return without
//   allocating; a level that needs more still works, the pool grows (and `GrownCount` tells by how much).
// - The pool owns every object it constructed, live or free; destroying the pool destroys them all. Nothing
//   may use a level's pooled objects after the level has torn its pools down.
// - A second return of an object that is already free, or a return to a pool that did not make it, is
//   refused with an error line: the object is never handed to two owners.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvel::match3 {

class Pool;
template <class T> class Handle;
template <class T> class ListHandle;
template <class T> class RecycleList;
class IRecycleTick;
template <class... Ts> class ITick;

// Anything a pool can keep in a free list: reference-counted items and action messages.
class PoolObject {
public:
    virtual ~PoolObject() = default;
    PoolObject(const PoolObject&) = delete;
    PoolObject& operator=(const PoolObject&) = delete;

    // Brings the object back to the state of a newly constructed one (versions excepted).
    virtual void OnRecycle() = 0;

    // The pool that constructed the object, or null for one constructed by other code.
    Pool* OwnerPool() const { return m_Owner; }
    // True while the object waits in a free list.
    bool IsFree() const { return m_IsFree; }

protected:
    PoolObject() = default;

private:
    friend class Pool;
    Pool* m_Owner = nullptr;
    int32_t m_Kind = -1;
    bool m_IsFree = false;
};

// Base of every reference-counted pooled object. The holder that takes it from the pool owns one
// reference; every further holder adds one and later removes exactly one.
class RecycleItem : public PoolObject {
public:
    // 0 at construction, raised by 1 at every recycle, never lowered.
    int32_t Version() const { return m_Version; }
    int32_t ReferenceCount() const { return m_ReferenceCount; }
    Pool* GetPool() const { return OwnerPool(); }

    void AddReference() { ++m_ReferenceCount; }
    // `count` holders more at once.
    void AddReferences(int32_t count) { m_ReferenceCount += count; }
    // One holder fewer; the last release returns the item to its pool (or only recycles it when no pool
    // made it). A release of an item that is already free is refused.
    virtual void RemoveReference();
    // `count` holders fewer at once, as that many RemoveReference calls of this class would be; for kinds
    // that keep RemoveReference as it is.
    void RemoveReferences(int32_t count);
    // Overrides clear their own state and then call this: the version goes up and the count back to 1.
    void OnRecycle() override;

private:
    int32_t m_Version = 0;
    int32_t m_ReferenceCount = 1;
};

namespace detail {
// The storage of pooled lists. What a list reserves while a pool lends it its chunks (Pool::ListStorageScope)
// is cut from them and lives as long as the pool; anything else, such as a list growing during play, comes
// from the heap. Each piece remembers where it came from, so any list may free any piece.
void* AllocateListStorage(size_t bytes);
void FreeListStorage(void* storage);
inline constexpr size_t kListStorageAlign = 16;

template <class T> struct ListAllocator {
    static_assert(alignof(T) <= kListStorageAlign, "pooled list items are aligned to 16 bytes at most");
    using value_type = T;
    ListAllocator() = default;
    template <class U> ListAllocator(const ListAllocator<U>&) {}
    T* allocate(size_t count) { return static_cast<T*>(AllocateListStorage(count * sizeof(T))); }
    void deallocate(T* storage, size_t) { FreeListStorage(storage); }
    friend bool operator==(const ListAllocator&, const ListAllocator&) { return true; }
};

// `name` is the kind's type as the compiler spells it, kept for diagnostics.
int32_t NextPoolKind(const char* name);
// One number per pooled kind for the whole process; the free list of kind T is entry PoolKind<T>().
template <class T> int32_t PoolKind() {
    static const int32_t kind = NextPoolKind(__PRETTY_FUNCTION__);
    return kind;
}
} // namespace detail

// The vector of a pooled list.
template <class T> using PoolVector = std::vector<T, detail::ListAllocator<T>>;

class Pool {
public:
    explicit Pool(std::string_view name);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool();

    const std::string& Name() const { return m_Name; }

    // --- reference-counted items ---

    // A live T with one reference, owned by the caller, in a handle that captured its version.
    template <class T> Handle<T> Get() {
        T* item = nullptr;
        Get(item);
        return Handle<T>(*item);
    }
    // The same without the handle, for owners that keep the object itself.
    template <class T> void Get(T*& item) {
        static_assert(std::is_base_of_v<RecycleItem, T>, "Get takes reference-counted items");
        item = Take<T>();
    }
    // Hands an object back directly, bypassing its reference count.
    template <class T> void Return(T* item) { ReturnObject(item, "Return"); }

    // A pooled list with one reference, owned by the caller.
    template <class T> ListHandle<T> GetList();

    // --- action messages (not counted, valid for one frame) ---

    template <class T> T* GetActionParam() { return Take<T>(); }
    template <class T> void ReturnActionParam(T* param) { ReturnObject(param, "ReturnActionParam"); }

    // --- pooled delayed calls (RecycleTick.h) ---

    // A delayed call of `tick` with the arguments stored by value, with one reference for its holder.
    template <class... Ts> IRecycleTick* GetTick(ITick<Ts...>& tick, std::type_identity_t<Ts>... params);

    // At least `count` objects of kind T owned by the pool (the missing ones constructed now and put in the
    // free list, each given `ReserveCapacity(capacity)` when T has it), with free-list room for all of them.
    template <class T> void Reserve(size_t count, size_t capacity = 0) {
        const int32_t kind = detail::PoolKind<T>();
        KindList& list = ListOf(kind);
        if (list.owned.size() + list.unbuilt >= count) {
            return;
        }
        BuildRoom(list, kind);
        // The missing objects share one block of storage: a level's build makes thousands of them. Both lists
        // are sized once (in the pool's chunks, like the lists the objects reserve) and written in place, in the
        // order the objects are made.
        const ListStorageScope listStorage(*this);
        const size_t firstOwned = list.owned.size();
        const size_t firstFree = list.free.size();
        const size_t missing = count - firstOwned;
        list.owned.resize(count);
        list.free.reserve(count);
        list.free.resize(firstFree + missing);
        Owned* const owned = list.owned.data() + firstOwned;
        PoolObject** const free = list.free.data() + firstFree;
        T* const block = static_cast<T*>(AllocateBlock(sizeof(T) * missing, alignof(T)));
        for (size_t i = 0; i < missing; ++i) {
            T* created = ::new (static_cast<void*>(block + i)) T();
            if constexpr (requires(T & item) { item.ReserveCapacity(capacity); }) {
                created->ReserveCapacity(capacity);
            }
            PoolObject* object = created;
            object->m_Owner = this;
            object->m_Kind = kind;
            object->m_IsFree = true;
            owned[i] = Owned{object, true};
            free[i] = object;
        }
    }

    // While it lives, the lists that allocate through PoolVector take their room from this pool's chunks, where
    // it stays until the pool is destroyed: for lists made once with their owner (a board's cells), never
    // for lists that come and go.
    struct ListStorageScope {
        explicit ListStorageScope(Pool& pool);
        ~ListStorageScope();
        ListStorageScope(const ListStorageScope&) = delete;
        ListStorageScope& operator=(const ListStorageScope&) = delete;
        Pool* previous;
    };

    // Room for at least `count` objects of kind T, each constructed in place when it is first taken: for kinds
    // whose construction allocates nothing. They are handed out in the order Reserve's would be, and count
    // as owned and free until then. A kind that has objects already is reserved as Reserve does.
    template <class T> void ReserveRoom(size_t count) {
        static_assert(
            !requires(T & item) { item.ReserveCapacity(size_t{0}); },
            "a kind that reserves room of its own is made ahead by Reserve");
        const int32_t kind = detail::PoolKind<T>();
        KindList& list = ListOf(kind);
        if (!list.owned.empty() || !list.free.empty() || list.unbuilt > 0) {
            Reserve<T>(count);
            return;
        }
        const ListStorageScope listStorage(*this);
        list.owned.reserve(count);
        list.free.reserve(count);
        list.room = static_cast<std::byte*>(AllocateBlock(sizeof(T) * count, alignof(T)));
        list.roomStride = sizeof(T);
        list.unbuilt = count;
        list.build = [](void* at) -> PoolObject* { return ::new (at) T(); };
    }

    // Drops every free list and destroys the free objects in it (the storage of reserved ones stays with the
    // pool until it is destroyed). Live objects keep working for their holders; when released they go into a
    // new free list of this pool.
    void Unload();

    // --- for tests and diagnostics ---

    template <class T> size_t FreeCount() const { return FreeCountOf(detail::PoolKind<T>()); }
    // Objects this pool constructed and still owns, live or free.
    size_t OwnedCount() const;
    // Objects constructed on demand beyond what Reserve made ahead: how far the level outgrew its
    // reservation.
    size_t GrownCount() const { return m_Grown; }
    // The kinds this pool holds, with the number of objects owned of each (its high-water mark of live
    // objects).
    template <class Visit> void ForEachKind(Visit visit) const {
        for (int32_t kind : m_PoolStacks) {
            visit(KindName(kind), m_Kinds[kind]->owned.size() + m_Kinds[kind]->unbuilt);
        }
    }
    static const char* KindName(int32_t kind);

private:
    // An object the pool constructed. Destroy ends it; one that lives in a block of Reserve's keeps its
    // storage, which the block frees with the pool.
    // Trivial: sizing a list of them for a reservation writes nothing.
    struct Owned {
        PoolObject* object;
        bool inBlock;
        void Destroy() const {
            if (inBlock) {
                object->~PoolObject();
            } else {
                delete object;
            }
        }
    };
    struct FreeBlock {
        size_t align = alignof(std::max_align_t);
        void operator()(void* memory) const { ::operator delete(memory, std::align_val_t(align)); }
    };
    // Sizing a kind's lists for a reservation writes nothing: Reserve writes every new entry itself.
    template <class T> struct UnsetAllocator : detail::ListAllocator<T> {
        template <class U> struct rebind { using other = UnsetAllocator<U>; };
        UnsetAllocator() = default;
        template <class U> UnsetAllocator(const UnsetAllocator<U>&) {}
        template <class U> void construct(U* item) { ::new (static_cast<void*>(item)) U; }
        template <class U, class... Args> void construct(U* item, Args&&... args) {
            ::new (static_cast<void*>(item)) U(std::forward<Args>(args)...);
        }
    };
    template <class T> using KindVector = std::vector<T, UnsetAllocator<T>>;
    struct KindList {
        KindList() = default;
        KindList(const KindList&) = delete;
        KindList& operator=(const KindList&) = delete;
        // Every owned object, live or free, in the order they were made.
        ~KindList() {
            for (const Owned& entry : owned) {
                entry.Destroy();
            }
        }
        KindVector<PoolObject*> free;
        KindVector<Owned> owned;
        // ReserveRoom's objects not yet constructed: the next one taken is built at entry unbuilt - 1 of the
        // room, below everything in the free list.
        std::byte* room = nullptr;
        size_t roomStride = 0;
        size_t unbuilt = 0;
        PoolObject* (*build)(void* at) = nullptr;
        bool registered = false;
    };
    // A kind list lives in the pool's room for kinds (a block of m_Blocks) or, past it, on its own.
    struct KindListDelete {
        bool inRoom = false;
        void operator()(KindList* list) const {
            if (inRoom) {
                list->~KindList();
            } else {
                delete list;
            }
        }
    };
    friend void* detail::AllocateListStorage(size_t bytes);
    // Storage for `bytes` bytes at `align` (a power of two), kept until the pool is destroyed. Blocks are cut
    // from shared chunks: a level's build reserves a hundred kinds, each in its own block, and a thousand
    // lists. A block over half a chunk gets storage of its own.
    void* AllocateBlock(size_t bytes, size_t align) {
        // A null chunk has no room left.
        const size_t skip = (0 - reinterpret_cast<uintptr_t>(m_Chunk)) & (align - 1);
        if (bytes <= kChunkBytes / 2 && skip + bytes <= m_ChunkLeft) [[likely]] {
            std::byte* block = m_Chunk + skip;
            m_Chunk = block + bytes;
            m_ChunkLeft -= skip + bytes;
            return block;
        }
        return AllocateFromNewStorage(bytes, align);
    }
    // A block of its own, or the start of a new chunk.
    void* AllocateFromNewStorage(size_t bytes, size_t align);
    static constexpr size_t kChunkBytes = 128 * 1024;
    static constexpr size_t kPageBytes = 4096;

    template <class T> T* Take() {
        const int32_t kind = detail::PoolKind<T>();
        if (PoolObject* reused = PopFree(kind)) {
            return static_cast<T*>(reused);
        }
        auto created = std::make_unique<T>();
        T* item = created.get();
        Adopt(std::move(created), kind);
        ++m_Grown;
        return item;
    }

    // The free list of a kind, created and registered on its first use; inline for the warm case, which
    // every take and return goes through.
    KindList& ListOf(int32_t kind) {
        if (static_cast<size_t>(kind) < m_Kinds.size()) {
            if (KindList* list = m_Kinds[kind].get(); list != nullptr && list->registered) {
                return *list;
            }
        }
        return AddKindList(kind);
    }
    KindList& AddKindList(int32_t kind);
    PoolObject* PopFree(int32_t kind) {
        KindList& list = ListOf(kind);
        if (list.free.empty()) {
            return list.unbuilt > 0 ? BuildNext(list, kind) : nullptr;
        }
        PoolObject* object = list.free.back();
        list.free.pop_back();
        object->m_IsFree = false;
        return object;
    }
    void Adopt(std::unique_ptr<PoolObject> object, int32_t kind);
    // Constructs the next object of the kind's room, taken.
    PoolObject* BuildNext(KindList& list, int32_t kind);
    // Constructs every object left in the kind's room, free, below the free list's objects.
    void BuildRoom(KindList& list, int32_t kind);
    // Inline for the accepted return, which every message of every frame goes through; a refused one is
    // logged out of line.
    void ReturnObject(PoolObject* object, const char* operation) {
        if (object == nullptr || object->m_Owner != this || object->m_IsFree) [[unlikely]] {
            RefuseReturn(object, operation);
            return;
        }
        KindList& list = ListOf(object->m_Kind);
        object->OnRecycle();
        object->m_IsFree = true;
        list.free.push_back(object);
    }
    // Logs why the object cannot be returned.
    void RefuseReturn(const PoolObject* object, const char* operation) const;
    size_t FreeCountOf(int32_t kind) const;

    friend class RecycleItem;

    std::string m_Name;
    // Declared before the kinds: the objects in them are destroyed first.
    std::vector<std::unique_ptr<void, FreeBlock>> m_Blocks;
    std::vector<std::unique_ptr<KindList, KindListDelete>> m_Kinds; // by kind number
    std::byte* m_Chunk = nullptr; // the unused rest of the newest chunk
    size_t m_ChunkLeft = 0;
    KindList* m_KindRoom = nullptr;                                  // one block for the first kinds' lists
    size_t m_KindRoomUsed = 0;
    std::vector<int32_t> m_PoolStacks;              // kinds in the order their free lists were created
    size_t m_Grown = 0;
};

} // namespace orvel::match3

// Handles, pooled lists and GetList.
#include "match3/engine/core/runtime/Handle.h"
