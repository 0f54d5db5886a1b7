/*
 * Stores key-value pairs in one vector ordered by Less and finds them by binary search. Lookups,
 * inserts and erases all rely on that order: an insert goes in at the lower bound of its key,
 * which also keeps keys unique. Inserting or erasing shifts the later items, so it costs linear
 * time and invalidates iterators and references to them.
 */
#pragma once
// A map kept as a sorted vector: lookups by binary search, in-order enumeration by key, and no allocation
// once its capacity is reserved (the view's registries change every frame and must not allocate).

#include <algorithm>
#include <utility>
#include <vector>

namespace orvel::match3::view {

template <class K, class V, class Less = std::less<K>> class FlatMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    void reserve(size_t capacity) { m_Items.reserve(capacity); }
    size_t size() const { return m_Items.size(); }
    bool empty() const { return m_Items.empty(); }
    void clear() { m_Items.clear(); }
    // The key is not const through this iterator: change only `second`, or the order the searches
    // need is lost.
    iterator begin() { return m_Items.begin(); }
    iterator end() { return m_Items.end(); }
    const_iterator begin() const { return m_Items.begin(); }
    const_iterator end() const { return m_Items.end(); }

    const_iterator find(const K& key) const {
        auto it = LowerBound(key);
        // The lower bound may be the next larger key; it is a match only if the key is not less
        // than it either.
        return it != m_Items.end() && !Less()(key, it->first) ? it : m_Items.end();
    }
    iterator find(const K& key) {
        auto it = std::lower_bound(m_Items.begin(), m_Items.end(), key,
                                   [](const value_type& item, const K& k) { return Less()(item.first, k); });
        return it != m_Items.end() && !Less()(key, it->first) ? it : m_Items.end();
    }
    bool contains(const K& key) const { return find(key) != end(); }
    // False (nothing changed) when the key is present.
    bool insert(const K& key, V value) {
        auto it = std::lower_bound(m_Items.begin(), m_Items.end(), key,
                                   [](const value_type& item, const K& k) { return Less()(item.first, k); });
        if (it != m_Items.end() && !Less()(key, it->first)) {
            return false;
        }
        m_Items.insert(it, value_type(key, std::move(value)));
        return true;
    }
    // A missing key is added with a default value. The reference holds only until the next insert
    // or erase.
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != end()) {
            return it->second;
        }
        insert(key, V());
        return find(key)->second;
    }
    bool erase(const K& key) {
        auto it = find(key);
        if (it == end()) {
            return false;
        }
        m_Items.erase(it);
        return true;
    }
    // Returns the item after the erased one, so a loop can erase and go on from there.
    iterator erase(iterator it) { return m_Items.erase(it); }

private:
    const_iterator LowerBound(const K& key) const {
        return std::lower_bound(m_Items.begin(), m_Items.end(), key,
                                [](const value_type& item, const K& k) { return Less()(item.first, k); });
    }

    std::vector<value_type> m_Items;
};

} // namespace orvel::match3::view
