/*
 * Runs the ranked battle's home panel by turning session results, config rows and the player's
 * save into widgets, and button presses into session calls. OnOpen resets the state of the last
 * opening, builds a new RankPvpSession and leaves the data step to the next Update, which refills
 * the battles, shows the count and fills in the player's side. Opponents come back through
 * onOpponent, while the star of a won battle is lit by its flight's arrival or by a deadline,
 * whichever is first. Callbacks that may outlast the panel hold an ObjectRef and check it before
 * use.
 */
#include "liveops/ranked_battle/UIRankPvpPanel.h"

#include "liveops/activity/PVEManager.h"
#include "liveops/activity/RankPVPCtrl.h"
#include "liveops/makeup_battle/match/PveMatchServices.h"
#include "liveops/makeup_battle/rank/PveBattleServices.h"
#include "liveops/ranked_battle/RankPvpPanelSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "schema/config/RankPvpTables.h"
#include "shell/config/ConfigManager.h"
#include "shop/mall/UIKxMall.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/fly/FlyTarget.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::liveops::ranked_battle {

namespace {

using platform::GameObject;
using ui::SetActive;

constexpr float kStarSpacing = 96.0f;

// Null when there is no config manager or Get finds no table, so callers have to check the result.
template <class T> const T* Table() {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    return configs != nullptr ? configs->Get<T>() : nullptr;
}

activity::RankPVPCtrl* Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? activity::RankPVPCtrl::Of(*player) : nullptr;
}

// A missing player or save counts as 0 wins, which callers cannot tell apart from a player who has
// not won yet.
int32_t BattlesWon() {
    const player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr && player->Data() != nullptr ? player->Data()->rankpvpdata().winnums() : 0;
}

std::vector<int32_t> PlayerLook() {
    const player::PlayerData* player = ui::UIServices::Player();
    if (player == nullptr || player->Data() == nullptr) {
        return {};
    }
    const auto& items = player->Data()->playermakeupitems();
    return {items.begin(), items.end()};
}

// The season's entry of the last activity list has ended on the server clock.
bool SeasonEnded() {
    // Without a manager, a player or a matching entry the season counts as not ended, so missing
    // data does not report an end.
    activity::PVEManager* pve = makeup_battle::PveBattleServices::Current().Manager();
    const player::PlayerData* player = ui::UIServices::Player();
    if (pve == nullptr || player == nullptr) {
        return false;
    }
    for (const ::pb::ActivityEntry& entry : pve->activitys) {
        // The comparison is strict: with an etime of 1000 the season is still running at 1000 and
        // has ended at 1001. One ended entry with this id is enough, even if another with the same
        // id follows.
        if (entry.aid() == kActivityId && entry.etime() < player->SeverTimeNow()) {
            return true;
        }
    }
    return false;
}

} // namespace

void UIRankPvpPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIRankPvpPanel>(std::string(kClassName), "UIBase");
}

void UIRankPvpPanel::InitUIRefs() {
    // OnOpen calls this at each opening, so the flag keeps the handlers from being bound again
    // when the same panel is reopened.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("FirstMatchBtn", [this] { OnFirstMatchBtnClick(); });
    BindButton("MatchBtn", [this] { OnMatchBtnClick(); });
    BindButton("BattleBtn", [this] { OnBattleBtnClick(); });
    BindButton("AddBtn", [this] { OnAddBtnClick(); });
    BindButton("AddPanelConfirmBtn", [this] { OnAddPanelConfirmBtn(); });
    BindButton("AddPanelCancelBtn", [this] { OnAddPanelCancelBtn(); });
    BindButton("RankBtn", [this] { OnRankBtnClick(); });
    BindButton("BlackBtn", [this] { OnBlackBtnClick(); });
    BindButton("TipsInfoBtn", [this] { ClickTipsInfoBtn(); });
}

// A missing session counts as offline. The match handlers rely on this: once the check has passed
// they use m_session without testing it for null.
bool UIRankPvpPanel::IsOffline() const {
    return m_session == nullptr || m_session->Offline();
}

