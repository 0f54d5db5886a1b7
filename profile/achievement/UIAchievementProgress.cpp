/*
 * Shows one progress notice at a time and holds later announcements in a first-in, first-out queue
 * until the current one has closed. Announce opens the panel or queues; OnOpen takes over the
 * parameters and starts the clock, Update moves the bar and finally starts the delayed close, and
 * the completed close opens the next announcement. m_Time is also the animation's state: zero or
 * more while the bar runs, negative once there is nothing left to animate.
 */
#include "profile/achievement/UIAchievementProgress.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::profile::achievement {

namespace {

// Kept outside the panel instance, so waiting announcements do not depend on the panel object.
std::deque<UIAchievementProgress::OpenParam>& Pending() {
    static std::deque<UIAchievementProgress::OpenParam> pending;
    return pending;
}

} // namespace

void UIAchievementProgress::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIAchievementProgress>(std::string(kClassName), "UIBase")
        .Field("m_Duration", &UIAchievementProgress::m_Duration)
        .Field("m_DelayCloseDuration", &UIAchievementProgress::m_DelayCloseDuration);
}

void UIAchievementProgress::Announce(ui::UIManager& panels, OpenParam param) {
    if (panels.IsLoaded(kUIName)) {
        // A notice that is closing but not yet Closed still counts as up; OnCloseCompleted then
        // picks the queued entry up.
        if (auto* open = panels.Get<UIAchievementProgress>(kUIName);
            open != nullptr && open->GetUIState() != EUIState::Closed && open->GetGameObject()->IsActiveInHierarchy()) {
            Pending().push_back(std::move(param));
            return;
        }
    }
    panels.Open(kUIName, std::move(param));
}

size_t UIAchievementProgress::Queued() {
    return Pending().size();
}

void UIAchievementProgress::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_ProgressText = GetUIRef<platform::ui::Text>("ProgressText");
    m_ProgressBar = GetUIRef<platform::ui::RectTransform>("ProgressBar");
}

void UIAchievementProgress::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    m_Time = 0.0f;
    const auto* param = std::any_cast<OpenParam>(&Param());
    // A missing parameter or one of another type gives an empty group: the text reads 0/0 and the
    // bar is full.
    const OpenParam shown = param != nullptr ? *param : OpenParam{};
    m_FromProgress = shown.FromProgress;
    m_ToProgress = shown.ToProgress;
    m_TotalProgress = static_cast<int32_t>(shown.Achievement.GroupContent.size());
    ui::SetKey(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("Name")),
               shown.Achievement.GroupName);
    ui::SetText(m_ProgressText, fmt::format("{}/{}", m_FromProgress, m_TotalProgress));
    // The cast avoids integer division: 1 of 4 starts the bar at 0.25. An empty group has no
    // divisor and gets a full bar.
    UpdateProgressBar(m_TotalProgress > 0 ? static_cast<float>(m_FromProgress) / m_TotalProgress : 1.0f);
}

void UIAchievementProgress::UpdateProgressBar(float fraction) {
    // Stored before the bar is looked up, so Fill() is right even when the panel has no bar
    // object.
    m_Fill = std::clamp(fraction, 0.0f, 1.0f);
    platform::ui::RectTransform* bar = m_ProgressBar.Get();
    platform::GameObject* parent = bar != nullptr ? bar->GetGameObject()->GetParent() : nullptr;
    auto* frame = parent != nullptr ? platform::ui::RectTransform::Of(parent) : nullptr;
    if (bar != nullptr && frame != nullptr) {
        bar->SetSizeDelta({m_Fill * frame->GetRect().width, bar->GetSizeDelta().y});
    }
}

void UIAchievementProgress::Update() {
    if (m_Time < 0.0f) {
        return;
    }
    m_Time += static_cast<float>(GetTime().DeltaTime());
    const float total = m_TotalProgress > 0 ? static_cast<float>(m_TotalProgress) : 1.0f;
    if (m_Duration > 0.0f) {
        const float t = std::clamp(m_Time / m_Duration, 0.0f, 1.0f);
        // Going from 1 to 2 of 4 with a duration of 0.6, the bar stands at (1 + 0.5 * 1) / 4 =
        // 0.375 after 0.3 seconds.
        UpdateProgressBar((m_FromProgress + t * (m_ToProgress - m_FromProgress)) / total);
    }
    if (m_Time >= m_Duration) {
        ui::SetText(m_ProgressText, fmt::format("{}/{}", m_ToProgress, m_TotalProgress));
        // The negative time makes later updates return early, so DelayClose is started just once
        // for each opening.
        m_Time = -1.0f;
        StartRoutine(DelayClose());
    }
}

platform::Routine UIAchievementProgress::DelayClose() {
    co_await platform::Seconds{static_cast<double>(m_DelayCloseDuration)};
    Close();
}

void UIAchievementProgress::OnCloseCompleted() {
    UIBase::OnCloseCompleted();
    if (Pending().empty() || Manager() == nullptr) {
        return;
    }
    // Each completed close takes one entry, removed before Open is called, so it cannot be shown
    // twice.
    OpenParam next = std::move(Pending().front());
    Pending().pop_front();
    Manager()->Open(kUIName, std::move(next));
}

} // namespace orvel::profile::achievement
