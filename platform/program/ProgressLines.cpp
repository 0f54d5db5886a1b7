/*
 * Prints progress lines to a stream, or nothing at all when they are not to be shown, a choice
 * fixed at construction.
 */
#include "platform/program/ProgressLines.h"

#include "platform/core/Terminal.h"

namespace orvel::platform::program {

ProgressLines::ProgressLines(std::FILE* stream) : ProgressLines(stream, IsTerminal(stream)) {}

ProgressLines::ProgressLines(std::FILE* stream, bool shown) : m_stream(stream), m_shown(shown) {}

void ProgressLines::Line(std::string_view text) const {
    if (!m_shown) {
        return;
    }
    std::fprintf(m_stream, "%.*s\n", static_cast<int>(text.size()), text.data());
    // Flushed at once, so a step appears when it happens even on a buffered stream.
    std::fflush(m_stream);
}

} // namespace orvel::platform::program
