#pragma once
// The mask of a scratch card, kept on the CPU: one byte per cell, how much of the picture under the cell is
// scratched free (0: covered, 255: scratched through). A round brush stamps it, along the pointer's path:
//
//   ScratchMask mask;
//   mask.Resize(256, 128);                                   // all covered
//   mask.Stroke({10, 10}, {90, 40}, {12, 12}, ScratchMode::Erase);   // stamps along the segment
//   if (mask.ScratchedShare() > 0.9f) { ... }               // 0..1, kept up to date by every stamp
//   mask.Fill();                                             // all scratched at once (Clear: all covered)
//
// Erase scratches the cover away; Restore puts it back. The brush is full inside 60 % of its radius and fades
// to nothing at its edge; a stamp only ever moves a cell towards its mode (it never covers while erasing).
// Coordinates are cells, (0, 0) the top-left cell's corner. Main thread only; no allocation but in Resize.

#include "platform/ui/layout/UIMath.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvel::platform::ui {

enum class ScratchMode : uint8_t { Erase = 0, Restore = 1 };

class ScratchMask {
public:
    // width x height cells (at least 1 x 1), all covered.
    void Resize(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // All scratched / all covered, at once.
    void Fill();
    void Clear();
    // One stamp of the brush, an ellipse of `radius` cells on each axis about `center`.
    void Stamp(Vector2 center, Vector2 radius, ScratchMode mode);
    // Stamps along the segment, a quarter of the brush apart, `to` included and `from` not (the previous
    // stamp of the stroke lies there).
    void Stroke(Vector2 from, Vector2 to, Vector2 radius, ScratchMode mode);

    // The mean of the cells, 0 (all covered) to 1 (all scratched).
    float ScratchedShare() const;
    uint8_t At(int x, int y) const;
    std::span<const uint8_t> Cells() const { return m_cells; }
    // Changes with every change of the cells.
    uint64_t Version() const { return m_version; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_cells;
    // Sum of the cells, so the share needs no pass over them.
    uint64_t m_sum = 0;
    uint64_t m_version = 0;
};

} // namespace orvel::platform::ui
