// Colours and progress lines are for a terminal only, and NO_COLOR turns colours off.

#include "platform/core/Terminal.h"
#include "platform/program/ProgressLines.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace orvel::platform {
namespace {

// A pseudo-terminal's far end, opened as a stream: what a program writing to a person's terminal has.
struct PseudoTerminal {
    int master = -1;
    std::FILE* terminal = nullptr;
    PseudoTerminal() {
        // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test
        // process.
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        // The far end can be opened only after grantpt and unlockpt. On failure terminal stays
        // null, which the tests check before anything else.
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
            return;
        }
        terminal = std::fopen(::ptsname(master), "w");
    }
    // Also runs after a partial setup, so each handle is closed only if it was opened.
    ~PseudoTerminal() {
        if (terminal != nullptr) {
            std::fclose(terminal);
        }
        if (master >= 0) {
            ::close(master);
        }
    }
};

// Sets or removes the variable for one scope, so the cases of the loop cannot affect each other or
// later tests.
struct NoColour {
    explicit NoColour(const char* value) {
        if (value == nullptr) {
            ::unsetenv("NO_COLOR");
        } else {
            ::setenv("NO_COLOR", value, 1);
        }
    }
    ~NoColour() { ::unsetenv("NO_COLOR"); }
};

TEST(Terminal, ColoursOnlyOnATerminalWithoutNoColor) {
    PseudoTerminal pty;
    ASSERT_NE(pty.terminal, nullptr) << "no pseudo-terminal";
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    struct Case {
        const char* noColour;
        bool onTerminal;
    };
    // "0" turns colours off just as "1" does: the value is not read as a yes or no.
    for (const Case& c : {Case{nullptr, true}, Case{"", true}, Case{"1", false}, Case{"0", false}}) {
        NoColour environment(c.noColour);
        SCOPED_TRACE(c.noColour == nullptr ? "NO_COLOR unset" : std::string("NO_COLOR=") + c.noColour);
        EXPECT_TRUE(IsTerminal(pty.terminal));
        EXPECT_EQ(ColoursOn(pty.terminal), c.onTerminal);
        // The plain file must stay without colours in every case, whatever the variable says.
        EXPECT_FALSE(IsTerminal(file));
        EXPECT_FALSE(ColoursOn(file));
    }
    std::fclose(file);
}

TEST(ProgressLines, WrittenToATerminalOnly) {
    PseudoTerminal pty;
    ASSERT_NE(pty.terminal, nullptr) << "no pseudo-terminal";
    EXPECT_TRUE(program::ProgressLines(pty.terminal).Shown());

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    program::ProgressLines(file).Line("run 1/3: killed");
    // A position of 0 shows that nothing was written, not even an empty line.
    EXPECT_EQ(std::ftell(file), 0) << "a file gets no progress";
    // The second argument forces the lines on for a stream that is not a terminal.
    program::ProgressLines(file, true).Line("run 1/3: killed");
    // A stream that was written to must be repositioned before it is read, and this also goes back
    // to the start. fgets keeps the line end, so the expected text includes it.
    std::rewind(file);
    char text[64] = {};
    ASSERT_NE(std::fgets(text, sizeof text, file), nullptr);
    EXPECT_STREQ(text, "run 1/3: killed\n");
    std::fclose(file);
}

} // namespace
} // namespace orvel::platform
