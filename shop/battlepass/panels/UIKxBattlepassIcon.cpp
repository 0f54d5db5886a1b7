/*
 * Ties the main screen's icon to the pass object that exists when the widget starts. Start takes
 * that pass, applies its present state directly, and then lets two subscriptions carry later
 * status and reward changes to the icon. The opening panel takes another path: it is handed to the
 * pop-up queue as a callback that looks up everything afresh when it runs.
 */
#include "shop/battlepass/panels/UIKxBattlepassIcon.h"

#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/input/WindowPosition.h"
#include "player/PlayerData.h"
#include "shop/battlepass/Battlepass.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::shop::battlepass {

using P = BattlepassPanels;

void UIKxBattlepassIcon::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("Open", [this] { OnOpenClick(); });
}

void UIKxBattlepassIcon::Start() {
    InitUIRefs();
    m_battle = P::Pass();
    // With no pass at start the icon is hidden and nothing is subscribed, so a pass made later
    // doesn't bring this widget back.
    if (m_battle == nullptr) {
        Show(false);
        return;
    }
    Show(m_battle->IsRunning());
    if (auto* open = P::Object(*this, "Open"); open != nullptr && m_battle->IsRunning()) {
        platform::log::Info("[UI] battle pass icon shown {}", platform::ui::WindowPosition(*open));
    }
    m_statusListener =
        m_battle->OnBattlePassStatusChange.Subscribe([this](bool from, bool to) { OnStatusChanged(from, to); });
    m_rewardListener = m_battle->OnBattlePassRewardChange.Subscribe([this] { OnRewardChange(); });
    // Called directly so that the badge has its count at once instead of waiting for the first
    // change.
    OnRewardChange();
    if (m_battle->IsRunning()) {
        ShowOpeningOnce();
    }
}

void UIKxBattlepassIcon::OnDestroy() {
    // Both callbacks capture this widget, so they are dropped before the pass pointer is cleared.
    m_statusListener.Reset();
    m_rewardListener.Reset();
    m_battle = nullptr;
}

void UIKxBattlepassIcon::Show(bool shown) {
    P::SetShown(*this, "Root", shown);
    P::SetShown(*this, "Open", shown);
}

// Acts on a real change only: (true, false) hides the icon and zeroes the two preference keys,
// (false, true) shows it and may queue the opening, and equal values do nothing.
void UIKxBattlepassIcon::OnStatusChanged(bool from, bool to) {
    if (from && !to) {
        Show(false);
        if (m_battle != nullptr) {
            m_battle->Prefs().SetInt(kAutoOpenKey, 0);
            m_battle->Prefs().SetInt(kClickOpenKey, 0);
        }
    } else if (!from && to) {
        Show(true);
        ShowOpeningOnce();
    }
}

void UIKxBattlepassIcon::OnRewardChange() {
    const int32_t count = m_battle != nullptr ? m_battle->CurrentRewardCount() : 0;
    // A count of 0 gives an empty text and a hidden dot; 3 gives "3" and a shown dot.
    P::SetText(*this, "redNum", count > 0 ? std::to_string(count) : std::string());
    P::SetShown(*this, "redDot", count > 0);
}

// Queues the opening but leaves the save's mark set; only the queued callback clears it, so an
// opening that was never pulled is still due at the next start.
void UIKxBattlepassIcon::ShowOpeningOnce() {
    if (m_battle == nullptr || m_battle->LocalData() == nullptr || !m_battle->LocalData()->firstopenopening()) {
        return;
    }
    ui::ViewManager* views = ui::ViewManagerInstall::Current();
    if (views == nullptr) {
        platform::log::Info("[Battlepass] no pop-up queue: the opening panel is not queued");
        return;
    }
    // Run later, when the main screen pulls: the pass may have been made again meanwhile.
    views->RegisterView(ui::ViewSourceType::BattlePass, ui::ViewType::ActivityOpen, [] {
        Battlepass* pass = P::Pass();
        player::PlayerData* player = ui::UIServices::Player();
        ui::UIManager* manager = P::Panels();
        // Leaving here keeps the mark, so the opening isn't used up when the season has stopped or
        // the panels are missing.
        if (pass == nullptr || player == nullptr || manager == nullptr || !pass->IsRunning()) {
            return;
        }
        player->Data()->mutable_battlepassdata()->set_firstopenopening(false);
        player->Save(false);
        manager->Push(pass->ResConfig().openprefab());
    });
}

void UIKxBattlepassIcon::OnOpenClick() {
    if (ui::UIManager* manager = P::Panels(); manager != nullptr && m_battle != nullptr) {
        manager->Push(m_battle->ResConfig().mainprefab());
    }
}

} // namespace orvel::shop::battlepass
