/*
 * Keeps a grid of scratch amounts beside a running sum and a version number, and updates all three
 * together. Stroke clips a segment to the stretch near the grid and turns it into Stamp calls,
 * which blend the brush in cell by cell. Readers take the share from the sum and compare versions
 * to learn that their copy is stale.
 */
#include "platform/ui/effects/ScratchMask.h"

#include <algorithm>
#include <cmath>

namespace orvel::platform::ui {

namespace {

// Inside this share of the radius the brush is full.
constexpr float kBrushCore = 0.6f;
// Stamps along a stroke are this share of the brush's radius apart.
constexpr float kStrokeSpacing = 0.25f;

} // namespace

// Sides below 1 become 1, so the grid is never empty afterwards. The version counts on instead of
// restarting, so a reader notices the new grid.
void ScratchMask::Resize(int width, int height) {
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_cells.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0);
    m_sum = 0;
    ++m_version;
}

void ScratchMask::Fill() {
    std::fill(m_cells.begin(), m_cells.end(), uint8_t{255});
    m_sum = static_cast<uint64_t>(m_cells.size()) * 255u;
    ++m_version;
}

void ScratchMask::Clear() {
    std::fill(m_cells.begin(), m_cells.end(), uint8_t{0});
    m_sum = 0;
    ++m_version;
}

void ScratchMask::Stamp(Vector2 center, Vector2 radius, ScratchMode mode) {
    // Written as !(r > 0) so that a NaN radius is turned away too.
    if (m_cells.empty() || !(radius.x > 0.0f) || !(radius.y > 0.0f) || !std::isfinite(center.x) ||
        !std::isfinite(center.y)) {
        return;
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(center.x - radius.x)));
    const int x1 = std::min(m_width - 1, static_cast<int>(std::ceil(center.x + radius.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(center.y - radius.y)));
    const int y1 = std::min(m_height - 1, static_cast<int>(std::ceil(center.y + radius.y)));
    bool changed = false;
    for (int y = y0; y <= y1; ++y) {
        // Measured from cell centres in brush radii, so 1 is the edge: centre 10, radius 5 and
        // cell 12 give (12.5 - 10) / 5 = 0.5.
        const float dy = (static_cast<float>(y) + 0.5f - center.y) / radius.y;
        uint8_t* row = &m_cells[static_cast<size_t>(y) * static_cast<size_t>(m_width)];
        for (int x = x0; x <= x1; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - center.x) / radius.x;
            const float distance = std::sqrt(dx * dx + dy * dy);
            if (distance >= 1.0f) {
                continue;
            }
            // Beyond the core the strength falls linearly: distance 0.7 gives 0.3 / 0.4 = 0.75, a
            // brush value of 191.
            const float strength = distance <= kBrushCore ? 1.0f : (1.0f - distance) / (1.0f - kBrushCore);
            const auto brush = static_cast<uint8_t>(std::lround(strength * 255.0f));
            const uint8_t before = row[x];
            // Taking the max or min, not adding, keeps overlapping stamps from building up the
            // soft edge. A Restore brush of 191 caps the cell at 64.
            const uint8_t after =
                mode == ScratchMode::Erase ? std::max(before, brush) : std::min(before, uint8_t(255 - brush));
            if (after != before) {
                m_sum = m_sum + after - before;
                row[x] = after;
                changed = true;
            }
        }
    }
    if (changed) {
        ++m_version;
    }
}

void ScratchMask::Stroke(Vector2 from, Vector2 to, Vector2 radius, ScratchMode mode) {
    if (m_cells.empty() || !(radius.x > 0.0f) || !(radius.y > 0.0f)) {
        return;
    }
    // Only the part of the segment that the brush can reach the mask from is stamped (a pointer far outside
    // costs nothing); `from` itself stays unstamped.
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    float t0 = 0.0f;
    float t1 = 1.0f;
    // Each call narrows [t0, t1] by one border: negative p enters there, positive p leaves, zero
    // runs parallel. From x -100 to 100 with radius 10 and width 50, t0 becomes 90 / 200 = 0.45
    // and t1 becomes 160 / 200 = 0.8.
    const auto clip = [&](float p, float q) {
        if (p == 0.0f) {
            return q >= 0.0f;
        }
        const float t = q / p;
        if (p < 0.0f) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        return t0 <= t1;
    };
    if (!clip(-dx, from.x + radius.x) || !clip(dx, static_cast<float>(m_width) + radius.x - from.x) ||
        !clip(-dy, from.y + radius.y) || !clip(dy, static_cast<float>(m_height) + radius.y - from.y)) {
        return;
    }
    const float spacing = std::max(0.5f, std::min(radius.x, radius.y) * kStrokeSpacing);
    const float length = std::hypot(dx, dy);
    if (!std::isfinite(length)) {
        return;
    }
    // Stamp i of `steps` lies at i / steps of the way; only those inside [t0, t1] are made.
    constexpr float kMaxSteps = 1e8f;
    // At least one step, so a segment of no length still stamps `to`; the upper limit keeps the
    // count within an int.
    const float count = std::clamp(std::ceil(length / spacing), 1.0f, kMaxSteps);
    const int steps = static_cast<int>(count);
    const int first = static_cast<int>(std::floor(t0 * count));
    const int last = static_cast<int>(std::ceil(t1 * count));
    for (int i = std::max(1, first); i <= last; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Stamp({from.x + dx * t, from.y + dy * t}, radius, mode);
    }
}

float ScratchMask::ScratchedShare() const {
    if (m_cells.empty()) {
        return 0.0f;
    }
    // Divided in double, as a large sum has more digits than a float holds.
    return static_cast<float>(static_cast<double>(m_sum) / (255.0 * static_cast<double>(m_cells.size())));
}

uint8_t ScratchMask::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return 0;
    }
    return m_cells[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

} // namespace orvel::platform::ui
