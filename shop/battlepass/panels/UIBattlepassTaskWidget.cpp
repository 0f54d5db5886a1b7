/*
 * Fills the page from the pass and then follows the player's items. Opening binds the buttons,
 * runs the full refresh the first time only, and subscribes to item changes; from then on a change
 * of the pass token rewrites just the token count. Closing and destruction both drop the
 * subscription, and the next opening makes a new one.
 */
#include "shop/battlepass/panels/UIBattlepassTaskWidget.h"

#include "platform/l10n/LocalizedString.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shop/battlepass/Battlepass.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/modes/UILevelModeController.h"

#include <string>

namespace orvel::shop::battlepass {

using P = BattlepassPanels;

namespace {
constexpr int32_t kModeNormal = 0;
constexpr int32_t kModeEndless = 3;
} // namespace

// Reached from both OnOpen and RefreshUI, so either may come first; the flag keeps the buttons
// from being bound twice.
void UIBattlepassTaskWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("OpenCoin", [this] { OnOpenCoinClick(); });
    BindButton("GetAll", [] {});
}

void UIBattlepassTaskWidget::OnOpen() {
    InitUIRefs();
    ui::SetActive(GetGameObject(), true);
    if (!m_HadInit) {
        m_HadInit = true;
        RefreshUI();
    }
    // The Active check keeps a second OnOpen without an OnClose between from replacing a live
    // subscription.
    if (player::PlayerData* player = ui::UIServices::Player(); player != nullptr && !m_propListener.Active()) {
        m_propListener = player->OnPropChanged.Subscribe([this](int32_t id, int32_t num) { OnPropChanged(id, num); });
    }
}

void UIBattlepassTaskWidget::OnClose() {
    ui::SetActive(GetGameObject(), false);
    StopListening();
}

void UIBattlepassTaskWidget::OnDestroy() {
    StopListening();
}

void UIBattlepassTaskWidget::StopListening() {
    m_propListener.Reset();
}

void UIBattlepassTaskWidget::RefreshUI() {
    InitUIRefs();
    const Battlepass* pass = P::Pass();
    // Zero stands for "no pass"; OnPropChanged tests for it, so an event with id 0 can't overwrite
    // the count.
    m_seasonShopMoney = pass != nullptr ? pass->GetTokenID() : 0;
    P::LoadItemIcon(*this, "MoneyIcon", m_seasonShopMoney);
    P::SetText(*this, "MoneyNum", std::to_string(pass != nullptr ? pass->GetTokenNumber() : 0));
    // Endless levels pay what normal ones would on this page.
    int32_t mode = ui::level::UILevelModeController::Instance().LevelModeGetter();
    if (mode == kModeEndless) {
        mode = kModeNormal;
    }
    int32_t id = 0;
    int32_t num = 0;
    // Without a pass num stays 0, and the rule text is still written with that 0.
    if (pass != nullptr) {
        pass->GetLevelReward(mode, id, num);
    }
    if (auto* rule = GetUIRef<platform::ui::Text>("MoneyRuleDesc")) {
        // Works on a copy of the text's own string, so only "num" changes before it is set back; a
        // text without one starts from an empty string.
        platform::l10n::LocalizedString text =
            rule->GetLocalizedString() != nullptr ? *rule->GetLocalizedString() : platform::l10n::LocalizedString();
        text.SetVariable("num", num);
        rule->SetLocalizedString(text);
    }
    // Hidden and shown again: the layout of the entries is rebuilt.
    if (platform::GameObject* layout = P::Object(*this, "taskGroupLayout")) {
        layout->SetActive(false);
        layout->SetActive(true);
    }
}

void UIBattlepassTaskWidget::OnPropChanged(int32_t id, int32_t num) {
    if (id == m_seasonShopMoney && m_seasonShopMoney != 0) {
        P::SetText(*this, "MoneyNum", std::to_string(num));
    }
}

} // namespace orvel::shop::battlepass
