/*
 * Records an object's world positions with their times and builds a tapering strip from them.
 * LateUpdate hands the frame's time to Advance, which moves the clock, drops old points and adds
 * or refreshes the newest. Draw and GetLocalBounds only read those points, converting them into
 * the object's current space.
 */
#include "platform/ui/effects/TrailRenderer.h"

#include "platform/core/Time.h"
#include "platform/ui/scene/DrawContext.h"
#include "platform/ui/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace orvel::platform::ui {

void TrailRenderer::Awake() {
    // Room for a whole trail at up to 120 frames a second, so a new instance does not grow it point by point.
    m_points.reserve(std::min<size_t>(static_cast<size_t>(std::max(0.0f, m_time) * 120.0f) + 4, 1024));
}

void TrailRenderer::LateUpdate() {
    Advance(static_cast<float>(Component::GetTime().DeltaTime()));
}

void TrailRenderer::Advance(float seconds) {
    // The clock never runs back, so point times stay in order.
    m_clock += std::max(0.0f, seconds);
    size_t expired = 0;
    // With the oldest first, the scan can stop at the first point still young enough: at clock 2.0
    // and time 0.3, a point from 1.6 goes and one from 1.8 stays.
    while (expired < m_points.size() && m_clock - m_points[expired].time > m_time) {
        ++expired;
    }
    if (expired > 0) {
        m_points.erase(m_points.begin(), m_points.begin() + static_cast<std::ptrdiff_t>(expired));
    }
    // Comes after the expiry, so a trail that stopped emitting still shrinks away.
    if (!m_emitting) {
        return;
    }
    const Matrix2D world = LocalToWorldOf(GetGameObject());
    const Vector2 here{world.tx, world.ty};
    if (!m_points.empty()) {
        const Vector2 last = m_points.back().position;
        const float dx = here.x - last.x, dy = here.y - last.y;
        // Compared with the last recorded point, not the last frame, so slow movement adds up: at
        // a minimum of 0.05, two steps of 0.03 record a point on the second.
        if (std::sqrt(dx * dx + dy * dy) < m_minVertexDistance) {
            m_points.back().time = m_clock; // the head stays fresh while the object rests
            return;
        }
    }
    m_points.push_back({here, m_clock});
}

void TrailRenderer::Draw(DrawContext& context) const {
    if (m_points.size() < 2 || m_time <= 0.0f) {
        return;
    }
    // Points are world positions; the context draws in the object's own space.
    const Matrix2D toLocal = LocalToWorldOf(GetGameObject()).Inverse();
    // Emptied but not freed, so later draws reuse the capacity.
    m_positions.clear();
    m_colors.clear();
    m_uvs.clear();
    m_indices.clear();
    const size_t n = m_points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 p = toLocal.MultiplyPoint(m_points[i].position);
        // The direction runs between both neighbours, which smooths the joints; an end point
        // stands in for its missing neighbour.
        const Vector2 prev = toLocal.MultiplyPoint(m_points[i > 0 ? i - 1 : i].position);
        const Vector2 next = toLocal.MultiplyPoint(m_points[i + 1 < n ? i + 1 : i].position);
        Vector2 along{next.x - prev.x, next.y - prev.y};
        const float length = std::sqrt(along.x * along.x + along.y * along.y);
        // Coinciding neighbours have no direction, so a fixed one avoids dividing by zero.
        along = length > 0 ? along * (1.0f / length) : Vector2{1, 0};
        // 0 at the head (newest), 1 at the tail.
        const float age = std::clamp((m_clock - m_points[i].time) / m_time, 0.0f, 1.0f);
        const float half = 0.5f * (m_startWidth + (m_endWidth - m_startWidth) * age);
        const Vector2 normal{-along.y * half, along.x * half};
        const Color color = Color::Lerp(m_startColor, m_endColor, age);
        m_positions.push_back({p.x + normal.x, p.y + normal.y});
        m_positions.push_back({p.x - normal.x, p.y - normal.y});
        m_colors.push_back(color);
        m_colors.push_back(color);
        m_uvs.push_back({});
        m_uvs.push_back({});
        if (i + 1 < n) {
            // Point i owns vertices 2i and 2i + 1; i = 1 gives triangles 2, 3, 4 and 3, 5, 4.
            const int k = static_cast<int>(2 * i);
            m_indices.insert(m_indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
        }
    }
    context.Mesh(m_positions, m_colors, m_uvs, m_indices, {});
}

Rect TrailRenderer::GetLocalBounds() const {
    if (m_points.empty()) {
        return {};
    }
    const Matrix2D toLocal = LocalToWorldOf(GetGameObject()).Inverse();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // Half the greater width on every side covers the strip whichever way it turns.
    const float pad = std::max(m_startWidth, m_endWidth) * 0.5f;
    for (const Point& point : m_points) {
        const Vector2 p = toLocal.MultiplyPoint(point.position);
        x0 = std::min(x0, p.x - pad);
        y0 = std::min(y0, p.y - pad);
        x1 = std::max(x1, p.x + pad);
        y1 = std::max(y1, p.y + pad);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

} // namespace orvel::platform::ui
