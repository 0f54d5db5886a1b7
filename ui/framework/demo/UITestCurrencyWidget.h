#pragma once
// A currency counter of the widgets demo's top bar, on the HUD counter's protocol: diamonds and stars with
// their pending offsets added, or lives, chosen by `Icon` (Diamond, Star or Life). It follows the currency's
// own change event (a currency is not an item count: `GetProp(13)` is not the life count).
//
//   counter->Icon = EUIMainIcon::Life;   // usually set in the prefab
//
// Any other icon counts nothing (0). Main thread only.

#include "ui/framework/counters/UIHUDWidget.h"

namespace orvel::ui {

class UITestCurrencyWidget : public UIHUDWidget {
public:
    static void RegisterType();
    // The player's count of the currency now (0 without a player state).
    int PlayerCount() const;

protected:
    int CurrentCount(const player::PlayerData& player) const override;
    platform::Subscription Listen(player::PlayerData& player) override;
};

} // namespace orvel::ui
