/*
 * Keeps decoded objects within a byte budget, dropping the least recently used first. The list
 * runs from the newest use at the front to the oldest at the back, and the index leads from type
 * and address to the list item; both change together with the byte count. A lookup must also match
 * the entry's hash, so an object stored under another hash is dropped.
 */
#include "platform/assets/DecodedCache.h"

#include <functional>
#include <iterator>

namespace orvel::platform::assets {

size_t DecodedCache::KeyHash::operator()(const Key& key) const {
    return std::hash<std::string>{}(key.address) * 31u + key.type.hash_code();
}

std::shared_ptr<const void> DecodedCache::FindObject(std::type_index type, const CatalogEntry& entry) {
    auto found = m_index.find(Key{type, entry.address});
    if (found == m_index.end()) {
        ++m_stats.misses;
        return nullptr;
    }
    const Items::iterator item = found->second;
    if (item->sha256 != entry.sha256) {
        ++m_stats.stale;
        ++m_stats.misses;
        Erase(item);
        return nullptr;
    }
    ++m_stats.hits;
    m_items.splice(m_items.begin(), m_items, item);
    return item->object;
}

void DecodedCache::StoreObject(std::type_index type, const CatalogEntry& entry, std::shared_ptr<const void> object,
                               size_t bytes) {
    Key key{type, entry.address};
    // The old entry goes first, even when the new object is then refused; this also frees its
    // bytes before MakeRoom counts.
    if (auto found = m_index.find(key); found != m_index.end()) {
        Erase(found->second);
    }
    if (object == nullptr || m_budget == 0 || bytes > m_budget) {
        return;
    }
    MakeRoom(bytes);
    m_items.push_front(Item{key, entry.sha256, std::move(object), bytes});
    m_index.emplace(std::move(key), m_items.begin());
    m_bytes += bytes;
}

void DecodedCache::SetBudget(size_t byteBudget) {
    m_budget = byteBudget;
    MakeRoom(0);
}

void DecodedCache::Clear() {
    // The objects' destructors may call back into their owner, which may look here: the lists are emptied
    // before the objects go.
    Items items = std::move(m_items);
    m_items.clear();
    m_index.clear();
    m_bytes = 0;
    items.clear();
}

void DecodedCache::Erase(Items::iterator item) {
    m_bytes -= item->bytes;
    m_index.erase(item->key);
    // As in Clear: the object goes after the entry is out of the lists.
    std::shared_ptr<const void> object = std::move(item->object);
    m_items.erase(item);
}

void DecodedCache::MakeRoom(size_t room) {
    // With a budget of 100 and 90 held, a room of 30 evicts from the back until at most 70 remain.
    while (!m_items.empty() && m_bytes + room > m_budget) {
        ++m_stats.evictions;
        Erase(std::prev(m_items.end()));
    }
}

} // namespace orvel::platform::assets