void UIRankPvpPanel::ShowTip(std::string_view key) {
    if (ui::UIManager* manager = Manager()) {
        manager->ShowTip(platform::l10n::LocalizedString("Match3", std::string(key)));
    }
}

void UIRankPvpPanel::PromptOffline() {
    if (ui::UIManager* manager = Manager()) {
        manager->PromptOffline(true, true);
    }
}

// ===== opening =====

void UIRankPvpPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    _openParam.reset();
    // The pointer form of any_cast gives null for an empty or differently typed parameter instead
    // of throwing, so an opening from the main screen leaves _openParam empty and is not treated
    // as a won battle.
    if (const auto* given = std::any_cast<OpenParam>(&Param())) {
        _openParam = *given;
    }
    _hasLevelUp = false;
    m_awaitingStar = false;
    m_starDeadline.reset();
    m_hasInfo = false;
    _allFreeCount = schema::config::kRankPvpDefaultFreeTimes;
    // The controller's own config goes first and the table row is the fallback. Either is copied
    // into m_info, whose address the session receives, so it does not depend on the source staying
    // in place. If neither exists, m_info may still hold an earlier opening's row, which is why
    // readers must go by m_hasInfo.
    if (activity::RankPVPCtrl* ctrl = Controller(); ctrl != nullptr && ctrl->activityRankPVPConfig) {
        m_info = *ctrl->activityRankPVPConfig;
        m_hasInfo = true;
    } else if (const auto* table = Table<cfg::PBRankPVPBasicInfo>()) {
        if (const cfg::RankPVPBasicInfo* row = schema::config::RankPvpBasicInfo(*table)) {
            m_info = *row;
            m_hasInfo = true;
        }
    }
    if (m_hasInfo) {
        _allFreeCount = m_info.freetimes();
    }
    // Without an opening animation the panel is opened already.
    SetButtonInput(ui::RefObject(*this, "FirstMatchBtn"), GetUIState() == EUIState::Opened);
    SetActive(ui::RefObject(*this, "FirstMatchBtn"), true);
    SetActive(ui::RefObject(*this, "BattleBtn"), false);
    SetActive(ui::RefObject(*this, "MatchBtn"), false);
    SetActive(ui::RefObject(*this, "Opponent"), false);
    SetActive(ui::RefObject(*this, "OpponentWaiting"), true);
    SetActive(ui::RefObject(*this, "AddStepPanel"), false);
    SetActive(ui::RefObject(*this, "Star"), false);

    makeup_battle::IPveOpponentServer* server = makeup_battle::PveMatchServices::Current().opponents;
    // The installed opponent service is preferred. The panel creates and owns a network one only
    // when none is installed, since the session merely gets a raw pointer.
    if (server == nullptr) {
        m_ownServer = std::make_unique<makeup_battle::PveOpponentNetwork>(
            [] { return makeup_battle::PveMatchServices::Network(); });
        server = m_ownServer.get();
    }
    m_random = std::make_unique<schema::config::Mt19937TableRandom>(m_engine);
    // The session's callbacks capture this reference instead of a plain this, so a call that
    // arrives after the panel is gone finds null and does nothing to it.
    platform::ObjectRef<UIRankPvpPanel> self = this;
    m_session = std::make_unique<RankPvpSession>(RankPvpSessionOptions{
        .player = ui::UIServices::Player(),
        .info = m_hasInfo ? &m_info : nullptr,
        .server = server,
        .seasonEnded = [] { return SeasonEnded(); },
        .showTip =
            [self](std::string_view key) {
                if (UIRankPvpPanel* panel = self.Get()) {
                    panel->ShowTip(key);
                }
            },
        .promptOffline =
            [self] {
                if (UIRankPvpPanel* panel = self.Get()) {
                    panel->PromptOffline();
                }
            },
        .openPurchase =
            [self] {
                if (UIRankPvpPanel* panel = self.Get()) {
                    panel->OnAddBtnClick();
                }
            },
        .easy = Table<cfg::PBRankPVPEasyLevel>(),
        .hard = Table<cfg::PBRankPVPHardLevel>(),
        .ranks = Table<cfg::PBRankPVPRank>(),
        .random = m_random.get(),
        .capture =
            [](const std::vector<int32_t>& look) { return makeup_battle::PveBattleServices::Current().Capture(look); },
        .enter =
            [self](ui::level::UIMatch3::OpenParam param) {
                // Closing is arranged before the level is entered, so the panel is already waiting
                // when UI_Match3 opens. The level is entered even if the panel no longer exists.
                if (UIRankPvpPanel* panel = self.Get(); panel != nullptr && panel->Manager() != nullptr) {
                    CloseWhenNextOpens(*panel->Manager(), *panel, "UI_Match3");
                }
                makeup_battle::PveMatchServices::Enter(std::move(param));
            }});
    m_session->onOpponent = [this](const RankPvpOpponent& opponent) { OnOpponent(opponent); };
    m_openStepDue = true;
}

