/*
 * Connects the birthday gift to two screens for as long as the composition lives. Construction
 * registers the main screen entry, adds the gift to the main screen's features and the limited
 * room screen's services, and forwards the controller's static change event to the feature's own
 * event. The controller is fetched through the player option on each question, so the screens
 * follow whichever player state is current.
 */
#include "shop/birthday/BirthdayGiftComposition.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/rooms/limited/UIKxLimitedRoom.h"
#include "player/PlayerData.h"
#include "shop/birthday/BirthdayGiftController.h"
#include "shop/birthday/UIBirthdayGift.h"

namespace orvel::shop::birthday {

void RegisterBirthdayGiftTypes() {
    // The static local runs the registration on the first call only, so repeated calls do no harm.
    static const bool registered = [] {
        UIBirthdayGift::RegisterTypes();
        return true;
    }();
    (void)registered;
}

BirthdayGiftComposition::BirthdayGiftComposition(BirthdayGiftCompositionOptions options)
    : m_options(std::move(options)) {
    // The installed set is read, changed in one field and installed again, so that the other
    // features in it stay as they were.
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    features.birthdayGift = &m_feature;
    meta::main_screen::MainScreenFeatures::Install(features);
    // The listener is declared after m_feature and so destroyed before it; a change can't be
    // forwarded to an event that is gone.
    m_changedListener = BirthdayGiftController::OnBirthdayGiftChanged.Subscribe(
        [this](bool show) { m_feature.OnBirthdayGiftChanged.Invoke(show); });
    // The limited room screen's gift button, over the room's services installed before.
    meta::rooms::limited::LimitedRoomScreenServices room = meta::rooms::limited::LimitedRoomScreenServices::Current();
    // Three answers: nothing when there is no controller or no running pair of packs, false while
    // a pack is still to be bought, true once both are.
    room.birthdayGiftCompleted = [this]() -> std::optional<bool> {
        BirthdayGiftController* controller = Controller();
        if (controller == nullptr || !controller->Packs()) {
            return std::nullopt;
        }
        return controller->IsCompleted();
    };
    room.birthdayGiftChanged = &m_feature.OnBirthdayGiftChanged;
    meta::rooms::limited::LimitedRoomScreenServices::Install(std::move(room));
}

// Each entry is taken back only if it still points at this feature, so one installed later by
// another owner survives. The event pointer also vouches for the completion callback, since
// std::function objects can't be compared with each other.
BirthdayGiftComposition::~BirthdayGiftComposition() {
    meta::rooms::limited::LimitedRoomScreenServices room = meta::rooms::limited::LimitedRoomScreenServices::Current();
    if (room.birthdayGiftChanged == &m_feature.OnBirthdayGiftChanged) {
        room.birthdayGiftCompleted = {};
        room.birthdayGiftChanged = nullptr;
        meta::rooms::limited::LimitedRoomScreenServices::Install(std::move(room));
    }
    meta::main_screen::MainScreenFeatures features = meta::main_screen::MainScreenFeatures::Current();
    if (features.birthdayGift == &m_feature) {
        features.birthdayGift = nullptr;
        meta::main_screen::MainScreenFeatures::Install(features);
    }
}

void BirthdayGiftComposition::AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    BirthdayGiftController::Install(factories, configs);
}

BirthdayGiftController* BirthdayGiftComposition::Controller() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? BirthdayGiftController::Of(*player) : nullptr;
}

// Runs while the composition is still being constructed, so it only keeps the reference and
// registers; m_options is declared earlier and is already set.
BirthdayGiftComposition::Feature::Feature(BirthdayGiftComposition& owner)
    : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                          meta::main_screen::main_entries::kBirthdayGift, *this)) {}

bool BirthdayGiftComposition::Feature::IsShown() const {
    BirthdayGiftController* controller = m_owner.Controller();
    return controller != nullptr && !controller->IsCompleted();
}

} // namespace orvel::shop::birthday
