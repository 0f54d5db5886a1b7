/*
 * Trims by narrowing a view and replaces by editing a string in place.
 */
#include "platform/core/Text.h"

namespace orvel::platform {

std::string_view TrimStart(std::string_view text, std::string_view blanks) {
    const size_t first = text.find_first_not_of(blanks);
    // For text of blanks only, substr(npos) would throw.
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view TrimEnd(std::string_view text, std::string_view blanks) {
    const size_t last = text.find_last_not_of(blanks);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view Trim(std::string_view text, std::string_view blanks) {
    return TrimEnd(TrimStart(text, blanks), blanks);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern matches everywhere, so the loop would never end.
    if (from.empty()) {
        return;
    }
    // Searching resumes after the inserted text: "a" to "aa" turns "aba" into "aabaa" and stops,
    // where resuming at `at` would match the new "a" forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string ReplacedAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out(text);
    ReplaceAll(out, from, to);
    return out;
}

} // namespace orvel::platform
