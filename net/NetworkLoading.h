#pragma once
// The network-loading indicators: overlays that show, and UI objects that hide, while a request on one of
// their paths is in flight. The components register themselves with their list of paths when they are
// created and unregister when they are destroyed; the registry only points at them in between.
//
//   loading.RegisterNetworkLoading({"brindle/entergame"}, &overlay);
//   loading.NetworkLoading("brindle/entergame", true);   // overlay shows; hidden-UI objects of the path hide
//
// Paths match by exact text. While no overlay is registered, announcements change nothing (the hidden-UI
// objects included). Main thread only.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::net {

class INetworkLoading {
public:
    virtual ~INetworkLoading() = default;
    virtual void SetUrlLoading(std::string_view url, bool isActive) = 0;
};

class INetworkLoadingHiddenUI {
public:
    virtual ~INetworkLoadingHiddenUI() = default;
    virtual void SetUiLoading(std::string_view url, bool isActive) = 0;
};

class NetworkLoadingRegistry {
public:
    // A component already registered keeps its first list.
    void RegisterNetworkLoading(std::vector<std::string> urlList, INetworkLoading* networkLoading);
    void UnRegisterNetworkLoading(INetworkLoading* networkLoading);
    void RegisterNetworkLoadingHiddenUI(std::vector<std::string> urlList, INetworkLoadingHiddenUI* ui);
    void UnRegisterNetworkLoadingHiddenUI(INetworkLoadingHiddenUI* ui);

    // The request on `url` starts (true) or ends (false).
    void NetworkLoading(std::string_view url, bool isLoading);
    void FindUrlLoading(std::string_view url, bool isActive);
    void FindUrlLoadingHiddenUI(std::string_view url, bool isActive);

private:
    template <class Component> using Entries = std::vector<std::pair<Component*, std::vector<std::string>>>;

    Entries<INetworkLoading> m_loading;        // in registration order
    Entries<INetworkLoadingHiddenUI> m_hidden; // in registration order
};

} // namespace orvel::net
