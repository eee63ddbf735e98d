// A small map that iterates in insertion order, as the progress record's part maps must (the first entry is
// the first part to colour, also after a save and a load). Lookups are linear: a model has a few dozen parts.
#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace game {

template <class K, class V>
class OrderedMap {
  public:
    using Entry = std::pair<K, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const Entry& front() const { return entries_.front(); }  // the first inserted; the map must not be empty

    bool Contains(const K& key) const { return Find(key) != nullptr; }
    V* Find(const K& key) {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    // Appends when the key is new and returns true; leaves an existing entry alone and returns false.
    bool Insert(const K& key, V value) {
        if (Contains(key)) return false;
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    // Replaces the value of an existing key where it stands, or appends a new key.
    void Set(const K& key, V value) {
        if (V* existing = Find(key))
            *existing = std::move(value);
        else
            entries_.emplace_back(key, std::move(value));
    }
    bool Erase(const K& key) {
        return std::erase_if(entries_, [&](const Entry& e) { return e.first == key; }) > 0;
    }
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const Entry& e : entries_) keys.push_back(e.first);
        return keys;
    }

    bool operator==(const OrderedMap&) const = default;

  private:
    std::vector<Entry> entries_;
};

}  // namespace game
