#pragma once
// Makes the world renderers under an object sort as one unit: against everything else they take the
// group's sorting layer and order (and the group object's depth and scene place); among themselves they
// keep their own layers and orders. A chip view raised above the board raises all its parts at once.
//
//   auto* group = chip->AddComponent<SortingGroup>();
//   group->SetSortingOrder(10001);
//
// The outermost enabled group of an object decides; a nested group's renderers sort inside the outer one
// by their own values.

#include "platform/core/Component.h"

#include <string>

namespace orvel::platform::ui {

class SortingGroup : public Component {
public:
    const std::string& GetSortingLayerName() const { return m_sortingLayer; }
    void SetSortingLayerName(std::string name) { m_sortingLayer = std::move(name); }
    int GetSortingLayerValue() const;
    int GetSortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

private:
    std::string m_sortingLayer = "Default";
    int m_sortingOrder = 0;
};

} // namespace orvel::platform::ui
