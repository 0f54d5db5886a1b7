/*
 * Turns the request layer's start and end reports into an indicator and a time-out. Watch builds
 * one flag per address and registers a callback; SetUrlLoading keeps the flags, switches the
 * indicator and rewinds the timer, and Update counts down while a flag is set. The services sit in
 * a context slot that Install must fill before Awake or Watch runs, as neither registers later by
 * itself.
 */
#include "ui/framework/loading/NetworkLoading.h"

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/prefab/ComponentRegistry.h"

#include <algorithm>

namespace orvel::ui {

namespace {

struct NetworkLoadingServicesSeam {
    NetworkLoadingServices value;
};
NetworkLoadingServices& Services() {
    return platform::ContextSlot<NetworkLoadingServicesSeam>().value;
}

} // namespace

void NetworkLoading::Install(NetworkLoadingServices services) {
    Services() = std::move(services);
}

IRequestLayer* NetworkLoading::Requests() {
    return Services().requests;
}

void NetworkLoading::RegisterType() {
    platform::ui::ComponentRegistry::Register<NetworkLoading>("NetworkLoading");
}

void NetworkLoading::Awake() {
    Watch(netWorkUrl);
}

void NetworkLoading::Watch(std::vector<std::string> urls) {
    // The earlier registration ends first: m_registration holds a single id, and the old addresses
    // must stop reporting.
    OnDestroy();
    netWorkUrl = std::move(urls);
    _timer = _loadingTime;
    urlLoading.clear();
    for (const std::string& url : netWorkUrl) {
        urlLoading.try_emplace(url, false);
    }
    if (IRequestLayer* requests = Requests(); requests != nullptr && !netWorkUrl.empty()) {
        // The callback holds an ObjectRef instead of a plain pointer, so a report that arrives
        // after the component is gone finds null and does nothing.
        m_registration = requests->RegisterLoading(
            netWorkUrl, [ref = platform::ObjectRef<NetworkLoading>(this)](std::string_view url, bool running) {
                if (NetworkLoading* self = ref.Get()) {
                    self->SetUrlLoading(url, running);
                }
            });
    }
}

void NetworkLoading::OnDestroy() {
    if (IRequestLayer* requests = Requests(); requests != nullptr && m_registration != 0) {
        requests->UnregisterLoading(m_registration);
    }
    // Zero means "not registered", so Watch can call this before anything was registered.
    m_registration = 0;
}

bool NetworkLoading::IsAnyRunning() const {
    return std::any_of(urlLoading.begin(), urlLoading.end(), [](const auto& entry) { return entry.second; });
}

void NetworkLoading::SetUrlLoading(std::string_view address, bool running) {
    auto it = urlLoading.find(address);
    if (it == urlLoading.end()) {
        return;
    }
    it->second = running;
    if (running) {
        ShowIndicator(true);
        // Each start rewinds the one shared timer: with A started at 0 s and B at 3 s, the wait
        // counts from 3 s.
        _timer = _loadingTime;
    } else if (!IsAnyRunning()) {
        ShowIndicator(false);
    }
}

void NetworkLoading::Update() {
    // Once per frame while any watched request runs.
    if (!IsAnyRunning()) {
        return;
    }
    // With frames of 0.5 s the timer goes from 5.0 to 0.0 in ten frames, to -0.5 in the eleventh,
    // and the twelfth is the first to ask for the notice.
    if (_timer >= 0.0f) {
        _timer -= static_cast<float>(GetTime().DeltaTime());
    } else if (Services().openOffline) {
        Services().openOffline();
    }
}

void NetworkLoading::ShowIndicator(bool show) {
    if (platform::GameObject* object = indicator.Get()) {
        object->SetActive(show);
    }
}

} // namespace orvel::ui
