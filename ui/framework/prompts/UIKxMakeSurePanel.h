#pragma once
// The two-button confirmation, "UI_MakeSurePanel": a title, a text and the caller's labels; each button runs
// the caller's action for it and closes the panel.
//
//   manager.Open<UIKxMakeSurePanel>(UIKxMakeSurePanel::OpenParam{
//       .title = quitTitle, .content = quitText, .rightButtonText = quitLabel,   // finished, localized texts
//       .sureAction = [] { UIMatch3::BackMeta(); }});
//
// "closeBtn" closes without an action; "cancleBtn" and "sureBtn" run `cancleAction` / `sureAction` first
// (so an action may open another panel before this one closes), then close. An empty button text keeps the
// prefab's label. An action that throws is logged and the panel still closes. Opened with anything but an
// OpenParam the panel shows the prefab's texts and its buttons only close it. The buttons take touches only
// while the panel is fully open, so each action runs at most once per opening.

#include "ui/framework/UIBase.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui {

class UIKxMakeSurePanel : public UIBase {
public:
    static constexpr std::string_view kClassName = "UIKxMakeSurePanel";

    struct OpenParam {
        std::string title{};
        std::string content{};
        // Empty: the prefab's label.
        std::string leftButtonText{};
        std::string rightButtonText{};
        std::function<void()> cancleAction{};
        std::function<void()> sureAction{};
    };

    void OnOpen() override;
    // The open parameter of this opening; null when it was opened with something else.
    const OpenParam* openParam() const { return m_openParam ? &*m_openParam : nullptr; }

    // Registers "UIKxMakeSurePanel" (base "UIBase").
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void OnButton(std::function<void()> OpenParam::*action);

    bool m_IsInit = false;
    std::optional<OpenParam> m_openParam;
    platform::ObjectRef<platform::ui::Text> m_title;
    platform::ObjectRef<platform::ui::Text> m_content;
    platform::ObjectRef<platform::ui::Text> m_buttonLeftText;
    platform::ObjectRef<platform::ui::Text> m_buttonRightText;
};

} // namespace orvel::ui
