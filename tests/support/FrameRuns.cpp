/*
 * Drives an engine in real time by checking a condition, running a frame and sleeping, until the
 * condition holds or time runs out.
 */
#include "support/FrameRuns.h"

#include <thread>

namespace orvel::test {

bool RunFramesUntil(platform::Engine& engine, const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is checked before each frame, so no frame runs when it already holds.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        engine.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool RunFramesUntilAnswered(platform::Engine& engine, const platform::http::HttpClient& client, int frames,
                            std::chrono::milliseconds limit) {
    constexpr int kQuietFrames = 10;
    int quiet = 0;
    return RunFramesUntil(
        engine,
        [&] {
            // One request in flight restarts the quiet count from zero.
            quiet = client.InFlight() == 0 ? quiet + 1 : 0;
            return --frames < 0 && quiet > kQuietFrames;
        },
        limit);
}

} // namespace orvel::test
