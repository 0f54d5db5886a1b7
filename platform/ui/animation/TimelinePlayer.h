#pragma once
// A timeline player: plays one authored sequence (a clip of curves and events over its object and its
// children) for a fixed duration, advanced by scaled frame time.
//
//   auto* player = room->AddComponent<TimelinePlayer>();   // or the prefab's "TimelinePlayer"
//   player->SetTimeline(clip);                             // duration: the clip's length unless set
//   player->Play();                                        // applies time 0 at once
//   co_await Seconds(player->GetDuration());
//
// At the end of its duration a timeline holds its last frame (Hold), goes back to the start and stops
// (None), or starts over (Loop); OnStopped is told when a Hold or None timeline ends or Stop is called on a
// playing one. Playing needs the object active: a timeline started on an inactive object waits there and
// runs from where it stands once the object is shown.

#include "platform/core/Component.h"
#include "platform/ui/animation/AnimationClip.h"
#include "platform/ui/animation/FrameAnimated.h"
#include "platform/ui/input/UIEvent.h"

namespace orvel::platform::ui {

class TimelinePlayer : public Component, public IFrameAnimated {
public:
    enum class WrapMode : uint8_t { Hold = 0, Loop = 1, None = 2 };

    // --- the sequence ---
    const AnimationClipPtr& GetTimeline() const { return m_timeline; }
    void SetTimeline(AnimationClipPtr timeline) { m_timeline = std::move(timeline); }
    // Seconds: the authored duration, else the timeline's length (0 without a timeline).
    double GetDuration() const;
    // A negative value goes back to the timeline's length.
    void SetDuration(double seconds) { m_duration = seconds; }
    WrapMode GetWrapMode() const { return m_wrapMode; }
    void SetWrapMode(WrapMode mode) { m_wrapMode = mode; }
    bool GetPlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool value) { m_playOnAwake = value; }

    // --- playback ---
    // From the start; false (logged) without a timeline.
    bool Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }
    double GetTime() const { return m_time; }
    // Moves to a time and applies it, playing or not.
    void SetTime(double seconds);
    UIEvent<>& OnStopped() { return m_onStopped; }

    void AdvanceFrame(double scaledDelta, double unscaledDelta) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(double from, double to);
    void Finish();

    AnimationClipPtr m_timeline;
    double m_duration = -1.0;
    WrapMode m_wrapMode = WrapMode::Hold;
    bool m_playOnAwake = false;
    bool m_playing = false;
    double m_time = 0.0;
    UIEvent<> m_onStopped;
};

} // namespace orvel::platform::ui
