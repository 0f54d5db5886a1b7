#pragma once
// The sprite key of an item's icon at a size: what the sprite loader loads for an item id.
//
//   ItemIcon::Key(configs, 11, EIconSize::Size90)   -> "Item_90/diamond_90", or "Item/diamond" when the
//                                                      item has no 90-pixel icon

#include "schema/config/ItemTables.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvel::shell {

class ConfigManager;

using EIconSize = schema::config::EIconSize;

class ItemIcon {
public:
    // "Item_90/" + icon_90 or "Item_190/" + icon_190 when that icon is set for the size, else "Item/" + icon;
    // nothing for an id without a catalogue row.
    static std::optional<std::string> Key(ConfigManager& configs, int32_t itemId, EIconSize size);
};

} // namespace orvel::shell
