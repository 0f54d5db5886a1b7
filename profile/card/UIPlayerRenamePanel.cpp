/*
 * Collects a new player name and stores it on confirmation. OnOpen reads the parameter, wires the
 * field and resets the name; after that typing and the random button both write m_InputName and
 * call RefreshBtn. Confirming hands that string, not the field's text, to the shared name rule;
 * success completes the caller's task, if there is one, and closes the panel. A flag and a timer,
 * advanced by Update, throttle the random button.
 */
#include "profile/card/UIPlayerRenamePanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "player/PlayerData.h"
#include "profile/widgets/CardServices.h"
#include "profile/widgets/PlayerNameRule.h"
#include "schema/config/RandomNameTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"

#include "PBRandomName.pb.h"

namespace orvel::profile::card {

namespace {

namespace cfg = ::Orvel::Match3::Config;
using ui::Match3Text;

// Null when the config manager has no such table. The numbered tables are separate types with one
// row type, so callers can go on with a single kind of pointer.
template <class Table> const google::protobuf::RepeatedPtrField<cfg::PBRandomNameItem>* Rows(shell::ConfigManager& configs) {
    const Table* table = configs.Get<Table>();
    return table != nullptr ? &table->items() : nullptr;
}

const google::protobuf::RepeatedPtrField<cfg::PBRandomNameItem>* RandomNameRows(int32_t tableIndex) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    if (configs == nullptr) {
        return nullptr;
    }
    switch (tableIndex) {
    case 0: return Rows<cfg::PBRandomName_0>(*configs);
    case 1: return Rows<cfg::PBRandomName_1>(*configs);
    case 3: return Rows<cfg::PBRandomName_3>(*configs);
    case 4: return Rows<cfg::PBRandomName_4>(*configs);
    case 5: return Rows<cfg::PBRandomName_5>(*configs);
    case 6: return Rows<cfg::PBRandomName_6>(*configs);
    case 7: return Rows<cfg::PBRandomName_7>(*configs);
    case 8: return Rows<cfg::PBRandomName_8>(*configs);
    case 9: return Rows<cfg::PBRandomName_9>(*configs);
    // Index 2 has no case of its own: it lands here together with any index outside 0 to 9, so an
    // unknown index draws from table 2.
    default: return Rows<cfg::PBRandomName_2>(*configs);
    }
}

} // namespace

void UIPlayerRenamePanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIPlayerRenamePanel>(std::string(kClassName), "UIBase");
}

std::string UIPlayerRenamePanel::GetRandomNameByLocalLanguage() {
    const auto* rows = RandomNameRows(schema::config::RandomNameTableIndex(widgets::CardServices::LanguageId()));
    if (rows == nullptr) {
        return "Player";
    }
    return schema::config::ProposeRandomName(*rows, widgets::CardServices::Random());
}

void UIPlayerRenamePanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("sureBtn", [this] { OnsureBtnClick(); });
    BindButton("randomNameBtn", [this] { OnrandomNameBtnClick(); });
    BindButton("clostBtn", [this] { OnClickClose(); });
}

void UIPlayerRenamePanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // The pointer form of any_cast gives null, without throwing, for an empty parameter or one of
    // another type. The panel then opens with the defaults: no close control and no task.
    const auto* param = std::any_cast<OpenParam>(&Param());
    _openParam = param != nullptr ? *param : OpenParam{};
    if (auto* close = GetUIRef<platform::GameObject>("clostBtn")) {
        ui::SetActive(close, _openParam.allowClose);
    } else if (auto* closeButton = GetUIRef<platform::Component>("clostBtn")) {
        ui::SetActive(closeButton->GetGameObject(), _openParam.allowClose);
    }
    auto* input = GetUIRef<platform::ui::InputField>("nameInput");
    if (input != nullptr) {
        // Cleared before adding, so a listener left from an earlier opening cannot run OnEditEnd
        // twice for one edit.
        input->OnEndEdit().RemoveAllListeners();
        input->OnEndEdit().AddListener([this](const std::string& text) { OnEditEnd(text); });
    }
    m_InputName.clear();
    m_Reported = false;
    if (_openParam.allowClose) {
        const player::PlayerData* player = ui::UIServices::Player();
        m_InputName = player != nullptr ? player->UserName() : std::string("Player");
        if (input != nullptr) {
            input->SetTextWithoutNotify(m_InputName);
        }
    }
    RefreshBtn();
}

void UIPlayerRenamePanel::OnClose() {
    UIBase::OnClose();
    if (auto* input = GetUIRef<platform::ui::InputField>("nameInput")) {
        input->OnEndEdit().RemoveAllListeners();
    }
}

// Counts only while the button is blocked, and needs more than the cooldown: with frames of 0.25 s
// the fourth brings the timer to 1.0, which is not yet enough, and the fifth frees the button.
void UIPlayerRenamePanel::Update() {
    if (canRandom) {
        return;
    }
    timer += static_cast<float>(GetTime().DeltaTime());
    if (timer > kRandomCooldownSeconds) {
        timer = 0.0f;
        canRandom = true;
    }
}

void UIPlayerRenamePanel::LateUpdate() {
    UIBase::LateUpdate();
    if (m_Reported || GetUIState() != EUIState::Opened) {
        return;
    }
    m_Reported = true;
    platform::log::Info("[UI] rename panel shown: name {}, random {}, confirm {}", RefPosition("nameInput"),
                        RefPosition("randomNameBtn"), RefPosition("sureBtn"));
}

void UIPlayerRenamePanel::RefreshBtn() {
    if (auto* valid = GetUIRef<platform::GameObject>("validBtn")) {
        ui::SetActive(valid, !m_InputName.empty());
    }
}

void UIPlayerRenamePanel::OnEditEnd(const std::string& text) {
    // The field keeps what was typed; the masked form is what gets stored.
    m_InputName = widgets::CardServices::Filter(text);
    RefreshBtn();
}

void UIPlayerRenamePanel::OnrandomNameBtnClick() {
    if (!canRandom) {
        return;
    }
    canRandom = false;
    timer = 0.0f;
    m_InputName = GetRandomNameByLocalLanguage();
    if (auto* input = GetUIRef<platform::ui::InputField>("nameInput")) {
        input->SetTextWithoutNotify(m_InputName);
    }
    RefreshBtn();
}

// A refused name leaves the panel open and the task untouched, so the player can try again. The
// task is optional because a plot opens the panel without one.
void UIPlayerRenamePanel::OnsureBtnClick() {
    player::PlayerData* player = ui::UIServices::Player();
    ui::UIManager* manager = Manager();
    if (player == nullptr || !widgets::SetPlayerName(*player, m_InputName)) {
        if (manager != nullptr) {
            manager->ShowTip(Match3Text("Name_Is_Null"));
        }
        return;
    }
    platform::log::Info("[UI] rename panel: the name is set");
    if (_openParam.task) {
        _openParam.task->TrySetResult(true);
    }
    if (_openParam.allowClose && manager != nullptr) {
        manager->ShowTip(Match3Text("UI_Name_Success"));
    }
    Close();
}

// OnOpen already hides the button when a name is required; the check here also holds if a click
// arrives anyway.
void UIPlayerRenamePanel::OnClickClose() {
    if (_openParam.allowClose) {
        Close();
    }
}

} // namespace orvel::profile::card
