/*
 * Measures the CPU time the frame thread spends from the BeforeInput phase to the EndOfFrame phase
 * and writes one number per frame. The start hook stores a clock reading that the end hook
 * subtracts, so both must run on the same thread.
 */
#include "app/debug/FrameTimeLog.h"

#include "platform/core/Log.h"

#include <ctime>

namespace orvel::app {

namespace {

// This clock stands still while the thread sleeps or waits, so time blocked on other threads is
// not counted.
int64_t ThreadCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

FrameTimeLog::FrameTimeLog(platform::Engine& engine, const std::filesystem::path& path) : m_engine(engine) {
    if (path.empty()) {
        return;
    }
    m_file = std::fopen(path.c_str(), "w");
    if (m_file == nullptr) {
        platform::log::Error("[Frames] cannot write the frame times to {}", path.string());
        return;
    }
    m_startHook =
        engine.AddFrameHook(platform::FramePhase::BeforeInput, [this] { m_frameStart = ThreadCpuNanoseconds(); });
    m_endHook = engine.AddFrameHook(platform::FramePhase::EndOfFrame, [this] { FrameEnded(); });
}

FrameTimeLog::~FrameTimeLog() {
    // No file means the constructor returned before adding its hooks.
    if (m_file == nullptr) {
        return;
    }
    m_engine.RemoveFrameHook(m_startHook);
    m_engine.RemoveFrameHook(m_endHook);
    std::fclose(m_file);
}

void FrameTimeLog::FrameEnded() {
    // Integer division drops the remainder: 2,345,678 ns is written as 2345.
    std::fprintf(m_file, "%lld\n", static_cast<long long>((ThreadCpuNanoseconds() - m_frameStart) / 1000));
    if (++m_unflushed >= 30) {
        m_unflushed = 0;
        std::fflush(m_file);
    }
}

} // namespace orvel::app
