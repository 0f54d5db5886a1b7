#pragma once
// The pass's icon on the main screen (the asset at the season's `kxmainIcon`): shown while the season runs,
// hidden without a pass or once it stops. "Open" pushes the main panel. A running season whose opening is
// still to be shown (the save's `firstOpenOpening`) queues it on the pop-up queue (the pass's source, an
// activity opening); when the main screen pulls it, the opening panel is pushed and the mark cleared.
//
// Children bound by name: "Open" (button), "Root" (the icon's face), "redNum" (text: claimable rewards).
// Main thread only.

#include "platform/core/Subscription.h"
#include "player/Event.h"
#include "ui/framework/UIWidget.h"

#include <string_view>

namespace orvel::shop::battlepass {

class Battlepass;

class UIKxBattlepassIcon : public ui::UIWidget {
public:
    static constexpr std::string_view kAutoOpenKey = "UIBattlepassAdvertisingPage_AutoOpen";
    static constexpr std::string_view kClickOpenKey = "UIBattlepassAdvertisingPage_ClickOpen";

    void OnOpenClick();
    void OnStatusChanged(bool from, bool to);
    void OnRewardChange();

protected:
    void InitUIRefs() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Show(bool shown);
    void ShowOpeningOnce();

    bool m_IsInit = false;
    Battlepass* m_battle = nullptr;
    platform::Subscription m_statusListener;
    platform::Subscription m_rewardListener;
};

} // namespace orvel::shop::battlepass
