#pragma once
// Subtitles that a scene's animation shows at its key frames: a clip event "PlaySubtitle" with a key of the
// component's string table (m_Table) shows that line, fading in from alpha 0.2 to 1 in 0.2 s; an empty key
// clears the line at once. A new line restarts the fade.
//
//   clip: "events": [{"time": 1.0, "function": "PlaySubtitle", "string": "Sub_Video_1"},
//                    {"time": 3.0, "function": "PlaySubtitle", "string": ""}]
//   prefab: {"type": "AnimationSubtitle", "m_Table": "Plot", "_text": "Subtitle"}
//
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/animation/AnimationClip.h"

#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::meta::story::gameplot {

class AnimationSubtitle : public platform::Component, public platform::ui::IAnimationEventReceiver {
public:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kShownFrom = 0.2f;

    void PlaySubtitle(std::string_view subtitle);
    void OnAnimationEvent(const platform::ui::AnimationEvent& event) override;

    // Registers "AnimationSubtitle" with its prefab fields.
    static void RegisterType();

    std::string m_Table = "Plot";
    platform::ObjectRef<platform::ui::Text> _text;
};

} // namespace orvel::meta::story::gameplot
