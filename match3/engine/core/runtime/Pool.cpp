#include "match3/engine/core/runtime/Pool.h"

#include "platform/core/Check.h"

#include <algorithm>

namespace orvel::match3 {

namespace {
// Kind names by number; kinds are numbered during static initialisation and first use, on the main thread.
std::vector<const char*>& KindNames() {
    static std::vector<const char*> names;
    return names;
}
} // namespace

namespace detail {
int32_t NextPoolKind(const char* name) {
    std::vector<const char*>& names = KindNames();
    names.push_back(name);
    return static_cast<int32_t>(names.size()) - 1;
}
} // namespace detail

const char* Pool::KindName(int32_t kind) {
    const std::vector<const char*>& names = KindNames();
    return kind >= 0 && static_cast<size_t>(kind) < names.size() ? names[kind] : "?";
}

void RecycleItem::RemoveReference() {
    RemoveReferences(1);
}

void RecycleItem::RemoveReferences(int32_t count) {
    if (count < 1) {
        return;
    }
    ORVEL_CHECK(!IsFree(), "pool '{}': a free object was released again",
                GetPool() != nullptr ? GetPool()->Name() : std::string("none"));
    // Calls after the one that recycled the item would have found their handles stale.
    m_ReferenceCount -= count;
    if (m_ReferenceCount > 0) {
        return;
    }
    if (Pool* pool = GetPool()) {
        pool->ReturnObject(this, "RemoveReference");
    } else {
        OnRecycle();
    }
}

void RecycleItem::OnRecycle() {
    ++m_Version;
    m_ReferenceCount = 1;
}

namespace {
// The pool whose chunks pooled lists take their storage from now (Pool::ListStorageScope), or none.
thread_local Pool* t_ListStorageSource = nullptr;
// Ahead of each piece of list storage: whether it lies in a pool's chunk.
constexpr size_t kListHeader = detail::kListStorageAlign;
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= kListHeader);
} // namespace

Pool::ListStorageScope::ListStorageScope(Pool& pool) : previous(t_ListStorageSource) {
    t_ListStorageSource = &pool;
}

Pool::ListStorageScope::~ListStorageScope() {
    t_ListStorageSource = previous;
}

namespace detail {
void* AllocateListStorage(size_t bytes) {
    Pool* const source = t_ListStorageSource;
    auto* const memory =
        static_cast<std::byte*>(source != nullptr ? source->AllocateBlock(kListHeader + bytes, kListHeader)
                                                  : ::operator new(kListHeader + bytes));
    ::new (static_cast<void*>(memory)) bool(source != nullptr);
    return memory + kListHeader;
}

void FreeListStorage(void* storage) {
    if (storage == nullptr) {
        return;
    }
    std::byte* const memory = static_cast<std::byte*>(storage) - kListHeader;
    // A chunk's piece goes with its pool.
    if (!*std::launder(reinterpret_cast<bool*>(memory))) {
        ::operator delete(memory);
    }
}
} // namespace detail

// Room for every kind the engine pools: a kind first taken during play then finds its slot without growing
// the tables.
constexpr size_t kKindRoom = 256;

Pool::Pool(std::string_view name) : m_Name(name) {
    m_Blocks.reserve(kKindRoom);
    m_Kinds.reserve(kKindRoom);
    m_PoolStacks.reserve(kKindRoom);
}

Pool::~Pool() = default;

Pool::KindList& Pool::AddKindList(int32_t kind) {
    if (static_cast<size_t>(kind) >= m_Kinds.size()) {
        m_Kinds.resize(kind + 1);
    }
    std::unique_ptr<KindList, KindListDelete>& list = m_Kinds[kind];
    if (!list) {
        // A level's build registers a hundred kinds or so: their lists share one block.
        if (m_KindRoomUsed < kKindRoom) {
            if (m_KindRoom == nullptr) {
                m_KindRoom = static_cast<KindList*>(AllocateBlock(sizeof(KindList) * kKindRoom, alignof(KindList)));
            }
            list = {::new (static_cast<void*>(m_KindRoom + m_KindRoomUsed)) KindList(), KindListDelete{true}};
            ++m_KindRoomUsed;
        } else {
            list = {new KindList(), KindListDelete{false}};
        }
    }
    if (!list->registered) {
        list->registered = true;
        m_PoolStacks.push_back(kind);
    }
    return *list;
}

