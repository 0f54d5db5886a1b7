/*
 * Runs the new battle's opening page, which switches its buttons between a preview and an
 * announcement by the form it was opened with, and registers the rule and reward pages. OnOpen
 * works out the form and sets the visible parts, and LateUpdate logs the close button once the
 * page is fully open. The announcement's button leaves a loaded level, closes the page and hands
 * over to the battle's controller.
 */
#include "liveops/makeup_battle/newpve/NewPvePages.h"

#include "liveops/activity/NewPVPCtrl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "player/PlayerData.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"

namespace orvel::liveops::makeup_battle {

void UINewPVEOpeningPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UINewPVEOpeningPanel>(std::string(kClassName), "UIBase");
}

void UINewPVEOpeningPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { Close(); });
    BindButton("sureBtn", [this] { Close(); });
    BindButton("infoBtn", [this] {
        if (ui::UIManager* manager = Manager()) {
            manager->Open(UINewPveRule::kUIName);
        }
    });
    BindButton("makeupBtn", [this] { OnmakeupBtnClick(); });
}

void UINewPVEOpeningPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // Cleared first, so a form from an earlier opening can't carry over to one without a form.
    m_type.reset();
    m_Reported = false;
    if (const auto* param = std::any_cast<OpenParam>(&Param())) {
        m_type = param->type;
    } else if (const auto* type = std::any_cast<int32_t>(&Param())) {
        // Only an exact int32_t matches; another integer type counts as no form, which is why
        // callers write int32_t{1}.
        m_type = *type;
    }
    if (!m_type) {
        return;
    }
    const bool preview = *m_type == kPreview;
    ui::SetActive(ui::RefObject(*this, "sureBtn"), preview);
    ui::SetActive(ui::RefObject(*this, "preShowRoot"), preview);
    // Form 1 shows the confirm button and preview area, form 2 only this button. Another value
    // hides all three.
    ui::SetActive(ui::RefObject(*this, "makeupBtn"), *m_type == kAnnouncement);
}

void UINewPVEOpeningPanel::LateUpdate() {
    UIBase::LateUpdate();
    // The position is read only in the Opened state, and once per opening.
    if (m_Reported || GetUIState() != EUIState::Opened) {
        return;
    }
    m_Reported = true;
    // For the scripts that tap by the log: the announcement can come over the main screen at any entry.
    platform::GameObject* close = ui::RefObject(*this, "closeBtn");
    platform::log::Info("[UI] new battle opening shown, close {}",
                        close != nullptr ? platform::ui::WindowPosition(*close) : "off screen");
}

void UINewPVEOpeningPanel::OnmakeupBtnClick() {
    // A loaded level is left before the page closes and the battle opens; BackMeta is skipped when
    // there is none.
    if (ui::level::ILevelScreen& level = ui::level::LevelPanelServices::LevelScreen(); level.IsLoaded()) {
        level.BackMeta();
    }
    Close();
    player::PlayerData* player = ui::UIServices::Player();
    // Without a player or controller the click only closes the page.
    if (activity::NewPVPCtrl* battle = player != nullptr ? activity::NewPVPCtrl::Of(*player) : nullptr) {
        battle->OpenActivity();
    }
}

void UINewPveRule::RegisterType() {
    platform::ui::ComponentRegistry::Register<UINewPveRule>(std::string(kClassName), "UIBase");
}

void UINewPVERewardPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UINewPVERewardPanel>(std::string(kClassName), "UIBase");
}

} // namespace orvel::liveops::makeup_battle
