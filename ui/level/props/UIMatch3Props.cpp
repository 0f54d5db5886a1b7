/*
 * Runs the bar of four in-level tools: their counts, locks, time-limited unlimited use, hints and
 * the selected tool's highlight. Awake resolves the widgets and subscribes to the player's item
 * changes, then Init hands over the game runner and refreshes every slot. A tap goes through
 * UseProp, which shows a lock tip, asks the runner for the tool or opens the purchase panel; the
 * OnBeginUseProp, OnChangeUseProp and OnEndUseProp handlers then update the info panel and canvas
 * sorting. Lock and UnLimit are cached per slot, so label code relies on a refresh having run
 * first.
 */
#include "ui/level/props/UIMatch3Props.h"

#include "analytics/records/LevelEvents.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/GameRunner.h"
#include "match3/engine/core/runtime/ToolRequest.h"
#include "match3/view/hints/MatchPropHintParam.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "shell/sound/SoundSystem.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/counters/DoTweenExtension.h"
#include "ui/framework/fly/FlyTarget.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/PressScale.h"
#include "ui/level/LevelRewards.h"
#include "ui/level/fail/UIMatch3ConfirmWidget.h"
#include "ui/level/purchase/UIMatch3ItemPurchasePanel.h"
#include "ui/level/quit/UISettingWidget.h"
#include "ui/level/screen/UIMatch3.h"
#include "ui/level/seams/LevelServices.h"
#include "ui/level/start/UIMatch3StartPropWidget.h"

#include "PBItem.pb.h"

#include <charconv>
#include <fmt/format.h>

namespace orvel::ui::level {

namespace cfg = ::Orvel::Match3::Config;
using platform::ui::Canvas;
using platform::ui::Text;

namespace {

// The names are the stems of the widget references that InitUIRefs looks up, and the order fixes
// which m_Props entry each tool takes.
constexpr std::array<std::pair<int32_t, const char*>, 4> kProps = {
    {{5, "Hammer"}, {6, "Refresh"}, {7, "Dart"}, {8, "Bowling"}}};
constexpr int32_t kRefresh = 6;
constexpr int64_t kHourSeconds = 3600;

// Name key and description key of the info panel.
std::pair<std::string, std::string> PropInfoKeys(int32_t propId) {
    // The two keys number the tools differently: id 5 gives Match3_Booster_5 and
    // Match3_Boosterin_1_Use, id 8 gives Match3_Booster_8 and Match3_Boosterin_4_Use. Any other id
    // gives two empty keys.
    if (propId < 5 || propId > 8) {
        return {};
    }
    return {fmt::format("Match3_Booster_{}", propId), fmt::format("Match3_Boosterin_{}_Use", propId - 4)};
}

// Refresh (6) has no action, so ShowPropHint shows its effect without sending an event.
std::string_view HintAction(int32_t propId) {
    switch (propId) {
    case 5:
        return analytics::LevelEvents::Action_Hammer;
    case 7:
        return analytics::LevelEvents::Action_Dart;
    case 8:
        return analytics::LevelEvents::Action_Bowling;
    default:
        return {};
    }
}

// The leading number of a count text ("1,234" reads 1234); 0 when it has none.
int32_t ParseCount(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        } else if (c != ',' && c != '.' && c != ' ') {
            break;
        }
    }
    // Stays 0 when from_chars finds no digits, as with the "+" of an empty tool, or when the
    // number does not fit an int32_t.
    int32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

void SetCanvasSorting(Canvas* canvas, const char* layer, int order) {
    if (canvas != nullptr) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName(layer);
        canvas->SetSortingOrder(order);
    }
}

} // namespace

void UIMatch3Props::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3Props>("UIMatch3Props", "UIWidget");
}

UIMatch3Props::PropSlot* UIMatch3Props::Slot(int32_t propId) {
    for (PropSlot& slot : m_Props) {
        if (slot.id == propId) {
            return &slot;
        }
    }
    return nullptr;
}

