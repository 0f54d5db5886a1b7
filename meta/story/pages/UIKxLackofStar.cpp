/*
 * Wires a small prompt's two buttons once per instance, one to a plain close and one to a close
 * that leads on to a level; the text helper is static and needs no open panel.
 */
#include "meta/story/pages/UIKxLackofStar.h"

#include "platform/ui/prefab/ComponentRegistry.h"
#include "ui/level/seams/LevelServices.h"
#include "ui/level/start/UIMatch3StartPanel.h"

namespace orvel::meta::story {

void UIKxLackofStar::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxLackofStar>("UIKxLackofStar", "UIBase");
}

std::string UIKxLackofStar::LackOfStarText(int32_t cost) {
    return ui::level::LevelServices::Text("UI_Needtips") + std::to_string(cost);
}

void UIKxLackofStar::InitUIRefs() {
    // A second call must not bind the buttons again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseButton", [this] { OnCloseClick(); });
    BindButton("GoButton", [this] { OnGoClick(); });
}

void UIKxLackofStar::OnCloseClick() {
    Close();
}

void UIKxLackofStar::OnGoClick() {
    Close();
    ui::level::UIMatch3StartPanel::Enter();
}

} // namespace orvel::meta::story
