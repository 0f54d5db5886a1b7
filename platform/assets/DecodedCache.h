#pragma once
// Decoded forms of catalog files (pictures as pixels) kept after their last user let them go, so that a
// panel opened again, or another panel showing the same pictures, does not decode them anew.
//
//   DecodedCache cache(64 << 20);                               // a byte budget
//   const CatalogEntry& entry = *catalog.Find("MakeUp/hair_3001");
//   if (auto picture = cache.Find<Texture2D>(entry)) return picture;
//   auto picture = Decode(bytes);
//   cache.Store<Texture2D>(entry, picture, picture->Width() * picture->Height() * 4);
//
// Entries are by address and type, and belong to the content they were decoded from: a lookup with an
// entry whose sha256 differs (a content update changed the file) drops the kept object and misses, so a
// changed file is decoded again. What failed to decode is never stored.
//
// The budget bounds the bytes of the kept objects, as their owner counts them; storing past it lets the
// least recently used entries go. An object larger than the whole budget is not kept. Letting an entry go
// only drops the cache's share: an object still used elsewhere lives on with its users. A budget of 0 keeps
// nothing. Main thread only.

#include "platform/assets/CatalogFile.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace orvel::platform::assets {

class DecodedCache {
public:
    // What the game keeps: a few panels' worth of pictures (a 400 x 1000 figure layer is 1.6 MB).
    static constexpr size_t kDefaultBudget = size_t{64} << 20;

    struct Stats {
        uint64_t hits = 0;
        uint64_t misses = 0;    // stale lookups included
        uint64_t stale = 0;     // kept objects dropped because their file changed
        uint64_t evictions = 0; // let go to stay within the budget
    };

    explicit DecodedCache(size_t byteBudget = kDefaultBudget) : m_budget(byteBudget) {}
    DecodedCache(const DecodedCache&) = delete;
    DecodedCache& operator=(const DecodedCache&) = delete;

    // --- lookups ---
    // The object kept for the entry's address, decoded from the entry's content; it becomes the most
    // recently used. Null when none is kept, or the kept one is of other content (then dropped).
    template <class T> std::shared_ptr<const T> Find(const CatalogEntry& entry) {
        return std::static_pointer_cast<const T>(FindObject(typeid(T), entry));
    }
    // Keeps `object`, decoded from the entry's content, as the most recently used, counting `bytes` against
    // the budget; replaces what was kept for the address. Null objects are not kept.
    template <class T> void Store(const CatalogEntry& entry, std::shared_ptr<const T> object, size_t bytes) {
        StoreObject(typeid(T), entry, std::move(object), bytes);
    }

    // --- memory ---
    size_t Budget() const { return m_budget; }
    // A lower budget lets entries go at once.
    void SetBudget(size_t byteBudget);
    size_t Bytes() const { return m_bytes; }
    size_t Count() const { return m_items.size(); }
    const Stats& GetStats() const { return m_stats; }
    // Lets every entry go (their objects' users keep theirs).
    void Clear();

private:
    struct Key {
        std::type_index type;
        std::string address;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Item {
        Key key;
        std::string sha256;
        std::shared_ptr<const void> object;
        size_t bytes = 0;
    };
    using Items = std::list<Item>; // most recently used first

    std::shared_ptr<const void> FindObject(std::type_index type, const CatalogEntry& entry);
    void StoreObject(std::type_index type, const CatalogEntry& entry, std::shared_ptr<const void> object, size_t bytes);
    void Erase(Items::iterator item);
    // Lets least recently used entries go until `room` more bytes fit.
    void MakeRoom(size_t room);

    size_t m_budget;
    size_t m_bytes = 0;
    Items m_items;
    std::unordered_map<Key, Items::iterator, KeyHash> m_index;
    Stats m_stats;
};

} // namespace orvel::platform::assets