const UIMatch3Props::PropSlot* UIMatch3Props::Slot(int32_t propId) const {
    // Casting const away is sound here because the other overload only searches and changes
    // nothing.
    return const_cast<UIMatch3Props*>(this)->Slot(propId);
}

void UIMatch3Props::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    for (size_t i = 0; i < kProps.size(); ++i) {
        PropSlot& slot = m_Props[i];
        slot.id = kProps[i].first;
        slot.name = kProps[i].second;
        const std::string& name = slot.name;
        std::string lower = name;
        // The time-limit widgets use a lower-case stem: Hammer gives hammerLimitRoot beside
        // HammerButton. The arithmetic needs a name that starts with a capital A to Z.
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        slot.button = GetUIRef<platform::ui::Button>(name + "Button");
        slot.canvas = GetUIRef<Canvas>(name + "Canvas");
        slot.label = GetUIRef<Text>(name + "Label");
        slot.labelBG = GetUIRef<platform::GameObject>(name + "LabelBG");
        slot.lock = GetUIRef<platform::ui::Animation>(name + "Lock");
        slot.press = GetUIRef<PressScale>(name + "Press");
        slot.limitRoot = GetUIRef<platform::GameObject>(lower + "LimitRoot");
        slot.limitTime = GetUIRef<Text>(lower + "LimitTime");
        slot.hintVfx = GetUIRef<platform::GameObject>(name + "HintVfx");
        if (slot.id == kRefresh) {
            slot.hintVfx2 = GetUIRef<platform::GameObject>("RefreshHintVfx2");
        }
        slot.free = GetUIRef<platform::GameObject>(name + "Free");
        // The click captures the id by value and UseProp looks the slot up again, so it holds no
        // reference to this loop's slot.
        const int32_t id = slot.id;
        BindButton(name + "Button", [this, id] { UseProp(id); });
    }
    m_Screen = GetUIRef<UIMatch3>("UIMatch3");
    m_PropPanel = GetUIRef<UIMatch3InnerPanel>("PropPanel");
    m_PropIconLoader = GetUIRef<SpriteLoader>("PropIconLoader");
    m_PropName = GetUIRef<Text>("PropName");
    m_PropDesc = GetUIRef<Text>("PropDesc");
    m_StepCanvas = GetUIRef<Canvas>("StepCanvas");
    if (platform::ui::Button* mask = GetUIRef<platform::ui::Button>("MaskButton")) {
        m_MaskButton = platform::ObjectRef<platform::GameObject>(mask->GetGameObject());
        BindButton("MaskButton", [this] { OnMaskButtonClick(); });
    }
}

void UIMatch3Props::Awake() {
    UIWidget::Awake();
    InitUIRefs();
    if (UIMatch3InnerPanel* panel = m_PropPanel.Get()) {
        SetActive(panel->GetGameObject(), false);
    }
    m_Player = UIServices::Player();
    if (m_Player != nullptr) {
        m_PropChangedSubscription =
            m_Player->OnPropChanged.Subscribe([this](int32_t id, int32_t count) { OnPropChanged(id, count); });
    }
}

void UIMatch3Props::OnDestroy() {
    if (m_Player != nullptr) {
        // The callback captures this, so the subscription is dropped before the base class tears
        // the widget down.
        m_PropChangedSubscription.Reset();
        m_Player = nullptr;
    }
    UIWidget::OnDestroy();
}

void UIMatch3Props::Init(match3::GameRunner* gameRunner) {
    m_Runner = gameRunner;
    m_HighlightPropCanvas = {};
    for (PropSlot& slot : m_Props) {
        platform::ui::Button* button = slot.button.Get();
        if (button == nullptr) {
            continue;
        }
        // The runner is told which button object belongs to each tool. A null runner is accepted;
        // the bar still refreshes, but UseProp and SelectProp then start no tool.
        if (m_Runner != nullptr) {
            m_Runner->SetPropTransform(static_cast<match3::EPropId>(slot.id), button->GetGameObject());
        }
        // Init may run again for a new runner. A target that is already there is kept, so its
        // landing callback is not set a second time.
        FlyTarget* target = button->GetGameObject()->GetComponent<FlyTarget>();
        if (target == nullptr) {
            // The buttons sit on the overlay canvas, where flyers travel: no camera to convert through (the
            // board camera would place the landing point in the board's world).
            target = FlyTarget::AddFlyTarget(*button->GetGameObject(), slot.id, nullptr);
            target->onFlyComplete = [this](int id) { OnFlyComplete(id); };
        }
    }
    RefreshAll();
    for (PropSlot& slot : m_Props) {
        SetActive(slot.hintVfx, false);
        SetActive(slot.hintVfx2, false);
    }
}

