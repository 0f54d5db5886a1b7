/*
 * Turns the panel's open and close callbacks into an awaitable task: OnOpen and OnClose each
 * install a fresh completion source, and the matching Completed callback resolves it for whoever
 * awaits Task.
 */
#include "ui/framework/widgets/UITransition.h"

#include "ui/framework/UIManager.h"

namespace orvel::ui {

platform::Task<void> UITransition::Cover(UIManager& panels, std::string name) {
    UIManager::Handle handle = panels.Open(name);
    if (!handle.IsValid()) {
        co_return;
    }
    co_await handle;
    if (auto* transition = panels.Get<UITransition>(name)) {
        co_await transition->Task();
    }
}

platform::Task<void> UITransition::Uncover(UIManager& panels, std::string name) {
    // Fetched before Close, so the closing task can be awaited through this pointer; a panel
    // already Closed afterwards needs no wait.
    auto* transition = panels.Get<UITransition>(name);
    panels.Close(name);
    if (transition != nullptr && transition->GetUIState() != EUIState::Closed) {
        co_await transition->Task();
    }
}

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
