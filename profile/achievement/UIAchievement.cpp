/*
 * Builds the collections panel and its group widgets from the controller's achievement data and
 * the config tables. Opening the panel picks a tab and a scroll position, then ShowContent clones
 * that tab's group widgets on first use. Each group widget counts its completed content items and
 * hands the result to its progress widget, which sends claims to the controller. The controller's
 * events come back to refresh claim buttons, red dots and the scroll position. The static Snapshot
 * outlives the panel object, so a later opening can restore what an earlier one showed on closing.
 */
#include "profile/achievement/UIAchievement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "profile/achievement/AchievementServices.h"
#include "profile/achievement/UIAchievementComplete.h"
#include "profile/achievement/UIAchievementItems.h"
#include "schema/config/AchievementTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UIHelper.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::profile::achievement {

namespace log = platform::log;
using platform::GameObject;
using ui::SetActive;

UIAchievement::SnapshotData UIAchievement::Snapshot;

namespace {

// Looked up anew on each use instead of being cached, and null while there is no player. Callers
// then treat content as incomplete and rewards as not claimable.
AchievementController* Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? AchievementController::Of(*player) : nullptr;
}

// Copies a template and sets the copy's local scale to 1, whatever scale it came with. The result
// can be null, so callers test it before asking for a component.
GameObject* Clone(GameObject& proto) {
    GameObject* copy = ui::UIHelper::ElemGenerator(proto);
    if (auto* rect = copy != nullptr ? platform::ui::RectTransform::Of(copy) : nullptr) {
        rect->SetLocalScale({1, 1, 1});
    }
    return copy;
}

// Both share buttons end here. Nothing opens unless the group's data and a panel manager are
// found; the services field is tested first because calling an empty std::function throws.
void OpenComplete(EAchievementType type, int32_t id) {
    AchievementController* controller = Controller();
    const AchievementData* data = controller != nullptr ? controller->GetAchievementData(type, id) : nullptr;
    const AchievementServices& services = AchievementServices::Current();
    ui::UIManager* panels = services.panels ? services.panels() : nullptr;
    if (data != nullptr && panels != nullptr) {
        panels->Open(UIAchievementComplete::kUIName,
                     UIAchievementComplete::OpenParam{.AchievementType = type, .Data = *data});
    }
}

} // namespace

float AchievementScrollPosition(int count, float height, float viewHeight, int index) {
    if (count < 2) {
        return 1.0f;
    }
    // The content height that does not fit in the view: all groups plus the gaps between them,
    // less the view. Five groups of 300 in a view of 800 give 1500 + 160 - 800 = 860. Zero or less
    // means that everything fits, and returning early also keeps the division below from dividing
    // by zero.
    const float overflow = height * count + UIAchievement::kSpacing * (count - 1) - viewHeight;
    if (overflow <= 0.0f) {
        return 1.0f;
    }
    // Each step down is one group plus one gap, and the offset is capped at the overflow so the
    // result stays at 0 or above. With the 860 from above, index 1 gives 1 - 340/860, about 0.6,
    // while index 3 would need 1020, is capped to 860 and gives 0, the bottom.
    return 1.0f - std::min(overflow, index * (height + UIAchievement::kSpacing)) / overflow;
}

// --- progress and claim ---

void UIAchievementItemProgressWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIAchievementItemProgressWidget>("UIAchievementItemProgressWidget",
                                                                               "UIWidget");
}

// Init calls this on every run, so the flag keeps the buttons from being bound twice. The handlers
// read the type and id at click time and therefore act on the group of the latest Init.
void UIAchievementItemProgressWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("GiftButton", [this] {
        if (AchievementController* controller = Controller()) {
            controller->OnDisplayReward(ui::RefObject(*this, "GiftButton"), m_AchievementType, m_AchievementId);
        }
    });
    BindButton("GetButton", [this] {
        if (AchievementController* controller = Controller()) {
            controller->OnGetCompletedReward(m_AchievementType, m_AchievementId);
        }
    });
}

