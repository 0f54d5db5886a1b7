#include "social/live_room/panel/UIPlayerLivePanel.h"

#include "analytics/records/SocialEvents.h"
#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "liveops/makeup_battle/main/UIActivityPVEPanel.h"
#include "liveops/makeup_battle/shop/SuitSelectPanel.h"
#include "liveops/makeup_battle/tiles/ActivityPveMakeUpItem.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/AnimationClip.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/PlainText.h"
#include "player/PlayerData.h"
#include "schema/config/LiveRoomTables.h"
#include "schema/config/MakeUpTables.h"
#include "schema/config/PveTables.h"
#include "schema/player/LiveRoomRecord.h"
#include "schema/protocol/ReplyStatus.h"
#include "sdk/core/SDKTypes.h"
#include "shell/config/ConfigManager.h"
#include "shell/time/TimeManager.h"
#include "shop/token/UITokenPurchaseView.h"
#include "social/live_room/LiveRoomPanels.h"
#include "social/live_room/PlayerLiveCtrl.h"
#include "social/live_room/panel/LivePanelServices.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/anim/UIFlyAnimation.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/counters/DoTweenExtension.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/prompts/UIKxMakeSurePanel.h"
#include "ui/framework/reward/CommonRewardItem.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelText.h"

#include "PBKxPve.pb.h"
#include "PBKxTask.pb.h"
#include "PBLive.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvel::social::live_room {

namespace cfg = ::Orvel::Match3::Config;
namespace log = platform::log;
namespace sc = schema::config;
using schema::protocol::LiveBuff;
using ui::level::SetActive;
using ui::level::SetText;

namespace {

constexpr float kMoneyAnchorX = -133.0f;
constexpr float kCollectFlyAnchorY = -66.0f;
constexpr float kReturnFlyAnchorY = -63.0f;
constexpr float kEmojiSeconds = 120.0f;
constexpr float kRewardRevealSeconds = 2.0f;
// The rob level's moves while the MoreSteps buff runs.
constexpr int32_t kMoreStepsMoves = 99;
// "Free" rob attempts a day; the counter shows how many of them are left.
constexpr int32_t kFreeRobs = schema::protocol::kLiveRobAttemptsPerDay;

player::PlayerData* Player() {
    return ui::UIServices::Player();
}

PlayerLiveCtrl* Live() {
    player::PlayerData* player = Player();
    return player != nullptr ? PlayerLiveCtrl::Of(*player) : nullptr;
}

template <class T> const T* Table() {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    return configs != nullptr ? configs->Get<T>() : nullptr;
}

cfg::PBKxPlayer* Save() {
    player::PlayerData* player = Player();
    return player != nullptr ? player->Data() : nullptr;
}

const cfg::FarmingRewardItem* Settings() {
    const PlayerLiveCtrl* live = Live();
    return live != nullptr ? live->liveRewardConfig : nullptr;
}

int32_t ActiveBuff() {
    const PlayerLiveCtrl* live = Live();
    return live != nullptr ? live->buffType() : 0;
}

int32_t OwnAttackTimes() {
    const PlayerLiveCtrl* live = Live();
    const pb::LiveStream* room = live != nullptr ? live->playerLiveRoomData() : nullptr;
    return room != nullptr ? room->attacktimes() : 0;
}

bool VisitingOpen() {
    const PlayerLiveCtrl* live = Live();
    return live != nullptr && live->IsUnLockRoam();
}

int32_t LiveCoinItem() {
    const cfg::FarmingRewardItem* settings = Settings();
    return settings != nullptr ? settings->farmingreward() : 0;
}

int32_t LiveCoinCount() {
    player::PlayerData* player = Player();
    const int32_t item = LiveCoinItem();
    return player != nullptr && item != 0 ? player->GetProp(item) : 0;
}

// The "Match3" text of `key`; `fallback` when the table lacks it.
std::string Localize(std::string_view key, std::string_view fallback) {
    std::string text = ui::level::Match3Text(key);
    return text.empty() || text == key ? std::string(fallback) : text;
}

void SetKey(const platform::ObjectRef<platform::ui::Text>& text, std::string_view key) {
    ui::level::SetKey(text, key);
}

void SetLocalPosition(platform::GameObject* object, platform::ui::Vector3 position) {
    if (auto* transform = object != nullptr ? object->GetComponent<platform::ui::Transform>() : nullptr) {
        transform->SetLocalPosition(position);
    }
}

void SetAnchored(platform::GameObject* object, float x, float y) {
    if (auto* rect = platform::ui::RectTransform::Of(object)) {
        rect->SetAnchoredPosition({x, y});
    }
}

void SetFly(ui::UIFlyAnimation& fly, float percent) {
    fly.m_Percent = percent;
    fly.OnDidApplyAnimationProperties();
}

std::string Plain(int64_t value) {
    return std::to_string(value);
}

// The "Match3" text of `key` with its numbered variables "{1}", "{2}", ... replaced by `values` in order.
std::string NumberedText(std::string_view key, std::string_view fallback, std::initializer_list<std::string> values) {
    std::string text = Localize(key, fallback);
    int index = 1;
    for (const std::string& value : values) {
        const std::string mark = fmt::format("{{{}}}", index++);
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}

} // namespace

// ===== registration, analytics =====

void UIPlayerLivePanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIPlayerLivePanel>(std::string(kClassName), "UIBase");
}

void UIPlayerLivePanel::PostLivingRoomEvent(int32_t reason, int32_t value, int64_t value1) {
    auto kind = static_cast<analytics::ELivingRoomReason>(reason);
    int32_t second = static_cast<int32_t>(std::clamp<int64_t>(value1, INT32_MIN, INT32_MAX));
    if (kind == analytics::ELivingRoomReason::LiveStream_Collect) {
        const PlayerLiveCtrl* live = Live();
        second = analytics::SocialEvents::CollectSeconds(value1, live != nullptr ? live->NowUnix() : value1);
    }
    analytics::SocialEvents::PostLivingRoomEvent(kind, value, second);
}

// ===== references =====

void UIPlayerLivePanel::InitUIRefs() {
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
    player::PlayerData* player = Player();
    return op != nullptr && player != nullptr && op->liveOwnerID == player->UserId();
}

