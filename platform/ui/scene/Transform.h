#pragma once
// Position, rotation and scale of a scene object, as a component. World objects (board sprites, cameras)
// carry a Transform; UI objects carry a RectTransform (which is one). An object without a Transform is
// treated as the identity, so plain grouping objects may go without.
//
//   auto* t = object->AddComponent<Transform>();
//   t->SetLocalPosition({1.16f, 0.0f, 0.0f});
//   Vector3 world = t->GetPosition();
//
// Only the z rotation turns things (the game is 2D); x and y angles are kept for whoever reads them back.
// World depth is the sum of the local z values up the tree (scale does not apply to z).

#include "platform/core/Component.h"
#include "platform/ui/layout/UIMath.h"

namespace orvel::platform::ui {

class Transform : public Component {
public:
    // The Transform of `object`, or null (no object, or an object without one).
    static Transform* Of(const GameObject* object);

    // --- local ---
    virtual Vector3 GetLocalPosition() const { return m_localPosition; }
    virtual void SetLocalPosition(Vector3 position) { m_localPosition = position; }
    Vector3 GetLocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale) { m_localScale = scale; }
    Vector3 GetLocalEulerAngles() const { return m_localEuler; }
    void SetLocalEulerAngles(Vector3 degrees) { m_localEuler = degrees; }
    float GetLocalRotation() const { return m_localEuler.z; }
    void SetLocalRotation(float degrees) { m_localEuler.z = degrees; }

    // --- tree ---
    // The Transform of the nearest ancestor object that has one.
    Transform* GetParent() const;
    // Moves the object under `parent`'s object (null: a root). With `worldPositionStays` the local values are
    // recomputed so that the world position, rotation and scale stay the same.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // --- world ---
    // Local TRS of this object alone.
    Matrix2D GetLocalMatrix() const;
    Matrix2D GetLocalToWorldMatrix() const;
    Matrix2D GetWorldToLocalMatrix() const { return GetLocalToWorldMatrix().Inverse(); }
    Vector3 GetPosition() const;
    void SetPosition(Vector3 world);
    // World rotation about z, degrees.
    float GetRotation() const;
    void SetRotation(float degrees);
    // Approximate world scale (exact without skew).
    Vector3 GetLossyScale() const;
    float GetWorldZ() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector2 TransformVector(Vector2 local) const { return GetLocalToWorldMatrix().MultiplyVector(local); }
    Vector2 InverseTransformVector(Vector2 world) const { return GetWorldToLocalMatrix().MultiplyVector(world); }

protected:
    Vector3 m_localPosition;
    Vector3 m_localScale = Vector3::One();
    Vector3 m_localEuler;
};

// The world matrix and depth of an object that may have no Transform (identity then, its parent's values).
Matrix2D LocalToWorldOf(const GameObject* object);
float WorldZOf(const GameObject* object);

} // namespace orvel::platform::ui
