#pragma once
// The main screen's currency counters: diamonds, stars and make-up money, each showing the amount held plus
// the player state's dirty offset (negative while a gain is still flying to the counter).
//
//   star->Refresh();                  // the shown sum from the player state
//   grants.AddStar(5, ...);           // OnStarChanged: the counter shows itself, counts to the new sum
//   main->PlayAnimateText(Star);      // after AutoSync was off: counts from the old sum to the new one
//
// They are UIHUDWidget counters that read a currency instead of an item count: the text is the child
// "Text"; a change shows the widget while another panel covers the main screen, and the star and make-up
// money counters reveal their main-screen icon for 2 s of real time (the diamond counter reveals none).
// While AutoSync is off a change moves only the count's target. Main thread only.

#include "player/PlayerData.h"
#include "ui/framework/counters/UIHUDWidget.h"

#include <cstdint>

namespace orvel::meta::main_screen {

class UICurrencyWidget : public ui::UIHUDWidget {
public:
    // Sets the button's interactable flag and shows or hides the plus sign itself.
    void EnableCurrencyWidget(bool interactable, bool displayPlus);
    void EnableWidget(bool interactable, bool displayPlus) override { EnableCurrencyWidget(interactable, displayPlus); }

protected:
    // What a currency counter reads of the player state: the amount, its dirty offset and their change event.
    struct Currency {
        int32_t (player::PlayerData::*amount)() const;
        int32_t (player::PlayerData::*dirty)() const;
        player::Event<int32_t, int32_t> player::PlayerData::*changed;
        ui::EUIMainIcon icon;
    };
    explicit UICurrencyWidget(Currency currency) : m_currency(currency) {}

    void Awake() override;
    int CurrentCount(const player::PlayerData& player) const override;
    platform::Subscription Listen(player::PlayerData& player) override;

private:
    Currency m_currency;
};

class UIDiamondWidget : public UICurrencyWidget {
public:
    UIDiamondWidget();
    void EnableDiamondWidget(bool interactable, bool displayPlus) { EnableCurrencyWidget(interactable, displayPlus); }
    static void RegisterType();
};

class UIStarWidget : public UICurrencyWidget {
public:
    UIStarWidget();
    static void RegisterType();
};

class UIMakeUpMoneyWidget : public UICurrencyWidget {
public:
    UIMakeUpMoneyWidget();
    void EnableMakeUpMoneyWidget(bool interactable, bool displayPlus) {
        EnableCurrencyWidget(interactable, displayPlus);
    }
    static void RegisterType();
};

// The infinite-level item count (item 32) as a plain integer in the child "Num".
class UIInfinityMoneyWidget : public ui::UIHUDWidget {
public:
    static constexpr int kInfinityItem = 32;
    static void RegisterType();

protected:
    void Awake() override;
};

} // namespace orvel::meta::main_screen
