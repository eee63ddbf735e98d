// The action is read when the tile is touched, so it may be set after the tile is wired.
#include "game/screens/ItemCatergory.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/DisplayNames.h"
#include "game/screens/ScreenPictures.h"

namespace game {

void ItemCatergory::Awake() {
    if (engine::Button* button = btnOnClick.get())
        click_ = button->onClick.Subscribe([this] {
            if (_actionOnclick) _actionOnclick();
        });
}

void ItemCatergory::OnDestroy() {
    if (engine::Button* button = btnOnClick.get()) button->onClick.Unsubscribe(click_);
}

void ItemCatergory::ShowUI(const std::string& icon, const std::string& keyCatergory) {
    ScreenPictures::Show(_imageIcon.get(), icon, standIn.get());
    if (engine::Label* label = txtName.get()) label->text = DisplayNames::Of(node()->world())->Category(keyCatergory);
}

}  // namespace game
