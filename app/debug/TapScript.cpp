/*
 * Plays scripted taps and drags into the UI's test input, from a list given at construction and
 * from lines arriving on a pipe. Both sources become the same record in one list ordered by frame,
 * where m_next separates played entries from waiting ones. Each frame, before input, the pipe is
 * read first, then drags under way advance, then every entry that is due is played. Script
 * positions count y from the top while the input counts it from the bottom, so y is subtracted
 * from the screen height.
 */
#include "app/debug/TapScript.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/scene/UISystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

namespace orvel::app {

namespace {

// "N" or "+N" (from `now`); nullopt otherwise.
std::optional<int64_t> ReadFrame(std::string_view word, int64_t now) {
    // std::from_chars does not accept a leading plus, so it is taken off here. With now at 100,
    // "+5" gives 105 and "5" gives 5.
    const bool relative = !word.empty() && word.front() == '+';
    if (relative) {
        word.remove_prefix(1);
    }
    int64_t frame = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), frame);
    // The whole word must be used up, so "12x" is refused; an empty word fails as well because it
    // has no digits.
    if (error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return relative ? now + frame : frame;
}

// The first object shown (active in the hierarchy) whose name is `target` or whose path ends in "/target".
const platform::GameObject* FindShown(const platform::GameObject& object, std::string_view target) {
    // An inactive object hides everything below it, so its whole subtree is skipped.
    if (!object.IsActiveInHierarchy()) {
        return nullptr;
    }
    if (object.GetName() == target) {
        return &object;
    }
    // Only a target with a slash is compared with paths. The character before the match must be a
    // slash too: "Bar/Button" finds "Root/Bar/Button" but not "Root/ToolBar/Button". The size test
    // keeps that index in range.
    if (target.find('/') != std::string_view::npos) {
        const std::string path = object.GetPath();
        if (path.size() > target.size() && path.ends_with(target) && path[path.size() - target.size() - 1] == '/') {
            return &object;
        }
    }
    // Depth first in child order, so a parent wins over its children and an earlier sibling over a
    // later one.
    for (size_t i = 0; i < object.GetChildCount(); ++i) {
        if (const platform::GameObject* found = FindShown(*object.GetChild(i), target)) {
            return found;
        }
    }
    return nullptr;
}

// Entries before `from` keep their place, which lets the pipe add taps without disturbing those
// already played. The stable sort keeps entries of the same frame in the order they were written.
void SortByFrame(std::vector<ScriptedTap>& taps, size_t from) {
    std::stable_sort(taps.begin() + static_cast<std::ptrdiff_t>(from), taps.end(),
                     [](const ScriptedTap& a, const ScriptedTap& b) { return a.frame < b.frame; });
}

} // namespace

