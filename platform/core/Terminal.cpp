/*
 * Asks the system about the stream's descriptor and reads the environment on each call, keeping no
 * state.
 */
#include "platform/core/Terminal.h"

#include <cstdlib>

#include <unistd.h>

namespace orvel::platform {

bool IsTerminal(std::FILE* stream) {
    // A null stream must stop here, as fileno needs a real one.
    return stream != nullptr && ::isatty(::fileno(stream)) == 1;
}

bool ColoursOn(std::FILE* stream) {
    const char* noColour = std::getenv("NO_COLOR");
    return IsTerminal(stream) && (noColour == nullptr || *noColour == '\0');
}

} // namespace orvel::platform
