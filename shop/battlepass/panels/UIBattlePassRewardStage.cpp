#include "shop/battlepass/panels/UIBattlePassRewardStage.h"

#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shop/battlepass/Battlepass.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "shop/battlepass/panels/UIBattlePassRewardWidget.h"
#include "shop/battlepass/panels/UIBattlepass.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UIHelper.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/LevelPanelText.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::shop::battlepass {

using P = BattlepassPanels;

namespace {

platform::prefs::Preferences* Prefs() {
    Battlepass* pass = BattlepassPanels::Pass();
    return pass != nullptr ? &pass->Prefs() : nullptr;
}

} // namespace

void UIBattlePassRewardStage::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("DetailButton", [this] { PushRule(); });
    BindButton("activateBtn", [this] { OnActivateClick(); });
    BindButton("ShopButton", [this] { OnShopButtonClick(); });
    BindButton("DailyButton", [this] { OnDailyButtonClick(); });
    BindButton("PurchaseLevelButton", [this] { OnPlayClick(); });
}

float UIBattlePassRewardStage::StripPosition(int32_t level) {
    return level < 2 ? 0.0f : -(static_cast<float>(level) - 1.0f) * kLevelPitch;
}

void UIBattlePassRewardStage::OnOpen() {
    InitUIRefs();
    ui::level::SetActive(GetGameObject(), true);
    if (platform::prefs::Preferences* prefs = Prefs()) {
        m_currentCoinProgress = prefs->GetFloat(P::kCoinProgressPref, 0.0f);
        m_currentLevel = prefs->GetInt(P::kLevelPref, 0);
    }
    if (!m_HadInit) {
        m_HadInit = true;
        RefreshUI();
        Battlepass* pass = P::Pass();
        if (pass != nullptr && pass->LocalData() != nullptr && pass->LocalData()->isfirstopenbp()) {
            if (player::PlayerData* player = ui::UIServices::Player()) {
                player->Data()->mutable_battlepassdata()->set_isfirstopenbp(false);
                player->Save(false);
            }
        }
    } else {
        RefreshLevelProgress();
    }
    m_reportFrames = kReportAfterFrames;
    if (player::PlayerData* player = ui::UIServices::Player(); player != nullptr && m_propListener == 0) {
        m_propListener = player->OnPropChanged.Add([this](int32_t id, int32_t num) { OnPropChanged(id, num); });
    }
}

void UIBattlePassRewardStage::LateUpdate() {
    if (m_reportFrames > 0 && --m_reportFrames == 0) {
        ReportShown();
    }
}

void UIBattlePassRewardStage::ReportShown() {
    const Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        return;
    }
    // For the window tests: the token text and the first waiting claim of each row.
    std::string line = fmt::format("[Battlepass] track shown: level {}, paid {}, tokens {}", pass->CurrentLevel(),
                                   pass->OwnsPaidTrack() ? "open" : "locked",
                                   GetUIRef<platform::ui::Text>("MoneyNum") != nullptr
                                       ? GetUIRef<platform::ui::Text>("MoneyNum")->GetText()
                                       : std::string("?"));
    for (const char* claim : {"FreeClaimBtn", "PurClaimBtn"}) {
        for (UIBattlePassRewardWidget* widget : m_itemRewards) {
            platform::GameObject* button = P::Object(*widget, claim);
            if (button != nullptr && button->IsActiveInHierarchy()) {
                line += fmt::format(", {} {} {}", claim, widget->Level(), platform::ui::WindowPosition(*button));
                break;
            }
        }
    }
    if (platform::GameObject* activate = P::Object(*this, "activateBtn");
        activate != nullptr && activate->IsActiveInHierarchy()) {
        line += fmt::format(", activate {}", platform::ui::WindowPosition(*activate));
    }
    platform::log::Info("{}", line);
}

void UIBattlePassRewardStage::OnClose() {
    ui::level::SetActive(GetGameObject(), false);
    if (player::PlayerData* player = ui::UIServices::Player(); player != nullptr && m_propListener != 0) {
        player->OnPropChanged.Remove(m_propListener);
    }
    m_propListener = 0;
}

void UIBattlePassRewardStage::RefreshUI() {
    Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        return;
    }
    m_seasonShopMoney = pass->GetTokenID();
    m_isDefaultPass = !pass->OwnsPaidTrack();
    P::SetShown(*this, "unLockImg", m_isDefaultPass);
    P::SetShown(*this, "activateBtn", m_isDefaultPass);
    P::LoadItemIcon(*this, "MoneyType", m_seasonShopMoney);
    auto* templ = GetUIRef<UIBattlePassRewardWidget>("FreeItemProp");
    if (templ != nullptr) {
        ui::level::SetActive(templ->GetGameObject(), false);
        for (int32_t level = 0; level < pass->LevelCount(); ++level) {
            if (static_cast<size_t>(level) >= m_itemRewards.size()) {
                platform::GameObject* copy = ui::UIHelper::ElemGenerator(*templ->GetGameObject());
                ui::level::SetActive(copy, true);
                m_itemRewards.push_back(copy->GetComponent<UIBattlePassRewardWidget>());
            }
            m_itemRewards[static_cast<size_t>(level)]->RefreshUI(level, m_isDefaultPass);
        }
    }
    RefreshLevelProgress();
    RefreshDaily();
    RefreshShopLock();
}

