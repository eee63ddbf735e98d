// Picking a bucket only changes looks and the picked bucket: which marble a ball flies to never depends on
// it.
#include "game/gameplay/ItemColorBucket.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/Feedback.h"
#include "game/data/DataAsset.h"
#include "game/gameplay/GamePlayController.h"
#include "game/gameplay/ModelController.h"
#include "game/gameplay/PartTheModel.h"

namespace game {

// The handler captures this, so the subscription must not outlive the bucket; click_ keeps the
// handle that OnDestroy needs to remove it.
void ItemColorBucket::Awake() {
    if (engine::Button* button = btnOnClick.get())
        click_ = button->onClick.Subscribe([this] {
            Feedback::ClickSound();
            BtnOnClick();
        });
}

void ItemColorBucket::OnDestroy() {
    if (engine::Button* button = btnOnClick.get()) button->onClick.Unsubscribe(click_);
}

// Any material other than Ball gets the brick sprite. The tint is separate and comes from ShowUI.
void ItemColorBucket::SetUpGameMode(ModelMaterial modelMaterial) {
    DataAsset* asset = DataAsset::I();
    engine::Image* icon = imgIcon.get();
    if (!asset || !icon) return;
    icon->sprite = modelMaterial != ModelMaterial::Ball ? asset->SpriteItemColorBucketBrick
                                                        : asset->SpriteItemColorBucketBall;
}

void ItemColorBucket::ShowUI(int number) {
    DataAsset* asset = DataAsset::I();
    engine::Image* icon = imgIcon.get();
    if (!asset || !icon) return;
    // A number without a palette material leaves the icon in its previous colour.
    if (const engine::MaterialRef& material = asset->Palette(number)) icon->color = material->color();
}

void ItemColorBucket::SetUp(int number, std::shared_ptr<const std::vector<int>> _marbleValues,
                            std::function<void()> action, bool isClick) {
    ShowUI(number);
    // With isClick false the call is a repaint only: the number, count, list and callback of the
    // earlier set-up stay in force.
    if (!isClick) return;
    marbleValues = std::move(_marbleValues);
    Number = number;
    ChangeColorBucket = std::move(action);
    // Quantity is counted down apart from the shared, constant list: 12 values start it at 12, and
    // a null list at 0.
    Quantity = marbleValues ? static_cast<int>(marbleValues->size()) : 0;
}

void ItemColorBucket::BtnOnClick() {
    // An empty bucket can't be picked, and the current pick stays as it was.
    if (Quantity == 0) {
        engine::Log::Trace("ItemColorBucket: bucket " + std::to_string(Number) +
                           " has nothing left to count");
        return;
    }
    GamePlayController* controller = GamePlayController::I();
    if (!controller) return;
    // The old pick must shrink before the reference to it is replaced below, or it would stay
    // enlarged.
    if (ItemColorBucket* picked = controller->itemColorBucketChoose.get())
        world().tweens().Scale(picked->node(), glm::vec3(1.0f), kScaleSeconds);
    if (controller->dataPartChoose) {
        ModelController* model = controller->model.get();
        const int index = controller->dataPartChoose->IndexPartChoose;
        if (model && index >= 0 && static_cast<std::size_t>(index) < model->PartTheModelList.size())
            if (PartTheModel* part = model->PartTheModelList[static_cast<std::size_t>(index)].get())
                part->ChangeColorFollowBucket({});
    }
    controller->itemColorBucketChoose = engine::Ref<ItemColorBucket>(this);
    world().tweens().Scale(node(), glm::vec3(kPickedScale), kScaleSeconds);
}

// The callback runs only on the step from 1 to 0. From 2, the first call leaves 1, the second
// reaches 0 and runs it, and a third returns at once.
void ItemColorBucket::MinusQuantity() {
    if (Quantity == 0) return;
    --Quantity;
    if (Quantity == 0 && ChangeColorBucket) {
        // Running the member directly would let SetUp replace the function while it is still
        // executing.
        auto action = ChangeColorBucket;  // the callback may set this bucket up again
        action();
    }
}

// ChangeColorBucket is kept, but at zero MinusQuantity returns before reaching it. The list
// becomes empty, not null.
void ItemColorBucket::RessetData() {
    Number = 0;
    Quantity = 0;
    marbleValues = std::make_shared<const std::vector<int>>();
}

}  // namespace game
