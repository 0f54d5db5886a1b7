#include "match3/view/elements/ViewSpineBakeAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <algorithm>
#include <cmath>

namespace orvel::match3::view {

namespace {

bool SkinsMatch(std::string_view a, std::string_view b) {
    return (platform::ui::SkeletonData::IsDefaultSkin(a) && platform::ui::SkeletonData::IsDefaultSkin(b)) || a == b;
}

} // namespace

void ViewSpineBakeAnimation::Awake() {
    ViewMeshBase::Awake();
}

void ViewSpineBakeAnimation::Update() {
    Advance(static_cast<float>(GetTime().DeltaTime()));
}

const ViewSpineBake* ViewSpineBakeAnimation::Find(std::string_view skin, std::string_view name) const {
    for (const ViewSpineBake& bake : m_Bakes) {
        if (bake.AnimationName == name && SkinsMatch(bake.SkinName, skin)) {
            return &bake;
        }
    }
    return nullptr;
}

void ViewSpineBakeAnimation::Show(const ViewSpineBake& bake, int index) {
    m_MeshIndex = index;
    if (m_MeshRenderer != nullptr && index >= 0 && index < static_cast<int>(bake.Meshs.size())) {
        m_MeshRenderer->SetMesh(bake.Meshs[static_cast<size_t>(index)]);
    }
}

bool ViewSpineBakeAnimation::Play(int trackIndex, std::string_view skin, std::string_view name, bool loop) {
    if (m_AnimationData != nullptr && m_TrackIndex == 0) {
        // An interrupted start or destroy animation still completes.
        const ViewSpineBake* interrupted = m_AnimationData;
        const bool interruptedLoop = m_Loop;
        m_TrackIndex = -1;
        m_AnimationData = nullptr;
        if (Event != nullptr) {
            Event->OnComplete(0, interrupted->AnimationName, interruptedLoop);
        }
    }
    Stop();
    const ViewSpineBake* bake = Find(skin, name);
    if (bake == nullptr) {
        return false;
    }
    m_AnimationData = bake;
    m_TrackIndex = trackIndex;
    m_Loop = loop;
    m_Time = 0.0f;
    Show(*bake, 0);
    return true;
}

void ViewSpineBakeAnimation::SetRandomDelayAnimation(float random01) {
    if (m_AnimationData != nullptr) {
        m_Time = random01 * static_cast<float>(m_AnimationData->Meshs.size()) / FramesPerSecond;
    }
}

void ViewSpineBakeAnimation::Sample(std::string_view skin, std::string_view name) {
    if (const ViewSpineBake* bake = Find(skin, name)) {
        Stop();
        Show(*bake, 0);
    }
}

void ViewSpineBakeAnimation::Advance(float deltaTime) {
    const ViewSpineBake* bake = m_AnimationData;
    if (bake == nullptr || bake->Meshs.empty()) {
        return;
    }
    m_Time += deltaTime;
    const int last = static_cast<int>(bake->Meshs.size()) - 1;
    const int index = std::min(static_cast<int>(std::ceil(m_Time * FramesPerSecond)), last);
    if (index == m_MeshIndex) {
        return;
    }
    Show(*bake, index);
    if (index != last) {
        return;
    }
    if (m_TrackIndex >= 0) {
        const int track = m_TrackIndex;
        m_TrackIndex = -1;
        if (Event != nullptr) {
            Event->OnComplete(track, bake->AnimationName, m_Loop);
        }
    }
    if (m_AnimationData != bake) {
        return; // the listener started another animation
    }
    if (m_Loop) {
        m_Time = 0.0f;
    } else {
        Stop();
    }
}

void ViewSpineBakeAnimation::SetColor(platform::ui::Color color) {
    if (m_MeshRenderer != nullptr) {
        m_MeshRenderer->SetColor(color);
    }
}

void ViewSpineBakeAnimation::SetAlpha(float alpha) {
    if (m_MeshRenderer != nullptr) {
        platform::ui::Color color = m_MeshRenderer->GetColor();
        color.a = alpha;
        m_MeshRenderer->SetColor(color);
    }
}

} // namespace orvel::match3::view
