/*
 * Drives the rank-rise page, the close buttons of two plain pages and the way from the season
 * pop-up to the home panel. On opening, the rise page reads the win count, looks up the rise it
 * stands for and shows the old tier; Update waits for a deadline and EndAnimation then turns to
 * the new tier. Both halves use the count and rise taken in OnOpen, so a save that changes
 * meanwhile doesn't mix two results.
 */
#include "liveops/ranked_battle/RankPvpPages.h"

#include "liveops/ranked_battle/UIRankPvpPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "profile/widgets/AvatarFrame.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/AvatarLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"

namespace orvel::liveops::ranked_battle {

namespace {

using ui::SetActive;

// Zero also stands for a missing player or save, so OnOpen can go on without either.
int32_t WinNums() {
    const player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr && player->Data() != nullptr ? player->Data()->rankpvpdata().winnums() : 0;
}

} // namespace

void RegisterRankPvpPageTypes() {
    using platform::ui::ComponentRegistry;
    ComponentRegistry::Register<UIRankPvpRankRise>(std::string(UIRankPvpRankRise::kClassName), "UIBase");
    ComponentRegistry::Register<UIActivityRankPvpInfo>(std::string(UIActivityRankPvpInfo::kClassName), "UIBase");
    ComponentRegistry::Register<RankPVPPreviewPage>(std::string(RankPVPPreviewPage::kClassName), "UIBase");
    ComponentRegistry::Register<UIRankPVPOpeningPanel>(std::string(UIRankPVPOpeningPanel::kClassName), "UIBase");
}

// ===== rank rise =====

void UIRankPvpRankRise::InitUIRefs() {
    // OnOpen calls this on each opening; the flag keeps the close button from being bound a second
    // time.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseBtn", [this] { Close(); });
}

// The name is a key of the "Match3" text table, while the frame is picked by a star count. Callers
// must pass a count that belongs to the tier they name.
void UIRankPvpRankRise::ShowTier(const std::string& name, int32_t frameStars) {
    if (auto* level = GetUIRef<platform::ui::Text>("LevelName")) {
        level->SetLocalizedString(platform::l10n::LocalizedString("Match3", name));
    }
    profile::widgets::AvatarFrame::LoadRankChallengeAvatarFrame(frameStars, ui::RefObject(*this, "Avator"));
}

void UIRankPvpRankRise::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    m_stars = WinNums();
    if (platform::GameObject* head = ui::RefObject(*this, "Avator")) {
        if (auto* avatar = head->GetComponent<ui::AvatarLoader>(); avatar != nullptr && ui::UIServices::Player()) {
            avatar->Load(*ui::UIServices::Player());
        }
    }
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* ranks = configs != nullptr ? configs->Get<cfg::PBRankPVPRank>() : nullptr;
    // Empty without the rank table or for a count that reaches no later tier. The page then sets
    // neither name nor frame, and EndAnimation only clears the deadline.
    m_rise = ranks != nullptr ? RankPvpRiseOf(*ranks, m_stars) : std::nullopt;
    // Puts the stars back to the normal one, since an earlier rise to the top tier leaves the
    // master star showing.
    SetActive(ui::RefObject(*this, "NormalStar"), true);
    SetActive(ui::RefObject(*this, "MasterStar"), false);
    if (m_rise) {
        // One star less is still in the old tier: if a tier starts at 30 and the count is 30, the
        // frame is that of 29.
        ShowTier(m_rise->fromName, m_stars - 1);
    }
    m_endAt = GetTime().RealtimeSinceStartup() + kRiseSeconds;
}

void UIRankPvpRankRise::Update() {
    if (m_endAt && GetTime().RealtimeSinceStartup() >= *m_endAt) {
        EndAnimation();
    }
}

void UIRankPvpRankRise::EndAnimation() {
    // Cleared first, so Update doesn't end the page again each frame, and an animation that ends
    // early cancels the timed end.
    m_endAt.reset();
    if (!m_rise) {
        return;
    }
    ShowTier(m_rise->toName, m_stars);
    if (m_rise->master) {
        SetActive(ui::RefObject(*this, "NormalStar"), false);
        SetActive(ui::RefObject(*this, "MasterStar"), true);
    }
}

// ===== rules, preview, opening =====

void UIActivityRankPvpInfo::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseButton", [this] { Close(); });
}

void RankPVPPreviewPage::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseButton", [this] { Close(); });
}

// The push comes last, after the stack and this pop-up are closed, so neither step can take the
// new home panel away. The manager is fetched before Close because it is needed afterwards.
void UIRankPVPOpeningPanel::OnClickOpen() {
    ui::UIManager* manager = Manager();
    if (manager != nullptr && manager->IsLoaded("UI_Match3")) {
        manager->CloseAllUIInStack();
        ui::level::LevelPanelServices::LevelScreen().BackMeta();
    }
    Close();
    if (manager != nullptr) {
        manager->Push(UIRankPvpPanel::kUIName, {});
    }
}

} // namespace orvel::liveops::ranked_battle
