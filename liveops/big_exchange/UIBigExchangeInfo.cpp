/*
 * Shows where the exchange stands on one page and sends the player on from there. OnOpen reads the
 * controller and shows the preview page, the choice between two suits or a play button, with the
 * texts to match. A pick goes to the controller before the main panel opens; the play button leads
 * to the main panel while the gate is open and to the level start panel otherwise. The handlers
 * look the controller up again on each tap and cope with null. The mark left by the notice button
 * is kept in the preferences, so it outlives the panel.
 */
#include "liveops/big_exchange/UIBigExchangeInfo.h"

#include "liveops/big_exchange/BigExchangeController.h"
#include "liveops/big_exchange/UIActivityBigExchangePanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/start/UIMatch3StartPanel.h"

namespace orvel::liveops::big_exchange {

namespace {

using ui::SetActive;

constexpr std::string_view kLockedTip = "UI_activity_bigEvent_preview1";
constexpr std::string_view kNoticePanel = "UI_GetPhysical_Notice";

} // namespace

void UIBigExchangeInfo::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<UIBigExchangeInfo>(std::string(kClassName), "UIBase");
}

// Null while there is no player state, so callers test the result before use.
BigExchangeController* UIBigExchangeInfo::Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? BigExchangeController::Of(*player) : nullptr;
}

void UIBigExchangeInfo::InitUIRefs() {
    // OnOpen calls this each time the panel opens; the flag keeps the buttons from being bound a
    // second time.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    for (auto [name, ref] : {std::pair{"PickSuit1", &PickSuit1},
                             {"PickSuit2", &PickSuit2},
                             {"PreviewRoot", &PreviewRoot},
                             {"OpenRoot", &OpenRoot},
                             {"PlayBtn", &PlayBtn},
                             {"GetNotifiedRoot", &GetNotifiedRoot}}) {
        *ref = ui::RefObject(*this, name);
    }
    TipsText = GetUIRef<platform::ui::Text>("TipsText");
    TipsText2 = GetUIRef<platform::ui::Text>("TipsText2");
    Title = GetUIRef<platform::ui::Text>("Title");
    NotifiedBtnText = GetUIRef<platform::ui::Text>("NotifiedBtnText");
    PreviewDesc = GetUIRef<platform::ui::Text>("PreviewDesc");
    BindButton("CloseBtn", [this] { Close(); });
    BindButton("GetNotifiedBtn", [this] { OnGetNotified(); });
    BindButton("PickSuit1", [this] { OnPickSuit(true); });
    BindButton("PickSuit2", [this] { OnPickSuit(false); });
    BindButton("PlayBtn", [this] { OnPlay(); });
}

void UIBigExchangeInfo::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    BigExchangeController* exchange = Controller();
    const cfg::PBExchangeEvent* event = exchange != nullptr ? exchange->EventConfig() : nullptr;
    if (event == nullptr) {
        // No exchange runs: the preview page says so.
        SetActive(PreviewRoot, true);
        SetActive(OpenRoot, false);
        SetActive(GetNotifiedRoot, false);
        ui::SetKey(PreviewDesc, "UI_activity_bigEvent_over");
        return;
    }
    ui::SetKey(Title, event->eventtitle());
    const int32_t level = exchange != nullptr ? exchange->UnlockLevel() : 0;
    if (exchange != nullptr && exchange->IsShowActivityEntry()) {
        const bool preview = exchange->IsActivityPreShow();
        SetActive(PreviewRoot, preview);
        SetActive(OpenRoot, !preview);
        if (!preview) {
            const bool open = exchange->IsUnLockActivity();
            // With the gate open and no suit chosen, the two suits show and the play button hides.
            // With the gate closed `picking` is false too, so the play button shows and OnPlay
            // sends the player to the levels.
            const bool picking = open && !exchange->HasChosen();
            SetActive(PickSuit1, picking);
            SetActive(PickSuit2, picking);
            SetActive(PlayBtn, !picking);
            if (!open) {
                ui::SetKeyWithVariables(TipsText, kLockedTip, {{"level", level}});
                ui::SetKeyWithVariables(TipsText2, kLockedTip, {{"level", level}});
            }
        }
    }
    const platform::prefs::Preferences* prefs = exchange != nullptr ? exchange->Prefs() : nullptr;
    if (prefs == nullptr || prefs->GetString(kNoticeKey).empty()) {
        ui::SetKeyWithVariables(NotifiedBtnText, kLockedTip, {{"level", level}});
    } else {
        ui::SetKey(NotifiedBtnText, "UI_OK");
    }
}

void UIBigExchangeInfo::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    platform::log::Info("[UI] big exchange information shown{}",
                        ShownButtonsText(*this, {"CloseBtn", "GetNotifiedBtn", "PickSuit1", "PickSuit2", "PlayBtn"}));
}

// The first tap opens the notice panel and leaves a mark in the preferences; with the mark set,
// later taps just close this panel. Without preferences no mark can be kept, so the notice opens
// on each tap.
void UIBigExchangeInfo::OnGetNotified() {
    BigExchangeController* exchange = Controller();
    platform::prefs::Preferences* prefs = exchange != nullptr ? exchange->Prefs() : nullptr;
    if (prefs != nullptr && !prefs->GetString(kNoticeKey).empty()) {
        Close();
        return;
    }
    if (ui::UIManager* panels = Manager()) {
        panels->Open(std::string(kNoticePanel));
    }
    if (prefs != nullptr) {
        // The key doubles as the value: the readers here test just for a non-empty string, so the
        // text itself does not matter.
        prefs->SetString(kNoticeKey, kNoticeKey);
        (void)prefs->Save();
    }
}

void UIBigExchangeInfo::OnPickSuit(bool firstSuit) {
    BigExchangeController* exchange = Controller();
    if (exchange == nullptr) {
        return;
    }
    // The pick goes in before the main panel is pushed, so that panel can already read it.
    exchange->PickSuit(firstSuit);
    Close();
    exchange->PushMainPanel();
}

void UIBigExchangeInfo::OnPlay() {
    BigExchangeController* exchange = Controller();
    if (exchange != nullptr && exchange->IsUnLockActivity()) {
        Close();
        exchange->PushMainPanel();
        return;
    }
    if (ui::UIManager* panels = Manager()) {
        // Reached with the gate closed or without a controller. CloseAll has to come before Push,
        // as the other way round it would close the start panel too.
        panels->CloseAll();
        panels->Push<ui::level::UIMatch3StartPanel>();
    }
}

} // namespace orvel::liveops::big_exchange
