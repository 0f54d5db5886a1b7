#pragma once
// The seven-day claim panel ("UI/UI_SevenDay_ClaimReward"): six day cards for the season's rows 1 to 6 and
// the seventh reward, a make-up suit, shown apart. A day not reached shows nothing to press; a reached one
// its claim button and highlight; a claimed one its mark.
//
//   ui.Push("UI_SevenDay_ClaimReward");      // the main screen's seven-day button, the login pop-up
//
// Claims go through SevenDaysController::ClaimDay (the day's mark and items in one save). Main thread only.

#include "liveops/seven_days/SevenDaysController.h"
#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class SpriteLoader;
class UIPropWidet;
} // namespace orvel::ui

namespace orvel::liveops::seven_days {

class UINewSevenDayRewardItem : public ui::UIWidget {
public:
    void SetData(const cfg::PBsevenDayConfig& row);
    void RefreshState();
    int32_t Day() const { return index; }
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    const cfg::PBsevenDayConfig* config = nullptr;
    int32_t index = 0;
    platform::ObjectRef<platform::GameObject> selectObj, cellRoot, anima, claimed;
    platform::ObjectRef<ui::UIPropWidet> cellItem;
    platform::ObjectRef<platform::ui::Text> dayText;
};

class UINewSevenDayRewardPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UINewSevenDayRewardPanel";
    static constexpr std::string_view kUIName = "UI_SevenDay_ClaimReward";

    void OnOpen() override;
    void Update() override;
    const std::vector<UINewSevenDayRewardItem*>& Days() const { return _reward; }
    void RefreshDay7();

    static void RegisterTypes();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    bool _inited = false;
    static constexpr int kReportAfterFrames = 2;
    int m_reportFrames = 0;
    std::vector<UINewSevenDayRewardItem*> _reward;
    const cfg::PBsevenDayConfig* m_day7 = nullptr;
};

// Shows a day's claim state: nothing before the day, the claim button and highlight once reached, the mark
// once claimed.
void ShowClaimState(const SevenDaysController& days, const cfg::PBsevenDayConfig& row, platform::GameObject* claim,
                    platform::GameObject* mark, platform::GameObject* highlight);

} // namespace orvel::liveops::seven_days
