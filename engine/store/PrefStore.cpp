// Changes wait in memory for Flush, and a flush that fails keeps them waiting for the next one.
#include "engine/store/PrefStore.h"

#include "engine/store/SaveStore.h"

namespace engine {

// Reads are answered from values_, a copy of the stored preferences taken at construction. Each
// change also leaves a mark in dirty_, so Flush can hand over just the changed keys.
PrefStore::PrefStore(SaveStore& backing) : backing_(backing), values_(backing.StoredPrefs()) {}

PrefStore::~PrefStore() = default;

int PrefStore::GetInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void PrefStore::SetInt(std::string_view key, int value) {
    if (auto it = values_.find(key); it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    // The last change wins: setting a key after deleting it turns its mark back to false, so it is
    // written, not removed.
    if (auto it = dirty_.find(key); it != dirty_.end()) {
        it->second = false;
    } else {
        dirty_.emplace(std::string(key), false);
    }
}

bool PrefStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefStore::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // Marked even when the key had no value, so the delete still reaches the backing store.
    if (auto it = dirty_.find(key); it != dirty_.end()) {
        it->second = true;
    } else {
        dirty_.emplace(std::string(key), true);
    }
}

void PrefStore::Flush() {
    if (dirty_.empty()) return;
    if (backing_.WritePrefs(values_, dirty_)) dirty_.clear();
}

}  // namespace engine
