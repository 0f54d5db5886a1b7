#pragma once
// Keeps its object on a bone of a UI skeleton: after the frame's updates its world position becomes the
// bone's, so a speech bubble stays beside a speaking character's head however the character is placed.
//
//   follower->SetBone(portrait->GetComponent<SkeletonGraphic>(), "head");
//   follower->Detach();                      // stays where it is, follows nothing
//
// Only the position follows (no rotation, scale or flip). A skeleton that is gone, or has no bone of that
// name, leaves the object where it is. Prefab form: { "type": "BoneFollowerGraphic", "boneName": "head" }.
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

#include <string>
#include <string_view>

namespace orvel::platform::ui {

class SkeletonGraphic;

class BoneFollowerGraphic : public Component {
public:
    void SetBone(SkeletonGraphic* skeleton, std::string_view boneName);
    void Detach();
    SkeletonGraphic* GetSkeletonGraphic() const { return m_skeleton.Get(); }
    const std::string& GetBoneName() const { return m_boneName; }
    void SetBoneName(std::string name) { m_boneName = std::move(name); }
    // Moves the object onto the bone now (also run after every frame's updates).
    void Follow();

protected:
    void LateUpdate() override { Follow(); }

private:
    ObjectRef<SkeletonGraphic> m_skeleton;
    std::string m_boneName;
};

} // namespace orvel::platform::ui
