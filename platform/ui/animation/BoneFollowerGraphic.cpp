/*
 * Copies a skeleton bone's world x and y onto this object's Transform, at once when the bone is
 * set and again on each Follow call.
 */
#include "platform/ui/animation/BoneFollowerGraphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::platform::ui {

void BoneFollowerGraphic::SetBone(SkeletonGraphic* skeleton, std::string_view boneName) {
    m_skeleton = skeleton;
    m_boneName = boneName;
    Follow();
}

void BoneFollowerGraphic::Detach() {
    m_skeleton = nullptr;
}

void BoneFollowerGraphic::Follow() {
    SkeletonGraphic* skeleton = m_skeleton.Get();
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetComponent<Transform>() : nullptr;
    if (skeleton == nullptr || transform == nullptr) {
        return;
    }
    // The object keeps its own z, so following a bone does not change its depth.
    if (const std::optional<Vector3> bone = skeleton->GetBoneWorldPosition(m_boneName)) {
        transform->SetPosition({bone->x, bone->y, transform->GetPosition().z});
    }
}

} // namespace orvel::platform::ui
