/*
 * Drives the match screen: it shows the player's figure beside a rival's, turns the two suits into
 * extra moves and crowns, and passes these to the level screen. Opening builds a PveMatchSession
 * and either shows a rival that is already known or asks for a draw; the session's callbacks then
 * bring the rival, the end of the reveal and new counters back to the widgets. The theme id and
 * the player's suit have to be set before the scores are refreshed, because the odds are computed
 * from both. Update ticks the session and carries out a battle start that the button only marks as
 * pending. That start moves the session out of the panel, so that it can outlive the panel's
 * close.
 */
#include "liveops/makeup_battle/match/UIActivityPVEMatchPanel.h"

#include "analytics/core/Record.h"
#include "analytics/records/SocialEvents.h"
#include "liveops/activity/ActivitySeams.h"
#include "liveops/activity/PVEManager.h"
#include "liveops/activity/PveActivityCtr.h"
#include "liveops/makeup_battle/shop/SuitSelectPanel.h"
#include "liveops/makeup_battle/tiles/ActivityPveMakeUpItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/PlainText.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "shop/mall/UIKxMall.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/fly/FlyBehaviour.h"
#include "ui/framework/fly/FlyManager.h"
#include "ui/framework/fly/FlyTarget.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/prompts/CommonPromptPanel.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/ThemeIconWidget.h"
#include "ui/level/battle/UIMatch3Battle.h"

#include "PBKxLive.pb.h"

#include <fmt/format.h>

namespace orvel::liveops::makeup_battle {

namespace {

using platform::GameObject;
using ui::SetActive;

constexpr std::string_view kShopPanel = "UI_PVEShopPanel";
constexpr std::string_view kSuitSelectPanel = "UISuitSelectPanel";

shell::ConfigManager* Configs() {
    return ui::UIServices::Configs();
}

// Null without a config manager, so a caller has to test the table before it reads a row.
template <class T> const T* ConfigTable() {
    shell::ConfigManager* configs = Configs();
    return configs != nullptr ? configs->Get<T>() : nullptr;
}

// Null without a player. The callers that ask whether the battle is open treat null as "not open".
activity::PveActivityCtr* Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? activity::PveActivityCtr::Of(*player) : nullptr;
}

// Accepts null, so the result of a widget lookup can be passed straight in and a missing widget
// just skips its animation.
platform::ui::RectTransform* RectOf(GameObject* object) {
    return object != nullptr ? object->GetComponent<platform::ui::RectTransform>() : nullptr;
}

} // namespace

// Fills what does not depend on the open panel; OnOpen still adds player, config, activityOpen and
// themePanel. The server and the random source are kept as plain pointers, so ownServer and random
// must live as long as the session built from these options. When the manager getter is empty or
// returns null, the tip, the offline prompt and the shop do nothing.
PveMatchSessionOptions MatchScreenSessionOptions(std::function<ui::UIManager*()> manager, std::function<double()> now,
                                                 schema::config::ITableRandom& random,
                                                 std::unique_ptr<IPveOpponentServer>& ownServer) {
    // A server set in the services wins, and ownServer is then left as it was. Otherwise the
    // network server is created here and the caller owns it through the reference.
    IPveOpponentServer* server = PveMatchServices::Current().opponents;
    if (server == nullptr) {
        ownServer = std::make_unique<PveOpponentNetwork>([] { return PveMatchServices::Network(); });
        server = ownServer.get();
    }
    return {.server = server,
            .now = std::move(now),
            .showTip =
                [manager](std::string_view key) {
                    if (ui::UIManager* panels = manager ? manager() : nullptr) {
                        panels->ShowTip(platform::l10n::LocalizedString("Match3", std::string(key)));
                    }
                },
            .promptOffline =
                [manager] {
                    if (ui::UIManager* panels = manager ? manager() : nullptr) {
                        panels->PromptOffline(true, true);
                    }
                },
            .openMall =
                [manager] {
                    if (ui::UIManager* panels = manager ? manager() : nullptr) {
                        panels->Push(shop::UIKxMall::kUIName,
                                     shop::UIKxMall::OpenParam{.Source = sdk::EPaymentSource::ExtraStep});
                    }
                },
            .levels = ConfigTable<cfg::PveLevels>(),
            .levelSteps = ConfigTable<cfg::PveLevelConfigs>(),
            .random = &random,
            .enter = [](ui::level::UIMatch3::OpenParam param) { PveMatchServices::Enter(std::move(param)); }};
}

void UIActivityPVEMatchPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIActivityPVEMatchPanel>(std::string(kClassName), "UIBase");
}

void UIActivityPVEMatchPanel::InitUIRefs() {
    // Opening calls this each time; the flag keeps the buttons from being bound again on a later
    // open.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] {
        if (ui::UIManager* manager = Manager()) {
            manager->FadeTransition();
        }
        Close();
    });
    BindButton("battleBtn", [this] { OnbattleBtnClick(); });
    BindButton("refreshBtn", [this] { OnrefreshBtnClick(); });
    BindButton("CostRefreshBtn", [this] { OnCostRefreshBtnClick(); });
    BindButton("ShopButton", [this] {
        if (ui::UIManager* manager = Manager()) {
            manager->Push(kShopPanel, {});
        }
    });
    // Shared by two buttons. It captures the panel and not the scores, so each press passes the
    // odds as they stand at that moment.
    const auto openSuits = [this] {
        if (ui::UIManager* manager = Manager()) {
            manager->Open(kSuitSelectPanel,
                          SuitSelectPanel::OpenParam{.SourceType = SuitSelectPanel::SourceType::Pve,
                                                     .PvpScoreData = {m_odds.myScore, m_odds.opponentScore},
                                                     .LivestreamScoreData = {}});
        }
    };
    BindButton("EditorButton", openSuits);
    BindButton("TipBtn", openSuits);
    BindButton("InfoButton", [this] { SetActive(ui::RefObject(*this, "InfoPanel"), true); });
    BindButton("InfoBackPanel", [this] { SetActive(ui::RefObject(*this, "InfoPanel"), false); });
}

void UIActivityPVEMatchPanel::ShowTip(std::string_view key) {
    if (ui::UIManager* manager = Manager()) {
        manager->ShowTip(platform::l10n::LocalizedString("Match3", std::string(key)));
    }
}

// Read anew from the player on each call, so a set changed while the screen is open shows up in
// the next call. Without a player the look is empty.
std::vector<int32_t> UIActivityPVEMatchPanel::PlayerLook() const {
    const player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? PveBattleLook(*player) : std::vector<int32_t>{};
}

// ===== opening =====

void UIActivityPVEMatchPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    SetActive(ui::RefObject(*this, "EditorButton"), false);
    SetActive(ui::RefObject(*this, "InfoPanel"), false);
    player::PlayerData* player = ui::UIServices::Player();
    const cfg::PveConfigs* configs = ConfigTable<cfg::PveConfigs>();
    // The row is copied into the panel, and its id serves the requests below. Without a row
    // dataConfig keeps the value it had.
    if (const cfg::PveDataConfig* row = configs != nullptr ? schema::config::PveBattleConfig(*configs) : nullptr) {
        dataConfig = *row;
    }
    ui::UIServices::MainScreen().EnableIcon(ui::EUIMainIcon::Diamond, false);
    // The handler uses this panel directly, so the subscription has to end before the panel does;
    // OnClose and OnDestroy both see to that.
    m_suitListener = SuitSelectPanel::OnUpdateSuit.Subscribe([this] { OnUpdateSuit(); });

    // The pointer form of any_cast gives null, and does not throw, when the panel was opened with
    // no parameter or one of another type. That is what leads to the cached opponent of the save,
    // and with none there either, to a draw at the end of this method.
    if (const auto* given = std::any_cast<PveMatchOpenParam>(&UIBase::Param())) {
        openParam = *given;
    } else if (player != nullptr && player->Data() != nullptr && player->Data()->has_lastopponent()) {
        // Opened by name: the cached opponent of the save.
        const cfg::PBKxPlayer& save = *player->Data();
        // A copy of the saved user: a later change of the save's cached opponent does not alter
        // the rival shown here.
        openParam.simpleUser = std::make_shared<::pb::SimpleUser>(save.lastopponent());
        openParam.opponentName = save.lastopponentname();
        openParam.makeUpDatas.assign(save.lastopponentmakeupdatas().begin(), save.lastopponentmakeupdatas().end());
    }
    // May be empty. The battle button then takes the player's picture itself before the start.
    selfTexture = openParam.selfTex;
    opponentTexture = openParam.opponentTex;

    // Ask for the battle's state: a battle that ended meanwhile ends the visit.
    if (activity::PVEManager* pve = PveMatchServices::Pve(); pve != nullptr && player != nullptr) {
        // The reply may arrive after the panel is gone, so the callback holds an object reference
        // and checks it and does not capture this.
        platform::ObjectRef<UIActivityPVEMatchPanel> self = this;
        pve->OnReqActivityState(dataConfig.id(), player->Data() != nullptr ? player->Data()->pveversion() : 0,
                                [self](int32_t id, int32_t, const ::pb::GetActivityStateReply& reply) {
                                    activity::PveActivityCtr* pveCtr = Controller();
                                    if (pveCtr == nullptr) {
                                        return;
                                    }
                                    // The state is stored before the panel is checked, so the
                                    // controller is brought up to date even when the player has
                                    // already left the screen. Only a panel that still exists,
                                    // with a battle that is no longer valid, leads to the prompt,
                                    // whose button closes all panels.
                                    pveCtr->RefreshPveState(id, reply.state());
                                    UIActivityPVEMatchPanel* panel = self.Get();
                                    if (panel == nullptr || pveCtr->IsValid() || panel->Manager() == nullptr) {
                                        return;
                                    }
                                    ui::UIManager* manager = panel->Manager();
                                    const auto text = [manager](const char* key) { return manager->Localize(key); };
                                    manager->Push<ui::CommonPromptPanel>(ui::CommonPromptPanel::OpenParam{
                                        .Title = text("UI_PVP_Activity_End_Title"),
                                        .Content = text("UI_PVP_Activity_End"),
                                        .ButtonText = text("UI_PVP_Activity_End_Button"),
                                        .callback = [manager] { manager->CloseAll(); }});
                                });
        pve->OnReqPveActivityRankData(dataConfig.id());
    }

    m_random = std::make_unique<schema::config::Mt19937TableRandom>(m_engine);
    // The session can outlive the panel, as in StartBattle, so these getters go through a
    // reference: once the panel is gone they give a null manager and the time 0.0.
    platform::ObjectRef<UIActivityPVEMatchPanel> self = this;
    PveMatchSessionOptions options = MatchScreenSessionOptions(
        [self] { return self.Get() != nullptr ? self.Get()->Manager() : nullptr; },
        [self] { return self.Get() != nullptr ? self.Get()->GetTime().RealtimeSinceStartup() : 0.0; }, *m_random,
        m_ownServer);
    m_server = options.server;
    options.player = player;
    // Tested on the table and not on dataConfig, which exists even when no row was read. An empty
    // table gives null, and the session then offers no refreshes and no draws.
    options.config = configs != nullptr && configs->configs_size() > 0 ? &dataConfig : nullptr;
    options.activityOpen = [] {
        activity::PveActivityCtr* pve = Controller();
        return pve != nullptr && pve->IsActivityOpen();
    };
    options.themePanel = [] {
        if (activity::IActivityScreens* screens = PveMatchServices::Current().screens) {
            screens->TryPopThemePanel({});
        }
    };
    m_session = std::make_unique<PveMatchSession>(std::move(options));
    m_session->onOpponent = [this](const PveOpponent& opponent) { OnOpponent(opponent); };
    m_session->onRevealed = [this] { RefreshMatchScore(openParam.simpleUser.get()); };
    m_session->onCountersChanged = [this] { UpdateSwitchBattleStatus(); };

    if (auto* cost = GetUIRef<platform::ui::Text>("costText")) {
        const std::optional<int32_t> price = m_session->NextPrice();
        cost->SetText(price ? std::to_string(*price) : std::string("--"));
    }
    // Read once per opening. The suit marks and the odds on this screen all use this id, so both
    // sides are measured against the same theme even if the day changes during the visit.
    themeId = ui::UIServices::LiveRoomThemes().TodayThemeId();
    platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("OpponentName"), openParam.opponentName);

    // Both figures are borrowed under this panel's name and have to be here before the first
    // DressFigure. OnClose gives them back.
    m_playerFigure.Borrow(ui::RefObject(*this, "playerMakeUp"), UIName());
    m_opponentFigure.Borrow(ui::RefObject(*this, "makeupTool"), UIName());
    DressFigure(m_playerFigure.Tool(), PlayerLook());
    ShowPlayerSuit();

    // The reset comes before the counters are drawn. With 15 free refreshes and all 15 used
    // yesterday, the screen would otherwise open with the paid button instead of 15/15.
    m_session->ResetRefreshesIfDue();
    UpdateSwitchBattleStatus();

    // The theme of the day; a day without one shows no icon.
    SetActive(ui::RefObject(*this, "todayThemeIcon"), HasDayTheme());
    if (const cfg::SuitThemeItem* theme = ui::UIServices::LiveRoomThemes().FindTheme(themeId)) {
        if (auto* title = GetUIRef<platform::ui::Text>("todayThemeTitle")) {
            title->SetLocalizedString(platform::l10n::LocalizedString("Match3", theme->name()));
        }
        if (auto* icon = GetUIRef<ui::SpriteLoader>("todayThemeIcon")) {
            icon->Load("Live/" + theme->pve_icon());
        }
    }

    ResetOdds();
    // Without a rival the rest of the screen is left to the callbacks: OnOpponent dresses the
    // figure when the draw succeeds, and the scores follow at the end of the reveal.
    if (openParam.simpleUser == nullptr) {
        m_session->DrawOpponent();
        return;
    }
    // The session needs the rival too: the battle button does nothing while Opponent() is empty,
    // whatever the panel shows.
    m_session->SetOpponent(
        {.user = *openParam.simpleUser, .name = openParam.opponentName, .look = openParam.makeUpDatas});
    // Set before RefreshMatchScore on purpose: that call replaces this text only when the odds
    // have a tip of their own, so this one is the fallback.
    if (auto* tips = GetUIRef<platform::ui::Text>("tipsText")) {
        tips->SetLocalizedString(platform::l10n::LocalizedString("Match3", "PVP_Tips_4"));
    }
    SetActive(ui::RefObject(*this, "TipBtn"), true);
    DressFigure(m_opponentFigure.Tool(), openParam.makeUpDatas);
    RefreshMatchScore(openParam.simpleUser.get());
}

