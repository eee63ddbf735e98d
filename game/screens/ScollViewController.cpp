// The comparisons are strict both ways, so a bar sitting exactly on the threshold keeps whatever it shows
// and does not flicker as a list's size settles.
#include "game/screens/ScollViewController.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"

namespace game {

// Compares the size of each scrollbar with disableRange every frame and shows or hides the bar to
// match. Start takes the ScrollView from its own node and records the bars it has, marked as
// shown. SetScrollBar decides and SetBar switches, keeping the flag that stops the same switch
// from repeating each frame. Without any bar, idle_ stays true and Update does nothing.
void ScollViewController::Start() {
    engine::ScrollView* scroll = node()->GetComponent<engine::ScrollView>();
    scrollRect = engine::Ref<engine::ScrollView>(scroll);
    if (scroll && scroll->verticalScrollbar) scrollbarVertical = ScrollbarClass{scroll->verticalScrollbar, true};
    if (scroll && scroll->horizontalScrollbar)
        scrollbarHorizontal = ScrollbarClass{scroll->horizontalScrollbar, true};
    idle_ = !scrollbarVertical && !scrollbarHorizontal;
    if (idle_)
        engine::Log::Error(
            "Must have a horizontal or vertical scrollbar attached to the Scroll Rect for AutoHideUIScrollbar to work");
}

void ScollViewController::Update() {
    if (idle_) return;
    if (scrollbarVertical) SetScrollBar(*scrollbarVertical, true);
    if (scrollbarHorizontal) SetScrollBar(*scrollbarHorizontal, false);
}

void ScollViewController::SetScrollBar(ScrollbarClass& scrollbar, bool vertical) {
    engine::Scrollbar* bar = scrollbar.bar.get();
    if (!bar) return;
    // With the default range of 0.99, a shown bar of size 1.0 is hidden, and a hidden one comes
    // back at 0.8.
    if (scrollbar.active && bar->size() > disableRange)
        SetBar(scrollbar, false, vertical);
    else if (!scrollbar.active && bar->size() < disableRange)
        SetBar(scrollbar, true, vertical);
}

void ScollViewController::SetBar(ScrollbarClass& scrollbar, bool active, bool vertical) {
    if (engine::Scrollbar* bar = scrollbar.bar.get()) bar->node()->SetActive(active);
    scrollbar.active = active;
    // Past this point the list's scrolling in the same direction follows the bar.
    if (!alsoDisableScrolling) return;
    if (engine::ScrollView* scroll = scrollRect.get()) (vertical ? scroll->vertical : scroll->horizontal) = active;
}

}  // namespace game
