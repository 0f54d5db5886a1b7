/*
 * Draws the cards, exchange rows and treasure choices of the event's board. The owner hands each
 * widget its table row and callbacks through SetData, which finds the child widgets on first use
 * and redraws. Clicks go back to the owner through those callbacks; only the exchange row changes
 * anything through the controller. The card also runs timed routines, whose callbacks tell the
 * owner when to go on. Player, tables and controller are looked up at each use and may be null.
 */
#include "liveops/flip_card/FlipCardWidgets.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/player/FlipCardRecord.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/start/UIMatch3StartPropWidget.h"

#include <fmt/format.h>

namespace orvel::liveops::flip_card {

namespace {

using platform::GameObject;
using ui::SetActive;
namespace table = schema::config;
namespace record = schema::player;

// The waits of the card's routines. A score takes 0.5 + 1.0 = 1.5 seconds before its callback and
// 1.5 more before its label goes; a treasure shows for 1.5 before the grant callback and leaves
// 0.3 between redraw and final callback.
constexpr float kFlipSeconds = 0.55f;
constexpr float kScoreShowSeconds = 0.5f;
constexpr float kScoreFlySeconds = 1.0f;
constexpr float kTreasureShowSeconds = 1.5f;
constexpr float kAfterRewardSeconds = 0.3f;

FlipCardController* FlipCard() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? FlipCardController::Of(*player) : nullptr;
}

void BindRefs(ui::UIWidget& widget,
              std::initializer_list<std::pair<const char*, platform::ObjectRef<GameObject>*>> refs) {
    for (auto [name, ref] : refs) {
        *ref = ui::RefObject(widget, name);
    }
}

GameObject* ParentOf(platform::ui::Text* text) {
    GameObject* object = text != nullptr ? text->GetGameObject() : nullptr;
    return object != nullptr ? object->GetParent() : nullptr;
}

} // namespace

// The key is logged even when no manager is there to show it. The test is on the optional, not its
// value, so an argument of 0 still goes into the text.
void ShowFlipCardTip(std::string_view key, std::optional<int32_t> arg) {
    platform::log::Info("[FlipCard] tip {}", key);
    if (ui::UIManager* panels = ui::level::LevelPanelServices::Manager()) {
        panels->ShowTip(arg ? ui::Match3TextOf(key, *arg) : ui::Match3Text(key));
    }
}

// Fills an item's icon and shows either its count or, for a validtime of 1 or more, its duration.
// An unknown item returns false before any widget is touched, so the caller must clear what an
// earlier item left.
bool ShowItemLine(int32_t itemId, int32_t count, ui::SpriteLoader* icon, platform::ui::Text* countText,
                  GameObject* durationBox, platform::ui::Text* durationText) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBItem* item = configs != nullptr ? configs->GetItem(itemId) : nullptr;
    if (item == nullptr) {
        return false;
    }
    if (icon != nullptr) {
        icon->Load("Item/" + item->icon());
    }
    const bool timed = item->validtime() >= 1;
    SetActive(durationBox, timed);
    if (countText != nullptr) {
        countText->GetGameObject()->SetActive(!timed);
        countText->SetText(fmt::format("x{}", count));
    }
    if (timed && durationText != nullptr) {
        durationText->SetText(ui::level::UIMatch3StartPropWidget::ConvertTimeFormat(item->validtime(), false));
    }
    return true;
}

// ===== a card =====

void FlipCardCellItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<FlipCardCellItem>("FlipCardCellItem", "UIWidget");
}

void FlipCardCellItem::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    iconLoader = GetUIRef<ui::SpriteLoader>("iconLoader");
    itemNum = GetUIRef<platform::ui::Text>("itemNum");
    itemLimitTime = GetUIRef<platform::ui::Text>("itemLimitTime");
    scoreText = GetUIRef<platform::ui::Text>("scoreText");
    limitBox = ParentOf(itemLimitTime.Get());
    BindRefs(*this, {{"flipedObj_rare", &flipedObj_rare},
                     {"flipedObj_normal", &flipedObj_normal},
                     {"door", &door},
                     {"rotateFx", &rotateFx},
                     {"commonFx", &commonFx},
                     {"specialFx", &specialFx},
                     {"rareFloorCardBack", &rareFloorCardBack},
                     {"normalFloorCardBack", &normalFloorCardBack},
                     {"cardbg_rare", &cardbg_rare},
                     {"addBtn", &addBtn}});
    BindButton("cardClick", [this] { OnClick(); });
}

