#pragma once
// `orvel --frame-times FILE`: the main thread's CPU time of every frame, one line of whole microseconds per
// frame, written to FILE (flushed every 30 frames, so a script reading it follows the game). The frame bench
// bench/program/frame_times.sh reads it per screen.
//
//   FrameTimeLog times(engine, "frames.txt");     // from the first frame on, until destroyed

#include "platform/core/Engine.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace orvel::app {

class FrameTimeLog {
public:
    // An empty path records nothing; a file that cannot be opened is logged once and records nothing.
    FrameTimeLog(platform::Engine& engine, const std::filesystem::path& path);
    ~FrameTimeLog();
    FrameTimeLog(const FrameTimeLog&) = delete;
    FrameTimeLog& operator=(const FrameTimeLog&) = delete;

private:
    void FrameEnded();

    platform::Engine& m_engine;
    std::FILE* m_file = nullptr;
    platform::FrameHookId m_startHook = 0;
    platform::FrameHookId m_endHook = 0;
    int64_t m_frameStart = 0; // thread CPU nanoseconds
    int m_unflushed = 0;
};

} // namespace orvel::app
