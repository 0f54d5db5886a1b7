#pragma once
// Providers registered by id, one registry per provider type: a caller asks the provider in front under an
// id and keeps its own lists of ids as data.
//
//   class ShopEntries : public ProviderRegistry<IShopEntry> {};
//   m_registration = ShopEntries::Register(kDailyDeal, m_entry);   // until it ends
//   if (IShopEntry* deal = ShopEntries::Find(kDailyDeal)) { ... }   // Get: the defaults when none
//
// A later registration under the same id stands in front of the earlier one until it ends. Main thread
// only; a provider outlives its registration, and an id outlives it too (a constant).

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::ui {

template <class Provider> class ProviderRegistry {
public:
    // Removes its provider when it ends (or is assigned over); empty when default-made or moved from.
    class Registration {
    public:
        Registration() = default;
        Registration(std::string_view id, Provider& provider) : m_id(id), m_provider(&provider) {
            Registry()[id].push_back(&provider);
        }
        ~Registration() { End(); }
        Registration(Registration&& other) noexcept
            : m_id(other.m_id), m_provider(std::exchange(other.m_provider, nullptr)) {}
        Registration& operator=(Registration&& other) noexcept {
            if (this != &other) {
                End();
                m_id = other.m_id;
                m_provider = std::exchange(other.m_provider, nullptr);
            }
            return *this;
        }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        void End() {
            if (m_provider == nullptr) {
                return;
            }
            auto& registry = Registry();
            if (auto found = registry.find(m_id); found != registry.end()) {
                std::vector<Provider*>& providers = found->second;
                // The last match: a provider registered twice under one id ends its latest registration first.
                if (auto it = std::find(providers.rbegin(), providers.rend(), m_provider); it != providers.rend()) {
                    providers.erase(std::next(it).base());
                }
                if (providers.empty()) {
                    registry.erase(found);
                }
            }
            m_provider = nullptr;
        }

        std::string_view m_id;
        Provider* m_provider = nullptr;
    };

    [[nodiscard]] static Registration Register(std::string_view id, Provider& provider) {
        return Registration(id, provider);
    }
    // The provider in front under `id`; null when none is registered.
    static Provider* Find(std::string_view id) {
        auto& registry = Registry();
        const auto found = registry.find(id);
        return found != registry.end() && !found->second.empty() ? found->second.back() : nullptr;
    }
    // The provider in front under `id`, or the provider type's defaults.
    static Provider& Get(std::string_view id) {
        static Provider defaults;
        Provider* provider = Find(id);
        return provider != nullptr ? *provider : defaults;
    }
    // Drops every registration (tests); the registrations still held end quietly.
    static void Reset() { Registry().clear(); }

private:
    // Per id, the registered providers, the one in front last.
    static std::map<std::string_view, std::vector<Provider*>, std::less<>>& Registry() {
        static std::map<std::string_view, std::vector<Provider*>, std::less<>> registry;
        return registry;
    }
};

} // namespace orvel::ui
