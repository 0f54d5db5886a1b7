/*
 * Sells the weekly bundle from two config rows: the gift row gives the texts and discount, the
 * product row the price, the items and the purchase. Opening settles both rows first, then fills
 * the texts and cells from them. Get hands the product row to the store flow after the panel has
 * closed, so that row must belong to the config table and not to the panel.
 */
#include "shop/giftpack/UIWeekLoopBundle.h"

#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "shell/config/ConfigManager.h"
#include "shop/giftpack/WeekGiftPackCtr.h"
#include "shop/purchase/SDKPurchaseProcess.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UIPropWidet.h"

#include <fmt/format.h>

namespace orvel::shop::giftpack {

namespace cfg = ::Orvel::Match3::Config;
using ui::SetText;

namespace {

// The product row of the table (it outlives the panel, which the purchase does).
const cfg::PBKxPay* TablePay(int32_t payId) {
    // Gives null without the config service or the product table, which callers treat as nothing
    // to buy.
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* pays = configs != nullptr ? configs->Get<cfg::PBKxPays>() : nullptr;
    return pays != nullptr ? schema::config::FindPay(*pays, payId) : nullptr;
}

// Tries the caller's parameter, then the running offer, then the first table row. With none of
// them both pointers stay null, and OnOpen then sets no texts and logs a warning.
UIWeekLoopBundle::OpenParam FromParam(const std::any& any) {
    if (const auto* own = std::any_cast<UIWeekLoopBundle::OpenParam>(&any)) {
        return *own;
    }
    // Without a parameter (the debug opening): the bundle on offer, else the table's first one as a preview.
    player::PlayerData* player = ui::UIServices::Player();
    const WeekGiftPackCtr* week = player != nullptr ? WeekGiftPackCtr::Of(*player) : nullptr;
    if (week != nullptr && week->CurrPack().pack != nullptr) {
        return {.giftConfig = week->CurrPack().pack, .payConfig = TablePay(week->CurrPack().packId)};
    }
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* gifts = configs != nullptr ? configs->Get<cfg::PBWeekCircleGifts>() : nullptr;
    if (gifts != nullptr && !gifts->packs().empty()) {
        return {.giftConfig = &gifts->packs(0), .payConfig = TablePay(gifts->packs(0).pay_id())};
    }
    return {};
}

} // namespace

void UIWeekLoopBundle::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIWeekLoopBundle>(std::string(kClassName), "UIBase");
}

void UIWeekLoopBundle::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_disCount = GetUIRef<platform::ui::Text>("disCount");
    m_price = GetUIRef<platform::ui::Text>("price");
    m_title = GetUIRef<platform::ui::Text>("title");
    m_des = GetUIRef<platform::ui::Text>("des");
    m_contentRoot = GetUIRef<platform::GameObject>("contentRoot");
    BindButton("closeBtn", [this] { OncloseBtnClick(); });
    BindButton("getBtn", [this] { OngetBtnClick(); });
}

void UIWeekLoopBundle::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    param = FromParam(UIBase::Param());
    if (param.payConfig != nullptr) {
        // The table's own row, never a copy that goes with the panel.
        param.payConfig = TablePay(param.payConfig->id());
    }
    // The two rows are checked apart: a gift row without a product still shows its title and
    // description, but has no price and cannot be bought.
    if (param.giftConfig != nullptr) {
        SetText(m_disCount, param.giftConfig->discount() + "%");
        SetText(m_title, ui::Match3Text(param.giftConfig->name()));
        SetText(m_des, ui::Match3Text(param.giftConfig->description()));
    }
    if (param.payConfig != nullptr) {
        SetText(m_price, schema::config::GetPriceInfo(*param.payConfig));
    } else {
        platform::log::Warning("[UIWeekLoopBundle] opened without a product: nothing to buy");
    }
    RefreshItems();
}

void UIWeekLoopBundle::RefreshItems() {
    platform::GameObject* root = m_contentRoot.Get();
    // The cells depend on the product row alone; without it they keep the state they had.
    if (root == nullptr || param.payConfig == nullptr) {
        return;
    }
    const size_t cells = root->GetChildCount();
    // The bound is inclusive because cell 0 holds the diamonds ahead of the nine item slots, so
    // cells 0 to 9 are filled. With 12 children, the last two are left untouched.
    for (size_t i = 0; i < cells && i <= kMaxItemSlots; ++i) {
        platform::GameObject* object = root->GetChild(i);
        auto* cell = object->GetComponent<ui::UIPropWidet>();
        // A child without the widget is skipped but still uses up its index: if child 2 is a
        // decoration, item slot 2 is not displayed and child 3 still shows slot 3.
        if (cell == nullptr) {
            continue;
        }
        // The diamonds are treated as an ordinary item with id 11, so a product with 0 diamonds
        // hides cell 0 by the same test as an empty slot.
        const schema::config::ItemCount item = i == 0 ? schema::config::ItemCount{11, param.payConfig->diamond()}
                                                      : schema::config::PaySlot(*param.payConfig, static_cast<int>(i));
        // A cell past the product's items stays out of the row rather than showing an empty frame.
        const bool shown = item.itemId > 0 && item.count > 0;
        object->SetActive(shown);
        if (shown) {
            cell->RefreshUI(item.itemId, fmt::format("{}", item.count), nullptr);
        }
    }
}

void UIWeekLoopBundle::OncloseBtnClick() {
    Close();
}

void UIWeekLoopBundle::OngetBtnClick() {
    // Taken before Close, so that nothing below reads the panel's members; the row itself lives in
    // the table.
    const cfg::PBKxPay* pay = param.payConfig;
    // Tested before closing: without a product or a registered purchase flow the tap does nothing
    // and the panel stays open.
    if (pay == nullptr || !ui::GameLogic::HasFlow(typeid(SDKPurchaseProcess))) {
        return;
    }
    Close();
    // The cool-down is the purchase grant's: nothing to do on success here.
    ui::GameLogic::GetFlow<SDKPurchaseProcess>().Execute(*pay, sdk::EPaymentSource::WeekGiftPack, {}, {}, true, true,
                                                         std::nullopt, false);
}

} // namespace orvel::shop::giftpack
