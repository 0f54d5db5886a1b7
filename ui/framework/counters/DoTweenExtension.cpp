/*
 * Drives a text's number with an integer tween and formats each value on the way. DoCounter
 * settles the culture once, and the tween's setter passes it to FormatCount for every new value. A
 * null culture means plain digits to FormatCount, while DoCounter reads it as the invariant
 * culture unless separators are off.
 */
#include "ui/framework/counters/DoTweenExtension.h"

#include "platform/l10n/CompositeFormat.h"
#include "platform/ui/widgets/Text.h"

#include <fmt/format.h>

#include <memory>

namespace orvel::ui {

const NumberCulture& NumberCulture::Invariant() {
    static const NumberCulture invariant;
    return invariant;
}

std::string DoTweenExtension::FormatCount(int value, const NumberCulture* culture) {
    if (culture == nullptr) {
        return fmt::format("{}", value);
    }
    std::string text = platform::l10n::Format("{0:N0}", value);
    if (culture->groupSeparator == ",") {
        return text;
    }
    // The commas of the "N0" text are swapped one by one, so a separator may be longer than one
    // character or empty: 1,234,567 with "." becomes 1.234.567.
    std::string out;
    for (char c : text) {
        if (c == ',') {
            out += culture->groupSeparator;
        } else {
            out += c;
        }
    }
    return out;
}

platform::ui::Tween DoTweenExtension::DoCounter(platform::ui::Text& text, int fromValue, int endValue, float duration,
                                                bool addThousandsSeparator, const NumberCulture* culture) {
    const NumberCulture* used = nullptr;
    if (addThousandsSeparator) {
        used = culture != nullptr ? culture : &NumberCulture::Invariant();
    }
    // The culture is copied: the caller's may not outlive the tween.
    std::shared_ptr<const NumberCulture> kept = used ? std::make_shared<NumberCulture>(*used) : nullptr;
    // Getter and setter share this number on the heap, since both outlive this call.
    auto value = std::make_shared<int>(fromValue);
    // The text can be destroyed while the tween runs; the reference is looked up at each step and
    // a missing text is skipped.
    platform::ObjectRef<platform::ui::Text> ref(&text);
    platform::ui::Tween tween = platform::ui::Tweens::To<int>([value] { return *value; },
                                                              [value, ref, kept](int v) {
                                                                  *value = v;
                                                                  if (platform::ui::Text* t = ref.Get()) {
                                                                      t->SetText(FormatCount(v, kept.get()));
                                                                  }
                                                              },
                                                              endValue, duration);
    tween.SetTarget(&text);
    return tween;
}

} // namespace orvel::ui
