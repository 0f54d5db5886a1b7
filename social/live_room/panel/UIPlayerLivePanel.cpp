/*
 * Drives the live room screen around one shared parameter, op, which describes the room on show
 * and is null until there is one. Opening binds the widgets, subscribes to changes and asks the
 * server for the own room; the reply first updates the controller and then reaches OpenPanel or a
 * lighter refresh, both of which end in the RefreshInfo routine. The own room is rebuilt from the
 * controller's record and the save, while another player's room keeps the values it came with.
 * Update runs the timers that repeat the request and end or start effects. The event and reply
 * handlers therefore check op, and whose room it is, before they change anything.
 */
#include "social/live_room/panel/UIPlayerLivePanel.h"

#include "analytics/records/SocialEvents.h"
#include "liveops/makeup_battle/main/UIActivityPVEPanel.h"
#include "liveops/makeup_battle/shop/SuitSelectPanel.h"
#include "liveops/makeup_battle/tiles/ActivityPveMakeUpItem.h"
#include "platform/core/Time.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/widgets/Slider.h"
#include "schema/config/LiveRoomTables.h"
#include "schema/protocol/ReplyStatus.h"
#include "shop/token/UITokenPurchaseView.h"
#include "social/live_room/LiveRoomPanels.h"
#include "social/live_room/panel/LivePanelServices.h"
#include "social/live_room/panel/UIPlayerLivePanelShared.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"

#include "PBKxPlayer.pb.h"

namespace orvel::social::live_room {

using namespace livepanel;

// ===== registration, analytics =====

void UIPlayerLivePanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIPlayerLivePanel>(std::string(kClassName), "UIBase");
}

void UIPlayerLivePanel::PostLivingRoomEvent(int32_t reason, int32_t value, int64_t value1) {
    auto kind = static_cast<analytics::ELivingRoomReason>(reason);
    // Clamped because a plain cast would wrap a 64-bit value that does not fit the event's 32-bit
    // field.
    int32_t second = static_cast<int32_t>(std::clamp<int64_t>(value1, INT32_MIN, INT32_MAX));
    if (kind == analytics::ELivingRoomReason::LiveStream_Collect) {
        const PlayerLiveCtrl* live = Live();
        // For a collection, value1 is a point in time and is turned into the seconds since then.
        // It starts from the unclamped value1, not from second. Without a controller there is no
        // clock to ask, so the collection time itself stands in for now.
        second = analytics::SocialEvents::CollectSeconds(value1, live != nullptr ? live->NowUnix() : value1);
    }
    analytics::SocialEvents::PostLivingRoomEvent(kind, value, second);
}

// ===== references =====

