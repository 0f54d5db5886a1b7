// m3sim input scripts.

#include "fuzz/FuzzInput.h"
#include "tools/m3sim/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvel::fuzz::QuietLog();
    std::string error;
    orvel::tools::m3sim::ParseInputScript(orvel::fuzz::Text(data, size), error);
    return 0;
}