// Replaces the status, the treasure and both callbacks together, so a reused cell keeps none of
// the old ones. It also makes the card clickable again, even if RewardRoutine has switched clicks
// off.
void FlipCardCellItem::SetData(FlipCardStatus newStatus, const cfg::FlipCardRewardConfigItem* target, int index,
                               std::function<void(FlipCardCellItem&)> onClick, int32_t floorType, bool isStarted,
                               std::function<void()> onRewardClosed) {
    InitUIRefs();
    status = newStatus;
    targetConfig = target;
    cellIndex = index;
    clickaction = std::move(onClick);
    closeRewardAction = std::move(onRewardClosed);
    type = floorType;
    started = isStarted;
    canClick = true;
    Refresh();
}

// Redraws the card from its fields alone, so it can be called at any time after SetData. It leaves
// commonFx and specialFx as they are, because the routines switch those.
void FlipCardCellItem::Refresh() {
    InitUIRefs();
    SetActive(door, false);
    SetActive(iconLoader, false);
    SetActive(limitBox.Get(), false);
    SetActive(itemNum, false);
    const bool treasureCard = status == FlipCardStatus::RewardTips || status == FlipCardStatus::FlipedReward;
    if (targetConfig != nullptr && treasureCard && status == FlipCardStatus::RewardTips) {
        SetActive(iconLoader, true);
        ShowItemLine(targetConfig->rewarditemid(), targetConfig->rewarditemnum(), iconLoader.Get(), itemNum.Get(),
                     limitBox.Get(), itemLimitTime.Get());
    }
    const bool rare = type == table::kFlipFloorRare;
    SetActive(door, status == FlipCardStatus::FlipedReward);
    SetActive(rareFloorCardBack, started && rare && status == FlipCardStatus::UnFlip);
    SetActive(normalFloorCardBack, started && !rare && status == FlipCardStatus::UnFlip);
    // Before the start, cells 0 to 2 carry the add button and the others lie face up: with UnFlip,
    // index 2 gets addBtn and index 3 a face. Once started, UnFlip shows the back and a face needs
    // Fliped.
    const bool face = status == FlipCardStatus::Fliped || (!started && status == FlipCardStatus::UnFlip && cellIndex > 2);
    SetActive(flipedObj_rare, rare && face);
    SetActive(flipedObj_normal, !rare && face);
    SetActive(rotateFx, status == FlipCardStatus::RewardTips);
    SetActive(cardbg_rare, rare);
    SetActive(addBtn, cellIndex < 3 && !started && status == FlipCardStatus::UnFlip);
    SetActive(scoreText, false);
}

// Shows the card's back at once and lets Refresh draw the new side 0.55 seconds later. The status
// is read only then, so it must be set before the wait ends.
void FlipCardCellItem::PlayFlipAnima() {
    const bool rare = type == table::kFlipFloorRare;
    SetActive(rareFloorCardBack, rare);
    SetActive(normalFloorCardBack, !rare);
    GameObject* self = GetGameObject();
    platform::ObjectRef<FlipCardCellItem> card(this);
    if (self != nullptr) {
        // The card is passed as a parameter, which the coroutine's frame keeps; a capture would
        // die with this temporary lambda. Get() is tested after the wait because the card may be
        // gone by then.
        StartRoutine([](platform::ObjectRef<FlipCardCellItem> me) -> platform::Routine {
            co_await platform::Seconds{kFlipSeconds};
            if (FlipCardCellItem* alive = me.Get()) {
                alive->Refresh();
            }
        }(card));
    }
}

void FlipCardCellItem::PlayGetedScoreAnima(int32_t score, std::function<void()> callback) {
    StartRoutine(ScoreRoutine(score, std::move(callback)));
}

