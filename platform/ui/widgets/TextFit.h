#pragma once
// Shrinks a label's type to its box's width.

#include "platform/ui/widgets/Text.h"

namespace orvel::platform::ui {

// Sets the largest font size from `largest` down to `smallest` at which the text's preferred width stays
// within `width` (`smallest` when none does; `largest` when the width is unknown) and returns it.
inline int FitFontSizeToWidth(Text& text, int largest, int smallest, float width) {
    int size = largest;
    text.SetFontSize(size);
    while (size > smallest && width > 0.0f && text.GetPreferredWidth() > width) {
        text.SetFontSize(--size);
    }
    return size;
}

} // namespace orvel::platform::ui
