/*
 * Maps access kinds, stored as ints, to borrowed feature pointers; registering a kind again
 * overwrites its pointer, and removing a kind that has no entry does nothing.
 */
#include "shell/config/AccessFeatureRegistry.h"

namespace orvel::shell {

void AccessFeatureRegistry::Register(::Orvel::Match3::Config::EAccessType kind, const IAccessFeature& feature) {
    m_features[static_cast<int>(kind)] = &feature;
}

void AccessFeatureRegistry::Unregister(::Orvel::Match3::Config::EAccessType kind) {
    m_features.erase(static_cast<int>(kind));
}

const IAccessFeature* AccessFeatureRegistry::Find(::Orvel::Match3::Config::EAccessType kind) const {
    const auto it = m_features.find(static_cast<int>(kind));
    return it == m_features.end() ? nullptr : it->second;
}

} // namespace orvel::shell