void UIActivityPVEMatchPanel::OnClose() {
    // Done before the figures go back, because a set change heard after that would dress a figure
    // the panel no longer holds.
    StopHearingSuits();
    m_playerFigure.Return();
    m_opponentFigure.Return();
    UIBase::OnClose();
}

// A panel destroyed without closing (its screen torn down) must not be called by a later set press either.
void UIActivityPVEMatchPanel::OnDestroy() {
    StopHearingSuits();
    UIBase::OnDestroy();
}

// A panel that is closed and then destroyed gets here twice, so this has to stay harmless on a
// listener that was already reset.
void UIActivityPVEMatchPanel::StopHearingSuits() {
    m_suitListener.Reset();
}

void UIActivityPVEMatchPanel::Update() {
    // Handled before the tick and followed by a return, because StartBattle empties m_session and
    // closes the panel. The flag is cleared first so that a start runs once.
    if (m_startPending) {
        m_startPending = false;
        StartBattle();
        return;
    }
    if (m_session != nullptr) {
        m_session->Tick();
    }
    // RefreshMatchScore sets the counter to 2. When it runs from the Tick above, this same Update
    // takes it to 1 and the next one to 0, which logs the line. Another refresh in between starts
    // the count again, so a burst of refreshes logs once, with the last values.
    if (m_reportFrames > 0 && --m_reportFrames == 0) {
        // For the scripts that tap by the log.
        GameObject* battle = ui::RefObject(*this, "battleBtn");
        platform::log::Info("[UI] pve match shown: rival {}, {} crowns, battleBtn {}", openParam.opponentName,
                            resultScore, battle != nullptr ? platform::ui::WindowPosition(*battle) : "off screen");
    }
}

// ===== the two sides =====

