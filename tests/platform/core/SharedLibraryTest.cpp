/*
 * Runs a table of library and function names through SharedLibrary: each row opens the library,
 * looks the function up, calls it when found, and compares the resulting state with the errors
 * captured from the log.
 */
#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace orvel::platform {
namespace {

TEST(SharedLibrary, FindsFunctionsThatRunAndReportsWhatIsMissingOnceEach) {
    struct Case {
        const char* library;
        const char* function;
        bool open;
        bool complete;
        size_t errors;
    };
    const Case cases[] = {
        {"libm.so.6", "cos", true, true, 0},
        {"libm.so.6", "orvel_no_such_function", true, false, 1},
        {"liborvel-no-such-library.so.1", "cos", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.library) + " " + c.function);
        // Starts before the library is opened, so errors from both the opening and the lookup are
        // counted.
        log::Capture capture;
        SharedLibrary library(c.library);
        auto function = library.Find<double (*)(double)>(c.function);
        EXPECT_EQ(library.IsOpen(), c.open);
        EXPECT_EQ(library.Complete(), c.complete);
        EXPECT_EQ(function != nullptr, c.complete);
        if (function != nullptr) {
            EXPECT_DOUBLE_EQ(function(0.5), std::cos(0.5));
        }
        // A library that does not open yields one error in total; the failed lookup after it adds
        // none.
        EXPECT_EQ(capture.Lines().size(), c.errors);
        if (c.errors > 0) {
            EXPECT_TRUE(capture.Contains(c.open ? c.function : c.library, log::Level::Error));
        }
    }
}

} // namespace
} // namespace orvel::platform
