#pragma once
// The panel after a won level, "UI_WelldonePanel": stars and diamonds won; the first tap runs the
// settlement (counters fly and count up, the collect event's progress plays); once complete a tap starts
// the next level through UIMatch3StartPanel::Enter, and "NextLevelButton" goes back to the meta game.
//
//   UIWelldonePanel::OpenParam won{.Diamond = 10, .LevelType = ELevelType::Main, .Star = 1};
//   manager.Open<UIWelldonePanel>(won);       // by the level screen's success settlement
//
// Without a running event (no activity column) the panel is complete from its opening: the first tap goes
// on at once. Main thread only.

#include "match3/engine/core/util/Enums.h"
#include "platform/core/Routine.h"
#include "platform/ui/input/EventHandlers.h"
#include "platform/ui/input/UIEvent.h"
#include "ui/framework/UIBase.h"
#include "ui/level/screen/LevelPanelParams.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform::ui {
class Text;
class Animator;
} // namespace orvel::platform::ui

namespace orvel::ui::level {

class UIWelldonePropWidget;
class UICollectProgressWidget;
class UIWelldownCollectIcon;
class UIWelldownCollectRewardLayoutWidget;
class UIWelldoneActivityColumn;

class UIWelldonePanel : public UIBase, public platform::ui::IPointerClickHandler {
public:
    static constexpr std::string_view kClassName = "UIWelldonePanel";

    using OpenParam = WelldoneOpenParam;
    // A collect reward granted during the panel (item id, count).
    using RewardRecord = std::pair<int32_t, int32_t>;

    // Raised on every close, after the base close step.
    static platform::ui::UIEvent<>& OnClosed();

    bool IsClosed = false;

    UIWelldonePanel();
    ~UIWelldonePanel() override;

    void OnOpen() override;
    void OnClose() override;
    void OnCloseCompleted() override;
    void OnPointerClick(platform::ui::PointerEventData& data) override { OnPointerClick(); }
    void OnPointerClick();
    void Settlement();
    void OnskipBtnClick() { Settlement(); }
    void OnOpenAnimationEvent() {}
    void OnNextLevelButtonClick();

    const OpenParam& Param() const { return m_OpenParam; }
    bool HasActivities() const { return m_HasActivities; }
    bool IsComplete() const { return m_IsComplete; }
    bool HasClicked() const { return m_HasClicked; }
    int32_t TotalDiamond() const { return m_TotalDiamond; }
    const std::vector<RewardRecord>& CollectRewardItems() const { return m_CollectRewardItems; }
    // The side column of the events the level fed (null before the children are bound).
    UIWelldoneActivityColumn* Activities() const { return m_Activities.get(); }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool CollectCounts() const;
    void CollectCheck();
    void ShowNext();
    void OnCollectFinished(std::vector<RewardRecord> rewards, bool normalRoad);
    void OnShowRewardProgress();
    void DelayCloseEvent();
    platform::Routine OnPlayCollectProgressAni();
    platform::Routine PlaySkipProcess();
    platform::Routine CollectAndActivities(bool normalRoad);
    platform::Routine GoToNextLevelProcess();
    void SetTouch(bool enabled);

    bool m_IsInit = false;
    OpenParam m_OpenParam;
    bool m_CanSkipAnimation = false;
    bool m_HasActivities = false;
    bool m_HasClicked = false;
    bool m_IsComplete = false;
    bool m_IsGetLevelRewards = false;
    bool m_Leaving = false;
    int32_t m_TotalDiamond = 0;
    std::vector<RewardRecord> m_CollectRewardItems;
    platform::ObjectRef<platform::ui::Text> m_StarText;
    platform::ObjectRef<platform::ui::Text> m_DiamondText;
    platform::ObjectRef<platform::GameObject> m_Money;
    platform::ObjectRef<platform::ui::Text> m_MoneyText;
    platform::ObjectRef<platform::ui::Text> m_InfiniteNumberText;
    platform::ObjectRef<UIWelldonePropWidget> m_InfinityReward;
    platform::ObjectRef<UIWelldonePropWidget> m_LimitedRoomToken;
    platform::ObjectRef<UIWelldonePropWidget> m_MoneyFlyer;
    platform::ObjectRef<UIWelldonePropWidget> m_DiamondFlyer;
    platform::ObjectRef<UIWelldonePropWidget> m_MakeUpMoneyFlyer;
    platform::ObjectRef<platform::ui::Animator> m_PanelAnima;
    platform::ObjectRef<platform::GameObject> m_StarGameObject;
    platform::ObjectRef<platform::GameObject> m_DiamondGameObject;
    platform::ObjectRef<platform::GameObject> m_RewardIconRoot;
    platform::ObjectRef<platform::GameObject> m_Star1Vfx;
    platform::ObjectRef<platform::GameObject> m_TapToContinue;
    platform::ObjectRef<platform::GameObject> m_TapToSkip;
    platform::ObjectRef<platform::GameObject> m_GoToNextLevel;
    platform::ObjectRef<platform::GameObject> m_NextLevelButton;
    platform::ObjectRef<platform::ui::Text> m_TapToContinueText;
    platform::ObjectRef<platform::ui::Text> m_TitleText;
    platform::ObjectRef<platform::GameObject> m_Currency;
    platform::ObjectRef<platform::GameObject> m_ActivitiesRoot;
    platform::ObjectRef<platform::GameObject> m_GuildUI;
    platform::ObjectRef<UICollectProgressWidget> m_CollectProgress;
    platform::ObjectRef<UIWelldownCollectIcon> m_CollectIcon;
    platform::ObjectRef<UIWelldownCollectRewardLayoutWidget> m_CollectRewardLayout;
    std::unique_ptr<UIWelldoneActivityColumn> m_Activities;
};

} // namespace orvel::ui::level