// Returns nullopt both for a blank or comment-only line, silently, and for a malformed one, with
// an error naming `where`; callers simply skip either.
std::optional<ScriptedTap> ParseTapLine(std::string_view line, int64_t now, std::string_view where) {
    // Without a '#', find gives npos and substr then takes the whole line.
    const std::string content(line.substr(0, line.find('#')));
    if (content.find_first_not_of(" \t\r") == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(content);
    ScriptedTap tap;
    std::string frame;
    std::string extra;
    tap.drag = content.find("drag") != std::string::npos;
    std::string word;
    const bool named = static_cast<bool>(std::istringstream(content) >> frame >> word) && word == "tap";
    bool read = false;
    if (named) {
        // The search above finds "drag" anywhere in the line, so a target such as "dragHandle"
        // would pass for a drag; the second word "tap" overrules it.
        tap.drag = false;
        read = static_cast<bool>(fields >> frame >> word >> tap.target) && !(fields >> extra);
    } else if (tap.drag) {
        read = static_cast<bool>(fields >> frame >> word >> tap.x >> tap.y >> tap.x2 >> tap.y2) && word == "drag";
        // The frame count may be left out, which keeps the default in ScriptedTap. When given it
        // must be a whole number of at least 1, since PlayFrame divides by it.
        if (read && (fields >> extra)) {
            const auto [end, error] = std::from_chars(extra.data(), extra.data() + extra.size(), tap.frames);
            read = error == std::errc() && end == extra.data() + extra.size() && tap.frames >= 1 && !(fields >> extra);
        }
        read = read && std::isfinite(tap.x2) && std::isfinite(tap.y2);
    } else {
        read = static_cast<bool>(fields >> frame >> tap.x >> tap.y) && !(fields >> extra);
    }
    const std::optional<int64_t> at = read ? ReadFrame(frame, now) : std::nullopt;
    if (!at || *at < 1 || !std::isfinite(tap.x) || !std::isfinite(tap.y)) {
        platform::log::Error(
            "orvel: {}: not a tap \"frame x y\", a drag \"frame drag x1 y1 x2 y2 [frames]\" or a tap on a name "
            "\"frame tap NAME\" (frame 1 or later, or +N): '{}'",
            where, line);
        return std::nullopt;
    }
    tap.frame = *at;
    return tap;
}

std::vector<ScriptedTap> LoadTapScript(const std::filesystem::path& path) {
    std::vector<ScriptedTap> taps;
    const std::optional<std::string> text = platform::ReadWholeFile(path);
    if (!text) {
        platform::log::Error("orvel: cannot read the script {}: no scripted taps", path.string());
        return taps;
    }
    std::istringstream lines(*text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Frames in a file count from 0, so "+30" means the same as "30" here. The line number
        // starts at 1 for the error message.
        if (std::optional<ScriptedTap> tap = ParseTapLine(line, 0, fmt::format("{}:{}", path.string(), number))) {
            taps.push_back(*tap);
        }
    }
    SortByFrame(taps, 0);
    platform::log::Info("orvel: {} scripted taps from {}", taps.size(), path.string());
    return taps;
}

TapScript::TapScript(platform::Engine& engine, platform::ui::UISystem& ui, std::vector<ScriptedTap> taps,
                     const std::filesystem::path& pipe)
    : m_engine(engine), m_ui(ui), m_taps(std::move(taps)) {
    if (!pipe.empty()) {
        // O_NONBLOCK lets a FIFO open at once with no writer yet and keeps later reads from
        // stalling the frame. O_CLOEXEC keeps the descriptor out of programs started with exec.
        m_pipe = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_pipe < 0) {
            platform::log::Error("orvel: cannot open the tap pipe {}: {}", pipe.string(), std::strerror(errno));
        } else {
            platform::log::Info("orvel: taps are read from the pipe {}", pipe.string());
        }
    }
    // A pipe that failed to open does not stop the taps given to the constructor; with neither
    // source no hook is added.
    if (!m_taps.empty() || m_pipe >= 0) {
        m_hook = m_engine.AddFrameHook(platform::FramePhase::BeforeInput, [this] { PlayFrame(); });
    }
}

TapScript::~TapScript() {
    if (m_hook != 0) {
        m_engine.RemoveFrameHook(m_hook);
    }
    if (m_pipe >= 0) {
        ::close(m_pipe);
    }
}

void TapScript::ReadPipe(int64_t frame) {
    char buffer[4096];
    const size_t before = m_taps.size();
    for (;;) {
        const ssize_t got = ::read(m_pipe, buffer, sizeof buffer);
        if (got <= 0) {
            break; // nothing written yet, or no writer (any more)
        }
        // A read can end in the middle of a line, so the bytes gather here and the unfinished rest
        // waits for a later frame's read.
        m_partial.append(buffer, static_cast<size_t>(got));
    }
    for (size_t end = m_partial.find('\n'); end != std::string::npos; end = m_partial.find('\n')) {
        if (std::optional<ScriptedTap> tap = ParseTapLine(std::string_view(m_partial).substr(0, end), frame, "pipe")) {
            // A tap for a frame already played goes in this one.
            tap->frame = std::max(tap->frame, frame);
            m_taps.push_back(*tap);
        }
        // Erased only after parsing, because the view passed to ParseTapLine points into this
        // string.
        m_partial.erase(0, end + 1);
    }
    if (m_taps.size() > before) {
        // Sorting starts at m_next so that played entries are not mixed back in among the waiting
        // ones.
        SortByFrame(m_taps, m_next);
    }
}

