#pragma once
// A text that counts through a tween, with or without thousands separators.
//
//   DoTweenExtension::DoCounter(*label, 0, 1234567, 1.5f);   // ends on "1,234,567"
//   DoTweenExtension::DoCounter(*label, 0, 99, 1.0f, false); // plain digits
//   platform::ui::Tweens::Kill(label);                       // the text is the tween's target
//
// The tween uses the default ease. The separator is the culture's, or the invariant culture's (",") when
// none is given. Main thread only.

#include "platform/ui/animation/Tween.h"

#include <string>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui {

// The part of a culture the counters use.
struct NumberCulture {
    std::string groupSeparator = ",";
    static const NumberCulture& Invariant();
};

class DoTweenExtension {
public:
    static platform::ui::Tween DoCounter(platform::ui::Text& text, int fromValue, int endValue, float duration,
                                         bool addThousandsSeparator = true, const NumberCulture* culture = nullptr);
    // `value` in "N0" of the culture (with separator) or plain digits (without).
    static std::string FormatCount(int value, const NumberCulture* culture);
};

} // namespace orvel::ui
