#pragma once
// "UI_KxLimitedRoom": the screen over the limited room while its tasks are played. It shows the room's title,
// the player's count of the room token, the current task's chain as a row of points and the bubbles of the
// task being played (paid in the token); its buttons leave the room, open the room's shop once every room
// task is done, open the birthday gift offer and buy tokens.
//
//   LimitedRoomScreenServices::Install({.room = [&] { return LimitedRoom::Of(player); }, ...});
//   panels.Open("UI_KxLimitedRoom");
//   tasks::PlayResult result = co_await screen->Play(bubbles, task.id(), task.cost(), targetText);
//   screen->RefreshUI();          // the task flow, when the room's task list is done
//
// The task flow of the limited room (TaskManager::PlayLimitRoom) drives it through LimitedRoomScreen. Play
// ends when every bubble play has ended; a bubble that was skipped (the screen closed, no bubble view)
// makes the play end as not played. Main thread only.

#include "meta/story/runner/BubbleTask.h"
#include "meta/story/tasks/StorySeams.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "player/Event.h"
#include "ui/framework/UIBase.h"

#include "PBKxTask.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace orvel::platform::ui

namespace orvel::meta::rooms::limited {

namespace cfg = ::Orvel::Match3::Config;

class LimitedRoom;

// What the screen reaches around it; the composition root installs it. Empty entries do nothing (a task
// counts as not complete, no chain, no bubble views: each bubble is skipped).
struct LimitedRoomScreenServices {
    std::function<LimitedRoom*()> room{};
    // Complete and not running.
    std::function<bool(int32_t taskId)> taskComplete{};
    std::function<const cfg::PBKxTask*(int32_t taskId)> taskData{};
    std::function<const cfg::PBKxTasksChains*()> chains{};
    // TaskManager::ForceStop and RoomManager::EnterDefaultRoom.
    std::function<void()> forceStop{};
    std::function<void()> enterDefaultRoom{};
    // A bubble's result: the task's furniture, awaited.
    std::function<platform::Task<void>(int32_t taskId)> updateFurniture{};
    // The bubble views' maker; empty or null: none.
    std::function<story::runner::IBubbleViews*()> bubbleViews{};
    // BirthdayGiftController.IsCompleted; nullopt: there is no birthday offer (its button stays hidden).
    std::function<std::optional<bool>()> birthdayGiftCompleted{};
    // Raised by the birthday offer's controller with "show".
    player::Event<bool>* birthdayGiftChanged = nullptr;
    // Sets up the token purchase for the room (its id) and opens it on `panels`; empty: the money buttons
    // open nothing (logged).
    std::function<void(ui::UIManager& panels, int32_t limitedRoomId)> openTokenPurchase{};

    static void Install(LimitedRoomScreenServices services);
    static const LimitedRoomScreenServices& Current();
};

class UIKxLimitedRoom : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIKxLimitedRoom";
    static constexpr std::string_view kPanelName = "UI_KxLimitedRoom";
    static constexpr std::string_view kUnlockClip = "UI_KxMetaPlayPanel_unlock";
    // Width of the progress bar per chain task.
    static constexpr float kWidthPerTask = 150.0f;

    // Registers "UIKxLimitedRoom" (base "UIBase") with its sound fields.
    static void RegisterType();

    // Shows one task's bubbles; ends when every bubble play has ended.
    platform::Task<story::tasks::PlayResult> Play(std::vector<story::runner::BubbleTaskData> tasks, int32_t taskId,
                                                  int32_t cost, std::string description);
    // Title, token count, current task, shop and birthday buttons, progress.
    void RefreshUI();
    void UpdateCurTaskShowInfo();
    void UpdateChainInfo(const cfg::PBKxTasksChain& chain);

    void OnCloseButtonClick();
    void OnShopButtonClick();
    void OnbirthdaygiftClick();
    void OnMoneyBtnClick();

    // --- what the screen shows (tests and the task flow read it) ---
    const cfg::PBKxTask* CurrRunningTaskData() const { return m_currTask ? &*m_currTask : nullptr; }
    const std::vector<platform::GameObject*>& PointList() const { return m_pointList; }
    int32_t NowIndex() const { return m_nowIndex; }
    const std::vector<std::unique_ptr<story::runner::BubbleTask>>& Bubbles() const { return m_bubbles; }
    platform::ui::Image* Slider() const;

    std::string OpenSound;
    std::string ClickBubbleSound;
    std::string DragBubbleSound;

protected:
    void InitUIRefs() override;
    bool ShowsMetaScene() const override { return true; }
    void OnOpen() override;
    void OnActive() override;
    void OnClose() override;
    void OnCloseCompleted() override;

private:
    platform::GameObject* ProgressBar() const;
    void ClearPoints();
    platform::GameObject* AddPoint(bool done);
    void OnBubbleClick(int32_t cost);
    void OnBubbleComplete();
    void ShowTitle(bool shown);
    void ShowRoomScene();
    void ShowTokenCount(int32_t count);
    platform::Routine ShowProgressForAWhile();
    static platform::Task<void> OnPostPlay(UIKxLimitedRoom* self, std::weak_ptr<const void> alive);
    static platform::Task<story::tasks::PlayResult> WaitPlays(UIKxLimitedRoom* self, std::weak_ptr<const void> alive,
                                                              std::vector<platform::Task<void>> plays);

    bool m_IsInit = false;
    platform::ObjectRef<platform::ui::Button> CloseButton, StartButton, ShopButton, birthdaygift, MoneyBtn;
    platform::ObjectRef<platform::ui::Text> TokenText, Title;
    platform::ObjectRef<platform::GameObject> TitleBar;
    platform::ObjectRef<platform::ui::Image> slider;
    platform::ObjectRef<platform::ui::RectTransform> rectSlider, sliderBg;
    platform::ObjectRef<platform::GameObject> root, point, Timer1, Timer2, layout, PlayPage;

    std::optional<cfg::PBKxTask> m_currTask;
    std::optional<cfg::PBKxTasksChain> m_chainConfig;
    std::vector<platform::Task<void>> m_runTasks;
    std::vector<std::unique_ptr<story::runner::BubbleTask>> m_bubbles;
    std::vector<platform::GameObject*> m_pointList;
    int32_t m_nowIndex = 0;
    platform::Subscription m_propListener;
    platform::Subscription m_birthdayListener;
    platform::RoutineHandle m_progressRoutine;
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::meta::rooms::limited
