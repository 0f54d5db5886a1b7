// settings.json as the game reads it at start-up.

#include "fuzz/FuzzInput.h"
#include "platform/device/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvel::fuzz::QuietLog();
    orvel::platform::device::Settings::Parse(orvel::fuzz::Text(data, size), "settings.json");
    return 0;
}
