#pragma once
// The scripted taps of `orvel --script FILE`: lines "frame x y" and "frame drag x1 y1 x2 y2 [frames]"
// ('#' starts a comment), played through the UI's synthetic pointer before the input phase of their frame.
//
//   TapScript script(engine, uiSystem, LoadTapScript(path));   // plays from the next frame on
//
// A line that is neither is logged and skipped; an unreadable file gives no taps. Window pixels from the top
// left; frames from 1. Main thread only.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace orvel::platform {
class Engine;
}
namespace orvel::platform::ui {
class UISystem;
}

namespace orvel::app {

struct ScriptedTap {
    int64_t frame = 0;
    // Window pixels, origin top-left.
    float x = 0.0f;
    float y = 0.0f;
    // A drag: down at (x, y) in `frame`, moves, up at (x2, y2) `frames` frames later.
    bool drag = false;
    float x2 = 0.0f;
    float y2 = 0.0f;
    int64_t frames = 10;
};

// Sorted by frame, taps of one frame in file order.
std::vector<ScriptedTap> LoadTapScript(const std::filesystem::path& path);

class TapScript {
public:
    // No taps: nothing is hooked.
    TapScript(platform::Engine& engine, platform::ui::UISystem& ui, std::vector<ScriptedTap> taps);
    TapScript(const TapScript&) = delete;
    TapScript& operator=(const TapScript&) = delete;

private:
    void PlayFrame();

    platform::Engine& m_engine;
    platform::ui::UISystem& m_ui;
    const std::vector<ScriptedTap> m_taps;
    size_t m_next = 0;
    std::vector<ScriptedTap> m_drags; // under way
};

} // namespace orvel::app
