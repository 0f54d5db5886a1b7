#include "match3/view/core/Match3ViewModule.h"

#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/views/ViewConfig.h"
#include "platform/ui/scene/SortingLayers.h"

namespace orvel::match3::view {

Match3ViewModule::Match3ViewModule() {
    ViewConfig::RegisterTypes();
    // Views flying over the board and the interface draw on layers of their own, above the default one.
    std::vector<std::string> layers = platform::ui::SortingLayers::Names();
    for (const char* name : {"MatchEffect", "UI"}) {
        if (!platform::ui::SortingLayers::Exists(name)) {
            layers.emplace_back(name);
        }
    }
    platform::ui::SortingLayers::Define(std::move(layers));
}

std::unique_ptr<IViewConfig> Match3ViewModule::CreateConfig(IConfigProvider& configProvider) {
    return std::make_unique<Match3ViewConfig>(configProvider);
}

std::unique_ptr<IBoardView> Match3ViewModule::CreateView() {
    return std::make_unique<ViewController>();
}

} // namespace orvel::match3::view
