// Guild versus guild as a module of the social list.
#include "social/gvg/GvgComposition.h"
#include "social/gvg/GvgPanels.h"
#include "social/modules/SocialModule.h"

#include <memory>

namespace orvel::social::gvg {

namespace {

// Holds the composition by value, so what it installs lives exactly as long as the module.
class GvgSocialModule final : public modules::SocialModule {
public:
    // The context is only read here; its members are copied into the options and no reference to
    // it is kept.
    explicit GvgSocialModule(const modules::SocialContext& context)
        : m_gvg({.network = context.network,
                 .configs = context.configs,
                 .player = context.player,
                 .prefs = context.prefs}) {}

    void AddFactories(player::FeatureFactories& factories) override { m_gvg.AddFactories(factories); }

private:
    GvgComposition m_gvg;
};

} // namespace

modules::SocialModuleMaker Module() {
    // Type registration needs no context, so it stands apart from make, which builds a new module
    // with its own composition on each call.
    return {.registerTypes = &RegisterGvgTypes,
            .make = [](const modules::SocialContext& context) -> std::unique_ptr<modules::SocialModule> {
                return std::make_unique<GvgSocialModule>(context);
            }};
}

} // namespace orvel::social::gvg