// Can be called again for another group: the texts, bar and button state are recomputed, while the
// button bindings and the event subscription are made only once. The type, id and counts must be
// stored before RefreshState, which reads them.
void UIAchievementItemProgressWidget::Init(EAchievementType type, int32_t id, int32_t progress, int32_t total) {
    InitUIRefs();
    m_AchievementType = type;
    m_AchievementId = id;
    m_Progress = progress;
    m_Total = total;
    ui::SetText(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("ProgressText")),
                fmt::format("{}/{}", progress, total));
    if (auto* bar = GetUIRef<platform::ui::RectTransform>("ProgressBar")) {
        GameObject* parent = bar->GetGameObject()->GetParent();
        auto* frame = parent != nullptr ? platform::ui::RectTransform::Of(parent) : nullptr;
        // A group without content counts as full.
        const float fill = total > 0 ? std::clamp(static_cast<float>(progress) / total, 0.0f, 1.0f) : 1.0f;
        if (frame != nullptr) {
            // The bar is resized relative to its parent's width and keeps its own height. With 2
            // of 5 done and a parent 500 wide, the fill is 0.4 and the bar becomes 200 wide.
            bar->SetSizeDelta({fill * frame->GetRect().width, bar->GetSizeDelta().y});
        }
    }
    RefreshState();
    AchievementController* controller = Controller();
    // m_Subscribed serves as the "already subscribed" mark. If no controller was there on an
    // earlier Init, a later Init can still subscribe.
    if (controller != nullptr && m_Subscribed == nullptr) {
        m_Subscribed = controller;
        m_Subscription = controller->OnGetCompletedRewardEvent.Subscribe([this](EAchievementType t, int32_t groupId) {
            // The event is raised for any group, so each widget reacts to its own only. Comparing
            // with the members, not with Init's arguments, keeps the filter right after a repeated
            // Init.
            if (t == m_AchievementType && groupId == m_AchievementId) {
                RefreshState();
            }
        });
    }
}

// Derives three states from the stored counts and the controller: unfinished shows the progress,
// finished shows the completion mark, and finished but not yet claimed adds the claim button. A
// group with a total of 0 counts as finished, since 0 >= 0.
void UIAchievementItemProgressWidget::RefreshState() {
    m_IsCompleted = m_Progress >= m_Total;
    SetActive(ui::RefObject(*this, "Complete"), m_IsCompleted);
    SetActive(ui::RefObject(*this, "Progress"), !m_IsCompleted);
    AchievementController* controller = Controller();
    // Without a controller nothing counts as taken, so a finished group still shows its claim
    // button; a click then does nothing, because the handler looks the controller up again.
    const bool taken = controller != nullptr && controller->HasGetCompleteReward(m_AchievementType, m_AchievementId);
    SetActive(ui::RefObject(*this, "GetButton"), m_IsCompleted && !taken);
}

// Reads the button's own active flag and not that of its parents, so it can be true inside a
// hidden tab. The cast is there because RefObject is called on a non-const widget.
bool UIAchievementItemProgressWidget::ShowsGetButton() const {
    GameObject* button = ui::RefObject(*const_cast<UIAchievementItemProgressWidget*>(this), "GetButton");
    return button != nullptr && button->IsActiveSelf();
}

// The event handler captures this widget, so the subscription has to end before the widget is
// gone.
void UIAchievementItemProgressWidget::OnDestroy() {
    m_Subscription.Reset();
    m_Subscribed = nullptr;
}

// --- suit group ---

void UIAchievementSuitWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIAchievementSuitWidget>("UIAchievementSuitWidget", "UIWidget")
        .Field("suitWidth", &UIAchievementSuitWidget::suitWidth)
        .Field("suitOriginWidth", &UIAchievementSuitWidget::suitOriginWidth);
}

void UIAchievementSuitWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("ShareButton", [this] { OnShareButtonClick(); });
}

