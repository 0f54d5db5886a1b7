/*
 * Shows the ranked battle's rank list from a reply kept on the player's RankPVPCtrl rather than in
 * the panel. Each opening draws the kept reply first, then asks the server again and redraws when
 * the answer arrives. Because the reply lives on the controller, an answer that comes after the
 * panel is gone can still be used by the next opening. Fill is the one place that writes the own
 * row and the list, and it reads nothing but the controller, the player and the config tables.
 */
#include "liveops/ranked_battle/UIRankPvpRankPanel.h"

#include "liveops/activity/RankPVPCtrl.h"
#include "liveops/makeup_battle/rank/PveBattleServices.h"
#include "liveops/makeup_battle/rank/PvpScrollView.h"
#include "liveops/ranked_battle/UIRankPvpPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/AvatarLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/TooltipManager.h"

namespace orvel::liveops::ranked_battle {

namespace {

using ui::SetActive;

// Looked up anew on each use, because the server callbacks can run after the player has gone;
// callers must handle null.
activity::RankPVPCtrl* RankPvpController() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? activity::RankPVPCtrl::Of(*player) : nullptr;
}

const cfg::PBRankPVPRewards* Rewards() {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    return configs != nullptr ? configs->Get<cfg::PBRankPVPRewards>() : nullptr;
}

} // namespace

void UIRankPvpRankPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIRankPvpRankPanel>(std::string(kClassName), "UIBase");
}

// OnOpen calls this on each opening, so the flag keeps a reopened panel from binding its buttons a
// second time.
void UIRankPvpRankPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    if (auto* list = GetUIRef<platform::GameObject>("rankItemPvpScrollView")) {
        rankItemPvpScrollView = list->GetComponent<makeup_battle::PvpScrollView>();
    }
    BindButton("CloseBtn", [this] { OnCloseBtn(); });
    BindButton("MyMakeUpMoney", [this] { OnMyMakeUpMoney(); });
    BindButton("TipsInfoBtn", [this] { ClickTipsInfo(); });
}

void UIRankPvpRankPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    const makeup_battle::PveBattleServices& services = makeup_battle::PveBattleServices::Current();
    services.Screens().UnregisterFromView(ui::ViewSourceType::RankPvp, ui::ViewType::ActivityOpen);
    // The note stays hidden while the answer is outstanding, unless the kept reply that Fill draws
    // next has no rows.
    SetActive(ui::RefObject(*this, "NoRankText"), false);
    Fill();
    // The callbacks hold an ObjectRef instead of the raw pointer, since the answer may come after
    // the panel has been destroyed.
    platform::ObjectRef<UIRankPvpRankPanel> self = this;
    services.Server().GetRank(
        static_cast<uint32_t>(kActivityId), 0, 0,
        [self](const ::pb::GetUserRankDataReply& reply) {
            if (UIRankPvpRankPanel* panel = self.Get()) {
                panel->OnRankReply(reply);
            } else if (activity::RankPVPCtrl* ctrl = RankPvpController()) {
                // With the panel gone there is nothing to draw, but the reply is kept for the next
                // opening.
                ctrl->RankPvpData = reply;
            }
        },
        [self](std::string_view error) {
            platform::log::Warning("RankPve get all rank info error :{}", error);
            if (UIRankPvpRankPanel* panel = self.Get()) {
                activity::RankPVPCtrl* ctrl = RankPvpController();
                // After a failure the note appears only when no reply was ever kept; otherwise the
                // rows drawn by the first Fill stay on screen.
                SetActive(ui::RefObject(*panel, "NoRankText"), ctrl == nullptr || !ctrl->RankPvpData);
            }
        });
}

// The reply must be stored before Fill runs, because Fill takes its data from the controller and
// not from this argument.
void UIRankPvpRankPanel::OnRankReply(const ::pb::GetUserRankDataReply& reply) {
    if (activity::RankPVPCtrl* ctrl = RankPvpController()) {
        ctrl->RankPvpData = reply;
    }
    Fill();
}

