/*
 * Holds the installed feature pointers in a context slot that Install writes and Current reads.
 */
#include "meta/main_screen/entries/MainScreenFeatures.h"

#include "platform/core/Context.h"

namespace orvel::meta::main_screen {

namespace {
struct MainScreenFeaturesSeam {
    MainScreenFeatures features;
};
} // namespace

// Replaces the whole set, so a pointer left out of `features` becomes null.
void MainScreenFeatures::Install(MainScreenFeatures features) {
    platform::ContextSlot<MainScreenFeaturesSeam>().features = features;
}

const MainScreenFeatures& MainScreenFeatures::Current() {
    return platform::ContextSlot<MainScreenFeaturesSeam>().features;
}

} // namespace orvel::meta::main_screen
