#pragma once
// One task group on the task map: its background, icon and bar, and its button, which reports the icon's
// index. The map sets the index and grows the focused icon while its list scrolls.
//
//   icon->m_Index = 3;
//   icon->OnClick.AddListener([](int32_t index) { ... });
//   icon->SetBigSize(1.0f);        // background at 1.2 x; 0 or less: 1 x

#include "platform/core/ObjectRef.h"
#include "platform/ui/input/UIEvent.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>

namespace orvel::platform::ui {
class Button;
}

namespace orvel::meta::story {

class UITaskMapIcon : public ui::UIWidget {
public:
    static constexpr float kFocusGrowth = 0.2f;

    platform::ObjectRef<platform::Component> Bg, Icon, Bar;
    platform::ObjectRef<platform::ui::Button> Button;
    platform::ui::UIEvent<int32_t> OnClick;
    int32_t m_Index = 0;

    // The background's uniform scale: 1 + 0.2 x percent, percent clamped to 0..1.
    void SetBigSize(float percent);
    static float BigSizeScale(float percent);

    // Registers "UITaskMapIcon" (base "UIWidget").
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::meta::story
