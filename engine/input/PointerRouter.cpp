// Handlers are held weakly: a button destroyed mid-press simply stops receiving events.
#include "engine/input/PointerRouter.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/input/PointerHandler.h"
#include "engine/input/Raycaster.h"

namespace engine {
namespace {

// Decides which components hear about a pointer and in what order. Press, Move and Release
// hit-test the position, walk from the hit node up through its parents for handlers, and compare
// the result with what is remembered per pointer id: whom it hovers, who took the press and who
// may drag. Press fixes the press and drag handlers, Move may turn the press into a drag, and
// Release or Cancel closes both. Callbacks can switch components off, so AsHandler is asked again
// right before each call.
PointerHandler* AsHandler(Component* component) {
    if (!component || !component->isActiveAndEnabled()) return nullptr;
    auto* handler = dynamic_cast<PointerHandler*>(component);
    return handler && handler->AcceptsPointer() ? handler : nullptr;
}

PointerHandler* AsHandler(const Ref<Component>& ref) { return AsHandler(ref.get()); }

// Every live handler on the node and its parents, nearest first; `dragOnly` keeps those that take drags.
std::vector<Component*> HandlerChain(Node* hit, bool dragOnly) {
    std::vector<Component*> chain;
    for (Node* n = hit; n; n = n->parent()) {
        // Within one node the lower component index comes first, and so wins as the nearest
        // handler.
        for (std::size_t i = 0; i < n->componentCount(); ++i) {
            Component* c = n->component(i);
            PointerHandler* h = AsHandler(c);
            if (h && (!dragOnly || h->HandlesDrag())) chain.push_back(c);
        }
    }
    return chain;
}

Component* NearestHandler(Node* hit, bool dragOnly) {
    auto chain = HandlerChain(hit, dragOnly);
    return chain.empty() ? nullptr : chain.front();
}

}  // namespace

Component* PointerRouter::PressHandlerOf(Node* hit) { return NearestHandler(hit, false); }

Node* PointerRouter::Hit(World& world, glm::vec2 position) {
    // Without a raycaster nothing is hit: presses find no handler and hover lists empty out.
    return raycaster_ ? raycaster_->Raycast(world, position) : nullptr;
}

PointerEvent PointerRouter::MakeEvent(int pointerId, const PointerState& state, glm::vec2 delta, Node* hit) const {
    PointerEvent e;
    e.pointerId = pointerId;
    e.button = state.button;
    e.position = state.position;
    e.delta = delta;
    e.pressPosition = state.pressPosition;
    e.hit = hit;
    e.dragging = state.dragging;
    return e;
}

void PointerRouter::UpdateHover(PointerState& state, PointerEvent& event, Node* hit) {
    // Only differences are reported: going from one button to its sibling inside a panel sends an
    // exit and an enter to the buttons and nothing to the panel.
    std::vector<Component*> now = HandlerChain(hit, false);
    // Leave first, innermost first, then enter the new ones, outermost first.
    for (auto& ref : state.entered) {
        Component* c = ref.get();
        // A handler that was switched off is missing from the new chain, but AsHandler bars it as
        // well, so it drops out without an exit event.
        if (c && std::find(now.begin(), now.end(), c) == now.end())
            if (PointerHandler* h = AsHandler(c)) h->OnPointerExit(event);
    }
    std::vector<Ref<Component>> kept;
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        const bool was = std::any_of(state.entered.begin(), state.entered.end(),
                                     [&](const Ref<Component>& r) { return r.get() == *it; });
        if (!was)
            if (PointerHandler* h = AsHandler(*it)) h->OnPointerEnter(event);
    }
    for (Component* c : now) kept.emplace_back(c);
    // Replaced only now, since both loops above compare against the old list.
    state.entered = std::move(kept);
}

void PointerRouter::ExitAll(PointerState& state, PointerEvent& event) {
    // The list is emptied before the callbacks, so a handler that routes another event does not
    // alter the one being walked.
    auto entered = std::move(state.entered);
    state.entered.clear();
    for (auto& ref : entered)
        if (PointerHandler* h = AsHandler(ref)) h->OnPointerExit(event);
}