void UIBattlePassRewardStage::RefreshLevelProgress() {
    Battlepass* pass = P::Pass();
    if (pass == nullptr || m_itemRewards.empty()) {
        return;
    }
    const int32_t shown = std::clamp(pass->CurrentLevel(), 0, static_cast<int32_t>(m_itemRewards.size()) - 1);
    for (UIBattlePassRewardWidget* widget : m_itemRewards) {
        widget->RefreshState();
    }
    if (auto* strip = platform::ui::RectTransform::Of(P::Object(*this, "StageRectTransform"))) {
        auto position = strip->GetAnchoredPosition();
        position.x = StripPosition(shown);
        strip->SetAnchoredPosition(position);
    }
    m_currentLevel = shown;
    if (platform::prefs::Preferences* prefs = Prefs()) {
        prefs->SetInt(P::kLevelPref, shown);
    }
    RefreshCoinProgress();
    RefreshShopLock();
}

void UIBattlePassRewardStage::RefreshCoinProgress() {
    const Battlepass* pass = P::Pass();
    if (pass == nullptr || pass->Season() == nullptr) {
        return;
    }
    const int32_t tokens = pass->GetTokenNumber();
    const int32_t level = pass->CurrentLevel();
    float target = 1.0f;
    if (level + 1 < pass->LevelCount()) {
        const int32_t need = pass->Season()->levels[static_cast<size_t>(level + 1)].collectNum;
        P::SetText(*this, "MoneyNum", std::to_string(tokens) + "/" + std::to_string(need));
        P::SetText(*this, "ReachLevel", std::to_string(level + 1));
        target = need > 0 ? static_cast<float>(tokens) / static_cast<float>(need) : 1.0f;
    } else {
        P::SetText(*this, "ReachLevel", std::to_string(level));
        P::SetText(*this, "MoneyNum", std::to_string(tokens));
    }
    m_currentCoinProgress = std::min(target, 1.0f);
    if (auto* bar = platform::ui::RectTransform::Of(P::Object(*this, "coinProgress"))) {
        bar->SetSizeDelta({m_currentCoinProgress * kBarWidth, kBarHeight});
    }
    if (platform::prefs::Preferences* prefs = Prefs()) {
        prefs->SetFloat(P::kCoinProgressPref, m_currentCoinProgress);
    }
    P::SetShown(*this, "CoinFull", false);
}

void UIBattlePassRewardStage::RefreshDaily() {
    const Battlepass* pass = P::Pass();
    if (pass == nullptr || pass->Season() == nullptr) {
        return;
    }
    const bool taken = !pass->CanClaimDailyGift();
    P::SetShown(*this, "DailyOpen", taken);
    P::SetShown(*this, "DailyNotOpen", !taken);
    P::LoadItemIcon(*this, "DailyItemImg", pass->Season()->dailyGift.itemId);
    P::SetText(*this, "DailyItemNum", "x" + std::to_string(pass->Season()->dailyGift.count));
}

void UIBattlePassRewardStage::RefreshShopLock() {
    const Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        return;
    }
    const bool open = pass->OwnsPaidTrack() && pass->CurrentLevel() >= pass->LevelCount() - 1;
    P::SetShown(*this, "ShopLock", !open);
    P::SetShown(*this, "ShopOpen", open);
}

void UIBattlePassRewardStage::OnPropChanged(int32_t id, int32_t num) {
    if (id == m_seasonShopMoney) {
        RefreshCoinProgress();
    }
}

void UIBattlePassRewardStage::PushRule() {
    if (auto* host = GetGameObject()->GetComponentInParent<UIBattlepass>()) {
        if (ui::UIManager* manager = host->PanelManager()) {
            manager->Push(P::kRulePanel);
        }
    }
}

void UIBattlePassRewardStage::OnActivateClick() {
    if (!P::OwnsPaidTrack()) {
        if (OnClickActivate) {
            OnClickActivate();
        }
    } else {
        PushRule();
    }
}

void UIBattlePassRewardStage::OnShopButtonClick() {
    const Battlepass* pass = P::Pass();
    if (pass == nullptr) {
        return;
    }
    if (pass->OwnsPaidTrack() && pass->CurrentLevel() >= pass->LevelCount() - 1) {
        if (OnClickShop) {
            OnClickShop();
        }
        return;
    }
    if (auto* host = GetGameObject()->GetComponentInParent<UIBattlepass>()) {
        if (ui::UIManager* manager = host->PanelManager()) {
            manager->ShowTip(manager->Localize("ui_Newbattlepass_shop_opentext"));
        }
    }
}

void UIBattlePassRewardStage::OnDailyButtonClick() {
    Battlepass* pass = P::Pass();
    if (pass == nullptr || !pass->ClaimDailyGift()) {
        return;
    }
    RefreshDaily();
}

void UIBattlePassRewardStage::OnPlayClick() {
    auto* host = GetGameObject()->GetComponentInParent<UIBattlepass>();
    ui::UIManager* manager = host != nullptr ? host->PanelManager() : nullptr;
    if (manager == nullptr) {
        return;
    }
    host->Close();
    ui::level::UIMatch3StartPanel::Enter();
}

} // namespace orvel::shop::battlepass
