#pragma once
// A named group of renderers inside a view asset, addressed by the sorting rules: the view tuning's
// sorting-order table adds a base order per (sorting key, group name). `SortingGroup` is an optional
// component that sorts a whole sub-tree; the functions below are the one place that reads and writes it.

#include <string>
#include <vector>

namespace orvel::platform {
class Component;
}
namespace orvel::platform::ui {
class WorldRenderer;
}

namespace orvel::match3::view {

struct ViewRender {
    std::string Name;
    std::vector<platform::ui::WorldRenderer*> Renders;
    platform::Component* SortingGroup = nullptr;
};

// Sorting of a sorting-group component; a component that is not one answers 0 and ignores the writes.
int GetSortingGroupOrder(const platform::Component& group);
void SetSortingGroupOrder(platform::Component& group, int order);
void SetSortingGroupLayer(platform::Component& group, const std::string& layerName);

} // namespace orvel::match3::view