void UIActivityPVEMatchPanel::ShowPlayerSuit() {
    const cfg::PBKxMakeUpSuits* suits = ConfigTable<cfg::PBKxMakeUpSuits>();
    playerSuit = suits != nullptr ? FindLookSuit(*suits, PlayerLook(), themeId) : PveLookSuit{};
    if (playerSuit.suit != nullptr) {
        if (auto* rare = GetUIRef<ui::SpriteLoader>("PlayerRare")) {
            rare->Load(fmt::format("Makeup/SquareLv{}", playerSuit.suit->rare()));
        }
        if (auto* themes = GetUIRef<ui::ThemeIconWidget>("PlayerTheme")) {
            themes->Load(playerSuit.suit->id());
        }
        if (auto* name = GetUIRef<platform::ui::Text>("PlayerThemeName")) {
            name->SetLocalizedString(platform::l10n::LocalizedString("Match3", playerSuit.suit->name()));
        }
    } else {
        if (auto* name = GetUIRef<platform::ui::Text>("PlayerThemeName")) {
            name->SetLocalizedString(platform::l10n::LocalizedString("Match3", "Theme_No"));
        }
        if (auto* rare = GetUIRef<ui::SpriteLoader>("PlayerRare")) {
            rare->Load("Live/SquareNA");
        }
    }
    // Without a theme of the day there is nothing to tick.
    const bool themed = HasDayTheme();
    // With a theme of the day exactly one of the two marks is on; without one both are off.
    SetActive(ui::RefObject(*this, "PlayerIsTheme"), themed && playerSuit.onTheme);
    SetActive(ui::RefObject(*this, "PlayerNotTheme"), themed && !playerSuit.onTheme);
    const player::PlayerData* player = ui::UIServices::Player();
    platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("PlayerName"),
                               player != nullptr ? player->UserName() : std::string());
}

bool UIActivityPVEMatchPanel::HasDayTheme() const {
    return ui::UIServices::LiveRoomThemes().FindTheme(themeId) != nullptr;
}

// Puts the rival's side into its "no suit" state first and then overwrites it when a suit is
// found, so nothing of the previous rival's name, rarity or theme mark stays behind. A null
// opponent, a missing suit table or an unknown suit id all end in that first state. The odds and
// the crowns are computed in each of these cases, with a null suit for the rival.
void UIActivityPVEMatchPanel::RefreshMatchScore(const ::pb::SimpleUser* opponent) {
    if (auto* name = GetUIRef<platform::ui::Text>("OpponentThemeName")) {
        name->SetLocalizedString(platform::l10n::LocalizedString("Match3", "Theme_No"));
    }
    const bool themed = HasDayTheme();
    SetActive(ui::RefObject(*this, "OpponentIsTheme"), false);
    SetActive(ui::RefObject(*this, "OpponentNotTheme"), themed);
    if (auto* rare = GetUIRef<ui::SpriteLoader>("OpponentRare")) {
        rare->Load("Live/SquareNA");
    }
    // Points into the configuration table and is not owned here. It is cleared first so that a
    // failed lookup cannot leave the last rival's suit in the odds.
    opponentMakeUpSuit = nullptr;
    const cfg::PBKxMakeUpSuits* suits = ConfigTable<cfg::PBKxMakeUpSuits>();
    if (opponent != nullptr && suits != nullptr) {
        opponentMakeUpSuit = OpponentSuit(*suits, opponent->suitid());
    }
    if (opponentMakeUpSuit != nullptr) {
        if (auto* rare = GetUIRef<ui::SpriteLoader>("OpponentRare")) {
            rare->Load(fmt::format("Makeup/SquareLv{}", opponentMakeUpSuit->rare()));
        }
        if (auto* themes = GetUIRef<ui::ThemeIconWidget>("OpponentTheme")) {
            themes->Load(opponentMakeUpSuit->id());
        }
        if (auto* name = GetUIRef<platform::ui::Text>("OpponentThemeName")) {
            name->SetLocalizedString(platform::l10n::LocalizedString("Match3", opponentMakeUpSuit->name()));
        }
        const bool onTheme = schema::config::SuitFitsTheme(*opponentMakeUpSuit, themeId);
        SetActive(ui::RefObject(*this, "OpponentIsTheme"), themed && onTheme);
        SetActive(ui::RefObject(*this, "OpponentNotTheme"), themed && !onTheme);
    }
    // The order matters: RefreshPlayerStep stores the new odds in m_odds, and RefreshDefaultScore
    // derives the crowns from their addStep.
    RefreshPlayerStep();
    RefreshDefaultScore();
    m_reportFrames = 2;
}

