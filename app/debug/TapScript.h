#pragma once
// The scripted taps of `orvel --script FILE`: lines "frame x y", "frame drag x1 y1 x2 y2 [frames]" and
// "frame tap NAME" ('#' starts a comment), played through the UI's synthetic pointer before the input phase of
// their frame. NAME is an object's name or the end of its path ("Right/Live"): the tap goes to the centre of
// the first such object shown in that frame, so a script does not depend on where a layout put it.
//
//   TapScript script(engine, uiSystem, LoadTapScript(path));   // plays from the next frame on
//   TapScript fed(engine, uiSystem, {}, "/tmp/taps.fifo");      // also plays lines written to the pipe later
//
// A frame written "+N" counts from the frame the line is read in (from frame 0 in a file), so a test driving
// the game through a named pipe writes "+1 270 610" for a tap in the next frame. A line that is neither is
// logged and skipped; an unreadable file gives no taps. Window pixels from the top left; frames from 1. Main
// thread only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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
    // A tap on the object of this name (or path end) shown in its frame; x and y are then unused.
    std::string target;
};

// One line of a script read in frame `now`; nullopt for a line that is not a tap (logged) or holds none.
std::optional<ScriptedTap> ParseTapLine(std::string_view line, int64_t now, std::string_view where);

// Sorted by frame, taps of one frame in file order.
std::vector<ScriptedTap> LoadTapScript(const std::filesystem::path& path);

class TapScript {
public:
    // No taps and no pipe: nothing is hooked. A `pipe` (a named pipe) is read without blocking each frame.
    TapScript(platform::Engine& engine, platform::ui::UISystem& ui, std::vector<ScriptedTap> taps,
              const std::filesystem::path& pipe = {});
    ~TapScript();
    TapScript(const TapScript&) = delete;
    TapScript& operator=(const TapScript&) = delete;

private:
    void PlayFrame();
    void ReadPipe(int64_t frame);
    void TapNamed(const std::string& target, int64_t frame);

    platform::Engine& m_engine;
    platform::ui::UISystem& m_ui;
    std::vector<ScriptedTap> m_taps; // sorted by frame
    size_t m_next = 0;
    std::vector<ScriptedTap> m_drags; // under way
    int m_pipe = -1;
    std::string m_partial; // of the pipe's last line
    uint64_t m_hook = 0; // the frame hook, 0 when none
};

} // namespace orvel::app
