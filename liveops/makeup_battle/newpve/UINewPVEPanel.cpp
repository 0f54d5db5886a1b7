/*
 * Fills the battle's home screen from three sources: the save gives the look, the crowns and the
 * own score, the controller gives the config row and the rank list, and PveMatchServices tells
 * whether the game is offline. OnOpen reads them and asks for a rank list if there is none. Update
 * then watches for the list and calls InitRankItems, which sets m_rankShown and so ends the watch.
 * The match button hands the look, its picture and any unfinished rival to the match screen.
 */
#include "liveops/makeup_battle/newpve/UINewPVEPanel.h"

#include "liveops/activity/NewPVPCtrl.h"
#include "liveops/makeup_battle/main/UIActivityPVEPanel.h"
#include "liveops/makeup_battle/match/PveMatchServices.h"
#include "liveops/makeup_battle/newpve/UINewPVEMatchPanel.h"
#include "liveops/makeup_battle/rank/PveRewardItems.h"
#include "liveops/makeup_battle/rank/PvpScrollView.h"
#include "platform/core/GameObject.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/AvatarLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"

namespace orvel::liveops::makeup_battle {

namespace {

activity::NewPVPCtrl* NewPvpController() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? activity::NewPVPCtrl::Of(*player) : nullptr;
}

} // namespace

NewPveOwnRow NewPveOwnRowOf(const ::pb::GetUserRankDataReply& reply, std::string_view userId, int32_t score) {
    // The place comes from the reply, but the score is the caller's, so the row can show a score
    // the list does not have yet. Rank 0 means no place: rank 0 with score 12 gives "--" and "12",
    // rank 7 gives "7".
    NewPveOwnRow row{.rank = reply.rank() != 0 ? std::to_string(reply.rank()) : std::string("--"),
                     .score = std::to_string(score)};
    for (const ::pb::PackRankData& entry : reply.rankdata()) {
        // An empty user id matches no entry, not even one whose own id is empty.
        if (!userId.empty() && entry.base().userid() == userId) {
            row.endLevel = entry.endlevel();
        }
    }
    return row;
}

void UINewPVEPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UINewPVEPanel>(std::string(kClassName), "UIBase");
}

void UINewPVEPanel::InitUIRefs() {
    // The references are collected and the buttons bound on the first opening; later ones return
    // here.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // The reference is to a plain object, so the list component is taken from it. Without the
    // object m_rankList stays empty, and InitRankItems checks for that; selfavatar below works the
    // same way.
    if (auto* list = GetUIRef<platform::GameObject>("rankRoot")) {
        m_rankList = list->GetComponent<PvpScrollView>();
    }
    selfRank = GetUIRef<platform::ui::Text>("selfRank");
    selfName = GetUIRef<platform::ui::Text>("selfName");
    selfScore = GetUIRef<platform::ui::Text>("selfScore");
    playerName = GetUIRef<platform::ui::Text>("playerName");
    matchBtn = GetUIRef<platform::ui::Button>("matchBtn");
    rewardItem = GetUIRef<PVERewardItem>("rewardItem");
    rewardRoot = GetUIRef<platform::GameObject>("rewardRoot");
    rewardslider = GetUIRef<platform::ui::Slider>("rewardslider");
    selfEndLevel = GetUIRef<platform::GameObject>("selfEndLevel");
    if (auto* avatar = GetUIRef<platform::GameObject>("selfavatar")) {
        selfavatar = avatar->GetComponent<ui::AvatarLoader>();
    }
    Offline = GetUIRef<platform::GameObject>("Offline");
    Leaderboard = GetUIRef<platform::GameObject>("Leaderboard");
    BindButton("closeBtn", [this] { OncloseBtnClick(); });
    BindButton("matchBtn", [this] { OnmatchBtnClick(); });
    BindButton("shopBtn", [this] { OnshopBtnClick(); });
    BindButton("rewardBtn", [this] { OnrewardBtnClick(); });
    BindButton("ruleBtn", [this] { OnruleBtnClick(); });
    BindButton("reNameBtn", [this] { OnreNameBtnClick(); });
    BindButton("makeUpBtn", [] {});
}

// ===== opening =====

void UINewPVEPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    const activity::NewPVPCtrl* battle = NewPvpController();
    // A copy of the row, which the shop button needs later for its shop id; empty without a
    // controller.
    dataConfig = battle != nullptr ? battle->activityConfig : std::nullopt;
    player::PlayerData* player = ui::UIServices::Player();
    const std::string name = player != nullptr ? player->UserName() : std::string();
    platform::ui::SetPlainName(playerName, name);
    platform::ui::SetPlainName(selfName, name);
    // Emptied first, so that a missing player or save leaves no look from an earlier opening.
    selfmakeUpDatas.clear();
    if (const auto* data = player != nullptr ? player->Data() : nullptr) {
        selfmakeUpDatas.assign(data->playermakeupitems().begin(), data->playermakeupitems().end());
    }
    m_figure.Borrow(GetUIRef<platform::GameObject>("playerMakeUp"), UIName());
    DressFigure(m_figure.Tool(), selfmakeUpDatas);
    // Taken here and sent along by OnmatchBtnClick, so the match screen captures the own look only
    // if this is empty.
    selfTexture = CaptureLookPicture(selfmakeUpDatas).address;

    // The crown track of the phase rewards and their claims, as the weekly battle's.
    const auto* data = player != nullptr ? player->Data() : nullptr;
    // The track counts `pvebattlenum` while the rank row shows `newpvescore`, so the two numbers
    // can differ.
    const int32_t crowns = data != nullptr ? data->pvebattlenum() : 0;
    // The milestones of the last opening go back in, and the returned list takes their place.
    m_Milestones = FillMilestoneTrack(rewardItem.Get(), rewardRoot.Get(), rewardslider.Get(), crowns, m_Milestones);
    ui::SetText(GetUIRef<platform::ui::Text>("RewardSelfScore"), std::to_string(crowns));
    // Cleared before InitRankItems, which sets it again at once if a list is already there.
    m_rankShown = false;
    InitRankItems();
    if (activity::NewPVPCtrl* fetch = NewPvpController(); fetch != nullptr && !fetch->rankData) {
        fetch->GetRank();
    }
    // One of the two roots is shown and the other hidden. This is read on opening, so a connection
    // lost later does not switch them until the next opening.
    const bool offline = PveMatchServices::IsOffline();
    ui::SetActive(Offline, offline);
    ui::SetActive(Leaderboard, !offline);
}

