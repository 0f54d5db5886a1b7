#pragma once
// Finds where a frame's draw list draws differently from the previous frame's, so that only those parts of a
// screen that keeps its pixels are drawn again:
//
//   DirtyRegions regions;
//   regions.Update(list, width, height, versionOf);   // compares with the list of the last Update
//   if (regions.Whole()) { ... clear and draw everything ... }
//   for (const DirtyRegions::Unit& unit : regions.Units()) {
//       if (unit.clip) { ... run it: the clips of later units depend on it ... }
//       else if (regions.Touches(unit)) { ... draw commands [unit.begin, unit.end) ... }
//   }
//   ... then show the pixels of Rects() ...
//
// The list is cut into units: each drawing command outside layers, each layer with all it holds, and each
// clip push or pop. A unit has the bounds of the pixels it can draw (a few pixels wide; the whole frame when
// it cannot be bounded, such as a blurred layer or a missing image's placeholder) and a signature of
// everything that decides those pixels: its commands and their data, the clip around it and the versions of
// the images it reads. The frame is split into square tiles; each tile's signature combines, in order, those
// of the units that reach it, and a tile whose signature differs from the previous frame's is dirty. Every
// pixel a changed unit drew before or draws now lies in a dirty tile, and inside one only the units that
// reach it draw. Update allocates nothing once its buffers have grown to the list.

#include "platform/render/DrawList.h"
#include "platform/render/OffscreenDrawer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace orvel::platform::render {

// The whole pixels a rect covers once its edges are rounded to the nearest: where the renderer draws an
// unturned sprite (so that sprites that touch meet without a seam) and puts a clip. Width and height are
// never negative.
FrameArea RoundedPixels(const RectF& rect);

class DirtyRegions {
public:
    static constexpr int kTile = 32;
    // Dirty tiles are shown as at most this many rects; past it, as one rect around them all.
    static constexpr size_t kMaxRects = 16;

    struct Unit {
        uint32_t begin = 0;
        uint32_t end = 0;
        // Pixels the unit can draw, inside the frame (empty: none).
        FrameArea bounds{};
        // A clip push or pop: draws nothing itself.
        bool clip = false;
    };

    // The version of the named image's pixels: any value that changes when they do, 0 when no image of the
    // name can be drawn (a placeholder draws instead).
    using ImageVersion = std::function<uint64_t(std::string_view)>;

    // Cuts `list` into units, compares it with the list of the previous Update and remembers it. Everything
    // is dirty after Forget, at the first Update and when the frame's size changes.
    void Update(const DrawList& list, int width, int height, const ImageVersion& versionOf);
    // The next Update finds everything dirty (the frame's pixels no longer show the last list).
    void Forget();

    // Whether every tile is dirty.
    bool Whole() const { return m_whole; }
    // The dirty pixels, as rects that do not overlap; empty when nothing changed.
    std::span<const FrameArea> Rects() const { return m_rects; }
    // The rect around all of Rects() (empty when there are none).
    FrameArea Around() const { return m_around; }
    // Pixels in Rects().
    size_t DirtyPixels() const;
    std::span<const Unit> Units() const { return m_units; }
    // Whether the unit can draw a pixel of Rects().
    bool Touches(const Unit& unit) const;
    // How many units from `first` on are the same, in order, as the previous Update's from `previousFirst` on
    // (none after Forget, at the first Update and when the frame's size changed).
    size_t SameUnits(size_t first, size_t previousFirst) const;

private:
    void CutUnits(const DrawList& list, const ImageVersion& imageVersion);
    void CollectRects();

    int m_width = 0;
    int m_height = 0;
    int m_columns = 0;
    int m_rows = 0;
    bool m_remembered = false;
    bool m_whole = true;
    std::vector<Unit> m_units;
    std::vector<uint64_t> m_unitSignatures;
    std::vector<uint64_t> m_previousSignatures;
    // Whether the previous Update's units can be compared with these.
    bool m_comparable = false;
    std::vector<uint64_t> m_tiles;
    std::vector<uint64_t> m_previousTiles;
    std::vector<uint8_t> m_dirty;
    std::vector<FrameArea> m_rects;
    FrameArea m_around{};
    // CutUnits' clip stack as the renderer keeps it (rects, already intersected), the pixels each bounds, and
    // where each open layer's clips begin.
    std::vector<RectF> m_floatClips;
    std::vector<FrameArea> m_clips;
    std::vector<size_t> m_clipBases;
};

} // namespace orvel::platform::render