void UIMatch3Props::UpdateView() {
    RefreshAll();
}

// The order matters. Locks come first because labels and limits read slot.Lock, and
// UpdateLimitItemStatus comes last because it has the final say on which labels and backgrounds
// are visible.
void UIMatch3Props::RefreshAll() {
    for (PropSlot& slot : m_Props) {
        slot.Lock = IsLock(slot.id);
    }
    for (PropSlot& slot : m_Props) {
        UpdateLabel(slot, GetPropNumber(slot.id), true);
    }
    for (PropSlot& slot : m_Props) {
        ShowLabel(slot.id, !slot.Lock);
        if (platform::ui::Animation* lock = slot.lock.Get()) {
            SetActive(lock->GetGameObject(), slot.Lock);
        }
        if (PressScale* press = slot.press.Get()) {
            press->SetEnabled(!slot.Lock);
        }
    }
    UpdateLimitItemStatus();
}

int32_t UIMatch3Props::GetUnlockLevel(int32_t propId) const {
    const player::PlayerData* player = UIServices::Player();
    return player != nullptr ? player->GetPropUnlockLevel(propId) : 0;
}

// On the unlock level itself the tool is open only in a main level. With unlock level 12, level 11
// is locked, level 12 is open in a main level but locked in a gold one, and level 13 is open in
// both.
bool UIMatch3Props::IsLockAt(int32_t level, int32_t unlockLevel, bool mainLevel) {
    return level == unlockLevel ? !mainLevel : level < unlockLevel;
}

bool UIMatch3Props::IsLock(int32_t propId) const {
    const player::PlayerData* player = UIServices::Player();
    if (player == nullptr) {
        return false;
    }
    return IsLockAt(player->Level(), GetUnlockLevel(propId), player->GetLevelType() == match3::ELevelType::Main);
}

bool UIMatch3Props::IsTutorialProp(int32_t propId) const {
    const UIMatch3* screen = m_Screen.Get();
    return screen != nullptr && screen->TutorialProps.count(propId) != 0;
}

int32_t UIMatch3Props::GetPropNumber(int32_t propId) const {
    // A tutorial tool reports kFreeCount whatever the player owns, which makes UpdateLabel show
    // the free badge instead of a number.
    if (IsTutorialProp(propId)) {
        return kFreeCount;
    }
    const player::PlayerData* player = UIServices::Player();
    return player != nullptr ? std::max(0, player->GetProp(propId)) : 0;
}

// Reads the record that UpdateLimitItemStatus rebuilds and ClearUnLimit updates, so it can lag
// behind the player state until the next check in Update.
bool UIMatch3Props::HasUnLimit(int32_t propId) const {
    const auto it = UnLimitHaveRecord.find(propId);
    return it != UnLimitHaveRecord.end() && it->second;
}

