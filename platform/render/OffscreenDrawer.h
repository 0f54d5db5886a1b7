#pragma once
// Draws a DrawList into a picture instead of the screen: what a camera with a target texture needs. The
// renderer is one (the first renderer made serves until it goes, as with Texture2D's uploader); the UI asks
// Current() and, without one (tests with no renderer), draws nothing offscreen.
//
//   if (OffscreenDrawer* drawer = OffscreenDrawer::Current()) {
//       drawer->DrawOffscreen(list, {.width = 1080, .height = 1920}, clear, {0, 0, 1080, 1920}, pixels);
//   }
//
// One draw may also be spread over frames, a part a frame (DrawOffscreenStep), for a caller that keeps its
// frames short:
//
//   OffscreenSteps steps{.list = list, .frameWidth = 1080, .frameHeight = 1920, .area = {0, 0, 1080, 1920}};
//   while (drawer->DrawOffscreenStep(steps, budget, pixels) == OffscreenStep::More) { /* a later frame */ }
//
// Main thread only, and not from inside a draw.

#include "platform/render/DrawList.h"

#include <cstdint>
#include <span>

namespace orvel::platform::render {

struct FrameArea {
    int x = 0; // render pixels, origin top-left
    int y = 0;
    int width = 0;
    int height = 0;
};

// A draw spread over frames: what it draws (as DrawOffscreen's arguments) and how far it got.
struct OffscreenSteps {
    DrawList list;
    int frameWidth = 0;
    int frameHeight = 0;
    Color clear{};
    FrameArea area{};
    size_t next = 0; // the first command not drawn yet; 0 starts the draw over
};

enum class OffscreenStep : uint8_t { More, Done, Failed };

class OffscreenDrawer {
public:
    virtual ~OffscreenDrawer() = default;

    // Draws `list` (render pixels of a frameWidth x frameHeight frame) over `clear`, then reads `area` of the
    // result row by row into `out` (area.width x area.height pixels, ARGB). False (out unchanged) when the
    // area is not inside the frame, `out` is too small, or drawing fails.
    virtual bool DrawOffscreen(const DrawList& list, int frameWidth, int frameHeight, Color clear,
                               const FrameArea& area, std::span<uint32_t> out) = 0;
    // The next part of a draw spread over frames: the commands from `steps.next`, at least one and more while
    // the pixels they reach stay within `pixelBudget`, cut only where no clip or layer is open. The parts
    // are kept between the calls (one such draw at a time; its list and the pictures it names must not
    // change meanwhile). The call that draws the last part reads the area into `out` and answers Done: the
    // pixels DrawOffscreen gives. Failed (out unchanged) as DrawOffscreen fails. This one draws it whole.
    virtual OffscreenStep DrawOffscreenStep(OffscreenSteps& steps, size_t pixelBudget, std::span<uint32_t> out);

    static OffscreenDrawer* Current();
    static void SetCurrent(OffscreenDrawer* drawer);
};

} // namespace orvel::platform::render