// The callback fires at 1.5 seconds, while the label is still up; label and effect go at 3.0. It
// is taken by value so that it outlives the call that started the routine.
platform::Routine FlipCardCellItem::ScoreRoutine(int32_t score, std::function<void()> callback) {
    ui::SetText(scoreText, fmt::format("+{}", score));
    SetActive(scoreText, true);
    SetActive(commonFx, true);
    co_await platform::Seconds{kScoreShowSeconds + kScoreFlySeconds};
    if (callback) {
        callback();
    }
    co_await platform::Seconds{kTreasureShowSeconds};
    SetActive(scoreText, false);
    SetActive(commonFx, false);
}

void FlipCardCellItem::PlayGetedRewardAnima(std::function<void()> callback, std::function<void()> onGrant) {
    StartRoutine(RewardRoutine(std::move(callback), std::move(onGrant)));
}

// Keeps a fixed order: clicks off, item shown, onGrant, pop-up until it closes, clicks on, redraw,
// callback. The owner can therefore go on in `callback` knowing that the pop-up is gone. Without
// an installed pop-up flow that step is skipped.
platform::Routine FlipCardCellItem::RewardRoutine(std::function<void()> callback, std::function<void()> onGrant) {
    canClick = false;
    SetActive(door, false);
    SetActive(specialFx, true);
    if (targetConfig != nullptr) {
        SetActive(iconLoader, true);
        ShowItemLine(targetConfig->rewarditemid(), targetConfig->rewarditemnum(), iconLoader.Get(), itemNum.Get(),
                     limitBox.Get(), itemLimitTime.Get());
    }
    co_await platform::Seconds{kTreasureShowSeconds};
    if (onGrant) {
        onGrant();
    }
    // The flip granted and saved the treasure; the pop-up only shows it.
    if (targetConfig != nullptr && ui::GameLogic::HasFlow(typeid(ui::ClaimReward))) {
        const int32_t ids[] = {targetConfig->rewarditemid()};
        const int32_t counts[] = {targetConfig->rewarditemnum()};
        ui::ClaimReward::OpenParam shown = ui::ClaimReward::ParamOf(ids, counts, "UI_YouGot");
        shown.CloseCallBack = closeRewardAction;
        platform::Task<void> claim = ui::GameLogic::GetFlow<ui::ClaimReward>().ShowGranted(std::move(shown));
        // `claim` lives in the coroutine's frame, so the reference held by the lambda stays good
        // while the routine waits here.
        co_await platform::Until{[&claim] { return claim.IsCompleted(); }};
        platform::log::Info("[FlipCard] the treasure's reward pop-up closed");
    }
    canClick = true;
    // The redraw follows the status as it stands now: for FlipedReward the icon goes and the door
    // returns. Refresh does not touch specialFx, so that is switched off by itself.
    Refresh();
    SetActive(specialFx, false);
    co_await platform::Seconds{kAfterRewardSeconds};
    if (callback) {
        callback();
    }
    // This macro stands inside the body and its partner after the closing brace, so the pair
    // brackets just that brace; move or remove them together.
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

void FlipCardCellItem::OnClick() {
    if (canClick && clickaction) {
        clickaction(*this);
    }
}

// ===== an exchange row =====

void FlipCardExchangeItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<FlipCardExchangeItem>("FlipCardExchangeItem", "UIWidget");
}

void FlipCardExchangeItem::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    scoreNum = GetUIRef<platform::ui::Text>("scoreNum");
    itemNum = GetUIRef<platform::ui::Text>("itemNum");
    exchangeText = GetUIRef<platform::ui::Text>("exchangeText");
    icon = GetUIRef<ui::SpriteLoader>("icon");
    BindRefs(*this, {{"grayObj", &grayObj}, {"soldOut", &soldOut}});
    BindButton("ClickBtn", [this] { Exchange(); });
}

void FlipCardExchangeItem::SetData(const cfg::FlipCardPointChangeItem* offer, std::function<void()> onFinish) {
    InitUIRefs();
    OnExchangeFinish = std::move(onFinish);
    // A null offer replaces only the finish callback; the row keeps its earlier offer and look.
    if (offer == nullptr) {
        return;
    }
    config = offer;
    RefreshItem();
    ShowItemLine(config->itemid(), config->itemnum(), icon.Get(), itemNum.Get(), nullptr, nullptr);
}

