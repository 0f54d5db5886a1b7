#pragma once
// The loading transition panel ("UI_Transitions_001") and the base of the plot transitions: callers await
// `Task` to wait for its open or close animation.
//
//   co_await transition->Task();   // the current opening (or closing) has finished
//
//   co_await UITransition::Cover(panels, "UI_Transitions_001");     // opened, and its opening ended
//   co_await UITransition::Uncover(panels, "UI_Transitions_001");   // closed, and its closing ended
//
// Each opening and each closing makes a new task. A name that opens no transition ends both waits at once.
// Main thread only.

#include "platform/core/Task.h"
#include "ui/framework/UIBase.h"

namespace orvel::ui {

class UIManager;

class UITransition : public UIBase {
public:
    static constexpr std::string_view kClassName = "UITransition";

    // Opens the transition panel of that name and ends when it covers the screen.
    static platform::Task<void> Cover(UIManager& panels, std::string name);
    // Closes it and ends when its closing has ended.
    static platform::Task<void> Uncover(UIManager& panels, std::string name);

    platform::Task<void> Task() const { return m_Source.GetTask(); }

    void OnOpen() override;
    void OnOpenCompleted() override;
    void OnClose() override;
    void OnCloseCompleted() override;

private:
    platform::TaskCompletionSource<void> m_Source;
};

} // namespace orvel::ui
