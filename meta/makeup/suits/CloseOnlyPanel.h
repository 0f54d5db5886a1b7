#pragma once
// Base of the information panels whose content lives in their asset and whose one button closes them
// (the make-up money explanation, the pet skill information):
//
//   class PetSkillInfoPanel : public CloseOnlyPanel {
//   public:
//       PetSkillInfoPanel() : CloseOnlyPanel("closeBtn") {}
//   };
//
// A missing button is the binding's error line; the panel then closes only through the panel manager.

#include "ui/framework/UIBase.h"

#include <string>
#include <string_view>

namespace orvel::meta::makeup::suits {

class CloseOnlyPanel : public ui::UIBase {
protected:
    explicit CloseOnlyPanel(std::string_view closeButton) : m_CloseButton(closeButton) {}
    void InitUIRefs() override;

private:
    std::string m_CloseButton;
    bool m_IsInit = false;
};

} // namespace orvel::meta::makeup::suits