// Fills the widget from one config row. The row and panel name are copied into members first
// because LoadItem works from those members, and the share button later needs the group id.
void UIAchievementSuitWidget::Init(const cfg::PBAchievementSuitGroup& config, std::string_view uiName) {
    InitUIRefs();
    m_Config = config;
    _uiName = std::string(uiName);
    ui::SetKey(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("Name")), config.group_name());
    auto* limit = GetUIRef<platform::ui::Text>("LimitName");
    // Switches the label's parent and not just the label, so whatever else sits under that parent
    // appears and disappears with it.
    SetActive(limit != nullptr ? limit->GetGameObject()->GetParent() : nullptr, schema::config::IsLimitedGroup(config));
    // The background is a repeated field, of which only the first entry is used. An empty list
    // skips the load, since reading entry 0 would be out of range.
    if (!config.background().empty()) {
        if (auto* bg = GetUIRef<ui::SpriteLoader>("Bg")) {
            bg->Load("Achievement/" + config.background(0));
        }
    }
    LoadItem();
    const int32_t count = config.group_content_size();
    AchievementController* controller = Controller();
    int32_t done = 0;
    for (int32_t suit : config.group_content()) {
        done += controller != nullptr && controller->IsContentItemCompleted(EAchievementType::Suit, suit) ? 1 : 0;
    }
    m_IsCompleted = done >= count;
    if (auto* bar = GetUIRef<UIAchievementItemProgressWidget>("ProgressWidget")) {
        bar->Init(EAchievementType::Suit, config.id(), done, count);
    }
    if (auto* row = GetUIRef<platform::ui::RectTransform>("SuitWidget")) {
        // The origin width covers the first suit and each further suit adds suitWidth. With the
        // default widths, three suits give 320 + 300 * 2 = 920. The max keeps an empty group at
        // 320 instead of shrinking it to 20.
        row->SetSizeDelta(
            {suitOriginWidth + suitWidth * static_cast<float>(std::max(count, 1) - 1), row->GetSizeDelta().y});
    }
    SetActive(ui::RefObject(*this, "ShareButton"), m_IsCompleted);
    if (auto* label = GetUIRef<UIAchievementShareButtonWidget>("ShareButtonWidget")) {
        label->Init(EAchievementType::Suit, config.id());
    }
}

// Brings the row of suit items in line with m_Config, reusing items from earlier calls before
// cloning new ones. The template itself stays hidden and is only copied.
void UIAchievementSuitWidget::LoadItem() {
    auto* proto = GetUIRef<UIAchievementSuitItemWidget>("SuitItem");
    if (proto == nullptr) {
        return;
    }
    proto->GetGameObject()->SetActive(false);
    // Everything is hidden first and the loop below switches on what it needs. Going from five
    // suits to three reuses the first three items and leaves the other two hidden in the list for
    // a later, longer group.
    for (UIAchievementSuitItemWidget* item : _suitItemList) {
        item->GetGameObject()->SetActive(false);
    }
    AchievementController* controller = Controller();
    for (int i = 0; i < m_Config.group_content_size(); ++i) {
        const int32_t suit = m_Config.group_content(i);
        const bool completed =
            controller != nullptr && controller->IsContentItemCompleted(EAchievementType::Suit, suit);
        UIAchievementSuitItemWidget* item = nullptr;
        if (static_cast<size_t>(i) < _suitItemList.size()) {
            item = _suitItemList[static_cast<size_t>(i)];
            item->GetGameObject()->SetActive(true);
        } else if (GameObject* copy = Clone(*proto->GetGameObject())) {
            item = copy->GetComponent<UIAchievementSuitItemWidget>();
            if (item != nullptr) {
                _suitItemList.push_back(item);
            }
        }
        if (item != nullptr) {
            item->Init(suit, completed, _uiName);
        }
    }
}

void UIAchievementSuitWidget::OnShareButtonClick() {
    OpenComplete(EAchievementType::Suit, m_Config.id());
}

// --- room group ---

void UIAchievementRoomWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIAchievementRoomWidget>("UIAchievementRoomWidget", "UIWidget");
}

void UIAchievementRoomWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("ShareButton", [this] { OnShareButtonClick(); });
}

