#pragma once
// An analytics record and the three containers the back ends fill it into.
//
//   ObjectMap map;                        // ThinkingAnalytics and Facebook: a new map per event
//   record.Fill(map, ESDKType::Facebook); // common properties first, then the record's own keys
//   track(record.EventName(), map);
//
// The two maps keep their keys in the order of first setting; setting a key again replaces its value in
// place (a record key equal to a common key). The parameter list only appends, so there both stand. A fill
// never clears its container. Records are plain values: fills are const and read their sources anew.

#include "platform/core/DateTime.h"
#include "platform/core/Fnv1a.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace orvel::sdk {

enum class ESDKType : int32_t;

// Keys in first-set order; Set replaces the value of a key already there. An open-addressing index over
// the entries keeps Set and Find constant-time, so a fill of a hundred keys does not scan.
template <class V> class OrderedMap {
public:
    struct Entry {
        std::string key;
        V value;
    };

    void Reserve(size_t count) {
        m_entries.reserve(count);
        m_hashes.reserve(count);
        if (m_index.size() < 2 * count) {
            Rehash(2 * count);
        }
    }
    void Set(std::string_view key, V value) {
        if (m_index.size() < 2 * (m_entries.size() + 1)) {
            Rehash(std::max<size_t>(32, 4 * (m_entries.size() + 1)));
        }
        const uint64_t hash = Hash(key);
        size_t slot = Probe(key, hash);
        if (m_index[slot] >= 0) {
            m_entries[static_cast<size_t>(m_index[slot])].value = std::move(value);
            return;
        }
        m_index[slot] = static_cast<int32_t>(m_entries.size());
        m_hashes.push_back(hash);
        m_entries.push_back({std::string(key), std::move(value)});
    }
    const V* Find(std::string_view key) const {
        if (m_index.empty()) {
            return nullptr;
        }
        const int32_t at = m_index[Probe(key, Hash(key))];
        return at >= 0 ? &m_entries[static_cast<size_t>(at)].value : nullptr;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    void Clear() {
        m_entries.clear();
        m_hashes.clear();
        std::fill(m_index.begin(), m_index.end(), -1);
    }
    const std::vector<Entry>& Entries() const { return m_entries; }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        keys.reserve(m_entries.size());
        for (const Entry& entry : m_entries) {
            keys.push_back(entry.key);
        }
        return keys;
    }

private:
    static uint64_t Hash(std::string_view key) { return platform::Fnv1a(key); }
    // The slot holding the key, or the empty slot where it would go.
    size_t Probe(std::string_view key, uint64_t hash) const {
        const size_t mask = m_index.size() - 1;
        size_t slot = static_cast<size_t>(hash) & mask;
        while (m_index[slot] >= 0) {
            const auto i = static_cast<size_t>(m_index[slot]);
            if (m_hashes[i] == hash && m_entries[i].key == key) {
                break;
            }
            slot = (slot + 1) & mask;
        }
        return slot;
    }
    void Rehash(size_t atLeast) {
        size_t size = 1;
        while (size < atLeast) {
            size *= 2;
        }
        m_index.assign(size, -1);
        const size_t mask = size - 1;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            size_t slot = static_cast<size_t>(m_hashes[i]) & mask;
            while (m_index[slot] >= 0) {
                slot = (slot + 1) & mask;
            }
            m_index[slot] = static_cast<int32_t>(i);
        }
    }

    std::vector<Entry> m_entries;
    std::vector<uint64_t> m_hashes;
    std::vector<int32_t> m_index; // power-of-two size; -1 empty
};

class ObjectMap;

// A value of the object map: the numbers, text, a date-time, or (only under "user_info") a nested map.
using ObjectValue = std::variant<int32_t, int64_t, uint32_t, float, double, std::string, platform::DateTime,
                                 std::shared_ptr<const ObjectMap>>;

class ObjectMap : public OrderedMap<ObjectValue> {};

class TextMap : public OrderedMap<std::string> {};

// A parameter of the list form: a text (absent text stays absent), a 64-bit integer or a double.
struct AnalyticsParameter {
    using Value = std::variant<std::monostate, std::string, int64_t, double>;
    std::string key;
    Value value;
    bool operator==(const AnalyticsParameter&) const = default;
};
using ParameterList = std::vector<AnalyticsParameter>;

class IEventData {
public:
    virtual ~IEventData() = default;
    virtual std::string EventName() const = 0;
    virtual void Fill(ObjectMap& dict, ESDKType sdkType) const = 0;
    virtual void Fill(TextMap& dict, ESDKType sdkType) const = 0;
    virtual void Fill(ParameterList& parameters, ESDKType sdkType) const = 0;
};

// The records of one level's reward hand-out: ThinkingAnalytics takes them as one batch event, every other
// back end one event per record.
class IEventBatch {
public:
    virtual ~IEventBatch() = default;
    virtual std::string EventName() const = 0;
    virtual size_t Count() const = 0;
    virtual const IEventData& At(size_t index) const = 0;
    // The batch map: common properties once, then each record's keys numbered from 1.
    virtual void FillBatch(ObjectMap& dict, ESDKType sdkType) const = 0;
};

} // namespace orvel::sdk
