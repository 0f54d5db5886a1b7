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
        return player.Diamond() + player.DirtyDiamond();
    case EUIMainIcon::Star:
        return player.Star() + player.DirtyStar();
    case EUIMainIcon::Life:
        return player.Life();
    default:
        return 0;
    }
}

player::EventId UITestCurrencyWidget::Listen(player::PlayerData& player) {
    const auto withOffset = [this](int32_t count, int32_t dirty) { OnCountChanged(count + dirty); };
    switch (Icon) {
    case EUIMainIcon::Diamond:
        return player.OnDiamondChanged.Add(withOffset);
    case EUIMainIcon::Star:
        return player.OnStarChanged.Add(withOffset);
    case EUIMainIcon::Life:
        return player.OnLifeChanged.Add([this](int32_t lives) { OnCountChanged(lives); });
    default:
        return 0;
    }
}

void UITestCurrencyWidget::Unlisten(player::PlayerData& player, player::EventId subscription) {
    switch (Icon) {
    case EUIMainIcon::Diamond:
        player.OnDiamondChanged.Remove(subscription);
        break;
    case EUIMainIcon::Star:
        player.OnStarChanged.Remove(subscription);
        break;
    case EUIMainIcon::Life:
        player.OnLifeChanged.Remove(subscription);
        break;
    default:
        break;
    }
}

} // namespace orvel::ui
