// The outfit contest as a module of the social list, over the activity framework the program installed.
#include "liveops/activity/ActivityComposition.h"
#include "social/contest/ContestComposition.h"
#include "social/contest/vote/ContestPlayTypes.h"
#include "social/modules/SocialModule.h"

#include <memory>

namespace orvel::social::contest {

namespace {

class ContestModule final : public modules::SocialModule {
public:
    explicit ContestModule(const modules::SocialContext& context)
        : m_contest({.network = context.network,
                     .configs = context.configs,
                     .player = context.player,
                     .panels = context.panels,
                     .screens = []() -> liveops::activity::IActivityScreens* {
                         auto* activity = liveops::activity::ActivityComposition::Installed();
                         return activity != nullptr ? &activity->Screens() : nullptr;
                     },
                     .activities = []() -> liveops::activity::ActivityManager* {
                         auto* activity = liveops::activity::ActivityComposition::Installed();
                         return activity != nullptr ? activity->Activities() : nullptr;
                     }}) {}

    void AddFactories(player::FeatureFactories& factories) override {
        ContestComposition::AddFactories(factories, m_contest.Services());
    }

private:
    ContestComposition m_contest;
};

// The main, opening, info, preview and rank panels, then the vote panels, guild-mate rows and shop (after
// the battles' tabs they reuse).
void RegisterAllContestTypes() {
    RegisterContestTypes();
    RegisterContestPlayTypes();
}

} // namespace

modules::SocialModuleMaker Module() {
    return {.registerTypes = &RegisterAllContestTypes,
            .make = [](const modules::SocialContext& context) -> std::unique_ptr<modules::SocialModule> {
                return std::make_unique<ContestModule>(context);
            }};
}

} // namespace orvel::social::contest
