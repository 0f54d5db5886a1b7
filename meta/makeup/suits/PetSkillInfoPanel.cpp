#include "meta/makeup/suits/PetSkillInfoPanel.h"

#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::meta::makeup::suits {

void PetSkillInfoPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<PetSkillInfoPanel>("PetSkillInfoPanel", "UIBase");
}

void PetSkillInfoPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { Close(); });
}

} // namespace orvel::meta::makeup::suits
