/*
 * Tells registered components when a request on one of their paths starts or ends. NetworkLoading
 * is the entry point: it passes the flag as it is to the overlays, then inverted to the UI objects
 * that hide. Both lists hold bare pointers, so a component must unregister before it is destroyed.
 */
#include "net/NetworkLoading.h"

#include <algorithm>

namespace orvel::net {
namespace {

// Compares by address alone; the path lists play no part in what counts as a duplicate.
template <class Entries, class Component> bool Contains(const Entries& entries, Component* component) {
    return std::any_of(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == component; });
}

// A null or unknown component matches no entry and leaves the list as it was.
template <class Entries, class Component> void Erase(Entries& entries, Component* component) {
    std::erase_if(entries, [&](const auto& entry) { return entry.first == component; });
}

bool Lists(const std::vector<std::string>& urls, std::string_view url) {
    return std::find(urls.begin(), urls.end(), url) != urls.end();
}

} // namespace

void NetworkLoadingRegistry::RegisterNetworkLoading(std::vector<std::string> urlList, INetworkLoading* networkLoading) {
    if (networkLoading != nullptr && !Contains(m_loading, networkLoading))
        m_loading.emplace_back(networkLoading, std::move(urlList));
}

void NetworkLoadingRegistry::UnRegisterNetworkLoading(INetworkLoading* networkLoading) {
    Erase(m_loading, networkLoading);
}

void NetworkLoadingRegistry::RegisterNetworkLoadingHiddenUI(std::vector<std::string> urlList,
                                                            INetworkLoadingHiddenUI* ui) {
    if (ui != nullptr && !Contains(m_hidden, ui))
        m_hidden.emplace_back(ui, std::move(urlList));
}

void NetworkLoadingRegistry::UnRegisterNetworkLoadingHiddenUI(INetworkLoadingHiddenUI* ui) {
    Erase(m_hidden, ui);
}

void NetworkLoadingRegistry::NetworkLoading(std::string_view url, bool isLoading) {
    if (m_loading.empty())
        return;
    // A start sends SetUrlLoading(url, true) and then SetUiLoading(url, false); an end sends the
    // opposite values.
    FindUrlLoading(url, isLoading);
    FindUrlLoadingHiddenUI(url, !isLoading);
}

void NetworkLoadingRegistry::FindUrlLoading(std::string_view url, bool isActive) {
    const auto entries = m_loading; // a component may unregister from its call
    for (const auto& [component, urls] : entries)
        if (Lists(urls, url))
            component->SetUrlLoading(url, isActive);
}

// Walks a copy, as FindUrlLoading does, so that a component can unregister during its call without
// invalidating the loop.
void NetworkLoadingRegistry::FindUrlLoadingHiddenUI(std::string_view url, bool isActive) {
    const auto entries = m_hidden;
    for (const auto& [component, urls] : entries)
        if (Lists(urls, url))
            component->SetUiLoading(url, isActive);
}

} // namespace orvel::net
