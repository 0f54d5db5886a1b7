#pragma once
// The waiting indicator of a screen: shown while a request on one of its addresses runs; when requests run
// longer than 5 s it asks for the offline notice (every frame until they end; the manager shows it once).
//
//   NetworkLoading::Install({.requests = &netRequests, .openOffline = [&] { ui.OpenOffline(true); }});
//   auto* loading = screen->AddComponent<NetworkLoading>();
//   loading->indicator = spinner;
//   loading->Watch({"brindle/entergame"});
//
// The count-down runs once per frame while any watched request runs, however many there are. Without
// installed services nothing is ever reported. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "ui/framework/IRequestLayer.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}

namespace orvel::ui {

struct NetworkLoadingServices {
    IRequestLayer* requests = nullptr;
    std::function<void()> openOffline{};
};

class NetworkLoading : public platform::Component {
public:
    static constexpr float kLoadingTime = 5.0f;

    static void Install(NetworkLoadingServices services);
    // The installed request layer; null when none is.
    static IRequestLayer* Requests();
    // Registers "NetworkLoading" (its addresses and indicator are set by the screen that holds it).
    static void RegisterType();

    // Watches these addresses (instead of the ones before), none running.
    void Watch(std::vector<std::string> urls);

    // A request on `address` starts (true) or ends (false).
    void SetUrlLoading(std::string_view address, bool running);
    bool IsAnyRunning() const;
    float Timer() const { return _timer; }

    std::vector<std::string> netWorkUrl;
    platform::ObjectRef<platform::GameObject> indicator;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowIndicator(bool show);

    std::map<std::string, bool, std::less<>> urlLoading;
    float _loadingTime = kLoadingTime;
    float _timer = kLoadingTime;
    uint64_t m_registration = 0;
};

} // namespace orvel::ui
