#pragma once
// What the program draws on and plays through: a window unless headless (headless, or when no window opens,
// the same drawing goes to a software surface), the display and content services over it (resolution,
// version check, content update), the UI system with its sprites, right-to-left text and root canvas, the
// sound device, the screenshots of --screenshot and the render hook that draws the UI every frame.
//
//   ProgramScreen screen(services, commandLine);
//   if (!screen.IsReady()) return 1;               // no renderer at all
//   ... engine.Run(frames) ...
//   screen.StopDrawing();                          // first: nothing draws any more
//   ... the scene's objects go ...
//   screen.StopSound();                            // once nothing plays
//
// Closing the window (a Quit event) ends the frame loop. Main thread only.

#include "app/program/CommandLine.h"
#include "platform/audio/AudioEngine.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/Renderer.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "platform/ui/scene/UISystem.h"
#include "shell/display/RendererScreen.h"

#include <memory>
#include <optional>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::assets {
class RemoteContent;
}
namespace orvel::shell {
struct GameServices;
}

namespace orvel::app {

class ProgramScreen {
public:
    ProgramScreen(shell::GameServices& services, const CommandLine& commandLine);
    ~ProgramScreen();
    ProgramScreen(const ProgramScreen&) = delete;
    ProgramScreen& operator=(const ProgramScreen&) = delete;

    // False when no renderer could be made (logged).
    bool IsReady() const { return m_ui.has_value(); }
    platform::ui::UISystem& UI() { return *m_ui; }
    platform::ui::AssetLoader& Loader() { return *m_assetLoader; }
    platform::render::Renderer& Renderer() { return *m_renderer; }
    // The root canvas every screen goes under: an overlay scaled from the authored 1080 x 1920 so that the
    // whole of a screen fits the window, whatever its shape.
    platform::GameObject& RootCanvas() { return *m_rootCanvas; }
    platform::audio::AudioEngine* Audio() { return m_audio.get(); }

    // The render hook and the display, content and sprite services go (the shell's singletons let go of
    // the renderer and the HTTP client).
    void StopDrawing();
    // The sound system and the device go.
    void StopSound();

private:
    void OpenRenderer(const CommandLine& commandLine);
    void InstallShellServices();
    void MakeUI();
    void InstallScreenshots(const CommandLine& commandLine);
    void StopUploads();

    shell::GameServices& m_services;
    std::unique_ptr<platform::render::Renderer> m_renderer;
    std::optional<shell::RendererScreen> m_screen;
    std::unique_ptr<platform::assets::RemoteContent> m_remoteContent;
    std::optional<platform::ui::UISystem> m_ui;
    static constexpr int kPictureThreads = 1;
    std::unique_ptr<platform::render::PictureDecoder> m_pictureDecoder; // outlives the loader that uses it
    std::optional<platform::ui::AssetLoader> m_assetLoader;
    platform::GameObject* m_rootCanvas = nullptr;
    std::unique_ptr<platform::audio::AudioEngine> m_audio;
    platform::FrameHookId m_audioHook = 0;
    platform::FrameHookId m_pictureHook = 0; // uploads the pictures decoded on the decoder's threads
    platform::render::RenderHook m_renderHook;
};

} // namespace orvel::app
