#pragma once
// The one-button prompt "CommonPromptPanel": a title, a message and a button that runs the caller's
// callback and closes the prompt. Error notices and feature notices use it; callers mostly push it.
//
//   manager.Push<CommonPromptPanel>(CommonPromptPanel::OpenParam{
//       .Title = title, .Content = text, .callback = [] { ... }});   // localized texts
//
// "\n" (backslash, n) in the message is a line break. Opened with anything but its OpenParam it logs an
// error, keeps the prefab's texts and its button only closes it. See PromptPanelBase.

#include "ui/framework/prompts/PromptPanelBase.h"

#include <functional>
#include <string>
#include <string_view>

namespace orvel::ui {

class CommonPromptPanel : public PromptPanelBase {
public:
    static constexpr std::string_view kClassName = "CommonPromptPanel";

    struct OpenParam {
        std::string Title{};
        std::string Content{};
        std::string ButtonText{};
        std::function<void()> callback{};
    };

    CommonPromptPanel() : PromptPanelBase(true) {}
    void OnOpen() override;
    // Shows the open parameter again.
    void UpdateText();
    using PromptPanelBase::UpdateText;

    // Registers "CommonPromptPanel" (base "UIBase").
    static void RegisterType();
};

} // namespace orvel::ui
