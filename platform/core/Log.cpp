#include "platform/core/Log.h"

#include "platform/core/Terminal.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace orvel::platform::log {
namespace {

std::mutex g_mutex;
Capture* g_capture = nullptr;

Level InitialLevel() {
    const char* env = std::getenv("ORVEL_LOG_LEVEL");
    if (env && std::string_view(env) == "debug")
        return Level::Debug;
    if (env && std::string_view(env) == "warning")
        return Level::Warning;
    if (env && std::string_view(env) == "error")
        return Level::Error;
    return Level::Info;
}

Level g_level = InitialLevel();

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        // spdlog's automatic mode looks at the terminal alone; NO_COLOR is honoured here.
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>(
            ColoursOn(stderr) ? spdlog::color_mode::automatic : spdlog::color_mode::never);
        auto l = std::make_shared<spdlog::logger>("orvel", sink);
        l->set_pattern("%H:%M:%S.%e %^%L%$ %v");
        l->set_level(spdlog::level::trace);
        return l;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpd(Level level) {
    switch (level) {
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warning: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

void Write(Level level, std::string_view line) {
    std::lock_guard lock(g_mutex);
    // Every live capture sees the line: a test's own capture does not hide it from an outer one.
    for (Capture* capture = g_capture; capture != nullptr; capture = capture->m_outer)
        capture->m_lines.push_back({level, std::string(line)});
    if (level < g_level)
        return;
    Logger().log(ToSpd(level), "{}", line);
}

void SetLevel(Level level) {
    std::lock_guard lock(g_mutex);
    g_level = level;
}

Level GetLevel() {
    std::lock_guard lock(g_mutex);
    return g_level;
}

void OpenFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    // The previous run's file is what support asks for after a bad run: it stays, one generation back.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        std::filesystem::rename(path, path + ".1", ec);
        if (ec)
            Logger().warn("log file {} could not be kept as {}.1: {}", path, path, ec.message());
    }
    try {
        Logger().sinks().push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true));
        // Each line reaches the file as it is written: a process that ends abruptly keeps its last lines, and a
        // reader of the file sees what happened so far.
        Logger().flush_on(spdlog::level::info);
    } catch (const spdlog::spdlog_ex& e) {
        Logger().error("log file {} cannot be opened: {}", path, e.what());
    }
}

Capture::Capture() {
    std::lock_guard lock(g_mutex);
    m_outer = g_capture;
    g_capture = this;
}

Capture::~Capture() {
    std::lock_guard lock(g_mutex);
    g_capture = m_outer;
}

// Lines may be written from other threads meanwhile (a worker's log line): read them under the writers' lock.
bool Capture::Contains(std::string_view text, Level level) const {
    std::lock_guard lock(g_mutex);
    for (const auto& l : m_lines)
        if (l.level >= level && l.text.find(text) != std::string::npos)
            return true;
    return false;
}

size_t Capture::Count(std::string_view text) const {
    std::lock_guard lock(g_mutex);
    size_t n = 0;
    for (const auto& l : m_lines)
        if (l.text.find(text) != std::string::npos)
            ++n;
    return n;
}

} // namespace orvel::platform::log
