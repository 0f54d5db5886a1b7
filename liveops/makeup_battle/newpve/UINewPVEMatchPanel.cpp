/*
 * Opens on a given or a drawn rival, shows both looks and the score a win would bring, and hands
 * the fight over to a match session. OnOpen builds the session and hooks its callbacks to
 * ShowOpponent and UpdateSwitchBattleStatus, so draws and refreshes come back to the widgets that
 * way. openParam holds the looks now on screen, and the score is worked out from it. The battle
 * button only raises m_startPending; the next Update then moves the session out, closes the
 * screens and starts the level.
 */
#include "liveops/makeup_battle/newpve/UINewPVEMatchPanel.h"

#include "liveops/activity/NewPVPCtrl.h"
#include "liveops/makeup_battle/match/PveBattleOdds.h"
#include "liveops/makeup_battle/match/PveMatchServices.h"
#include "liveops/makeup_battle/match/UIActivityPVEMatchPanel.h"
#include "liveops/makeup_battle/newpve/NewPveRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "schema/config/MakeUpTables.h"
#include "schema/config/MakeupRankTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::liveops::makeup_battle {

namespace {

using ui::SetActive;

template <class T> const T* Table() {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    return configs != nullptr ? configs->Get<T>() : nullptr;
}

// Looked up afresh on each call; it is null while there is no player, so callers have to check.
activity::NewPVPCtrl* Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? activity::NewPVPCtrl::Of(*player) : nullptr;
}

// The suit a look completes, with the day's theme.
const cfg::PBKxMakeUpSuit* SuitOf(std::span<const int32_t> look, int32_t themeId) {
    // Without the suit table this gives null, which UpdateWinScore passes on as the suit.
    const auto* suits = Table<cfg::PBKxMakeUpSuits>();
    return suits != nullptr ? FindLookSuit(*suits, look, themeId).suit : nullptr;
}

} // namespace

void UINewPVEMatchPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UINewPVEMatchPanel>(std::string(kClassName), "UIBase");
}

void UINewPVEMatchPanel::InitUIRefs() {
    // OnOpen calls this on every opening; the flag keeps the buttons from being bound again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { Close(); });
    BindButton("battleBtn", [this] { OnbattleBtnClick(); });
    BindButton("refreshBtn", [this] { OnrefreshBtnClick(); });
    BindButton("costRefreshBtn", [this] { OncostRefreshBtnClick(); });
}

bool UINewPVEMatchPanel::IsActivityValid() const {
    const activity::NewPVPCtrl* battle = Controller();
    return battle != nullptr && battle->IsActivityValid();
}

// Refuses even when there is no manager to show the tip, so the result alone decides. The button
// handlers test it last, after the reasons to stop that need no tip.
bool UINewPVEMatchPanel::RefuseClosedBattle() {
    if (IsActivityValid()) {
        return false;
    }
    if (ui::UIManager* manager = Manager()) {
        manager->ShowTip(platform::l10n::LocalizedString("Match3", "ui_activity_notopen"));
    }
    return true;
}

// ===== opening =====

void UINewPVEMatchPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    player::PlayerData* player = ui::UIServices::Player();
    // The pointer form of any_cast gives null for a missing or differently typed argument.
    // Resetting openParam then keeps the rival of an earlier opening from being taken as given.
    if (const auto* given = std::any_cast<NewPveMatchOpenParam>(&Param())) {
        openParam = *given;
    } else {
        openParam = {};
    }
    // A caller that sends no own look gets the one stored in the save.
    if (openParam.selfmakeUpDatas.empty() && player != nullptr && player->Data() != nullptr) {
        openParam.selfmakeUpDatas.assign(player->Data()->playermakeupitems().begin(),
                                         player->Data()->playermakeupitems().end());
    }
    selfTexture = openParam.selfTex;
    opponentTexture = openParam.opponentTex;
    const activity::NewPVPCtrl* battle = Controller();
    dataConfig = battle != nullptr ? battle->activityConfig : std::nullopt;
    // Without a config row the last known allowance stays, 15 at first.
    allFreeCount = dataConfig ? dataConfig->freerefreshtimesperday() : allFreeCount;

    platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("playerName"), openParam.opponentName);
    platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("playerOwnName"),
                               player != nullptr ? player->UserName() : std::string());
    if (auto* cost = GetUIRef<platform::ui::Text>("costText")) {
        const std::optional<int32_t> price =
            dataConfig ? schema::config::PaidRefreshPrice(*dataConfig) : std::optional<int32_t>();
        cost->SetText(price ? std::to_string(*price) : std::string("--"));
    }
    SetActive(ui::RefObject(*this, "AvatarOP"), false);

    // Created before the options below, which are built on it. StartBattle moves it away, so each
    // opening makes a new one.
    m_random = std::make_unique<schema::config::Mt19937TableRandom>(m_engine);
    // The two callbacks go through this reference and check it: once it is empty they answer with
    // no manager and time 0.
    platform::ObjectRef<UINewPVEMatchPanel> self = this;
    PveMatchSessionOptions options = MatchScreenSessionOptions(
        [self] { return self.Get() != nullptr ? self.Get()->Manager() : nullptr; },
        [self] { return self.Get() != nullptr ? self.Get()->GetTime().RealtimeSinceStartup() : 0.0; }, *m_random,
        m_ownServer);
    // Read before the options are moved into the session; OnbattleBtnClick asks this server
    // whether it is offline.
    m_server = options.server;
    options.player = player;
    options.rules = dataConfig ? std::optional<PveBattleRules>(NewPveBattleRules(*dataConfig)) : std::nullopt;
    options.activityOpen = [] {
        const activity::NewPVPCtrl* battle = Controller();
        return battle != nullptr && battle->IsActivityValid();
    };
    m_session = std::make_unique<PveMatchSession>(std::move(options));
    // Both callbacks are hooked up before the reset and the draw below, so that their results can
    // reach the widgets.
    m_session->onOpponent = [this](const PveOpponent& opponent) { ShowOpponent(opponent); };
    m_session->onCountersChanged = [this] { UpdateSwitchBattleStatus(); };

    m_playerFigure.Borrow(ui::RefObject(*this, "playerMakeUp"), UIName());
    m_opponentFigure.Borrow(ui::RefObject(*this, "makeupTool"), UIName());
    DressFigure(m_playerFigure.Tool(), openParam.selfmakeUpDatas);
    // The reset comes before the redraw, so the controls show the count as it stands after a due
    // reset.
    m_session->ResetRefreshesIfDue();
    UpdateSwitchBattleStatus();

    // With neither a name nor a look there is no rival yet, and the figure stays hidden until
    // ShowOpponent turns it on. One of the two is enough to count as a given rival.
    if (openParam.opponentName.empty() && openParam.makeUpDatas.empty()) {
        SetActive(ui::RefObject(*this, "makeupTool"), false);
        if (!RefuseClosedBattle()) {
            m_session->DrawOpponent();
        }
    } else {
        m_session->SetOpponent({.user = {}, .name = openParam.opponentName, .look = openParam.makeUpDatas});
        DressFigure(m_opponentFigure.Tool(), openParam.makeUpDatas);
    }
    // While a draw is still to be answered this scores against an empty look; ShowOpponent works
    // the score out again.
    UpdateWinScore();
}

void UINewPVEMatchPanel::OnClose() {
    // The figures borrowed in OnOpen go back before the base class closes the panel.
    m_playerFigure.Return();
    m_opponentFigure.Return();
    UIBase::OnClose();
}

// ===== the refresh controls =====

void UINewPVEMatchPanel::UpdateSwitchBattleStatus() {
    player::PlayerData* player = ui::UIServices::Player();
    if (player == nullptr || player->Data() == nullptr) {
        return;
    }
    const int64_t now = NewPveNowUnix(*player);
    // Seconds since the last free refresh, kept for Update, which decides by it whether the
    // controls still need redrawing. The view gets the same `now`, so the two agree.
    refreshCD = now - player->Data()->newpvedata().pvelastrefrshtime();
    const NewPveRefreshView view = NewPveRefreshViewOf(*player->Data(), now, allFreeCount);
    SetActive(ui::RefObject(*this, "refreshRoot"), view.free);
    SetActive(ui::RefObject(*this, "costRefreshRoot"), view.paid);
    SetActive(ui::RefObject(*this, "cdTimesRoot"), view.countdown);
    if (auto* times = GetUIRef<platform::ui::Text>("freeTimes")) {
        times->SetText(view.freeTimes);
    }
    if (auto* left = GetUIRef<platform::ui::Text>("cdTimes")) {
        left->SetText(std::to_string(view.cooldownLeft));
    }
}

