// Sound bank documents.

#include "fuzz/FuzzInput.h"
#include "platform/audio/SoundBank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvel::fuzz::QuietLog();
    // The parse result is dropped, since the run only exercises reading the document.
    orvel::platform::audio::SoundBank::Parse("Sounds/Fuzz", orvel::fuzz::Text(data, size));
    return 0;
}
