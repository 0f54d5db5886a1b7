#pragma once
// A simple clip player: plays one of its clips by name on its object (no state machine).
//
//   animation->AddClip(clip);                      // or the prefab's "clips"
//   animation->Play("UI_BattlePass_rewards");
//   if (!animation->IsPlaying()) { ... }
//
// A Once clip plays to its end, applies its last frame and stops (OnFinished is told); Loop and PingPong
// clips play until stopped; ClampForever clips hold their last frame and keep counting as playing. With
// playAutomatically the first (or default) clip starts when the component is enabled.

#include "platform/core/Component.h"
#include "platform/ui/animation/AnimationClip.h"
#include "platform/ui/animation/FrameAnimated.h"
#include "platform/ui/input/UIEvent.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {

class Animation : public Component, public IFrameAnimated {
public:
    void AddClip(AnimationClipPtr clip);
    const std::vector<AnimationClipPtr>& GetClips() const { return m_clips; }
    AnimationClipPtr GetClip(std::string_view name) const;
    const std::string& GetDefaultClip() const { return m_defaultClip; }
    void SetDefaultClip(std::string name) { m_defaultClip = std::move(name); }
    bool GetPlayAutomatically() const { return m_playAutomatically; }
    void SetPlayAutomatically(bool value) { m_playAutomatically = value; }
    bool GetIgnoreTimeScale() const { return m_ignoreTimeScale; }
    void SetIgnoreTimeScale(bool value) { m_ignoreTimeScale = value; }

    // Starts the clip from its beginning (applied at once); false when there is no such clip.
    bool Play(std::string_view name);
    bool Play() { return Play(m_defaultClip.empty() && !m_clips.empty() ? m_clips.front()->name : m_defaultClip); }
    void Stop();
    bool IsPlaying() const { return m_playing != nullptr; }
    bool IsPlaying(std::string_view name) const { return m_playing != nullptr && m_playing->name == name; }
    // Time in the playing clip (seconds) and its normalised form.
    float GetTime() const { return static_cast<float>(m_time); }
    void SetTime(float seconds);
    float GetNormalizedTime() const;
    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    // Applies a clip at a time without playing it.
    void Sample(std::string_view name, float seconds);
    // Told the name of a Once clip that reached its end.
    UIEvent<const std::string&>& OnFinished() { return m_onFinished; }

    void AdvanceFrame(double scaledDelta, double unscaledDelta) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<AnimationClipPtr> m_clips;
    std::string m_defaultClip;
    bool m_playAutomatically = true;
    bool m_ignoreTimeScale = false;
    AnimationClipPtr m_playing;
    double m_time = 0.0; // summed in double: float frame steps fall short of whole seconds
    float m_speed = 1.0f;
    UIEvent<const std::string&> m_onFinished;
};

} // namespace orvel::platform::ui
