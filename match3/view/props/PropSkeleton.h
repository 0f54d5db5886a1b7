#pragma once
// What the booster views share about their skeletons.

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

} // namespace orvel::match3::view
