#pragma once
// The sorting layers board views move to when they must be drawn above the board: ids of the project's
// sorting layers (platform/ui/scene/SortingLayers.h), looked up by name once, on first use.
//
//   view.SetSortingLayerID(ViewSortingLayerID::MatchEffect());   // over the board
//   view.SetSortingLayerID(ViewSortingLayerID::Default);         // back

#include <string>

namespace orvel::match3::view {

class ViewSortingLayerID {
public:
    static constexpr int Default = 0;
    static int MatchEffect();
    static int UI();
    // The layer's name for an id; "Default" for the default id and for an id without a layer.
    static const std::string& NameOf(int sortingLayerID);
};

} // namespace orvel::match3::view