void UIRankPvpPanel::OnOpenCompleted() {
    SetButtonInput(ui::RefObject(*this, "FirstMatchBtn"), true);
}

void UIRankPvpPanel::OnClose() {
    // The slot may still be registered as a flight target if the panel closes before the star
    // lands, so it is taken off here.
    if (_nextStar.Get() != nullptr) {
        if (auto* target = _nextStar.Get()->GetComponent<ui::FlyTarget>()) {
            target->Unregister();
        }
    }
    m_selfFigure.Return();
    m_opponentFigure.Return();
    UIBase::OnClose();
}

void UIRankPvpPanel::Update() {
    if (m_openStepDue) {
        m_openStepDue = false;
        // The refill has to come before the count is drawn, or the texts would show the number
        // from before the refill.
        InitPveRefreshTimes();
        RefreshBattleCount();
        InitMyBasicInfo();
        // The countdown below runs in this same Update, so 2 becomes 1 now and 0 in the next one:
        // the log line is written one frame after the data step.
        m_reportFrames = 2;
    }
    if (m_starDeadline && GetTime().RealtimeSinceStartup() >= *m_starDeadline) {
        LightAwaitedStar();
    }
    if (m_reportFrames > 0 && --m_reportFrames == 0) {
        // For the scripts that tap by the log.
        GameObject* first = ui::RefObject(*this, "FirstMatchBtn");
        platform::log::Info("[UI] ranked battle shown: {} battles, {} stars, FirstMatchBtn {}",
                            m_session != nullptr ? m_session->BattlesLeft() : 0, BattlesWon(),
                            first != nullptr ? platform::ui::WindowPosition(*first) : "off screen");
    }
}

void UIRankPvpPanel::InitPveRefreshTimes() {
    if (m_session != nullptr) {
        m_session->RefillIfDue();
    }
}

void UIRankPvpPanel::RefreshBattleCount() {
    // Without a session the count shows as 0, and without an info row the cost below shows as 0.
    const int32_t left = m_session != nullptr ? m_session->BattlesLeft() : 0;
    for (std::string_view name : {"BattleCount", "AddPanelStepText"}) {
        if (auto* text = GetUIRef<platform::ui::Text>(name)) {
            text->SetText(ui::Match3TextOf("RankPVP_TimesRemain", left, _allFreeCount));
        }
    }
    if (auto* cost = GetUIRef<platform::ui::Text>("AddStepCost")) {
        cost->SetText(std::to_string(m_hasInfo ? m_info.purchasecost() : 0));
    }
}

