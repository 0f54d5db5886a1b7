#pragma once
// Plays a VideoClip into the Image on its own object, by real time (unscaled), frame by frame.
//
//   auto* video = panel->Find("VideoPlayer")->GetComponent<VideoPlayer>();   // prefab: "clip": "Video/Intro"
//   video->Prepared().AddListener([&] { skip->SetActive(true); });
//   video->LoopPointReached().AddListener([&] { Close(); });
//   video->ErrorReceived().AddListener([&](const std::string& message) { Log(message); Close(); });
//   video->Play();                                        // prepares first when needed
//   video->Pause();                                       // holds the frame; Play() goes on from there
//
// Preparing takes one frame: in the next Update the player either shows the clip's first still and raises
// Prepared, or raises ErrorReceived (no clip, or the clip that failed to load, with its reason) and stays
// unprepared. At the loop point LoopPointReached is raised once per pass: a looping player wraps to the
// start and goes on, any other one holds the last still and stops. With playOnAwake the player starts when
// it is enabled. Events are never raised from inside the call that caused them. Main thread only.

#include "platform/core/Component.h"
#include "platform/ui/input/UIEvent.h"
#include "platform/ui/media/VideoClip.h"

#include <string>

namespace orvel::platform::ui {

class VideoPlayer : public Component {
public:
    const VideoClipPtr& GetClip() const { return m_clip; }
    // A new clip (null: none) unprepares the player and stops it.
    void SetClip(VideoClipPtr clip);
    // The reason the clip could not be had (a missing or malformed asset), reported when it is played.
    void SetClipError(std::string error);
    const std::string& GetClipError() const { return m_clipError; }
    bool GetPlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool value) { m_playOnAwake = value; }
    bool GetLooping() const { return m_looping; }
    void SetLooping(bool value) { m_looping = value; }

    void Prepare();
    void Play();
    void Pause();
    // Back to the start, unprepared.
    void Stop();

    bool IsPrepared() const { return m_prepared; }
    bool IsPlaying() const { return m_playing; }
    bool IsPaused() const { return m_paused; }
    // Seconds into the clip.
    double Time() const { return m_time; }
    // The still on screen; empty before the first one.
    const std::string& ShownKey() const { return m_shownKey; }

    UIEvent<>& Prepared() { return m_onPrepared; }
    UIEvent<>& LoopPointReached() { return m_onLoopPoint; }
    UIEvent<const std::string&>& ErrorReceived() { return m_onError; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Show();

    VideoClipPtr m_clip;
    std::string m_clipError;
    bool m_playOnAwake = true;
    bool m_looping = false;
    bool m_preparing = false;
    bool m_prepared = false;
    bool m_playing = false; // asked to play (waits for the preparation)
    bool m_paused = false;
    double m_time = 0.0;
    std::string m_shownKey;
    UIEvent<> m_onPrepared;
    UIEvent<> m_onLoopPoint;
    UIEvent<const std::string&> m_onError;
};

} // namespace orvel::platform::ui
