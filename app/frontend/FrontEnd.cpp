// Detaching happens in the reverse order of attaching, before the world goes, so no frame stage is left
// pointing at a destroyed service.
#include "app/frontend/FrontEnd.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/platform/SdlHapticsPlayer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EscapeKey.h"
#include "engine/ui/UiRaycaster.h"

namespace app {

FrontEnd::FrontEnd(engine::World& world, engine::Window* window) : world_(world) {
    input_ = std::make_unique<engine::Input>();
    raycaster_ = std::make_unique<engine::UiRaycaster>();
    input_->SetRaycaster(raycaster_.get());
    input_->Attach(world);
    escape_ = std::make_unique<engine::EscapeKey>();
    escape_->Attach(world);
    if (window) sdlInput_ = std::make_unique<engine::SdlInputSource>(*window, *input_);
    renderer_ = std::make_unique<engine::Renderer>(window);
    renderer_->Attach(world);
    audio_ = std::make_unique<engine::AudioDevice>(false);
    if (window) audio_->OpenAfterFirstFrame();  // the first picture does not wait for the sound hardware
    audio_->Attach(world);
    auto haptics = std::make_unique<engine::SdlHapticsPlayer>(window != nullptr);
    haptics->Attach(world);
    haptics_ = std::move(haptics);
}

FrontEnd::~FrontEnd() {
    audio_->StopAll();
    audio_->Detach(world_);
    renderer_->Detach(world_);
    escape_->Detach(world_);
    input_->Detach(world_);
}

}  // namespace app
