/*
 * Keeps a top-bar number in step with the player's state. Awake fills the references, shows the
 * current count and subscribes; a change then passes the item filter, sets the counter's target
 * and, if syncing is on, starts the animation. Subclasses swap the source by overriding
 * CurrentCount and Listen together, as the first number comes from one and later ones from the
 * other.
 */
#include "ui/framework/counters/UIHUDWidget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/counters/AnimateNumberTextWidget.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

namespace orvel::ui {

namespace {
constexpr double kShowSeconds = 2.0;
}

void UIHUDWidget::Awake() {
    platform::GameObject* self = GetGameObject();
    if (Text.Get() == nullptr) {
        if (platform::GameObject* number = self->Find("number")) {
            Text = number->GetComponent<platform::ui::Text>();
        }
    }
    if (button.Get() == nullptr) {
        button = self->GetComponentInChildren<platform::ui::Button>(true);
    }
    if (plus.Get() == nullptr) {
        plus = self->Find("button/plus");
    }
    if (animText.Get() == nullptr) {
        animText = self->GetComponentInChildren<AnimateNumberTextWidget>(true);
    }
    m_player = UIServices::Player();
    if (m_player == nullptr) {
        return;
    }
    // `itemID` must be set by now for the first number to be right; a later change of it shows at
    // the next matching event or Refresh.
    UpdateText(CurrentCount(*m_player));
    m_subscription = Listen(*m_player);
}

void UIHUDWidget::OnDestroy() {
    m_subscription.Reset(); // the player state may have been replaced or removed meanwhile
    m_player = nullptr;
}

int UIHUDWidget::CurrentCount(const player::PlayerData& player) const {
    return player.GetProp(itemID);
}

platform::Subscription UIHUDWidget::Listen(player::PlayerData& player) {
    return player.OnPropChanged.Subscribe([this](int32_t id, int32_t count) { UpdateTextProcess(id, count); });
}

void UIHUDWidget::Refresh() {
    if (player::PlayerData* player = UIServices::Player()) {
        UpdateText(CurrentCount(*player));
    }
}

void UIHUDWidget::UpdateText(int number) {
    AnimateNumberTextWidget* counter = animText.Get();
    if (counter != nullptr) {
        // The target moves even while syncing is off, so a later PlayNumberAnimation counts to the
        // latest value; `start` and the text keep the old one.
        counter->end = number;
    }
    if (!AnimateRewardProcess::AutoSync()) {
        return;
    }
    if (platform::ui::Text* text = Text.Get()) {
        text->SetText(fmt::format("{}", number));
    }
    // `start` follows the text just written, so the next count begins at the number on view.
    if (counter != nullptr) {
        counter->start = number;
    }
}

void UIHUDWidget::UpdateTextProcess(int id, int number) {
    if (id == itemID) {
        OnCountChanged(number);
    }
}

void UIHUDWidget::OnCountChanged(int number) {
    if (autoHide) {
        DisplayWidget();
    }
    if (AnimateNumberTextWidget* counter = animText.Get()) {
        counter->end = number;
    }
    if (AnimateRewardProcess::AutoSync()) {
        PlayNumberAnimation();
    }
}

void UIHUDWidget::PlayNumberAnimation() {
    // A counting text plays even while syncing is off, which lets a reward flow release the number
    // itself; the plain text waits for the switch.
    if (AnimateNumberTextWidget* counter = animText.Get()) {
        counter->Play();
    } else if (AnimateRewardProcess::AutoSync()) {
        // Without a counting text the number jumps to the count (it kept the old one while frozen).
        Refresh();
    }
}

void UIHUDWidget::EnableWidget(bool interactable, bool displayPlus) {
    if (platform::ui::Button* b = button.Get()) {
        b->SetInteractable(interactable);
    }
    if (platform::GameObject* p = plus.Get()) {
        // With the default "button/plus" this holder is the "button" object, so hiding the plus
        // hides that whole object.
        if (platform::GameObject* parent = p->GetParent()) {
            parent->SetActive(displayPlus);
        }
    }
}

void UIHUDWidget::DisplayWidget() {
    IMainScreen& main = UIServices::MainScreen();
    if (!main.IsPresent() || main.IsOnlyMain()) {
        return;
    }
    GetGameObject()->SetActive(true);
    // Another change within the 2 s replaces the running timer, so the icon stays on and the time
    // starts again.
    StopRoutine(m_hideRoutine);
    m_hideRoutine = StartRoutine(AutoHide());
}

platform::Routine UIHUDWidget::AutoHide() {
    // A counter without an icon of its own only shows itself.
    if (Icon == EUIMainIcon::None) {
        co_return;
    }
    const double shownAt = GetTime().RealtimeSinceStartup();
    UIServices::MainScreen().EnableIcon(Icon, true);
    while (true) {
        if (GetTime().RealtimeSinceStartup() - shownAt >= kShowSeconds) {
            UIServices::MainScreen().EnableIcon(Icon, false);
            co_return;
        }
        // Once only the main view shows, the timer ends without switching the icon off, leaving it
        // on the bar.
        if (UIServices::MainScreen().IsOnlyMain()) {
            co_return;
        }
        co_await platform::NextFrame{};
    }
}

} // namespace orvel::ui
