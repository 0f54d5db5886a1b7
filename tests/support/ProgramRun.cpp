/*
 * Builds shell command lines for the game program and for playerctl, runs them and gives access to
 * what they print or log. The calls meet in the folder `name`_data under the test's folder:
 * RunProgram, RunPlayerCtl and ReadProgramLog work on the same data only when given the same name.
 */
#include "support/ProgramRun.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace orvel::test {

std::string QuietClockZone() {
    const std::time_t now = platform::RunClockUnixSeconds();
    std::tm local{};
    std::tm utc{};
    if (localtime_r(&now, &local) == nullptr || gmtime_r(&now, &utc) == nullptr) {
        return {};
    }
    const int hm = local.tm_hour * 100 + local.tm_min;
    // hm is the clock read as a number, 17:45 giving 1745, which keeps the order of times. The end
    // of each range is exclusive, so 14:00 is already outside.
    if (!((hm >= 1100 && hm < 1400) || (hm >= 1730 && hm < 2030))) {
        return {};
    }
    // In POSIX TZ values a positive offset lies west of UTC: at 17 UTC the offset is 14, and 17 -
    // 14 = 3. At 01 UTC it is 22, giving 03 on the day before.
    return "QUIET+" + std::to_string((utc.tm_hour - 3 + 24) % 24);
}

void RunProgram(const ProgramPaths& paths, const TempDir& dir, const std::string& name, const std::string& arguments,
                int frames, const std::string& script) {
    const std::filesystem::path data = dir / (name + "_data");
    std::string command = paths.program + " --headless " + arguments + " --frames " + std::to_string(frames) +
                          " --assets " + paths.assets + " --data-dir " + data.string() + " --screenshot " +
                          (dir / name).string();
    if (!script.empty()) {
        const std::filesystem::path file = dir / (name + "_script.txt");
        ASSERT_TRUE(platform::WriteFileAtomic(file, script));
        command += " --script " + file.string();
    }
    const std::string zone = QuietClockZone();
    const std::string environment = zone.empty() ? std::string() : "TZ=" + zone + " ";
    // A failed ASSERT_EQ returns from RunProgram, not from the test that called it.
    ASSERT_EQ(std::system((environment + "ORVEL_SETTINGS= ORVEL_FONT_FALLBACK=off " + command + " >/dev/null 2>&1").c_str()),
              0)
        << command;
}

std::string RunPlayerCtl(const std::string& program, const ProgramPaths& paths, const TempDir& dir,
                         const std::string& name, const std::string& command) {
    const std::string line = "ORVEL_SETTINGS= " + program + " --assets " + paths.assets + " --data-dir " +
                             (dir / (name + "_data")).string() + " " + command + " 2>/dev/null";
    // unique_ptr skips pclose for a null pipe, so a failed popen yields an empty string.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(line.c_str(), "r"), pclose);
    std::string out;
    char buffer[512];
    while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        out += buffer;
    }
    return out;
}

std::string ReadProgramLog(const TempDir& dir, const std::string& name) {
    return platform::ReadWholeFile(dir / (name + "_data") / "orvel.log").value_or(std::string());
}

} // namespace orvel::test
