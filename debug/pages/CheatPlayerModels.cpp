/*
 * Builds sources whose two getters ask the UI services anew at each call, caching nothing.
 */
#include "debug/pages/CheatPlayerModels.h"

#include "ui/framework/seams/UIServices.h"

namespace orvel::debug {

CheatPlayerSources CheatPlayerSources::FromUIServices() {
    return {.player = [] { return ui::UIServices::Player(); }, .configs = [] { return ui::UIServices::Configs(); }};
}

} // namespace orvel::debug