// Recomputes m_odds from the two suits and the theme, then moves the widgets to match. m_odds is
// also what the battle start, the suit panel and the fly effect use, so the numbers shown here are
// those the level gets.
void UIActivityPVEMatchPanel::RefreshPlayerStep() {
    const cfg::PveSuits* bonuses = ConfigTable<cfg::PveSuits>();
    m_odds = ComputeBattleOdds(bonuses != nullptr ? schema::config::PveSuitRow(*bonuses) : nullptr, playerSuit.suit,
                               opponentMakeUpSuit, themeId);
    for (auto [name, value] :
         {std::pair{"RareCount", m_odds.rare}, {"ThemeCount", m_odds.theme}, {"StepCount", m_odds.addStep}}) {
        if (auto* text = GetUIRef<platform::ui::Text>(name)) {
            text->SetText(SignedStepText(value));
        }
    }
    const std::string_view tip = OddsTipKey(playerSuit, m_odds.addStep);
    // An empty key means the odds have nothing to say, and the tip already on screen stays.
    if (!tip.empty()) {
        if (auto* tips = GetUIRef<platform::ui::Text>("tipsText")) {
            tips->SetLocalizedString(platform::l10n::LocalizedString("Match3", std::string(tip)));
        }
        SetActive(ui::RefObject(*this, "TipBtn"), true);
    }
    const PveOddsBars bars = OddsBars(m_odds.rare, m_odds.theme);
    // The tweens are linked to the object they move, so that they end with it when the panel goes
    // away in the middle of an animation.
    const auto marker = [this](std::string_view name, float x) {
        if (auto* rect = RectOf(ui::RefObject(*this, name))) {
            platform::ui::Tweens::DOAnchorPosX(rect, x, kTweenSeconds).SetLink(rect->GetGameObject());
        }
    };
    const auto width = [this](std::string_view name, float w) {
        if (auto* rect = RectOf(ui::RefObject(*this, name))) {
            // Only the width is animated; the height is passed back as it is now.
            platform::ui::Tweens::DOSizeDelta(rect, {w, rect->GetSizeDelta().y}, kTweenSeconds)
                .SetLink(rect->GetGameObject());
        }
    };
    marker("RareStepRoot", bars.rareMarkerX);
    width("MyRareProgress", bars.myRareWidth);
    width("OpponentRareProgress", bars.opponentRareWidth);
    marker("ThemeStepRoot", bars.themeMarkerX);
    width("MyThemeProgress", bars.myThemeWidth);
    width("OpponentThemeProgress", bars.opponentThemeWidth);
    // The step effects show for 2 s.
    for (const char* name : {"RareStepVfx", "ThemeStepfx"}) {
        if (GameObject* vfx = ui::RefObject(*this, name)) {
            vfx->SetActive(true);
            platform::ObjectRef<GameObject> ref = vfx;
            // The delayed call may come when the effect object is gone, so it goes through a
            // reference as well as the link.
            platform::ui::Tweens::DelayedCall(2.0f, [ref] {
                if (GameObject* object = ref.Get()) {
                    object->SetActive(false);
                }
            }).SetLink(vfx);
        }
    }
}

void UIActivityPVEMatchPanel::RefreshDefaultScore() {
    // The crown count depends on the extra moves alone and is kept in resultScore for the battle
    // start, the log line and the analytics record.
    resultScore = CrownsForMoveDifference(m_odds.addStep);
    const PveCrownDisplay shown = CrownDisplay(resultScore);
    SetActive(ui::RefObject(*this, "Crown1"), shown.crown1);
    SetActive(ui::RefObject(*this, "Crown2"), shown.crown2);
    SetActive(ui::RefObject(*this, "Crown3"), shown.crown3);
    for (auto [name, value] :
         {std::pair{"TwoTitle", shown.twoTitle}, {"ThreeTitle", shown.threeTitle}, {"FourTitle", shown.fourTitle}}) {
        // A title without a value is left as it is, which differs from a value of false, which
        // hides it.
        if (value) {
            SetActive(ui::RefObject(*this, name), *value);
        }
    }
}

