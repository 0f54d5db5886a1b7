#include "match3/view/core/Match3ViewModule.h"

#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/views/ViewConfig.h"

namespace orvel::match3::view {

Match3ViewModule::Match3ViewModule() {
    ViewConfig::RegisterTypes();
}

std::unique_ptr<IViewConfig> Match3ViewModule::CreateConfig(IConfigProvider& configProvider) {
    return std::make_unique<Match3ViewConfig>(configProvider);
}

std::unique_ptr<IBoardView> Match3ViewModule::CreateView() {
    return std::make_unique<ViewController>();
}

} // namespace orvel::match3::view
