#pragma once
// Draws a DrawList into a picture instead of the screen: what a camera with a target texture needs. The
// renderer is one (the first renderer made serves until it goes, as with Texture2D's uploader); the UI asks
// Current() and, without one (tests with no renderer), draws nothing offscreen.
//
//   if (OffscreenDrawer* drawer = OffscreenDrawer::Current()) {
//       drawer->DrawOffscreen(list, {.width = 1080, .height = 1920}, clear, {0, 0, 1080, 1920}, pixels);
//   }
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

class OffscreenDrawer {
public:
    virtual ~OffscreenDrawer() = default;

    // Draws `list` (render pixels of a frameWidth x frameHeight frame) over `clear`, then reads `area` of the
    // result row by row into `out` (area.width x area.height pixels, ARGB). False (out unchanged) when the
    // area is not inside the frame, `out` is too small, or drawing fails.
    virtual bool DrawOffscreen(const DrawList& list, int frameWidth, int frameHeight, Color clear,
                               const FrameArea& area, std::span<uint32_t> out) = 0;

    static OffscreenDrawer* Current();
    static void SetCurrent(OffscreenDrawer* drawer);
};

} // namespace orvel::platform::render
