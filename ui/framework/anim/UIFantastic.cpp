/*
 * Closes the panel from the end of its own opening, after the base class has handled that step.
 */
#include "ui/framework/anim/UIFantastic.h"

#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::ui {

void UIFantastic::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIFantastic>(std::string(kClassName), "UIBase");
}

void UIFantastic::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    m_IsInit = true;
    Close();
}

} // namespace orvel::ui
