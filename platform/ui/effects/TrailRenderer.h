#pragma once
// A trail behind a moving object: the world positions it passed in the last `time` seconds, drawn as a
// strip from the newest point (start width and colour) to the oldest (end width and colour, usually
// transparent), so it fades out behind the object.
//
//   auto* trail = rocket->AddComponent<TrailRenderer>();
//   trail->SetTime(0.3f);
//   trail->SetStartColor({1, 1, 1, 0.9f});
//   trail->SetEndColor({1, 1, 1, 0});
//   trail->Clear();          // when the object jumps (a reused effect), so no streak joins old and new
//
// Points are recorded after the frame's updates (LateUpdate), when the object moved at least
// `minVertexDistance`. The point store keeps its capacity; running allocates nothing once warm.

#include "platform/ui/scene/WorldRenderer.h"

#include <vector>

namespace orvel::platform::ui {

class TrailRenderer : public WorldRenderer {
public:
    struct Point {
        Vector2 position; // world
        float time = 0.0f;
    };

    float GetTime() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }
    float GetStartWidth() const { return m_startWidth; }
    void SetStartWidth(float width) { m_startWidth = width; }
    float GetEndWidth() const { return m_endWidth; }
    void SetEndWidth(float width) { m_endWidth = width; }
    Color GetStartColor() const { return m_startColor; }
    void SetStartColor(Color color) { m_startColor = color; }
    Color GetEndColor() const { return m_endColor; }
    void SetEndColor(Color color) { m_endColor = color; }
    float GetMinVertexDistance() const { return m_minVertexDistance; }
    void SetMinVertexDistance(float distance) { m_minVertexDistance = distance; }
    bool GetEmitting() const { return m_emitting; }
    void SetEmitting(bool emitting) { m_emitting = emitting; }

    // Forgets every recorded point.
    void Clear() { m_points.clear(); }
    int GetPositionCount() const { return static_cast<int>(m_points.size()); }
    const Point& GetPoint(int index) const { return m_points[static_cast<size_t>(index)]; }
    // Records the object's position now and drops points older than `time` (LateUpdate calls it with the
    // frame's delta time).
    void Advance(float seconds);

    void Draw(DrawContext& context) const override;
    Rect GetLocalBounds() const override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float m_time = 0.4f;
    float m_startWidth = 0.2f;
    float m_endWidth = 0.0f;
    Color m_startColor = Color::White();
    Color m_endColor{1, 1, 1, 0};
    float m_minVertexDistance = 0.05f;
    bool m_emitting = true;

    float m_clock = 0.0f;
    std::vector<Point> m_points; // oldest first
    mutable std::vector<Vector2> m_positions;
    mutable std::vector<Color> m_colors;
    mutable std::vector<Vector2> m_uvs;
    mutable std::vector<int> m_indices;
};

} // namespace orvel::platform::ui