void UIPlayerLivePanel::InitUIRefs() {
    // OnOpen calls this on every opening. The flag keeps the lookups and, above all, the button
    // bindings below from being made again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    const auto text = [this](std::string_view name) {
        return platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>(name));
    };
    const auto loader = [this](std::string_view name) {
        return platform::ObjectRef<ui::SpriteLoader>(GetUIRef<ui::SpriteLoader>(name));
    };
    const auto object = [this](std::string_view name) {
        // A name may be bound to a game object or to one of its components; in the second case the
        // component's object is taken. A name bound to neither gives an empty reference.
        if (auto* found = GetUIRef<platform::GameObject>(name)) {
            return platform::ObjectRef<platform::GameObject>(found);
        }
        auto* component = GetUIRef<platform::Component>(name);
        return platform::ObjectRef<platform::GameObject>(component != nullptr ? component->GetGameObject() : nullptr);
    };
    title = text("title");
    themeTitle = text("themeTitle");
    rewardNum = text("rewardNum");
    allRewardNum = text("allRewardNum");
    moneyNum = text("moneyNum");
    buff = text("buff");
    styleName = text("styleName");
    styleNameActive = text("styleNameActive");
    buyUse = text("buyUse");
    canClaimTimes = text("canClaimTimes");
    canClaimNums = text("canClaimNums");
    rewardTimeText = text("rewardTimeText");
    boxDetailTitle = text("boxDetailTitle");
    boxDetailContent = text("boxDetailContent");
    buffDetailContent = text("buffDetailContent");
    buffGetDes = text("buffGetDes");
    themeIcon = loader("themeIcon");
    styleIcon = loader("styleIcon");
    suitRare = loader("suitRare");
    liveBuffIcon = loader("liveBuffIcon");
    getBuffSp = loader("getBuffSp");
    buffFlyIcon = loader("buffFly");
    slider = GetUIRef<platform::ui::Slider>("slider");
    themeRoot = object("Theme");
    transition = object("transition");
    styleActive = object("styleActive");
    styleInActive = object("styleInActive");
    claimRoot = object("claimRoot");
    selfBack = object("selfBack");
    otherBack = object("otherBack");
    otherBack1 = object("otherBack1");
    otherBack2 = object("otherBack2");
    collectRoot = object("collectRoot");
    buffRoot = object("buffRoot");
    rewardTime = object("rewardTime");
    liveBox = object("liveBox");
    matchStyle = object("matchStyle");
    recordBtn = object("recordBtn");
    viewBtn = object("viewBtn");
    shopBtn = object("shopBtn");
    claimBtn = object("claimBtn");
    lootBuyBtn = object("lootBuyBtn");
    lootRed = object("lootRed");
    roamRedTips = object("roamRedTips");
    lootStepsBuff = object("lootStepsBuff");
    speedBuff = object("speedBuff");
    liveBuffIconObject = object("liveBuffIcon");
    canRobFx = object("canRobFx");
    ClaimTipFx = object("ClaimTipFx");
    fullCoinFx = object("fullCoinFx");
    buffTipFx = object("buffTipFx");
    fxRoot = object("fxRoot");
    makeupToolRoot = object("makeupToolRoot");
    bubbleRoot = object("bubbleRoot");
    bubbleitem = object("bubbleitem");
    rewardTransform = object("rewardTransform");
    moneyTransform = object("moneyTransform");
    loveFx = object("loveFx");
    grayBtn = object("grayBtn");
    loot = object("loot");
    looted = object("looted");
    boxDetail = object("boxDetail");
    buffDetailRoot = object("buffDetailRoot");
    uiRewardRoot = object("uiRewardRoot");
    itemObj = object("itemObj");
    faceFx = object("faceFx");
    flyIcon = object("flyIcon");
    buffFly = object("buffFly");
    viewRoot = object("viewRoot");
    liveBuffBtn = object("liveBuffBtn");
    viewItem = GetUIRef<UIPlayerLiveViewItem>("viewItem");
    view1Item = GetUIRef<UIPlayerLiveViewItem>("view1Item");
    for (int i = 0; i < 6; ++i) {
        // The names count from 1 and the array from 0: increaseFx[0] is "increaseFx1" and
        // increaseFx[5] is "increaseFx6".
        increaseFx[i] = object(fmt::format("increaseFx{}", i + 1));
    }
    BindButton("closeBtn", [this] { OncloseBtnClick(); });
    BindButton("recordBtn", [this] { OnrecordBtnClick(); });
    BindButton("styleInActive", [this] { OnmakeupBtnClick(); });
    BindButton("viewBtn", [this] { OnviewBtnClick(); });
    BindButton("claimBtn", [this] { OnclaimBtnClick(); });
    BindButton("shopBtn", [this] { OnshopBtnClick(); });
    BindButton("viewRoot", [this] { OnviewRootClick(); });
    BindButton("getRewardBtn", [this] { OngetRewardBtnClick(); });
    BindButton("infoBtn", [this] { OninfoBtnClick(); });
    BindButton("makeupCoinGet", [this] { OnmakeupCoinGetClick(); });
    BindButton("makeupCoinBuy", [this] { OnmakeupCoinBuyClick(); });
    BindButton("lootBuyBtn", [this] { OnlootBuyBtnClick(); });
    BindButton("liveBuffBtn", [this] { OnliveBuffBtnClick(); });
    BindButton("liveBox", [this] { OnliveBoxClick(); });
    BindButton("tapContinue", [this] { OntapContinueClick(); });
    BindButton("suitRareTipsBtn", [this] { OnsuitRareTipsBtnClick(); });
    BindButton("suitStyleTipsBtn", [this] { OnsuitStyleTipsBtnClick(); });
    BindButton("speedBuffTipsBtn", [this] { OnspeedBuffTipsBtnClick(); });
}