void UIMatch3Props::UpdateLabel(PropSlot& slot, int32_t count, bool first) {
    Text* label = slot.label.Get();
    if (label == nullptr) {
        return;
    }
    // A count still running would go on writing into the label after the text set below.
    platform::ui::Tweens::Kill(label);
    SetActive(slot.free, false);
    if (slot.Lock) {
        // The empty text also tells the next update that there is no earlier number to count up
        // from.
        label->SetText("");
        return;
    }
    if (count == kFreeCount) {
        SetActive(slot.free, true);
        label->SetText("");
        return;
    }
    // The number on screen serves as the old count. A label reading "2" with a new count of 5 runs
    // from 2 to 5, and "+" reads as 0. On a first or empty label the old count equals the new one,
    // so nothing animates.
    const int32_t previous = first || label->GetText().empty() ? count : ParseCount(label->GetText());
    player::PlayerData* player = UIServices::Player();
    if (player != nullptr && player->PropTypeHaveUnLimit(slot.id) != nullptr) {
        SetActive(label->GetGameObject(), false);
        return;
    }
    SetActive(label->GetGameObject(), true);
    // Only a rise is animated; a fall, such as 5 to 4 after a use, is written at once.
    if (previous < count) {
        label->SetText("+");
        label->SetFontSize(kCountFontSize);
        DoTweenExtension::DoCounter(*label, previous, count, 1.0f).SetEase(platform::ui::Ease::InOutCubic);
    } else if (count != 0) {
        label->SetText(fmt::format("{}", count));
        label->SetFontSize(kCountFontSize);
    } else {
        // A count of 0 shows a plus in its own font size, and tapping that tool leads to the
        // purchase panel.
        label->SetText("+");
        label->SetFontSize(kPlusFontSize);
    }
}

void UIMatch3Props::ShowLabel(int32_t propId, bool show) {
    PropSlot* slot = Slot(propId);
    if (slot == nullptr) {
        return;
    }
    player::PlayerData* player = UIServices::Player();
    // A running time limit wins over the request to show, since the remaining time takes the place
    // of the count.
    const bool visible = show && (player == nullptr || player->PropTypeHaveUnLimit(propId) == nullptr);
    if (Text* label = slot->label.Get()) {
        SetActive(label->GetGameObject(), visible);
    }
    SetActive(slot->labelBG, visible);
}

void UIMatch3Props::UpdateLimitItemStatus() {
    UnLimitHaveRecord.clear();
    player::PlayerData* player = UIServices::Player();
    for (PropSlot& slot : m_Props) {
        slot.Timer = 0.0f;
        const cfg::PBItem* item = player != nullptr ? player->PropTypeHaveUnLimit(slot.id) : nullptr;
        slot.UnLimitItem = item;
        slot.UnLimit = item != nullptr;
        SetActive(slot.limitRoot, slot.UnLimit && !slot.Lock);
        // A locked tool keeps its label object active, but UpdateLabel has emptied the text. An
        // unlocked tool shows either its count or its limit, not both.
        const bool countShown = slot.Lock || !slot.UnLimit;
        if (Text* label = slot.label.Get()) {
            SetActive(label->GetGameObject(), countShown);
        }
        // A locked tool shows its lock instead of a count.
        SetActive(slot.labelBG, countShown && !slot.Lock);
        UnLimitHaveRecord[slot.id] = slot.UnLimit;
    }
    for (PropSlot& slot : m_Props) {
        if (slot.UnLimit) {
            UpdateUnLimitItemTime(slot);
        }
    }
}

void UIMatch3Props::UpdateUnLimitItemTime(PropSlot& slot) {
    if (slot.UnLimitItem == nullptr) {
        return;
    }
    int64_t left = 0;
    const std::string text = UIMatch3StartPropWidget::GetCurPropTimeStr(*slot.UnLimitItem, left);
    SetText(slot.limitTime, text);
    // Sets how many seconds pass before the next check: 60 while more than an hour is left,
    // otherwise 1. With 3601 seconds left it waits 60, with exactly 3600 it waits 1.
    slot.OffsetTime = left > kHourSeconds ? 60 : 1;
}

// Ends the unlimited state at once for this slot and leaves the full refresh to the dirty mark,
// which Update handles after its loop.
void UIMatch3Props::ClearUnLimit(PropSlot& slot) {
    slot.UnLimit = false;
    slot.UnLimitItem = nullptr;
    SetActive(slot.limitRoot, false);
    ShowLabel(slot.id, !slot.Lock);
    UnLimitHaveRecord[slot.id] = false;
    _dirtyMark = true;
}

