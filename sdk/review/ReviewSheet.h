// The review sheet the desktop shows in place of the store's own: a card over the whole screen, drawn with the
// engine's UI above every screen and marked "Test sheet", with five stars, "Not now" and "Submit". Its buttons
// are named nodes (ReviewSheetStar1..5, ReviewSheetNotNow, ReviewSheetSubmit) that scripts tap.
#pragma once
#include <functional>

#include "engine/core/Ref.h"

namespace engine {
class Label;
class Node;
class World;
}  // namespace engine

namespace sdk {

class ReviewSheet {
public:
    // `closed(stars)`: 1-5 when submitted, 0 when dismissed.
    void Open(engine::World& world, std::function<void(int stars)> closed);
    bool open() const;
    int stars() const { return stars_; }
    void Forget();   // the world is going away: drop the node

private:
    void Build(engine::World& world);
    void Pick(int stars);
    void Close(int stars);

    engine::Ref<engine::Node> root_;
    engine::Ref<engine::Node> starRow_;
    engine::Ref<engine::Node> submit_;
    std::function<void(int)> closed_;
    int stars_ = 0;
};

}  // namespace sdk