// ===== opening =====

bool UIPlayerLivePanel::IsSelfRoom() const {
    // Also false while no room is on show or no player data exists. A negative answer alone does
    // not prove that another player's room is open, which is why OncloseBtnClick tests op as well.
    player::PlayerData* player = Player();
    return op != nullptr && player != nullptr && op->liveOwnerID == player->UserId();
}

// Prepares the screen but does not call UIBase::OnOpen; OpenPanel does that once there is a room
// to show. References must be resolved first, since the lines below already hide objects through
// them.
void UIPlayerLivePanel::OnOpen() {
    InitUIRefs();
    LivingRoomTimer = GetTime().ScaledTime();
    // OnClose drops the suit subscription but keeps this one until OnDestroy, so a second opening
    // finds it active and must not subscribe again.
    if (player::PlayerData* player = Player(); player != nullptr && !m_moneySubscription.Active()) {
        m_moneySubscription = player->OnMakeUpMoneyChanged.Subscribe([this](int32_t, int32_t) { UpdateMoneyNum(); });
    }
    if (!m_suitSubscription.Active()) {
        m_suitSubscription =
            liveops::makeup_battle::SuitSelectPanel::OnUpdateSuit.Subscribe([this] { OnUpdateSuit(); });
    }
    // Built once and kept over later openings. Without the table it is made from an empty one, and
    // a draw then returns the level number as the move count.
    if (!m_robSteps) {
        const auto* steps = Table<cfg::PveLevelConfigs>();
        m_robSteps.emplace(steps != nullptr ? *steps : cfg::PveLevelConfigs());
    }
    HideRecords();
    SetActive(uiRewardRoot, false);
    SetActive(transition, false);
    // Back from a rob level: the room handed to it, with the level's result written in.
    std::shared_ptr<OpenParam> back;
    // The pointer form of any_cast gives null for a parameter of another type instead of throwing,
    // so such a parameter is simply passed over.
    if (const auto* given = std::any_cast<std::shared_ptr<ui::level::LiveRoomOpenParam>>(&Param())) {
        std::shared_ptr<OpenParam> kept = s_robbedRoom.lock();
        // The parameter arrives as a pointer to the base type. Comparing it with the remembered
        // room proves that it is the same object, and the kept pointer then supplies the full
        // OpenParam without a downcast. If the weak pointer has expired, there is nothing to bring
        // back.
        if (kept != nullptr && kept.get() == given->get()) {
            back = std::move(kept);
        }
    }
    if (back != nullptr) {
        OpenPanel(std::move(back));
    }
    // Sent even when a robbed room was just restored. The reply then updates the controller, while
    // OnLiveStreamingData leaves the restored room on show.
    RequestLiveStreamingData();
}

void UIPlayerLivePanel::OnClose() {
    if (PlayerLiveCtrl* live = Live()) {
        live->UpdateLivingRoomTips();
    }
    m_suitSubscription.Reset();
    UIBase::OnClose();
}

void UIPlayerLivePanel::OnDestroy() {
    // Both callbacks capture this, so the subscriptions must end before the panel does. The suit
    // subscription may already be reset by OnClose.
    m_suitSubscription.Reset();
    m_moneySubscription.Reset();
    if (m_figure) {
        m_figure->Return();
    }
    m_sequence.Kill();
    UIBase::OnDestroy();
}