// Can be called repeatedly, as each call overwrites the same widgets. Without a controller or a
// kept reply it returns early and leaves the widgets as they were.
void UIRankPvpRankPanel::Fill() {
    activity::RankPVPCtrl* ctrl = RankPvpController();
    if (ctrl == nullptr || !ctrl->RankPvpData) {
        return;
    }
    const ::pb::GetUserRankDataReply& data = *ctrl->RankPvpData;
    player::PlayerData* player = ui::UIServices::Player();
    platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("selfName"),
                               player != nullptr ? player->UserName() : std::string());
    // The place comes from the server's reply, while the win count comes from the local
    // controller. Rewards() may be null here and is passed on as it is.
    m_own = RankPvpOwnRowOf(Rewards(), data.rank(), ctrl->WinNums());
    if (auto* text = GetUIRef<platform::ui::Text>("selfRank")) {
        text->SetText(m_own.place);
    }
    if (auto* text = GetUIRef<platform::ui::Text>("selfScore")) {
        text->SetText(m_own.score);
    }
    if (auto* text = GetUIRef<platform::ui::Text>("selfRewardText")) {
        if (m_own.listed) {
            text->SetLocalizedString(platform::l10n::LocalizedString("Match3", "UI_ActivityPVEPanel_desc5"));
        } else {
            text->SetText("--");
        }
    }
    SetActive(ui::RefObject(*this, "selfRewardIcon"), m_own.listed);
    shell::ConfigManager* configs = ui::UIServices::Configs();
    // Reward item 0 means no reward, so the item table is asked only for a real id.
    const cfg::PBItem* item =
        m_own.rewardItem != 0 && configs != nullptr ? configs->GetItem(m_own.rewardItem) : nullptr;
    // Without an item the loader keeps the sprite it had; for an unlisted player the icon object
    // was already hidden above.
    if (auto* icon = GetUIRef<ui::SpriteLoader>("selfRewardIcon"); icon != nullptr && item != nullptr) {
        icon->Load("Item/" + item->icon());
    }
    if (platform::GameObject* avatar = ui::RefObject(*this, "selfavatar")) {
        avatar->SetActive(true);
        if (auto* loader = avatar->GetComponent<ui::AvatarLoader>(); loader != nullptr && player != nullptr) {
            loader->Load(*player);
        }
    }
    // This depends on the rows in the reply, not on the player's own place, so an unlisted player
    // still sees the others without the note.
    SetActive(ui::RefObject(*this, "NoRankText"), data.rankdata().empty());
    if (makeup_battle::PvpScrollView* list = rankItemPvpScrollView.Get()) {
        list->GetContext().rankId = kActivityId; // the ranked table, also while the weekly battle runs
        list->UpdateData(makeup_battle::PvpScrollView::Numbered(data.rankdata()));
    }
}

// Works the reward out again from the controller's present data instead of reading m_own, which
// only reflects the last Fill. Without a reward for the place the tap shows nothing.
void UIRankPvpRankPanel::OnMyMakeUpMoney() {
    activity::RankPVPCtrl* ctrl = RankPvpController();
    platform::GameObject* button = ui::RefObject(*this, "MyMakeUpMoney");
    if (ctrl == nullptr || !ctrl->RankPvpData || button == nullptr) {
        return;
    }
    const int32_t rank = ctrl->RankPvpData->rank();
    const RankPvpOwnRow own = RankPvpOwnRowOf(Rewards(), rank, ctrl->WinNums());
    if (own.rewardItem == 0) {
        return;
    }
    ui::TooltipManager::Instance()->DisplayTooltip({own.rewardItem}, {1}, button, 3, 300, 0, 2, 0.9f,
                                                   ui::Match3TextOf("PVP_rewardtips6", rank));
}

// CloseAll takes this panel down as well, so the manager is held in a local and nothing after that
// call reads the panel's members. Without a manager there is no stack to rebuild, and the panel
// just closes itself.
void UIRankPvpRankPanel::OnCloseBtn() {
    ui::UIManager* manager = Manager();
    if (manager == nullptr) {
        Close();
        return;
    }
    manager->CloseAll();
    manager->Push(UIRankPvpPanel::kUIName, {});
}

void UIRankPvpRankPanel::ClickTipsInfo() {
    if (ui::UIManager* manager = Manager()) {
        manager->Open(UIRankPvpPanel::kInfoPanel, {});
    }
}

} // namespace orvel::liveops::ranked_battle
