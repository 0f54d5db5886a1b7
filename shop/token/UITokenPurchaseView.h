#pragma once
// The shared panel for buying more tokens ("UI/UI_BattlePass_Buy"): a list of offers, each a UIPurchaseItem
// row paid with a currency (diamonds, stars or another item) or with real money through a store product.
// The token kind comes from a setup call made just before the panel is opened:
//
//   UITokenPurchaseView::SetupMakeupToken();
//   ui.Push("UITokenPurchaseView");
//
// A setup replaces the whole static state. An opening without a fresh setup (the main screen's make-up
// money counter, which cannot reach the shop) shows the make-up money offers. Offers are sorted by
// `listName`. Main thread only.

#include "player/ItemEnums.h"
#include "sdk/core/SDKTypes.h"
#include "ui/framework/UIBase.h"

#include "PBKxPay.pb.h"

#include <functional>
#include <string_view>
#include <vector>

namespace orvel::shop {

namespace cfg = ::Orvel::Match3::Config;

class UITokenPurchaseView : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UITokenPurchaseView";
    static constexpr std::string_view kUIName = "UI_BattlePass_Buy";

    // The pass's coins of the running pass (its activity id); `callBack` runs after each purchase.
    static void SetupBattlepassToken(int32_t activityId, std::function<void()> callBack);
    static void SetupMakeupToken();
    // The token of the limited room running now (its id).
    static void SetupLimitedRoom(int32_t limitedRoomId);
    // SetupLimitedRoom, then the panel pushed on `panels` (the limited room's money buttons).
    static void OpenLimitedRoom(ui::UIManager& panels, int32_t limitedRoomId);

    static inline std::vector<cfg::PurchaseItem> PurchaseItems;
    static inline sdk::EPaymentSource _paymentSource = sdk::EPaymentSource::None;
    static inline player::EItemReason _itemReason = player::EItemReason::None;
    static inline std::function<void()> _callBack;
    static inline bool showInfo = false;

    void OnOpen() override;
    void OnClose() override;
    void RefreshUI();
    void OnExitButtonClick() { Close(); }
    void OninfoButtonClick();
    ui::UIManager* PanelManager() const { return Manager(); }
    // The rows on show, in order.
    std::vector<class UIPurchaseItem*> Rows();

    static void RegisterTypes();

protected:
    void InitUIRefs() override;

private:
    static void Setup(std::vector<cfg::PurchaseItem> items, sdk::EPaymentSource source, player::EItemReason reason,
                      std::function<void()> callBack, bool info);

    bool m_IsInit = false;
    static inline bool s_fresh = false; // a setup waits for the next opening
};

} // namespace orvel::shop
