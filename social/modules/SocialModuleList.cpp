/*
 * Each call goes to the list's modules through ForEach, and WithHooks threads one services value
 * through them, so each module wraps what earlier ones returned.
 */
#include "social/modules/SocialModuleList.h"

#include <utility>

namespace orvel::social::modules {

void SocialModuleList::AddFactories(player::FeatureFactories& factories) {
    ForEach([&](auto& each) { each.AddFactories(factories); });
}

player::PlayerDataServices SocialModuleList::WithHooks(player::PlayerDataServices inner) {
    ForEach([&](auto& each) { inner = each.WithHooks(std::move(inner)); });
    return inner;
}

void SocialModuleList::EnterGame() {
    ForEach([](auto& each) { each.EnterGame(); });
}

} // namespace orvel::social::modules