void UIPlayerLivePanel::RequestLiveStreamingData() {
    ILiveRoomServer* server = LivePanelServices::Server();
    if (server == nullptr) {
        log::Warning("[Live] no live room server: the room record is not asked for");
        if (op == nullptr) {
            OpenPanel(OwnRoomParam());
        }
        return;
    }
    // The reply can arrive after the panel is gone, so the callbacks hold an ObjectRef and look it
    // up again instead of capturing this.
    platform::ObjectRef<UIPlayerLivePanel> self(this);
    (void)server->GetRoomData(
        false,
        [self](const std::string& error) {
            log::Warning("GetLiveStreamingDataRequest  error :{}", error);
            // Nothing shown yet: the own room as the save knows it, rather than a screen that never opens.
            if (UIPlayerLivePanel* panel = self.Get(); panel != nullptr && panel->op == nullptr) {
                panel->OpenPanel(panel->OwnRoomParam());
            }
        },
        [self](const pb::GetLiveStreamingDataReply& reply) {
            PlayerLiveCtrl* live = Live();
            if (live != nullptr && schema::protocol::ReplySucceeded(reply)) {
                // The record goes in before the panel hears of the reply, because
                // OnLiveStreamingData builds the own room from the controller and would otherwise
                // show the old numbers. This step does not depend on the panel still existing.
                live->Room().ApplyRoomData(reply);
                live->UpdateLivingRoomTips();
            }
            if (UIPlayerLivePanel* panel = self.Get()) {
                panel->OnLiveStreamingData(reply);
            }
        });
}

void UIPlayerLivePanel::OnLiveStreamingData(const pb::GetLiveStreamingDataReply& reply) {
    const bool refused = !schema::protocol::ReplySucceeded(reply);
    if (refused) {
        if (ui::UIManager* manager = Manager()) {
            // Shows the reply's own error code, or -1 when it carries none. A refusal does not end
            // the method: the first opening below still has to happen.
            manager->ShowErrCode(schema::protocol::ReplyCode(reply).value_or(-1));
        }
    }
    if (op == nullptr) {
        // The first record, or without one the own room as the save knows it.
        OpenPanel(OwnRoomParam());
        return;
    }
    // A refresh of the own room while it is on show; a room handed back by a rob level stays.
    if (!refused && IsSelfRoom() && !lockPanel) {
        // The right side runs first, so OwnRoomParam still sees the old op and can carry its suit
        // over. RateOutfit then gets false: this data has just arrived, and a changed suit must
        // not trigger another request straight away.
        op = OwnRoomParam();
        RateOutfit(false);
        StartRoutine(RefreshInfo(false, false));
    }
}

// Builds a new parameter from whatever is available. Player, record, save and controller are
// checked separately, and a missing source leaves the defaults of its fields: without a record the
// capacity stays 0, which the fill rules accept. It reads op but does not change it, so the caller
// has to store the result.
std::shared_ptr<UIPlayerLivePanel::OpenParam> UIPlayerLivePanel::OwnRoomParam() const {
    auto param = std::make_shared<OpenParam>();
    player::PlayerData* player = Player();
    const PlayerLiveCtrl* live = Live();
    const pb::LiveStream* room = live != nullptr ? live->playerLiveRoomData() : nullptr;
    const cfg::PBKxPlayer* save = Save();
    const int32_t gathered = save != nullptr ? save->livedata().livecoins() : 0;
    if (player != nullptr) {
        param->liveOwnerID = player->UserId();
        param->liveOwnerName = player->UserName();
    }
    // The counter takes the gathered coins from the save, not the record's score. The score goes
    // into bubbleCoins below, together with the same gathered amount.
    param->increaseCoins = gathered;
    if (room != nullptr) {
        param->bubbleCoins = static_cast<int32_t>(sc::LiveRoomBubbleCoins(true, room->score(), gathered));
        param->maxCoins = room->maxscore();
        param->canRobCoins = room->attacktimes();
        param->beAttackedCoins = room->beattackscores();
        param->dt = room->lasttakentime();
    }
    if (live != nullptr) {
        param->ownerMakeups = live->LiveOutfit();
        std::tie(param->suitID, param->buffLv) = live->GetPlayerMakeUpSuit(param->ownerMakeups);
    }
    // Keep the shown suit so that a refresh after an outfit change still refreshes at once.
    if (op != nullptr && IsSelfRoom()) {
        param->suitID = op->suitID;
        param->buffLv = op->buffLv;
    }
    return param;
}

