#pragma once
// Sprite keys listed in a prefab ("raritySprites": ["Shop/rarity_c", ...]) for a Custom property.

#include "platform/ui/prefab/ComponentRegistry.h"

#include <string>
#include <vector>

namespace orvel::shop::themepack {

// False (the list kept) when the JSON is no array; an entry that is no text becomes "".
inline bool ReadSpriteKeys(std::vector<std::string>& keys, const platform::ui::Json& json) {
    if (!json.is_array()) {
        return false;
    }
    keys.clear();
    for (const auto& key : json) {
        keys.push_back(key.is_string() ? key.get<std::string>() : std::string());
    }
    return true;
}

} // namespace orvel::shop::themepack
