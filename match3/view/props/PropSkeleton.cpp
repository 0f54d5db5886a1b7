/*
 * Finds a view's skeleton by path, then plays and places it. The lookup may return null, which
 * PlayOnce and PlaceAt accept, so a view with a wrong path logs an error and can still use both.
 */
#include "match3/view/props/PropSkeleton.h"

#include "match3/view/views/ViewConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/scene/Transform.h"

namespace orvel::match3::view {

platform::ui::SkeletonAnimation* ResolvePropSkeleton(ViewConfig& view, const std::string& path,
                                                     std::string_view field) {
    platform::GameObject* self = view.GetGameObject();
    platform::GameObject* target = path.empty() || path == "." ? self : self->Find(path);
    // A path that finds no object and an object without the component end in the same error and
    // the same null.
    auto* skeleton = target != nullptr ? target->GetComponent<platform::ui::SkeletonAnimation>() : nullptr;
    if (skeleton == nullptr) {
        platform::log::Error("[Match3View] view \"{}\": {} names \"{}\", which has no SkeletonAnimation",
                             self->GetName(), field, path);
    }
    return skeleton;
}

void PlayOnce(platform::ui::SkeletonAnimation* skeleton, const std::string& animation) {
    if (skeleton == nullptr || animation.empty()) {
        return;
    }
    // Track 0 holds one current animation, so a new call replaces the one playing there.
    skeleton->GetAnimationState().SetAnimation(0, animation, false);
}

void PlaceAt(platform::ui::SkeletonAnimation* skeleton, float2 position) {
    if (skeleton == nullptr) {
        return;
    }
    if (auto* transform = platform::ui::Transform::Of(skeleton->GetGameObject())) {
        transform->SetLocalPosition({position.x, position.y, 0.0f});
    }
}

} // namespace orvel::match3::view
