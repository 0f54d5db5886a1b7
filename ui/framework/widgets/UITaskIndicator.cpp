/*
 * Drives two story-task widgets. The indicator picks an icon by task type, shows its target and
 * plays its clip. The red-dot listener rereads its count and dot from UIServices::Tasks at Awake,
 * at each task end and at each star change, using the events only as triggers. Its subscriptions
 * capture `this`, so OnDestroy has to give them up.
 */
#include "ui/framework/widgets/UITaskIndicator.h"

#include "PBKxTask.pb.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

namespace orvel::ui {

// ===== the task indicator =====

void UITaskIndicator::RegisterType() {
    // The strings are the field names prefabs use; renaming one cuts it off from assets that
    // already set it.
    platform::ui::ComponentRegistry::Register<UITaskIndicator>("UITaskIndicator")
        .Field("target", &UITaskIndicator::target)
        .Field("anim", &UITaskIndicator::anim)
        .Field("animationName", &UITaskIndicator::animationName)
        .Field("taskIcon", &UITaskIndicator::taskIcon)
        .Field("buildIcon", &UITaskIndicator::buildIcon)
        .Field("makeupIcon", &UITaskIndicator::makeupIcon)
        .Field("storyIcon", &UITaskIndicator::storyIcon);
}

void UITaskIndicator::Set(const ::Orvel::Match3::Config::PBKxTask& task) {
    platform::ui::SpritePtr icon;
    switch (task.tasktype()) {
    case kStoryTask:
        icon = storyIcon;
        break;
    case kMakeUpTask:
        icon = makeupIcon;
        break;
    case kBuildTask:
        icon = buildIcon;
        break;
    default:
        platform::log::Error("[UI] task indicator: task {} has no icon for its type {}", task.id(), task.tasktype());
        break;
    }
    // The icon is null for an unlisted type and also for a listed type whose sprite was not set.
    // Both keep the previous picture, and the target and clip still start below.
    if (icon != nullptr) {
        if (platform::ui::Image* image = taskIcon.Get()) {
            image->SetSprite(std::move(icon));
        }
    }
    PlayAnimation();
}

void UITaskIndicator::PlayAnimation() {
    if (platform::GameObject* shown = target.Get()) {
        shown->SetActive(true);
    }
    if (platform::ui::Animation* clip = anim.Get()) {
        // The clip component may be switched off, so it is enabled before it is asked to play.
        clip->SetEnabled(true);
        clip->Play(animationName);
    }
}

// Switching the component on again does not bring the target back; that takes a call to Set or
// PlayAnimation.
void UITaskIndicator::OnDisable() {
    if (platform::GameObject* shown = target.Get()) {
        shown->SetActive(false);
    }
}

// ===== the story-task red dot =====

void UITaskRedpointListener::RegisterType() {
    platform::ui::ComponentRegistry::Register<UITaskRedpointListener>("UITaskRedpointListener", "UIWidget");
}

void UITaskRedpointListener::InitUIRefs() {
    // Awake calls this explicitly, and the flag makes any further call harmless.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    RedpointGameObject = GetUIRef<platform::GameObject>("RedpointGameObject");
    RedpointCount = GetUIRef<platform::ui::Text>("RedpointCount");
}

void UITaskRedpointListener::Awake() {
    UIWidget::Awake();
    InitUIRefs();
    // This needs the references bound just above; while they are empty, RefreshUI silently changes
    // nothing.
    RefreshUI();
    m_EndTaskSubscription = UIServices::Tasks().SubscribeEndTask([this](int32_t taskId) { OnEndTask(taskId); });
    m_Player = UIServices::Player();
    // Without a player the widget still follows task ends, but star changes do not reach it.
    if (m_Player != nullptr) {
        m_StarListener =
            m_Player->OnStarChanged.Subscribe([this](int32_t stars, int32_t dirty) { OnStarChange(stars, dirty); });
    }
}

void UITaskRedpointListener::OnDestroy() {
    // The id is a plain number that releases nothing by itself; without this call the task service
    // would keep a callback into a destroyed widget.
    UIServices::Tasks().UnsubscribeEndTask(m_EndTaskSubscription);
    m_StarListener.Reset();
    m_Player = nullptr;
}

void UITaskRedpointListener::RefreshUI() {
    const ITaskProgress& tasks = UIServices::Tasks();
    if (platform::ui::Text* count = RedpointCount.Get()) {
        const std::optional<int32_t> runnable = tasks.CouldRunTaskCount();
        // An absent count blanks the text, whereas a count of 0 is written as "0".
        count->SetText(runnable ? fmt::format("{}", *runnable) : std::string());
    }
    if (platform::GameObject* dot = RedpointGameObject.Get()) {
        // The dot comes from its own query, not from the count above, so the two need not agree.
        dot->SetActive(tasks.CanExecuteNextTask());
    }
}

void UITaskRedpointListener::OnEndTask(int32_t) {
    RefreshUI();
}

void UITaskRedpointListener::OnStarChange(int32_t, int32_t) {
    RefreshUI();
}

} // namespace orvel::ui
