#pragma once
// One way of obtaining a locked background in the selector's detail area: its "Desc" label shows the way's
// tips key.
//
//   line->RefreshUI("GetWay_ReachLevel");

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIWidget.h"

#include <string_view>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui::level {

class UIMatch3BGSelectorUnlockWidget : public UIWidget {
public:
    void RefreshUI(std::string_view unlockDesc);

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<platform::ui::Text> m_Desc;
};

} // namespace orvel::ui::level
