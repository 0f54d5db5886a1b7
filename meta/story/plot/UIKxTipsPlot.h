#pragma once
// "UI_plot_03": a line of tips text ("Text") over the room; any tap completes the step. The "Icon" loader
// is bound for the layout but left empty.
//
//   ui.Open("UI_plot_03", std::any(&step));   // then the plot manager's PlayPlot

#include "meta/story/plot/UIKxPlotBase.h"
#include "platform/core/ObjectRef.h"

#include <string_view>

namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::meta::story::plot {

class UIKxTipsPlot : public UIKxPlotBase {
public:
    static constexpr std::string_view kClassName = "UIKxTipsPlot";
    static constexpr std::string_view kStringTable = "Match3";

    // Registers "UIKxTipsPlot" (base "UIBase").
    static void RegisterType();

protected:
    void InitUIRefs() override;
    void OnInitPlot() override;
    void OnPlayPlot() override {}
    bool OnClick() override { return true; }

private:
    bool m_IsInit = false;
    platform::ObjectRef<ui::SpriteLoader> m_Icon;
    platform::ObjectRef<platform::ui::Text> m_Text;
};

} // namespace orvel::meta::story::plot
