// Level files, binary or JSON (a first byte '{' reads JSON), through the level check and a 200-tick run
// under the engine's move hints.

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzMessage.h"
#include "fuzz/LevelRun.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvel::fuzz::QuietLog();
    const std::string_view bytes = orvel::fuzz::Text(data, size);
    orvel::match3::PBLevelDef level;
    const bool read = orvel::fuzz::ReadMessage(bytes, level);
    if (read) {
        orvel::fuzz::RunLevel(level, nullptr, 200);
    }
    return 0;
}
