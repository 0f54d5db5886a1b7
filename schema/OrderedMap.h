#pragma once
// Ordered maps: map fields whose entry order is part of their meaning.
//
// A C++ protobuf map<> has no stable order, while several readers take "the first entry of a kind" or walk a
// table in the order it was written. Such a field is declared as repeated entries instead,
//
//     message ChipsEntry { uint32 key = 1; PBChip value = 2; }
//     repeated ChipsEntry chips = 1;
//
// which is byte for byte the wire form of map<uint32, PBChip> (and, in JSON, an array of {"key", "value"}
// objects). The entry message is named "...Entry" and holds exactly `key` = 1 and `value` = 2; the
// reflection helpers (NormalizeOrderedMaps here, MessageEquals and MessageHash) recognise such fields by
// that shape, so any schema can use them without registering anything.
//
// OrderedMapView / OrderedMapRef give the field its map behaviour:
//   - entries stay in the order their keys were first added (for parsed data: the order written);
//   - Find / FindEntry look a key up (a linear walk: build an index for hot paths);
//   - Set replaces the value of a present key in place, else appends the key;
//   - Add fails (null / false) when the key is present;
//   - Erase removes a key and keeps the order of the others;
//   - Normalize, run after parsing, makes a key written twice keep its first position with the later value.
//
//     OrderedMapRef chips(defs.mutable_chips());
//     chips.Set(3, chip);
//     const PBChip* c = OrderedMapView(defs.chips()).Find(3);

#include <google/protobuf/message.h>
#include <google/protobuf/repeated_ptr_field.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvel::schema {

template <class Entry> using MapKey = std::remove_cvref_t<decltype(std::declval<const Entry&>().key())>;

// String keys are looked up by string_view, integer keys by value.
template <class Entry>
using MapKeyArg = std::conditional_t<std::is_same_v<MapKey<Entry>, std::string>, std::string_view, MapKey<Entry>>;

template <class Entry>
concept MessageValued =
    std::is_base_of_v<google::protobuf::Message, std::remove_cvref_t<decltype(std::declval<const Entry&>().value())>>;

template <class Entry> class OrderedMapView {
public:
    using Key = MapKey<Entry>;
    using KeyArg = MapKeyArg<Entry>;

    explicit OrderedMapView(const google::protobuf::RepeatedPtrField<Entry>& entries) : m_entries(&entries) {}

    int size() const { return m_entries->size(); }
    bool empty() const { return m_entries->empty(); }
    auto begin() const { return m_entries->begin(); }
    auto end() const { return m_entries->end(); }

    // Position of the key in map order, or -1.
    int IndexOf(KeyArg key) const {
        for (int i = 0; i < m_entries->size(); ++i) {
            if (m_entries->Get(i).key() == key) {
                return i;
            }
        }
        return -1;
    }
    bool Contains(KeyArg key) const { return IndexOf(key) >= 0; }
    const Entry* FindEntry(KeyArg key) const {
        const int i = IndexOf(key);
        return i < 0 ? nullptr : &m_entries->Get(i);
    }
    // The value of a message-valued map, or null when the key is absent.
    auto Find(KeyArg key) const requires MessageValued<Entry> {
        const Entry* entry = FindEntry(key);
        return entry == nullptr ? nullptr : &entry->value();
    }
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        keys.reserve(m_entries->size());
        for (const Entry& entry : *m_entries) {
            keys.push_back(entry.key());
        }
        return keys;
    }

protected:
    const google::protobuf::RepeatedPtrField<Entry>* m_entries;
};