void UIMatch3Props::Update() {
    const auto delta = static_cast<float>(GetTime().DeltaTime());
    player::PlayerData* player = UIServices::Player();
    for (PropSlot& slot : m_Props) {
        if (slot.Lock || !slot.UnLimit) {
            continue;
        }
        if (slot.Timer > static_cast<float>(slot.OffsetTime)) {
            // Asked again at each check because the limit may have ended or another item may now
            // supply it; null means it is over.
            const cfg::PBItem* item = player != nullptr ? player->PropTypeHaveUnLimit(slot.id) : nullptr;
            if (item != nullptr) {
                slot.UnLimitItem = item;
                UpdateUnLimitItemTime(slot);
            } else {
                ClearUnLimit(slot);
            }
            slot.Timer = 0.0f;
        }
        slot.Timer += delta;
    }
    // Handled after the loop, so several limits ending in one frame cost a single refresh.
    if (_dirtyMark) {
        UpdateView();
        _dirtyMark = false;
    }
    // The mask button lies over the interface, above the board's tutorial overlay: while the overlay is up it
    // steps aside, so the overlay's own touch surface and skip button get the taps outside the board.
    if (platform::GameObject* mask = m_MaskButton.Get()) {
        // The screen's runner of this frame: a new run replaces the one the bar was given.
        const UIMatch3* screen = m_Screen.Get();
        const match3::GameRunner* runner = screen != nullptr ? screen->GameRunner() : nullptr;
        const bool tutorial = runner != nullptr && runner->IsTutorialVisible();
        // Equal values mean the mask is in the wrong state, so SetActive is called only on a
        // change and not every frame.
        if (mask->IsActiveSelf() == tutorial) {
            mask->SetActive(!tutorial);
        }
    }
}

void UIMatch3Props::OnPropChanged(int32_t id, int32_t count) {
    shell::ConfigManager* configs = UIServices::Configs();
    const cfg::PBItem* row = configs != nullptr ? configs->GetItem(id) : nullptr;
    // Several items can belong to one tool, so the config row's subtype names the slot; without a
    // row the id itself is used. The label takes its number from GetPropNumber rather than from
    // the count passed in, which keeps tutorial tools on their free badge.
    const int32_t subType = row != nullptr ? row->subtype() : id;
    if (PropSlot* slot = Slot(subType)) {
        UpdateLabel(*slot, GetPropNumber(subType), false);
    }
    UpdateLimitItemStatus();
}

void UIMatch3Props::OnTutorialPropChanged(int32_t propId) {
    if (PropSlot* slot = Slot(propId)) {
        UpdateLabel(*slot, GetPropNumber(propId), false);
    }
    UpdateLimitItemStatus();
}

void UIMatch3Props::UseProp(int32_t propId) {
    PropSlot* slot = Slot(propId);
    if (slot == nullptr) {
        return;
    }
    const bool tutorialMask = m_Runner != nullptr && m_Runner->IsTutorialMaskVisible();
    // Taps are ignored while a tool is already raised under the tutorial mask, or while the
    // winning streak is visible.
    if ((m_HighlightPropCanvas.Get() != nullptr && tutorialMask) ||
        (m_Runner != nullptr && m_Runner->IsWinningStreakVisible())) {
        return;
    }
    // The lock is worked out afresh here instead of being read from slot.Lock, so a tap follows
    // the player's current level.
    if (IsLock(propId)) {
        if (UIManager* panels = LevelServices::Panels()) {
            panels->ShowTip(Match3TextOf(fmt::format("Match3_Booster_Unlock_{}", propId), GetUnlockLevel(propId)));
        }
        if (platform::ui::Animation* lock = slot->lock.Get()) {
            lock->Play("ui_match3_lock_click");
        }
        shell::SoundSystem::Post("SE_UI_Unlock", platform::ObjectRef<platform::GameObject>(GetGameObject()));
        return;
    }
    if (GetPropNumber(propId) > 0 || HasUnLimit(propId)) {
        if (m_Runner == nullptr) {
            return;
        }
        const auto selected = static_cast<int32_t>(m_Runner->GetUseProp());
        // Switching tools gives the previously selected one its count back before the new one's
        // count is hidden. A value of 0 means no tool was selected.
        if (selected != 0) {
            ShowLabel(selected, true);
        }
        if (!IsTutorialProp(propId)) {
            ShowLabel(propId, false);
        }
        match3::RequestTool(*m_Runner, static_cast<match3::EPropId>(propId));
        return;
    }
    // Reached only with nothing left to use. A tool that is still raised is released before the
    // purchase panel is considered.
    if (m_HighlightPropCanvas.Get() != nullptr && m_Runner != nullptr) {
        m_Runner->ReleaseUseProp();
    }
    UIManager* panels = LevelServices::Panels();
    // Checking for loading as well as loaded keeps a second quick tap from pushing the panel
    // twice.
    if (panels != nullptr && !panels->IsLoaded<UIMatch3ItemPurchasePanel>() &&
        !panels->IsLoading<UIMatch3ItemPurchasePanel>()) {
        platform::log::Info("[UIMatch3Props] tool {} is empty: the purchase panel opens", propId);
        panels->Push<UIMatch3ItemPurchasePanel>(static_cast<match3::EPropId>(propId));
    }
}

