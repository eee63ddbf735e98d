// The row of colour buckets: bucket k stands for colour key k. The whole model's colours are shown when a
// model is set up; the current part's buckets count its uncoloured marbles, and one of them is always picked
// while any still counts.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/ModelMaterial.h"
#include "game/gameplay/DataPartChoose.h"

namespace engine {
class ContentSizeFitter;
}

namespace game {

class ItemColorBucket;

class ColorBucketController : public engine::Component {
  public:
    // More buckets than this make the row grow and scroll.
    static constexpr int kBucketsWithoutScrolling = 6;

    std::vector<engine::Ref<ItemColorBucket>> ColorBucket;  // position k: colour key k
    engine::Ref<engine::ContentSizeFitter> contentSizeFitter;

    void SetUpGameModel(ModelMaterial modelMaterial);
    void HileAllBucket();
    // Shows and colours one part's buckets without counts; `indexEnd` >= 1 (the last part of a model with
    // more than one part) also fits the row to the number of buckets shown.
    void SetUpShowBucket(const std::shared_ptr<MarbleValueMap>& marbleValues, const std::vector<int>& listKey,
                         int indexEnd);
    // Shows the current part's buckets with their counts, then picks one.
    void ShowColorBucket(const std::shared_ptr<MarbleValueMap>& marbleValues,
                         const std::vector<int>& listKey);
    void ChangeColorBucket();  // picks the first bucket that still counts, if any
    void ResetBucket();

    int shownCount() const;

  private:
    // Bucket `key` shown and set up; false (with the traces) when the row has no bucket for the key.
    bool ShowBucket(const std::shared_ptr<MarbleValueMap>& marbleValues, const std::vector<int>& listKey,
                    std::size_t position, bool isClick);
};

}  // namespace game
