#pragma once
// An event with listeners, as controls expose them (Button::OnClick, Toggle::OnValueChanged):
//
//   ListenerId id = button->OnClick().AddListener([this] { Close(); });
//   button->OnClick().RemoveListener(id);
//
// Listeners run in the order they were added. A listener may add or remove listeners (itself included)
// while the event runs: added ones run from the next invocation, removed ones are not called again.
// Subscribe is the scoped form of AddListener: the subscription it returns removes the listener when it goes.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/LifetimeToken.h"
#include "platform/core/Subscription.h"

namespace orvel::platform::ui {

using ListenerId = uint64_t;

template <class... Args> class UIEvent {
public:
    ListenerId AddListener(std::function<void(Args...)> listener) {
        m_entries.push_back({++m_lastId, std::move(listener)});
        return m_lastId;
    }

    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> listener) {
        const ListenerId id = AddListener(std::move(listener));
        return Subscription(m_lifetime.Watch(), [this, id] { RemoveListener(id); });
    }

    void RemoveListener(ListenerId id) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->id == id) {
                if (m_depth > 0) {
                    it->listener = nullptr;
                } else {
                    m_entries.erase(it);
                }
                return;
            }
        }
    }

    void RemoveAllListeners() {
        if (m_depth > 0) {
            for (auto& entry : m_entries) {
                entry.listener = nullptr;
            }
        } else {
            m_entries.clear();
        }
    }

    void Invoke(Args... args) {
        ++m_depth;
        const size_t count = m_entries.size();
        for (size_t i = 0; i < count && i < m_entries.size(); ++i) {
            if (m_entries[i].listener) {
                auto listener = m_entries[i].listener; // the vector may grow while it runs
                listener(args...);
            }
        }
        if (--m_depth == 0) {
            std::erase_if(m_entries, [](const Entry& e) { return !e.listener; });
        }
    }

    size_t ListenerCount() const { return m_entries.size(); }

private:
    struct Entry {
        ListenerId id;
        std::function<void(Args...)> listener;
    };
    std::vector<Entry> m_entries;
    ListenerId m_lastId = 0;
    int m_depth = 0;
    LifetimeToken m_lifetime;
};

} // namespace orvel::platform::ui