void UIMatch3Props::OnMaskButtonClick() {
    // The mask tap is passed on only while the runner reports no cell click.
    if (m_Runner != nullptr && !m_Runner->IsClickCell()) {
        m_Runner->SetClickMask();
    }
}

void UIMatch3Props::Raise(Canvas* canvas) {
    if (canvas == nullptr || canvas == m_HighlightPropCanvas.Get()) {
        return;
    }
    // The previous canvas gets its sorting back first, because m_LoweredSorting holds the values
    // of one canvas and is overwritten next.
    Lower();
    m_LoweredSorting = {.overrideSorting = canvas->GetOverrideSorting(),
                        .layer = canvas->GetSortingLayerName(),
                        .order = canvas->GetSortingOrder()};
    SetCanvasSorting(canvas, "UI", kRaisedSortingOrder);
    m_HighlightPropCanvas = platform::ObjectRef<Canvas>(canvas);
}

void UIMatch3Props::Lower() {
    // Back into the bar's own drawing: a canvas left sorting on its own (even at "Default" 0) is a unit of
    // its own, drawn after the whole UI canvas and so over every panel opened later.
    if (Canvas* canvas = m_HighlightPropCanvas.Get()) {
        canvas->SetOverrideSorting(m_LoweredSorting.overrideSorting);
        canvas->SetSortingLayerName(m_LoweredSorting.layer);
        canvas->SetSortingOrder(m_LoweredSorting.order);
    }
    m_HighlightPropCanvas = {};
}

void UIMatch3Props::OnBeginUseProp(const match3::MatchPropParam& param) {
    const auto propId = static_cast<int32_t>(param.PropId);
    UIMatch3* screen = m_Screen.Get();
    if (UISettingWidget* setting = screen != nullptr ? screen->SettingWidget() : nullptr) {
        setting->SetIsOn(false);
    }
    // Under the tutorial mask the info panel stays closed, but the tool's canvas is still raised
    // below.
    if (m_Runner == nullptr || !m_Runner->IsTutorialMaskVisible()) {
        if (UIMatch3InnerPanel* panel = m_PropPanel.Get()) {
            panel->Open();
        }
        UpdatePropInfo(propId);
    }
    Raise(GetPropCanvas(propId));
}

void UIMatch3Props::OnChangeUseProp(const match3::MatchPropParam& param) {
    const auto propId = static_cast<int32_t>(param.PropId);
    UpdatePropInfo(propId);
    // Raise returns early for a null canvas, so without this call a tool that has no canvas would
    // leave the previous one raised.
    Lower();
    Raise(GetPropCanvas(propId));
}

