#pragma once
// "UI_KxMetaPlayPanel": the bubble-task screen over the room. The task runner opens it and plays one
// build or story task at a time: one bubble per layout of the task's script under "root", the chain's
// progress bar ("slider", "sliderText"), and the exit ("Exit"), task-map ("TaskMapButton") and back
// ("BubbleBackButton") buttons.
//
//   PlayResult result = co_await screen.Play(script.tasks, 11101, 1, "Fix the sofa", {});
//   // played: every bubble confirmed and its result (the furniture) played; false: the player left
//
// The bubbles test the player's stars; the task's end pays. Leaving (the exit, the task map, a level
// begun elsewhere) skips every open bubble, cancels the running task and ends the group's flow; closing
// the screen skips them too, so nothing is recorded or paid for a task left half way. While a tutorial is
// on screen the exit, the task map and the back button do nothing. Main thread only.

#include "meta/story/runner/BubbleTask.h"
#include "meta/story/runner/MetaGamePlay.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "platform/ui/animation/Tween.h"
#include "ui/framework/UIBase.h"

#include "PBKxTask.pb.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Button;
class Image;
class Text;
} // namespace orvel::platform::ui

namespace orvel::meta::makeup::bubble {

class BubbleViews;
class UIBubble;

class UIKxMetaPlay : public ui::UIBase, public story::runner::IMetaPlayView {
public:
    static constexpr std::string_view kClassName = "UIKxMetaPlay";
    static constexpr float kFillSeconds = 1.1f;
    static constexpr float kHintSeconds = 5.0f;

    UIKxMetaPlay();
    ~UIKxMetaPlay() override;

    // ===== the runner =====
    platform::Task<story::tasks::PlayResult> Play(std::vector<story::runner::BubbleTaskData> tasks, int32_t taskId,
                                                  int32_t cost, std::string desc, std::string groupTitle) override;
    void EnableExitButton(bool enabled) override;

    // ===== the player =====
    void OnExitClick();
    void OnTaskMapButtonClick();
    void OnBubbleBackButtonClick();
    void OnshowBtnClick();

    // ===== what it shows =====
    int32_t NowIndex = 0;
    bool SafeLocked() const { return _safeLock; }
    const ::Orvel::Match3::Config::PBKxTask* CurrRunningTaskData = nullptr;
    // The bubbles of the current task, in play order (null for a bubble not made yet).
    std::vector<UIBubble*> CurrentBubbles() const;

    // ===== authored =====
    std::string OpenSound;
    std::string ClickBubbleSound;
    std::string DragBubbleSound;

    // Registers "UIKxMetaPlay" (base "UIBase") with its prefab fields.
    static void RegisterType();

protected:
    void InitUIRefs() override;
    void OnOpen() override;
    void OnClose() override;
    void OnCloseCompleted() override;
    void Update() override;

private:
    platform::Task<story::tasks::PlayResult> Run(std::vector<story::runner::BubbleTaskData> tasks, int32_t taskId,
                                                 int32_t cost, std::string desc, std::string groupTitle);
    void UpdateCurTaskShowInfo();
    void UpdateChainInfo();
    void OnClickBubble(UIBubble* opened);
    void OnBubbleConfirm(int32_t price);
    void OnBubbleComplete();
    void SkipBubbles();
    bool TutorialShown();
    std::vector<UIBubble*> BubblesUnderRoot() const;
    int32_t ChainSize() const;
    void SetFill(float value, int decimals);

    bool m_IsInit = false;
    std::unique_ptr<BubbleViews> m_views;
    // Shared with the play that made them, which reads their end after the screen has moved on.
    std::vector<std::shared_ptr<story::runner::BubbleTask>> Bubbles;
    std::vector<platform::Task<void>> RunTasks;
    const ::Orvel::Match3::Config::PBKxTasksChain* _chainConfig = nullptr;
    platform::ui::Tween _sliderTweener;
    bool _safeLock = false;
    float timer = 0.0f;
    platform::Subscription m_enterMatch3;
    bool m_subscribed = false;
    platform::ObjectRef<platform::ui::Image> slider;
    platform::ObjectRef<platform::GameObject> img, taskContent, infoRoot, root, Diamond, Title;
    platform::ObjectRef<platform::ui::Button> showBtn, Exit, TaskMapButton, BubbleBackButton;
    platform::ObjectRef<platform::ui::Text> sliderText;
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::meta::makeup::bubble
