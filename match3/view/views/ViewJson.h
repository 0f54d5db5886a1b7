#pragma once
// Readers of the authored lists that several element configurations share (child paths, sprite keys).

#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Sprite.h"

#include <string>
#include <vector>

namespace orvel::match3::view {

// A JSON list of texts; false (one error in the context) for anything else.
bool ReadTextList(const platform::ui::Json& json, std::vector<std::string>& texts,
                  platform::ui::PropertyContext& context);
// A sprite key resolved through the running UI system; null for an empty key.
platform::ui::SpritePtr ResolveSpriteKey(const std::string& key);

} // namespace orvel::match3::view