void UIPlayerLivePanel::OnOpen() {
    InitUIRefs();
    LivingRoomTimer = GetTime().ScaledTime();
    if (player::PlayerData* player = Player(); player != nullptr && m_moneySubscription == 0) {
        m_moneySubscription = player->OnMakeUpMoneyChanged.Add([this](int32_t, int32_t) { UpdateMoneyNum(); });
    }
    if (m_suitSubscription == 0) {
        m_suitSubscription = liveops::makeup_battle::SuitSelectPanel::OnUpdateSuit.Add([this] { OnUpdateSuit(); });
    }
    if (!m_robSteps) {
        const auto* steps = Table<cfg::PveLevelConfigs>();
        m_robSteps.emplace(steps != nullptr ? *steps : cfg::PveLevelConfigs());
    }
    HideRecords();
    SetActive(uiRewardRoot, false);
    SetActive(transition, false);
    // Back from a rob level: the room handed to it, with the level's result written in.
    std::shared_ptr<OpenParam> back;
    if (const auto* given = std::any_cast<std::shared_ptr<ui::level::LiveRoomOpenParam>>(&Param())) {
        std::shared_ptr<OpenParam> kept = s_robbedRoom.lock();
        if (kept != nullptr && kept.get() == given->get()) {
            back = std::move(kept);
        }
    }
    if (back != nullptr) {
        OpenPanel(std::move(back));
    }
    RequestLiveStreamingData();
}

void UIPlayerLivePanel::OnClose() {
    if (PlayerLiveCtrl* live = Live()) {
        live->UpdateLivingRoomTips();
    }
    if (m_suitSubscription != 0) {
        liveops::makeup_battle::SuitSelectPanel::OnUpdateSuit.Remove(m_suitSubscription);
        m_suitSubscription = 0;
    }
    UIBase::OnClose();
}

void UIPlayerLivePanel::OnDestroy() {
    if (m_suitSubscription != 0) {
        liveops::makeup_battle::SuitSelectPanel::OnUpdateSuit.Remove(m_suitSubscription);
        m_suitSubscription = 0;
    }
    if (player::PlayerData* player = Player(); player != nullptr && m_moneySubscription != 0) {
        player->OnMakeUpMoneyChanged.Remove(m_moneySubscription);
    }
    m_moneySubscription = 0;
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
        op = OwnRoomParam();
        RateOutfit(false);
        StartRoutine(RefreshInfo(false, false));
    }
}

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

void UIPlayerLivePanel::OpenPanel(std::shared_ptr<OpenParam> openParam) {
    const bool first = op == nullptr;
    op = std::move(openParam);
    if (first) {
        UIBase::OnOpen();
    }
    HideRecords();
    LivingRoomTimer = GetTime().ScaledTime();
    if (IsSelfRoom()) {
        if (const PlayerLiveCtrl* live = Live()) {
            op->ownerMakeups = live->LiveOutfit();
        }
    }
    RateOutfit(true);
    ShowTheme();
    StartRoutine(RefreshInfo(true, false));
}

