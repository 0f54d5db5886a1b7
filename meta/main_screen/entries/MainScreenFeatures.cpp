#include "meta/main_screen/entries/MainScreenFeatures.h"

namespace orvel::meta::main_screen {

namespace {
MainScreenFeatures& Installed() {
    static MainScreenFeatures features;
    return features;
}
} // namespace

void MainScreenFeatures::Install(MainScreenFeatures features) {
    Installed() = features;
}

const MainScreenFeatures& MainScreenFeatures::Current() {
    return Installed();
}

} // namespace orvel::meta::main_screen
