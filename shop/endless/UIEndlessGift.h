#pragma once
// The endless gift, "ui_endless_gift": six consecutive steps of the chain from the current one (only the
// current one open), its rewards on a strip, and the advance once a step is taken: a free step is claimed,
// a paid one bought on the store road (its grant moves the chain on).
//
//   panels.Push("UIEndlessGift");         // the main screen's entry and the controller's pop-ups
//
// One step at a time: a press while a step is being taken, bought or animated does nothing. A failed
// purchase shows its text and leaves the chain where it is; offline, a paid step opens the offline prompt.
// Reads the player state's controller through UIServices. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "ui/framework/UIBase.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform::ui {
class Animation;
}

namespace orvel::shop::endless {

class EndlessGiftController;
class UIEndlessGiftItemWidget;

class UIEndlessGift : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIEndlessGift";
    static constexpr std::string_view kUIName = "ui_endless_gift";

    // Whether the game is offline (a paid step then prompts instead of buying); empty: online.
    static void SetOfflineCheck(std::function<bool()> isOffline);
    static void RegisterTypes();

    void OnOpen() override;
    void OnOpenCompleted() override;
    void OnClose() override;
    void refreshItems();
    void OnBuy();

    // --- what tests read ---
    int32_t Version() const { return version; }
    const std::vector<UIEndlessGiftItemWidget*>& Widgets() const { return widgetList; }
    bool Idle() const { return canBuy && HasEndRefresh; }

protected:
    void InitUIRefs() override;

private:
    static EndlessGiftController* Controller();
    platform::Task<void> BuyPaid(int32_t payId);
    platform::Routine BuySuccessRefresh(std::string productPrice);
    platform::Routine PlayAnimation();
    void WithdrawRewardPopup();
    void SendClaim(const std::string& productPrice);

    bool canBuy = true;
    bool HasEndRefresh = true;
    int32_t version = 0;
    std::vector<UIEndlessGiftItemWidget*> widgetList;
    std::vector<platform::GameObject*> pool;
    std::vector<std::pair<int32_t, int32_t>> RecordPacks;
    bool WaittingPurchaseCallback = false;
    bool m_IsInit = false;
    platform::Task<void> m_purchase;

    platform::ObjectRef<platform::GameObject> IcondIsplay;
    platform::ObjectRef<platform::GameObject> IconListdispaly;
};

} // namespace orvel::shop::endless
