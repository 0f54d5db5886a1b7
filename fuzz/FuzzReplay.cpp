// Recordings (PBLevelReplayDef, binary or JSON) as m3sim and the replay upload read them: the reader, then
// the recording played on its own level for up to 300 ticks.

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzMessage.h"
#include "fuzz/LevelRun.h"
#include "tools/m3sim/ReplayDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvel::fuzz::QuietLog();
    const std::string_view bytes = orvel::fuzz::Text(data, size);
    orvel::match3::PBLevelReplayDef replay;
    const bool read = orvel::fuzz::ReadMessage(bytes, replay);
    if (!read) {
        return 0;
    }
    orvel::tools::m3sim::ReplayDriver driver(replay);
    orvel::fuzz::RunLevel(replay.level(), &replay, 300);
    return 0;
}