void TapScript::PlayFrame() {
    const int64_t frame = m_engine.GetTime().FrameCount();
    if (m_pipe >= 0) {
        ReadPipe(frame);
    }
    const float height = m_ui.GetScreenSize().y;
    auto& input = m_ui.GetTestInput();
    // Drags under way move one step a frame and are released at their last frame.
    for (size_t i = 0; i < m_drags.size();) {
        const ScriptedTap& drag = m_drags[i];
        // The share of the drag done so far: one started in frame 100 over 10 frames is at 0.5 in
        // frame 105, so x going from 100 to 300 is at 200. The cap at 1 makes a late frame end
        // exactly on the target.
        const float t = std::min(1.0f, static_cast<float>(frame - drag.frame) / static_cast<float>(drag.frames));
        const platform::ui::Vector2 at{drag.x + (drag.x2 - drag.x) * t, height - (drag.y + (drag.y2 - drag.y) * t)};
        if (t >= 1.0f) {
            input.PointerMove(at);
            input.PointerUp(at);
            // The next drag slides into slot i, so i is not advanced in this branch.
            m_drags.erase(m_drags.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            input.PointerMove(at);
            ++i;
        }
    }
    // Comparing with <= also plays entries whose frame number has already passed, in their sorted
    // order.
    for (; m_next < m_taps.size() && m_taps[m_next].frame <= frame; ++m_next) {
        const ScriptedTap& tap = m_taps[m_next];
        // One synthetic finger: a drag still under way ends where it was headed before the next touch.
        for (const ScriptedTap& drag : m_drags) {
            const platform::ui::Vector2 end{drag.x2, height - drag.y2};
            input.PointerMove(end);
            input.PointerUp(end);
        }
        // Emptied before each new entry, so the list never holds more than one drag.
        m_drags.clear();
        if (tap.drag) {
            platform::log::Info("[UI] scripted drag from {} {} to {} {} over {} frames in frame {}", tap.x, tap.y,
                                tap.x2, tap.y2, tap.frames, frame);
            input.PointerDown({tap.x, height - tap.y});
            m_drags.push_back(tap);
            // The drag is timed from the frame it really starts in: scripted for 50 but played in
            // 53, it still takes its full length. Its first move comes in the next frame, as the
            // loop above has already run.
            m_drags.back().frame = frame;
            continue;
        }
        // The name is looked up when the tap is due and not when it is read, so the target may
        // appear long after the script was loaded.
        if (!tap.target.empty()) {
            TapNamed(tap.target, frame);
            continue;
        }
        platform::log::Info("[UI] scripted tap at {} {} in frame {}", tap.x, tap.y, frame);
        input.TapAt({tap.x, height - tap.y});
    }
}

void TapScript::TapNamed(const std::string& target, int64_t frame) {
    const platform::Scene& scene = m_engine.GetScene();
    const platform::GameObject* found = nullptr;
    for (size_t i = 0; found == nullptr && i < scene.GetRootCount(); ++i) {
        found = FindShown(*scene.GetRoot(i), target);
    }
    // Finding no object and finding one that yields no centre both end in the same error, and no
    // tap is sent.
    const std::optional<platform::ui::Vector2> centre =
        found != nullptr ? platform::ui::TestInput::ScreenCenterOf(*found) : std::nullopt;
    if (!centre) {
        platform::log::Error("orvel: scripted tap in frame {}: nothing named '{}' is shown", frame, target);
        return;
    }
    // The centre is already in the input's coordinates, so y is flipped only for the log, which
    // then shows a position that can be used in a script.
    platform::log::Info("[UI] scripted tap on {} at {} {} in frame {}", target, std::lround(centre->x),
                        std::lround(m_ui.GetScreenSize().y - centre->y), frame);
    m_ui.GetTestInput().TapAt(*centre);
}

} // namespace orvel::app