void FlipCardExchangeItem::RefreshItem() {
    FlipCardController* flip = FlipCard();
    player::PlayerData* player = ui::UIServices::Player();
    if (config == nullptr || flip == nullptr || player == nullptr || player->Data() == nullptr) {
        return;
    }
    const int32_t scores = flip->Scores();
    // Points equal to the price are enough: at a cost of 100, 99 points pick the first text and
    // 100 the second. The grayObj line below makes the same comparison, so keep the two in step.
    ui::SetText(scoreNum, ui::Match3TextOf(scores < config->costpoint() ? "UI_treaturehunt_point1"
                                                                                      : "UI_treaturehunt_point2",
                                                         scores, config->costpoint()));
    canExchangeTimes =
        table::FlipExchangesLeft(*config, record::FlipExchangesMade(*player->Data(), config->exchangegoodsid()));
    ui::SetText(exchangeText, ui::Match3TextOf("UI_treasurehunt_exchangedesc", canExchangeTimes));
    SetActive(grayObj, canExchangeTimes == 0 || scores < config->costpoint());
    SetActive(soldOut, player->GetProp(config->itemid()) >= 1);
}

// Asks the controller for the exchange and acts on the result: a refusal shows its tip and ends
// here, and only Done reaches the finish callback and the record. The row does not redraw itself,
// so the owner's callback has to refresh it.
void FlipCardExchangeItem::Exchange() {
    FlipCardController* flip = FlipCard();
    player::PlayerData* player = ui::UIServices::Player();
    if (config == nullptr || flip == nullptr || player == nullptr || player->Data() == nullptr) {
        return;
    }
    switch (flip->Exchange(*player, *config)) {
    case record::FlipExchangeResult::NoneLeft:
        ShowFlipCardTip("UI_treasurehunt_exchangedesc", 0);
        return;
    case record::FlipExchangeResult::NoPoints:
        ShowFlipCardTip("UI_treasurehunt_lackpoint");
        return;
    case record::FlipExchangeResult::Done:
        break;
    }
    if (OnExchangeFinish) {
        OnExchangeFinish();
    }
    // `config` is read after the callback has run, so the callback must leave this row alive and
    // on the same offer, or the record would carry another id.
    flip->Post(analytics::EFlipCardReason::FlipCardExchange, {config->exchangegoodsid()});
}

// ===== a treasure of the chooser =====

void FlipCardRewardTargetItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<FlipCardRewardTargetItem>("FlipCardRewardTargetItem", "UIWidget");
}

void FlipCardRewardTargetItem::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    NumberLabel = GetUIRef<platform::ui::Text>("NumberLabel");
    TimeLabel = GetUIRef<platform::ui::Text>("TimeLabel");
    icon = GetUIRef<ui::SpriteLoader>("icon");
    timeBox = ParentOf(TimeLabel.Get());
    iconObj = icon.Get() != nullptr ? icon->GetGameObject() : nullptr;
    BindRefs(*this, {{"selectBtn", &selectBtn},
                     {"selectedObj", &selectedObj},
                     {"graySelectBtn", &graySelectBtn},
                     {"lockObj", &lockObj}});
    BindButton("ClickBtn", [this] { OnClick(); });
}

// Asks for the saved floor's type at every call, so the answer can change without a new SetData.
// No controller counts as not current, which shows the item locked.
bool FlipCardRewardTargetItem::IsCurrentType() const {
    const FlipCardController* flip = FlipCard();
    return flip != nullptr && floorType == flip->CurrentFloorType();
}

