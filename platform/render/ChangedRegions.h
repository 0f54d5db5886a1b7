#pragma once
// The first list of a frame drawn on a screen that keeps its pixels from one frame to the next (a software
// renderer's): only the regions where it draws differently from the last frame's first list (see
// DirtyRegions), drawn into a frame base and copied onto the screen. Units under the last one that paints the
// whole frame opaque are left out, and the frame as it stood after that one and the units over it that stay
// the same is kept as a picture that later frames start from.
//
//   ChangedRegions regions(sdlRenderer, textures, canvas);     // canvas: the renderer's own drawing
//   regions.SetKeepsFrames(softwareTarget);
//   const size_t redrawn = regions.Draw(list, {width, height}, clear, frame);
//   regions.Release();                                          // before the SDL renderer goes
//
// Main thread only.

#include "platform/render/DirtyRegions.h"
#include "platform/render/DrawList.h"
#include "platform/render/ScreenPicture.h"
#include "platform/render/TextureCache.h"

#include <cstddef>
#include <cstdint>
#include <span>

struct SDL_Renderer;
struct SDL_Texture;

namespace orvel::platform::render {

// What ChangedRegions draws with: the renderer's own drawing of a list's commands.
class RegionCanvas {
public:
    virtual ~RegionCanvas() = default;
    // Commands [begin, end) of the list, onto the current target.
    virtual void DrawCommands(const DrawList& list, size_t begin, size_t end) = 0;
    // Closes the layers and clips the list left open, and sets the clip again.
    virtual void EndOpenBrackets() = 0;
    // Sets the current draw's own clip on the SDL renderer again.
    virtual void ApplyClip() = 0;
    // Where drawing outside layers goes: the frame base, or null (the screen).
    virtual void SetBaseTarget(SDL_Texture* target) = 0;
};

class ChangedRegions {
public:
    ChangedRegions(SDL_Renderer* renderer, TextureCache& textures, RegionCanvas& canvas);
    ChangedRegions(const ChangedRegions&) = delete;
    ChangedRegions& operator=(const ChangedRegions&) = delete;

    // Whether the screen keeps its pixels, so that a frame draws only its changed regions (false once the
    // frame base cannot be made: whole frames then).
    void SetKeepsFrames(bool keeps) { m_keepsFrames = keeps; }
    bool KeepsFrames() const { return m_keepsFrames; }
    // The frame's first screen list, over `clear` (BeginFrame's, not done yet), on a screen of `size`: all of
    // it, or only its changed regions. The pixels drawn again: the whole frame, only the regions', or 0.
    size_t Draw(const DrawList& list, SizeI size, Color clear, int64_t frame);
    // While Draw draws changed regions (not a whole frame): the regions, and the rect around them.
    bool Drawing() const { return m_drawing; }
    std::span<const FrameArea> Rects() const { return m_regions.Rects(); }
    FrameArea Around() const { return m_regions.Around(); }
    // Where Draw draws before it copies onto the screen; null until needed.
    SDL_Texture* FrameBase() const { return m_frameBase; }
    // Of the last Draw's units, how many were left out: hidden under a later one that paints the whole frame
    // opaque, or copied from the kept picture of the frame after them.
    size_t Undrawn() const { return m_keptUnder.undrawn; }
    // The screen shows more than the last list drawn: the next Draw draws everything.
    void Forget() { m_regions.Forget(); }
    // Lets the frame base go (the screen's size changed), and forgets the list.
    void ReleaseFrameBase();
    // Lets every texture go (before the SDL renderer goes).
    void Release();

private:
    // A picture of the frame after some of its units (see m_keptUnder).
    struct KeptPicture : ScreenPicture {
        size_t units = 0;
        Color clear{};
    };
    // The frame as it stood after the covering unit and the `units` units over it (see CoveringUnit, else
    // from the first unit on, over the clear colour): what a pop-up's dim lies over. A frame whose changes all
    // lie above them starts from a copy of it. Made in a whole frame of the units that stood as in the frame
    // before; let go once one of them changes (compared frame by frame), or the clear colour or the size does.
    // The two latest are kept: a pop-up that opens often adds a few units in the middle too (a bar of the
    // screen under it), and the lower picture still holds what lies under those.
    struct KeptUnder {
        KeptPicture pictures[2];
        // The last frame's covering unit, and how many of its units were left out.
        size_t lastCover = 0;
        size_t undrawn = 0;
    };

    // A whole frame through the frame base: the kept picture (of units from `cover` on) or the clear colour,
    // the units from `cover` on that it lacks, and the rest over them; the first `same` units from `cover` on
    // (unchanged since the last frame) are kept as a picture once drawn.
    void DrawOverKeptPicture(const DrawList& list, size_t cover, size_t same, const KeptPicture* kept);
    // Lets go of the kept pictures that `same` (of this frame's units from the covering one on, the ones that
    // stand as in the last frame) does not hold whole; the one of the most units left, or null.
    const KeptPicture* KeptPictureFor(size_t same);
    // The last unit (not the first) that paints every pixel of the frame opaque, else 0: what lies under it
    // does not show.
    size_t CoveringUnit(const DrawList& list) const;
    // Notes the frame the topmost unit painting the whole frame opaque (any unit, the first too) began to,
    // by what it draws: images no draw used since then are idle (KeepWithinBudget).
    void NoteFullScreen(const DrawList& list, size_t cover);
    bool CoversFrame(const DrawList& list, const DirtyRegions::Unit& unit) const;
    // Runs the clip pushes and pops among the first `units` units (whose draws are left out).
    void ReplayClips(const DrawList& list, size_t units);

    SDL_Renderer* m_renderer = nullptr;
    TextureCache& m_textures;
    RegionCanvas& m_canvas;
    bool m_keepsFrames = false;
    // The frame Draw draws: its size, BeginFrame's clear and BeginFrame calls so far.
    int m_width = 0;
    int m_height = 0;
    Color m_clearColor{};
    int64_t m_frame = 0;
    // The colour the remembered list was drawn over.
    Color m_regionsClear{};
    DirtyRegions m_regions;
    SDL_Texture* m_frameBase = nullptr;
    bool m_drawing = false;
    KeptUnder m_keptUnder;
};

} // namespace orvel::platform::render
