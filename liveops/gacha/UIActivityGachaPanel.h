#pragma once
// The gacha's capsule machine ("UI/UI_ActivityGachaPanel"): the character picture, the prices, the stock of
// every prize, the countdown to the next free draw, the free, single and ten draws and their show. The
// draw itself is the controller's (price, stock and prizes in one save); the show only pictures it, so
// closing the panel mid-show loses nothing. One draw at a time: every draw button and the show's close
// buttons are ignored from the press to the end of the show, and the machine's draw buttons take no tap for
// `ui::PaidTapGuard::kQuietSeconds` after a result closes (they come back under the finger that closed it).
//
//   ui.Push("UI_ActivityGachaPanel");     // the main screen's gacha entry, the access jump
//
// `UIGachaRewardItemWidget` is one row of the prize table; `UIGachaInfo` ("UI/UI_gacha_Info") is the rules
// page behind the info button. Main thread only.

#include "liveops/gacha/GachaController.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "ui/framework/PaidTapGuard.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Animation;
class Image;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
class ThemeIconWidget;
}

namespace orvel::liveops::gacha {

class UIGachaRewardItemWidget : public ui::UIWidget {
public:
    void SetData(const GachaItemData& data);
    void Refresh(const GachaItemData& data);
    const GachaItemData& Data() const { return data; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    GachaItemData data;
    platform::ObjectRef<ui::SpriteLoader> IconLoader;
    platform::ObjectRef<platform::ui::Text> NumberLabel;
    platform::ObjectRef<platform::ui::Text> buytimesLabel;
    platform::ObjectRef<platform::GameObject> normalBg;
    platform::ObjectRef<platform::GameObject> makeupBg;
    platform::ObjectRef<platform::GameObject> soldOut;
};

class UIActivityGachaPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIActivityGachaPanel";
    static constexpr std::string_view kUIName = "UI_ActivityGachaPanel";
    static constexpr std::string_view kInfoName = "UI_gacha_Info";
    // Where the continue text sits when another draw of the same kind can follow.
    static constexpr float kContinueShiftedX = 456.0f;

    void OnOpen() override;
    void Update() override;

    void OnFreeClick();
    void OnOneClick();
    void OnTenClick();
    void RefreshButtons();
    // The countdown to the next free draw as "hh:mm:ss" (hours of the day part); empty when none runs.
    std::string FreeCountdownText();

    bool CanGacha() const { return canGacha; }
    const std::vector<UIGachaRewardItemWidget*>& Rows() const { return rewardItems; }
    // The prize cells of the running or last show, in draw order.
    const std::vector<platform::GameObject*>& ShownCells() const { return popRewardShowList; }

    static void RegisterTypes();

protected:
    void InitUIRefs() override;

private:
    static GachaController* Controller();
    void StartDraw(GachaDrawKind kind);
    platform::Routine PlayShow(GachaDrawResult result);
    void HideShow();
    // True while the draw's result covers the machine.
    bool ResultShows() const;
    // For the scripts that tap by the log: where the live draw buttons, or the result's continue, are.
    void ReportShown();

    bool m_IsInit = false;
    bool canGacha = true;
    bool isFree = true;
    double timer = 0.0;
    ui::PaidTapGuard m_paidTaps;
    static constexpr int kReportAfterFrames = 2;
    int m_reportFrames = 0;
    std::vector<UIGachaRewardItemWidget*> rewardItems;
    std::vector<platform::GameObject*> popRewardList;
    std::vector<platform::GameObject*> popRewardShowList;

    platform::ObjectRef<platform::GameObject> tenBtn, oneBtn, freeBtn, rewardRoot, detailOpen, detailClose, soldout,
        tenBtnGray, tenBtnRoot, freeTimeTipsText, explain_RTL, uireward, popRewardRoot, popRewardItem,
        closerewardPanelBtn, continueText, continueRect, oneMore, oneMoreTen, rewarditemRoot;
    platform::ObjectRef<UIGachaRewardItemWidget> rewarditem;
    platform::ObjectRef<ui::SpriteLoader> roleLoader;
    platform::ObjectRef<ui::ThemeIconWidget> themeLoader;
    platform::ObjectRef<platform::ui::Text> onCostNum, tenCostNum, onemoreOneCost, onemoretenCost, freetime;
    platform::ObjectRef<ui::SpriteLoader> rareSprite, ballRareSprite;
    platform::ObjectRef<platform::ui::Animation> animation;
};

class UIGachaInfo : public ui::UIBase {
public:
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::liveops::gacha
