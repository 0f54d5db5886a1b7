#pragma once
// The limited make-up event's play screen ("UI_KxMetaMakeUpPlayPanel_limitmakeup" and its numbered
// assets): the story chain panel's body with LimitChain(token): each step paid in the event token, each
// task completed into the event's records (its cost taken, `lastedFinishTask` and, on a phase change,
// `lastFinishPhase` saved), a tap between phases, no chapter settlement, the screen closing after the
// last task's tap. Over the body it shows the event's title, the reward button with the number of rewards
// ready, opens the reward panel by itself after a task whose reward row says so, and takes over the main
// screen's purple-money counter to show and buy the token.
//
//   auto* panel = dynamic_cast<UIKxBaseMetaMakeUpPlay*>(panels.GetPanel("UI_KxMetaMakeUpPlayPanel_limitmakeup"));
//   PlayResult r = co_await panel->Play(script.tasks, task);
//
// The event itself is reached through LimitMakeUpPlayEvent (installed by the event's composition). A close
// stops the flow: the task under way stays unrecorded and unpaid. Main thread only. Registered in prefabs
// as "UIKxMetaLimitMakeUpPlay".

#include "meta/makeup/play/UIKxMetaMakeUpPlay.h"
#include "platform/core/Subscription.h"
#include "platform/ui/input/UIEvent.h"
#include "player/Event.h"

#include <cstdint>
#include <string_view>

namespace orvel::meta::makeup::play::variants {

class UIKxMetaLimitMakeUpPlay : public UIKxMetaMakeUpPlay {
public:
    static constexpr std::string_view kClassName = "UIKxMetaLimitMakeUpPlay";
    static constexpr int64_t kRewardPopMs = 1200;

    // From the end of OnOpen to the end of OnClose (the level screens' purchase item reads it).
    static inline bool IsRunning = false;
    // The event token; 1006 until a panel opens.
    static inline int32_t _tokenID = 1006;

    UIKxMetaLimitMakeUpPlay();
    ~UIKxMetaLimitMakeUpPlay() override;

    platform::Task<story::tasks::PlayResult> Play(std::vector<story::runner::BubbleTaskData> tasks,
                                                  const cfg::PBKxTask& task) override;

    // ===== what it shows =====
    void UpdateTokenNumStatus(const cfg::PBKxTask* task);
    void UpdateCostTokenNum();
    void UpdateActivityInfo();
    void UpdateLimitMakeUpRewardTips();

    // ===== the player =====
    void OnrewardBtnClick();
    void OnmoneyBuyBtnClick();
    void OnBuyTokenFinish(int32_t count);

    static void RegisterType();

protected:
    void CompleteTask(const cfg::PBKxTask& task) override;
    platform::Task<void> AfterTaskComplete(const cfg::PBKxTask& task) override;
    void OnPhaseFinished(int32_t phase, bool chainEnd) override;

    void Awake() override;
    void InitUIRefs() override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    platform::Task<void> TryAutoPopRewardPanel(const cfg::PBKxTask& task);
    platform::Routine ShowMainIcons();
    void OnPropChanged(int32_t itemId, int32_t count);
    void ReleaseMoneyButton();

    bool m_IsInitLimit = false;
    bool m_closed = true;
    platform::Subscription m_propListener;
    platform::Subscription m_entryListener;
    platform::Subscription m_moneyListener;
    platform::ui::ListenerId m_buyListener = 0;
    platform::ObjectRef<platform::ui::Button> moneyBuyBtn, rewardBtn;
    platform::ObjectRef<platform::ui::Text> moneyNumText, limitMakeUpTitle, redPointNum, costLabel;
    platform::ObjectRef<platform::GameObject> redPoint;
};

} // namespace orvel::meta::makeup::play::variants