// Puts a room on show, replacing the one before it. The order matters: op is set first because the
// steps after it read it, the outfit is updated before it is rated, and the rating is done before
// RefreshInfo starts.
void UIPlayerLivePanel::OpenPanel(std::shared_ptr<OpenParam> openParam) {
    const bool first = op == nullptr;
    op = std::move(openParam);
    // The base opening runs only when the first room arrives; replacing a room that is already on
    // show must not repeat it.
    if (first) {
        UIBase::OnOpen();
    }
    HideRecords();
    LivingRoomTimer = GetTime().ScaledTime();
    if (IsSelfRoom()) {
        if (const PlayerLiveCtrl* live = Live()) {
            // The outfit in the parameter may be older than the one worn now, so the own room
            // takes it from the controller again. Another player's room keeps the look it came
            // with.
            op->ownerMakeups = live->LiveOutfit();
        }
    }
    RateOutfit(true);
    ShowTheme();
    StartRoutine(RefreshInfo(true, false));
}

// Recomputes suit and buff level from op->ownerMakeups, for the own room only. With
// refreshOnChange, a suit other than the stored one also brings the next server request forward.
void UIPlayerLivePanel::RateOutfit(bool refreshOnChange) {
    const PlayerLiveCtrl* live = Live();
    if (live == nullptr || op == nullptr || !IsSelfRoom()) {
        return;
    }
    const auto [suitId, buffLv] = live->GetPlayerMakeUpSuit(op->ownerMakeups);
    if (refreshOnChange && suitId != op->suitID) {
        // Update tests for more than 60 before it adds the frame time. A timer at exactly 60
        // passes one frame, grows to about 60.02, and the request goes out on the frame after.
        refreshTimer = kUpdateDataFre;
    }
    op->suitID = suitId;
    op->buffLv = buffLv;
}

void UIPlayerLivePanel::ShowTheme() {
    const PlayerLiveCtrl* live = Live();
    const cfg::SuitThemeItem* theme = live != nullptr ? live->FindTheme(live->themeId) : nullptr;
    // No theme of the day known: no theme badge rather than the prefab's placeholder.
    SetActive(themeRoot, theme != nullptr);
    if (theme == nullptr) {
        return;
    }
    SetKey(themeTitle, theme->name());
    if (ui::SpriteLoader* icon = themeIcon.Get()) {
        icon->Load("Live/" + theme->pve_icon());
    }
}

void UIPlayerLivePanel::OnUpdateSuit() {
    if (op == nullptr || !IsSelfRoom()) {
        return;
    }
    if (const PlayerLiveCtrl* live = Live()) {
        // Must come before RateOutfit, which rates op->ownerMakeups and would otherwise find the
        // old suit unchanged.
        op->ownerMakeups = live->LiveOutfit();
    }
    RateOutfit(true);
    ShowTheme();
    StartRoutine(RefreshInfo(true, false));
}

void UIPlayerLivePanel::UpdateMoneyNum() {
    SetText(moneyNum, Plain(LiveCoinCount()));
}

// ===== the frame =====

