#include "ui/framework/widgets/UIButtonTool.h"

#include "platform/core/GameObject.h"
#include "platform/ui/widgets/Button.h"

namespace orvel::ui {

void UIButtonTool::Awake() {
    button = GetGameObject()->GetComponent<platform::ui::Button>();
    if (platform::ui::Button* b = button.Get()) {
        m_listener = b->OnClick().Subscribe([this] { OnClick(); });
    }
}

void UIButtonTool::OnEnable() {
    if (platform::ui::Button* b = button.Get()) {
        b->SetEnabled(true);
    }
}

void UIButtonTool::OnDestroy() {
    if (c.IsValid()) {
        c.Kill();
    }
    m_listener.Reset();
}

void UIButtonTool::OnClick() {
    platform::ui::Button* b = button.Get();
    if (b == nullptr) {
        return;
    }
    b->SetEnabled(false);
    // A delayed call, not a routine of this object: it must run on while the object is switched off.
    c = platform::ui::Tweens::DelayedCall(delayTime, [ref = button] {
        if (platform::ui::Button* target = ref.Get()) {
            target->SetEnabled(true);
        }
    });
    c.SetLink(this);
}

} // namespace orvel::ui
