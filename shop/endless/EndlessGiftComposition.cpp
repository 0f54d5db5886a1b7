/*
 * Connects the endless gift controller to the main screen and the panel manager. The constructor
 * installs the feature and forwards the controller's change event to it; the destructor takes the
 * feature out again. The entry's queries go through Controller(), which asks the options for the
 * current player each time, so they follow a change of player.
 */
#include "shop/endless/EndlessGiftComposition.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "player/PlayerData.h"
#include "shop/endless/EndlessGiftController.h"
#include "shop/endless/UIEndlessGift.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"

namespace orvel::shop::endless {

void RegisterEndlessGiftTypes() {
    // The static's initializer runs once, so repeated calls register the types a single time.
    static const bool registered = [] {
        UIEndlessGift::RegisterTypes();
        return true;
    }();
    (void)registered;
}

EndlessGiftComposition::EndlessGiftComposition(EndlessGiftCompositionOptions options) : m_options(std::move(options)) {
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    // The current set is copied, changed and installed again, which keeps the other features in
    // it.
    features.endlessGift = &m_feature;
    meta::main_screen::MainScreenFeatures::Install(features);
    // The subscription is the last member and is therefore destroyed first, before the feature its
    // callback uses.
    m_changedListener = EndlessGiftController::OnEndlessGiftChanged.Subscribe(
        [this](bool activated) { m_feature.OnEndlessGiftChanged.Invoke(activated); });
    UIEndlessGift::SetOfflineCheck(m_options.isOffline);
}

EndlessGiftComposition::~EndlessGiftComposition() {
    UIEndlessGift::SetOfflineCheck({});
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    // Cleared only if the slot still holds this feature, so one installed later by another owner
    // stays.
    if (features.endlessGift == &m_feature) {
        features.endlessGift = nullptr;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
}

void EndlessGiftComposition::AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    // Both callbacks look up their target when they run, so SetPanels may follow this call. The
    // second one captures this, so the composition must outlive the controllers built here.
    EndlessGiftController::Install(
        factories, configs, [] { return ui::ViewManagerInstall::Current(); },
        [this] {
            if (m_panels != nullptr) {
                m_panels->Push(UIEndlessGift::kUIName);
            }
        });
}

EndlessGiftController* EndlessGiftComposition::Controller() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? EndlessGiftController::Of(*player) : nullptr;
}

EndlessGiftComposition::Feature::Feature(EndlessGiftComposition& owner)
    : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                          meta::main_screen::main_entries::kEndlessGift, *this)) {}

bool EndlessGiftComposition::Feature::IsShown() const {
    // What the tick last told the entry, so a main screen set up later agrees with it.
    EndlessGiftController* controller = m_owner.Controller();
    return controller != nullptr && controller->IsShown();
}

bool EndlessGiftComposition::Feature::IsRed() const {
    EndlessGiftController* controller = m_owner.Controller();
    return controller != nullptr && controller->HasRewardUnTaken();
}

} // namespace orvel::shop::endless
