// The live (active and enabled) instances of one component type, kept by the components themselves from
// OnEnable to OnDisable, so the renderer and the UI find cameras, canvases and renderers without scanning
// every component of the world. Instances of every world are listed; callers keep those of their world.
#pragma once
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class LiveList {
public:
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) {
        auto& items = Items();
        // From the back: a scene tearing down disables its newest components first.
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (*it == item) {
                items.erase(std::next(it).base());
                return;
            }
    }
    static const std::vector<T*>& All() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
