#pragma once
// A booster's one-shot view (the hammer, the refresh swirl): when it is bound to its owner view its skeleton
// plays InitAnimationName once, and when that animation completes the view gives its owner's reference back.
// The owner is a plain view that the use-prop handler spawned and holds no further.
//
// Prefab form (the skeleton is a SkeletonAnimation on the same object unless "m_Skeleton" names a child):
//   { "type": "ViewPropConfig", "m_Skeleton": "Hammer", "InitAnimationName": "hit", ... ViewConfig fields }

#include "match3/view/views/ViewConfig.h"

#include <cstdint>
#include <string>

namespace orvel::platform::ui {
class SkeletonAnimation;
class TrackEntry;
} // namespace orvel::platform::ui

namespace orvel::match3::view {

class ViewPropConfig : public ViewConfig {
public:
    static void RegisterType();

    void OnInit(View* viewOwner) override;
    // The skeleton finished an animation: InitAnimationName ends the view.
    void OnComplete(platform::ui::TrackEntry& entry);
    platform::ui::SkeletonAnimation* Skeleton() const { return m_Skeleton; }

    std::string InitAnimationName;
    std::string m_SkeletonPath;

protected:
    void ResolveReferences() override;
    void Awake() override;
    void OnDestroy() override;

private:
    platform::ui::SkeletonAnimation* m_Skeleton = nullptr;
    uint64_t m_CompleteListener = 0;
};

} // namespace orvel::match3::view
