// The count line names the kind, so that a reader can match it to the first line of that kind above it.
#include "engine/core/ErrorTally.h"

#include "engine/core/Log.h"

namespace engine {

void ErrorTally::Note(std::string_view kind, std::string_view message) {
    ++total_;
    auto it = counts_.find(kind);
    if (it == counts_.end()) {
        counts_.emplace(std::string(kind), 1);
        Log::Error(message);
        return;
    }
    ++it->second;
}

void ErrorTally::Flush() {
    for (const auto& [kind, count] : counts_)
        if (count > 1) Log::Error(kind + ": " + std::to_string(count - 1) + " more like it");
    counts_.clear();
    total_ = 0;
}

}  // namespace engine
