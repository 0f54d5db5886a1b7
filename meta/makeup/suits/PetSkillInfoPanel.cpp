/*
 * Registers the panel under its class name with base "UIBase"; its behaviour comes from
 * CloseOnlyPanel.
 */
#include "meta/makeup/suits/PetSkillInfoPanel.h"

#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::meta::makeup::suits {

void PetSkillInfoPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<PetSkillInfoPanel>("PetSkillInfoPanel", "UIBase");
}

} // namespace orvel::meta::makeup::suits