void UINewPVEMatchPanel::Update() {
    // StartBattle gives the session away and closes the panel, so the rest of this frame's work is
    // skipped.
    if (m_startPending) {
        m_startPending = false;
        StartBattle();
        return;
    }
    if (m_session != nullptr) {
        m_session->Tick();
    }
    // The stored value moves only with a redraw. At 299 the next redraw comes a second or so
    // later, finds the 300 s over and brings the free button back if free refreshes are left. Once
    // a value above 300 is stored the redraws stop, until UpdateSwitchBattleStatus stores a
    // smaller one.
    if (refreshCD <= CD) {
        // Unscaled time keeps the countdown moving while the game's time scale is 0.
        timer += static_cast<float>(GetTime().UnscaledDeltaTime());
        if (timer > 1.0f) {
            timer = 0.0f;
            UpdateSwitchBattleStatus();
        }
    }
}

void UINewPVEMatchPanel::OnrefreshBtnClick() {
    // The order matters: while the session is busy a press is dropped without a tip, and the
    // battle's state is not asked.
    if (m_session == nullptr || m_session->Busy() || RefuseClosedBattle()) {
        return;
    }
    m_session->FreeRefresh();
}

void UINewPVEMatchPanel::OncostRefreshBtnClick() {
    if (m_session == nullptr || m_session->Busy() || RefuseClosedBattle()) {
        return;
    }
    m_session->PaidRefresh();
}

// ===== the rival and the battle =====

void UINewPVEMatchPanel::ShowOpponent(const PveOpponent& opponent) {
    if (platform::ui::Animator* animator = GetUIRef<platform::ui::Animator>("animator")) {
        animator->SetEnabled(true);
        animator->SetTrigger("match");
    }
    // From here on the drawn rival takes the place of the given one. UpdateWinScore below reads
    // the look from openParam, so this has to come first.
    openParam.makeUpDatas = opponent.look;
    openParam.opponentName = opponent.name;
    platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("playerName"), opponent.name);
    // Replaces the former rival's picture, which StartBattle would otherwise hand to the level.
    opponentTexture = CaptureLookPicture(opponent.look).address;
    SetActive(ui::RefObject(*this, "makeupTool"), true);
    DressFigure(m_opponentFigure.Tool(), opponent.look);
    UpdateWinScore();
    platform::log::Info("[UI] new battle rival {}", opponent.name);
}

void UINewPVEMatchPanel::UpdateWinScore() {
    const int32_t themeId = ui::UIServices::LiveRoomThemes().TodayThemeId();
    const auto* bonuses = Table<cfg::PveSuits>();
    m_winScore = NewPveWinScore(bonuses != nullptr ? schema::config::PveSuitRow(*bonuses) : nullptr,
                                SuitOf(openParam.selfmakeUpDatas, themeId), SuitOf(openParam.makeUpDatas, themeId),
                                themeId);
    if (auto* score = GetUIRef<platform::ui::Text>("winScore")) {
        score->SetText(ui::Match3TextOf("NewPve_WinScore", m_winScore));
    }
}

void UINewPVEMatchPanel::OnbattleBtnClick() {
    // A second press before the next Update finds m_startPending set and is dropped.
    if (m_session == nullptr || m_startPending || RefuseClosedBattle()) {
        return;
    }
    if (m_server == nullptr || m_server->IsOffline()) {
        if (ui::UIManager* manager = Manager()) {
            manager->PromptOffline(true, true);
        }
        return;
    }
    // A draw still under way: the battle is against the rival shown now.
    if (!m_session->Opponent()) {
        return;
    }
    // The home screen sends its own picture along; a capture is needed here only when none was
    // given.
    if (selfTexture.empty()) {
        selfTexture = CaptureLookPicture(openParam.selfmakeUpDatas).address;
    }
    if (opponentTexture.empty()) {
        opponentTexture = CaptureLookPicture(openParam.makeUpDatas).address;
    }
    // The start waits for the next Update, so the panels are not closed from inside this button's
    // handler.
    m_startPending = true;
}

void UINewPVEMatchPanel::StartBattle() {
    ui::UIManager* manager = Manager();
    // Session, server and random source move into locals first: the session still has to run
    // StartBattle after this panel has been closed. Once the panels are closed, this function
    // reads no member.
    std::unique_ptr<PveMatchSession> session = std::move(m_session);
    std::unique_ptr<IPveOpponentServer> server = std::move(m_ownServer);
    std::unique_ptr<schema::config::ITableRandom> random = std::move(m_random);
    // The crowns are the score UpdateWinScore last worked out, so the level gets the number shown
    // on the panel.
    const PveBattleStart start{.addStep = 0,
                               .crowns = m_winScore,
                               .selfPicture = selfTexture,
                               .opponentPicture = opponentTexture};
    if (manager != nullptr) {
        manager->CloseAllUIInStack();
        manager->Close(UIName());
    }
    session->StartBattle(start);
}

} // namespace orvel::liveops::makeup_battle
