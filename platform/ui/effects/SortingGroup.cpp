/*
 * Looks the sorting layer's value up by name on every call, caching nothing.
 */
#include "platform/ui/effects/SortingGroup.h"

#include "platform/ui/scene/SortingLayers.h"

namespace orvel::platform::ui {

int SortingGroup::GetSortingLayerValue() const {
    return SortingLayers::ValueOf(m_sortingLayer);
}

} // namespace orvel::platform::ui
