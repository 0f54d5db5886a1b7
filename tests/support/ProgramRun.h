#pragma once
// Runs the game program headless for the tests that check what it draws and logs:
//
//   RunProgram({.program = ORVEL_PROGRAM, .assets = std::string(ORVEL_BINARY_DIR) + "/assets"}, dir, "open",
//              "--room 16", 100);
//   // its last frame: dir / "open" / "last.png"; its log: ReadProgramLog(dir, "open")
//
// Each run gets its own data folder (`dir`/`name`_data) and screenshot folder (`dir`/`name`); a script
// (lines of scripted taps and drags) is written beside them. A run that does not exit with 0 fails the test.
// Near the free-lives gift's local hours (11:30 to 13:30, 18:00 to 20:00), whose pop-up would cover what a
// script taps, the program runs in a time zone where it is about 03:00 (QuietClockZone).

#include "support/TempDir.h"

#include <string>

namespace orvel::test {

struct ProgramPaths {
    std::string program; // the orvel executable
    std::string assets;  // its built asset folder
};

// A TZ value putting the local clock at 03:mm while the local time is within half an hour of the free-lives
// gift's hours; empty otherwise.
std::string QuietClockZone();
void RunProgram(const ProgramPaths& paths, const TempDir& dir, const std::string& name, const std::string& arguments,
                int frames, const std::string& script = {});
std::string ReadProgramLog(const TempDir& dir, const std::string& name);
// playerctl (`program`) with `command` on the data folder of run `name` (made when missing); its output.
std::string RunPlayerCtl(const std::string& program, const ProgramPaths& paths, const TempDir& dir,
                         const std::string& name, const std::string& command);

} // namespace orvel::test
