#pragma once
// Running an engine's frames in real time, for tests whose replies come from servers on other threads.

#include "platform/core/Engine.h"

#include <chrono>
#include <functional>

namespace orvel::test {

// Runs frames, a millisecond apart, until `done` holds; false when `limit` passed first.
bool RunFramesUntil(platform::Engine& engine, const std::function<bool()>& done, std::chrono::milliseconds limit);

} // namespace orvel::test