void UIRankPvpPanel::InitMyBasicInfo() {
    platform::ObjectRef<UIRankPvpPanel> self = this;
    makeup_battle::PveBattleServices::Current().Server().GetRank(
        static_cast<uint32_t>(kActivityId), 0, 0,
        [self](const ::pb::GetUserRankDataReply& reply) {
            // The reply is stored in the controller before the panel is checked, so the rank data
            // is kept even if the panel has gone in the meantime.
            if (activity::RankPVPCtrl* ctrl = Controller()) {
                ctrl->RankPvpData = reply;
            }
            UIRankPvpPanel* panel = self.Get();
            if (panel == nullptr) {
                return;
            }
            // Ranks start at 1; a reply of 0 means not listed, and the alternative text takes the
            // place of the number.
            const bool listed = reply.rank() >= 1;
            SetActive(ui::RefObject(*panel, "MyRank"), listed);
            SetActive(ui::RefObject(*panel, "MyRnakTextBeforeMaster"), !listed);
            if (auto* text = panel->GetUIRef<platform::ui::Text>("MyRank"); text != nullptr && listed) {
                text->SetText(std::to_string(reply.rank()));
            }
        },
        [](std::string_view error) { platform::log::Warning("RankPve get all rank info error :{}", error); });

    player::PlayerData* player = ui::UIServices::Player();
    platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("SelfName"),
                               player != nullptr ? player->UserName() : std::string());
    // One copy of the look serves both the picture handed to the session and the figure on the
    // panel, so the two match.
    const std::vector<int32_t> look = PlayerLook();
    if (m_session != nullptr) {
        m_session->SetSelfPicture(makeup_battle::PveBattleServices::Current().Capture(look));
    }
    m_selfFigure.Borrow(ui::RefObject(*this, "SelfMakeUp"), UIName());
    makeup_battle::DressFigure(m_selfFigure.Tool(), look);

    const int32_t winNums = BattlesWon();
    const cfg::PBRankPVPRank* ranks = Table<cfg::PBRankPVPRank>();
    // The win is shown once per opening: _hasLevelUp is set after the first evaluation, and OnOpen
    // clears it. The flag stays unset if the rank table is missing, because the method returns
    // before that.
    const bool won = _openParam && _openParam->IsSuccess && !_hasLevelUp;
    if (ranks == nullptr) {
        platform::log::Error("[RankPvp] no PBRankPVPRank: the stars are not shown");
        return;
    }
    const RankPvpHomeShow show = RankPvpHomeShowOf(*ranks, winNums, won);
    if (won) {
        _hasLevelUp = true;
    }
    // The stars must be rebuilt before AwaitStar runs, because this call sets _nextStar, the slot
    // the flying star is to fill. A rank rise takes precedence: its page opens and no star is
    // awaited.
    RefreshMyLevel(show.shownStars);
    if (show.rankRise) {
        if (ui::UIManager* manager = Manager()) {
            manager->Open(kRankRise, {});
        }
    } else if (show.awaitStar) {
        AwaitStar();
    }
}