// Brings the bars back to the middle: markers at 0, all four widths at 175, and "+0" in the three
// texts. Only the widgets change; m_odds and resultScore keep the previous rival's values until
// RefreshMatchScore runs. The battle button is refused while the session is busy with the reveal,
// so no battle starts on those old values.
void UIActivityPVEMatchPanel::ResetOdds() {
    for (const char* name : {"RareStepRoot", "ThemeStepRoot"}) {
        if (auto* rect = RectOf(ui::RefObject(*this, name))) {
            platform::ui::Tweens::DOAnchorPosX(rect, 0.0f, kTweenSeconds).SetLink(rect->GetGameObject());
        }
    }
    for (const char* name : {"MyRareProgress", "OpponentRareProgress", "MyThemeProgress", "OpponentThemeProgress"}) {
        if (auto* rect = RectOf(ui::RefObject(*this, name))) {
            platform::ui::Tweens::DOSizeDelta(rect, {175.0f, rect->GetSizeDelta().y}, kTweenSeconds)
                .SetLink(rect->GetGameObject());
        }
    }
    for (const char* name : {"StepCount", "RareCount", "ThemeCount"}) {
        if (auto* text = GetUIRef<platform::ui::Text>(name)) {
            text->SetText("+0");
        }
    }
}

// Shows either the free or the paid button, never both. With 15 free refreshes, 14 used leaves the
// free one on, and the 15th switches to the paid one, since 15 < 15 is false. A missing price is
// shown as "--".
void UIActivityPVEMatchPanel::UpdateSwitchBattleStatus() {
    if (m_session == nullptr) {
        return;
    }
    const bool free = m_session->FreeRefreshLeft();
    SetActive(ui::RefObject(*this, "FreeRefresh"), free);
    SetActive(ui::RefObject(*this, "CostRefreshRoot"), !free);
    if (auto* times = GetUIRef<platform::ui::Text>("freeTimes")) {
        times->SetText(m_session->FreeTimesText());
    }
    if (auto* cost = GetUIRef<platform::ui::Text>("costText")) {
        const std::optional<int32_t> price = m_session->NextPrice();
        cost->SetText(price ? std::to_string(*price) : std::string("--"));
    }
}

// ===== draws and the battle =====

void UIActivityPVEMatchPanel::OnOpponent(const PveOpponent& opponent) {
    if (platform::ui::Animator* animator = GetUIRef<platform::ui::Animator>("animator")) {
        animator->SetEnabled(true);
        animator->SetTrigger("match");
    }
    // openParam has to follow the draw: when the reveal ends, the scores are computed from
    // openParam.simpleUser, not from the session's opponent.
    openParam.makeUpDatas = opponent.look;
    openParam.opponentName = opponent.name;
    openParam.simpleUser = std::make_shared<::pb::SimpleUser>(opponent.user);
    platform::ui::SetPlainName(GetUIRef<platform::ui::Text>("OpponentName"), opponent.name);
    opponentTexture = CaptureLookPicture(opponent.look).address;
    DressFigure(m_opponentFigure.Tool(), opponent.look);
    // The bars rest in the middle during the reveal, so that the old rival's odds are not seen
    // beside the new figure.
    ResetOdds();
}

void UIActivityPVEMatchPanel::OnrefreshBtnClick() {
    if (m_session != nullptr) {
        m_session->FreeRefresh();
    }
}

void UIActivityPVEMatchPanel::OnCostRefreshBtnClick() {
    if (m_session != nullptr) {
        m_session->PaidRefresh();
    }
}

