/*
 * Hands text to SDL while its video subsystem runs, and otherwise appends it to one process-wide
 * list that Recorded exposes.
 */
#include "platform/device/Clipboard.h"

#include "platform/core/Log.h"

#include <SDL.h>

namespace orvel::platform::device {

namespace {

std::vector<std::string>& Recording() {
    static std::vector<std::string> recorded;
    return recorded;
}

} // namespace

bool Clipboard::SetText(std::string_view text) {
    // SDL takes a null-terminated string, which a string_view does not promise.
    std::string copy(text);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Recording().push_back(std::move(copy));
        return true;
    }
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        log::Error("[Device] the clipboard refused the text: {}", SDL_GetError());
        return false;
    }
    return true;
}

const std::vector<std::string>& Clipboard::Recorded() {
    // This is the live list, so later SetText and ClearRecorded calls show through the reference.
    return Recording();
}

void Clipboard::ClearRecorded() {
    Recording().clear();
}

} // namespace orvel::platform::device
