// One ball category's scrolling list of model tiles, with a native-ad slot after every third tile.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
class RectTransform;
class ScrollView;
}  // namespace engine

namespace game {

class ListModel : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> Content;
    std::vector<engine::Ref<engine::Node>> ListPrefabAdsnative;
    engine::Ref<engine::ScrollView> myScrollRect;
    int CountModel = 0;
    int index = 0;

    void RessetPosttionScrollView();  // back to the top
    void SetUpListPrefabAdsNative();  // gathers the slots among Content's children
    void CheckAddAdsNative();         // after a tile was added: a slot after every third
};

}  // namespace game
