/*
 * Keeps a stack of providers for each id and answers with the one on top. A Registration pushes
 * its provider when built and takes it out when it ends, in whatever order registrations end, so
 * an earlier provider comes back to the front once the later ones are gone. All lookups and
 * registrations share one map that owns neither the providers nor the id texts.
 */
#include "ui/level/events/LevelEventProviders.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace orvel::ui::level {

namespace {

// Per id, the registered providers, the one in front last.
std::map<std::string_view, std::vector<ILevelEventProvider*>, std::less<>>& Registry() {
    // Built on first use, so code that registers during static initialization finds it ready. The
    // keys are views: the text of an id must live as long as its entry.
    static std::map<std::string_view, std::vector<ILevelEventProvider*>, std::less<>> registry;
    return registry;
}

} // namespace

LevelEventProviders::Registration::Registration(std::string_view id, ILevelEventProvider& provider)
    : m_id(id), m_provider(&provider) {
    Registry()[id].push_back(&provider);
}

LevelEventProviders::Registration::~Registration() {
    End();
}

// The source is left with a null provider, so its destructor removes nothing and the entry ends
// once, with the new owner.
LevelEventProviders::Registration::Registration(Registration&& other) noexcept
    : m_id(other.m_id), m_provider(std::exchange(other.m_provider, nullptr)) {}

LevelEventProviders::Registration& LevelEventProviders::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // The old entry must go before the members are overwritten, as they are the only record of
        // what to remove.
        End();
        m_id = other.m_id;
        m_provider = std::exchange(other.m_provider, nullptr);
    }
    return *this;
}

void LevelEventProviders::Registration::End() {
    if (m_provider == nullptr) {
        return;
    }
    auto& registry = Registry();
    if (auto found = registry.find(m_id); found != registry.end()) {
        std::vector<ILevelEventProvider*>& providers = found->second;
        // The last match: a provider registered twice under one id ends its latest registration first.
        if (auto it = std::find(providers.rbegin(), providers.rend(), m_provider); it != providers.rend()) {
            // A reverse iterator's base() lies one element further on, hence the step. With [A, B,
            // A] and provider A, the element at index 2 is erased and [A, B] remains.
            providers.erase(std::next(it).base());
        }
        if (providers.empty()) {
            registry.erase(found);
        }
    }
    // Makes a second End() do nothing. After Reset() the lookup above finds no entry and only this
    // line takes effect.
    m_provider = nullptr;
}

LevelEventProviders::Registration LevelEventProviders::Register(std::string_view id, ILevelEventProvider& provider) {
    return Registration(id, provider);
}

ILevelEventProvider* LevelEventProviders::Find(std::string_view id) {
    auto& registry = Registry();
    const auto found = registry.find(id);
    return found != registry.end() && !found->second.empty() ? found->second.back() : nullptr;
}

ILevelEventProvider& LevelEventProviders::Get(std::string_view id) {
    // One shared object answers for all unregistered ids, so it must stay without state.
    static ILevelEventProvider closed;
    ILevelEventProvider* provider = Find(id);
    return provider != nullptr ? *provider : closed;
}

void LevelEventProviders::Reset() {
    Registry().clear();
}

} // namespace orvel::ui::level
