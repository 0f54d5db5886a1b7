/*
 * Connects HUD counters to the player's balances. For diamonds, stars and make-up money,
 * CurrentCount gives the present total, Listen subscribes to later changes and Unlisten ends the
 * subscription. Each total is the plain amount plus its dirty amount, and the change handlers add
 * the same two parts, so both ways give the same number. Every Awake here sets its fields first
 * and calls the base last.
 */
#include "meta/story/hud/UICurrencyWidget.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"

#include <string_view>

namespace orvel::meta::story {

namespace {

// Depth-first search that includes the root itself. With duplicate names, the first match in child
// order wins, and a match deep in an earlier child comes before a direct later child. The root
// must not be null.
platform::GameObject* FindNamed(platform::GameObject* root, std::string_view name) {
    if (root->GetName() == name) {
        return root;
    }
    for (size_t i = 0; i < root->GetChildCount(); ++i) {
        if (platform::GameObject* found = FindNamed(root->GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

void BindText(ui::UIHUDWidget& widget, std::string_view name) {
    // A text that is already set, for example in the prefab, is kept; the search by name is only
    // the fallback. When no child has the name, the field stays empty.
    if (widget.Text.Get() != nullptr) {
        return;
    }
    if (platform::GameObject* child = FindNamed(widget.GetGameObject(), name)) {
        widget.Text = child->GetComponent<platform::ui::Text>();
    }
}

} // namespace

void UICurrencyWidget::Awake() {
    // Bound before UIHUDWidget::Awake, so the base starts with its text in place.
    BindText(*this, "Text");
    // Every change shows the counter while the main screen is covered.
    autoHide = true;
    UIHUDWidget::Awake();
}

// The button and the plus sign are independent and each may be missing, so a counter can be
// pressable without showing a plus.
void UICurrencyWidget::EnableCurrencyWidget(bool interactable, bool displayPlus) {
    if (platform::ui::Button* b = button.Get()) {
        b->SetInteractable(interactable);
    }
    if (platform::GameObject* p = plus.Get()) {
        p->SetActive(displayPlus);
    }
}

// --- diamonds ---

void UIDiamondWidget::RegisterType() {
    // The counter's fields are those of "UIHUDWidget".
    platform::ui::ComponentRegistry::Register<UIDiamondWidget>("UIDiamondWidget", "UIHUDWidget");
}

void UIDiamondWidget::Awake() {
    Icon = ui::EUIMainIcon::None;
    UICurrencyWidget::Awake();
}

int UIDiamondWidget::CurrentCount(const player::PlayerData& player) const {
    // With 120 diamonds and 30 dirty ones the counter shows 150.
    return player.Diamond() + player.DirtyDiamond();
}

// The handler captures this widget, so the returned id has to be passed to Unlisten before the
// widget goes away; otherwise a later change would call into a destroyed object.
player::EventId UIDiamondWidget::Listen(player::PlayerData& player) {
    return player.OnDiamondChanged.Add(
        [this](int32_t diamond, int32_t dirtyDiamond) { OnCountChanged(diamond + dirtyDiamond); });
}

void UIDiamondWidget::Unlisten(player::PlayerData& player, player::EventId subscription) {
    player.OnDiamondChanged.Remove(subscription);
}

// --- stars ---

void UIStarWidget::RegisterType() {
    // The counter's fields are those of "UIHUDWidget".
    platform::ui::ComponentRegistry::Register<UIStarWidget>("UIStarWidget", "UIHUDWidget");
}

void UIStarWidget::Awake() {
    Icon = ui::EUIMainIcon::Star;
    UICurrencyWidget::Awake();
}

int UIStarWidget::CurrentCount(const player::PlayerData& player) const {
    return player.Star() + player.DirtyStar();
}

player::EventId UIStarWidget::Listen(player::PlayerData& player) {
    // Sums the two parts just as CurrentCount does; passing on only the first would make the
    // counter jump after a change.
    return player.OnStarChanged.Add([this](int32_t star, int32_t dirtyStar) { OnCountChanged(star + dirtyStar); });
}

void UIStarWidget::Unlisten(player::PlayerData& player, player::EventId subscription) {
    player.OnStarChanged.Remove(subscription);
}

// --- make-up money ---

void UIMakeUpMoneyWidget::RegisterType() {
    // The counter's fields are those of "UIHUDWidget".
    platform::ui::ComponentRegistry::Register<UIMakeUpMoneyWidget>("UIMakeUpMoneyWidget", "UIHUDWidget");
}

void UIMakeUpMoneyWidget::Awake() {
    Icon = ui::EUIMainIcon::MakeUpMoney;
    UICurrencyWidget::Awake();
}

int UIMakeUpMoneyWidget::CurrentCount(const player::PlayerData& player) const {
    return player.MakeUpMoney() + player.DirtyMakeUpMoney();
}

player::EventId UIMakeUpMoneyWidget::Listen(player::PlayerData& player) {
    // The parameters are named after stars, but they carry the two make-up money amounts of
    // OnMakeUpMoneyChanged.
    return player.OnMakeUpMoneyChanged.Add(
        [this](int32_t star, int32_t dirtyStar) { OnCountChanged(star + dirtyStar); });
}

void UIMakeUpMoneyWidget::Unlisten(player::PlayerData& player, player::EventId subscription) {
    player.OnMakeUpMoneyChanged.Remove(subscription);
}

// --- infinite-level item ---

void UIInfinityMoneyWidget::RegisterType() {
    // The counter's fields are those of "UIHUDWidget".
    platform::ui::ComponentRegistry::Register<UIInfinityMoneyWidget>("UIInfinityMoneyWidget", "UIHUDWidget");
}

// Calls UIHUDWidget::Awake directly, so the autoHide setting of UICurrencyWidget::Awake is not
// applied here. The text child is "Num", not "Text", and the counter is chosen by itemID, which is
// set before the base call.
void UIInfinityMoneyWidget::Awake() {
    BindText(*this, "Num");
    itemID = kInfinityItem;
    UIHUDWidget::Awake();
}

} // namespace orvel::meta::story
