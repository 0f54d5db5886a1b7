#pragma once
// The offers of one item, "UI_Match3ItemPurchasePanel": a row per item-shop row of that catalogue, paid with
// diamonds, a store product or a rewarded video; a bought pack flies to where the item is used.
//
//   manager.Push<UIMatch3ItemPurchasePanel>(match3::EPropId::Bomb);   // or an int item id
//   UIMatch3ItemPurchasePanel::OnBuyFinishAction().Add([](int bought) { ... });   // cleared on close
//
// A row is disabled while its purchase runs. Opening pauses a running level; it resumes when the close has
// completed. Main thread only.

#include "platform/ui/input/UIEvent.h"
#include "ui/framework/UIBase.h"

#include "PBItem.pb.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvel::ui::level {

class UIMatch3PurchaseItem;

class UIMatch3ItemPurchasePanel : public UIBase {
public:
    static constexpr std::string_view kClassName = "UIMatch3ItemPurchasePanel";

    static platform::ui::UIEvent<int32_t>& OnBuyFinishAction();
    // The key suffix of an item id: a booster's member name ("Hammer"), else the number.
    static std::string PropKeyName(int32_t id);

    void OnOpen() override;
    void OnClose() override;
    void OnCloseCompleted() override;
    void OnCloseButtonClick() { Close(); }
    int32_t ItemId() const { return m_PropId; }
    const std::vector<platform::ObjectRef<UIMatch3PurchaseItem>>& Rows() const { return m_Rows; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void UpdateInfo();
    void OnPurchaseSuccess(UIMatch3PurchaseItem& row);

    bool m_IsInit = false;
    int32_t m_PropId = 0;
    std::vector<::Orvel::Match3::Config::PBItemShop> m_ItemShops;
    std::vector<platform::ObjectRef<UIMatch3PurchaseItem>> m_Rows;
};

class UIMatch3DeficiencyPanel : public UIBase {
public:
    static constexpr std::string_view kClassName = "UIMatch3DeficiencyPanel";
    void OnBackButtonClick() { Close(); }
    static void RegisterType();

protected:
    void InitUIRefs() override;
};

} // namespace orvel::ui::level
