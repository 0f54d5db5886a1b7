/*
 * Keeps the current drawer in a context slot, null until SetCurrent stores one, and gives drawers
 * a default stepped draw that hands the whole list to DrawOffscreen in one call.
 */
#include "platform/render/OffscreenDrawer.h"

#include "platform/core/Context.h"

namespace orvel::platform::render {
namespace {

struct OffscreenDrawerSeam {
    OffscreenDrawer* current = nullptr;
};

} // namespace

OffscreenDrawer* OffscreenDrawer::Current() {
    return ContextSlot<OffscreenDrawerSeam>().current;
}

OffscreenStep OffscreenDrawer::DrawOffscreenStep(OffscreenSteps& steps, size_t /*pixelBudget*/,
                                                 std::span<uint32_t> out) {
    const bool drawn = DrawOffscreen(steps.list, steps.frameWidth, steps.frameHeight, steps.clear, steps.area, out);
    // Runs after a failed draw too, so only the returned step tells success from failure.
    steps.next = steps.list.Size();
    return drawn ? OffscreenStep::Done : OffscreenStep::Failed;
}

void OffscreenDrawer::SetCurrent(OffscreenDrawer* drawer) {
    ContextSlot<OffscreenDrawerSeam>().current = drawer;
}

} // namespace orvel::platform::render
