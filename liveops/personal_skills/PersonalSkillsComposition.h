#pragma once
// The personal skills challenge in the running program: the controller's slot factory (ticked by the player
// state), the level screens' answer whether the challenge is open, the main screen's entry
// (MainScreenFeatures::personalSkills) and the panel type.
//
//   PersonalSkillsComposition skills({.player = ..., .configs = &configs, .utcNow = ...});
//   skills.AddFactories(factories);                  // the player state's factories
//
// What it installs it removes again when it goes. Main thread only.

#include "schema/config/TableRandom.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>

namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::liveops::personal_skills {

class PersonalSkillsController;

// The prefab components of the challenge's panel.
void RegisterPersonalSkillsTypes();

struct PersonalSkillsCompositionOptions {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    // The device's UTC clock in Unix seconds.
    std::function<int64_t()> utcNow = {};
    // Whether the level-won panel is loading or open.
    std::function<bool()> welldoneShown = {};
};

class PersonalSkillsComposition {
public:
    explicit PersonalSkillsComposition(PersonalSkillsCompositionOptions options);
    ~PersonalSkillsComposition();
    PersonalSkillsComposition(const PersonalSkillsComposition&) = delete;
    PersonalSkillsComposition& operator=(const PersonalSkillsComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    // Null before the player state exists.
    PersonalSkillsController* Controller() const;

private:
    class LiveOps;
    class Feature;

    PersonalSkillsCompositionOptions m_options;
    std::mt19937 m_engine{std::random_device{}()};
    schema::config::Mt19937TableRandom m_random{m_engine};
    std::unique_ptr<LiveOps> m_liveOps;
    std::unique_ptr<Feature> m_feature;
};

} // namespace orvel::liveops::personal_skills
