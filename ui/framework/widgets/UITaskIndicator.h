#pragma once
// The story-task widgets of the HUD.
//
// UITaskIndicator: points at the next story task with its type's icon (1 build, 2 make-up, 3 story) and the
// indicator's clip; switching the component off hides it.
//   indicator->Set(task);           // the icon of task.tasktype(), `target` shown, `animationName` played
//
// UITaskRedpointListener (a widget binding "RedpointGameObject" and "RedpointCount"): the story-task red dot:
// the count of story tasks that could run now, and the dot while the next task can be paid for. It follows
// the task manager's task ends and the player's star changes (UIServices::Tasks, UIServices::Player).
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "platform/ui/widgets/Sprite.h"
#include "player/Event.h"
#include "ui/framework/UIWidget.h"

#include <cstdint>
#include <string>

namespace Orvel::Match3::Config {
class PBKxTask;
}
namespace orvel::platform::ui {
class Animation;
class Image;
class Text;
} // namespace orvel::platform::ui
namespace orvel::player {
class PlayerData;
}

namespace orvel::ui {

class UITaskIndicator : public platform::Component {
public:
    static constexpr int32_t kBuildTask = 1;
    static constexpr int32_t kMakeUpTask = 2;
    static constexpr int32_t kStoryTask = 3;

    platform::ObjectRef<platform::GameObject> target;
    platform::ObjectRef<platform::ui::Animation> anim;
    std::string animationName;
    platform::ObjectRef<platform::ui::Image> taskIcon;
    platform::ui::SpritePtr buildIcon, makeupIcon, storyIcon;

    // Any other task type is an error (one line); the indicator then keeps its icon.
    void Set(const ::Orvel::Match3::Config::PBKxTask& task);
    void PlayAnimation();

    // Registers "UITaskIndicator" with its prefab fields.
    static void RegisterType();

protected:
    void OnDisable() override;
};

class UITaskRedpointListener : public UIWidget {
public:
    platform::ObjectRef<platform::GameObject> RedpointGameObject;
    platform::ObjectRef<platform::ui::Text> RedpointCount;

    void RefreshUI();
    void OnEndTask(int32_t taskId);
    void OnStarChange(int32_t stars, int32_t dirty);

    // Registers "UITaskRedpointListener" (base "UIWidget").
    static void RegisterType();

protected:
    void InitUIRefs() override;
    void Awake() override;
    void OnDestroy() override;

private:
    bool m_IsInit = false;
    uint64_t m_EndTaskSubscription = 0;
    player::PlayerData* m_Player = nullptr;
    platform::Subscription m_StarListener;
};

} // namespace orvel::ui