void Pool::Adopt(std::unique_ptr<PoolObject> object, int32_t kind) {
    object->m_Owner = this;
    object->m_Kind = kind;
    KindList& list = ListOf(kind);
    list.owned.push_back(Owned{object.release(), false});
    // Room in the free list for every object owned, so that returning one never grows it.
    if (list.free.capacity() < list.owned.capacity()) {
        list.free.reserve(list.owned.capacity());
    }
}

PoolObject* Pool::BuildNext(KindList& list, int32_t kind) {
    --list.unbuilt;
    PoolObject* object = list.build(list.room + list.unbuilt * list.roomStride);
    object->m_Owner = this;
    object->m_Kind = kind;
    // ReserveRoom made room in the owned list for every object of the room.
    list.owned.push_back(Owned{object, true});
    return object;
}

void Pool::BuildRoom(KindList& list, int32_t kind) {
    if (list.unbuilt == 0) {
        return;
    }
    list.free.insert(list.free.begin(), list.unbuilt, nullptr);
    for (size_t i = 0; i < list.unbuilt; ++i) {
        PoolObject* object = list.build(list.room + i * list.roomStride);
        object->m_Owner = this;
        object->m_Kind = kind;
        object->m_IsFree = true;
        list.owned.push_back(Owned{object, true});
        list.free[i] = object;
    }
    list.unbuilt = 0;
}

void* Pool::AllocateFromNewStorage(size_t bytes, size_t align) {
    const size_t chunkAlign = std::max(align, alignof(std::max_align_t));
    const auto allocate = [this](size_t size, size_t alignment) {
        void* memory = ::operator new(size, std::align_val_t(alignment));
        m_Blocks.emplace_back(memory, FreeBlock{alignment});
        // Fresh pages fault when first written. Room reserved at the build may be first taken late in a level
        // (objects built when first taken, lists filling their reserve): its pages are written now, so that
        // no tick pays for the faults.
        auto* const storage = static_cast<volatile std::byte*>(memory);
        for (size_t at = 0; at < size; at += kPageBytes) {
            storage[at] = std::byte{0};
        }
        return static_cast<std::byte*>(memory);
    };
    if (bytes > kChunkBytes / 2) {
        return allocate(bytes, chunkAlign);
    }
    m_Chunk = allocate(kChunkBytes, chunkAlign) + bytes;
    m_ChunkLeft = kChunkBytes - bytes;
    return m_Chunk - bytes;
}

void Pool::RefuseReturn(const PoolObject* object, const char* operation) const {
    ORVEL_CHECK(object != nullptr, "pool '{}': {} of no object", m_Name, operation);
    ORVEL_CHECK(object->m_Owner == this, "pool '{}': {} of an object this pool did not make", m_Name, operation);
    ORVEL_CHECK(!object->m_IsFree, "pool '{}': {} of an object that is already free", m_Name, operation);
}

void Pool::Unload() {
    for (int32_t kind : m_PoolStacks) {
        KindList& list = *m_Kinds[kind];
        std::erase_if(list.owned, [](const Owned& entry) {
            if (!entry.object->m_IsFree) {
                return false;
            }
            entry.Destroy();
            return true;
        });
        list.free.clear();
        list.free.shrink_to_fit();
        // Room never built holds nothing to destroy.
        list.unbuilt = 0;
        list.registered = false;
    }
    m_PoolStacks.clear();
}

size_t Pool::FreeCountOf(int32_t kind) const {
    if (static_cast<size_t>(kind) >= m_Kinds.size() || !m_Kinds[kind]) {
        return 0;
    }
    return m_Kinds[kind]->free.size() + m_Kinds[kind]->unbuilt;
}

size_t Pool::OwnedCount() const {
    size_t count = 0;
    for (const auto& list : m_Kinds) {
        if (list) {
            count += list->owned.size() + list->unbuilt;
        }
    }
    return count;
}

} // namespace orvel::match3
