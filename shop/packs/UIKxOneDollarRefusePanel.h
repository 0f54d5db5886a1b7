#pragma once
// The prompt for a player who turns down a small paid offer ("UI/UI_RefuseToPay"): a text with one number,
// and either leave or pay after all; a player who has paid already is only offered to leave.
//
//   ui.Push("UIKxOneDollarRefusePanel", UIKxOneDollarRefusePanel::OpenParam{
//       .upValue = 3, .quitAction = [] { ... }, .costAction = [] { ... }});
//
// The leave buttons run `quitAction`, the pay button `costAction`, each then closes; "closeBtn" only closes.
// Opened with anything else the text has no number and the buttons only close. Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::shop::packs {

class UIKxOneDollarRefusePanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIKxOneDollarRefusePanel";
    static constexpr std::string_view kUIName = "UI_RefuseToPay";

    struct OpenParam {
        int32_t upValue = 0;
        bool costed = false;
        std::function<void()> quitAction{};
        std::function<void()> costAction{};
    };

    void OnOpen() override;
    void RefreshPanel();
    const OpenParam* openParam() const { return m_openParam ? &*m_openParam : nullptr; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void Run(std::function<void()> OpenParam::*action);

    bool m_IsInit = false;
    std::optional<OpenParam> m_openParam;
    platform::ObjectRef<platform::ui::Text> m_content;
};

} // namespace orvel::shop::packs
