#pragma once
// For scripted and window tests of the level road (orvel --swap-hints): logs where a player's next swap can
// go on the level screen, in window pixels from the top left, each time the board has settled and takes a
// move: "[Match3] swap (x1, y1)-(x2, y2) at window wx1 wy1 wx2 wy2" (a tutorial step's swap is logged as
// "tutorial swap"). It asks the engine for its move hint as the idle hint does, so the hint may show on the
// board. Main thread only.

namespace orvel::platform {
class Engine;
}

namespace orvel::app {

class LevelSwapReport {
public:
    // Adds the frame hook, until the engine or the context goes; a second call replaces the first.
    static void Install(platform::Engine& engine);
};

} // namespace orvel::app
