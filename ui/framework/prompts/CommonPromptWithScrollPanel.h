#pragma once
// The one-button prompt with a scrolling message, "CommonPromptWithScrollPanel", for long texts (right-to-left
// ready). As CommonPromptPanel, except that the message is shown as it stands ("\n" is not replaced).
//
//   manager.Push<CommonPromptWithScrollPanel>(CommonPromptWithScrollPanel::OpenParam{.Content = terms});

#include "ui/framework/prompts/PromptPanelBase.h"

#include <functional>
#include <string>
#include <string_view>

namespace orvel::ui {

class CommonPromptWithScrollPanel : public PromptPanelBase {
public:
    static constexpr std::string_view kClassName = "CommonPromptWithScrollPanel";

    struct OpenParam {
        std::string Title{};
        std::string Content{};
        std::string ButtonText{};
        std::function<void()> callback{};
    };

    CommonPromptWithScrollPanel() : PromptPanelBase(false) {}
    void OnOpen() override;
    void UpdateText();
    using PromptPanelBase::UpdateText;

    // Registers "CommonPromptWithScrollPanel" (base "UIBase").
    static void RegisterType();
};

} // namespace orvel::ui
