#pragma once
// What the UI asks of the request layer without depending on it: whether the device is online and holds a
// session, and the loading announcements of the requests the waiting overlays watch. The composition root
// gives the UI an adapter over the network; without one the device counts as online, without a session, and
// no request is ever announced.
//
//   class NetRequests : public ui::IRequestLayer { ... };   // in the program, over net::Network and net::Http
//   uiManager.Init({.requests = &netRequests, ...});

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::ui {

class IRequestLayer {
public:
    using LoadingHandler = std::function<void(std::string_view url, bool running)>;

    virtual ~IRequestLayer() = default;
    virtual bool IsReachable() const { return true; }
    virtual bool HasUserToken() const { return false; }
    // Reports the starts (true) and ends (false) of requests on `urls` to `handler` until unregistered with
    // the returned id (0: nothing is reported).
    virtual uint64_t RegisterLoading(std::vector<std::string> urls, LoadingHandler handler) {
        (void)urls;
        (void)handler;
        return 0;
    }
    virtual void UnregisterLoading(uint64_t id) { (void)id; }

    // The do-nothing layer, for a program or test without a network.
    static IRequestLayer& None() {
        static IRequestLayer none;
        return none;
    }
};

} // namespace orvel::ui