// Does for rooms what the suit widget does in two methods: items are reused or cloned in the same
// loop that counts the completed rooms.
void UIAchievementRoomWidget::Init(const cfg::PBAchievementRoomGroup& config) {
    InitUIRefs();
    m_Config = config;
    ui::SetKey(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("Name")), config.group_name());
    auto* proto = GetUIRef<UIAchievementRoomItemWidget>("RoomItem");
    if (proto == nullptr) {
        return;
    }
    proto->GetGameObject()->SetActive(false);
    for (UIAchievementRoomItemWidget* item : _roomItemList) {
        item->GetGameObject()->SetActive(false);
    }
    AchievementController* controller = Controller();
    int32_t done = 0;
    for (int i = 0; i < config.group_content_size(); ++i) {
        const int32_t room = config.group_content(i);
        const bool completed =
            controller != nullptr && controller->IsContentItemCompleted(EAchievementType::Room, room);
        // The picture depends on the room's position in the group and on whether it is complete.
        // When the config yields none, the item receives an empty string.
        const std::string picture = schema::config::RoomGroupPicture(config, i, completed).value_or(std::string());
        UIAchievementRoomItemWidget* item = nullptr;
        if (static_cast<size_t>(i) < _roomItemList.size()) {
            item = _roomItemList[static_cast<size_t>(i)];
            item->GetGameObject()->SetActive(true);
        } else if (GameObject* copy = Clone(*proto->GetGameObject())) {
            item = copy->GetComponent<UIAchievementRoomItemWidget>();
            if (item != nullptr) {
                _roomItemList.push_back(item);
            }
        }
        if (item != nullptr) {
            item->Init(room, completed, picture);
        }
        // Counted from the controller's answer and not from the item, so the progress is right
        // even if an item could not be created.
        done += completed ? 1 : 0;
    }
    m_IsCompleted = done >= config.group_content_size();
    SetActive(ui::RefObject(*this, "ShareButton"), m_IsCompleted);
    if (auto* bar = GetUIRef<UIAchievementItemProgressWidget>("ProgressWidget")) {
        bar->Init(EAchievementType::Room, config.id(), done, config.group_content_size());
    }
    if (auto* label = GetUIRef<UIAchievementShareButtonWidget>("ShareButtonWidget")) {
        label->Init(EAchievementType::Room, config.id());
    }
}

void UIAchievementRoomWidget::OnShareButtonClick() {
    OpenComplete(EAchievementType::Room, m_Config.id());
}

// --- panel ---

void UIAchievement::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIAchievement>(std::string(kClassName), "UIBase");
}

void UIAchievement::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("BackButton", [this] { OnBackButtonClick(); });
    BindButton("InfoButton", [this] { OnInfoButtonClick(); });
}

// The two subscriptions are made once per panel object and last until OnDestroy, not just while
// the panel is open. The captured pointer is why OnDestroy must reset them.
void UIAchievement::Awake() {
    UIBase::Awake();
    InitUIRefs();
    if (AchievementController* controller = Controller()) {
        m_Subscribed = controller;
        m_RewardNum = controller->OnRewardNumChanged.Subscribe([this] { UpdateRedPoints(); });
        m_Completed = controller->OnGetCompletedRewardEvent.Subscribe(
            [this](EAchievementType type, int32_t id) { OnGetCompletedRewardEvent(type, id); });
        controller->SaveNewAchievementConfigIfNeed();
    }
}

void UIAchievement::OnDestroy() {
    m_RewardNum.Reset();
    m_Completed.Reset();
    m_Subscribed = nullptr;
    UIBase::OnDestroy();
}

// The suit toggle alone decides which tab counts as shown; a missing toggle means suits. The
// scroll lookup, the snapshot and the claim handling all rely on this answer.
EAchievementType UIAchievement::Shown() const {
    auto* suits = const_cast<UIAchievement*>(this)->GetUIRef<platform::ui::Toggle>("SuitToggle");
    return suits == nullptr || suits->IsOn() ? EAchievementType::Suit : EAchievementType::Room;
}

platform::ui::ScrollRect* UIAchievement::ShownScroll() const {
    auto* self = const_cast<UIAchievement*>(this);
    return self->GetUIRef<platform::ui::ScrollRect>(Shown() == EAchievementType::Suit ? "SuitScrollView"
                                                                                      : "RoomScrollView");
}

float UIAchievement::ScrollPosition() const {
    platform::ui::ScrollRect* scroll = ShownScroll();
    return scroll != nullptr ? scroll->GetVerticalNormalizedPosition() : 1.0f;
}

// Describes the panel as it is now, in the same UIState type that OnOpen looks for when a state is
// handed back.
std::any UIAchievement::State() const {
    return UIState{.ShowContent = Shown(), .ScrollPosition = ScrollPosition()};
}

