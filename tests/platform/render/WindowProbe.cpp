// Opens a real window through the Renderer, draws a target rect and waits for a click on it. Driven by
// window_test.sh under Xvfb: prints "READY" once the first frame is presented and "CLICK <x> <y>" when a
// press and release land inside the rect, then exits 0; exits 1 after a timeout, 2 without a window.
// With --still it runs the engine's frame loop over the renderer instead and prints what the window does with
// still frames: "PRESENTED" (the first frame), "STILL" (a frame of the same list), "CHANGED presented" (the
// frame whose list changed colour), "IDLE" once the loop idles, then "STOPPED" when the window is hidden, "DRAWING" and
// "PRESENTED AGAIN" when it is shown again, and exits 0; exits 1 after a timeout.

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

using namespace orvel::platform::render;
using orvel::platform::Engine;
using orvel::platform::EngineOptions;
using orvel::platform::FramePhase;

namespace {

int RunStill() {
    Engine engine({.mode = EngineOptions::Mode::RealTime});
    auto renderer = Renderer::CreateWindow(
        {.title = "orvel-window-test", .width = 320, .height = 240, .resizable = false, .vsync = false});
    if (renderer == nullptr) {
        std::printf("NO WINDOW\n");
        return 2;
    }
    // The list changes colour at frame 10; before it, a frame drawn like the one before presents nothing.
    constexpr int64_t kChangeFrame = 10;
    const RenderHook hook = renderer->AttachToEngine(
        engine, {.fill = [&engine](DrawList& list) {
            const bool changed = engine.GetTime().FrameCount() >= kChangeFrame;
            list.FillRect({100, 80, 120, 80}, changed ? Color::Rgba(60, 200, 60) : Color::Rgba(220, 60, 60));
        }});
    enum class Step { First, Presented, Stood, Idle, Stopped, Drawing } step = Step::First;
    int status = 1;
    engine.AddFrameHook(FramePhase::EndOfFrame, [&] {
        const int64_t frame = engine.GetTime().FrameCount();
        if (step == Step::First && renderer->Presented()) {
            step = Step::Presented;
            std::printf("PRESENTED\n");
        } else if (step == Step::Presented && frame < kChangeFrame && !renderer->Presented()) {
            step = Step::Stood;
            std::printf("STILL\n");
        } else if (step == Step::Stood && frame == kChangeFrame) {
            std::printf("CHANGED %s\n", renderer->Presented() ? "presented" : "not presented");
        } else if (step == Step::Stood && frame > kChangeFrame &&
                   engine.StillFrames() >= Engine::kStillFramesBeforeIdle) {
            step = Step::Idle;
            std::printf("IDLE\n");
        } else if (step == Step::Idle && !renderer->WindowDraws()) {
            step = Step::Stopped;
            std::printf("STOPPED\n");
        } else if (step == Step::Stopped && renderer->WindowDraws()) {
            step = Step::Drawing;
            std::printf("DRAWING\n");
        }
        if (step == Step::Drawing && renderer->Presented()) {
            std::printf("PRESENTED AGAIN\n");
            status = 0;
            engine.Quit();
        }
        if (engine.GetTime().RealtimeSinceStartup() > 20.0) {
            std::printf("TIMEOUT\n");
            engine.Quit();
        }
        std::fflush(stdout);
    });
    engine.Run();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--still") == 0) {
        return RunStill();
    }
    auto renderer = Renderer::CreateWindow(
        {.title = "orvel-window-test", .width = 320, .height = 240, .resizable = false, .vsync = false});
    if (renderer == nullptr) {
        std::printf("NO WINDOW\n");
        return 2;
    }
    const RectF target{100, 80, 120, 80};
    DrawList list;
    list.FillRect(target, Color::Rgba(220, 60, 60));
    list.Text({.text = "Click",
               .rect = target,
               .fontSize = 18,
               .color = Color::White(),
               .hAlign = HAlign::Center,
               .vAlign = VAlign::Middle});
    bool pressed = false;
    std::vector<InputEvent> events;
    const Uint32 start = SDL_GetTicks();
    for (int frame = 0; SDL_GetTicks() - start < 20000; ++frame) {
        renderer->BeginFrame(Color::Rgba(20, 20, 30));
        renderer->Draw(list);
        renderer->EndFrame();
        if (frame == 0) {
            std::printf("READY\n");
            std::fflush(stdout);
        }
        renderer->PollInputEvents(events);
        for (const InputEvent& e : events) {
            if (e.type == InputEventType::Quit) {
                std::printf("QUIT\n");
                return 1;
            }
            const bool inside = target.Contains({e.x, e.y});
            if (e.type == InputEventType::PointerDown && inside) {
                pressed = true;
            } else if (e.type == InputEventType::PointerUp && inside && pressed) {
                std::printf("CLICK %.0f %.0f pointer %d button %d\n", e.x, e.y, e.pointerId, e.button);
                return 0;
            }
        }
        SDL_Delay(16);
    }
    std::printf("TIMEOUT\n");
    return 1;
}
