#pragma once
// What the view controller can sort, fade, show or release: chip and cell views, effects, chip groups and
// the controller itself (the board fade). Animation states hold an IView with the Version it had when they
// began, and end silently once the version moves on (the view was recycled).

#include <cstdint>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Transform;
}

namespace orvel::match3::view {

class IView {
public:
    virtual ~IView() = default;
    virtual platform::ui::Transform* GetTransform() const = 0;
    virtual platform::GameObject* GetGameObject() const = 0;
    virtual int32_t Version() const = 0;
    virtual void RemoveReference() = 0;
    virtual void SetSortingOrder(int order) = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual void SetVisible(bool visible) = 0;
};

} // namespace orvel::match3::view