// Leaves isSelect and the select buttons alone; the owner sets them with SetSelect and then
// SetSelectGray.
void FlipCardRewardTargetItem::SetData(const cfg::FlipCardRewardConfigItem* item,
                                       std::function<void(FlipCardRewardTargetItem&)> onClick, int32_t type) {
    InitUIRefs();
    config = item;
    clickCallBack = std::move(onClick);
    floorType = type;
    const bool shown = config != nullptr && ShowItemLine(config->rewarditemid(), config->rewarditemnum(), icon.Get(),
                                                         NumberLabel.Get(), timeBox.Get(), TimeLabel.Get());
    SetActive(iconObj.Get(), shown);
    // ShowItemLine leaves the old content in place when it returns false, so an empty or unknown
    // item is cleared here; otherwise a reused widget would show the former treasure's count or
    // time.
    if (!shown) {
        SetActive(NumberLabel, false);
        SetActive(timeBox.Get(), false);
    }
    SetActive(lockObj, !IsCurrentType());
}

void FlipCardRewardTargetItem::SetSelect(bool selected) {
    isSelect = selected;
    SetActive(selectedObj, selected && IsCurrentType());
}

// Reads isSelect, so call it after SetSelect. An unselected item of the current floor type shows
// one of the two buttons; otherwise both are off. `gray` changes only the look: OnClick does not
// test it, so the owner's callback must itself refuse a click it does not want.
void FlipCardRewardTargetItem::SetSelectGray(bool gray) {
    const bool current = IsCurrentType();
    SetActive(graySelectBtn, current && !isSelect && gray);
    SetActive(selectBtn, current && !isSelect && !gray);
}

void FlipCardRewardTargetItem::OnClick() {
    if (isSelect) {
        return;
    }
    const FlipCardController* flip = FlipCard();
    // Without a controller the floor counts as normal. A treasure of the other floor type gets a
    // tip and does not reach the callback.
    const int32_t current = flip != nullptr ? flip->CurrentFloorType() : table::kFlipFloorNormal;
    if (current == table::kFlipFloorNormal && floorType == table::kFlipFloorRare) {
        ShowFlipCardTip("UI_treasurehunt_nottreasury");
        return;
    }
    if (current == table::kFlipFloorRare && floorType != table::kFlipFloorRare) {
        ShowFlipCardTip("UI_treasurehunt_notnoamal");
        return;
    }
    if (clickCallBack) {
        clickCallBack(*this);
    }
}

// ===== a chosen-treasure slot =====

void FlipCardRewardSelectTargetItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<FlipCardRewardSelectTargetItem>("FlipCardRewardSelectTargetItem",
                                                                              "UIWidget");
}

void FlipCardRewardSelectTargetItem::InitUIRefs() {
    // The base's InitUIRefs sets this flag, so it must be tested before that call; tested after
    // it, the three references below would never be filled.
    if (m_IsInit) {
        return;
    }
    FlipCardRewardTargetItem::InitUIRefs();
    BindRefs(*this, {{"nullObj", &nullObj}, {"getedObj", &getedObj}, {"unSelectBn", &unSelectBn}});
}

// The base switches the lock by floor type and a slot shows none, so lockObj goes off after the
// base call. `geted` and `canUnSelect` are read here and must be set beforehand.
void FlipCardRewardSelectTargetItem::SetData(const cfg::FlipCardRewardConfigItem* item,
                                             std::function<void(FlipCardRewardTargetItem&)> onClick, int32_t type) {
    FlipCardRewardTargetItem::SetData(item, std::move(onClick), type);
    SetActive(lockObj, false);
    SetActive(getedObj, geted);
    SetActive(nullObj, item == nullptr);
    SetActive(unSelectBn, item != nullptr && canUnSelect);
}

// SetData with a null item switches nullObj on again, so call this after it.
void FlipCardRewardSelectTargetItem::HideNullObjUI() {
    SetActive(nullObj, false);
}

void FlipCardRewardSelectTargetItem::OnClick() {
    if (config == nullptr || !canUnSelect) {
        return;
    }
    // The callback comes first, while `config` still names the treasure being taken out; then the
    // slot is emptied. SetData gets a copy of the callback, so the slot keeps it for the next
    // treasure, and a second click ends at the null test above.
    if (clickCallBack) {
        clickCallBack(*this);
    }
    SetData(nullptr, clickCallBack, floorType);
}

} // namespace orvel::liveops::flip_card
