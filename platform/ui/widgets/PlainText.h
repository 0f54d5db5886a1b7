#pragma once
// Text that comes from a server or another player (names, titles, chat lines, mail texts, the player's own
// typed name) reaches a label through SetPlainText: rich text is turned off for that label, so its markup is
// drawn as written and never styles, links or draws sprites. The game's own texts keep the prefab's rich
// text. Such text put inside the game's own rich text (a name in a coloured template) goes through
// EscapeRichText (RichText.h) instead. Both drop the text's bidi controls (BidiControls.h), so a name cannot
// reorder the words drawn around it.
//
//   SetPlainText(GetUIRef<Text>("MailContent"), mail.content());
//   SetPlainName(GetUIRef<Text>("OpponentName"), opponent.name);
//
// A name (a player's, a club's, a sender's, a title in a row) goes through SetPlainName: plain as above, and
// on one line cut at its box's end with an ellipsis (Text::SetEllipsis), so it never leaves its box and its
// start stays readable. A label that puts a name into the game's own text (a localized "From: {name}") turns
// the same rule on with SetEllipsis. A null label is skipped.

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

inline void SetPlainName(Text* label, std::string name) {
    if (label != nullptr) {
        label->SetEllipsis(true);
        SetPlainText(label, std::move(name));
    }
}

inline void SetPlainName(const ObjectRef<Text>& label, std::string name) {
    SetPlainName(label.Get(), std::move(name));
}

} // namespace orvel::platform::ui
