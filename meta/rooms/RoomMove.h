#pragma once
// The room camera: one finger pans the scene's main camera, two fingers pinch it nearer or farther, and
// every frame the view is kept inside the room's backdrop.
//
//   On the room object: "RoomMove": {"target": <the backdrop>, "rangeZ": [-9, -3]}
//   room->ResetRoomCamera();          // back to where it started, at the farthest distance
//
// The camera is read as a perspective camera with its field of view over the flat room: its local z is
// its distance, and the orthographic size it draws with follows (depth x tan(fov / 2)). Input and the
// clamp run only while the main screen is the only panel showing. A gesture that begins over the UI (or
// anything the event system hits) is ignored until every finger is lifted. A drag moves the camera only
// when its finger moved more than 1 pixel in the frame; a pinch counts the second finger's movement only.
// The clamp is taken around 0 on both axes with the horizontal field of view of a fixed aspect.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "platform/ui/input/UIEvent.h"
#include "platform/ui/layout/UIMath.h"
#include "platform/ui/scene/Camera.h"

namespace orvel::meta::rooms {

class RoomMove : public platform::Component {
public:
    static constexpr float kClampAspect = 2.1641f;

    static void RegisterType();

    // --- authored ---
    platform::ObjectRef<platform::GameObject> target;
    platform::ui::Vector2 rangeZ{-9.0f, -3.0f}; // x: the farthest local z (the start), y: the nearest
    float scale = 0.005f;                       // camera units per pixel of drag
    float zoomScale = 0.001f;                   // camera z per pixel of pinch, times 10
    // The aspect whose horizontal field of view limits x (a wide room's default; a room drawn for a
    // portrait screen authors its own).
    float aspect = kClampAspect;

    void ResetCameraPosition();

    // --- state, for tests and the room ---
    bool IsSwitchOn() const { return _switchOn; }
    bool IsOverUI() const { return _isOverUI; }
    platform::ui::Vector3 NextPosition() const { return _nextPosition; }
    platform::ui::Vector3 OriginPoint() const { return _originPoint; }
    platform::ui::Vector2 BoundsExtents() const { return _extents; }
    platform::ui::Camera* ControlCamera() const { return controlCamera.Get(); }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnStateUpdate(bool isMain) { _switchOn = isMain; }
    void ApplyDistance();

    platform::ObjectRef<platform::ui::Camera> controlCamera;
    platform::ui::Vector2 _extents; // half sizes of the backdrop's world bounds
    bool _isOverUI = false;
    platform::ui::Vector3 _nextPosition;
    platform::ui::Vector3 _originPoint;
    bool _switchOn = true;
    bool _subscribed = false;
    platform::Subscription _stateListener;
};

} // namespace orvel::meta::rooms
