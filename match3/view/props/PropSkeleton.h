#pragma once
// What the booster views share about their skeletons.

#include "match3/engine/core/util/Math.h"

#include <string>
#include <string_view>

namespace orvel::platform::ui {
class SkeletonAnimation;
}

namespace orvel::match3::view {

class ViewConfig;

// The SkeletonAnimation at `path` below the view ("" or "." for the view's own object); null (one error
// line) when there is none.
platform::ui::SkeletonAnimation* ResolvePropSkeleton(ViewConfig& view, const std::string& path, std::string_view field);
// Starts `animation` on track 0 from its start, not looping; nothing for a null
// skeleton or an empty name.
void PlayOnce(platform::ui::SkeletonAnimation* skeleton, const std::string& animation);
// Puts the skeleton's object at a local position (z 0); nothing for a null skeleton.
void PlaceAt(platform::ui::SkeletonAnimation* skeleton, float2 position);

} // namespace orvel::match3::view
