#pragma once
// "UI_GlamroomInfoPanel": the glam room's help page, opened over it by its info button. It has no behaviour
// of its own beyond its close button: its content is its prefab. Registered in prefabs as "GlamroomInfoPanel".

#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::meta::rooms::glam {

class GlamroomInfoPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "GlamroomInfoPanel";
    static constexpr std::string_view kPanelName = "UI_GlamroomInfoPanel";

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::meta::rooms::glam
