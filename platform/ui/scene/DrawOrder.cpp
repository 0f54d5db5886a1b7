/*
 * Decides what is drawn in which order, first between units (canvases and world renderers) and
 * then inside one canvas. CollectAll flattens the active scene into m_candidates in tree order;
 * AddCameraUnits filters these for one camera, sorts them in m_scratch and appends them to
 * m_units, so candidates must be collected first. Build puts overlay canvases after all cameras,
 * and RankOf reads positions from the latest build. WalkCanvasUnit then descends through a single
 * canvas and reports its graphics and clips to a visitor in drawing order.
 */
#include "platform/ui/scene/DrawOrder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/effects/SortingGroup.h"
#include "platform/ui/layout/RectBounds.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/scene/SortingLayers.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/widgets/MeshGraphic.h"

#include <algorithm>

namespace orvel::platform::ui {
namespace {

bool SeesLayer(const Camera& camera, const GameObject& object) {
    const int layer = object.GetLayer();
    // A layer outside 0 to 31 is seen by no camera; the range test also keeps the shift within the
    // 32 bits of the mask. Layer 5 tests bit 0x20.
    return layer >= 0 && layer < 32 && (camera.GetCullingMask() & (1u << static_cast<unsigned>(layer))) != 0;
}

// A camera-mode canvas without a camera counts as an overlay. AddCameraUnits skips the same
// canvases, because a null world camera never equals the camera being built, so they are not
// listed twice.
bool IsOverlayUnit(Canvas& canvas) {
    Canvas* root = canvas.GetRootCanvas();
    const Canvas::RenderMode mode = root->GetRenderMode();
    return mode == Canvas::RenderMode::ScreenSpaceOverlay ||
           (mode == Canvas::RenderMode::ScreenSpaceCamera && root->GetWorldCamera() == nullptr);
}

float CameraZ(const Camera& camera) {
    const Transform* t = Transform::Of(camera.GetGameObject());
    return t != nullptr ? t->GetWorldZ() : 0.0f;
}

// The unit that comes first is drawn first and ends up underneath. The inner keys matter for
// renderers of one sorting group, which tie on everything up to sceneIndex. The sequence makes two
// units never equal.
bool Before(const DrawUnit& a, const DrawUnit& b) {
    if (a.sortingLayer != b.sortingLayer) {
        return a.sortingLayer < b.sortingLayer;
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder < b.sortingOrder;
    }
    if (a.distance != b.distance) {
        // Larger distances go first, so nearer units cover farther ones.
        return a.distance > b.distance;
    }
    if (a.sceneIndex != b.sceneIndex) {
        return a.sceneIndex < b.sceneIndex;
    }
    if (a.innerLayer != b.innerLayer) {
        return a.innerLayer < b.innerLayer;
    }
    if (a.innerOrder != b.innerOrder) {
        return a.innerOrder < b.innerOrder;
    }
    if (a.innerIndex != b.innerIndex) {
        return a.innerIndex < b.innerIndex;
    }
    return a.sequence < b.sequence;
}

// A stable order without the buffer std::stable_sort allocates on every call.
void SortUnits(std::vector<DrawUnit>& units) {
    for (size_t i = 0; i < units.size(); ++i) {
        units[i].sequence = static_cast<int>(i);
    }
    std::sort(units.begin(), units.end(), Before);
}

} // namespace

bool IsStackedOverlay(const Camera* camera) {
    return camera != nullptr && camera->GetRenderType() == Camera::RenderType::Overlay && camera->IsActiveAndEnabled();
}

Matrix2D CanvasWorldToScreen(const Camera* camera) {
    // An overlay canvas is already laid out in screen pixels by Canvas::UpdateRootTransform, so no
    // camera matrix is applied to it.
    return camera != nullptr ? camera->WorldToScreenMatrix() : Matrix2D{};
}

DrawOrder::DrawOrder() {
    m_candidates.reserve(1024);
    m_units.reserve(1024);
    m_scratch.reserve(1024);
}

void DrawOrder::Collect(GameObject& object, int& index, const SortingGroup* group, int groupIndex) {
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    // Numbers are given parent first, then children in order, and components on one object share
    // theirs. Inactive objects take no number and hide their whole subtree.
    const int mine = index++;
    // The outermost enabled group wins: once one is set, groups further down are ignored and their
    // renderers sort as members of the outer one.
    if (group == nullptr) {
        if (const auto* own = object.GetComponent<SortingGroup>(); own != nullptr && own->IsEnabled()) {
            group = own;
            groupIndex = mine;
        }
    }
    for (size_t i = 0; i < object.GetComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (!component->IsEnabled()) {
            continue;
        }
        if (auto* canvas = ComponentAs<Canvas>(component)) {
            // A nested canvas that does not override sorting is no candidate, because the walk of
            // the canvas above it draws its graphics.
            if (canvas->IsRootCanvas() || canvas->GetOverrideSorting()) {
                m_candidates.push_back({canvas, nullptr, mine});
            }
        } else if (auto* renderer = ComponentAs<WorldRenderer>(component)) {
            // Only renderers carry the sorting group; a canvas below a group sorts by its own
            // settings.
            m_candidates.push_back({nullptr, renderer, mine, group, groupIndex});
        }
    }
    for (size_t i = 0; i < object.GetChildCount(); ++i) {
        Collect(*object.GetChild(i), index, group, groupIndex);
    }
}

void DrawOrder::CollectAll(const Scene& scene) {
    m_candidates.clear();
    m_units.clear();
    // The index runs on across the roots, so when all earlier keys tie, objects of a later root
    // are drawn on top.
    int index = 0;
    for (size_t i = 0; i < scene.GetRootCount(); ++i) {
        Collect(*scene.GetRoot(i), index, nullptr, 0);
    }
}

// Builds the units of one camera followed by its stacked overlay cameras in stack order. An
// overlay camera's units come after the base camera's, whatever their sorting layers. Unlike
// Build, it does not check for a target texture, and it adds no overlay canvases.
void DrawOrder::BuildCamera(const Scene& scene, Camera& camera) {
    CollectAll(scene);
    AddCameraUnits(camera);
    for (const ObjectRef<Camera>& entry : camera.GetCameraStack()) {
        if (Camera* overlay = entry.Get(); IsStackedOverlay(overlay)) {
            AddCameraUnits(*overlay);
        }
    }
}

// Sorts one camera's units apart from the others and appends them, so a sorting layer never moves
// a unit past another camera's. A renderer that several cameras see gets one unit for each.
void DrawOrder::AddCameraUnits(Camera& cameraRef) {
    Camera* camera = &cameraRef;
    m_scratch.clear();
    const float cameraZ = CameraZ(*camera);
    for (const Candidate& c : m_candidates) {
        DrawUnit unit;
        unit.camera = camera;
        unit.sceneIndex = c.sceneIndex;
        if (c.renderer != nullptr) {
            if (!SeesLayer(*camera, *c.renderer->GetGameObject())) {
                continue;
            }
            unit.renderer = c.renderer;
            unit.innerIndex = c.sceneIndex;
            if (c.group != nullptr) {
                unit.sortingLayer = c.group->GetSortingLayerValue();
                unit.sortingOrder = c.group->GetSortingOrder();
                // Members take layer, order, distance and index from the group, which keeps them
                // together. For a group at index 4 with renderers at 5 and 6, both get sceneIndex
                // 4 and differ by innerIndex 5 and 6, while an otherwise equal renderer at 7
                // follows them.
                unit.distance = WorldZOf(c.group->GetGameObject()) - cameraZ;
                unit.sceneIndex = c.groupIndex;
                unit.innerLayer = c.renderer->GetSortingLayerValue();
                unit.innerOrder = c.renderer->GetSortingOrder();
            } else {
                unit.sortingLayer = c.renderer->GetSortingLayerValue();
                unit.sortingOrder = c.renderer->GetSortingOrder();
                unit.distance = WorldZOf(c.renderer->GetGameObject()) - cameraZ;
            }
        } else {
            Canvas* root = c.canvas->GetRootCanvas();
            const Canvas::RenderMode mode = root->GetRenderMode();
            if (mode == Canvas::RenderMode::ScreenSpaceCamera) {
                // Such a canvas is drawn by its assigned camera alone, and the culling mask is not
                // consulted.
                if (root->GetWorldCamera() != camera) {
                    continue;
                }
                // The plane distance competes with the renderers' z differences. With the camera
                // at z -10, a sprite at z 0 has distance 10, so a canvas at 100 with equal layer
                // and order is drawn behind it.
                unit.distance = root->GetPlaneDistance();
            } else if (mode == Canvas::RenderMode::WorldSpace) {
                if (!SeesLayer(*camera, *c.canvas->GetGameObject())) {
                    continue;
                }
                unit.distance = WorldZOf(c.canvas->GetGameObject()) - cameraZ;
            } else {
                continue;
            }
            unit.canvas = c.canvas;
            unit.sortingLayer = c.canvas->GetSortingLayerValue();
            unit.sortingOrder = c.canvas->GetSortingOrder();
        }
        m_scratch.push_back(unit);
    }
    SortUnits(m_scratch);
    m_units.insert(m_units.end(), m_scratch.begin(), m_scratch.end());
}

// Cameras are drawn in the order given, so later ones end up on top. The list must hold no null
// pointers.
void DrawOrder::Build(const Scene& scene, const std::vector<Camera*>& cameras) {
    CollectAll(scene);
    for (Camera* camera : cameras) {
        if (!camera->GetTargetTexture().empty()) {
            continue; // draws into a render target, not onto the screen
        }
        AddCameraUnits(*camera);
    }
    // Overlay canvases are sorted on their own and appended last, which puts them above what the
    // cameras draw. Their camera stays unset, and RankOf finds them with a null camera.
    m_scratch.clear();
    for (const Candidate& c : m_candidates) {
        if (c.canvas == nullptr || !IsOverlayUnit(*c.canvas)) {
            continue;
        }
        DrawUnit unit;
        unit.canvas = c.canvas;
        unit.sceneIndex = c.sceneIndex;
        unit.sortingLayer = c.canvas->GetSortingLayerValue();
        unit.sortingOrder = c.canvas->GetSortingOrder();
        m_scratch.push_back(unit);
    }
    SortUnits(m_scratch);
    m_units.insert(m_units.end(), m_scratch.begin(), m_scratch.end());
}

// A higher rank is drawn later; -1 means the unit is not in the latest build for that camera.
// `unit` must not be null, because each entry leaves either its canvas or its renderer null and
// would match.
int DrawOrder::RankOf(const Component* unit, const Camera* camera) const {
    for (size_t i = 0; i < m_units.size(); ++i) {
        const DrawUnit& u = m_units[i];
        if (u.camera != camera) {
            continue;
        }
        if (static_cast<const Component*>(u.canvas) == unit || static_cast<const Component*>(u.renderer) == unit) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

struct Walker {
    Canvas& unit;
    CanvasVisitor& visitor;
    int depth = 0;

    // The state is passed by value, so changes reach the children but not the siblings, while
    // `depth` in the walker is shared and keeps counting through the whole unit.
    void Visit(GameObject& object, CanvasWalkState state, bool isRoot) {
        if (!object.IsActiveInHierarchy()) {
            return;
        }
        // The root's matrix is already part of toScreen, and its own override flag must not end
        // the walk that was started for it.
        if (!isRoot) {
            for (size_t i = 0; i < object.GetComponentCount(); ++i) {
                const auto* canvas = ComponentAs<const Canvas>(object.GetComponentAt(i));
                if (canvas != nullptr && canvas->IsEnabled() && canvas->GetOverrideSorting()) {
                    return; // a unit of its own
                }
            }
            if (const Transform* t = Transform::Of(&object)) {
                state.toScreen = state.toScreen * t->GetLocalMatrix();
            }
        }
        const RectMask2D* mask = nullptr;
        // Groups and masks are read in a pass before the graphics, so they take effect wherever
        // they stand among the object's components.
        for (size_t i = 0; i < object.GetComponentCount(); ++i) {
            Component* component = object.GetComponentAt(i);
            if (!component->IsEnabled()) {
                continue;
            }
            if (const auto* group = ComponentAs<const CanvasGroup>(component)) {
                // Under an inherited alpha of 0.5 a group of 0.8 gives 0.4; if it ignores its
                // parents it gives 0.8.
                state.alpha = group->GetIgnoreParentGroups() ? group->GetAlpha() : state.alpha * group->GetAlpha();
                state.blocksRaycasts = group->GetIgnoreParentGroups()
                                           ? group->GetBlocksRaycasts()
                                           : state.blocksRaycasts && group->GetBlocksRaycasts();
            } else if (const auto* m = ComponentAs<const RectMask2D>(component)) {
                mask = m;
            }
        }
        for (size_t i = 0; i < object.GetComponentCount(); ++i) {
            auto* graphic = ComponentAs<Graphic>(object.GetComponentAt(i));
            if (graphic == nullptr || !graphic->IsEnabled()) {
                continue;
            }
            // A hidden mask graphic is not reported and takes no depth number, yet the mask still
            // clips the children.
            if (mask != nullptr && !mask->GetShowMaskGraphic()) {
                continue;
            }
            state.depth = depth++;
            visitor.OnGraphic(*graphic, state);
        }
        bool pushed = false;
        // The clip is pushed after the object's own graphics, so a mask limits its children and
        // not itself. Without a RectTransform there is no clip.
        if (mask != nullptr) {
            if (const RectTransform* rt = RectTransform::Of(&object)) {
                const Rect screen = BoundsOf(state.toScreen, rt->GetRect());
                // The visitor receives the clip already intersected with those outside it: 0 to
                // 100 and 50 to 200 leave 50 to 100.
                state.clip = state.hasClip ? state.clip.Intersect(screen) : screen;
                state.hasClip = true;
                visitor.OnPushClip(state.clip);
                pushed = true;
            }
        }
        for (size_t i = 0; i < object.GetChildCount(); ++i) {
            Visit(*object.GetChild(i), state, false);
        }
        if (pushed) {
            visitor.OnPopClip();
        }
    }
};

} // namespace

// Visits the enabled masks from the nearest outwards, starting at the parent, until `visit`
// returns false.
void ForEachMaskAbove(const GameObject& object,
                      const std::function<bool(const GameObject& mask, const RectTransform& rect)>& visit) {
    for (const GameObject* o = object.GetParent(); o != nullptr; o = o->GetParent()) {
        const auto* mask = o->GetComponent<RectMask2D>();
        const RectTransform* rt = RectTransform::Of(o);
        if (mask != nullptr && mask->IsEnabled() && rt != nullptr && !visit(*o, *rt)) {
            return;
        }
    }
}

void WalkCanvasUnit(Canvas& unit, const Matrix2D& worldToScreen, CanvasVisitor& visitor) {
    GameObject& root = *unit.GetGameObject();
    CanvasWalkState state;
    state.toScreen = worldToScreen * LocalToWorldOf(&root);
    // Groups are gathered from the parent upwards because Visit applies the unit's own. Starting
    // at the unit would count its group twice, turning 0.5 into 0.25.
    state.alpha = root.GetParent() != nullptr ? CanvasGroup::AlphaOf(root.GetParent()) : 1.0f;
    state.blocksRaycasts = root.GetParent() != nullptr ? CanvasGroup::BlocksRaycastsOf(root.GetParent()) : true;

    // Masks above the unit (a sorting canvas inside a scroll view) clip it as well.
    int pushed = 0;
    ForEachMaskAbove(root, [&](const GameObject&, const RectTransform& rt) {
        const Rect screen = BoundsOf(worldToScreen * rt.GetLocalToWorldMatrix(), rt.GetRect());
        state.clip = state.hasClip ? state.clip.Intersect(screen) : screen;
        state.hasClip = true;
        return true;
    });
    // All masks above are merged into one rectangle, so a single push covers them, matched by the
    // pop after the walk.
    if (state.hasClip) {
        visitor.OnPushClip(state.clip);
        ++pushed;
    }
    Walker walker{unit, visitor};
    walker.Visit(root, state, true);
    for (int i = 0; i < pushed; ++i) {
        visitor.OnPopClip();
    }
}

} // namespace orvel::platform::ui
