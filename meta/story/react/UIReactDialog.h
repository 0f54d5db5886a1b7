#pragma once
// One reaction bubble: a speech bubble with an optional portrait on the left or right, made from the
// system's template and holding one DialogData.
//
//   bubble->SetData(data);
//   bubble->Show();                 // animator state by look, portrait, localized text, "SE_UI_Point"
//   bubble->IsAlive();              // until ShowDuration has passed (real time)
//   bubble->Fade();                 // older bubbles: a pop text hides, the others move 200 units down
//
// Timers run on real time since start-up. Main thread only.

#include "meta/story/react/DialogData.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <string>
#include <string_view>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Animator;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::meta::story {

class UIReactDialog : public platform::Component {
public:
    static constexpr std::string_view kPortraitFolder = "ReactDialog/";
    static constexpr std::string_view kShowSound = "SE_UI_Point";
    static constexpr float kFadeDistance = 200.0f;
    static constexpr float kFadeSeconds = 0.4f;

    platform::ObjectRef<ui::SpriteLoader> portrait, portraitRight;
    platform::ObjectRef<platform::ui::Text> text;
    // The string table of the bubble's texts (the template's localized string).
    std::string mStringTable = "Match3";
    platform::ObjectRef<platform::ui::Animator> animPlayer;
    // Shown while two speakers alternate in this bubble; optional.
    platform::ObjectRef<platform::GameObject> changeObject;

    void SetData(DialogData data) { _data = std::move(data); }
    const DialogData& Data() const { return _data; }

    void Show();
    // The next line of a two-speaker exchange in this bubble.
    void ChangePlayer(DialogData data);
    void Fade();
    void Close();
    bool IsAlive() const;
    bool IsStickTop() const;

    // Registers "UIReactDialog" with its prefab fields.
    static void RegisterType();

private:
    void SetTexture(ui::SpriteLoader* aim);
    void ShowText();

    DialogData _data;
    double _timer = 0.0;
    double _stickTopTimer = 0.0;
    // Where the last fade ends (world y), so a fade started before the previous one ended still moves the
    // bubble a full step further down.
    bool m_HasFadeTarget = false;
    float m_FadeTargetY = 0.0f;
};

} // namespace orvel::meta::story
