/*
 * Turns a click on one of two buttons into the result of an awaitable task, which is renewed at
 * each opening.
 */
#include "app/startup/UIPlayerDataChoice.h"

#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::app {

void UIPlayerDataChoice::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIPlayerDataChoice>("UIPlayerDataChoice", "UIBase");
}

void UIPlayerDataChoice::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("ServerButton", [this] { OnServerButtonClick(); });
    BindButton("ClientButton", [this] { OnClientButtonClick(); });
}

void UIPlayerDataChoice::OnOpen() {
    UIBase::OnOpen();
    m_source.emplace();
    m_task = m_source->GetTask();
}

void UIPlayerDataChoice::Choose(bool useClient) {
    // Dropping the source after the first choice means a further click only closes the panel.
    if (m_source) {
        m_source->TrySetResult(useClient);
        m_source.reset();
    }
    Close();
}

} // namespace orvel::app
