// The selection screen is shown before the material is stored, as the screens' scroll rule expects.
#include "game/screens/PopupChooseMateralModel.h"

#include "engine/core/Node.h"
#include "game/ads/AdmobManager.h"
#include "game/audio/Feedback.h"
#include "game/data/ModelMaterialData.h"
#include "game/screens/PopupChooseModelBall.h"
#include "game/screens/PopupChooseModelBrick.h"

namespace game {

void PopupChooseMateralModel::ChooseMaterial(ModelMaterial material) {
    Feedback::Click(world());
    const ModelMaterialData data = ModelMaterialData::For(material);
    if (material == ModelMaterial::Ball) {
        if (game::PopupChooseModelBall* screen = PopupChooseModelBall.get()) screen->ShowListModels(data);
    } else if (game::PopupChooseModelBrick* screen = PopupChooseModelBrick.get()) {
        screen->ShowListModels(data);
    }
    _modelMaterial = material;
    isCheckClick = true;
    node()->SetActive(false);
    if (AdmobManager* admob = AdmobManager::Instance()) admob->ReloadBanner();
}

}  // namespace game
