#pragma once
// The two-button save choice "UI_PlayerDataChoice": "ServerButton" takes the cloud copy (false),
// "ClientButton" keeps the local copy (true); either closes the panel. Each opening waits for a fresh
// choice.
//
//   manager.Open<UIPlayerDataChoice>();
//   bool keepLocal = co_await panel->UseClientTask();

#include "platform/core/Task.h"
#include "ui/framework/UIBase.h"

#include <optional>
#include <string_view>

namespace orvel::app {

class UIPlayerDataChoice : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIPlayerDataChoice";

    void OnOpen() override;
    // The choice of the current opening (true: keep the local copy).
    platform::Task<bool> UseClientTask() const { return m_task; }
    void OnServerButtonClick() { Choose(false); }
    void OnClientButtonClick() { Choose(true); }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void Choose(bool useClient);

    bool m_IsInit = false;
    std::optional<platform::TaskCompletionSource<bool>> m_source;
    platform::Task<bool> m_task;
};

} // namespace orvel::app
