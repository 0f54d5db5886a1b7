/*
 * Takes the player through deleting the account in two steps and logs where the buttons sit on
 * each page. InitUIRefs wires the buttons once; the delete button swaps the explanation page for
 * the confirmation page, and the confirm button compares the typed id before it starts the
 * request. m_Reported is cleared on opening and on the page swap, which makes LateUpdate write one
 * line per page.
 */
#include "profile/settings/UIAccount.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "player/PlayerData.h"
#include "profile/settings/SettingsServices.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::profile::settings {

void UIAccount::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIAccount>(std::string(kClassName), "UIBase");
}

void UIAccount::InitUIRefs() {
    // Every OnOpen comes through here and listeners are added, not replaced, so a second run would
    // make one press fire twice.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    const auto bind = [this](std::string_view name, std::function<void()> press) {
        if (auto* button = GetUIRef<platform::ui::Button>(name)) {
            button->OnClick().AddListener(std::move(press));
        }
    };
    // The two page backgrounds only catch taps.
    bind("accountPanelCancel", [] {});
    bind("confirmPanelCancel", [] {});
    bind("deleteButton", [this] { OndeleteButtonClick(); });
    bind("confirmButton", [this] { OnconfirmButtonClick(); });
    for (std::string_view close : {"cancelBtn", "clostBtn", "cancelBtn2", "closeBtn2"}) {
        bind(close, [this] { Close(); });
    }
}

void UIAccount::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    m_Reported = false;
}

void UIAccount::LateUpdate() {
    UIBase::LateUpdate();
    if (m_Reported || GetUIState() != EUIState::Opened) {
        return;
    }
    m_Reported = true;
    // Which page is up is read from the object itself, as no field tracks it.
    const auto* confirm = GetUIRef<platform::GameObject>("confirmPanel");
    if (confirm != nullptr && confirm->IsActiveSelf()) {
        platform::log::Info("[UI] account deletion confirm shown: input {}, confirm {}", RefPosition("acoountInput"),
                            RefPosition("confirmButton"));
    } else {
        platform::log::Info("[UI] account deletion shown: cancel {}, delete {}", RefPosition("cancelBtn"),
                            RefPosition("deleteButton"));
    }
}

bool UIAccount::ValidateAccount() {
    const auto* input = GetUIRef<platform::ui::InputField>("acoountInput");
    const player::PlayerData* player = ui::UIServices::Player();
    // A missing input field or player gives false, so the deletion is refused rather than
    // attempted.
    return input != nullptr && player != nullptr && input->GetText() == player->GetTrimmedUid();
}

void UIAccount::OndeleteButtonClick() {
    ui::SetActive(GetUIRef<platform::GameObject>("accountPanel"), false);
    ui::SetActive(GetUIRef<platform::GameObject>("confirmPanel"), true);
    // Lets the next LateUpdate log the confirmation page too.
    m_Reported = false;
}

void UIAccount::OnconfirmButtonClick() {
    if (!ValidateAccount()) {
        platform::log::Error("Delete Account Error");
        return;
    }
    const auto& remove = SettingsServices::Current().account.deleteAccount;
    const player::PlayerData* player = ui::UIServices::Player();
    if (!remove || player == nullptr) {
        platform::log::Error("[Setting] no account channel: the account is not deleted");
        return;
    }
    // The channel quits the application itself once the reply said the user is deleted.
    m_delete = remove(net::EAccount::Apple, player->UserId(), [](const std::string&) {}, [](const std::string&) {});
}

} // namespace orvel::profile::settings
