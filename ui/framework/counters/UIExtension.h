#pragma once
// Small helpers on UI elements.
//
//   UIExtension::PlayAnimateCounter(*label, 120, 450);   // counts 120 -> 450 in 1 / 1.5 s

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui {

class UIExtension {
public:
    // Makes the text count from `start` to `dest` through the AnimatedNumber of its object (added when
    // there is none), at the rate `speed` (a whole change takes 1 / speed seconds).
    static void PlayAnimateCounter(platform::ui::Text& text, int start, int dest, float speed = 1.5f);
};

} // namespace orvel::ui
