/*
 * Shows one way of obtaining a background as a line of text.
 */
#include "ui/level/selector/UIMatch3BGSelectorUnlockWidget.h"

#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/PanelText.h"

namespace orvel::ui::level {

void UIMatch3BGSelectorUnlockWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3BGSelectorUnlockWidget>("UIMatch3BGSelectorUnlockWidget",
                                                                              "UIWidget");
}

void UIMatch3BGSelectorUnlockWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Desc = GetUIRef<platform::ui::Text>("Desc");
}

void UIMatch3BGSelectorUnlockWidget::RefreshUI(std::string_view unlockDesc) {
    // Looks up the label on first use, so a freshly copied line can be refreshed straight away;
    // later calls find m_IsInit set and return.
    InitUIRefs();
    SetKey(m_Desc, unlockDesc);
}

} // namespace orvel::ui::level
