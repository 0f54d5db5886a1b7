/*
 * Finds and removes bidi controls by their three-byte UTF-8 forms, working on bytes without
 * decoding the text.
 */
#include "platform/l10n/BidiControls.h"

namespace orvel::platform::l10n {
namespace {

// The UTF-8 forms: E2 80 AA..AE and E2 81 A6..A9.
bool IsControlAt(std::string_view text, size_t at) {
    // All three bytes must lie inside the text, so a sequence cut off at the end is no control.
    if (at + 2 >= text.size() || static_cast<unsigned char>(text[at]) != 0xE2) {
        return false;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const auto third = static_cast<unsigned char>(text[at + 2]);
    return (second == 0x80 && third >= 0xAA && third <= 0xAE) || (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

} // namespace

bool HasBidiControls(std::string_view text) {
    for (size_t at = text.find('\xE2'); at != std::string_view::npos; at = text.find('\xE2', at + 1)) {
        if (IsControlAt(text, at)) {
            return true;
        }
    }
    return false;
}

std::string StripBidiControls(std::string text, size_t* removed) {
    size_t count = 0;
    if (HasBidiControls(text)) {
        size_t out = 0;
        for (size_t at = 0; at < text.size();) {
            if (IsControlAt(text, at)) {
                at += 3;
                ++count;
                continue;
            }
            // Compacts in place; out never passes at. For "a", E2 80 AE, "b", the "b" moves from
            // index 4 to 1 and the size becomes 2.
            text[out++] = text[at++];
        }
        text.resize(out);
    }
    // Written even when nothing was removed, as 0.
    if (removed != nullptr) {
        *removed = count;
    }
    return text;
}

} // namespace orvel::platform::l10n