// Settles tab and position in a fixed order: restore the toggles, add the listeners once, show the
// content, then apply the snapshot's scroll position. It also turns the automatic snapshot back
// on, which the back button may have turned off earlier.
void UIAchievement::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    _autoSaveSnapshot = true;
    auto* suitToggle = GetUIRef<platform::ui::Toggle>("SuitToggle");
    auto* roomToggle = GetUIRef<platform::ui::Toggle>("RoomToggle");
    std::optional<UIState> state;
    // The base class version is named explicitly because the override above would report the
    // current widgets instead of the stored state. The pointer form of any_cast gives null for an
    // empty or differently typed value, so state then stays unset.
    const std::any handedBack = UIBase::State();
    if (const auto* saved = std::any_cast<UIState>(&handedBack)) {
        state = *saved;
        // A valid snapshot takes precedence over the handed-back state, for the tab as well as the
        // position.
        if (Snapshot.IsValid) {
            state->ShowContent = Snapshot.AchievementType;
            state->ScrollPosition = Snapshot.ScrollPosition.y;
        }
        if (suitToggle != nullptr) {
            // Set without notifying, because on a reopened panel the listeners already exist and
            // would run ShowContent with the position at the top, ahead of the call below.
            suitToggle->SetIsOnWithoutNotify(state->ShowContent == EAchievementType::Suit);
        }
        if (roomToggle != nullptr) {
            roomToggle->SetIsOnWithoutNotify(state->ShowContent == EAchievementType::Room);
        }
    }
    // The toggles keep their listeners between openings, so adding them on each opening would run
    // ShowContent several times per click.
    if (!m_ListenersAdded) {
        m_ListenersAdded = true;
        if (suitToggle != nullptr) {
            suitToggle->OnValueChanged().AddListener([this](bool on) {
                // Only the toggle that goes on acts; the one going off is ignored. Passing an
                // explicit top position makes a manual tab change start at 1.0 and skips the jump
                // to a claimable group. The pointer to the local is fine because ShowContent does
                // not keep it.
                if (on) {
                    const UIState top{.ShowContent = EAchievementType::Suit, .ScrollPosition = 1.0f};
                    ShowContent(EAchievementType::Suit, &top);
                }
            });
        }
        if (roomToggle != nullptr) {
            roomToggle->OnValueChanged().AddListener([this](bool on) {
                if (on) {
                    const UIState top{.ShowContent = EAchievementType::Room, .ScrollPosition = 1.0f};
                    ShowContent(EAchievementType::Room, &top);
                }
            });
        }
    }
    // A null state tells ShowContent to look for the first claimable group, which is what happens
    // when no state was handed back.
    ShowContent(suitToggle == nullptr || suitToggle->IsOn() ? EAchievementType::Suit : EAchievementType::Room,
                state ? &*state : nullptr);
    UpdateRedPoints();
    if (Snapshot.IsValid) {
        const char* name = Snapshot.AchievementType == EAchievementType::Suit ? "SuitScrollView" : "RoomScrollView";
        if (auto* scroll = GetUIRef<platform::ui::ScrollRect>(name)) {
            // Comes after ShowContent because that call sets a position too, and this one has to
            // win. It restores both axes, while UIState carries the vertical one only.
            scroll->SetNormalizedPosition(Snapshot.ScrollPosition);
        }
    }
}

// Shows one tab and hides the other, building the tab's list on first use. A given state fixes the
// scroll position; with null, the list moves to the first claimable group, or stays where it is if
// there is none.
void UIAchievement::ShowContent(EAchievementType type, const UIState* state) {
    // These two objects are the templates that the lists are cloned from, so they are kept out of
    // sight.
    SetActive(ui::RefObject(*this, "Suit"), false);
    SetActive(ui::RefObject(*this, "Room"), false);
    auto* suitScroll = GetUIRef<platform::ui::ScrollRect>("SuitScrollView");
    auto* roomScroll = GetUIRef<platform::ui::ScrollRect>("RoomScrollView");
    SetActive(suitScroll != nullptr ? suitScroll->GetGameObject() : nullptr, type == EAchievementType::Suit);
    SetActive(roomScroll != nullptr ? roomScroll->GetGameObject() : nullptr, type == EAchievementType::Room);
    if (type == EAchievementType::Suit) {
        LazyInitSuits();
    } else {
        LazyInitRooms();
    }
    platform::ui::ScrollRect* shown = type == EAchievementType::Suit ? suitScroll : roomScroll;
    if (state != nullptr) {
        if (shown != nullptr) {
            shown->SetVerticalNormalizedPosition(state->ScrollPosition);
        }
        return;
    }
    AchievementController* controller = Controller();
    const int index = controller != nullptr ? controller->GetFirstCouldReward(Shown()) : -1;
    // Index 0 is a valid group, so only a negative value means that nothing can be claimed.
    if (index >= 0) {
        ScrollTo(index);
    }
}

