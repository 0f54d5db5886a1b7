#pragma once
// The pet rename dialog ("UI_PetRenamePanel"): free, or paid in diamonds. Whoever opens it supplies what a
// new name does to the pet:
//
//   ui.Push("UI_PetRenamePanel", std::any(UIPetRenamePanel::OpenParam{
//                                    .onConfirmCallback = [](const std::string& name) { pet.Rename(name); },
//                                    .costNum = 50}));
//
// The name is what the field held when its editing last ended, after the word filter; a press before that
// uses the previous name (empty at first), and an empty name ignores both buttons. A paid rename without
// enough diamonds takes nothing, leaves the name and opens the mall (source ExtraStep). Children bound by
// name: "InputText", "Confirm", "Exit", "costValue", "costBtn". Registered as "UIPetRenamePanel" (base
// "UIBase"). Main thread only.

#include "platform/ui/input/UIEvent.h"
#include "ui/framework/UIBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvel::meta::makeup::suits {

class UIPetRenamePanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIPetRenamePanel";

    struct OpenParam {
        std::function<void(const std::string& name)> onConfirmCallback{};
        int32_t costNum = 0;
    };

    static void RegisterType();

    void OnOpen() override;
    void OnClose() override;
    void OnConfirmClick();
    void OncostBtnClick();
    void OnEndEdit(const std::string& text);
    const std::string& InputName() const { return m_InputName; }

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    std::string m_InputName;
    OpenParam openParam;
    platform::ui::ListenerId m_EndEdit = 0;
};

} // namespace orvel::meta::makeup::suits
