/*
 * Finds what lies under a screen point, for canvas graphics and for box colliders seen by a
 * camera. Both raycasters register with the running UI system while enabled, and append their hits
 * unsorted to a shared list. Each hit's sortKey is a rank from the same DrawOrder, which is what
 * makes graphics and colliders comparable when the caller sorts them.
 */
#include "platform/ui/input/GraphicRaycaster.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/DrawOrder.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Graphic.h"

namespace orvel::platform::ui {

// Without a running UI system nothing is registered, and this object is not asked for hits until
// it is enabled again under one.
void BaseRaycaster::OnEnable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->RegisterRaycaster(this);
    }
}

void BaseRaycaster::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->UnregisterRaycaster(this);
    }
}

Canvas* GraphicRaycaster::GetCanvas() const {
    return GetGameObject()->GetComponent<Canvas>();
}

Camera* GraphicRaycaster::GetEventCamera() const {
    const Canvas* canvas = GetCanvas();
    return canvas != nullptr ? canvas->GetEventCamera() : nullptr;
}

namespace {

// Gathers the graphics under one screen point while WalkCanvasUnit visits a sorting unit. The hits
// hold plain pointers, so they are meant to be used up right after the walk.
class HitCollector : public CanvasVisitor {
public:
    HitCollector(const Canvas& canvas, Vector2 point) : m_canvas(canvas), m_point(point) {}

    void OnGraphic(Graphic& graphic, const CanvasWalkState& state) override {
        // The walk covers the whole sorting unit, which can include other canvases; their graphics
        // are left to the raycasters on those canvases.
        if (!graphic.IsRaycastTarget() || !state.blocksRaycasts || graphic.GetCanvas() != &m_canvas) {
            return;
        }
        if (state.hasClip && !state.clip.Contains(m_point)) {
            return;
        }
        // The clip is tested in screen space above, but the graphic tests in its own space, so the
        // point is taken back through its transform. Rotated and scaled graphics need no special
        // case.
        const Vector2 local = state.toScreen.Inverse().MultiplyPoint(m_point);
        if (!graphic.IsRaycastLocationValid(local)) {
            return;
        }
        hits.push_back({&graphic, state.depth});
    }

    struct Hit {
        Graphic* graphic;
        int depth;
    };
    std::vector<Hit> hits;

private:
    const Canvas& m_canvas;
    Vector2 m_point;
};

} // namespace

void GraphicRaycaster::Raycast(const PointerEventData& data, const DrawOrder& order, std::vector<RaycastResult>& hits) {
    Canvas* canvas = GetCanvas();
    if (canvas == nullptr || !canvas->IsActiveAndEnabled()) {
        return;
    }
    // Rank belongs to the canvas that sorts, which may be a parent of this one.
    Canvas* unit = canvas->GetSortingCanvas();
    Camera* camera = nullptr;
    const Canvas::RenderMode mode = canvas->GetRenderMode();
    if (mode == Canvas::RenderMode::ScreenSpaceCamera) {
        // The world camera is read from the root canvas, so nested canvases follow it. In modes
        // other than the two handled here the camera stays null.
        camera = canvas->GetRootCanvas()->GetWorldCamera();
    } else if (mode == Canvas::RenderMode::WorldSpace) {
        camera = canvas->GetEventCamera();
        if (camera == nullptr) {
            return;
        }
    }
    const int rank = order.RankOf(unit, camera);
    if (rank < 0) {
        return; // not drawn, so not hit
    }
    HitCollector collector(*canvas, data.position);
    // Walks the whole unit and not just this canvas, so that depths from several canvases in one
    // unit share one count and can be compared.
    WalkCanvasUnit(*unit, CanvasWorldToScreen(camera), collector);
    for (const auto& hit : collector.hits) {
        RaycastResult result;
        result.gameObject = hit.graphic->GetGameObject();
        result.module = this;
        result.sortKey = rank;
        result.depth = hit.depth;
        result.screenPosition = data.position;
        const Vector2 world = CanvasWorldToScreen(camera).Inverse().MultiplyPoint(data.position);
        result.worldPosition = {world.x, world.y, WorldZOf(hit.graphic->GetGameObject())};
        hits.push_back(result);
    }
}

