/*
 * Plays one clip over its object by scaled frame time. Play and each AdvanceFrame go through
 * Apply, which samples the curves first and then fires the events passed, so an event handler sees
 * the pose of the new time. SetTime only samples and fires no events. Frames arrive only between
 * OnEnable and OnDisable, which add and remove the player in the UI system.
 */
#include "platform/ui/animation/TimelinePlayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/scene/UISystem.h"

#include <algorithm>
#include <cmath>

namespace orvel::platform::ui {

double TimelinePlayer::GetDuration() const {
    if (m_duration >= 0.0) {
        return m_duration;
    }
    return m_timeline ? static_cast<double>(m_timeline->length) : 0.0;
}

bool TimelinePlayer::Play() {
    if (!m_timeline) {
        log::Warning("[UI] timeline on '{}': nothing to play", GetGameObject()->GetPath());
        return false;
    }
    m_playing = true;
    m_time = 0.0;
    Apply(0.0, 0.0);
    return true;
}

void TimelinePlayer::Stop() {
    const bool was = m_playing;
    m_playing = false;
    m_time = 0.0;
    if (was) {
        m_onStopped.Invoke();
    }
}

void TimelinePlayer::SetTime(double seconds) {
    m_time = std::clamp(seconds, 0.0, GetDuration());
    if (m_timeline) {
        SampleClip(*m_timeline, *GetGameObject(), static_cast<float>(m_time));
    }
}

void TimelinePlayer::Apply(double from, double to) {
    GameObject& root = *GetGameObject();
    SampleClip(*m_timeline, root, static_cast<float>(to));
    FireClipEvents(*m_timeline, root, static_cast<float>(from), static_cast<float>(to));
}

void TimelinePlayer::Finish() {
    // Going back to the first frame only samples, so the events at time 0 do not fire again.
    if (m_wrapMode == WrapMode::None && m_timeline) {
        SampleClip(*m_timeline, *GetGameObject(), 0.0f);
    }
    m_playing = false;
    m_time = m_wrapMode == WrapMode::None ? 0.0 : GetDuration();
    m_onStopped.Invoke();
}

void TimelinePlayer::Awake() {
    // A timeline authored to play on awake starts when its object first shows.
    m_playing = m_playOnAwake && m_timeline != nullptr;
}

void TimelinePlayer::OnEnable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->RegisterAnimated(this);
    }
    if (m_playing && m_time == 0.0 && m_timeline) {
        Apply(0.0, 0.0);
    }
}

void TimelinePlayer::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->UnregisterAnimated(this);
    }
}

void TimelinePlayer::AdvanceFrame(double scaledDelta, double /*unscaledDelta*/) {
    if (!m_playing || !m_timeline) {
        return;
    }
    const AnimationClipPtr timeline = m_timeline; // an event may swap the timeline
    const double duration = GetDuration();
    const double before = m_time;
    m_time += scaledDelta;
    if (m_time < duration - 1e-9) {
        Apply(before, m_time);
        return;
    }
    // With duration 2, a step from 1.9 to 2.2 fires the events of 1.9 to 2, then those of 0 to
    // 0.2.
    if (m_wrapMode == WrapMode::Loop && duration > 0.0) {
        Apply(before, duration);
        m_time = std::fmod(m_time, duration);
        Apply(0.0, m_time);
        return;
    }
    Apply(before, duration);
    // An event fired by Apply may have stopped the player or given it another timeline; then this
    // run has no end to report.
    if (m_playing && m_timeline == timeline) {
        Finish();
    }
}

} // namespace orvel::platform::ui
