#pragma once
// An item counter of the main screen's top bar: shows the count of `itemID` and follows its changes,
// counting through `animText` when there is one. While the reward sync switch is off a change only moves
// the counter's target; the number stays until `PlayNumberAnimation`.
//
//   hud->itemID = 56; hud->Icon = EUIMainIcon::MakeUpMoney;   // usually set in the prefab
//   AnimateRewardProcess::SetAutoSync(false);
//   grants.AddItem(56, 10, ...);     // the text keeps the old count
//   hud->PlayNumberAnimation();      // counts to the new one
//
// Missing references are filled from the children when created: `Text` from "number", `button` from the
// first Button, `plus` from "button/plus", `animText` from the first AnimateNumberTextWidget. Reads the
// player state installed in UIServices (nothing is shown without one). Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "player/Event.h"
#include "ui/framework/counters/EUIMainIcon.h"

namespace orvel::platform::ui {
class Button;
class Text;
} // namespace orvel::platform::ui

namespace orvel::player {
class PlayerData;
}

namespace orvel::ui {

class AnimateNumberTextWidget;

// A status-bar counter that plays its number animation when asked.
class IStatusBarUI {
public:
    virtual ~IStatusBarUI() = default;
    virtual void PlayNumberAnimation() = 0;
};

class UIHUDWidget : public platform::Component, public IStatusBarUI {
public:
    bool autoHide = false;
    platform::ObjectRef<platform::ui::Text> Text;
    EUIMainIcon Icon = EUIMainIcon::None;
    int itemID = 0;
    platform::ObjectRef<AnimateNumberTextWidget> animText;
    platform::ObjectRef<platform::ui::Button> button;
    platform::ObjectRef<platform::GameObject> plus;

    void Refresh();
    void UpdateText(int number);
    // The item change handler.
    void UpdateTextProcess(int id, int number);
    // Shows the widget and its main-screen icon for 2 s of real time (not while only the main view shows).
    void DisplayWidget();
    void PlayNumberAnimation() override;
    // Sets the button's interactable flag and shows or hides the plus sign's holder; a currency counter of
    // the main screen shows or hides the plus sign itself.
    virtual void EnableWidget(bool interactable, bool displayPlus);

protected:
    void Awake() override;
    void OnDestroy() override;

    // What it counts: the count of `itemID`. A counter of a currency reads and follows that instead.
    virtual int CurrentCount(const player::PlayerData& player) const;
    // Subscribes to the changes of what it counts, while the returned subscription lasts.
    virtual platform::Subscription Listen(player::PlayerData& player);
    // What it counts is now `number`: the counter's new target, counted at once while AutoSync is on.
    void OnCountChanged(int number);

private:
    platform::Routine AutoHide();

    platform::Subscription m_subscription;
    player::PlayerData* m_player = nullptr;
    platform::RoutineHandle m_hideRoutine;
};

} // namespace orvel::ui
