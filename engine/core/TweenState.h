// One tween or sequence as the tweener keeps it: its settings, its place in a sequence and its progress.
// Handles (Tween) see it weakly; the tweener and, for a nested tween, its sequence own it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TweenTrack.h"

namespace engine {

class Tweener;

struct TweenState {
    // One entry of a sequence: a tween (or nested sequence) or a callback, placed on the sequence's timeline.
    struct Item {
        double at = 0.0;  // seconds after the sequence's own delay
        std::shared_ptr<TweenState> tween;
        std::function<void()> call;
        bool called = false;
    };

    Tweener* owner = nullptr;
    const void* target = nullptr;  // what KillTarget matches
    Ref<Node> node;                // a node tween ends silently if its node goes unannounced
    bool hasNode = false;
    std::unique_ptr<TweenTrack> track;  // null for a sequence
    bool sequence = false;
    std::vector<Item> items;
    double lastStart = 0.0;  // where Join places an item
    double delay = 0.0;
    double duration = 0.0;  // for a sequence: where its last item ends
    Ease ease = Ease::OutQuad;
    bool realTime = false;
    std::function<void()> onComplete;
    uint64_t bornFrame = 0;  // the first frame it may advance in is the next one
    bool nested = false;     // belongs to a sequence

    double elapsed = 0.0;   // its own clock, delay included
    bool advanced = false;  // stepped at least once; a sequence is sealed from then on
    bool captured = false;  // the track holds its start value
    bool started = false;   // past its delay
    bool done = false;
    bool killed = false;
    bool stepping = false;           // its step is under way (one of its callbacks may be running)
    bool completeRequested = false;  // asked for from inside its own step
    bool restartRequested = false;

    bool live() const { return !done && !killed; }
    double span() const { return delay + duration; }

    // Moves its clock to `time`, applies the value and runs what falls due; stops early once `root` (the
    // outermost sequence, or the tween itself) is killed by one of those calls.
    void StepTo(double time, TweenState& root);
    void Kill();                         // it and everything in it; no callback runs after this
    void Rewind();                       // start values back, clock to zero, callbacks armed again
    bool Holds(const void* what) const;  // it or one of its items animates `what`
};

}  // namespace engine
