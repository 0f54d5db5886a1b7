#pragma once
// The seven-day login in the running program: the controller's slot factory, the main screen's seven-day
// entry (ISevenDaysFeature over the live controller) and the access jump's SignUp kind.
//
//   SevenDaysComposition days({.player = ..., .configs = &configs, .taskComplete = ..., .screens = &screens});
//   days.AddFactories(factories);
//
// What it installs it removes again when it goes. Main thread only.

#include "liveops/seven_days/SevenDaysController.h"

#include <functional>
#include <memory>

namespace orvel::shell {
class AccessFeatureRegistry;
}

namespace orvel::liveops::seven_days {

void RegisterSevenDaysTypes();

struct SevenDaysCompositionOptions {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    schema::config::TaskCompleted taskComplete = {};
    activity::IActivityScreens* screens = nullptr;
    shell::AccessFeatureRegistry* access = nullptr;
};

class SevenDaysComposition {
public:
    explicit SevenDaysComposition(SevenDaysCompositionOptions options);
    ~SevenDaysComposition();
    SevenDaysComposition(const SevenDaysComposition&) = delete;
    SevenDaysComposition& operator=(const SevenDaysComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    SevenDaysController* Controller() const;

private:
    class Feature;
    class Access;

    SevenDaysCompositionOptions m_options;
    std::unique_ptr<Feature> m_feature;
    std::unique_ptr<Access> m_access;
};

} // namespace orvel::liveops::seven_days
