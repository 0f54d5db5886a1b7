/*
 * Makes the level feature's panels and widgets known to the UI framework by calling the static
 * registration function of each class, one after another, from a single entry point. The include
 * list and the call list mirror each other: a header is included here so that its class can be
 * registered below. A new panel or widget of this feature therefore needs both an include and a
 * call. A flag local to the function makes the whole list run at most once in the process.
 */
#include "ui/level/LevelPanelTypes.h"

#include "ui/level/betting/UIMatch3StartPanelB.h"
#include "ui/level/events/UIMatch3StartInfiniteLevelWidget.h"
#include "ui/level/events/UIMatch3StartLightningRushWidget.h"
#include "ui/level/events/UIWelldownEventCards.h"
#include "ui/level/fail/UIMatch3ConfirmWidget.h"
#include "ui/level/fail/UIMatch3FailPanel.h"
#include "ui/level/giftpack/Match3BaseGiftPackPanel.h"
#include "ui/level/giftpack/UINewLevelGiftPanel.h"
#include "ui/level/lives/UILifeFacebookPanel.h"
#include "ui/level/lives/UILifePurchasePanel.h"
#include "ui/level/purchase/UIMatch3ItemPurchasePanel.h"
#include "ui/level/purchase/UIMatch3PurchaseItem.h"
#include "ui/level/quit/UIMatch3QuitPanel.h"
#include "ui/level/quit/UISettingWidget.h"
#include "ui/level/rank/Match3StartGiftPageDotWidget.h"
#include "ui/level/rank/Match3StartPlayerRankScrollView.h"
#include "ui/level/rank/UIMatch3StartPlayerRankWidget.h"
#include "ui/level/rank/UIMatch3StartRankItemWidget.h"
#include "ui/level/selector/UIMatch3BGSelector.h"
#include "ui/level/selector/UIMatch3BGSelectorBGWidget.h"
#include "ui/level/selector/UIMatch3BGSelectorDetailWidget.h"
#include "ui/level/selector/UIMatch3BGSelectorIcon.h"
#include "ui/level/selector/UIMatch3BGSelectorUnlockWidget.h"
#include "ui/level/slot/UISlotMachine.h"
#include "ui/level/start/UIMatch3BettingTakeIt.h"
#include "ui/level/start/UIMatch3StartGoalsWidget.h"
#include "ui/level/start/UIMatch3StartPanel.h"
#include "ui/level/start/UIMatch3StartPropWidget.h"
#include "ui/level/start/UIMatch3StartTagWidget.h"
#include "ui/level/start/UIMatch3StartWinningStreakWidget.h"
#include "ui/level/streak/UIMatch3IllustrateReward.h"
#include "ui/level/streak/UIStreakRewards.h"
#include "ui/level/streak/UIStreakRewardsItem.h"
#include "ui/level/streak/UIWinningStreak.h"
#include "ui/level/streak/UIWinningStreakFail.h"
#include "ui/level/streak/UIWinningStreakOverview.h"
#include "ui/level/streak/WinningStreakRewardWidget.h"
#include "ui/level/streak/WinningStreakTalkCtrl.h"
#include "ui/level/streak/WinningStreakTalkWidget.h"
#include "ui/level/win/UICollectProgressWidget.h"
#include "ui/level/win/UIWelldonePanel.h"
#include "ui/level/win/UIWelldonePropWidget.h"
#include "ui/level/win/UIWelldownCollectIcon.h"

namespace orvel::ui::level {

// Takes no arguments and reports nothing back, so a caller cannot tell a first run from a repeated
// one. Checking the flag and setting it are two separate steps without a lock, so the calls belong
// on one thread.
void RegisterLevelPanelTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the first registration rather than after the last, so a call that arrives while
    // the list is still running returns at once instead of registering the same types again. The
    // flag is never cleared, so rebuilding the UI later in the same process does not repeat the
    // list.
    registered = true;
    UIMatch3StartPanel::RegisterType();
    UIMatch3BettingTakeIt::RegisterType();
    UIMatch3StartPanelB::RegisterType();
    UIMatch3StartPropWidget::RegisterType();
    UIMatch3StartGoalsWidget::RegisterType();
    UIMatch3StartTagWidget::RegisterType();
    UIMatch3StartWinningStreakWidget::RegisterType();
    UIMatch3ItemPurchasePanel::RegisterType();
    // This class has no header of its own name in the include list; its declaration arrives
    // through one of the other headers, which must stay included for this line to compile.
    UIMatch3DeficiencyPanel::RegisterType();
    UIMatch3PurchaseItem::RegisterType();
    UIMatch3FailPanel::RegisterType();
    UIMatch3ConfirmWidget::RegisterType();
    UIMatch3QuitPanel::RegisterType();
    UISettingWidget::RegisterType();
    UIWelldonePanel::RegisterType();
    UIWelldonePropWidget::RegisterType();
    UIWelldownCollectIcon::RegisterType();
    UICollectProgressWidget::RegisterType();
    // The entry point here is the plural RegisterTypes, as for UIWelldownEventCard further down,
    // while the other classes use RegisterType. Keep the two apart when copying a line.
    Match3BaseGiftPackPanel::RegisterTypes();
    UILifePurchasePanel::RegisterType();
    UILifeFacebookPanel::RegisterType();
    UINewLevelGiftPanel::RegisterType();
    // The background selector.
    UIMatch3BGSelector::RegisterType();
    UIMatch3BGSelectorBGWidget::RegisterType();
    UIMatch3BGSelectorDetailWidget::RegisterType();
    UIMatch3BGSelectorIcon::RegisterType();
    UIMatch3BGSelectorUnlockWidget::RegisterType();
    // The winning-streak screens.
    UIWinningStreak::RegisterType();
    WinningStreakRewardWidget::RegisterType();
    WinningStreakTalkCtrl::RegisterType();
    WinningStreakTalkWidget::RegisterType();
    UIWinningStreakOverview::RegisterType();
    UIStreakRewards::RegisterType();
    UIStreakRewardsItem::RegisterType();
    UIWinningStreakFail::RegisterType();
    UIMatch3IllustrateReward::RegisterType();
    // The start panel's event blocks and the level-won panel's event cards.
    UIMatch3StartRankItemWidget::RegisterType();
    Match3StartPlayerRankScrollView::RegisterType();
    UIMatch3StartPlayerRankWidget::RegisterType();
    Match3StartGiftPageDotWidget::RegisterType();
    UIMatch3StartInfiniteLevelWidget::RegisterType();
    UIMatch3StartLightningRushWidget::RegisterType();
    UIWelldownEventCard::RegisterTypes();
    UISlotMachine::RegisterType();
}

} // namespace orvel::ui::level
