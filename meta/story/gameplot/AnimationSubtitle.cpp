/*
 * Turns animation clip events into subtitle lines on a text widget. OnAnimationEvent passes the
 * event's string to PlaySubtitle, which stops any running fade, sets the text and its starting
 * alpha, and starts the next fade.
 */
#include "meta/story/gameplot/AnimationSubtitle.h"

#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"

namespace orvel::meta::story::gameplot {

void AnimationSubtitle::RegisterType() {
    platform::ui::ComponentRegistry::Register<AnimationSubtitle>("AnimationSubtitle")
        .Field("m_Table", &AnimationSubtitle::m_Table)
        .Reference<platform::ui::Text>(
            "_text", [](const AnimationSubtitle& s) { return s._text.Get(); },
            [](AnimationSubtitle& s, platform::ui::Text* text) { s._text = text; });
}

void AnimationSubtitle::OnAnimationEvent(const platform::ui::AnimationEvent& event) {
    // Events with other function names are ignored, so a clip can carry events meant for other
    // receivers.
    if (event.functionName == "PlaySubtitle") {
        PlaySubtitle(event.stringParameter);
    }
}

void AnimationSubtitle::PlaySubtitle(std::string_view subtitle) {
    platform::log::Info("Play Subtitle {}", subtitle);
    platform::ui::Text* text = _text.Get();
    if (text == nullptr) {
        return;
    }
    // A fade still running would fight the new one.
    platform::ui::Tweens::Kill(text);
    if (subtitle.empty()) {
        text->SetAlpha(1.0f);
        platform::ui::Tweens::DOFade(text, 0.0f, kFadeSeconds);
        text->SetText({});
        return;
    }
    text->SetLocalizedString(platform::l10n::LocalizedString(m_Table, std::string(subtitle)));
    // Must precede the fade, which starts from the current alpha: a killed fade or an empty key
    // can have left any value from 0 to 1.
    text->SetAlpha(kShownFrom);
    platform::ui::Tweens::DOFade(text, 1.0f, kFadeSeconds);
}

} // namespace orvel::meta::story::gameplot
