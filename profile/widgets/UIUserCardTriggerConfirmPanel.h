#pragma once
// An overlay of a list screen that puts a small confirm button beside a tapped head: a head trigger linked
// to it only shows the button at the first tap, and the card opens when the button is tapped. It sits in
// the list screen's asset, hidden; triggers reference it (`confirmPanel`). Either button hides it.
//
//   overlay->SetTriggerBtnListenerAndPosition([this] { OpenUserCardPanel(); }, headCentreInWorld);
//
// The button goes right of the head and below it, or left near the overlay's right edge and above near its
// bottom edge, `BtnPosOffset` further away. Each placement carries exactly one listener. Main thread only.

#include "platform/ui/layout/UIMath.h"
#include "ui/framework/UIBase.h"

#include <functional>
#include <string_view>

namespace orvel::profile::widgets {

class UIUserCardTriggerConfirmPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIUserCardTriggerConfirmPanel";
    static constexpr std::string_view kUIName = "UI_UserCardTriggerConfirmPanel";

    static void RegisterType();

    void SetTriggerBtnListenerAndPosition(std::function<void()> listener, platform::ui::Vector3 worldPosition);

    // --- what tests read ---
    platform::ui::Vector2 ButtonPosition() const { return btnPosition; }

    // Extra gap between the head and the button (set in the asset).
    platform::ui::Vector2 BtnPosOffset;

protected:
    // Binds the background button and reads the confirm button's size.
    void InitUIRefs() override;
    void OnDisable() override;

private:
    void Hide();

    bool m_IsInit = false;
    float btnWidth = 0;
    float btnHeight = 0;
    platform::ui::Vector3 localPos;
    float adjustedPosX = 0;
    float adjustedPosY = 0;
    platform::ui::Vector2 btnPosition;
};

} // namespace orvel::profile::widgets
