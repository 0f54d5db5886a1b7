// The player rank ladder as a module of the social list.
#include "social/modules/SocialModule.h"
#include "social/rank/RankComposition.h"

#include <memory>

namespace orvel::social::rank {

namespace {

// Owns the composition by value, so the ladder's registrations last as long as the module and end
// with it.
class RankModule final : public modules::SocialModule {
public:
    explicit RankModule(const modules::SocialContext& context)
        : m_rank({.network = context.network,
                  .configs = context.configs,
                  .prefs = context.prefs,
                  .player = context.player,
                  .panels = context.panels}) {}

    // The slot's controller works over the services of the composition held here, not over a
    // second set.
    void AddFactories(player::FeatureFactories& factories) override {
        RankComposition::AddFactories(factories, m_rank.Services());
    }

private:
    RankComposition m_rank;
};

} // namespace

modules::SocialModuleMaker Module() {
    // Type registration is a plain function beside the maker, so prefab types can be registered
    // without building a module.
    return {.registerTypes = &RegisterRankTypes,
            .make = [](const modules::SocialContext& context) -> std::unique_ptr<modules::SocialModule> {
                return std::make_unique<RankModule>(context);
            }};
}

} // namespace orvel::social::rank
