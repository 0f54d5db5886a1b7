#pragma once
// The order in which everything is drawn, and the walk over one canvas in that order. Drawing and touches
// share both, so a touch always lands on what is drawn on top.
//
// Units are drawn in this order:
// - for each camera in the drawing order (UISystem::GetDrawCameras: base cameras by ascending depth, each
//   followed by the overlay cameras of its stack; cameras with a render target are left out: they do not
//   draw onto the screen): the world renderers on its culling mask, its camera
//   canvases and the world-space canvases it sees, sorted by sorting layer, order in layer, distance
//   (farther first) and scene order;
// - then the overlay canvases (and camera canvases without a camera), by sorting layer, sort order and
//   scene order.
// A canvas unit is a root canvas or a nested canvas that overrides sorting; inside a unit, objects draw in
// tree order (parents before children, siblings in order), nested canvases without override included.

#include "platform/ui/layout/UIMath.h"

#include <functional>
#include <vector>

namespace orvel::platform {
class Component;
class GameObject;
class Scene;
} // namespace orvel::platform

namespace orvel::platform::ui {

class Camera;
class Canvas;
class Graphic;
class RectTransform;
class SortingGroup;
class WorldRenderer;

struct DrawUnit {
    Camera* camera = nullptr; // null: an overlay
    Canvas* canvas = nullptr; // a canvas unit, or
    WorldRenderer* renderer = nullptr;
    int sortingLayer = 0;
    int sortingOrder = 0;
    float distance = 0.0f;
    int sceneIndex = 0;
    // Inside a SortingGroup (the keys above are then the group's): the renderer's own layer, order and
    // scene place. Outside a group: 0, 0 and the scene place.
    int innerLayer = 0;
    int innerOrder = 0;
    int innerIndex = 0;
    // Place among the units of its sort, the last key: units equal in all the others keep their order.
    int sequence = 0;
};

class DrawOrder {
public:
    // Lists sized for a full scene ahead; they keep their capacity between builds.
    DrawOrder();
    void Build(const Scene& scene, const std::vector<Camera*>& cameras);
    // The units one camera draws itself and with the overlay cameras of its stack, target texture or not,
    // without the overlay canvases (its own picture).
    void BuildCamera(const Scene& scene, Camera& camera);
    const std::vector<DrawUnit>& Units() const { return m_units; }
    // Position of a unit drawn by `camera` (null: overlay) in the order; -1 when it is not drawn so.
    int RankOf(const Component* unit, const Camera* camera) const;

private:
    struct Candidate {
        Canvas* canvas = nullptr;
        WorldRenderer* renderer = nullptr;
        int sceneIndex = 0;
        const SortingGroup* group = nullptr;
        int groupIndex = 0;
    };
    void Collect(GameObject& object, int& index, const SortingGroup* group, int groupIndex);
    void CollectAll(const Scene& scene);
    void AddCameraUnits(Camera& camera);

    std::vector<Candidate> m_candidates;
    std::vector<DrawUnit> m_units;
    std::vector<DrawUnit> m_scratch;
};

// State of the canvas walk at one object.
struct CanvasWalkState {
    Matrix2D toScreen; // the object's own space to screen pixels
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool hasClip = false;
    Rect clip;     // screen space
    int depth = 0; // graphics visited before this one in the unit
};

class CanvasVisitor {
public:
    virtual ~CanvasVisitor() = default;
    virtual void OnGraphic(Graphic& graphic, const CanvasWalkState& state) = 0;
    // A RectMask2D's screen rectangle (already intersected with the enclosing clip), and its end.
    virtual void OnPushClip(const Rect& screenRect) { (void)screenRect; }
    virtual void OnPopClip() {}
};

// Visits the graphics of one canvas unit in draw order; `worldToScreen` is the unit's camera matrix
// (identity for overlays). Masks above the unit's root clip it too (reported first, as pushes).
void WalkCanvasUnit(Canvas& unit, const Matrix2D& worldToScreen, CanvasVisitor& visitor);
// The enabled RectMask2Ds above `object` that clip what it draws, nearest first: `visit` gets each one's object
// and rect transform, and returns false to stop the walk.
void ForEachMaskAbove(const GameObject& object,
                      const std::function<bool(const GameObject& mask, const RectTransform& rect)>& visit);
// Whether a camera of a base camera's stack draws with it: an enabled overlay camera.
bool IsStackedOverlay(const Camera* camera);
// The camera matrix a canvas unit is drawn with for `camera` (null: overlay).
Matrix2D CanvasWorldToScreen(const Camera* camera);

} // namespace orvel::platform::ui