void UIPlayerLivePanel::Update() {
    UIBase::Update();
    // Frames can pass between opening and the server's reply; until a room is set, no timer runs.
    if (op == nullptr) {
        return;
    }
    const auto dt = static_cast<float>(GetTime().DeltaTime());
    // The refresh and emoji timers stand still while another player's room is on show and go on
    // from the same values afterwards.
    if (IsSelfRoom()) {
        if (refreshTimer > kUpdateDataFre) {
            refreshTimer = 0.0f;
            RequestLiveStreamingData();
        }
        refreshTimer += dt;
        if (PlayerLiveCtrl* live = Live()) {
            live->showedEmojiTime -= dt;
            // The time left lives in the controller and keeps falling below zero. Clearing
            // showedEmoji makes this branch run once per emoji instead of on every later frame.
            if (live->showedEmojiTime <= 0.0f && emojiFX.Get() != nullptr && !live->showedEmoji.empty()) {
                live->showedEmoji.clear();
                HideEmoji();
            }
        }
    }
    // loveFxSpeed is used as an interval in seconds: at its initial 10 the effect starts about
    // every 10 seconds, and a larger value makes it rarer. Zero or less switches it off.
    if (loveFxSpeed > 0.0f) {
        loveFxTimer += dt;
        if (loveFxTimer > loveFxSpeed) {
            loveFxTimer = 0.0f;
            StartRoutine(LoveFxRoutine());
        }
    }
}

// ===== closing and the own room =====

void UIPlayerLivePanel::OncloseBtnClick() {
    // In another player's room the close button leads back to the own room; only from there does
    // it close the screen.
    if (op != nullptr && !IsSelfRoom()) {
        BackToOwnRoom();
        return;
    }
    if (PlayerLiveCtrl* live = Live()) {
        const auto stay = static_cast<float>(GetTime().ScaledTime() - LivingRoomTimer);
        // The panel's LivingRoomTimer is a start time, the controller's a duration. The controller
        // keeps the longest stay: after 40 seconds, a stay of 25 leaves 40. OpenPanel restarts the
        // panel's value, so the stay counts from the last room opened through it.
        live->LivingRoomTimer = std::max(live->LivingRoomTimer, stay);
    }
    Close();
}

void UIPlayerLivePanel::BackToOwnRoom() {
    // While the panel is locked the request is dropped, not queued, so the player has to press
    // again later.
    if (lockPanel) {
        return;
    }
    const PlayerLiveCtrl* live = Live();
    // Without a record there is no own room to return to, so the whole screen closes instead.
    if (live == nullptr || live->playerLiveRoomData() == nullptr) {
        Close();
        return;
    }
    // With op null, OwnRoomParam does not carry a shown suit over, and the suit comes from the
    // player's current outfit.
    op.reset();
    op = OwnRoomParam();
    RateOutfit(false);
    HideEmoji();
    ResetBubbles();
    StartRoutine(RefreshInfo(true, true));
    // Brings the next server request forward, since no record was requested by the timer during
    // the visit.
    refreshTimer = kUpdateDataFre;
}

// ===== tips, buttons =====

void UIPlayerLivePanel::ShowTip(std::string_view key) {
    if (ui::UIManager* manager = Manager()) {
        manager->ShowTip(platform::l10n::LocalizedString("Match3", std::string(key)));
    }
}

void UIPlayerLivePanel::OninfoBtnClick() {
    if (ui::UIManager* manager = Manager()) {
        manager->Open(kDescPanel, {});
    }
}

void UIPlayerLivePanel::OnmakeupBtnClick() {
    if (op == nullptr) {
        return;
    }
    if (ui::UIManager* manager = Manager()) {
        // Hands over the outfit of the room on show. A change made there comes back through
        // OnUpdateSuit.
        manager->Open(kSuitSelectPanel, liveops::makeup_battle::SuitSelectPanel::OpenParam{
                                            .SourceType = liveops::makeup_battle::SuitSelectPanel::SourceType::Live,
                                            .LivestreamScoreData = op->ownerMakeups});
    }
}

void UIPlayerLivePanel::OnsuitRareTipsBtnClick() {
    ShowTip("Live_BuffTips1");
}

