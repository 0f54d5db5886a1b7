#pragma once
// Raycasters find what lies under a pointer. The EventSystem asks every enabled raycaster and orders all
// hits by draw order, topmost first.
//
// - GraphicRaycaster (on a canvas): the graphics of that canvas (nested canvases need their own). A
//   disabled raycaster finds nothing, so touches fall through to what is drawn below: panels switch theirs
//   off while they open and close.
// - Physics2DRaycaster (on a camera): BoxCollider2D objects on the camera's event mask; a collider ranks
//   with the world renderer on its object (or, without one, below everything the camera draws).

#include "platform/core/Component.h"
#include "platform/ui/input/EventData.h"

#include <vector>

namespace orvel::platform::ui {

class Camera;
class Canvas;
class DrawOrder;

class BaseRaycaster : public Component {
public:
    virtual void Raycast(const PointerEventData& data, const DrawOrder& order, std::vector<RaycastResult>& hits) = 0;
    virtual Camera* GetEventCamera() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class GraphicRaycaster : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& data, const DrawOrder& order, std::vector<RaycastResult>& hits) override;
    Camera* GetEventCamera() const override;
    Canvas* GetCanvas() const;
};

class Physics2DRaycaster : public BaseRaycaster {
public:
    uint32_t GetEventMask() const { return m_eventMask; }
    void SetEventMask(uint32_t mask) { m_eventMask = mask; }

    void Raycast(const PointerEventData& data, const DrawOrder& order, std::vector<RaycastResult>& hits) override;
    Camera* GetEventCamera() const override;

private:
    uint32_t m_eventMask = 0xFFFFFFFFu;
};

} // namespace orvel::platform::ui
