// One part of a model: its marbles in colouring order, how many are still uncoloured, the colour maps the
// bucket row is built from, and the part's entry in the progress record (the record's own object). Applying a
// saved entry, a ball landing and the end of a part happen here; the gameplay controller is called back.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/data/DataPartTheModel.h"
#include "game/gameplay/DataPartChoose.h"

namespace game {

class Marbles;
class ModelController;

class PartTheModel : public engine::Component {
  public:
    std::vector<engine::Ref<Marbles>> MarblesList;  // colouring order; a marble's position is its Id
    int quantityMarblesUncolor = 0;
    int Index = 0;              // position in the model's PartTheModelList
    DataPartTheModelRef _data;  // the part's entry in the record, shared
    int typePart = 0;           // the part key
    // Colour key -> uncoloured ids when the part was set up. Shared with the bucket row and DataPartChoose.
    std::shared_ptr<MarbleValueMap> marbleValues = std::make_shared<MarbleValueMap>();
    std::vector<int> listKey;                     // the colour keys of the part, ascending
    glm::vec3 resetVector3{0.0f};                 // home local position
    std::function<void()> _actionUpdateProgress;  // the model's progress step

    // Applies the part's saved state (see ModelController::SetUp). `isDataShowPartNext`: the next part was
    // revealed before (true for the last part).
    void SetUp(std::function<void()> actionUpdateProgress, DataPartTheModelRef data, int index, bool isUI,
               ModelController* modelController, bool isDataShowPartNext);
    void SetPartChoose();            // revealed: IsShow, shown, saved into the record
    void SaveDataPartTheModel();     // the controller's SetDataPartTheModel(typePart, _data)
    void UnOnClickMarble(int id);    // marble `id` is claimed by a ball in flight
    void ChangeColorMarble(int id);  // a ball landed on marble `id`
    void ChangeColorFollowBucket(const std::vector<int>& listIndex);  // the picked look; the list is unused
    void ChangeColorAllList(bool isUI);  // every recorded id shows its colour, in recorded order
    void ResetPart();                    // every marble back to the base look

    int partCount() const;  // parts of the model this part belongs to
    // marbleValues and listKey from the marbles and the record entry `_data` (recorded ids left out).
    void RebuildColourMaps();

  private:
    void CarryOnFilling();  // a finger down or auto-fill mode re-arms the next launch

    ModelController* modelController_ = nullptr;
};

}  // namespace game
