/*
 * Adapts the shared HUD counter to currencies held in the player data. Each currency widget passes
 * its constructor a set of member pointers (amount, dirty offset, change event) and an icon, and
 * the base class reads them through CurrentCount and Listen. The Awake overrides bind the text
 * child and set the base fields before they call UIHUDWidget::Awake, so that the base starts with
 * them in place. The infinite-level counter uses an item id instead of a currency.
 */
#include "meta/main_screen/hud/UICurrencyWidget.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/FindDescendant.h"

#include <string_view>

namespace orvel::meta::main_screen {

namespace {

// Fills the counter's text from a named child unless one is already set, so an earlier binding
// wins. If the child is missing the reference stays empty.
void BindText(ui::UIHUDWidget& widget, std::string_view name) {
    if (widget.Text.Get() != nullptr) {
        return;
    }
    if (platform::GameObject* child = ui::FindDescendant(widget.GetGameObject(), name)) {
        widget.Text = child->GetComponent<platform::ui::Text>();
    }
}

} // namespace

void UICurrencyWidget::Awake() {
    BindText(*this, "Text");
    Icon = m_currency.icon;
    // Every change shows the counter while the main screen is covered.
    autoHide = true;
    UIHUDWidget::Awake();
}

void UICurrencyWidget::EnableCurrencyWidget(bool interactable, bool displayPlus) {
    if (platform::ui::Button* b = button.Get()) {
        b->SetInteractable(interactable);
    }
    if (platform::GameObject* p = plus.Get()) {
        p->SetActive(displayPlus);
    }
}

int UICurrencyWidget::CurrentCount(const player::PlayerData& player) const {
    // Calls both getters through their member pointers. An amount of 100 with a dirty offset of -5
    // gives 95.
    return (player.*m_currency.amount)() + (player.*m_currency.dirty)();
}

platform::Subscription UICurrencyWidget::Listen(player::PlayerData& player) {
    // Adds the two event arguments just as CurrentCount does, so a change and a fresh read give
    // the same number. The handler captures this, so the returned subscription must not outlive
    // the widget.
    return (player.*m_currency.changed).Subscribe([this](int32_t amount, int32_t dirty) {
        OnCountChanged(amount + dirty);
    });
}

// The counters' fields are those of "UIHUDWidget". The diamond counter reveals no icon of its own.

UIDiamondWidget::UIDiamondWidget()
    : UICurrencyWidget({&player::PlayerData::Diamond, &player::PlayerData::DirtyDiamond,
                        &player::PlayerData::OnDiamondChanged, ui::EUIMainIcon::None}) {}

void UIDiamondWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIDiamondWidget>("UIDiamondWidget", "UIHUDWidget");
}

UIStarWidget::UIStarWidget()
    : UICurrencyWidget({&player::PlayerData::Star, &player::PlayerData::DirtyStar, &player::PlayerData::OnStarChanged,
                        ui::EUIMainIcon::Star}) {}

void UIStarWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIStarWidget>("UIStarWidget", "UIHUDWidget");
}

UIMakeUpMoneyWidget::UIMakeUpMoneyWidget()
    : UICurrencyWidget({&player::PlayerData::MakeUpMoney, &player::PlayerData::DirtyMakeUpMoney,
                        &player::PlayerData::OnMakeUpMoneyChanged, ui::EUIMainIcon::MakeUpMoney}) {}

void UIMakeUpMoneyWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMakeUpMoneyWidget>("UIMakeUpMoneyWidget", "UIHUDWidget");
}

// --- infinite-level item ---

void UIInfinityMoneyWidget::RegisterType() {
    // The counter's fields are those of "UIHUDWidget".
    platform::ui::ComponentRegistry::Register<UIInfinityMoneyWidget>("UIInfinityMoneyWidget", "UIHUDWidget");
}

void UIInfinityMoneyWidget::Awake() {
    BindText(*this, "Num");
    // The item id has to be known before the base Awake runs, and the text child here is "Num"
    // rather than "Text".
    itemID = kInfinityItem;
    UIHUDWidget::Awake();
}

} // namespace orvel::meta::main_screen
