/*
 * Feeds the HUD counter from a currency instead of an item. The base class's Awake calls both
 * overrides, CurrentCount for the first number and Listen for later ones, so the two must add up
 * the same parts for each icon.
 */
#include "ui/framework/demo/UITestCurrencyWidget.h"

#include "platform/ui/prefab/ComponentRegistry.h"
#include "player/PlayerData.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::ui {

void UITestCurrencyWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UITestCurrencyWidget>("UITestCurrencyWidget", "UIHUDWidget");
}

int UITestCurrencyWidget::PlayerCount() const {
    const player::PlayerData* player = UIServices::Player();
    return player != nullptr ? CurrentCount(*player) : 0;
}

int UITestCurrencyWidget::CurrentCount(const player::PlayerData& player) const {
    switch (Icon) {
    case EUIMainIcon::Diamond:
        // The pending offset counts as part of the total: 100 diamonds with an offset of -30 show
        // 70.
        return player.Diamond() + player.DirtyDiamond();
    case EUIMainIcon::Star:
        return player.Star() + player.DirtyStar();
    case EUIMainIcon::Life:
        return player.Life();
    default:
        return 0;
    }
}

platform::Subscription UITestCurrencyWidget::Listen(player::PlayerData& player) {
    const auto withOffset = [this](int32_t count, int32_t dirty) { OnCountChanged(count + dirty); };
    // The event is picked once, when the widget wakes; changing `Icon` later alters CurrentCount
    // but not the event followed.
    switch (Icon) {
    case EUIMainIcon::Diamond:
        return player.OnDiamondChanged.Subscribe(withOffset);
    case EUIMainIcon::Star:
        return player.OnStarChanged.Subscribe(withOffset);
    case EUIMainIcon::Life:
        return player.OnLifeChanged.Subscribe([this](int32_t lives) { OnCountChanged(lives); });
    default:
        return {};
    }
}

} // namespace orvel::ui
