#pragma once
// The debug entry `orvel --makeup LOOK`: a character drawn by a make-up tool of the registry's pool over
// the make-up backdrop, full-screen under the UI root, with the look given as comma-joined item ids ("" or
// "default": the default avatar). The tool is borrowed once the pool exists (the registry's start-up) and
// given back when the entry goes.
//
//   auto entry = MakeUpDebugEntry::Open({.engine = engine, .parent = panelRoot, .look = "3011,3012,3032"});
//   // a later frame: "[MakeUp] --makeup 3011,3012,3032: 4 of 4 items drawn" in the log
//
// The same look is then captured off screen by the capture rig (its full figure, 240 x 600); the share of
// the picture drawn goes to the log ("[MakeUp] capture 240 x 600: 31 % drawn") and, with a data folder,
// the picture to <data>/makeup_capture.png.
//
// Main thread only.

#include "platform/core/Engine.h"
#include "platform/core/ObjectRef.h"

#include <filesystem>
#include <memory>
#include <string>

namespace orvel::platform {
class GameObject;
}

namespace orvel::app {

struct MakeUpDebugOptions {
    platform::Engine& engine;
    platform::GameObject* parent = nullptr;
    std::string look;
    // Where the capture is written; empty: not written.
    std::filesystem::path dataFolder = {};
};

class MakeUpDebugEntry {
public:
    static constexpr const char* kPanelName = "MakeUpPreview";
    // The backdrop's sprite key and the figure's scale on the 1080 x 1920 reference screen.
    static constexpr const char* kBackdrop = "makeup_bg_1";
    static constexpr float kFigureScale = 1.6f;

    static std::unique_ptr<MakeUpDebugEntry> Open(MakeUpDebugOptions options);
    ~MakeUpDebugEntry();
    MakeUpDebugEntry(const MakeUpDebugEntry&) = delete;
    MakeUpDebugEntry& operator=(const MakeUpDebugEntry&) = delete;

private:
    explicit MakeUpDebugEntry(MakeUpDebugOptions options) : m_options(std::move(options)) {}
    // True once the tool is there.
    bool TryShow();
    void Capture(const std::string& look);

    MakeUpDebugOptions m_options;
    platform::ObjectRef<platform::GameObject> m_root;
    platform::ObjectRef<platform::GameObject> m_slot;
    platform::ObjectRef<platform::GameObject> m_tool;
    platform::FrameHookId m_hook = 0;
};

} // namespace orvel::app