void UIAchievement::LazyInitSuits() {
    if (m_SuitsBuilt) {
        return;
    }
    // Set before the checks, so the list is built at most once per panel object, however the
    // method ends.
    m_SuitsBuilt = true;
    auto* proto = GetUIRef<UIAchievementSuitWidget>("Suit");
    shell::ConfigManager* configs = ui::UIServices::Configs();
    AchievementController* controller = Controller();
    const auto* table = configs != nullptr ? configs->Get<cfg::PBAchievementSuitGroups>() : nullptr;
    if (proto == nullptr || controller == nullptr || table == nullptr) {
        return;
    }
    // The controller's data decides which groups appear and in what order; the table only supplies
    // the row for each id. An id without a row is skipped.
    for (const AchievementData& data : *controller->GetAchievementDatas(EAchievementType::Suit)) {
        const cfg::PBAchievementSuitGroup* row = nullptr;
        for (const cfg::PBAchievementSuitGroup& group : table->suit_groups()) {
            if (group.id() == data.Id) {
                row = &group;
                break;
            }
        }
        GameObject* copy = row != nullptr ? Clone(*proto->GetGameObject()) : nullptr;
        auto* widget = copy != nullptr ? copy->GetComponent<UIAchievementSuitWidget>() : nullptr;
        if (widget != nullptr) {
            // Named after its group, so that a group is found by path.
            copy->SetName(fmt::format("Suit_{}", data.Id));
            // The widget copies the row, so it does not depend on the table afterwards.
            widget->Init(*row, UIName());
            m_SuitWidgets.push_back(widget);
        }
    }
}

void UIAchievement::LazyInitRooms() {
    if (m_RoomsBuilt) {
        return;
    }
    m_RoomsBuilt = true;
    auto* proto = GetUIRef<UIAchievementRoomWidget>("Room");
    shell::ConfigManager* configs = ui::UIServices::Configs();
    AchievementController* controller = Controller();
    const auto* table = configs != nullptr ? configs->Get<cfg::PBAchievementRoomGroups>() : nullptr;
    if (proto == nullptr || controller == nullptr || table == nullptr) {
        log::Warning("[UIAchievement] the rooms list cannot be built ({}{}{})", proto == nullptr ? "no template " : "",
                     controller == nullptr ? "no controller " : "", table == nullptr ? "no table" : "");
        return;
    }
    for (const AchievementData& data : *controller->GetAchievementDatas(EAchievementType::Room)) {
        const cfg::PBAchievementRoomGroup* row = nullptr;
        for (const cfg::PBAchievementRoomGroup& group : table->room_groups()) {
            if (group.id() == data.Id) {
                row = &group;
                break;
            }
        }
        GameObject* copy = row != nullptr ? Clone(*proto->GetGameObject()) : nullptr;
        auto* widget = copy != nullptr ? copy->GetComponent<UIAchievementRoomWidget>() : nullptr;
        if (widget != nullptr) {
            // Gives each clone a name of its own, for example "Room_7" for id 7.
            copy->SetName(fmt::format("Room_{}", data.Id));
            widget->Init(*row);
            m_RoomWidgets.push_back(widget);
        }
    }
}