void UIActivityPVEMatchPanel::OnbattleBtnClick() {
    // The session is tested before anything else: StartBattle gives away both the session and the
    // panel's own server, while m_server keeps its old pointer. The pending flag makes a second
    // press before the next Update do nothing.
    if (m_session == nullptr || m_startPending) {
        return;
    }
    if (m_server == nullptr || m_server->IsOffline()) {
        if (ui::UIManager* manager = Manager()) {
            manager->PromptOffline(true, true);
        }
        return;
    }
    // During a draw or its reveal, and without a rival, the press is ignored without a tip.
    if (m_session->Busy() || !m_session->Opponent()) {
        return;
    }
    activity::PveActivityCtr* pve = Controller();
    if (pve == nullptr || !pve->IsActivityOpen()) {
        ShowTip("ui_activity_notopen");
        return;
    }
    // A picture passed in at opening or taken after a set change is used again; only an empty
    // address needs a new capture.
    if (selfTexture.empty()) {
        selfTexture = CaptureLookPicture(PlayerLook()).address;
    }
    if (ui::UIManager* manager = Manager()) {
        manager->FadeTransition();
    }
    // The start itself waits for the next Update, so that the fade is requested before the panels
    // are closed.
    m_startPending = true;
}

// Called from Update alone, after the button has checked that there is a session with a rival and
// that the battle is open. It does not test m_session again.
void UIActivityPVEMatchPanel::StartBattle() {
    ui::UIManager* manager = Manager();
    // The values are copied before the closes below, and nothing after those closes reads a member
    // of the panel.
    const PveBattleStart start{.addStep = m_odds.addStep,
                               .crowns = resultScore,
                               .selfPicture = selfTexture,
                               .opponentPicture = opponentTexture};
    const PveBattleOdds odds = m_odds;
    const bool suit = playerSuit.suit != nullptr;
    const bool onTheme = playerSuit.onTheme;
    const int32_t crowns = resultScore;
    // The session outlives the panel's close for the entry.
    std::unique_ptr<PveMatchSession> session = std::move(m_session);
    std::unique_ptr<IPveOpponentServer> server = std::move(m_ownServer);
    std::unique_ptr<schema::config::ITableRandom> random = std::move(m_random);
    // Has to come before the closes, since the flying copy is made from a widget of this panel.
    PlayAddStepEffect();
    if (manager != nullptr) {
        manager->CloseAllUIInStack();
        manager->Close(UIName());
    }
    // Entered after the closes, so that CloseAllUIInStack does not run with the level screen
    // already open. Without a manager the closes are skipped and the battle still starts.
    session->StartBattle(start);
    // The two flags are sent as 1 or 0: a full suit that misses the theme of the day ends the
    // record with 1, 0.
    analytics::PostRecord(analytics::kPVPBattleStartEvent, {crowns, odds.addStep, suit ? 1 : 0, onTheme ? 1 : 0});
}

void UIActivityPVEMatchPanel::PlayAddStepEffect() {
    GameObject* steps = ui::RefObject(*this, "AllStepRoot");
    // With no extra moves there is nothing to carry over, and the widget stays as it is.
    if (m_odds.addStep == 0 || steps == nullptr) {
        return;
    }
    // A copy of the extra moves flies on to the level screen's opponent move counter.
    if (ui::FlyManager* flies = ui::FlyManager::Instance()) {
        if (ui::FlyBehaviour* flyer = flies->SpawnFlyer(*steps)) {
            flies->SetPosition(*flyer->GetGameObject(), *steps, nullptr);
            flyer->setFlyTarget = true;
            flyer->tagetMountID = ui::level::UIMatch3Battle::kMoveBonusFlyId;
            flyer->StartFly();
        }
    }
    // Hidden even when no copy could be made; with one, the moves seem to leave the panel instead
    // of being doubled.
    steps->SetActive(false);
}

// Runs when the suit panel reports a change. The player's suit is found again before the scores,
// which depend on it, and the rival stays the same. The picture is taken anew whatever selfTexture
// held, because the battle button would otherwise reuse the one of the old look.
void UIActivityPVEMatchPanel::OnUpdateSuit() {
    DressFigure(m_playerFigure.Tool(), PlayerLook());
    ShowPlayerSuit();
    RefreshMatchScore(openParam.simpleUser.get());
    ui::UIServices::MainScreen().EnableIcon(ui::EUIMainIcon::Diamond, false);
    selfTexture = CaptureLookPicture(PlayerLook()).address;
}

} // namespace orvel::liveops::makeup_battle
