// Opens a real window through the Renderer, draws a target rect and waits for a click on it. Driven by
// window_test.sh under Xvfb: prints "READY" once the first frame is presented and "CLICK <x> <y>" when a
// press and release land inside the rect, then exits 0; exits 1 after a timeout, 2 without a window.

#include "platform/render/Renderer.h"

#include <SDL.h>

#include <cstdio>

using namespace orvel::platform::render;

int main() {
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
