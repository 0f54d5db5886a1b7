#pragma once
// The explicit bidirectional controls: embeddings and overrides (U+202A-U+202E) and isolates
// (U+2066-U+2069). Text from a server or another player loses them before it is shown or put into the game's
// own text: an override inside a name would otherwise reorder the words around it ("From:" and the rest of a
// template) once the line goes through the right-to-left pass. The game's own texts never use them.
//
//   label->SetText(Format("From: {0}", StripBidiControls(mail.sendername())));
//
// Other characters, invalid UTF-8 included, are left as they are.

#include <string>
#include <string_view>

namespace orvel::platform::l10n {

bool HasBidiControls(std::string_view text);
// `text` without its bidi controls; the count removed in `removed` when given.
std::string StripBidiControls(std::string text, size_t* removed = nullptr);

} // namespace orvel::platform::l10n