template <class Entry> class OrderedMapRef : public OrderedMapView<Entry> {
public:
    using typename OrderedMapView<Entry>::Key;
    using typename OrderedMapView<Entry>::KeyArg;
    using OrderedMapView<Entry>::IndexOf;

    explicit OrderedMapRef(google::protobuf::RepeatedPtrField<Entry>* entries)
        : OrderedMapView<Entry>(*entries), m_mutable(entries) {}

    Entry* FindMutableEntry(KeyArg key) {
        const int i = IndexOf(key);
        return i < 0 ? nullptr : m_mutable->Mutable(i);
    }
    auto FindMutable(KeyArg key) requires MessageValued<Entry> {
        Entry* entry = FindMutableEntry(key);
        return entry == nullptr ? nullptr : entry->mutable_value();
    }

    // The entry of the key: the present one (keeping its position) or a new one at the end.
    Entry* SetEntry(KeyArg key) {
        if (Entry* entry = FindMutableEntry(key)) {
            return entry;
        }
        return Append(key);
    }
    template <class V> void Set(KeyArg key, V&& value) { Assign(SetEntry(key), std::forward<V>(value)); }

    // A new entry for the key, or null when the key is already present (nothing changes then).
    Entry* AddEntry(KeyArg key) { return IndexOf(key) >= 0 ? nullptr : Append(key); }
    template <class V> bool Add(KeyArg key, V&& value) {
        Entry* entry = AddEntry(key);
        if (entry == nullptr) {
            return false;
        }
        Assign(entry, std::forward<V>(value));
        return true;
    }

    bool Erase(KeyArg key) {
        const int i = IndexOf(key);
        if (i < 0) {
            return false;
        }
        m_mutable->DeleteSubrange(i, 1);
        return true;
    }
    void Clear() { m_mutable->Clear(); }

    // Makes parsed entries a map again: a key written twice keeps its first position and takes the value of
    // its last entry; message values that the data left out become empty messages. Returns the number of
    // entries dropped.
    int Normalize() {
        std::unordered_map<Key, int> first;
        std::vector<int> kept;
        kept.reserve(m_mutable->size());
        for (int i = 0; i < m_mutable->size(); ++i) {
            auto [it, inserted] = first.emplace(Key(m_mutable->Get(i).key()), i);
            if (inserted) {
                kept.push_back(i);
            } else {
                m_mutable->SwapElements(it->second, i); // the later value moves to the first position
            }
        }
        const int dropped = m_mutable->size() - static_cast<int>(kept.size());
        // Kept indices ascend, so every slot between `write` and the next kept index is a dropped entry.
        int write = 0;
        for (int read : kept) {
            if (read != write) {
                m_mutable->SwapElements(write, read);
            }
            ++write;
        }
        while (m_mutable->size() > write) {
            m_mutable->RemoveLast();
        }
        if constexpr (MessageValued<Entry>) {
            for (Entry& entry : *m_mutable) {
                entry.mutable_value();
            }
        }
        return dropped;
    }

private:
    Entry* Append(KeyArg key) {
        Entry* entry = m_mutable->Add();
        if constexpr (std::is_same_v<Key, std::string>) {
            entry->set_key(std::string(key));
        } else {
            entry->set_key(key);
        }
        return entry;
    }
    template <class V> static void Assign(Entry* entry, V&& value) {
        if constexpr (requires { *entry->mutable_value() = std::forward<V>(value); }) {
            *entry->mutable_value() = std::forward<V>(value);
        } else {
            entry->set_value(std::forward<V>(value));
        }
    }

    google::protobuf::RepeatedPtrField<Entry>* m_mutable;
};

template <class Entry> OrderedMapView(const google::protobuf::RepeatedPtrField<Entry>&) -> OrderedMapView<Entry>;
template <class Entry> OrderedMapRef(google::protobuf::RepeatedPtrField<Entry>*) -> OrderedMapRef<Entry>;

// --- Reflection: any message, any depth ---

// True for an entry message of the shape above ("...Entry", key = 1, value = 2, not a map<> entry).
bool IsOrderedMapEntry(const google::protobuf::Descriptor* descriptor);
// True for a repeated field of such entries.
bool IsOrderedMapField(const google::protobuf::FieldDescriptor* field);

// True for a field that behaves as a map: a map<> field or an ordered map.
bool IsMapLikeField(const google::protobuf::FieldDescriptor* field);
// The key of an entry message (map<> entry or ordered-map entry) as a printable text that differs for
// different keys of one field ("7", "-1", "true", or the string itself).
std::string MapEntryKey(const google::protobuf::Message& entry);

// Normalises every ordered map of the message and of the messages inside it, as OrderedMapRef::Normalize
// does. Parsers of config data run it once after reading. Returns the number of entries dropped.
int NormalizeOrderedMaps(google::protobuf::Message& message);

} // namespace orvel::schema
