#pragma once
// The accumulated-purchase event panel ("UI/UI_RechargeRebate"): one row per stage of the running event and
// a showcase carousel of its suits and pictures, which steps right by itself every 5 seconds while no suit
// detail is open.
//
//   ui.Push("AccumulateChargePanel");      // the main screen's event button
//
// Slot 1 ("itemPic1", "itemdesc1", "themeicon") shows suit rows, slot 2 ("itemPic2", "itemdesc2") plain
// picture rows; the slot in front has its canvas group's alpha at 1. The carousel opens on showcase row 1.
// Without an event entry the panel shows no rows and its arrows do nothing. Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"

#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class CanvasGroup;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
class UIPropWidet;
} // namespace orvel::ui

namespace orvel::shop::accumulate {

class AccumulateChargeControler;
class AccumulateChargeRewardItem;

class AccumulateChargePanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "AccumulateChargePanel";
    static constexpr std::string_view kUIName = "UI_RechargeRebate";
    static constexpr double kCarouselSeconds = 5.0;
    // The product whose price the explanation texts name.
    static constexpr int32_t kPriceRowId = 777;

    void OnOpen() override;
    void OnOpenCompleted() override;
    void Update() override;
    void RefreshRewardItems();
    void OnRightButtonClick();
    void OnLeftButtonClick();
    void RefreshScrollView();
    void RefreshSuitImage1();
    void RefreshItemImage2();
    void OninfoButtonClick();
    void OncloseButtonClick();
    void OnDetailButtonClick(std::string_view button);

    int showindex() const { return m_showindex; }
    // 1 or 2: the carousel slot in front.
    int FrontSlot() const;
    bool DetailShown() const;
    const std::vector<AccumulateChargeRewardItem*>& Rows() const { return m_rows; }
    // The suit detail's item cells on show.
    std::vector<ui::UIPropWidet*> DetailCells() const;

    // The localized text `key` of "desc" labels with the price of product 777 as its variable "0"; left
    // as it is without that row.
    static void SetPriceText(platform::ui::Text* desc, std::string_view key);

    static void RegisterTypes();

protected:
    void InitUIRefs() override;

private:
    static AccumulateChargeControler* Controller();
    void ShowSlot(int slot);
    void CloseDetail();
    // For the scripts that click by the log: the rows' state and where their first buttons are.
    void ReportShown();

    bool m_IsInit = false;
    static constexpr int kReportAfterFrames = 2;
    int m_reportFrames = 0;
    int m_showindex = 0;
    double m_activityLastSyncTime = 0.0;
    std::vector<AccumulateChargeRewardItem*> m_rows; // the pool, reused by index
    platform::ObjectRef<AccumulateChargeRewardItem> m_rewardItem;
    platform::ObjectRef<platform::ui::Text> m_itemdesc1;
    platform::ObjectRef<platform::ui::Text> m_itemdesc2;
    platform::ObjectRef<platform::ui::Text> m_desc;
    platform::ObjectRef<ui::SpriteLoader> m_itemPic1;
    platform::ObjectRef<ui::SpriteLoader> m_itemPic2;
    platform::ObjectRef<platform::ui::CanvasGroup> m_slot1;
    platform::ObjectRef<platform::ui::CanvasGroup> m_slot2;
    platform::ObjectRef<platform::GameObject> m_suitDetail;
    platform::ObjectRef<platform::GameObject> m_suitDetailRoot;
    platform::ObjectRef<ui::UIPropWidet> m_detailCell;
    platform::GameObject* m_deactiveSlot = nullptr;
};

} // namespace orvel::shop::accumulate
