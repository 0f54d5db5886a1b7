/*
 * Lists the token offers of one feature as rows to buy. A Setup call picks the offers and stores
 * them with their payment source, item reason and callback; the next OnOpen uses what was stored
 * and builds one UIPurchaseItem per offer. The s_fresh flag links the two: it tells OnOpen that a
 * Setup call was made for this opening, and without it the make-up offers are loaded instead.
 */
#include "shop/token/UITokenPurchaseView.h"

#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "schema/config/ShopTables.h"
#include "shell/config/ConfigManager.h"
#include "shop/token/UIPurchaseItem.h"

#include "PBBattlepass.pb.h"
#include "PBKxPve.pb.h"
#include "PBLimitedRoom.pb.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"

#include <algorithm>

namespace orvel::shop {

namespace log = platform::log;
using player::EItemReason;
using sdk::EPaymentSource;

namespace {

constexpr std::string_view kMakeUpMoneyInfo = "UI_Match3MakeUpMoneyPanel";

// Returns copies of the table's offers, either all of them or those whose activity_id matches. A
// missing table is logged and gives an empty list, so the view opens without rows.
template <class Table> std::vector<cfg::PurchaseItem> Offers(int32_t activityId, bool all) {
    std::vector<cfg::PurchaseItem> items;
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const Table* table = configs != nullptr ? configs->Get<Table>() : nullptr;
    if (table == nullptr) {
        log::Error("[UITokenPurchaseView] no token offer table: no offers");
        return items;
    }
    for (const cfg::PurchaseItem& item : table->purchase_items()) {
        if (all || item.activity_id() == activityId) {
            items.push_back(item);
        }
    }
    return items;
}

} // namespace

void UITokenPurchaseView::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<UITokenPurchaseView>("UITokenPurchaseView", "UIBase");
    UIPurchaseItem::RegisterType();
}

void UITokenPurchaseView::Setup(std::vector<cfg::PurchaseItem> items, EPaymentSource source, EItemReason reason,
                                std::function<void()> callBack, bool info) {
    // The order among equal keys is not promised.
    std::sort(items.begin(), items.end(),
              [](const cfg::PurchaseItem& a, const cfg::PurchaseItem& b) { return a.listname() < b.listname(); });
    PurchaseItems = std::move(items);
    _paymentSource = source;
    _itemReason = reason;
    _callBack = std::move(callBack);
    showInfo = info;
    // Marks the stored values as meant for the next opening; OnOpen uses the mark up.
    s_fresh = true;
}

void UITokenPurchaseView::SetupBattlepassToken(int32_t activityId, std::function<void()> callBack) {
    Setup(Offers<cfg::PBBattlePassTokenPurchase>(activityId, false), EPaymentSource::Battlepass,
          EItemReason::BattlePassReward, std::move(callBack), false);
}

void UITokenPurchaseView::SetupMakeupToken() {
    // The 0 is not looked at, because `all` is true and the activity filter is skipped. Of the
    // three setups here, this is the one that shows the info button.
    Setup(Offers<cfg::PBMakeupTokenPurchase>(0, true), EPaymentSource::MAKE_UP_STORE, EItemReason::MAKE_UP_STORE, {},
          true);
}

void UITokenPurchaseView::SetupLimitedRoom(int32_t limitedRoomId) {
    // The room id is matched against the offers' activity_id.
    Setup(Offers<cfg::PBTokenPurchase>(limitedRoomId, false), EPaymentSource::LimitedRoom, EItemReason::LimitedRoom, {},
          false);
}

void UITokenPurchaseView::OpenLimitedRoom(ui::UIManager& panels, int32_t limitedRoomId) {
    // Has to come before the push, as OnOpen reads the stored offers.
    SetupLimitedRoom(limitedRoomId);
    panels.Push(kUIName);
}

void UITokenPurchaseView::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("ExitButton", [this] { OnExitButtonClick(); });
    BindButton("infoButton", [this] { OninfoButtonClick(); });
}

void UITokenPurchaseView::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // Reads the flag and clears it in one step, so each setup counts for one opening. Opening the
    // panel again without a setup shows the make-up offers, not those of the feature before.
    if (!std::exchange(s_fresh, false)) {
        SetupMakeupToken();
        // SetupMakeupToken has just set the flag through Setup. Left on, it would make the next
        // opening take these offers as prepared for it.
        s_fresh = false;
    }
    auto* scroll = GetUIRef<platform::ui::ScrollRect>("ScrollView");
    if (scroll != nullptr) {
        scroll->SetEnabled(false);
    }
    RefreshUI();
    if (scroll != nullptr) {
        scroll->SetEnabled(true);
    }
}

void UITokenPurchaseView::OnClose() {
    UIBase::OnClose();
}

// Finds the rows among the children of the template's parent instead of keeping a list. The
// template is left out because RefreshUI has switched it off, and rows waiting to be destroyed are
// left out too.
std::vector<UIPurchaseItem*> UITokenPurchaseView::Rows() {
    std::vector<UIPurchaseItem*> rows;
    auto* templ = GetUIRef<UIPurchaseItem>("item");
    platform::GameObject* parent = templ != nullptr ? templ->GetGameObject()->GetParent() : nullptr;
    for (size_t i = 0; parent != nullptr && i < parent->GetChildCount(); ++i) {
        platform::GameObject* child = parent->GetChild(i);
        if (child->IsActiveSelf() && !child->IsDestroyPending()) {
            if (auto* row = child->GetComponent<UIPurchaseItem>()) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

void UITokenPurchaseView::RefreshUI() {
    if (auto* info = GetUIRef<platform::ui::Button>("infoButton")) {
        ui::SetActive(info->GetGameObject(), showInfo);
    }
    auto* templ = GetUIRef<UIPurchaseItem>("item");
    if (templ == nullptr) {
        log::Error("[UITokenPurchaseView] the asset has no \"item\" row");
        return;
    }
    // The template only serves as the pattern: it is hidden here, and Create switches on each
    // copy. Rows come in the order of PurchaseItems, which Setup sorted by listname.
    ui::SetActive(templ->GetGameObject(), false);
    for (const cfg::PurchaseItem& offer : PurchaseItems) {
        UIPurchaseItem::Create(this, *templ, offer, _paymentSource, _itemReason, _callBack);
    }
}

void UITokenPurchaseView::OninfoButtonClick() {
    if (ui::UIManager* manager = Manager()) {
        manager->Push(kMakeUpMoneyInfo);
    }
}

} // namespace orvel::shop
