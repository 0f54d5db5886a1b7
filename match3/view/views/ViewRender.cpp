#include "match3/view/views/ViewRender.h"

#include "platform/core/Component.h"

namespace orvel::match3::view {

// No sorting-group component exists on the platform yet: prefabs name none, so nothing is sorted here.
int GetSortingGroupOrder(const platform::Component&) {
    return 0;
}

void SetSortingGroupOrder(platform::Component&, int) {}

void SetSortingGroupLayer(platform::Component&, const std::string&) {}

} // namespace orvel::match3::view
