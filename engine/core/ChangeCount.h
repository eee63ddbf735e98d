// The count of changes to anything that could be drawn: node transforms, activity and hierarchy, component
// lifecycles, and the visual fields of widgets, renderers, materials and cameras each note one when they
// change. The renderer remembers the count its draw lists were built at; while it stands still, so does the
// picture, and a still frame skips layout, mesh building and gathering alike.
#pragma once
#include <cstdint>

namespace engine {

class ChangeCount {
public:
    // One count for the process: a change in another world only costs this one a rebuild it did not need.
    // Main-thread state, like the scenes it counts.
    static uint64_t value() { return count_; }
    static void Note() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};

}  // namespace engine
