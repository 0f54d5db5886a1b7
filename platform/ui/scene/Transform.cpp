/*
 * Computes world values by climbing the object tree through GetParent, which skips ancestors
 * without a Transform. Nothing is cached: matrices, angles, scales and depth are worked out again
 * on each call, so a moved ancestor shows at once, at a cost that grows with tree depth. Setters
 * convert a world value into the parent's space and store only the local one.
 */
#include "platform/ui/scene/Transform.h"

#include "platform/core/GameObject.h"

namespace orvel::platform::ui {

Transform* Transform::Of(const GameObject* object) {
    return object != nullptr ? object->GetComponent<Transform>() : nullptr;
}

Matrix2D LocalToWorldOf(const GameObject* object) {
    for (const GameObject* o = object; o != nullptr; o = o->GetParent()) {
        if (const Transform* t = Transform::Of(o)) {
            return t->GetLocalToWorldMatrix();
        }
    }
    return {};
}

float WorldZOf(const GameObject* object) {
    for (const GameObject* o = object; o != nullptr; o = o->GetParent()) {
        if (const Transform* t = Transform::Of(o)) {
            return t->GetWorldZ();
        }
    }
    return 0.0f;
}

Transform* Transform::GetParent() const {
    for (GameObject* o = GetGameObject()->GetParent(); o != nullptr; o = o->GetParent()) {
        if (Transform* t = Of(o)) {
            return t;
        }
    }
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Read before the object moves, since both values depend on the current chain of parents.
    const Matrix2D world = GetLocalToWorldMatrix();
    const float worldZ = GetWorldZ();
    GetGameObject()->SetParent(parent != nullptr ? parent->GetGameObject() : nullptr);
    if (!worldPositionStays) {
        return;
    }
    const Transform* newParent = GetParent();
    const Matrix2D parentWorld = newParent != nullptr ? newParent->GetLocalToWorldMatrix() : Matrix2D{};
    // World is parentWorld * local, so the parent's inverse goes on the left. Position, rotation
    // and scale cannot hold skew, so any skew in this matrix is lost.
    const Matrix2D local = parentWorld.Inverse() * world;
    const float parentZ = newParent != nullptr ? newParent->GetWorldZ() : 0.0f;
    const Vector2 scale = local.LossyScale();
    const float det = local.Determinant();
    // A negative determinant means the matrix mirrors; the flip is stored on y, whichever axis
    // carried it before. The z scale is kept as it was.
    m_localScale = {scale.x, det < 0 ? -scale.y : scale.y, m_localScale.z};
    m_localEuler.z = local.RotationDegrees();
    // Depth adds up along the tree, so world z 5 under a parent at 2 becomes local z 3.
    SetLocalPosition({local.tx, local.ty, worldZ - parentZ});
}

Matrix2D Transform::GetLocalMatrix() const {
    // Goes through the virtual getter, so a subclass that overrides the position also shapes the
    // matrix.
    const Vector3 p = GetLocalPosition();
    return Matrix2D::TRS(p.XY(), m_localEuler.z, m_localScale.XY());
}

Matrix2D Transform::GetLocalToWorldMatrix() const {
    const Transform* parent = GetParent();
    return parent != nullptr ? parent->GetLocalToWorldMatrix() * GetLocalMatrix() : GetLocalMatrix();
}

Vector3 Transform::GetPosition() const {
    const Transform* parent = GetParent();
    const Vector3 local = GetLocalPosition();
    if (parent == nullptr) {
        return local;
    }
    const Vector2 p = parent->GetLocalToWorldMatrix().MultiplyPoint(local.XY());
    return {p.x, p.y, parent->GetWorldZ() + local.z};
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = GetParent();
    if (parent == nullptr) {
        SetLocalPosition(world);
        return;
    }
    const Vector2 p = parent->GetWorldToLocalMatrix().MultiplyPoint(world.XY());
    SetLocalPosition({p.x, p.y, world.z - parent->GetWorldZ()});
}

// A plain sum of angles, not wrapped to one turn: 200 under a parent at 200 gives 400.
float Transform::GetRotation() const {
    const Transform* parent = GetParent();
    return (parent != nullptr ? parent->GetRotation() : 0.0f) + m_localEuler.z;
}

void Transform::SetRotation(float degrees) {
    const Transform* parent = GetParent();
    m_localEuler.z = degrees - (parent != nullptr ? parent->GetRotation() : 0.0f);
}

Vector3 Transform::GetLossyScale() const {
    const Transform* parent = GetParent();
    const Vector3 p = parent != nullptr ? parent->GetLossyScale() : Vector3::One();
    return Vector3::Scale(p, m_localScale);
}

float Transform::GetWorldZ() const {
    const Transform* parent = GetParent();
    return (parent != nullptr ? parent->GetWorldZ() : 0.0f) + GetLocalPosition().z;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector2 p = GetLocalToWorldMatrix().MultiplyPoint(local.XY());
    return {p.x, p.y, GetWorldZ() + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector2 p = GetWorldToLocalMatrix().MultiplyPoint(world.XY());
    return {p.x, p.y, world.z - GetWorldZ()};
}

} // namespace orvel::platform::ui
