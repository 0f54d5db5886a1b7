/*
 * Registers the card family's prefab components, keeps the services and the main screen's
 * praise-back switch installed for as long as the composition lives, and supplies the factory for
 * the praise-back controller. The switch holds no controller: it asks for the current player on
 * each call, so a replaced player state is picked up without installing again.
 */
#include "profile/card/CardComposition.h"

#include "meta/makeup/looks/LooksTypes.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "profile/card/CustomSuitWidget.h"
#include "profile/card/PraiseBackController.h"
#include "profile/card/UIPlayerRenamePanel.h"
#include "profile/card/UIUserCardPanel.h"
#include "profile/widgets/UIUserCardBtnTrigger.h"
#include "profile/widgets/UIUserCardTriggerConfirmPanel.h"
#include "ui/framework/FrameworkTypes.h"

namespace orvel::profile::card {

void RegisterCardTypes() {
    // The static's initializer runs once, so later calls, such as from a second composition,
    // register nothing again.
    static const bool registered = [] {
        ui::RegisterFrameworkTypes(); // the panels' base types first
        meta::makeup::looks::RegisterLooksTypes(); // the card's full-body figure
        UIPlayerRenamePanel::RegisterType();
        UIUserCardPanel::RegisterType();
        widgets::UIUserCardBtnTrigger::RegisterType();
        CustomSuitWidget::RegisterType();
        widgets::UIUserCardTriggerConfirmPanel::RegisterType();
        return true;
    }();
    (void)registered;
}

CardComposition::CardComposition(widgets::CardServices services, std::function<player::PlayerData*()> player)
    : m_praiseBack(std::move(player)) {
    RegisterCardTypes();
    widgets::CardServices::Install(std::move(services));
    // The current features are copied, changed and installed back, which keeps the other entries.
    // The pointer leads into this object, so the destructor has to take it out.
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.praiseBack = &m_praiseBack;
    meta::main_screen::MainScreenFeatures::Install(features);
}

CardComposition::~CardComposition() {
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    // Cleared only while it is still this object's switch: one installed later by another
    // composition stays.
    if (features.praiseBack == &m_praiseBack) {
        features.praiseBack = nullptr;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
    widgets::CardServices::Install({});
}

void CardComposition::AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs,
                                   std::function<void(const std::string& text)> showTip) {
    // configs is captured by reference and must outlive the factories and the controllers made
    // from them; showTip is copied into each controller.
    factories.Set(player::FeatureSlot::PraiseBackController, [&configs, showTip](player::PlayerData& player) {
        return std::unique_ptr<player::IFeatureController>(std::make_unique<PraiseBackController>(
            PraiseBackContext{.player = player, .configs = &configs, .showTip = showTip}));
    });
}

void CardComposition::PraiseBack::SetCanPopPraiseBack(bool can) {
    // Without a player or its controller the call is dropped; the value is not kept for a player
    // that comes later.
    player::PlayerData* player = m_player ? m_player() : nullptr;
    if (PraiseBackController* controller = player != nullptr ? PraiseBackController::Of(*player) : nullptr) {
        controller->SetCanPopPraiseBack(can);
    }
}

} // namespace orvel::profile::card