// Takes the height of the first group as the height of them all, so groups within a tab must be
// equally high for the target to land at the top. The count comes from the widgets built; with
// none or one, the position is simply the top.
void UIAchievement::ScrollTo(int achievementIndex) {
    platform::ui::ScrollRect* view = ShownScroll();
    if (view == nullptr) {
        return;
    }
    const bool suits = Shown() == EAchievementType::Suit;
    const int count = static_cast<int>(suits ? m_SuitWidgets.size() : m_RoomWidgets.size());
    float height = 0.0f;
    if (count > 0) {
        GameObject* first = suits ? m_SuitWidgets[0]->GetGameObject() : m_RoomWidgets[0]->GetGameObject();
        if (auto* rect = platform::ui::RectTransform::Of(first)) {
            height = rect->GetRect().height;
        }
    }
    const auto* viewRect = platform::ui::RectTransform::Of(view->GetGameObject());
    const float viewHeight = viewRect != nullptr ? viewRect->GetRect().height : 0.0f;
    view->SetVerticalNormalizedPosition(AchievementScrollPosition(count, height, viewHeight, achievementIndex));
}

void UIAchievement::ScrollTo(platform::ui::Vector2 normalizedPosition) {
    if (auto* scroll = GetUIRef<platform::ui::ScrollRect>("SuitScrollView")) {
        scroll->SetNormalizedPosition(normalizedPosition);
    }
}

// After a claim in the shown tab, moves on to the next group that can be claimed. Claims for the
// other tab are ignored, so the visible list does not jump, and with nothing left it stays put.
void UIAchievement::OnGetCompletedRewardEvent(EAchievementType type, int32_t) {
    if (type != Shown()) {
        return;
    }
    AchievementController* controller = Controller();
    const int index = controller != nullptr ? controller->GetFirstCouldReward(type) : -1;
    if (index >= 0) {
        ScrollTo(index);
    }
}

void UIAchievement::UpdateRedPoints() {
    AchievementController* controller = Controller();
    SetActive(ui::RefObject(*this, "SuitRedPoint"),
              controller != nullptr && controller->GetRewardNum(EAchievementType::Suit) > 0);
    SetActive(ui::RefObject(*this, "RoomRedToggle"),
              controller != nullptr && controller->GetRewardNum(EAchievementType::Room) > 0);
}

// Stores the tab and position but not validity, which OnCloseCompleted sets. Without a scroll view
// it falls back to {0, 1}, the top.
void UIAchievement::SaveSnapshot() {
    Snapshot.AchievementType = Shown();
    platform::ui::ScrollRect* scroll = ShownScroll();
    Snapshot.ScrollPosition = scroll != nullptr ? scroll->GetNormalizedPosition() : platform::ui::Vector2{0, 1};
}

void UIAchievement::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    // For the scripts that click by the log: the first claim on show in the shown tab.
    std::string claim = "none";
    if (platform::ui::ScrollRect* scroll = ShownScroll()) {
        // The search starts at the shown tab's scroll view because ShowsGetButton does not notice
        // hidden parents. The first match ends the loop.
        for (UIAchievementItemProgressWidget* progress :
             scroll->GetGameObject()->GetComponentsInChildren<UIAchievementItemProgressWidget>()) {
            GameObject* button = ui::RefObject(*progress, "GetButton");
            if (button != nullptr && progress->ShowsGetButton()) {
                claim = platform::ui::WindowPosition(*button);
                break;
            }
        }
    }
    log::Info("[UI] collections shown: {} tab, claim {}", Shown() == EAchievementType::Suit ? "outfits" : "rooms",
              claim);
}

void UIAchievement::OnCloseCompleted() {
    UIBase::OnCloseCompleted();
    // Validity follows the flag, so closing with the back button also discards a snapshot left by
    // an earlier close, and the next opening starts without one.
    Snapshot.IsValid = _autoSaveSnapshot;
    if (_autoSaveSnapshot) {
        SaveSnapshot();
    }
}

void UIAchievement::OnBackButtonClick() {
    // Must be cleared before Close, since OnCloseCompleted reads it to decide whether to keep the
    // position.
    _autoSaveSnapshot = false;
    Close();
}

void UIAchievement::OnInfoButtonClick() {
    if (ui::UIManager* manager = Manager()) {
        manager->Open(UIAchievementInfo::kUIName);
    }
}

// --- help panel ---

void UIAchievementInfo::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIAchievementInfo>(std::string(kClassName), "UIBase");
}

// The flag keeps the close button from being bound a second time if this runs again.
void UIAchievementInfo::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseButton", [this] { Close(); });
}

} // namespace orvel::profile::achievement
