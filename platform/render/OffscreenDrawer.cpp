#include "platform/render/OffscreenDrawer.h"

namespace orvel::platform::render {
namespace {

OffscreenDrawer* s_current = nullptr;

} // namespace

OffscreenDrawer* OffscreenDrawer::Current() {
    return s_current;
}

void OffscreenDrawer::SetCurrent(OffscreenDrawer* drawer) {
    s_current = drawer;
}

} // namespace orvel::platform::render
