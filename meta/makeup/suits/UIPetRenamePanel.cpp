/*
 * Carries a pet rename from the open parameter to the opener's callback. OnOpen copies the
 * parameter, picks the button by cost and listens to the input field; the end of an edit stores
 * the filtered name. Both buttons use that stored name, not the field's current text. The free
 * path closes first and then calls back, while the paid path charges first and closes afterwards.
 */
#include "meta/makeup/suits/UIPetRenamePanel.h"

#include "meta/makeup/suits/PetRenames.h"
#include "meta/makeup/suits/SuitsServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/MallOpenParam.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"

#include <any>

namespace orvel::meta::makeup::suits {

namespace log = platform::log;

void UIPetRenamePanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIPetRenamePanel>("UIPetRenamePanel", "UIBase");
}

void UIPetRenamePanel::InitUIRefs() {
    // OnOpen calls this on each opening; the flag keeps the buttons from being bound twice.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("Confirm", [this] { OnConfirmClick(); });
    BindButton("Exit", [this] { Close(); });
    BindButton("costBtn", [this] { OncostBtnClick(); });
}

void UIPetRenamePanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    if (const auto* param = std::any_cast<OpenParam>(&Param())) {
        openParam = *param;
    } else {
        openParam = {};
        log::Warning("[UIPetRenamePanel] opened without its parameter: a free rename that changes nothing");
    }
    if (auto* cost = GetUIRef<platform::ui::Text>("costValue")) {
        cost->SetText(std::to_string(openParam.costNum));
    }
    if (auto* confirm = GetUIRef<platform::ui::Button>("Confirm")) {
        // A cost of 0 shows "Confirm", a cost of 50 shows "costBtn", and a negative cost shows
        // neither.
        confirm->GetGameObject()->SetActive(openParam.costNum == 0);
    }
    if (auto* paid = GetUIRef<platform::ui::Button>("costBtn")) {
        paid->GetGameObject()->SetActive(openParam.costNum > 0);
    }
    if (auto* input = GetUIRef<platform::ui::InputField>("InputText")) {
        m_EndEdit = input->OnEndEdit().AddListener([this](const std::string& text) { OnEndEdit(text); });
    }
}

void UIPetRenamePanel::OnClose() {
    UIBase::OnClose();
    if (auto* input = GetUIRef<platform::ui::InputField>("InputText")) {
        // Drops every end-edit listener of the field, so the next OnOpen starts from an empty
        // list.
        input->OnEndEdit().RemoveAllListeners();
    }
    m_EndEdit = 0;
}

void UIPetRenamePanel::OnEndEdit(const std::string& text) {
    m_InputName = SuitsServices::Filter(text);
}

void UIPetRenamePanel::OnConfirmClick() {
    if (m_InputName.empty()) {
        return;
    }
    // Copied out before Close, so the call below needs nothing from the closed panel.
    const auto callback = openParam.onConfirmCallback;
    const std::string name = m_InputName;
    Close();
    if (callback) {
        callback(name);
    }
}

void UIPetRenamePanel::OncostBtnClick() {
    if (m_InputName.empty()) {
        return;
    }
    player::PlayerData* player = ui::UIServices::Player();
    const auto& rename = openParam.onConfirmCallback;
    if (player != nullptr && PetRenames::PayAndRename(*player, openParam.costNum, [&] {
            if (rename) {
                rename(m_InputName);
            }
        })) {
        Close();
        return;
    }
    // Reached without a player or when the payment is refused. The manager is fetched before Close
    // because the push comes after it.
    ui::UIManager* manager = Manager();
    Close();
    if (manager != nullptr) {
        manager->Push(ui::kMallUIName, ui::MallOpenParam{.Source = sdk::EPaymentSource::ExtraStep});
    }
}

} // namespace orvel::meta::makeup::suits
