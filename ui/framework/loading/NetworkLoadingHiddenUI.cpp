/*
 * Keeps an inverted flag per watched address and switches its own object on or off by them. Watch
 * registers with the request layer installed through NetworkLoading, and SetUiLoading stores each
 * reported flag before it decides about the object. The services must be installed before Awake or
 * Watch runs, or no registration is made.
 */
#include "ui/framework/loading/NetworkLoadingHiddenUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "ui/framework/loading/NetworkLoading.h"

#include <algorithm>

namespace orvel::ui {

void NetworkLoadingHiddenUI::RegisterType() {
    platform::ui::ComponentRegistry::Register<NetworkLoadingHiddenUI>("NetworkLoadingHiddenUI");
}

void NetworkLoadingHiddenUI::Awake() {
    Watch(netWorkUrl);
}

void NetworkLoadingHiddenUI::Watch(std::vector<std::string> urls) {
    OnDestroy();
    netWorkUrl = std::move(urls);
    uiLoading.clear();
    for (const std::string& url : netWorkUrl) {
        // The flags start false without touching the object, which keeps its present state until
        // the first report.
        uiLoading.try_emplace(url, false);
    }
    if (IRequestLayer* requests = NetworkLoading::Requests(); requests != nullptr && !netWorkUrl.empty()) {
        // The layer reports "running"; this object keeps "not running".
        m_registration = requests->RegisterLoading(
            netWorkUrl, [ref = platform::ObjectRef<NetworkLoadingHiddenUI>(this)](std::string_view url, bool running) {
                if (NetworkLoadingHiddenUI* self = ref.Get()) {
                    self->SetUiLoading(url, !running);
                }
            });
    }
}

void NetworkLoadingHiddenUI::OnDestroy() {
    if (IRequestLayer* requests = NetworkLoading::Requests(); requests != nullptr && m_registration != 0) {
        requests->UnregisterLoading(m_registration);
    }
    m_registration = 0;
}

void NetworkLoadingHiddenUI::SetUiLoading(std::string_view address, bool flag) {
    auto it = uiLoading.find(address);
    if (it == uiLoading.end()) {
        return;
    }
    it->second = flag;
    // A set flag shows the object at once; a cleared one hides it only when no flag is left set.
    // With a single address, a start gives false and hides it, and the end gives true and shows
    // it.
    if (flag) {
        GetGameObject()->SetActive(true);
    } else if (std::none_of(uiLoading.begin(), uiLoading.end(), [](const auto& entry) { return entry.second; })) {
        // Being inactive does not end the registration, which only Watch and OnDestroy drop, so a
        // later report can switch the object back on.
        GetGameObject()->SetActive(false);
    }
}

} // namespace orvel::ui
