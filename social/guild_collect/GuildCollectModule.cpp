// Guild collect as a module of the social list.
#include "social/guild_collect/GuildCollectComposition.h"
#include "social/modules/SocialModule.h"

#include <memory>

namespace orvel::social::guild_collect {

namespace {

// Both steps go straight to the composition; the module only fits it to the interface of the
// social list.
class GuildCollectModule final : public modules::SocialModule {
public:
    explicit GuildCollectModule(const modules::SocialContext& context)
        : m_collect({.network = context.network, .configs = context.configs, .player = context.player}) {}

    void AddFactories(player::FeatureFactories& factories) override { m_collect.AddFactories(factories); }

private:
    // Held by value, so it is built and destroyed with the module, which must outlive whatever the
    // factories take from it.
    GuildCollectComposition m_collect;
};

} // namespace

modules::SocialModuleMaker Module() {
    // Type registration is a plain function and needs no module instance.
    return {.registerTypes = &RegisterGuildCollectTypes,
            .make = [](const modules::SocialContext& context) -> std::unique_ptr<modules::SocialModule> {
                return std::make_unique<GuildCollectModule>(context);
            }};
}

} // namespace orvel::social::guild_collect
