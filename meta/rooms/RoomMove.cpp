/*
 * Turns touches into a goal for the main camera and moves the camera there every frame. Awake
 * binds the camera, records the start position and measures the backdrop once. Update only writes
 * _nextPosition from the fingers; LateUpdate then limits that goal to the backdrop, moves the
 * camera, and ApplyDistance sets the drawn size from the new depth. The main screen's state event
 * switches both frame steps on and off through _switchOn.
 */
#include "meta/rooms/RoomMove.h"

#include "meta/main_screen/main/UIMainBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/input/EventSystem.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <algorithm>
#include <cmath>

namespace orvel::meta::rooms {
namespace {

using platform::ui::Camera;
using platform::ui::Input;
using platform::ui::Touch;
using platform::ui::TouchPhase;
using platform::ui::Transform;
using platform::ui::Vector2;
using platform::ui::Vector3;

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Ended and canceled touches can still be listed in the frame they finish, so they are not counted
// as fingers down.
bool Active(const Touch& touch) {
    return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
}

// Passes null through, so callers cover a lost camera and a missing Transform with one check.
Transform* TransformOf(const platform::Component* component) {
    return component != nullptr ? component->GetGameObject()->GetComponent<Transform>() : nullptr;
}

// Half sizes of a renderer's world bounds (its local bounds through its object's world scale).
Vector2 WorldExtents(const platform::GameObject& object) {
    // The absolute value keeps a mirrored object's size positive: a width of 10 at scale -2 gives
    // a half width of 10. Without a renderer both halves are 0.
    const auto* renderer = object.GetComponent<platform::ui::WorldRenderer>();
    if (renderer == nullptr) {
        return {};
    }
    const platform::ui::Rect local = renderer->GetLocalBounds();
    Vector3 scale = Vector3::One();
    if (const auto* transform = object.GetComponent<Transform>()) {
        scale = transform->GetLossyScale();
    }
    return {std::abs(local.width * scale.x) * 0.5f, std::abs(local.height * scale.y) * 0.5f};
}

} // namespace

void RoomMove::RegisterType() {
    platform::ui::ComponentRegistry::Register<RoomMove>("RoomMove")
        .Field("target", &RoomMove::target)
        .Field("rangeZ", &RoomMove::rangeZ)
        .Field("scale", &RoomMove::scale)
        .Field("zoomScale", &RoomMove::zoomScale)
        .Field("aspect", &RoomMove::aspect);
}

// Without a target or a main camera the component destroys itself before subscribing, which is why
// _subscribed exists for OnDestroy to test.
void RoomMove::Awake() {
    if (target.Get() == nullptr) {
        platform::log::Info("[Room] '{}' has no camera target: the camera stays still", GetGameObject()->GetName());
        platform::Destroy(this);
        return;
    }
    controlCamera = Camera::Main();
    Transform* camera = TransformOf(controlCamera.Get());
    if (camera == nullptr) {
        platform::log::Warning("[Room] no main camera to move");
        platform::Destroy(this);
        return;
    }
    Vector3 position = camera->GetLocalPosition();
    // The camera keeps its authored x and y but starts at the far end of rangeZ; this adjusted
    // position, not the authored one, is what ResetCameraPosition restores.
    position.z = rangeZ.x;
    camera->SetLocalPosition(position);
    _originPoint = position;
    _nextPosition = position;
    // Measured only here, so a backdrop rescaled later would still be limited by its old size.
    _extents = WorldExtents(*target.Get());
    ApplyDistance();
    _stateListener = main_screen::UIMainBase::OnStateUpdate().Subscribe([this](bool isMain) { OnStateUpdate(isMain); });
    _subscribed = true;
}

void RoomMove::OnDestroy() {
    if (_subscribed) {
        // The listener captures this, so it must be gone before the component is.
        _stateListener.Reset();
        _subscribed = false;
    }
}

// The goal is reset along with the camera; otherwise the next LateUpdate would move the camera
// back to the old goal. It also works while _switchOn is false, since it writes the position
// directly.
void RoomMove::ResetCameraPosition() {
    if (Transform* camera = TransformOf(controlCamera.Get())) {
        camera->SetLocalPosition(_originPoint);
        _nextPosition = _originPoint;
        ApplyDistance();
    }
}

void RoomMove::Update() {
    Transform* camera = TransformOf(controlCamera.Get());
    if (!_switchOn || camera == nullptr) {
        return;
    }
    int active = 0;
    for (int i = 0; i < Input::GetTouchCount(); ++i) {
        active += Active(Input::GetTouch(i)) ? 1 : 0;
    }
    if (active == 0) {
        _isOverUI = false;
        return;
    }
    if (_isOverUI) {
        return;
    }
    // Tested on every frame with a finger down, so a drag that slides onto the UI is dropped as
    // well. The flag holds until no finger is active.
    if (const platform::ui::EventSystem* events = platform::ui::EventSystem::Current();
        events != nullptr && events->IsPointerOverGameObject()) {
        _isOverUI = true;
        return;
    }
    // Both gestures start from the camera's actual position, not the previous goal, so dragging
    // past the edge builds up no hidden distance to drag back.
    const Vector3 current = camera->GetLocalPosition();
    if (active == 1) {
        // Index 0 may be a touch that has just ended while another is still down; its phase is
        // then not Moved and the frame pans nothing.
        const Touch primary = Input::GetTouch(0);
        if (primary.phase == TouchPhase::Moved && primary.deltaPosition.Length() > 1.0f) {
            _nextPosition = current + Vector3{primary.deltaPosition.x * scale, primary.deltaPosition.y * scale, 0.0f};
        }
    } else if (active == 2) {
        const Touch t0 = Input::GetTouch(0);
        const Touch t1 = Input::GetTouch(1);
        const float now = (t1.position - t0.position).Length();
        const float before = ((t1.position - t1.deltaPosition) - t0.position).Length();
        const float change = now - before;
        if (platform::ui::Approximately(change, 0.0f)) {
            return;
        }
        // With the defaults a change of 100 pixels moves z by 100 x 0.001 x 10 = 1, from -9 to -8.
        // std::clamp requires rangeZ.x not to exceed rangeZ.y.
        const float z = std::clamp(current.z + change * zoomScale * 10.0f, rangeZ.x, rangeZ.y);
        _nextPosition = {current.x, current.y, z};
    }
}

void RoomMove::LateUpdate() {
    Transform* camera = TransformOf(controlCamera.Get());
    const platform::GameObject* backdrop = target.Get();
    if (!_switchOn || camera == nullptr || backdrop == nullptr) {
        return;
    }
    const float vFov = controlCamera->GetFieldOfView();
    const float tanV = std::tan(vFov * 0.5f * kDegToRad);
    const float tanH = tanV * aspect; // tan(hFov / 2) of that aspect
    // The goal's z is local while the backdrop's is world, so the result is a true depth only if
    // the camera's parent adds no z offset or scale.
    const float depth = platform::ui::WorldZOf(backdrop) - _nextPosition.z;
    // The limit is the backdrop's half size less the half view at that depth. With a 60 degree
    // field of view, depth 9 and a half height of 6 it is 6 - 9 x 0.577 = 0.8; at depth 3 it grows
    // to about 4.27, so a nearer camera may pan farther.
    const float limitY = _extents.y - depth * tanV;
    const float limitX = _extents.x - depth * tanH;
    const auto clampAxis = [](float value, float limit) {
        return value > 0.0f ? std::min(value, limit) : std::max(value, -limit);
    };
    const Vector3 goal{clampAxis(_nextPosition.x, limitX), clampAxis(_nextPosition.y, limitY), _nextPosition.z};
    const Vector3 from = camera->GetLocalPosition();
    const float delta = static_cast<float>(GetTime().DeltaTime());
    // The velocities start at zero each frame, so no momentum carries over; the tiny smoothing
    // time brings the camera to the goal almost at once.
    float vx = 0.0f, vy = 0.0f, vz = 0.0f;
    camera->SetLocalPosition({platform::ui::SmoothDamp(from.x, goal.x, vx, 0.0001f, delta),
                              platform::ui::SmoothDamp(from.y, goal.y, vy, 0.0001f, delta),
                              platform::ui::SmoothDamp(from.z, goal.z, vz, 0.0001f, delta)});
    // Must follow the move, because it reads the camera's new world z.
    ApplyDistance();
}

void RoomMove::ApplyDistance() {
    Camera* camera = controlCamera.Get();
    Transform* transform = TransformOf(camera);
    const platform::GameObject* backdrop = target.Get();
    if (transform == nullptr || backdrop == nullptr) {
        return;
    }
    const float depth = platform::ui::WorldZOf(backdrop) - transform->GetWorldZ();
    // At or behind the backdrop the formula would give a zero or negative size, so the last size
    // stays. Depth 9 at 60 degrees gives about 5.2.
    if (depth > 0.0f) {
        camera->SetOrthographicSize(depth * std::tan(camera->GetFieldOfView() * 0.5f * kDegToRad));
    }
}

} // namespace orvel::meta::rooms
