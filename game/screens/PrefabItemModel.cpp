// In progress, shown parts − 1 is the number of finished parts, as the part being coloured is shown too.
#include "game/screens/PrefabItemModel.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/gameplay/ProcessController.h"
#include "game/screens/ScreenPictures.h"

namespace game {

// Draws a model tile from its pictures and its saved progress, with the fill of the coloured
// picture as the measure. SetUp assigns the pictures and empties the fill, so it comes before
// ShowSaved, which sets the fill, bar and badge from a saved entry. ResetUI takes the tile back to
// its fresh look. Widgets that are not set are skipped.
void PrefabItemModel::SetUp(const AssetModel& assetModel) {
    ScreenPictures::Show(ImgIcon.get(), assetModel.SpriteModelFullColor, StandIn.get());
    ScreenPictures::Show(ImgIconDefault.get(), assetModel.SpriteModelDefault);
    if (engine::Image* icon = ImgIcon.get()) icon->SetFillAmount(0.0f);
}

void PrefabItemModel::ResetUI() {
    if (engine::Image* image = ImgIconDefault.get()) image->node()->SetActive(true);
    if (engine::Image* image = ImgIcon.get()) {
        image->node()->SetActive(true);
        image->SetFillAmount(0.0f);
    }
    if (engine::Node* done = ImgDone.get()) done->SetActive(false);
    if (game::ProcessController* bar = ProcessController.get()) bar->ResetUI();
}

void PrefabItemModel::ShowSaved(const DataModel& saved, bool resetBar) {
    engine::Image* icon = ImgIcon.get();
    game::ProcessController* bar = ProcessController.get();
    if (icon) icon->SetFillAmount(0.0f);
    if (saved.IsDone) {
        if (engine::Image* image = ImgIconDefault.get()) image->node()->SetActive(false);
        if (icon) icon->SetFillAmount(1.0f);
        if (bar) bar->UpdateProcess(100.0f);
        if (engine::Node* done = ImgDone.get()) done->SetActive(true);
        return;
    }
    if (engine::Node* done = ImgDone.get()) done->SetActive(false);
    // An entry that was never played keeps the empty fill set above.
    if (!saved.IsPlay) return;
    // The check avoids a division by zero when the entry has no parts.
    if (!saved.DataPartTheModel.empty())
        progressPercentageOfAPart = 1.0f / static_cast<float>(saved.DataPartTheModel.size());
    int shown = 0;
    for (const auto& [key, part] : saved.DataPartTheModel)
        if (part && part->IsShow) ++shown;
    if (bar && resetBar) bar->ResetUI();
    // With 5 parts of which 3 are shown, the step is 0.2 and two rounds bring the fill to 0.4.
    // With no part shown the bound is −1 and the loop does not run.
    for (int i = 0; i < shown - 1; ++i) {
        if (bar) bar->UpdateProcess(progressPercentageOfAPart);
        if (icon) icon->SetFillAmount(icon->fillAmount() + progressPercentageOfAPart);
    }
}

float PrefabItemModel::revealed() const {
    const engine::Image* icon = ImgIcon.get();
    return icon ? icon->fillAmount() : 0.0f;
}

}  // namespace game
