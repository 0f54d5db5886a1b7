#pragma once
// Runs the game program headless for the tests that check what it draws and logs:
//
//   RunProgram({.program = ORVEL_PROGRAM, .assets = std::string(ORVEL_BINARY_DIR) + "/assets"}, dir, "open",
//              "--room 16", 100);
//   // its last frame: dir / "open" / "last.png"; its log: ReadProgramLog(dir, "open")
//
// Each run gets its own data folder (`dir`/`name`_data) and screenshot folder (`dir`/`name`); a script
// (lines of scripted taps and drags) is written beside them. A run that does not exit with 0 fails the test.

#include "support/TempDir.h"

#include <string>

namespace orvel::test {

struct ProgramPaths {
    std::string program; // the orvel executable
    std::string assets;  // its built asset folder
};

void RunProgram(const ProgramPaths& paths, const TempDir& dir, const std::string& name, const std::string& arguments,
                int frames, const std::string& script = {});
std::string ReadProgramLog(const TempDir& dir, const std::string& name);
// playerctl (`program`) with `command` on the data folder of run `name` (made when missing); its output.
std::string RunPlayerCtl(const std::string& program, const ProgramPaths& paths, const TempDir& dir,
                         const std::string& name, const std::string& command);

} // namespace orvel::test
