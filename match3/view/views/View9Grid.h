#pragma once
// Views that redraw when chips of an id appear or vanish around them (nine-grid borders, linked pieces)
// listen on a container, by default the view controller. Notifications are batched: a chip id that changed
// several times in a frame notifies its listeners once, in the controller's update.

#include "match3/engine/core/interface/ActionParam.h"
#include "match3/engine/core/util/Math.h"

#include <cstdint>

namespace orvel::match3::view {

class IView9GridListener {
public:
    virtual ~IView9GridListener() = default;
    virtual void OnChanged() = 0;
};

class IView9GridContainer {
public:
    virtual ~IView9GridContainer() = default;
    // The same listener may be added twice; RemoveListener removes its first occurrence.
    virtual void AddListener(uint32_t chipId, IView9GridListener* listener) = 0;
    virtual void RemoveListener(uint32_t chipId, IView9GridListener* listener) = 0;
    // The first registered chip view of that id on that cell; false with every field 0 when none.
    virtual bool TryGetChipInfo(uint32_t chipId, int2 pos, ChipInfo& chipInfo) const = 0;
    virtual bool HasChip(uint32_t chipId, int2 pos) const = 0;
};

} // namespace orvel::match3::view