Camera* Physics2DRaycaster::GetEventCamera() const {
    return GetGameObject()->GetComponent<Camera>();
}

namespace {

// Depth-first, parents before children. An inactive object ends its branch, so for the colliders
// reached IsEnabled is enough.
void CollectColliders(GameObject& object, std::vector<BoxCollider2D*>& out) {
    if (!object.IsActiveInHierarchy()) {
        return;
    }
    for (size_t i = 0; i < object.GetComponentCount(); ++i) {
        if (auto* collider = dynamic_cast<BoxCollider2D*>(object.GetComponentAt(i));
            collider && collider->IsEnabled()) {
            out.push_back(collider);
        }
    }
    for (size_t i = 0; i < object.GetChildCount(); ++i) {
        CollectColliders(*object.GetChild(i), out);
    }
}

} // namespace

void Physics2DRaycaster::Raycast(const PointerEventData& data, const DrawOrder& order,
                                 std::vector<RaycastResult>& hits) {
    Camera* camera = GetEventCamera();
    // A point outside the camera's part of the screen cannot hit anything through it.
    if (camera == nullptr || !camera->IsActiveAndEnabled() || !camera->GetPixelRect().Contains(data.position)) {
        return;
    }
    // The lowest rank this camera draws at, so colliders without a renderer lie beneath its drawing.
    int baseRank = -1;
    // Units are in draw order, so the first match is the lowest. If the camera draws nothing the
    // rank stays -1, and its colliders are still reported, below every drawn hit.
    for (size_t i = 0; i < order.Units().size(); ++i) {
        if (order.Units()[i].camera == camera) {
            baseRank = static_cast<int>(i);
            break;
        }
    }
    std::vector<BoxCollider2D*> colliders;
    const Scene& scene = GetGameObject()->GetScene();
    for (size_t i = 0; i < scene.GetRootCount(); ++i) {
        CollectColliders(*scene.GetRoot(i), colliders);
    }
    const Vector3 world = camera->ScreenToWorldPoint({data.position.x, data.position.y, 0.0f});
    for (BoxCollider2D* collider : colliders) {
        GameObject* object = collider->GetGameObject();
        const int layer = object->GetLayer();
        // The range test comes first because shifting a 32-bit value by 32 or more, or by a
        // negative count, is undefined. Layer 5 tests bit 1u << 5, which must be set in both the
        // event mask and the camera's culling mask.
        if (layer < 0 || layer >= 32 || (m_eventMask & camera->GetCullingMask() & (1u << layer)) == 0) {
            continue;
        }
        // Testing in the collider's own space keeps the rectangle check right for rotated or
        // scaled objects.
        const Vector2 local = LocalToWorldOf(object).Inverse().MultiplyPoint(world.XY());
        if (!collider->GetLocalRect().Contains(local)) {
            continue;
        }
        int rank = baseRank;
        if (const auto* renderer = object->GetComponent<WorldRenderer>();
            renderer != nullptr && renderer->IsEnabled()) {
            // A renderer the camera does not draw has a negative rank, and max then keeps the base
            // rank. With a base of 2, a renderer at rank 4 gives 4 and an undrawn one gives 2.
            rank = std::max(rank, order.RankOf(renderer, camera));
        }
        RaycastResult result;
        result.gameObject = object;
        result.module = this;
        result.sortKey = rank;
        // Depth stays 0 here, so this decides between colliders of equal rank. With world.z at
        // -10, an object at z -2 gets 8 and sorts ahead of one at z 0, which gets 10.
        result.distance = WorldZOf(object) - world.z;
        result.screenPosition = data.position;
        result.worldPosition = {world.x, world.y, WorldZOf(object)};
        hits.push_back(result);
    }
}

} // namespace orvel::platform::ui
