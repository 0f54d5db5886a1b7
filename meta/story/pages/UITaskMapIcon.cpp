/*
 * Looks up the icon's parts once, forwards a press of its button as an event carrying the icon's
 * index, and scales the background on request.
 */
#include "meta/story/pages/UITaskMapIcon.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Button.h"

#include <algorithm>

namespace orvel::meta::story {

void UITaskMapIcon::RegisterType() {
    platform::ui::ComponentRegistry::Register<UITaskMapIcon>("UITaskMapIcon", "UIWidget");
}

void UITaskMapIcon::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    Bg = GetUIRef<platform::Component>("Bg");
    Icon = GetUIRef<platform::Component>("Icon");
    Bar = GetUIRef<platform::Component>("Bar");
    Button = GetUIRef<platform::ui::Button>("Button");
    if (platform::ui::Button* button = Button.Get()) {
        // The index is read at the moment of the click, so the owner may set or change it after
        // the listener is added.
        button->OnClick().AddListener([this] { OnClick.Invoke(m_Index); });
    }
}

float UITaskMapIcon::BigSizeScale(float percent) {
    // For example, 0.5 gives 1.1, while 1.5 is clamped to 1 and gives 1.2.
    return 1.0f + kFocusGrowth * std::clamp(percent, 0.0f, 1.0f);
}

void UITaskMapIcon::SetBigSize(float percent) {
    platform::Component* bg = Bg.Get();
    // Without a background or its transform the call changes nothing.
    auto* transform = bg != nullptr ? bg->GetGameObject()->GetComponent<platform::ui::Transform>() : nullptr;
    if (transform != nullptr) {
        const float scale = BigSizeScale(percent);
        transform->SetLocalScale({scale, scale, scale});
    }
}

} // namespace orvel::meta::story