void PointerRouter::Press(World& world, int pointerId, int button, glm::vec2 position) {
    PointerState& state = pointers_[pointerId];
    // Releasing at the last known position adds no movement; the old handler gets its up, and
    // possibly its click, before the new press begins.
    if (state.down) Release(world, pointerId, state.position);   // a lost release: close the old press first
    const glm::vec2 delta = position - state.position;
    state.down = true;
    state.dragging = false;
    state.button = button;
    state.position = position;
    state.pressPosition = position;
    Node* hit = Hit(world, position);
    PointerEvent event = MakeEvent(pointerId, state, delta, hit);
    // Hover goes first, so a finger's handler is entered before it is pressed.
    UpdateHover(state, event, hit);
    state.press = Ref<Component>(PressHandlerOf(hit));
    // Chosen once, at the press: moving over another handler later does not change who drags. It
    // may be the press handler itself or a parent of it.
    state.drag = Ref<Component>(NearestHandler(hit, true));
    if (PointerHandler* h = AsHandler(state.press)) h->OnPointerDown(event);
}

void PointerRouter::Move(World& world, int pointerId, glm::vec2 position) {
    PointerState& state = pointers_[pointerId];
    const glm::vec2 delta = position - state.position;
    // Stored even when nobody is told, so the next delta starts from here.
    state.position = position;
    if (!state.down && !state.hovers) return;
    Node* hit = Hit(world, position);
    PointerEvent event = MakeEvent(pointerId, state, delta, hit);
    UpdateHover(state, event, hit);
    if (!state.down) return;
    // The distance is measured from the press, not from the last event, so slow small steps add up
    // to a drag. Once begun, it stays a drag even if the pointer returns.
    if (!state.dragging && AsHandler(state.drag) &&
        glm::length(position - state.pressPosition) >= kDragThreshold) {
        state.dragging = true;
        // The event was built before the drag began and still says false.
        event.dragging = true;
        // The press belonged to something that does not drag: it is released, and will not click.
        if (state.press.get() != state.drag.get()) {
            if (PointerHandler* h = AsHandler(state.press)) h->OnPointerUp(event);
            // Clearing the press is what rules out the later click. A handler that takes both
            // press and drag keeps it, and gets its up at the release.
            state.press = Ref<Component>();
        }
        if (PointerHandler* h = AsHandler(state.drag)) h->OnBeginDrag(event);
    }
    // The move that starts a drag is also delivered as its first OnDrag.
    if (state.dragging)
        if (PointerHandler* h = AsHandler(state.drag)) h->OnDrag(event);
}

void PointerRouter::Release(World& world, int pointerId, glm::vec2 position) {
    PointerState& state = pointers_[pointerId];
    if (!state.down) return;
    // The last stretch goes through Move, so it can still start a drag or change the hover before
    // the release is judged.
    if (position != state.position) Move(world, pointerId, position);
    Node* hit = Hit(world, position);
    PointerEvent event = MakeEvent(pointerId, state, glm::vec2(0.0f), hit);
    // Cleared before the callbacks, so a nested release of this pointer returns at once.
    state.down = false;
    Component* press = state.press.get();
    if (PointerHandler* h = AsHandler(press)) {
        h->OnPointerUp(event);
        // A press that became a drag is not a click too: turning the model must not also tap it.
        auto chain = HandlerChain(hit, false);
        // The press handler may sit anywhere in the chain under the pointer, so releasing over
        // another child of a button still clicks it. It is looked up again because OnPointerUp may
        // have switched it off.
        if (!state.dragging && std::find(chain.begin(), chain.end(), press) != chain.end())
            if (PointerHandler* again = AsHandler(state.press)) again->OnPointerClick(event);
    }
    if (state.dragging)
        if (PointerHandler* h = AsHandler(state.drag)) h->OnEndDrag(event);
    state.dragging = false;
    state.press = Ref<Component>();
    state.drag = Ref<Component>();
    // A lifted finger is over nothing, while a hovering pointer keeps its list until it moves.
    if (!state.hovers) ExitAll(state, event);
}

void PointerRouter::Cancel(World&, int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerState& state = it->second;
    // There is no hit, and no click follows: a cancelled press only gets its up, then the end of
    // any drag.
    PointerEvent event = MakeEvent(pointerId, state, glm::vec2(0.0f), nullptr);
    if (state.down)
        if (PointerHandler* h = AsHandler(state.press)) h->OnPointerUp(event);
    if (state.dragging)
        if (PointerHandler* h = AsHandler(state.drag)) h->OnEndDrag(event);
    ExitAll(state, event);
    pointers_.erase(it);
}

// Creates the entry if needed, so this can be set before the pointer's first event.
void PointerRouter::SetHovering(int pointerId, bool hovers) { pointers_[pointerId].hovers = hovers; }

Component* PointerRouter::pressedHandler(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.press.get();
}

Component* PointerRouter::dragHandler(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // The candidate is known from the press on, but is reported only once the drag has begun.
    return it == pointers_.end() || !it->second.dragging ? nullptr : it->second.drag.get();
}

bool PointerRouter::dragging(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.dragging;
}

}  // namespace engine
