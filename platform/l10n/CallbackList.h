#pragma once
// A list of callbacks for the change events of this folder (locale selected, variable set).
//
// A callback may subscribe or unsubscribe (itself or another) while the list is being invoked: callbacks
// added during an invocation run from the next one, removed ones are not called again. Copies of an owner
// start with no subscribers of their own: a subscriber watches one object, not its copies. Subscribe is the
// scoped form of Add: the subscription it returns removes the callback when it goes.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/LifetimeToken.h"
#include "platform/core/Subscription.h"

namespace orvel::platform::l10n {

using SubscriptionId = uint64_t;

template <class... Args> class CallbackList {
public:
    CallbackList() = default;
    CallbackList(const CallbackList&) {}
    CallbackList& operator=(const CallbackList&) { return *this; }

    SubscriptionId Add(std::function<void(Args...)> callback) {
        m_entries.push_back({++m_lastId, std::move(callback)});
        return m_lastId;
    }

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> callback) {
        const SubscriptionId id = Add(std::move(callback));
        return Subscription(m_lifetime.Watch(), [this, id] { Remove(id); });
    }

    void Remove(SubscriptionId id) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->id != id)
                continue;
            if (m_depth > 0)
                it->callback = nullptr; // swept after the invocation
            else
                m_entries.erase(it);
            return;
        }
    }

    void Invoke(Args... args) {
        ++m_depth;
        size_t count = m_entries.size();
        for (size_t i = 0; i < count && i < m_entries.size(); ++i)
            if (m_entries[i].callback) {
                auto callback = m_entries[i].callback; // the entry may move while it runs
                callback(args...);
            }
        if (--m_depth == 0)
            std::erase_if(m_entries, [](const Entry& e) { return !e.callback; });
    }

    size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        SubscriptionId id;
        std::function<void(Args...)> callback;
    };
    std::vector<Entry> m_entries;
    SubscriptionId m_lastId = 0;
    int m_depth = 0;
    LifetimeToken m_lifetime;
};

} // namespace orvel::platform::l10n
