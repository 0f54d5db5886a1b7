#pragma once
// The progress of a long run, a line per step, for a person watching it: written only when the stream is a
// terminal, so that a log or a pipe keeps the run's own figures alone.
//
//   ProgressLines progress(stderr);
//   progress.Line(fmt::format("run {}/{}: {}", i + 1, runs, stage));

#include <cstdio>
#include <string_view>

namespace orvel::platform::program {

class ProgressLines {
public:
    // Lines go to `stream` when it is a terminal.
    explicit ProgressLines(std::FILE* stream);
    // Lines go to `stream` when `shown`.
    ProgressLines(std::FILE* stream, bool shown);

    bool Shown() const { return m_shown; }
    void Line(std::string_view text) const;

private:
    std::FILE* m_stream;
    bool m_shown;
};

} // namespace orvel::platform::program
