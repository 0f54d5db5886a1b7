#pragma once
// Running an engine's frames in real time, for tests whose replies come from servers on other threads.

#include "platform/core/Engine.h"
#include "platform/http/HttpClient.h"

#include <chrono>
#include <functional>

namespace orvel::test {

// Runs frames, a millisecond apart, until `done` holds; false when `limit` passed first.
bool RunFramesUntil(platform::Engine& engine, const std::function<bool()>& done, std::chrono::milliseconds limit);

// Runs at least `frames` frames, then on until no request of `client` has been out for the last 10 of them (a
// reply may send the next request a frame later); false when `limit` passed first.
bool RunFramesUntilAnswered(platform::Engine& engine, const platform::http::HttpClient& client, int frames,
                            std::chrono::milliseconds limit);

} // namespace orvel::test
