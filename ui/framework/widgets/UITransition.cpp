#include "ui/framework/widgets/UITransition.h"

namespace orvel::ui {

void UITransition::OnOpen() {
    m_Source = platform::TaskCompletionSource<void>();
    UIBase::OnOpen();
}

void UITransition::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    m_Source.TrySetResult();
}

void UITransition::OnClose() {
    m_Source = platform::TaskCompletionSource<void>();
    UIBase::OnClose();
}

void UITransition::OnCloseCompleted() {
    UIBase::OnCloseCompleted();
    m_Source.TrySetResult();
}

} // namespace orvel::ui
