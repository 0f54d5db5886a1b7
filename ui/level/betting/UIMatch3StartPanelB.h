#pragma once
// The betting area of the level start panel ("UI_Match3StartPanel"): the phase of the pre-level bet
// (`LevelBettingData` of the player state) as three icons, three titles, two raise signs, a fill bar and the
// stake, a button that raises the phase and one that explains the streak reward. It sits in the panel's
// asset and sets itself up when the asset is created; nothing else refers to it.
//
//   (in the prefab) { "type": "UIMatch3StartPanelB", "m_UIRefs": [ {"name": "Betting1Icon", ...}, ... ] }
//
// While betting is closed (a gold level, below the first betting level) it changes nothing, its raise button
// does nothing, and the asset's look stays (the raised phases locked). A phase the player can no longer afford
// when the panel opens drops back to 1. Main thread only.

#include "ui/framework/UIWidget.h"

#include "platform/core/ObjectRef.h"

#include <array>
#include <string_view>

namespace orvel::platform::ui {
class Image;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui::level {

class UIMatch3StartPanelB : public UIWidget {
public:
    static constexpr std::string_view kIllustratePanel = "UI_Match3Illustrate_Reward";

    void RefreshPhaseUI(int phase);
    static float GetFillAmount(int currPhase);
    void OnBettingAddButtonClick();
    void OnTipButtonClick();

    static void RegisterType();

protected:
    void Awake() override;
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    std::array<platform::ObjectRef<platform::GameObject>, 3> m_Icons;
    std::array<platform::ObjectRef<platform::GameObject>, 3> m_Titles;
    platform::ObjectRef<platform::GameObject> m_BetSign2, m_BetSign3, m_Lock2, m_Lock3;
    platform::ObjectRef<platform::ui::Image> m_AddNum;
    platform::ObjectRef<platform::ui::Text> m_Piece;
};

} // namespace orvel::ui::level
