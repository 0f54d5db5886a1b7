/*
 * Drives timed UI animations: Play arms the timer and enables the component, Update feeds frame
 * time to Step, and Step passes progress from 0 to 1 to OnUpdate before finishing. The subclasses
 * turn that progress into a counting text or into the player's shrinking dirty counts.
 */
#include "ui/framework/anim/UIAnimationBase.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvel::ui {

// The tolerance grows with the larger value: near 1 it is about 0.000001, so 0.9999995 counts as
// 1. The tiny floor lets two zeros pass the strict comparison.
bool UIAnimationBase::Approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

void UIAnimationBase::Awake() {
    SetEnabled(false);
}

// Calling this during a run starts again from zero and drops the earlier callback without calling
// it.
void UIAnimationBase::Play(std::function<void()> callback) {
    SetEnabled(true);
    m_Callback = std::move(callback);
    m_Time = 0.0f;
    m_Running = true;
}

void UIAnimationBase::Complete() {
    if (!m_Running) {
        return;
    }
    // Jumps to the end and takes an empty step, so the final OnUpdate and the callback run just as
    // in a normal finish.
    m_Time = GetLength();
    Step(0.0f);
}

void UIAnimationBase::Update() {
    if (m_Running) {
        Step(static_cast<float>(GetTime().DeltaTime()));
    }
}

void UIAnimationBase::Step(float deltaTime) {
    m_Time += deltaTime;
    const float length = GetLength();
    // At 0.5 of 2 seconds this is 0.25. A length of zero or less finishes on the first step
    // instead of dividing by it.
    const float percent = length > 0.0f ? std::min(1.0f, m_Time / length) : 1.0f;
    const bool completed = Approximately(1.0f, percent);
    OnUpdate(completed, percent);
    if (completed) {
        OnCompleted();
    }
}

void UIAnimationBase::OnCompleted() {
    m_Time = 0.0f;
    m_Running = false;
    std::function<void()> callback = std::move(m_Callback);
    // A moved-from function has no guaranteed state, so the member is cleared explicitly.
    m_Callback = nullptr;
    if (callback) {
        callback();
    }
    SetEnabled(false);
}

void UITextNumberAnimation::Awake() {
    m_Text = GetGameObject()->GetComponent<platform::ui::Text>();
    UIAnimationBase::Awake();
}

void UITextNumberAnimation::Play(int from, int to, std::function<void()> callback) {
    m_FromNumber = from;
    m_ToNumber = to;
    UIAnimationBase::Play(std::move(callback));
}

void UITextNumberAnimation::OnUpdate(bool isCompleted, float percent) {
    const float t = std::clamp(percent, 0.0f, 1.0f);
    // Counting 10 to 20, progress 0.25 gives 12.5, shown as 13.
    const float value = static_cast<float>(m_FromNumber) + static_cast<float>(m_ToNumber - m_FromNumber) * t;
    if (auto* text = dynamic_cast<platform::ui::Text*>(m_Text.Get())) {
        text->SetText(fmt::format("{}", static_cast<int>(std::ceil(value))));
    }
}

void UIDirtyNumberAnimation::Play(std::function<void()> callback) {
    if (const player::PlayerData* player = UIServices::Player()) {
        switch (m_DirtyType) {
        case EUIMainIcon::Diamond:
            m_FromValue = player->DirtyDiamond();
            break;
        case EUIMainIcon::Star:
            m_FromValue = player->DirtyStar();
            break;
        case EUIMainIcon::MakeUpMoney:
            m_FromValue = player->DirtyMakeUpMoney();
            break;
        default:
            break;
        }
    }
    UIAnimationBase::Play(std::move(callback));
}

void UIDirtyNumberAnimation::OnUpdate(bool isCompleted, float percent) {
    player::PlayerData* player = UIServices::Player();
    if (player == nullptr) {
        return;
    }
    // Computed from the starting value, not the current count, so rounding does not build up: 50
    // at 0.75 gives 12, and the end gives 0.
    const int value = static_cast<int>(static_cast<float>(m_FromValue) * (1.0f - std::clamp(percent, 0.0f, 1.0f)));
    switch (m_DirtyType) {
    case EUIMainIcon::Diamond:
        player->SetDirtyDiamond(value);
        break;
    case EUIMainIcon::Star:
        player->SetDirtyStar(value);
        break;
    case EUIMainIcon::MakeUpMoney:
        player->SetDirtyMakeUpMoney(value);
        break;
    default:
        break;
    }
}

} // namespace orvel::ui
