/*
 * Registers the help page under its class name and wires its close button once, however often
 * InitUIRefs is called.
 */
#include "meta/rooms/glam/GlamroomInfoPanel.h"

#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::meta::rooms::glam {

void GlamroomInfoPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<GlamroomInfoPanel>(std::string(kClassName), "UIBase");
}

void GlamroomInfoPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // The page's only control: leaving it.
    BindButton("closeBtn", [this] { Close(); });
}

} // namespace orvel::meta::rooms::glam
