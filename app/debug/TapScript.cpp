#include "app/debug/TapScript.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/scene/UISystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

namespace orvel::app {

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
        const std::string content = line.substr(0, line.find('#'));
        if (content.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::istringstream fields(content);
        ScriptedTap tap;
        std::string extra;
        tap.drag = content.find("drag") != std::string::npos;
        bool read = false;
        if (tap.drag) {
            std::string word;
            read =
                static_cast<bool>(fields >> tap.frame >> word >> tap.x >> tap.y >> tap.x2 >> tap.y2) && word == "drag";
            if (read && (fields >> extra)) {
                const auto [end, error] = std::from_chars(extra.data(), extra.data() + extra.size(), tap.frames);
                read =
                    error == std::errc() && end == extra.data() + extra.size() && tap.frames >= 1 && !(fields >> extra);
            }
            read = read && std::isfinite(tap.x2) && std::isfinite(tap.y2);
        } else {
            read = static_cast<bool>(fields >> tap.frame >> tap.x >> tap.y) && !(fields >> extra);
        }
        if (!read || tap.frame < 1 || !std::isfinite(tap.x) || !std::isfinite(tap.y)) {
            platform::log::Error(
                "orvel: {}:{}: not a tap \"frame x y\" or a drag \"frame drag x1 y1 x2 y2 [frames]\" (frame 1 or "
                "later): '{}'",
                path.string(), number, line);
            continue;
        }
        taps.push_back(tap);
    }
    std::stable_sort(taps.begin(), taps.end(),
                     [](const ScriptedTap& a, const ScriptedTap& b) { return a.frame < b.frame; });
    platform::log::Info("orvel: {} scripted taps from {}", taps.size(), path.string());
    return taps;
}

TapScript::TapScript(platform::Engine& engine, platform::ui::UISystem& ui, std::vector<ScriptedTap> taps)
    : m_engine(engine), m_ui(ui), m_taps(std::move(taps)) {
    if (!m_taps.empty()) {
        m_engine.AddFrameHook(platform::FramePhase::BeforeInput, [this] { PlayFrame(); });
    }
}

void TapScript::PlayFrame() {
    const int64_t frame = m_engine.GetTime().FrameCount();
    const float height = m_ui.GetScreenSize().y;
    auto& input = m_ui.GetTestInput();
    // Drags under way move one step a frame and are released at their last frame.
    for (size_t i = 0; i < m_drags.size();) {
        const ScriptedTap& drag = m_drags[i];
        const float t = std::min(1.0f, static_cast<float>(frame - drag.frame) / static_cast<float>(drag.frames));
        const platform::ui::Vector2 at{drag.x + (drag.x2 - drag.x) * t, height - (drag.y + (drag.y2 - drag.y) * t)};
        if (t >= 1.0f) {
            input.PointerMove(at);
            input.PointerUp(at);
            m_drags.erase(m_drags.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            input.PointerMove(at);
            ++i;
        }
    }
    for (; m_next < m_taps.size() && m_taps[m_next].frame <= frame; ++m_next) {
        const ScriptedTap& tap = m_taps[m_next];
        if (tap.drag) {
            platform::log::Info("[UI] scripted drag from {} {} to {} {} over {} frames in frame {}", tap.x, tap.y,
                                tap.x2, tap.y2, tap.frames, frame);
            input.PointerDown({tap.x, height - tap.y});
            m_drags.push_back(tap);
            m_drags.back().frame = frame;
            continue;
        }
        platform::log::Info("[UI] scripted tap at {} {} in frame {}", tap.x, tap.y, frame);
        input.TapAt({tap.x, height - tap.y});
    }
}

} // namespace orvel::app
