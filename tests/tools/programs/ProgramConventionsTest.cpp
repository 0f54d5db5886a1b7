// Every program of the project answers its command line the same way: --help and --version end with 0, an
// unknown option is one line naming the nearest option, a number must be the whole argument, and
// "--name=value" reads as "--name value".

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

// An exit of -1 stands for a program that could not be started through the pipe or did not end by
// itself, so it can never equal an expected 0 or 2.
struct ProgramRun {
    int exit = -1;
    std::string out; // stdout and stderr
};

// The path is quoted for the shell but the arguments are not, so a string such as "--headless
// --frames 5x" splits into separate words.
ProgramRun RunProgram(const std::string& program, const std::string& arguments) {
    // No program may wait for input or a server: stdin is empty and the data folder a fresh one.
    const std::string command = "ORVEL_LOG_LEVEL=error '" + program + "' " + arguments + " </dev/null 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    // Reads until fread returns 0, and appends by length because the buffer is not terminated.
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        run.out.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not the exit code. The code may be taken from it only if the
    // program exited normally; a signal leaves -1.
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// One row drives all the tests below, so a new program is covered by adding a row. The expected
// texts are compared literally and must change together with the program's messages.
struct Program {
    const char* name;
    std::string path;
    std::string helpLine; // a line of its --help
    std::string typo;     // an option spelt wrong, and the option it is near
    std::string nearest;
    std::string number; // an option that takes a number, and its refusal of "5x"
    std::string refusal;
    // Has a default so that rows whose number case needs nothing in front can leave it out.
    std::string before = {}; // arguments the number case needs first
};

// The m3sim row, for example, runs "1 --max-ticks 5x" for its number case. For playerctl the
// number is a plain argument after "add-item 11", which the tests notice by the missing "--".
const Program kPrograms[] = {
    {"orvel", ORVEL_PROGRAM_ORVEL, "--frames N", "--frams", "--frames", "--frames",
     "orvel: --frames needs a whole number of frames (0 or more), not '5x'", "--headless"},
    {"m3sim", ORVEL_PROGRAM_M3SIM, "--max-ticks N", "--max-tick", "--max-ticks", "--max-ticks",
     "m3sim: --max-ticks needs a count of ticks (1 or more), not '5x'", "1"},
    {"playerctl", ORVEL_PROGRAM_PLAYERCTL, "add-item ID NUM", "--reasn", "--reason", "add-item 11",
     "playerctl: '5x' is not a whole number"},
    {"devserver", ORVEL_PROGRAM_DEVSERVER, "--port N", "--prot", "--port", "--port",
     "devserver: --port needs a port number, not '5x'"},
    {"purchasekill", ORVEL_PROGRAM_PURCHASEKILL, "--runs N", "--runz", "--runs", "--runs",
     "purchasekill: --runs needs a count of runs (1 or more), not '5x'", "--playerctl /bin/false"},
    {"rewardkill", ORVEL_PROGRAM_REWARDKILL, "--points", "--pionts", "--points", "--runs",
     "rewardkill: --runs needs a count of runs (1 or more), not '5x'", "--playerctl /bin/false"},
    {"content_builder", ORVEL_PROGRAM_CONTENT_BUILDER, "--art-scale S", "--art-scal", "--art-scale", "--art-scale",
     "content_builder: --art-scale takes a number above 0, at most 4, not '5x'", "in out"},
};

TEST(ProgramConventions, HelpAndVersionEndWithZero) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        // The last form puts a bad or unknown option first: help must still be printed with exit
        // 0, not a refusal of what stands before it.
        for (const char* help : {"--help", "-h", "--frames 5x --help"}) {
            const ProgramRun run = RunProgram(program.path, help);
            EXPECT_EQ(run.exit, 0) << help << ": " << run.out;
            EXPECT_NE(run.out.find(program.helpLine), std::string::npos) << help << ": " << run.out;
            EXPECT_NE(run.out.find("--version"), std::string::npos) << "--help lists --version";
        }
        const ProgramRun version = RunProgram(program.path, "--version");
        EXPECT_EQ(version.exit, 0) << version.out;
        // rfind from position 0 tests for a prefix, here the program's name followed by a space.
        EXPECT_EQ(version.out.rfind(std::string(program.name) + " ", 0), 0u) << version.out;
        // The first newline must also be the last character. Empty output would pass this check
        // alone, since npos equals size() - 1 for size 0, so the prefix check above is needed too.
        EXPECT_EQ(version.out.find('\n'), version.out.size() - 1) << "one line: " << version.out;
    }
}

TEST(ProgramConventions, AnUnknownOptionIsOneLineNamingTheNearestOption) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        // Both spellings must give the same message, so "--frams=5" is reported as '--frams',
        // without its value.
        for (const std::string& typo : {program.typo + " 5", program.typo + "=5"}) {
            const ProgramRun run = RunProgram(program.path, typo);
            EXPECT_EQ(run.exit, 2) << run.out;
            // The whole output is compared, stderr included, so an extra log line or usage text
            // fails the test.
            EXPECT_EQ(run.out, std::string(program.name) + ": unknown option '" + program.typo + "', did you mean " +
                                   program.nearest + "? (see --help)\n");
        }
        // A name unlike any option gets no suggestion, only the pointer to --help.
        const ProgramRun far = RunProgram(program.path, "--zzzzzzzzzz");
        EXPECT_EQ(far.exit, 2) << far.out;
        EXPECT_EQ(far.out, std::string(program.name) + ": unknown option '--zzzzzzzzzz' (see --help)\n");
    }
}

TEST(ProgramConventions, ANumberIsTheWholeArgumentGivenEitherWay) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const bool isOption = program.number.starts_with("--");
        for (const std::string& value : {std::string(" 5x"), std::string("=5x")}) {
            // A plain argument has no "=" form: "add-item 11=5x" would be a different argument, so
            // that spelling is skipped.
            if (!isOption && value[0] == '=') {
                continue;
            }
            // Gives "--headless --frames 5x" and "--headless --frames=5x" for the first row. An
            // empty `before` leaves just a leading space, which the shell drops.
            const ProgramRun run = RunProgram(program.path, program.before + " " + program.number + value);
            EXPECT_EQ(run.exit, 2) << run.out;
            EXPECT_EQ(run.out, program.refusal + "\n");
        }
    }
}

TEST(ProgramConventions, AMissingValueIsOneLine) {
    for (const Program& program : kPrograms) {
        // Only an option can be reported as lacking its value, so a row with a plain argument is
        // passed over.
        if (!program.number.starts_with("--")) {
            continue;
        }
        SCOPED_TRACE(program.name);
        // The option is the last word on the line, so there is nothing after it to take as its
        // value.
        const ProgramRun run = RunProgram(program.path, program.before + " " + program.number);
        EXPECT_EQ(run.exit, 2) << run.out;
        EXPECT_EQ(run.out, std::string(program.name) + ": " + program.number + " needs a value\n");
    }
}

} // namespace
