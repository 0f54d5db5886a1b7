#pragma once
// The board view as the engine's view module: the program installs it once, and every level's runner
// creates its view tuning (shared, built once) and its ViewController through it.
//
//   static Match3ViewModule viewModule;
//   Match3::ViewModule = &viewModule;       // before the first level is built
//
// View assets come through Match3::AssetSource, like the engine's tuning assets.

#include "match3/engine/core/interface/BoardView.h"

namespace orvel::match3::view {

class Match3ViewModule final : public IBoardViewModule {
public:
    // Registers the view's prefab component types (once per process).
    Match3ViewModule();
    std::unique_ptr<IViewConfig> CreateConfig(IConfigProvider& configProvider) override;
    std::unique_ptr<IBoardView> CreateView() override;
};

} // namespace orvel::match3::view
