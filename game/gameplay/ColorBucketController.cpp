// A colour key the row has no bucket for is authored content out of step with the palette: it is traced and
// logged, and the rest of the row is built, rather than the part's set-up being cut short.
#include "game/gameplay/ColorBucketController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/ItemColorBucket.h"

namespace game {

void ColorBucketController::SetUpGameModel(ModelMaterial modelMaterial) {
    for (auto& ref : ColorBucket)
        if (ItemColorBucket* bucket = ref.get()) bucket->SetUpGameMode(modelMaterial);
}

// Hides without touching counts. ShowBucket only switches buckets on, so a row for another model
// has to be cleared through here first.
void ColorBucketController::HileAllBucket() {
    for (auto& ref : ColorBucket)
        if (ItemColorBucket* bucket = ref.get()) bucket->node()->SetActive(false);
}

int ColorBucketController::shownCount() const {
    int shown = 0;
    for (const auto& ref : ColorBucket)
        if (const ItemColorBucket* bucket = ref.get(); bucket && bucket->node()->activeSelf()) ++shown;
    return shown;
}

// The caller keeps `position` inside listKey; it is not checked here. A key without an entry in
// the map is no error: there is nothing to show, and the answer is still true.
bool ColorBucketController::ShowBucket(const std::shared_ptr<MarbleValueMap>& marbleValues,
                                       const std::vector<int>& listKey, std::size_t position, bool isClick) {
    const int key = listKey[position];
    auto found = marbleValues->find(key);
    if (found == marbleValues->end()) return true;
    // The key is tested for being negative before the cast, since -1 as a size_t would be a huge
    // index. An empty slot in the row is treated like a key past its end.
    ItemColorBucket* bucket = key >= 0 && static_cast<std::size_t>(key) < ColorBucket.size()
                                  ? ColorBucket[static_cast<std::size_t>(key)].get()
                                  : nullptr;
    if (!bucket) {
        engine::Log::Trace("ColorBucketController: keys " + std::to_string(listKey.size()) +
                           ", map entries " + std::to_string(marbleValues->size()) + ", position " +
                           std::to_string(position));
        engine::Log::Error("ColorBucketController: no bucket for colour key " + std::to_string(key) +
                           " (the row has " + std::to_string(ColorBucket.size()) + ")");
        return false;
    }
    bucket->node()->SetActive(true);
    // The bucket keeps the part's own list alive through the shared map.
    std::shared_ptr<const std::vector<int>> list(marbleValues, &found->second);
    // The callback lets the bucket ask the row for another pick. It holds a plain `this`, so the
    // row has to outlive its use by the bucket.
    bucket->SetUp(
        key, std::move(list), [this] { ChangeColorBucket(); }, isClick);
    return true;
}

void ColorBucketController::SetUpShowBucket(const std::shared_ptr<MarbleValueMap>& marbleValues,
                                            const std::vector<int>& listKey, int indexEnd) {
    if (marbleValues)
        for (std::size_t i = 0; i < listKey.size(); ++i) ShowBucket(marbleValues, listKey, i, false);
    // The row is fitted once, after the last part, because shownCount needs the buckets of the
    // earlier parts too. A model of three parts passes 0, 0 and 2, so only the third call gets
    // past this line.
    if (indexEnd < 1) return;
    engine::ContentSizeFitter* fitter = contentSizeFitter.get();
    if (!fitter) return;
    // Seven shown buckets switch the fitter on; six switch it off, and the size delta goes back to
    // zero so that the width of an earlier, longer row does not remain.
    if (shownCount() > kBucketsWithoutScrolling) {
        fitter->SetEnabled(true);
    } else {
        fitter->SetEnabled(false);
        if (auto* rect = fitter->node()->GetComponent<engine::RectTransform>())
            rect->sizeDelta = glm::vec2(0.0f);
    }
}

void ColorBucketController::ShowColorBucket(const std::shared_ptr<MarbleValueMap>& marbleValues,
                                            const std::vector<int>& listKey) {
    if (marbleValues)
        for (std::size_t i = 0; i < listKey.size(); ++i) ShowBucket(marbleValues, listKey, i, true);
    // Picked after the loop, when the counts of the whole part are in place; picking inside it
    // could settle on a bucket before the others were set up.
    ChangeColorBucket();
}

// The search runs in row order, so the lowest colour key with a count wins. When no bucket counts,
// nothing is clicked and the earlier choice is not cleared here.
void ColorBucketController::ChangeColorBucket() {
    for (auto& ref : ColorBucket)
        if (ItemColorBucket* bucket = ref.get(); bucket && bucket->Quantity > 0) {
            bucket->BtnOnClick();
            return;
        }
}

void ColorBucketController::ResetBucket() {
    for (auto& ref : ColorBucket)
        if (ItemColorBucket* bucket = ref.get()) bucket->RessetData();
}

}  // namespace game
