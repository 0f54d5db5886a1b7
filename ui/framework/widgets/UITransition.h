#pragma once
// The loading transition panel ("UI_Transitions_001") and the base of the plot transitions: callers await
// `Task` to wait for its open or close animation.
//
//   co_await transition->Task();   // the current opening (or closing) has finished
//
// Each opening and each closing makes a new task. Main thread only.

#include "platform/core/Task.h"
#include "ui/framework/UIBase.h"

namespace orvel::ui {

class UITransition : public UIBase {
public:
    static constexpr std::string_view kClassName = "UITransition";

    platform::Task<void> Task() const { return m_Source.GetTask(); }

    void OnOpen() override;
    void OnOpenCompleted() override;
    void OnClose() override;
    void OnCloseCompleted() override;

private:
    platform::TaskCompletionSource<void> m_Source;
};

} // namespace orvel::ui
