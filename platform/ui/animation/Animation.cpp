/*
 * Keeps a list of clips and moves one of them forward in AdvanceFrame, writing its values to the
 * object through SampleClip and reporting passed events through FireClipEvents. Enabling registers
 * the component with the UI system and may start a clip; disabling unregisters it and resets
 * playback. m_time is the unwrapped playing time, which SampleTime folds into the clip's range
 * before sampling.
 */
#include "platform/ui/animation/Animation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/scene/UISystem.h"

namespace orvel::platform::ui {

void Animation::AddClip(AnimationClipPtr clip) {
    if (!clip) {
        return;
    }
    // A clip with a known name takes the old one's slot, so the order, and with it the clip Play()
    // falls back to, stays the same.
    for (auto& existing : m_clips) {
        if (existing->name == clip->name) {
            existing = std::move(clip);
            return;
        }
    }
    m_clips.push_back(std::move(clip));
}

AnimationClipPtr Animation::GetClip(std::string_view name) const {
    for (const auto& clip : m_clips) {
        if (clip->name == name) {
            return clip;
        }
    }
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    AnimationClipPtr clip = GetClip(name);
    if (!clip) {
        log::Warning("[UI] animation on '{}': no clip '{}'", GetGameObject()->GetPath(), name);
        return false;
    }
    m_playing = std::move(clip);
    m_time = 0.0;
    SampleClip(*m_playing, *GetGameObject(), 0.0f);
    FireClipEvents(*m_playing, *GetGameObject(), 0.0f, 0.0f);
    return true;
}

void Animation::Stop() {
    m_playing.reset();
    m_time = 0.0;
}

void Animation::SetTime(float seconds) {
    m_time = std::max(0.0f, seconds);
    if (m_playing) {
        SampleClip(*m_playing, *GetGameObject(), m_playing->SampleTime(static_cast<float>(m_time)));
    }
}

float Animation::GetNormalizedTime() const {
    // Not limited to 1: a looping clip of length 2 gives 1.5 at time 3.
    return m_playing && m_playing->length > 0 ? static_cast<float>(m_time / m_playing->length) : 0.0f;
}

void Animation::Sample(std::string_view name, float seconds) {
    if (AnimationClipPtr clip = GetClip(name)) {
        SampleClip(*clip, *GetGameObject(), clip->SampleTime(seconds));
    }
}

void Animation::OnEnable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->RegisterAnimated(this);
    }
    if (m_playAutomatically && !m_clips.empty() && !m_playing) {
        Play();
    }
}

void Animation::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->UnregisterAnimated(this);
    }
    Stop();
}

void Animation::AdvanceFrame(double scaledDelta, double unscaledDelta) {
    if (!m_playing) {
        return;
    }
    const AnimationClipPtr clip = m_playing; // a callback may start another clip
    const float before = static_cast<float>(m_time);
    m_time += (m_ignoreTimeScale ? unscaledDelta : scaledDelta) * m_speed;
    GameObject& root = *GetGameObject();
    const bool once = clip->wrapMode == AnimationClip::WrapMode::Once;
    // The small tolerance ends a clip whose summed steps land just short, such as 0.9999995 for
    // length 1.
    if (once && m_time >= clip->length - 1e-6) {
        SampleClip(*clip, root, clip->length);
        FireClipEvents(*clip, root, clip->SampleTime(before), clip->length);
        // An event callback may have started another clip, which must keep playing.
        if (m_playing == clip) {
            Stop();
        }
        const std::string name = clip->name;
        m_onFinished.Invoke(name);
        return;
    }
    SampleClip(*clip, root, clip->SampleTime(static_cast<float>(m_time)));
    const float from = clip->SampleTime(before);
    const float to = clip->SampleTime(static_cast<float>(m_time));
    // A Loop clip of length 2 stepping from 1.9 to 2.1 samples 0.1, so its events fire up to 2 and
    // then from 0 to 0.1.
    if (to >= from) {
        FireClipEvents(*clip, root, from, to);
    } else {
        FireClipEvents(*clip, root, from, clip->length);
        FireClipEvents(*clip, root, 0.0f, to);
    }
}

} // namespace orvel::platform::ui