// Rebuilds the whole row for the given star count. The old copies are destroyed and _nextStar is
// cleared first, so a return further down leaves no reference to a slot of the previous row. When
// the table is missing or no row fits, the level texts keep what they showed.
void UIRankPvpPanel::RefreshMyLevel(int32_t num) {
    _nextStar.Reset();
    for (const auto& star : m_stars) {
        if (GameObject* copy = star.Get()) {
            platform::Destroy(copy, 0.0);
        }
    }
    m_stars.clear();
    const cfg::PBRankPVPRank* ranks = Table<cfg::PBRankPVPRank>();
    GameObject* templ = ui::RefObject(*this, "Star");
    m_shown = ranks != nullptr ? RankPvpStarsOf(*ranks, num) : RankPvpStars{};
    if (ranks == nullptr || m_shown.row < 0) {
        return;
    }
    if (auto* level = GetUIRef<platform::ui::Text>("LevelName")) {
        level->SetLocalizedString(platform::l10n::LocalizedString("Match3", ranks->configs(m_shown.row).levelname()));
    }
    SetActive(ui::RefObject(*this, "StarNum"), m_shown.showNumber);
    if (auto* number = GetUIRef<platform::ui::Text>("StarNum"); number != nullptr && m_shown.showNumber) {
        number->SetText(std::to_string(m_shown.number));
    }
    if (templ == nullptr || templ->GetParent() == nullptr) {
        return;
    }
    for (int32_t i = 0; i < m_shown.slots; ++i) {
        GameObject* copy = platform::ui::Instantiate(*templ, templ->GetParent());
        // The template was hidden in OnOpen, so each copy has to be switched on itself.
        copy->SetActive(true);
        if (auto* rect = copy->GetComponent<platform::ui::RectTransform>()) {
            // Centres the row around x = 0. Three slots give -96, 0 and 96; four give -144, -48,
            // 48 and 144.
            const float x = (static_cast<float>(i) - static_cast<float>(m_shown.slots - 1) / 2.0f) * kStarSpacing;
            rect->SetAnchoredPosition({x, 0.0f});
        }
        if (copy->GetChildCount() > 0) {
            // The first child is the lit star. With 5 slots and 2 lit, it is on in slots 0 and 1
            // and off in 2 to 4.
            copy->GetChild(0)->SetActive(i < m_shown.lit);
        }
        m_stars.emplace_back(copy);
        // A nextSlot of -1 matches no index, so _nextStar stays empty and AwaitStar will have
        // nothing to wait for.
        if (i == m_shown.nextSlot) {
            _nextStar = copy;
        }
    }
}

void UIRankPvpPanel::AwaitStar() {
    GameObject* slot = _nextStar.Get();
    if (slot == nullptr) {
        return;
    }
    m_awaitingStar = true;
    m_starDeadline = GetTime().RealtimeSinceStartup() + kStarWaitSeconds;
    // BlackBtn closes the panel, so it is blocked while the star is under way; LightAwaitedStar
    // releases it. The empty-slot return above comes before this line, so the button is not
    // blocked without a wait that ends.
    SetButtonInput(ui::RefObject(*this, "BlackBtn"), false);
    ui::FlyTarget* target = ui::FlyTarget::AddFlyTarget(*slot, kStarFlyId, nullptr);
    platform::ObjectRef<UIRankPvpPanel> self = this;
    target->onFlyComplete = [self](int) {
        if (UIRankPvpPanel* panel = self.Get()) {
            panel->LightAwaitedStar();
        }
    };
}

// Reached from both the flight's completion and the deadline in Update. Whichever comes first
// lights the star and clears m_awaitingStar; the other then returns early. With a wait begun at
// 40.0 seconds, the first Update at or after 43.0 lights it if no flight has arrived.
void UIRankPvpPanel::LightAwaitedStar() {
    m_starDeadline.reset();
    if (!m_awaitingStar) {
        return;
    }
    m_awaitingStar = false;
    if (GameObject* star = _nextStar.Get(); star != nullptr && star->GetChildCount() > 0) {
        star->GetChild(0)->SetActive(true);
    }
    SetButtonInput(ui::RefObject(*this, "BlackBtn"), true);
}

// ===== the opponent =====

void UIRankPvpPanel::SetButtonsInput(bool input) {
    for (std::string_view name : {"BattleBtn", "MatchBtn", "RankBtn"}) {
        SetButtonInput(ui::RefObject(*this, name), input);
    }
}

// The first request swaps FirstMatchBtn for the battle and match buttons. The offline check comes
// before the swap, so an offline press leaves the panel as it was and can be repeated.
void UIRankPvpPanel::OnFirstMatchBtnClick() {
    if (IsOffline()) {
        PromptOffline();
        return;
    }
    SetActive(ui::RefObject(*this, "BattleBtn"), true);
    SetActive(ui::RefObject(*this, "MatchBtn"), true);
    SetButtonInput(ui::RefObject(*this, "BattleBtn"), false);
    SetButtonInput(ui::RefObject(*this, "MatchBtn"), false);
    SetActive(ui::RefObject(*this, "FirstMatchBtn"), false);
    if (auto* animator = GetUIRef<platform::ui::Animator>("animator")) {
        animator->SetTrigger("firstMatch");
    }
    SetActive(ui::RefObject(*this, "Opponent"), true);
    m_session->RequestOpponent();
    // The layout has no match animation: the buttons take input once the request is out.
    OnMatchEnd();
}

