/*
 * Keeps a real-time deadline that a new touch or a panel event pushes IntervalTime ahead, and
 * tries to show a hint once it has passed. Awake sets the deadline, the check period and the panel
 * subscriptions, then Start launches the endless checking coroutine. An attempt sets a new
 * deadline whether or not the hint appeared, so unmet conditions are looked at again a full
 * interval later.
 */
#include "meta/story/play/UINotificationClick.h"

#include "meta/story/play/AnyClickDestroy.h"
#include "meta/story/seams/MainScreenServices.h"
#include "meta/story/seams/StoryServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "player/PlayerData.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxTask.pb.h"

#include <algorithm>
#include <exception>

namespace orvel::meta::story {

void UINotificationClick::RegisterType() {
    platform::ui::ComponentRegistry::Register<UINotificationClick>("UINotificationClick")
        .Field("IntervalTime", &UINotificationClick::IntervalTime)
        .Field("Level", &UINotificationClick::Level)
        .Field("EffectRoot", &UINotificationClick::EffectRoot)
        .Field("Effect", &UINotificationClick::Effect);
}

EUIMainIcon UINotificationClick::ChooseTarget(const ::Orvel::Match3::Config::PBKxTask* nextTask, int32_t stars) {
    if (nextTask == nullptr) {
        return EUIMainIcon::Play;
    }
    if (nextTask->tasktype() == 3) {
        return EUIMainIcon::Task;
    }
    // Having exactly the cost is enough: 3 stars for a cost of 3 choose the task entry, 2 choose
    // Play.
    return stars >= nextTask->cost() ? EUIMainIcon::Task : EUIMainIcon::Play;
}

float UINotificationClick::TickPeriod(float intervalTime) {
    // An interval of 10 gives a check every 2 seconds; 2 would give 0.4 and is raised to 1, and
    // 100 would give 20 and is cut to 10.
    return std::clamp(intervalTime / 5.0f, 1.0f, 10.0f);
}

void UINotificationClick::Awake() {
    m_NextTargetTime = GetTime().RealtimeSinceStartup() + IntervalTime;
    m_Period = TickPeriod(IntervalTime);
    m_Panels = MainScreenServices::Current().panels;
    if (m_Panels != nullptr) {
        // The panel's name is ignored: whichever panel opens or closes hides the hint and restarts
        // the wait.
        m_OpenSubscription = m_Panels->OnOpenUI().Subscribe([this](const std::string&) { Hide(); });
        m_CloseSubscription = m_Panels->OnCloseUI().Subscribe([this](const std::string&) { Hide(); });
    }
}

void UINotificationClick::Start() {
    StartRoutine(Tick());
    // The hint starts hidden, whatever state the prefab was saved in.
    RefreshEffectStatus(false);
}

void UINotificationClick::OnDestroy() {
    if (m_Panels != nullptr) {
        m_OpenSubscription.Reset();
        m_CloseSubscription.Reset();
        m_Panels = nullptr;
    }
}

void UINotificationClick::Update() {
    if (AnyPointerBegan()) {
        // Runs even while the hint is hidden, because the touch must also push the deadline back.
        Hide();
    }
}

void UINotificationClick::RefreshEffectStatus(bool status) {
    if (platform::GameObject* root = EffectRoot.Get()) {
        root->SetActive(status);
    }
}

void UINotificationClick::Hide() {
    RefreshEffectStatus(false);
    Postpone();
}

void UINotificationClick::Postpone() {
    m_NextTargetTime = GetTime().RealtimeSinceStartup() + IntervalTime;
}

platform::Routine UINotificationClick::Tick() {
    while (true) {
        co_await platform::Seconds{m_Period};
        const platform::GameObject* root = EffectRoot.Get();
        if (root != nullptr && root->IsActiveSelf()) {
            // A visible hint keeps moving the deadline, so if RefreshEffectStatus alone hides it,
            // the next one still waits for most of an interval.
            Postpone();
        } else if (GetTime().RealtimeSinceStartup() > m_NextTargetTime) {
            TryShow();
        }
    }
}

void UINotificationClick::TryShow() {
    try {
        ui::IMainScreen& main = ui::UIServices::MainScreen();
        const player::PlayerData* player = ui::UIServices::Player();
        const ui::UIManager* panels = MainScreenServices::Current().panels;
        // At most one active panel and one open order count as bare; without a panel manager the
        // screen counts as bare too.
        const bool bare = panels == nullptr || (panels->ActiveUIs().size() < 2 && panels->OpenOrders().size() < 2);
        if (main.IsPresent() && bare && player != nullptr && player->Level() >= Level) {
            const EUIMainIcon target = ChooseTarget(StoryServices::Tasks().GetNextTask(), player->Star());
            platform::GameObject* button = main.GetIconTransfrom(target);
            auto* transform = button != nullptr ? button->GetComponent<platform::ui::Transform>() : nullptr;
            // The hint is turned on only when there is a button transform to point at.
            if (transform != nullptr) {
                RefreshEffectStatus(true);
                if (platform::ui::Transform* effect = Effect.Get()) {
                    effect->SetPosition(transform->GetPosition());
                }
            }
        }
    } catch (const std::exception& error) {
        platform::log::Error("Msg:{}\nStack:{}", error.what(), "");
    }
    // Reached after an exception as well, so a failing attempt is logged once per interval and not
    // on every tick.
    Postpone();
}

} // namespace orvel::meta::story
