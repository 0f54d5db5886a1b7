/*
 * Builds the shared context for the social features from the game services, and passes type
 * registration, factories and player data hooks on to the feature list. The context is made first,
 * since the features are constructed from it.
 */
#include "social/SocialComposition.h"

#include "platform/core/Engine.h"
#include "shell/common/GameServices.h"
#include "social/SocialFeatureTable.h"

#include <utility>

namespace orvel::social {

namespace {

// Made once: every feature copies these accessors, which ask the services at each use.
modules::SocialContext MakeContext(shell::GameServices& services, SocialOptions options) {
    // The lambdas hold services by reference, so it must outlive every copy of the context. Unset
    // request and player accessors give null instead of being called.
    return {.network = [&services] { return services.requests ? services.requests() : nullptr; },
            .configs = &services.configs,
            .player = [&services] { return services.player ? services.player() : nullptr; },
            .panels = [&services] { return services.panels; },
            .prefs = &services.preferences,
            .frameSeconds = [&services] { return static_cast<float>(services.engine.GetTime().DeltaTime()); },
            .connection = services.network,
            .filter = std::move(options.filter)};
}

} // namespace

// Members initialise in declaration order, so m_context must stay declared before m_features.
SocialComposition::SocialComposition(shell::GameServices& services, SocialOptions options)
    : m_context(MakeContext(services, std::move(options))), m_features(ListedFeatures(), m_context) {}

SocialComposition::~SocialComposition() = default;

void SocialComposition::RegisterTypes() {
    modules::SocialModuleList::RegisterTypes(ListedFeatures());
}

void SocialComposition::AddFactories(player::FeatureFactories& factories) {
    m_features.AddFactories(factories);
}

player::PlayerDataServices SocialComposition::WithHooks(player::PlayerDataServices inner) {
    return m_features.WithHooks(std::move(inner));
}

} // namespace orvel::social
