#pragma once
// Logging for the whole program: a thin layer over spdlog.
//
// Lines carry the system's own bracketed tags where it has them, written out as they stand:
//   log::Warning("[Server Response Error] code: {0} msg: {1}", code, msg);
// The format strings are fmt's, whose "{0}" positional form matches the system's texts.
// Never pass a secret (keys, session or purchase tokens) to a log line.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3 };

void Write(Level level, std::string_view line);

template <class... Args> void Debug(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args> void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args> void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args> void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Lines below this level are dropped. Default: Info (Debug with ORVEL_LOG_LEVEL=debug).
void SetLevel(Level level);
Level GetLevel();

// Mirrors every line to a file as well as the console (the game's log in its data folder). The file starts
// empty; the one there before is kept as "<path>.1" (replacing the one kept before it).
void OpenFile(const std::string& path);

// Collects the lines written while it lives, for tests. Captures nest; console output goes on.
class Capture {
public:
    struct Line {
        Level level;
        std::string text;
    };
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& Lines() const { return m_lines; }
    // True when a captured line of at least `level` contains `text`.
    bool Contains(std::string_view text, Level level = Level::Debug) const;
    size_t Count(std::string_view text) const;
    void Clear() { m_lines.clear(); }

private:
    friend void Write(Level, std::string_view);
    std::vector<Line> m_lines;
    Capture* m_outer = nullptr;
};

} // namespace orvel::platform::log
