#pragma once
// Hides its object while a request on one of its addresses runs, and shows it again as soon as a watched
// request ends. The request layer reports to it only while some NetworkLoading is registered.
//
//   auto* hidden = button->AddComponent<NetworkLoadingHiddenUI>();
//   hidden->Watch({"brindle/user/praise"});
//
// Its flags are "not running" flags, as the request layer reports them: false when a request starts, true
// when it ends. Uses the services installed with NetworkLoading::Install. Main thread only.

#include "platform/core/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::ui {

class NetworkLoadingHiddenUI : public platform::Component {
public:
    // Registers "NetworkLoadingHiddenUI" (its addresses are set by the screen that holds it).
    static void RegisterType();

    void Watch(std::vector<std::string> urls);
    void SetUiLoading(std::string_view address, bool flag);

    std::vector<std::string> netWorkUrl;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, bool, std::less<>> uiLoading;
    uint64_t m_registration = 0;
};

} // namespace orvel::ui
