// The key-value preference store, read from its file at start-up and written back.

#include "fuzz/FuzzInput.h"
#include "platform/core/AtomicFile.h"
#include "platform/prefs/Preferences.h"

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One folder per process (libFuzzer's -jobs fork one each), removed when the process ends.
struct ScratchFolder {
    fs::path path = fs::temp_directory_path() / ("orvel_fuzz_prefs_" + std::to_string(getpid()));
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvel::fuzz::QuietLog();
    static ScratchFolder scratch;
    const fs::path& dir = scratch.path;
    const fs::path file = dir / "prefs.json";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    if (!orvel::platform::WriteFileAtomic(file, orvel::fuzz::Text(data, size))) {
        return 0;
    }
    orvel::platform::prefs::Preferences prefs(file);
    prefs.GetString("key");
    prefs.GetInt("count");
    prefs.SetInt("written", 1);
    prefs.Save();
    return 0;
}
