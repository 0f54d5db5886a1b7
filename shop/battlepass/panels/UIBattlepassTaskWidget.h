#pragma once
// The pass's task page, for an asset that places one: the pass tokens held, how many tokens a won level
// pays in the current level mode, and three task-type entries (UIBattlepassTaskTypeWidget). The pass has no
// task lists of its own: tokens come from won levels.
//
//   page->OnOpen();     // shown; filled the first time; the token count follows the player's items
//   page->OnClose();    // hidden; stops following
//
// Children bound by name: "OpenCoin", "GetAll" (buttons, no action), "DailyTask", "WeeklyTask",
// "ChanllengeTask" (task-type entries), "MoneyNum" (text), "MoneyIcon" (icon loader), "MoneyRuleDesc" (text
// with the variable "num"), "taskGroupLayout" (the entries' layout, rebuilt after a refresh), and the
// timer texts "DailyTaskTimer", "MonthTaskTimer", "MainTaskTimer" (not written). Main thread only.

#include "platform/core/Subscription.h"
#include "player/Event.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>

namespace orvel::shop::battlepass {

class UIBattlepassTaskWidget : public ui::UIWidget {
public:
    void OnOpen();
    void OnClose();
    void RefreshUI();
    void OnPropChanged(int32_t id, int32_t num);
    void OnOpenCoinClick() {}

protected:
    void InitUIRefs() override;
    void OnDestroy() override;

private:
    void StopListening();

    bool m_IsInit = false;
    bool m_HadInit = false;
    int32_t m_seasonShopMoney = 0;
    platform::Subscription m_propListener;
};

} // namespace orvel::shop::battlepass
