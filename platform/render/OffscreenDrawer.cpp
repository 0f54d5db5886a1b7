#include "platform/render/OffscreenDrawer.h"

namespace orvel::platform::render {
namespace {

OffscreenDrawer* s_current = nullptr;

} // namespace

OffscreenDrawer* OffscreenDrawer::Current() {
    return s_current;
}

OffscreenStep OffscreenDrawer::DrawOffscreenStep(OffscreenSteps& steps, size_t /*pixelBudget*/,
                                                 std::span<uint32_t> out) {
    const bool drawn = DrawOffscreen(steps.list, steps.frameWidth, steps.frameHeight, steps.clear, steps.area, out);
    steps.next = steps.list.Size();
    return drawn ? OffscreenStep::Done : OffscreenStep::Failed;
}

void OffscreenDrawer::SetCurrent(OffscreenDrawer* drawer) {
    s_current = drawer;
}

} // namespace orvel::platform::render
