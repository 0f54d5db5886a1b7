#pragma once
// Puts an item's icon into an image: the sprite of the item's icon key at the size (see app::ItemIcon),
// resolved through the running UI system. An id without a catalogue row clears nothing and returns false.
//
//   SetItemIcon(*image, configs, 11, app::EIconSize::Default);

#include "app/config/ItemIcon.h"

#include <cstdint>
#include <string_view>

namespace orvel::platform::ui {
class Image;
}

namespace orvel::ui {

bool SetItemIcon(platform::ui::Image& image, app::ConfigManager& configs, int32_t itemId, app::EIconSize size);
// The sprite of a key ("Item/diamond") into the image.
void SetSpriteByKey(platform::ui::Image& image, std::string_view key);

} // namespace orvel::ui
