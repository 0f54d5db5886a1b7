/*
 * Connects the personal skills controller to the level screens and the main screen. The
 * constructor installs two adapters, which look the controller up through the player accessor at
 * each question, so they can be in place before the player state exists. AddFactories hands the
 * player state a maker for the controller, and that maker also links the controller's change event
 * to the main screen's entry. The destructor takes an adapter out of a shared slot only if it is
 * still the one installed there.
 */
#include "liveops/personal_skills/PersonalSkillsComposition.h"

#include "liveops/personal_skills/PersonalSkillsController.h"
#include "liveops/personal_skills/UIPersonalSkillsPanel.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "platform/core/LifetimeToken.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::liveops::personal_skills {

void RegisterPersonalSkillsTypes() {
    UIPersonalSkillsPanel::RegisterType();
}

class PersonalSkillsComposition::LiveOps final : public ui::level::ForwardingLevelLiveOps {
public:
    explicit LiveOps(const PersonalSkillsComposition& owner) : m_owner(owner) {}
    bool PersonalSkillsOpen() const override {
        const PersonalSkillsController* skills = m_owner.Controller();
        // Before the controller exists the question goes on to the hooks that were installed
        // earlier.
        return skills != nullptr ? skills->IsOpen() : Inner().PersonalSkillsOpen();
    }

private:
    const PersonalSkillsComposition& m_owner;
};

// The main screen's entry over the live controller; its change event is passed on (the controller is made
// with the player state, after this).
class PersonalSkillsComposition::Feature final : public meta::main_screen::IOpenFeature,
                                                 public meta::main_screen::IMainScreenEntryProvider {
public:
    explicit Feature(const PersonalSkillsComposition& owner)
        : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                              meta::main_screen::main_entries::kPersonalSkills, *this)) {}
    bool IsShown() const override {
        const PersonalSkillsController* skills = m_owner.Controller();
        return skills != nullptr && skills->IsOpen();
    }
    // The lifetime token drops the controller's changes once this entry is gone (the controller can outlive
    // the composition at shutdown).
    void Attach(PersonalSkillsController& skills) {
        skills.OnChanged.Add(m_lifetime.Guard([this](bool started) { OnChanged.Invoke(started); }));
    }

private:
    const PersonalSkillsComposition& m_owner;
    meta::main_screen::MainScreenEntryProviders::Registration m_registration;
    platform::LifetimeToken m_lifetime; // the last member: it goes first
};

PersonalSkillsComposition::PersonalSkillsComposition(PersonalSkillsCompositionOptions options)
    : m_options(std::move(options)), m_liveOps(std::make_unique<LiveOps>(*this)),
      m_feature(std::make_unique<Feature>(*this)) {
    // The earlier hooks are taken before this object is installed; the other way round it would
    // forward to itself without end.
    m_liveOps->inner = ui::level::LevelServices::InstalledLiveOps();
    ui::level::LevelServices::SetLiveOps(m_liveOps.get());
    // The feature set is shared, so it is read, changed in one field and installed again, which
    // keeps the other features' entries.
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.personalSkills = m_feature.get();
    meta::main_screen::MainScreenFeatures::Install(features);
}

PersonalSkillsComposition::~PersonalSkillsComposition() {
    // If something else was installed on top since, the slot is left alone, as putting `inner`
    // back would drop the newer hooks.
    if (ui::level::LevelServices::InstalledLiveOps() == m_liveOps.get()) {
        ui::level::LevelServices::SetLiveOps(m_liveOps->inner);
    }
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    if (features.personalSkills == m_feature.get()) {
        features.personalSkills = nullptr;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
}

void PersonalSkillsComposition::AddFactories(player::FeatureFactories& factories) {
    // The factory dereferences `configs`, so without it no factory is set.
    if (m_options.configs == nullptr) {
        return;
    }
    // The lambda keeps `this` and the controller gets a pointer to `m_random`, so this object must
    // be alive whenever the factory runs or the controller draws.
    factories.Set(player::FeatureSlot::PersonalSkillsController, [this](player::PlayerData& player) {
        auto skills = std::make_unique<PersonalSkillsController>(PersonalSkillsContext{.player = player,
                                                                                       .configs = *m_options.configs,
                                                                                       .utcNow = m_options.utcNow,
                                                                                       .welldoneShown = m_options.welldoneShown,
                                                                                       .random = &m_random});
        // Attached before the controller is handed over, so the entry also hears of a run started
        // on the very first tick.
        m_feature->Attach(*skills);
        return skills;
    });
}

PersonalSkillsController* PersonalSkillsComposition::Controller() const {
    // An unset accessor counts as no player state.
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? PersonalSkillsController::Of(*player) : nullptr;
}

} // namespace orvel::liveops::personal_skills
