/*
 * Loads item icons for a list of rewards, pairing each with the loader at the same position;
 * surplus entries on either side are ignored.
 */
#include "ui/level/streak/UIStreakRewardsItem.h"

#include "platform/ui/prefab/ComponentRegistry.h"
#include "ui/framework/loaders/SpriteLoader.h"

#include <charconv>

namespace orvel::ui::level {

void UIStreakRewardsItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIStreakRewardsItem>("UIStreakRewardsItem", "UIWidget")
        .ObjectRefs("loaders", &UIStreakRewardsItem::loaders);
}

void UIStreakRewardsItem::Refresh(const std::vector<std::string>& rewards) {
    for (size_t i = 0; i < rewards.size() && i < loaders.size(); ++i) {
        auto* loader = dynamic_cast<SpriteLoader*>(loaders[i].Get());
        const std::string& reward = rewards[i];
        // Without a colon find returns npos and the whole text is taken, so "2:5" and "2" both
        // give "2".
        const std::string id = reward.substr(0, reward.find(':'));
        int32_t itemId = 0;
        const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), itemId);
        // The id must be a number to its last character: "12a" or an empty id loads nothing.
        if (loader != nullptr && error == std::errc() && end == id.data() + id.size()) {
            loader->Load(itemId, SpriteLoader::EIconSize::Default);
        }
    }
}

} // namespace orvel::ui::level
