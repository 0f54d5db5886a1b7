/*
 * Drives a clip as a small state machine: the public calls only set flags and time, and Update
 * acts on them by preparing, advancing the clock and raising events. Show turns the current time
 * into a sprite on the object's Image. Changing the clip or its error goes through Stop, so the
 * next Play has to prepare again.
 */
#include "platform/ui/media/VideoPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Image.h"

#include <cmath>

namespace orvel::platform::ui {

void VideoPlayer::SetClip(VideoClipPtr clip) {
    m_clip = std::move(clip);
    m_clipError.clear();
    Stop();
}

void VideoPlayer::SetClipError(std::string error) {
    m_clip = nullptr;
    m_clipError = std::move(error);
    Stop();
}

void VideoPlayer::Prepare() {
    if (!m_prepared) {
        m_preparing = true;
    }
}

void VideoPlayer::Play() {
    // Cleared before the early return, so that Play on a paused clip resumes at the same time.
    m_paused = false;
    if (m_playing && m_prepared) {
        return;
    }
    if (m_prepared && m_clip != nullptr && m_time >= m_clip->loopPoint) {
        m_time = 0.0; // a clip played to its end starts again
    }
    m_playing = true;
    Prepare();
}

void VideoPlayer::Pause() {
    if (m_playing) {
        m_paused = true;
    }
}

void VideoPlayer::Stop() {
    m_preparing = false;
    m_prepared = false;
    m_playing = false;
    m_paused = false;
    m_time = 0.0;
}

void VideoPlayer::OnEnable() {
    if (m_playOnAwake) {
        Play();
    }
}

void VideoPlayer::Update() {
    if (m_preparing) {
        // Cleared before any event, so a listener that calls Play on an error can request another
        // preparation for the next Update.
        m_preparing = false;
        if (m_clip == nullptr) {
            m_playing = false;
            m_onError.Invoke(m_clipError.empty() ? std::string("the video player has no clip") : m_clipError);
            return;
        }
        m_prepared = true;
        Show();
        m_onPrepared.Invoke();
        return; // the first still stays up for this frame
    }
    if (!m_prepared || !m_playing || m_paused || m_clip == nullptr) {
        return;
    }
    m_time += GetTime().UnscaledDeltaTime();
    // Within a microsecond counts as reached, as waits do.
    if (m_time + 1e-6 >= m_clip->loopPoint) {
        if (m_looping) {
            // Keeps the overshoot so loops don't drift: with a loop point of 4.0, 4.1 becomes 0.1.
            m_time = std::fmod(m_time, m_clip->loopPoint);
            // A time just short of the loop point counts as reached, yet fmod leaves it unchanged;
            // without the reset the next Update would report the same pass again.
            if (m_time + 1e-6 >= m_clip->loopPoint) {
                m_time = 0.0;
            }
        } else {
            m_time = m_clip->loopPoint;
            m_playing = false;
        }
        // Comes before the event because Show dereferences m_clip, which a listener may set to
        // null.
        Show();
        m_onLoopPoint.Invoke();
        return;
    }
    Show();
}

void VideoPlayer::Show() {
    const std::string& key = m_clip->FrameKeyAt(m_time);
    // Skips the sprite lookup while the still is unchanged, which covers most updates of a slow
    // clip.
    if (key == m_shownKey) {
        return;
    }
    m_shownKey = key;
    auto* image = GetGameObject()->GetComponent<Image>();
    const UISystem* ui = UISystem::Current();
    if (image != nullptr && ui != nullptr) {
        image->SetSprite(ui->ResolveSprite(key));
    }
}

} // namespace orvel::platform::ui