void UIMatch3Props::OnEndUseProp(const match3::MatchPropParam& param) {
    const auto propId = static_cast<int32_t>(param.PropId);
    // Refresh is the exception: its end leaves the info panel as it is.
    if (propId != kRefresh) {
        if (UIMatch3InnerPanel* panel = m_PropPanel.Get()) {
            panel->Close();
        }
    }
    Lower();
    ShowLabel(propId, true);
    // Only a successful use costs anything. A tutorial tool just redraws its label, and a tool
    // under a running time limit is not charged; otherwise LevelRewards::UseBooster takes the use
    // from the player.
    if (param.IsScueess) {
        player::PlayerData* player = UIServices::Player();
        if (IsTutorialProp(propId)) {
            if (PropSlot* slot = Slot(propId)) {
                UpdateLabel(*slot, GetPropNumber(propId), false);
            }
        } else if (player != nullptr && player->HaveCurItemLimit(propId) == nullptr) {
            LevelRewards::UseBooster(*player, propId);
            platform::log::Info("[UIMatch3Props] tool {} used: {} left", propId, player->GetProp(propId));
        }
    }
    if (Canvas* step = m_StepCanvas.Get()) {
        step->SetOverrideSorting(false);
    }
}

void UIMatch3Props::UpdatePropInfo(int32_t propId) {
    const auto [nameKey, descKey] = PropInfoKeys(propId);
    SetKey(m_PropName, nameKey);
    SetKey(m_PropDesc, descKey);
    // An unknown id has an empty name key, so the icon already loaded stays.
    if (SpriteLoader* loader = m_PropIconLoader.Get(); loader != nullptr && !nameKey.empty()) {
        loader->Load(propId);
    }
}

void UIMatch3Props::ShowPropHint(const match3::view::MatchPropHintParam& param) {
    const auto propId = static_cast<int32_t>(param.PropId);
    SetActive(GetPropHintVfx(propId, param.IsForceRefresh), true);
    const std::string_view action = HintAction(propId);
    if (!action.empty()) {
        analytics::LevelEvents::SendPropHint(action);
    }
}

void UIMatch3Props::HidePropHint(const match3::view::MatchPropHintParam& param) {
    SetActive(GetPropHintVfx(static_cast<int32_t>(param.PropId), param.IsForceRefresh), false);
}

Canvas* UIMatch3Props::RaisedCanvas() const {
    return m_HighlightPropCanvas.Get();
}

Canvas* UIMatch3Props::GetPropCanvas(int32_t propId) const {
    const PropSlot* slot = Slot(propId);
    return slot != nullptr ? slot->canvas.Get() : nullptr;
}

platform::GameObject* UIMatch3Props::GetPropHintVfx(int32_t propId, bool isForceRefresh) const {
    const PropSlot* slot = Slot(propId);
    if (slot == nullptr) {
        return nullptr;
    }
    // Refresh has a second effect for the forced case. Showing and hiding must pass the same
    // IsForceRefresh, or the wrong object is switched off.
    return propId == kRefresh && isForceRefresh ? slot->hintVfx2.Get() : slot->hintVfx.Get();
}

// Gives the lock's animation, the one UseProp plays when a locked tool is tapped, and null for an
// id without a slot.
platform::ui::Animation* UIMatch3Props::GetPropAnimation(int32_t propId) const {
    const PropSlot* slot = Slot(propId);
    return slot != nullptr ? slot->lock.Get() : nullptr;
}

void UIMatch3Props::OnFlyComplete(int32_t id) {
    StartRoutine(FlyInSelect(id));
}

platform::Routine UIMatch3Props::FlyInSelect(int32_t id) {
    // The label starts counting up as soon as the flyer lands; the tool is selected only after the
    // delay.
    if (PropSlot* slot = Slot(id)) {
        UpdateLabel(*slot, GetPropNumber(id), false);
    }
    co_await platform::Seconds{kSelectDelay};
    SelectProp(id);
}

void UIMatch3Props::SelectProp(int32_t propId) {
    // Checked after the delay, when the stock or the runner may have changed. Refresh is not
    // selected automatically, and the other tools need a count of at least 1 or a running time
    // limit.
    if (propId == kRefresh || (GetPropNumber(propId) < 1 && !HasUnLimit(propId)) || m_Runner == nullptr) {
        return;
    }
    match3::SelectTool(*m_Runner, static_cast<match3::EPropId>(propId));
}

} // namespace orvel::ui::level
