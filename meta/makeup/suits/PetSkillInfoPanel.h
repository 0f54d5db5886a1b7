#pragma once
// The pet skill information pop-up ("UI_PetSkillInfoPanel"): its content is authored in the asset;
// "closeBtn" closes it. Registered as "PetSkillInfoPanel" (base "UIBase"). Main thread only.

#include "meta/makeup/suits/CloseOnlyPanel.h"

#include <string_view>

namespace orvel::meta::makeup::suits {

class PetSkillInfoPanel : public CloseOnlyPanel {
public:
    static constexpr std::string_view kClassName = "PetSkillInfoPanel";

    PetSkillInfoPanel() : CloseOnlyPanel("closeBtn") {}
    static void RegisterType();
};

} // namespace orvel::meta::makeup::suits