void UINewPVEPanel::Update() {
    UIBase::Update();
    // Once the list is shown the controller is no longer looked up. InitRankItems needs the save
    // as well: without it m_rankShown stays false and the next frame tries again.
    const activity::NewPVPCtrl* battle = m_rankShown ? nullptr : NewPvpController();
    if (battle != nullptr && battle->rankData) {
        InitRankItems();
    }
}

void UINewPVEPanel::OnClose() {
    m_figure.Return();
    UIBase::OnClose();
}

void UINewPVEPanel::InitRankItems() {
    // Hidden up front, because the early return below would otherwise leave the mark of an earlier
    // visit on.
    ui::SetActive(selfEndLevel, false);
    const activity::NewPVPCtrl* battle = NewPvpController();
    player::PlayerData* player = ui::UIServices::Player();
    const auto* data = player != nullptr ? player->Data() : nullptr;
    const int32_t score = data != nullptr ? data->newpvedata().newpvescore() : 0;
    // Without a list the place reads "--", while the score still comes from the save, or is 0
    // without one. The return comes before m_rankShown is set, so Update goes on waiting.
    if (battle == nullptr || !battle->rankData || data == nullptr) {
        ui::SetText(selfRank, "--");
        ui::SetText(selfScore, std::to_string(score));
        return;
    }
    m_rankShown = true;
    const NewPveOwnRow own = NewPveOwnRowOf(*battle->rankData, data->user_id(), score);
    ui::SetText(selfRank, own.rank);
    ui::SetText(selfScore, own.score);
    ui::SetActive(selfEndLevel, own.endLevel);
    if (ui::AvatarLoader* avatar = selfavatar.Get()) {
        // `player` cannot be null here: `data` was taken from it and has been checked above.
        avatar->Load(*player);
    }
    if (PvpScrollView* list = m_rankList.Get()) {
        list->UpdateData(PvpScrollView::Numbered(battle->rankData->rankdata()));
    }
}

// ===== buttons =====

void UINewPVEPanel::OncloseBtnClick() {
    Close();
    // Leaving the home screen also ends the level screen, if that one is loaded.
    if (ui::level::ILevelScreen& level = ui::level::LevelPanelServices::LevelScreen(); level.IsLoaded()) {
        level.Close();
    }
}

void UINewPVEPanel::OnrewardBtnClick() {
    if (ui::UIManager* manager = Manager()) {
        manager->Open(kRewardPanel);
    }
}

void UINewPVEPanel::OnruleBtnClick() {
    if (ui::UIManager* manager = Manager()) {
        manager->Open(kRulePanel);
    }
}

void UINewPVEPanel::OnreNameBtnClick() {
    if (ui::UIManager* manager = Manager()) {
        manager->Push(kRenamePanel);
    }
}

void UINewPVEPanel::OnshopBtnClick() {
    if (ui::UIManager* manager = Manager()) {
        // Without a config row the shop is opened with shop id 0.
        manager->Push(kShopPanel, PveShopOpenRequest{.shopid = dataConfig ? dataConfig->shopid() : 0, .suitID = 0});
    }
}

void UINewPVEPanel::OnmatchBtnClick() {
    ui::UIManager* manager = Manager();
    if (manager == nullptr) {
        return;
    }
    // Checked before the activity, so an offline player gets the offline prompt and not the tip
    // that the battle is closed.
    if (PveMatchServices::IsOffline()) {
        manager->PromptOffline(true, true);
        return;
    }
    const activity::NewPVPCtrl* battle = NewPvpController();
    if (battle == nullptr || !battle->IsActivityValid()) {
        manager->ShowTip(platform::l10n::LocalizedString("Match3", "ui_activity_notopen"));
        return;
    }
    // The look and picture are copied, not moved, because this panel needs them again for the next
    // press.
    NewPveMatchOpenParam param{.selfTex = selfTexture, .selfmakeUpDatas = selfmakeUpDatas};
    // An unfinished battle is fought again against the same rival.
    const player::PlayerData* player = ui::UIServices::Player();
    const auto* data = player != nullptr ? player->Data() : nullptr;
    // Both values must be at least 1. Level 3 with step 2 brings the last rival back; level 3 with
    // step 0 leaves name and look empty, which the match screen takes as the sign to draw one.
    if (data != nullptr && data->lastpvelevel() >= 1 && data->laspvelevelstep() >= 1) {
        param.opponentName = data->lastopponentname();
        param.makeUpDatas.assign(data->lastopponentmakeupdatas().begin(), data->lastopponentmakeupdatas().end());
        param.opponentTex = CaptureLookPicture(param.makeUpDatas).address;
    }
    // The match screen casts its argument to exactly NewPveMatchOpenParam; any other type would
    // count there as no argument.
    manager->Push(kMatchPanel, std::move(param));
}

} // namespace orvel::liveops::makeup_battle
