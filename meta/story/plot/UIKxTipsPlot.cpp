/*
 * Binds its widgets once and writes the localized text of the step held by the base class into the
 * text widget.
 */
#include "meta/story/plot/UIKxTipsPlot.h"

#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/loaders/SpriteLoader.h"

namespace orvel::meta::story::plot {

void UIKxTipsPlot::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxTipsPlot>("UIKxTipsPlot", "UIBase");
}

void UIKxTipsPlot::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Icon = GetUIRef<ui::SpriteLoader>("Icon");
    m_Text = GetUIRef<platform::ui::Text>("Text");
}

void UIKxTipsPlot::OnInitPlot() {
    platform::ui::Text* text = m_Text.Get();
    // A panel opened without a step, or one whose text widget is missing, keeps the text it
    // already had.
    if (text == nullptr || m_PlotData == nullptr) {
        return;
    }
    text->SetLocalizedString(platform::l10n::LocalizedString(std::string(kStringTable), m_PlotData->textkey()));
}

} // namespace orvel::meta::story::plot
