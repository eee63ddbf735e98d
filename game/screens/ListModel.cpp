// Scrolling to 6.0 rather than 1.0 lets the elastic view spring back onto its top end whatever its height.
#include "game/screens/ListModel.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/NativeAdsUI.h"

namespace game {

void ListModel::RessetPosttionScrollView() {
    if (engine::ScrollView* scroll = myScrollRect.get()) {
        // Any leftover scroll movement is ended first, so it can't carry the list on from the new
        // position.
        scroll->StopMovement();
        scroll->SetNormalizedPosition({scroll->normalizedPosition().x, 6.0f});
    }
}

// Appends in child order to whatever the list already holds. Only direct children of Content are
// looked at.
void ListModel::SetUpListPrefabAdsNative() {
    engine::RectTransform* content = Content.get();
    if (!content) return;
    for (std::size_t i = 0; i < content->node()->childCount(); ++i)
        if (engine::Node* child = content->node()->child(i); child->GetComponent<NativeAdsUI>())
            ListPrefabAdsnative.emplace_back(child);
}

// Counts the tile first, then acts on multiples of three: tiles 3, 6 and 9 take slots 0, 1 and 2.
void ListModel::CheckAddAdsNative() {
    ++CountModel;
    if (CountModel % 3 != 0) return;
    if (index >= static_cast<int>(ListPrefabAdsnative.size())) {
        engine::Log::Error("ListModel " + node()->name() + ": no native-ad slot left for tile " +
                           std::to_string(CountModel) + "; the list goes on without one");
        return;
    }
    if (engine::Node* slot = ListPrefabAdsnative[static_cast<std::size_t>(index)].get()) {
        slot->SetActive(true);
        // The slot was made before the tiles, so it has to be moved behind the tile just added.
        slot->SetAsLastSibling();
    }
    // Advances even when the slot's node is gone, so that place simply stays without an ad.
    ++index;
}

}  // namespace game
