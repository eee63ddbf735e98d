// A marker on marble nodes of an authored template; it carries nothing, and preparing a template strips it.
#pragma once
#include "engine/core/Component.h"

namespace game {

class MaskObj : public engine::Component {};

}  // namespace game