void UIPlayerLivePanel::RateOutfit(bool refreshOnChange) {
    const PlayerLiveCtrl* live = Live();
    if (live == nullptr || op == nullptr || !IsSelfRoom()) {
        return;
    }
    const auto [suitId, buffLv] = live->GetPlayerMakeUpSuit(op->ownerMakeups);
    if (refreshOnChange && suitId != op->suitID) {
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
    if (op == nullptr) {
        return;
    }
    const auto dt = static_cast<float>(GetTime().DeltaTime());
    if (IsSelfRoom()) {
        if (refreshTimer > kUpdateDataFre) {
            refreshTimer = 0.0f;
            RequestLiveStreamingData();
        }
        refreshTimer += dt;
        if (PlayerLiveCtrl* live = Live()) {
            live->showedEmojiTime -= dt;
            if (live->showedEmojiTime <= 0.0f && emojiFX.Get() != nullptr && !live->showedEmoji.empty()) {
                live->showedEmoji.clear();
                HideEmoji();
            }
        }
    }
    if (loveFxSpeed > 0.0f) {
        loveFxTimer += dt;
        if (loveFxTimer > loveFxSpeed) {
            loveFxTimer = 0.0f;
            StartRoutine(LoveFxRoutine());
        }
    }
}

// ===== the room view =====

platform::Routine UIPlayerLivePanel::RefreshInfo(bool reRandom, bool anima) {
    if (anima) {
        SetActive(transition, true);
        co_await platform::Seconds{0.5};
    }
    if (op == nullptr) {
        co_return;
    }
    const bool isSelf = IsSelfRoom();
    platform::ui::SetPlainText(title, NumberedText("Live_Title", "{1}", {op->liveOwnerName})); // the owner's name
    RefreshSuitSpeed(isSelf);
    RefreshView(isSelf);
    MakeUp();
    RefreshCoinInfos();
    if (isSelf) {
        RefreshTime();
        if (VisitingOpen()) {
            StartRoutine(TryPopRobRecord());
        }
    }
    TryRefreshBubble(reRandom);
    StartRoutine(LoveFxRoutine());
    if (anima) {
        co_await platform::Seconds{0.6};
        SetActive(transition, false);
    }
    if (op != nullptr && op->robed > 0 && !IsSelfRoom()) {
        StartRoutine(PlayEmojiAnima());
    }
    co_await platform::NextFrame{};
    ReportShown();
}

void UIPlayerLivePanel::ReportShown() const {
    if (op == nullptr) {
        return;
    }
    // For the scripts that tap by the log.
    const auto at = [](const platform::ObjectRef<platform::GameObject>& object) {
        platform::GameObject* shown = object.Get();
        return shown != nullptr && shown->IsActiveInHierarchy() ? platform::ui::WindowPosition(*shown)
                                                                : std::string("off screen");
    };
    const auto atPath = [this](std::string_view path) {
        const platform::GameObject* shown = GetGameObject()->Find(path);
        return shown != nullptr && shown->IsActiveInHierarchy() ? platform::ui::WindowPosition(*shown)
                                                                : std::string("off screen");
    };
    const std::string closeAt = atPath("Root/closeBtn");
    if (IsSelfRoom()) {
        log::Info("[UI] live room shown: own room, {} coins, {} bubbles, viewBtn {}, getRewardBtn {}, closeBtn {}",
                  op->increaseCoins, flys.size(), at(viewBtn), atPath("Root/collectRoot/getRewardBtn"), closeAt);
    } else {
        log::Info("[UI] live room shown: visited {}, robed {}, claimBtn {}, viewBtn {}, closeBtn {}", op->liveOwnerName,
                  op->robed, at(claimBtn), at(viewBtn), closeAt);
    }
}

void UIPlayerLivePanel::RefreshSuitSpeed(bool isSelf) {
    const PlayerLiveCtrl* live = Live();
    const auto* suits = Table<cfg::PBKxMakeUpSuits>();
    suitItem = op->suitID != 0 && suits != nullptr ? sc::FindSuit(*suits, op->suitID) : nullptr;
    const int32_t themeId = live != nullptr ? live->themeId : 0;
    isMatchTheme = suitItem != nullptr && sc::SuitFitsTheme(*suitItem, themeId);
    SetActive(styleActive, isMatchTheme);
    SetActive(styleInActive, !isMatchTheme);
    const bool speed = isSelf && ActiveBuff() == static_cast<int32_t>(LiveBuffType::BuffSpeed);
    const int32_t rare = suitItem != nullptr ? suitItem->rare() : 0;
    const cfg::FarmingRewardItem* settings = Settings();
    scoreSpeed = settings != nullptr ? sc::LiveRoomSpeedBonus(*settings, speed, isMatchTheme, rare) : (speed ? 100 : 0);
    scoreSpeedNoBuff = settings != nullptr ? sc::LiveRoomSpeedBonus(*settings, false, isMatchTheme, rare) : 0;
    if (const cfg::SuitThemeItem* theme = live != nullptr ? live->FindTheme(themeId) : nullptr) {
        if (ui::SpriteLoader* icon = styleIcon.Get()) {
            icon->Load("Live/" + (isMatchTheme ? theme->icon() : theme->empty_icon()));
        }
    }
    const std::string styleText = isMatchTheme ? Localize("Theme_Yes", "Themed") : Localize("Theme_No", "Theme_No");
    SetText(styleName, styleText);
    SetText(styleNameActive, styleText);
    if (ui::SpriteLoader* rarity = suitRare.Get()) {
        rarity->Load(rare > 0 ? fmt::format("Makeup/SquareLv{}", rare) : std::string("Live/SquareNA"));
    }
    SetActive(increaseFx[0], scoreSpeed == 0);
    for (int r = 1; r <= 4; ++r) {
        SetActive(increaseFx[r], !isMatchTheme && rare == r);
    }
    SetActive(increaseFx[5], isMatchTheme);
    SetText(buff, fmt::format("+{}%", scoreSpeed));
    SetActive(buffTipFx, scoreSpeed > 0);
}

void UIPlayerLivePanel::RefreshView(bool isSelf) {
    const bool roam = VisitingOpen();
    const int32_t attacks = OwnAttackTimes();
    const int32_t buffType = ActiveBuff();
    SetActive(recordBtn, isSelf && roam);
    SetActive(claimRoot, !isSelf);
    for (const auto* own : {&shopBtn, &selfBack, &collectRoot, &buffRoot, &rewardTime, &liveBox, &matchStyle}) {
        SetActive(*own, isSelf);
    }
    const int32_t back = isSelf ? -1 : LivePanelServices::Random().Range(0, 3);
    SetActive(otherBack, back == 0);
    SetActive(otherBack1, back == 1);
    SetActive(otherBack2, back == 2);
    SetActive(viewBtn, roam);
    // The rob buttons belong to another player's room.
    SetActive(lootBuyBtn, !isSelf && attacks >= kFreeRobs);
    SetActive(claimBtn, !isSelf && attacks < kFreeRobs);
    SetActive(lootRed, attacks <= kFreeRobs - 1 && op->robed == 0);
    SetActive(roamRedTips, isSelf && attacks < kFreeRobs);
    SetActive(lootStepsBuff, !isSelf && buffType == static_cast<int32_t>(LiveBuffType::MoreSteps));
    SetActive(speedBuff, isSelf && buffType == static_cast<int32_t>(LiveBuffType::BuffSpeed));
    RefreshBuffIcon();
    SetText(buyUse, Plain(GetBuyLootTimesPrice()));
    if (!isSelf) {
        RefreshLiveRoomRobNums(op->canRobCoins);
    }
    RefreshFxShow();
}

void UIPlayerLivePanel::RefreshBuffIcon() {
    const int32_t buffType = ActiveBuff();
    const bool shown = IsSelfRoom() && buffType > 0;
    SetActive(liveBuffIconObject, shown);
    const cfg::FarmingRewardItem* settings = Settings();
    if (shown && settings != nullptr && liveBuffIcon.Get() != nullptr) {
        liveBuffIcon->Load("Live/" + std::string(sc::LiveBuffIcon(*settings, buffType)));
    }
}

void UIPlayerLivePanel::RefreshFxShow() {
    const FillEffects fx = FillEffectsOf(op->increaseCoins, op->maxCoins, op->robed, OwnAttackTimes());
    SetActive(canRobFx, fx.canRob);
    SetActive(ClaimTipFx, fx.claimTip);
    SetActive(fullCoinFx, fx.full);
    SetActive(curShowFx, false);
    curShowFx = nullptr;
    const auto* effects = Table<cfg::GiftEffect>();
    if (effects == nullptr || op->maxCoins <= 0) {
        return;
    }
    const std::optional<std::string> effect =
        sc::LiveRoomFillEffect(*effects, sc::LiveRoomFillPercent(op->increaseCoins, op->maxCoins));
    if (effect && !effect->empty()) {
        if (platform::GameObject* shown = GetEffectByName(*effect)) {
            shown->SetActive(true);
            curShowFx = shown;
        }
    }
}

platform::GameObject* UIPlayerLivePanel::GetEffectByName(const std::string& name) {
    if (auto it = effectCache.find(name); it != effectCache.end() && it->second.Get() != nullptr) {
        return it->second.Get();
    }
    platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog();
    const std::string address = "UIFX/" + name;
    if (catalog == nullptr || catalog->Find(address) == nullptr || fxRoot.Get() == nullptr) {
        log::Warning("[Live] no effect {}", address);
        return nullptr;
    }
    platform::assets::InstantiateHandle handle = catalog->InstantiateAsync(address, fxRoot.Get());
    platform::GameObject* made = handle.WaitForCompletion().Get();
    if (made == nullptr) {
        log::Warning("[Live] the effect {} could not be made", address);
        return nullptr;
    }
    if (auto* transform = made->GetComponent<platform::ui::Transform>()) {
        transform->SetLocalScale({1.0f, 1.0f, 1.0f});
        transform->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    effectCache[name] = made;
    return made;
}

void UIPlayerLivePanel::RefreshCoinInfos() {
    SetText(rewardNum, ui::DoTweenExtension::FormatCount(op->increaseCoins, nullptr));
    SetText(allRewardNum, fmt::format("/{}", op->maxCoins));
    if (platform::ui::Slider* bar = slider.Get()) {
        bar->SetValue(LiveBarFill(op->increaseCoins, op->maxCoins));
    }
    UpdateMoneyNum();
}

void UIPlayerLivePanel::MakeUp() {
    if (!m_figure) {
        m_figure = std::make_unique<liveops::makeup_battle::BattleFigure>();
        m_figure->Borrow(makeupToolRoot.Get(), UIName().empty() ? kUIName : UIName());
    }
    liveops::makeup_battle::DressFigure(m_figure->Tool(), op->ownerMakeups);
}

// ===== bubbles =====

void UIPlayerLivePanel::TryRefreshBubble(bool reRandom) {
    for (size_t i = flys.size(); i < bubbleitems.size(); ++i) {
        SetActive(bubbleitems[i], false);
    }
    const auto* rows = Table<cfg::BubbleContent>();
    const cfg::BubbleContentItem* row = rows != nullptr ? sc::FindBubbleRow(*rows, op->buffLv) : nullptr;
    if (row == nullptr) {
        return;
    }
    loveFxSpeed = static_cast<float>(row->effectspeed());
    const bool isSelf = IsSelfRoom();
    const BubblePlan plan = PlanBubbles(*row, op->bubbleCoins, isSelf);
    flys.clear();
    platform::GameObject* templ = bubbleitem.Get();
    for (int32_t i = 0; i < plan.count; ++i) {
        platform::GameObject* bubble = static_cast<size_t>(i) < bubbleitems.size() ? bubbleitems[i].Get() : nullptr;
        const bool made = bubble == nullptr;
        if (made) {
            if (templ == nullptr || bubbleRoot.Get() == nullptr) {
                break;
            }
            bubble = platform::ui::Instantiate(*templ, bubbleRoot.Get());
            if (bubble == nullptr) {
                break;
            }
            ui::PrefabLoader::PlaceAtOrigin(*bubble);
            if (static_cast<size_t>(i) < bubbleitems.size()) {
                bubbleitems[i] = bubble;
            } else {
                bubbleitems.emplace_back(bubble);
            }
        }
        auto* fly = bubble->GetComponent<ui::UIFlyAnimation>();
        if (made || reRandom) {
            SetLocalPosition(bubble, RandomBubblePosition(LivePanelServices::Random()));
            if (fly != nullptr) {
                fly->ResetPosition();
                fly->m_Percent = 0.0f;
            }
        }
        bubble->SetActive(true);
        if (fly != nullptr) {
            fly->m_EndTransfrom = isSelf ? rewardTransform.Get() : moneyTransform.Get();
            flys.emplace_back(fly);
        }
    }
    if (plan.gather && static_cast<int32_t>(flys.size()) == plan.count) {
        AutoFlyCoins();
    }
}

void UIPlayerLivePanel::ResetBubbles() {
    for (const auto& ref : flys) {
        if (ui::UIFlyAnimation* fly = ref.Get()) {
            fly->GetGameObject()->SetActive(false);
            SetLocalPosition(fly->GetGameObject(), RandomBubblePosition(LivePanelServices::Random()));
            fly->ResetPosition();
            fly->m_Percent = 0.0f;
        }
    }
}

platform::ui::Tween UIPlayerLivePanel::FlyTo(ui::UIFlyAnimation& fly, platform::GameObject* target, float duration) {
    if (target != nullptr) {
        fly.m_EndTransfrom = target;
    }
    fly.ResetPosition();
    SetFly(fly, 0.0f);
    platform::ObjectRef<ui::UIFlyAnimation> ref(&fly);
    return platform::ui::Tweens::To<float>([ref] { return ref.Get() != nullptr ? ref->m_Percent : 1.0f; },
                                           [ref](float p) {
                                               if (ui::UIFlyAnimation* f = ref.Get()) {
                                                   SetFly(*f, p);
                                               }
                                           },
                                           1.0f, duration)
        .SetLink(fly.GetGameObject())
        .SetEase(platform::ui::Ease::InQuad);
}

void UIPlayerLivePanel::AutoFlyCoins() {
    cfg::PBKxPlayer* save = Save();
    if (save == nullptr || op == nullptr) {
        return;
    }
    autoFlying = true;
    const int32_t before = save->livedata().livecoins();
    const int32_t after = before + op->bubbleCoins;
    save->mutable_livedata()->set_livecoins(after);
    if (player::PlayerData* player = Player()) {
        player->SaveAndUpload();
    }
    op->increaseCoins = after;
    op->bubbleCoins = 0;
    lockPanel = true;
    m_sequence.Kill();
    m_sequence = platform::ui::Tweens::Sequence();
    for (const auto& ref : flys) {
        if (ui::UIFlyAnimation* fly = ref.Get()) {
            m_sequence.AppendInterval(0.15f);
            platform::ObjectRef<platform::GameObject> bubble(fly->GetGameObject());
            m_sequence.Append(
                FlyTo(*fly, rewardTransform.Get(), 1.0f).OnComplete([bubble] { SetActive(bubble.Get(), false); }));
        }
    }
    m_sequence.AppendInterval(0.8f);
    const float fill = LiveBarFill(after, op->maxCoins);
    if (slider.Get() != nullptr) {
        m_sequence.Append(platform::ui::Tweens::DOValue(slider.Get(), fill, 1.0f));
    }
    if (rewardNum.Get() != nullptr) {
        m_sequence.Join(ui::DoTweenExtension::DoCounter(*rewardNum.Get(), before, after, 1.0f));
    }
    m_sequence.AppendInterval(1.0f);
    platform::ObjectRef<UIPlayerLivePanel> self(this);
    m_sequence.AppendCallback([self] {
        if (UIPlayerLivePanel* panel = self.Get(); panel != nullptr && panel->op != nullptr) {
            panel->ResetBubbles();
            panel->RefreshCoinInfos();
            panel->RefreshFxShow();
            panel->autoFlying = false;
        }
    });
    m_sequence.OnComplete([self] {
        if (UIPlayerLivePanel* panel = self.Get()) {
            panel->lockPanel = false;
        }
    });
    m_sequence.SetLink(GetGameObject());
}

platform::Routine UIPlayerLivePanel::LoveFxRoutine() {
    SetActive(loveFx, true);
    if (loveFxSpeed > 0.0f) {
        co_await platform::Seconds{5.0};
        SetActive(loveFx, false);
    }
}

// ===== closing and the own room =====

void UIPlayerLivePanel::OncloseBtnClick() {
    if (op != nullptr && !IsSelfRoom()) {
        BackToOwnRoom();
        return;
    }
    if (PlayerLiveCtrl* live = Live()) {
        const auto stay = static_cast<float>(GetTime().ScaledTime() - LivingRoomTimer);
        live->LivingRoomTimer = std::max(live->LivingRoomTimer, stay);
    }
    Close();
}

void UIPlayerLivePanel::BackToOwnRoom() {
    if (lockPanel) {
        return;
    }
    const PlayerLiveCtrl* live = Live();
    if (live == nullptr || live->playerLiveRoomData() == nullptr) {
        Close();
        return;
    }
    op.reset();
    op = OwnRoomParam();
    RateOutfit(false);
    HideEmoji();
    ResetBubbles();
    StartRoutine(RefreshInfo(true, true));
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
    const PlayerLiveCtrl* live = Live();
    const pb::LiveStream* room = live != nullptr ? live->playerLiveRoomData() : nullptr;
    if (room == nullptr) {
        return;
    }
    std::optional<int64_t> buffLeft;
    if (live->buffType() == static_cast<int32_t>(LiveBuffType::BuffSpeed)) {
        buffLeft = room->buffgettime() + PlayerLiveCtrl::kBuffSeconds - live->NowUnix();
    }
    const TimeToFull left =
        LiveTimeToFull(static_cast<int64_t>(room->maxscore()) - room->score(), scoreSpeed, scoreSpeedNoBuff, buffLeft);
    SetText(rewardTimeText,
            left.seconds ? schema::protocol::FullCountdownText(*left.seconds) : Localize("UI_Common_Full", "full"));
    const platform::l10n::FormatArg hours[] = {left.hours};
    const platform::l10n::FormatArg gained[] = {room->hasbufftoday()};
    SetText(boxDetailTitle,
            ui::level::Match3Text(room->hasbufftoday() < 1 ? "UI_Tooltips_LiveBuff1" : "UI_Tooltips_LiveBuff", hours));
    SetText(boxDetailContent, ui::level::Match3Text("UI_Tooltips_LiveBuffGained", gained));
}

// ===== collecting =====

void UIPlayerLivePanel::OngetRewardBtnClick() {
    if (op == nullptr || !IsSelfRoom() || autoFlying || lockPanel) {
        return;
    }
    if (op->increaseCoins == 0 && op->bubbleCoins == 0) {
        ShowTip("Live_NotEnoughResource");
        return;
    }
    PlayerLiveCtrl* live = Live();
    if (live == nullptr || LivePanelServices::Server() == nullptr) {
        return;
    }
    platform::ObjectRef<UIPlayerLivePanel> self(this);
    // One collection at a time: the screen is locked until the reply. The controller journals, grants and
    // saves the collection, whether or not the room is still up; the room only shows it.
    lockPanel = true;
    live->TakeCoins(LivePanelServices::Random(),
                    [self](const pb::TakeLiveStreamScoreReply* reply, const PlayerLiveCtrl::Collected& collected) {
                        UIPlayerLivePanel* panel = self.Get();
                        if (panel == nullptr) {
                            return;
                        }
                        panel->lockPanel = false;
                        if (reply != nullptr && !schema::protocol::ReplySucceeded(*reply) &&
                            panel->Manager() != nullptr) {
                            panel->Manager()->ShowErrCode(schema::protocol::ReplyCode(*reply).value_or(-1));
                        }
                        if (reply != nullptr && collected.applied) {
                            panel->PlayRewardAnima(*reply, collected);
                        }
                    });
}

void UIPlayerLivePanel::PlayRewardAnima(const pb::TakeLiveStreamScoreReply& reply,
                                        const PlayerLiveCtrl::Collected& collected) {
    PlayerLiveCtrl* live = Live();
    if (live == nullptr || op == nullptr) {
        return;
    }
    const int32_t preBuffType = collected.buffBefore;
    const int32_t originalNum = collected.coinsBefore;
    PostLivingRoomEvent(static_cast<int32_t>(analytics::ELivingRoomReason::LiveStream_Collect), reply.score(), op->dt);
    if (const pb::LiveStream* room = live->playerLiveRoomData()) {
        op->dt = room->lasttakentime();
        op->maxCoins = room->maxscore();
    }
    m_extraGift = collected.extraGift;
    const int32_t coins = collected.coins;
    const int32_t hadBubbles = op->bubbleCoins;
    op->bubbleCoins = 0;
    op->increaseCoins = 0;
    lockPanel = true;
    m_sequence.Kill();
    m_sequence = platform::ui::Tweens::Sequence();
    if (hadBubbles > 0) {
        for (const auto& ref : flys) {
            if (ui::UIFlyAnimation* fly = ref.Get()) {
                m_sequence.AppendInterval(0.15f);
                platform::ObjectRef<platform::GameObject> bubble(fly->GetGameObject());
                m_sequence.Append(
                    FlyTo(*fly, rewardTransform.Get(), 1.0f).OnComplete([bubble] { SetActive(bubble.Get(), false); }));
            }
        }
        m_sequence.AppendInterval(0.6f);
        if (slider.Get() != nullptr) {
            m_sequence.Append(platform::ui::Tweens::DOValue(slider.Get(), LiveBarFill(coins, op->maxCoins), 1.0f));
        }
        if (rewardNum.Get() != nullptr) {
            m_sequence.Join(ui::DoTweenExtension::DoCounter(*rewardNum.Get(), originalNum, coins, 1.0f));
        }
        m_sequence.AppendInterval(1.0f);
    }
    platform::ObjectRef<UIPlayerLivePanel> self(this);
    m_sequence.AppendCallback([self] {
        UIPlayerLivePanel* panel = self.Get();
        if (panel == nullptr) {
            return;
        }
        if (platform::GameObject* icon = panel->flyIcon.Get()) {
            SetAnchored(icon, kMoneyAnchorX, kCollectFlyAnchorY);
            icon->SetActive(true);
            auto* animation = icon->GetComponent<platform::ui::Animation>();
            float length = 0.8f;
            if (animation != nullptr) {
                animation->Play("UI_lipcoin_collect");
                if (auto clip = animation->GetClip("UI_lipcoin_collect")) {
                    length = clip->length;
                }
            }
            platform::ObjectRef<platform::GameObject> ref(icon);
            platform::ui::Tweens::Sequence()
                .AppendInterval(length)
                .AppendCallback([ref] { SetActive(ref.Get(), false); })
                .SetLink(icon);
        }
    });
    if (rewardNum.Get() != nullptr) {
        m_sequence.Append(ui::DoTweenExtension::DoCounter(*rewardNum.Get(), coins, 0, 1.0f));
    }
    if (slider.Get() != nullptr) {
        m_sequence.Join(platform::ui::Tweens::DOValue(slider.Get(), 0.0f, 1.0f));
    }
    m_sequence.AppendInterval(1.0f);
    const bool extraGift = m_extraGift.has_value();
    m_sequence.AppendCallback([self, preBuffType, extraGift] {
        UIPlayerLivePanel* panel = self.Get();
        if (panel == nullptr || panel->op == nullptr) {
            return;
        }
        panel->ResetBubbles();
        panel->RefreshCoinInfos();
        panel->RefreshTime();
        panel->RefreshFxShow();
        panel->isBuffAnima = false;
        if (ActiveBuff() != preBuffType) {
            panel->isBuffAnima = true;
            panel->StartRoutine(panel->RevealRoutine(true));
        } else if (extraGift) {
            panel->StartRoutine(panel->RevealRoutine(false));
        }
    });
    m_sequence.OnComplete([self] {
        if (UIPlayerLivePanel* panel = self.Get()) {
            panel->lockPanel = false;
        }
    });
    m_sequence.SetLink(GetGameObject());
}

platform::Routine UIPlayerLivePanel::RevealRoutine(bool buffReveal) {
    canTapToContinue = false;
    platform::GameObject* root = uiRewardRoot.Get();
    if (root == nullptr) {
        co_return;
    }
    root->SetActive(true);
    if (auto* animation = root->GetComponent<platform::ui::Animation>()) {
        animation->Play("UI_PlayerLivePanel_reward_open");
    }
    if (buffReveal) {
        SetActive(itemObj, false);
        SetActive(getBuffSp, true);
        SetActive(buffGetDes, true);
        const int32_t buffType = ActiveBuff();
        if (const cfg::FarmingRewardItem* settings = Settings()) {
            const std::string key(sc::LiveBuffDescription(*settings, buffType));
            SetText(buffGetDes, key.empty() ? std::string() : Localize(key, ""));
            if (ui::SpriteLoader* sprite = getBuffSp.Get()) {
                sprite->Load("Live/" + std::string(sc::LiveBuffIcon(*settings, buffType)));
            }
        }
    } else {
        if (auto* cell = itemObj.Get() != nullptr ? itemObj->GetComponent<ui::CommonRewardItem>() : nullptr;
            cell != nullptr && m_extraGift) {
            cell->SetData(m_extraGift->first, m_extraGift->second, false);
        }
        SetActive(itemObj, true);
        SetActive(getBuffSp, false);
        SetActive(buffGetDes, false);
    }
    co_await platform::Seconds{kRewardRevealSeconds};
    canTapToContinue = true;
}

void UIPlayerLivePanel::OntapContinueClick() {
    if (!canTapToContinue) {
        return;
    }
    canTapToContinue = false;
    StartRoutine(ContinueRoutine());
}

platform::Routine UIPlayerLivePanel::ContinueRoutine() {
    platform::GameObject* root = uiRewardRoot.Get();
    if (auto* animation = root != nullptr ? root->GetComponent<platform::ui::Animation>() : nullptr) {
        animation->Play("UI_PlayerLivePanel_reward_continue");
    }
    if (isBuffAnima) {
        co_await platform::Seconds{0.15};
        platform::GameObject* flying = buffFly.Get();
        auto* fly = flying != nullptr ? flying->GetComponent<ui::UIFlyAnimation>() : nullptr;
        if (fly != nullptr) {
            if (const cfg::FarmingRewardItem* settings = Settings();
                settings != nullptr && buffFlyIcon.Get() != nullptr) {
                buffFlyIcon->Load("Live/" + std::string(sc::LiveBuffIcon(*settings, ActiveBuff())));
            }
            flying->SetActive(true);
            platform::ObjectRef<UIPlayerLivePanel> self(this);
            FlyTo(*fly, liveBuffBtn.Get(), 1.0f).OnComplete([self] {
                if (UIPlayerLivePanel* panel = self.Get()) {
                    SetActive(panel->buffFly, false);
                    panel->RefreshBuffIcon();
                }
            });
        }
        co_await platform::Seconds{1.6};
    } else {
        co_await platform::Seconds{0.6};
    }
    SetActive(uiRewardRoot, false);
}

// ===== buying rob attempts =====

int32_t UIPlayerLivePanel::GetBuyLootTimesPrice() const {
    const PlayerLiveCtrl* live = Live();
    const pb::LiveStream* room = live != nullptr ? live->playerLiveRoomData() : nullptr;
    return sc::RobAttemptPrice(Settings(), room != nullptr ? room->buytimes() : 0);
}

void UIPlayerLivePanel::OnlootBuyBtnClick() {
    ui::UIManager* manager = Manager();
    if (manager == nullptr) {
        return;
    }
    const platform::l10n::FormatArg price[] = {platform::l10n::Format("{0}", GetBuyLootTimesPrice())};
    platform::ObjectRef<UIPlayerLivePanel> self(this);
    manager->Open<ui::UIKxMakeSurePanel>(
        ui::UIKxMakeSurePanel::OpenParam{.title = Localize("UI_BuyLootTimes", "Buy Loot Times"),
                                         .content = ui::level::Match3Text("UI_BuyLootTimesContent", price),
                                         .sureAction = [self] {
                                             if (UIPlayerLivePanel* panel = self.Get()) {
                                                 panel->OnSureBuyLootTimes();
                                             }
                                         }});
}

void UIPlayerLivePanel::OnSureBuyLootTimes() {
    player::PlayerData* player = Player();
    if (player == nullptr) {
        return;
    }
    const int32_t price = GetBuyLootTimesPrice();
    if (player->Diamond() < price) {
        ShowTip("UI_lackdiamond");
        if (ui::UIManager* manager = Manager()) {
            manager->PanelManager().PushMall(static_cast<int32_t>(sdk::EPaymentSource::ExtraStep));
        }
        return;
    }
    ILiveRoomServer* server = LivePanelServices::Server();
    if (server == nullptr) {
        return;
    }
    platform::ObjectRef<UIPlayerLivePanel> self(this);
    (void)server->BuyAttempts(
        [](const std::string& error) { log::Warning("GetBuyAttackTimesRequest  error :{}", error); },
        [self](const pb::BuyAttackTimesReply& reply) {
            UIPlayerLivePanel* panel = self.Get();
            if (!schema::protocol::ReplySucceeded(reply)) {
                if (panel != nullptr && panel->Manager() != nullptr) {
                    panel->Manager()->ShowErrCode(schema::protocol::ReplyCode(reply).value_or(-1));
                }
                return;
            }
            PlayerLiveCtrl* live = Live();
            player::PlayerData* player = Player();
            if (live == nullptr || player == nullptr) {
                return;
            }
            const schema::protocol::LiveReplyResult bought = live->Room().ApplyBuyTimes(reply);
            if (!bought.applied) {
                return;
            }
            player->MinusDiamond(static_cast<int32_t>(bought.cost), player::EItemReason::LiveBuyTimes);
            if (panel != nullptr && panel->op != nullptr) {
                panel->RefreshView(panel->IsSelfRoom());
            }
        });
}

// ===== visiting =====

void UIPlayerLivePanel::OnviewBtnClick() {
    if (!m_visitGap.TryVisit(GetTime().ScaledTime())) {
        ShowTip("Operate_Frequency");
        return;
    }
    if (lockPanel) {
        return;
    }
    if (isBoxOpen) {
        OnliveBoxClick();
    }
    OnViewPlayerLiveByID(std::string());
    PostLivingRoomEvent(static_cast<int32_t>(analytics::ELivingRoomReason::LiveStream_Roam), 0, 0);
}

void UIPlayerLivePanel::OnViewPlayerLiveByID(const std::string& id) {
    if (viewing) {
        return;
    }
    if (!id.empty()) {
        HideRecords();
    }
    viewing = true;
    OnViewRoomInfoByID(id);
}

void UIPlayerLivePanel::OnViewRoomInfoByID(const std::string& id) {
    ILiveRoomServer* server = LivePanelServices::Server();
    if (server == nullptr) {
        viewing = false;
        return;
    }
    platform::ObjectRef<UIPlayerLivePanel> self(this);
    (void)server->VisitRoom(
        id,
        [self](const std::string& error) {
            log::Warning("GetLiveStreamingRoomRequest  error :{}", error);
            if (UIPlayerLivePanel* panel = self.Get()) {
                panel->viewing = false;
            }
        },
        [self, id](const pb::GetLiveStreamingRoomReply& reply) {
            if (UIPlayerLivePanel* panel = self.Get()) {
                panel->viewing = false;
                panel->OnViewRoom(reply, id);
            }
        });
}

void UIPlayerLivePanel::OnViewRoom(const pb::GetLiveStreamingRoomReply& reply, const std::string& id) {
    if (!schema::protocol::ReplySucceeded(reply)) {
        if (ui::UIManager* manager = Manager()) {
            manager->ShowErrCode(schema::protocol::ReplyCode(reply).value_or(-1));
        }
        return;
    }
    PlayerLiveCtrl* live = Live();
    if (live == nullptr || !live->Room().ApplyVisit(reply, id).applied) {
        return;
    }
    if (cfg::PBKxPlayer* save = Save()) {
        schema::player::AddLiveView(*save);
        Player()->SaveAndUpload();
    }
    auto room = std::make_shared<OpenParam>();
    room->liveOwnerName = reply.user().name();
    room->liveOwnerID = reply.user().accountid();
    room->increaseCoins = reply.score();
    room->bubbleCoins = reply.score();
    room->canRobCoins = reply.attackscores();
    room->beAttackedCoins = 0;
    room->maxCoins = reply.maxscore();
    room->suitID = reply.user().suitid();
    room->buffLv = 0;
    if (const auto* suits = Table<cfg::PBKxMakeUpSuits>()) {
        if (const cfg::PBKxMakeUpSuit* suit = sc::FindSuit(*suits, room->suitID)) {
            room->buffLv = sc::LiveRoomBuffLevel(true, suit->rare(), sc::SuitFitsTheme(*suit, live->themeId));
        }
    }
    room->robed = 0;
    room->ownerMakeups = liveops::makeup_battle::ParseLookText(reply.user().avatar());
    HideEmoji();
    op = std::move(room);
    StartRoutine(RefreshInfo(true, true));
}

void UIPlayerLivePanel::RefreshLiveRoomRobNums(int32_t coins) {
    const int32_t remaining = std::max(0, kFreeRobs - OwnAttackTimes());
    SetText(canClaimTimes, fmt::format("{} {}/{}", Localize("Rob_RestTimes", ""), remaining, kFreeRobs));
    const bool doubled = ActiveBuff() == static_cast<int32_t>(LiveBuffType::DoubleRoamCoin);
    if (platform::ui::Text* label = canClaimNums.Get()) {
        label->SetText(doubled ? fmt::format("{} (+100%)", coins) : Plain(coins));
        label->SetColor(doubled ? platform::ui::Color{251 / 255.0f, 178 / 255.0f, 1.0f, 1.0f}
                                : platform::ui::Color{1.0f, 1.0f, 1.0f, 1.0f});
        label->GetGameObject()->SetActive(coins >= 1 && op->robed == 0);
    }
    SetActive(grayBtn, remaining < 1 || op->robed > 0);
    SetActive(loot, op->robed == 0);
    SetActive(looted, op->robed > 0);
}

// ===== robbing =====

int32_t UIPlayerLivePanel::GetRandomLevel() const {
    const auto* levels = Table<cfg::PveLevels>();
    player::PlayerData* player = Player();
    const int32_t level = player != nullptr ? player->Level() : 1;
    if (levels == nullptr) {
        return level;
    }
    // The device's UTC date decides the day of the week.
    const int64_t deviceNow = player != nullptr ? player->LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp() : 0;
    return sc::ChoosePveLevel(*levels, sc::PveWeekdayKey(deviceNow), level, LivePanelServices::Random());
}

int32_t UIPlayerLivePanel::GetRandomSteps(int32_t level) {
    if (!m_robSteps) {
        const auto* steps = Table<cfg::PveLevelConfigs>();
        m_robSteps.emplace(steps != nullptr ? *steps : cfg::PveLevelConfigs());
    }
    return m_robSteps->Draw(level, LivePanelServices::Random());
}

void UIPlayerLivePanel::OnclaimBtnClick() {
    if (op == nullptr || IsSelfRoom() || m_closing) {
        return;
    }
    const int32_t attacks = OwnAttackTimes();
    if (attacks > kFreeRobs - 1) {
        ShowTip("Live_NoRobTimes");
        return;
    }
    if (op->canRobCoins == 0 || op->robed > 0) {
        ShowTip("UI_Live_AlreadyRobbed");
        return;
    }
    PostLivingRoomEvent(static_cast<int32_t>(analytics::ELivingRoomReason::LiveStream_LootStart), attacks,
                        op->canRobCoins);
    if (ui::UICanvasData* canvas = ui::UICanvasData::Instance()) {
        canvas->ToggleUIBlurBackground(true);
    }
    player::PlayerData* player = Player();
    ui::level::UIMatch3::OpenParam param;
    param.level = GetRandomLevel();
    param.limitSteps = static_cast<uint32_t>(ActiveBuff() == static_cast<int32_t>(LiveBuffType::MoreSteps)
                                                 ? kMoreStepsMoves
                                                 : std::max(1, GetRandomSteps(param.level)));
    param.match3Bg = std::string(kRobBackground);
    if (const PlayerLiveCtrl* live = Live()) {
        param.selfTex = liveops::makeup_battle::CaptureLookPicture(live->LiveOutfit()).address;
    }
    param.selfName = player != nullptr ? player->UserName() : std::string();
    param.opponentName = op->liveOwnerName;
    param.opponentTex = liveops::makeup_battle::CaptureLookPicture(op->ownerMakeups).address;
    param.op = op;
    s_robbedRoom = op;
    m_closing = true;
    LivePanelServices::Enter(std::move(param));
    StartRoutine(DelayClose());
}

platform::Routine UIPlayerLivePanel::DelayClose() {
    co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    if (ui::UIManager* manager = Manager()) {
        manager->CloseAllUIInStack();
    }
    Close();
}

// ===== robbery records and emoji =====

void UIPlayerLivePanel::HideRecords() {
    SetActive(viewRoot, false);
    SetActive(viewItem, false);
    SetActive(view1Item, false);
}

void UIPlayerLivePanel::OnviewRootClick() {
    HideRecords();
}

namespace {

// The robbers of the own room in account id order, with the coins each took.
std::vector<std::pair<std::string, int32_t>> Robbers(const pb::LiveStream& room) {
    std::map<std::string, int32_t> sorted;
    for (const auto& [id, attack] : room.beattackers()) {
        sorted[id] = attack.scores();
    }
    return {sorted.begin(), sorted.end()};
}

} // namespace

void UIPlayerLivePanel::ShowViewItem(int slot, const std::string& id, const std::string& name, int32_t coins) {
    UIPlayerLiveViewItem* item = slot == 0 ? viewItem.Get() : view1Item.Get();
    if (item == nullptr) {
        return;
    }
    platform::ObjectRef<UIPlayerLivePanel> self(this);
    item->ShowViewItem(id, name, coins, [self](const std::string& robber) {
        if (UIPlayerLivePanel* panel = self.Get()) {
            panel->OnViewPlayerLiveByID(robber);
        }
    });
}

platform::Routine UIPlayerLivePanel::TryPopRobRecord() {
    PlayerLiveCtrl* live = Live();
    cfg::PBKxPlayer* save = Save();
    const pb::LiveStream* room = live != nullptr ? live->playerLiveRoomData() : nullptr;
    if (live == nullptr || save == nullptr || room == nullptr) {
        co_return;
    }
    std::vector<std::pair<std::string, int32_t>> needShow;
    for (auto& robber : Robbers(*room)) {
        const auto& seen = save->livedata().recordrobed();
        if (std::find(seen.begin(), seen.end(), robber.first) == seen.end()) {
            needShow.push_back(std::move(robber));
        }
    }
    const bool haveNew = !needShow.empty();
    StartRoutine(RefreshEmojiFx(haveNew));
    if (!haveNew) {
        co_await platform::NextFrame{};
    }
    isPopRobRecord = true;
    co_await platform::Seconds{1.5};
    live = Live();
    save = Save();
    if (live == nullptr || save == nullptr) {
        isPopRobRecord = false;
        co_return;
    }
    for (const auto& [id, coins] : needShow) {
        const auto name = live->robNames().find(id);
        if (name == live->robNames().end()) {
            continue;
        }
        SetActive(viewRoot, true);
        ShowViewItem(0, id, name->second, coins);
        save->mutable_livedata()->add_recordrobed(id);
    }
    if (Player() != nullptr) {
        Player()->SaveAndUpload();
    }
    isPopRobRecord = false;
    if (viewItem.Get() == nullptr || !viewItem->GetGameObject()->IsActiveSelf()) {
        co_return;
    }
    co_await platform::Seconds{3.0};
    // The root goes with its items: an empty record root would take every tap.
    HideRecords();
}

void UIPlayerLivePanel::OnrecordBtnClick() {
    if (isPopRobRecord) {
        return;
    }
    const PlayerLiveCtrl* live = Live();
    const pb::LiveStream* room = live != nullptr ? live->playerLiveRoomData() : nullptr;
    if (room == nullptr || room->beattackers().empty()) {
        ShowTip("Live_NotBeenRobbed");
        return;
    }
    cfg::PBKxPlayer* save = Save();
    bool first = true;
    for (const auto& [id, coins] : Robbers(*room)) {
        const auto name = live->robNames().find(id);
        if (name == live->robNames().end()) {
            continue;
        }
        SetActive(viewRoot, true);
        ShowViewItem(first ? 0 : 1, id, name->second, coins);
        first = false;
        if (save != nullptr) {
            const auto& seen = save->livedata().recordrobed();
            if (std::find(seen.begin(), seen.end(), id) == seen.end()) {
                save->mutable_livedata()->add_recordrobed(id);
            }
        }
    }
}

void UIPlayerLivePanel::HideEmoji() {
    SetActive(emojiFX, false);
}

platform::Routine UIPlayerLivePanel::RefreshEmojiFx(bool haveNew) {
    PlayerLiveCtrl* live = Live();
    if (live == nullptr) {
        co_return;
    }
    const bool shielded = live->buffType() == static_cast<int32_t>(LiveBuffType::SheledAttack);
    if (!haveNew && shielded) {
        co_return;
    }
    HideEmoji();
    if (haveNew && live->liveRewardConfig != nullptr) {
        live->showedEmojiTime = kEmojiSeconds;
        live->showedEmoji = std::string(sc::DrawLiveEmojiEffect(*live->liveRewardConfig, LivePanelServices::Random()));
    }
    if (live->showedEmoji.empty()) {
        co_return;
    }
    platform::GameObject* emoji = GetEffectByName(live->showedEmoji);
    if (emoji == nullptr) {
        co_return;
    }
    emoji->SetActive(true);
    emojiFX = emoji;
    if (IsSelfRoom() && shielded) {
        SetActive(faceFx, false);
        SetActive(faceFx, true);
        co_await platform::Seconds{1.5};
        HideEmoji();
    }
}

platform::Routine UIPlayerLivePanel::PlayEmojiAnima() {
    if (op == nullptr) {
        co_return;
    }
    lockPanel = true;
    const int32_t start = op->increaseCoins;
    op->increaseCoins = std::max(0, op->increaseCoins - op->robedCoins);
    SetText(moneyNum, Plain(std::max(0, LiveCoinCount() - op->robedCoins)));
    co_await platform::Seconds{0.5};
    if (op == nullptr) {
        co_return;
    }
    if (rewardNum.Get() != nullptr) {
        ui::DoTweenExtension::DoCounter(*rewardNum.Get(), start, op->increaseCoins, 1.0f);
    }
    if (slider.Get() != nullptr) {
        platform::ui::Tweens::DOValue(slider.Get(), LiveBarFill(op->increaseCoins, op->maxCoins), 1.0f);
    }
    if (platform::GameObject* icon = flyIcon.Get()) {
        auto* fly = icon->GetComponent<ui::UIFlyAnimation>();
        SetAnchored(icon, kMoneyAnchorX, kReturnFlyAnchorY);
        icon->SetActive(true);
        if (fly != nullptr) {
            platform::ObjectRef<platform::GameObject> ref(icon);
            FlyTo(*fly, moneyTransform.Get(), 1.0f).OnComplete([ref] {
                if (platform::GameObject* shown = ref.Get()) {
                    shown->SetActive(false);
                    SetAnchored(shown, kMoneyAnchorX, kReturnFlyAnchorY);
                    if (auto* f = shown->GetComponent<ui::UIFlyAnimation>()) {
                        f->ResetPosition();
                    }
                }
            });
        }
    }
    platform::ObjectRef<UIPlayerLivePanel> self(this);
    platform::ui::Tweens::Sequence()
        .AppendInterval(1.0f)
        .AppendCallback([self] {
            if (UIPlayerLivePanel* panel = self.Get(); panel != nullptr && panel->op != nullptr) {
                panel->RefreshCoinInfos();
            }
        })
        .SetLink(GetGameObject());
    co_await platform::Seconds{1.5};
    lockPanel = false;
    if (op == nullptr || op->robed < 2) {
        co_return;
    }
    const cfg::FarmingRewardItem* settings = Settings();
    const std::string name =
        settings != nullptr ? std::string(sc::DrawLiveEmojiEffect(*settings, LivePanelServices::Random())) : "";
    platform::GameObject* emoji = name.empty() ? nullptr : GetEffectByName(name);
    if (emoji == nullptr) {
        co_return;
    }
    emoji->SetActive(true);
    emojiFX = emoji;
    co_await platform::Seconds{118.0};
    SetActive(emoji, false);
}

} // namespace orvel::social::live_room
