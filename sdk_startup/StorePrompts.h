#pragma once
// What the store flow shows on screen: the waiting overlay while the store sheet is up, the tips of its
// outcomes and the reward pop-up of orders resumed from an earlier run. The SDK draws nothing itself; the program
// installs an implementation over its panels.
//
//   class PanelStorePrompts final : public sdk_startup::IStorePrompts { ... };   // over the panel manager
//   analytics.InstallStore(pays, network, &prompts, factories);
//
// Without one the overlay is skipped, the tips are logged and resumed orders show nothing. Main thread only.

#include "platform/core/Task.h"

#include <string_view>
#include <vector>

namespace Orvel::Match3::Config {
class PBKxPay;
}

namespace orvel::sdk_startup {

class IStorePrompts {
public:
    virtual ~IStorePrompts() = default;
    // Opens the waiting overlay ("UI_PayLoading"); completes once it is up (or could not open).
    virtual platform::Task<void> OpenPayLoading() = 0;
    virtual void ClosePayLoading() = 0;
    // A tip of the store's outcome: the text of `key` with its "{0}" replaced by `argument`.
    virtual void ShowTip(std::string_view key, std::string_view argument) = 0;
    // Orders paid in an earlier run and granted now.
    virtual void OnResumeOrder(const std::vector<::Orvel::Match3::Config::PBKxPay>& pays) = 0;
};

} // namespace orvel::sdk_startup
