/*
 * Resolves an item id through the config tables into its icon's sprite key, or nothing when the id
 * has no row.
 */
#include "shell/config/ItemIcon.h"

#include "shell/config/ConfigManager.h"

namespace orvel::shell {

std::optional<std::string> ItemIcon::Key(ConfigManager& configs, int32_t itemId, EIconSize size) {
    const ::Orvel::Match3::Config::PBItem* item = configs.GetItem(itemId);
    if (item == nullptr) {
        return std::nullopt;
    }
    return schema::config::ItemIconAddress(*item, size);
}

} // namespace orvel::shell