void UIPlayerLivePanel::OnsuitStyleTipsBtnClick() {
    ShowTip(isMatchTheme ? "Live_BuffTips2" : "Live_BuffTips3");
}

void UIPlayerLivePanel::OnspeedBuffTipsBtnClick() {
    ShowTip("Live_BuffTips4");
}

void UIPlayerLivePanel::OnshopBtnClick() {
    const auto* configs = Table<cfg::PveConfigs>();
    // The shop id comes from the first row; with no table or an empty one the button does nothing.
    const cfg::PveDataConfig* row = configs != nullptr && configs->configs_size() > 0 ? &configs->configs(0) : nullptr;
    if (row == nullptr) {
        return;
    }
    if (ui::UIManager* manager = Manager()) {
        manager->Push(kShopPanel, liveops::makeup_battle::PveShopOpenRequest{.shopid = row->shopid(), .suitID = 0});
    }
}

void UIPlayerLivePanel::OnmakeupCoinGetClick() {
    if (ui::UIManager* manager = Manager()) {
        manager->Open(kMakeUpMoneyPanel, {});
    }
}

void UIPlayerLivePanel::OnmakeupCoinBuyClick() {
    // The view is opened with an empty parameter, so its setup for the makeup token has to be done
    // beforehand.
    shop::UITokenPurchaseView::SetupMakeupToken();
    if (ui::UIManager* manager = Manager()) {
        manager->Open(shop::UITokenPurchaseView::kUIName, {});
    }
}

void UIPlayerLivePanel::OnliveBoxClick() {
    isBoxOpen = !isBoxOpen;
    SetActive(boxDetail, isBoxOpen);
}

void UIPlayerLivePanel::OnliveBuffBtnClick() {
    const int32_t buffType = ActiveBuff();
    const cfg::FarmingRewardItem* settings = Settings();
    // Leaves before the toggle, so a press without an active buff does not change the open state.
    if (buffType <= 0) {
        return;
    }
    buffDetailOpen = !buffDetailOpen;
    if (settings != nullptr) {
        const std::string key(sc::LiveBuffDescription(*settings, buffType));
        SetText(buffDetailContent, Localize(key, key));
    }
    SetActive(buffDetailRoot, buffDetailOpen);
}

// ===== time until full =====

void UIPlayerLivePanel::RefreshTime() {
    // Reads the controller's record of the own room and not op, so these texts do not depend on
    // which room is on show.
    const PlayerLiveCtrl* live = Live();
    const pb::LiveStream* room = live != nullptr ? live->playerLiveRoomData() : nullptr;
    if (room == nullptr) {
        return;
    }
    std::optional<int64_t> buffLeft;
    if (live->buffType() == static_cast<int32_t>(LiveBuffType::BuffSpeed)) {
        // Set only for the speed buff. It turns negative once the buff has run out; LiveTimeToFull
        // takes that as 0 seconds left and counts all coins at scoreSpeedNoBuff.
        buffLeft = room->buffgettime() + PlayerLiveCtrl::kBuffSeconds - live->NowUnix();
    }
    const TimeToFull left =
        LiveTimeToFull(static_cast<int64_t>(room->maxscore()) - room->score(), scoreSpeed, scoreSpeedNoBuff, buffLeft);
    SetText(rewardTimeText,
            left.seconds ? schema::protocol::FullCountdownText(*left.seconds) : Localize("UI_Common_Full", "full"));
    const platform::l10n::FormatArg hours[] = {left.hours};
    const platform::l10n::FormatArg gained[] = {room->hasbufftoday()};
    SetText(boxDetailTitle,
            ui::Match3Text(room->hasbufftoday() < 1 ? "UI_Tooltips_LiveBuff1" : "UI_Tooltips_LiveBuff", hours));
    SetText(boxDetailContent, ui::Match3Text("UI_Tooltips_LiveBuffGained", gained));
}

} // namespace orvel::social::live_room
