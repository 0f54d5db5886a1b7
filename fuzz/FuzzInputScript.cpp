// m3sim input scripts: the parser, then the parsed script played on a sample level for up to 600 ticks.

#include "fuzz/FuzzInput.h"
#include "fuzz/LevelRun.h"
#include "tools/m3sim/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvel::fuzz::QuietLog();
    std::string error;
    auto steps = orvel::tools::m3sim::ParseInputScript(orvel::fuzz::Text(data, size), error);
    if (!steps) {
        return 0;
    }
    orvel::tools::m3sim::ScriptInput input(std::move(*steps));
    orvel::fuzz::RunLevel(orvel::fuzz::SampleLevel("PBLevelDef_main_1"), input, 600);
    return 0;
}
