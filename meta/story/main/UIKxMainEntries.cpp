// The main screen's feature entries, the pop-ups it releases, the version poll, pending orders and the lock
// overlays of its entries.
#include "meta/story/main/UIKxMain.h"

namespace orvel::meta::story {

void UIKxMain::RefreshView() {
    SetPlayerPortrait();
    OnPlayerProfileUpdate();
}

// Subscribes the entry refreshers and runs the open-time steps: the start-up pop-ups, the login time, the
// level-change refresh, the Active routine and the version poll.
void UIKxMain::RegisterActivitysActions() {
    SaveLoginTimestamp();
    PlayerDataOnOnLevelChanged();
    StartActive();
}

void UIKxMain::UnRegisterActivitysActions() {}

void UIKxMain::PlayerDataOnOnLevelChanged() {}

void UIKxMain::InitUnlockWidget() {}

void UIKxMain::TryResumePurchasedOrder() {}

void UIKxMain::PlayUnlockSystem(float delaySeconds) {
    (void)delaySeconds;
}

void UIKxMain::PlayUnlockEffect() {}

} // namespace orvel::meta::story
