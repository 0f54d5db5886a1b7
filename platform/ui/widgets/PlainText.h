#pragma once
// Text that comes from a server or another player (names, titles, chat lines, mail texts, the player's own
// typed name) reaches a label through SetPlainText: rich text is turned off for that label, so its markup is
// drawn as written and never styles, links or draws sprites. The game's own texts keep the prefab's rich
// text. Such text put inside the game's own rich text (a name in a coloured template) goes through
// EscapeRichText (RichText.h) instead. Both drop the text's bidi controls (BidiControls.h), so a name cannot
// reorder the words drawn around it.
//
//   SetPlainText(GetUIRef<Text>("OpponentName"), opponent.name);
//
// A null label is skipped.

#include "platform/core/ObjectRef.h"
#include "platform/l10n/BidiControls.h"
#include "platform/ui/widgets/Text.h"

#include <string>
#include <utility>

namespace orvel::platform::ui {

inline void SetPlainText(Text* label, std::string text) {
    if (label != nullptr) {
        label->SetRichText(false);
        label->SetText(l10n::StripBidiControls(std::move(text)));
    }
}

inline void SetPlainText(const ObjectRef<Text>& label, std::string text) {
    SetPlainText(label.Get(), std::move(text));
}

} // namespace orvel::platform::ui
