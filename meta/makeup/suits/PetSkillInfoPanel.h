#pragma once
// The pet skill information pop-up ("UI_PetSkillInfoPanel"): its content is authored in the asset;
// "closeBtn" closes it. Registered as "PetSkillInfoPanel" (base "UIBase"). Main thread only.

#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::meta::makeup::suits {

class PetSkillInfoPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "PetSkillInfoPanel";

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::meta::makeup::suits
