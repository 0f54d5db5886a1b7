/*
 * Connects the seven-day controller to the main screen and to the access jump through two small
 * adapters, Feature and Access. Neither adapter holds a controller: each call goes through
 * Controller(), which finds the one of the current player, so a change of player needs no new
 * registration. The constructor installs both adapters and the destructor takes them out again.
 */
#include "liveops/seven_days/SevenDaysComposition.h"

#include "liveops/seven_days/UINewSevenDayRewardPanel.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "player/PlayerData.h"
#include "shell/config/AccessFeatureRegistry.h"

namespace orvel::liveops::seven_days {

namespace {
constexpr auto kAccessKind = ::Orvel::Match3::Config::EAccessType_SignUp;
}

void RegisterSevenDaysTypes() {
    UINewSevenDayRewardPanel::RegisterTypes();
}

// Registers itself while being constructed. The owner's options are already in place by then,
// because m_options is declared before m_feature.
class SevenDaysComposition::Feature final : public meta::main_screen::ISevenDaysFeature,
                                            public meta::main_screen::IMainScreenEntryProvider {
public:
    explicit Feature(const SevenDaysComposition& owner)
        : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                              meta::main_screen::main_entries::kSevenDays, *this)) {}
    // Narrower than Access::IsRunning, which asks only for the task gate: once the whole season is
    // claimed, the entry disappears while the access jump still counts the event as running.
    bool IsShown() const override {
        const SevenDaysController* days = m_owner.Controller();
        return days != nullptr && days->IsActivityOpem();
    }
    void LoginPopSevenDays() override {
        if (SevenDaysController* days = m_owner.Controller()) {
            days->LoginPopSevenDays();
        }
    }

private:
    const SevenDaysComposition& m_owner;
    meta::main_screen::MainScreenEntryProviders::Registration m_registration;
};

class SevenDaysComposition::Access final : public shell::IAccessFeature {
public:
    explicit Access(const SevenDaysComposition& owner) : m_owner(owner) {}
    bool IsRunning() const override {
        const SevenDaysController* days = m_owner.Controller();
        return days != nullptr && days->IsRunning();
    }
    bool IsInCurrentSuit(int32_t itemId) const override {
        const SevenDaysController* days = m_owner.Controller();
        return days != nullptr && days->IsInCurrentSuit(itemId);
    }

private:
    const SevenDaysComposition& m_owner;
};

SevenDaysComposition::SevenDaysComposition(SevenDaysCompositionOptions options)
    : m_options(std::move(options)), m_feature(std::make_unique<Feature>(*this)),
      m_access(std::make_unique<Access>(*this)) {
    // The current set is read, one field is changed and the whole is installed again, so the other
    // features stay as they were.
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.sevenDays = m_feature.get();
    meta::main_screen::MainScreenFeatures::Install(features);
    if (m_options.access != nullptr) {
        m_options.access->Register(kAccessKind, *m_access);
    }
}

// Each entry is removed only while it is still this object's own, so one installed later by
// another owner survives. The body runs before the adapters are freed, so nothing it removes is
// dangling yet.
SevenDaysComposition::~SevenDaysComposition() {
    if (m_options.access != nullptr && m_options.access->Find(kAccessKind) == m_access.get()) {
        m_options.access->Unregister(kAccessKind);
    }
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    if (features.sevenDays == m_feature.get()) {
        features.sevenDays = nullptr;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
}

// The controller's context holds the config manager by reference, so without one no factory is
// installed.
void SevenDaysComposition::AddFactories(player::FeatureFactories& factories) {
    if (m_options.configs == nullptr) {
        return;
    }
    SevenDaysController::Install(
        factories,
        {.configs = *m_options.configs, .taskComplete = m_options.taskComplete, .screens = m_options.screens});
}

SevenDaysController* SevenDaysComposition::Controller() const {
    // Calling an empty std::function throws, so the callback is tested first.
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? SevenDaysController::Of(*player) : nullptr;
}

} // namespace orvel::liveops::seven_days
