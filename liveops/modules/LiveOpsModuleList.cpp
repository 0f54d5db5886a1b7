/*
 * Runs each composition step over the held modules, forwards to build up and backwards to release.
 */
#include "liveops/modules/LiveOpsModuleList.h"

#include <utility>

namespace orvel::liveops::modules {

void LiveOpsModuleList::AddFactories(player::FeatureFactories& factories) {
    ForEach([&](auto& each) { each.AddFactories(factories); });
}

player::PlayerDataServices LiveOpsModuleList::WithHooks(player::PlayerDataServices inner) {
    // Each result becomes the next module's input; an empty list returns `inner` unchanged.
    ForEach([&](auto& each) { inner = each.WithHooks(std::move(inner)); });
    return inner;
}

void LiveOpsModuleList::Release() {
    ForEachReversed([](auto& each) { each.Release(); });
}

} // namespace orvel::liveops::modules