// Asks for another opponent. The panel does not clear the previous name and figure here; they stay
// until OnOpponent replaces them.
void UIRankPvpPanel::OnMatchBtnClick() {
    if (IsOffline()) {
        PromptOffline();
        return;
    }
    if (auto* animator = GetUIRef<platform::ui::Animator>("animator")) {
        animator->SetTrigger("match");
    }
    SetButtonsInput(false);
    SetActive(ui::RefObject(*this, "Opponent"), true);
    m_session->RequestOpponent();
    OnMatchEnd();
}

void UIRankPvpPanel::OnMatchEnd() {
    SetButtonsInput(true);
}

void UIRankPvpPanel::OnOpponent(const RankPvpOpponent& opponent) {
    platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("OpponentName"), opponent.name);
    SetActive(ui::RefObject(*this, "OpponentWaiting"), false);
    m_opponentFigure.Borrow(ui::RefObject(*this, "OpponentMakeUp"), UIName());
    makeup_battle::DressFigure(m_opponentFigure.Tool(), opponent.look);
    GameObject* battle = ui::RefObject(*this, "BattleBtn");
    platform::log::Info("[UI] ranked opponent {}: BattleBtn {}", opponent.name,
                        battle != nullptr ? platform::ui::WindowPosition(*battle) : "off screen");
}

void UIRankPvpPanel::OnBattleBtnClick() {
    if (m_session != nullptr) {
        m_session->PressBattle();
        // A started battle uses up one of the battles left, so the count is drawn again after the
        // press.
        RefreshBattleCount();
    }
}

// ===== the packs =====

void UIRankPvpPanel::OnAddBtnClick() {
    SetActive(ui::RefObject(*this, "AddStepPanel"), true);
    ui::UIServices::MainScreen().EnableIcon(ui::EUIMainIcon::Diamond, true);
    RefreshBattleCount();
}

void UIRankPvpPanel::OnAddPanelCancelBtn() {
    SetActive(ui::RefObject(*this, "AddStepPanel"), false);
    ui::UIServices::MainScreen().EnableIcon(ui::EUIMainIcon::Diamond, false);
}

void UIRankPvpPanel::OnAddPanelConfirmBtn() {
    player::PlayerData* player = ui::UIServices::Player();
    // The price comes from the info row, so nothing is bought without one.
    if (player == nullptr || !m_hasInfo) {
        return;
    }
    // A refused purchase leads to the shop and returns with the pop-up and diamond icon still on,
    // so the player comes back to the same choice.
    if (!BuyRankPvpPack(*player, m_info.purchasecost())) {
        if (ui::UIManager* manager = Manager()) {
            manager->Push(shop::UIKxMall::kUIName, shop::UIKxMall::OpenParam{.Source = sdk::EPaymentSource::None});
        }
        return;
    }
    ui::UIServices::MainScreen().EnableIcon(ui::EUIMainIcon::Diamond, false);
    // The count is redrawn only after the purchase has gone through, so the texts include the new
    // battles.
    RefreshBattleCount();
    ShowTip("RankPVP_BuyTimes_Success");
    SetActive(ui::RefObject(*this, "AddStepPanel"), false);
}

// ===== other buttons =====

void UIRankPvpPanel::OnRankBtnClick() {
    if (IsOffline()) {
        PromptOffline();
        return;
    }
    if (ui::UIManager* manager = Manager()) {
        manager->Push(kRankPanel, {});
    }
}

void UIRankPvpPanel::OnBlackBtnClick() {
    Close();
}

void UIRankPvpPanel::ClickTipsInfoBtn() {
    if (ui::UIManager* manager = Manager()) {
        manager->Open(kInfoPanel, {});
    }
}

} // namespace orvel::liveops::ranked_battle
