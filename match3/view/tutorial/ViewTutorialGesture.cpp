/*
 * Poses the "Hand" child from an animation name and a running time. SetAnimation and ClearTracks
 * change that state and pose the hand at once, while Update advances the time each frame and poses
 * again. Apply works from the rest position captured in Awake, so offsets never add up from frame
 * to frame.
 */
#include "match3/view/tutorial/ViewTutorialGesture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace orvel::match3::view {

void ViewTutorialGesture::RegisterType() {
    platform::ui::ComponentRegistry::Register<ViewTutorialGesture>("ViewTutorialGesture")
        .Field("m_SlideDistance", &ViewTutorialGesture::m_SlideDistance)
        .Field("m_Period", &ViewTutorialGesture::m_Period);
}

void ViewTutorialGesture::Awake() {
    // Without a "Hand" child m_Hand stays null and Apply does nothing, though the name and time
    // are still tracked.
    if (platform::GameObject* hand = GetGameObject()->FindChild("Hand")) {
        m_Hand = platform::ui::Transform::Of(hand);
        if (m_Hand != nullptr) {
            m_HandRest = m_Hand->GetLocalPosition();
        }
    }
}

void ViewTutorialGesture::SetAnimation(int, std::string_view animation, bool loop) {
    m_Animation = animation;
    m_Loop = loop;
    m_Time = 0.0f;
    Apply();
}

void ViewTutorialGesture::ClearTracks() {
    m_Animation.clear();
    m_Time = 0.0f;
    Apply();
}

void ViewTutorialGesture::Initialize(bool) {
    ClearTracks();
}

void ViewTutorialGesture::Update() {
    if (m_Animation.empty()) {
        return;
    }
    m_Time += static_cast<float>(GetTime().DeltaTime());
    if (!m_Loop) {
        m_Time = std::min(m_Time, m_Period);
    }
    Apply();
}

void ViewTutorialGesture::Apply() {
    if (m_Hand == nullptr) {
        return;
    }
    // The floor of 0.01 keeps a zero or negative m_Period from reaching the division.
    const float period = std::max(m_Period, 0.01f);
    const float phase = std::fmod(m_Time, period) / period; // 0..1
    platform::ui::Vector3 position = m_HandRest;
    float scale = 1.0f;
    platform::ui::Vector2 direction;
    if (m_Animation == "slide_up") {
        direction = {0, 1};
    } else if (m_Animation == "slide_right") {
        direction = {1, 0};
    } else if (m_Animation == "slide_down") {
        direction = {0, -1};
    } else if (m_Animation == "slide_left") {
        direction = {-1, 0};
    }
    // An empty name must be caught before the last branch, which treats every name that is not a
    // slide as a tap.
    if (m_Animation.empty()) {
        // Rest pose.
    } else if (direction.x != 0.0f || direction.y != 0.0f) {
        // Press (first fifth), draw across (to four fifths), lift.
        const float along = std::clamp((phase - 0.2f) / 0.6f, 0.0f, 1.0f);
        position.x += direction.x * m_SlideDistance * along;
        position.y += direction.y * m_SlideDistance * along;
        // The pieces meet at 0.9, so the scale does not jump. For slide_right at phase 0.5 with
        // distance 1.16, along is 0.5, the hand sits 0.58 right of rest and the scale is 0.9.
        scale = phase < 0.2f ? 1.0f - 0.5f * phase : (phase > 0.8f ? 0.9f + 0.5f * (phase - 0.8f) : 0.9f);
    } else {
        // A tap: down and up once per period.
        scale = 1.0f - 0.15f * std::sin(phase * 3.14159265f);
    }
    m_Hand->SetLocalPosition(position);
    m_Hand->SetLocalScale({scale, scale, 1.0f});
}

} // namespace orvel::match3::view
