#pragma once
// The total pass, "UI_TotalPassPanel": one page of the current issue's reward track along a filling bar,
// the levels won in the issue, the stage clips, an information overlay and a button to the next level.
//
//   panels.Push("UI_TotalPassPanel");                                              // main screen, pop-up queue
//   panels.Push("UI_TotalPassPanel", TotalPassPanel::OpenParam{[&] { card.Refresh(); }});   // level-won card
//
// Opened only while the pass is open. A claimed reward shows in the reward pop-up; when that pop-up closes
// and the page's last reward was claimed, the next page is built. The bar animates over the wins since the
// panel last showed them (the controller's curTotalPassValue). Reads the player state's total pass through
// UIServices. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "platform/ui/input/UIEvent.h"
#include "player/Event.h"
#include "ui/framework/UIBase.h"

#include "PBKxActivity.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Animation;
class Image;
class RectTransform;
class Text;
} // namespace orvel::platform::ui

namespace orvel::shop::totalpass {

namespace cfg = ::Orvel::Match3::Config;

class TotalPassActivityData;
class TotalPassControler;
class TotalPassRewardItem;

class TotalPassPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "TotalPassPanel";
    static constexpr std::string_view kUIName = "UI_TotalPassPanel";

    struct OpenParam {
        // After every claim.
        std::function<void()> GetRewardCallBack;
    };

    static void RegisterTypes();

    // The bar's fill for a level count over one page's `levelNum`s (in row order): one equal segment per slot,
    // plus one at the top of the first page while a slot is unreached; the segment being filled in
    // proportion to the wins since the last reached slot (or 0).
    static float ProcessFill(std::span<const int32_t> pageLevels, bool firstPage, int32_t levelVal);

    void OnOpen() override;
    void OnClose() override;

    void RefreshRewardItems();
    float GetTotalPassProcess(int32_t levelVal);
    void PlayAnimaByRewardStage(bool anima);
    int32_t GetTotalPassLastRewardStage() const;
    void UIManagerOnOnCloseUI(const std::string& ui);
    void OnClickReward(int32_t stage);
    void OnClickNextStageTip();

    // --- what tests read ---
    int32_t CurrentStep() const { return _currentStep; }
    int32_t CurStage() const { return curStage; }
    const std::map<int32_t, TotalPassRewardItem*>& Slots() const { return totalPassRewardItems; }
    float Fill() const;

protected:
    void InitUIRefs() override;

private:
    static TotalPassControler* Ctrl();
    static TotalPassActivityData* Issue();
    std::vector<const cfg::PBKxRewardItem*> PageRows() const;
    void ShowLabels();
    void ChooseAnimation();
    void ClearSlots();
    void PlayClip(const std::string& name);
    platform::Routine PlayTotalPassUpAnima();
    platform::Routine PlayStageAnima(int32_t stage);

    std::map<int32_t, TotalPassRewardItem*> totalPassRewardItems;
    std::vector<TotalPassRewardItem*> unFinishRewardItems;
    std::vector<TotalPassRewardItem*> FinishRewardItems;
    std::optional<OpenParam> openParam;
    int32_t _currentStep = 0;
    int32_t allValue = 0;
    int32_t curStage = 0;
    bool m_IsInit = false;
    platform::Subscription m_closeListener;

    platform::ObjectRef<platform::ui::Image> process;
    platform::ObjectRef<platform::GameObject> rewardItem;
    platform::ObjectRef<platform::ui::RectTransform> processRect;
    platform::ObjectRef<platform::ui::Text> BgTitle;
    platform::ObjectRef<platform::ui::Text> BgDesc;
    platform::ObjectRef<platform::GameObject> InfoPanel;
    platform::ObjectRef<platform::ui::Text> nowValue;
    platform::ObjectRef<platform::ui::Animation> animation;
    platform::ObjectRef<platform::GameObject> NextStage;
};

} // namespace orvel::shop::totalpass
