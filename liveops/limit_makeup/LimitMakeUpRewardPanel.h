#pragma once
// The limited make-up event's reward panel ("UI_LimitMakeUpRewardPanel"): the edition's pictures and three
// reward texts, one stage widget per reward stage in a scrolled row, and the bar of the story's progress
// under them. A stage is claimed on its widget once its `finishTask` is complete.
//
//   screens.Push("LimitMakeUpRewardPanel");      // the open flow, the make-up screen's reward button
//
// The bar moves from where it stood at the last opening of the process (0 at the first) to the progress
// now, over 50 frames; the widgets it passes take their look as it reaches them. The panel holds no event
// state: it reads the controller each time it fills. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Task.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIWidget.h"

#include "PBKxLimitMakeUp.pb.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class RectTransform;
class Slider;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
class ThemeIconWidget;
} // namespace orvel::ui
namespace orvel::liveops::makeup_battle {
class PveRewardDetail;
}

namespace orvel::liveops::limit_makeup {

namespace cfg = ::Orvel::Match3::Config;

// Where the bar goes for the last finished event task: 1 once it is the story's last task; nothing (the bar
// stays at 0 without moving) before the first; otherwise (c + f) / stages, c the index of the first stage
// finishing after it and f how far into that stage's own tasks it is. A task past every stage gives 0.
std::optional<float> LimitMakeUpProgressTarget(const cfg::PBMakeupEventOverallItem& edition,
                                               const std::vector<const cfg::PBMakeupEventRewardItem*>& stages,
                                               int32_t lastedFinishTask);

enum class ShareFriendRewardStatus : int32_t { recved = 0, canRecv = 1, cantRecv = 2 };

class LimitMakeUpRewardItem : public ui::UIWidget {
public:
    static constexpr std::string_view kClassName = "LimitMakeUpRewardItem";
    static constexpr std::string_view kLockTip = "UI_activity_limitedmakeup_tip1";
    // "Stage {0}", the stage's `step`.
    static constexpr std::string_view kStepKey = "UI_activity_limitedmakeup_step";

    void SetData(const cfg::PBMakeupEventRewardItem& data);
    void UpdateItemStatus();
    void RefreshRewardStatus();
    void OnClaim();
    void OnLock();
    void OnIcon();
    ShareFriendRewardStatus Status() const { return status; }
    const cfg::PBMakeupEventRewardItem* Data() const { return data ? &*data : nullptr; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    std::optional<cfg::PBMakeupEventRewardItem> data;
    ShareFriendRewardStatus status = ShareFriendRewardStatus::cantRecv;
    platform::Task<void> m_claim;
    platform::ObjectRef<platform::ui::Text> numText, title;
    platform::ObjectRef<ui::SpriteLoader> iconLoader;
    platform::ObjectRef<platform::GameObject> getedObj, claimBtn, lockBtn, detailRoot, fx;
    platform::ObjectRef<makeup_battle::PveRewardDetail> detail;
};

class LimitMakeUpRewardPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "LimitMakeUpRewardPanel";
    static constexpr std::string_view kUIName = "UI_LimitMakeUpRewardPanel";
    static constexpr int kBarFrames = 50;

    // The progress shown at the last filling of the process; -1: none yet.
    static inline float preValue = -1.0f;

    void OnOpen() override;
    void Update() override;

    const std::vector<LimitMakeUpRewardItem*>& Items() const { return activityRewardItems; }
    float BarValue() const;
    float SliderTargetValue() const { return sliderTargetValue; }
    bool IsBarMoving() const { return startSliderAnima; }

    static void RegisterTypes();

protected:
    void InitUIRefs() override;

private:
    void FillInformation();
    void FillStages();
    void FillProgress();
    void ScrollToOpenStage();
    void UpdateItemsStatus(float value, bool all);
    float CellStride() const;

    bool m_IsInit = false;
    std::vector<LimitMakeUpRewardItem*> activityRewardItems;
    float offset = 0.0f;
    float sliderTargetValue = 0.0f;
    bool startSliderAnima = false;
    platform::ObjectRef<ui::SpriteLoader> bgLoader, roleLoader, makeupReward;
    platform::ObjectRef<platform::ui::Text> rewardNum1, rewardNum2, rewardNum3, title;
    platform::ObjectRef<platform::GameObject> itemroot;
    platform::ObjectRef<ui::ThemeIconWidget> themeLoader;
    platform::ObjectRef<LimitMakeUpRewardItem> item;
    platform::ObjectRef<platform::ui::Slider> slider;
    platform::ObjectRef<platform::ui::RectTransform> sliderRoot, contentRoot, scrollView;
};

} // namespace orvel::liveops::limit_makeup
