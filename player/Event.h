#pragma once
// A multicast change event: handlers added and removed by the id that Add returns, run synchronously in
// the order they were added.
//
//   EventId id = player.OnDiamondChanged.Add([](int32_t diamonds, int32_t dirty) { ... });
//   player.OnDiamondChanged.Remove(id);     // an unknown or removed id does nothing
//
// A firing runs the handlers that were subscribed when it began: a handler added during a firing first
// runs on the next one, and a handler removed during a firing still runs in that one. A handler may fire
// the event again (nested operations); exceptions from a handler are not caught here. Firing does not
// allocate. Main thread only.
//
// Subscribe is the scoped form of Add: the subscription it returns removes the handler when it goes, and a
// handler whose subscription ended during a firing is not called in the rest of that firing either.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/LifetimeToken.h"
#include "platform/core/Subscription.h"

namespace orvel::player {

using EventId = uint64_t;

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventId Add(Handler handler) {
        auto next = m_handlers ? std::make_shared<List>(*m_handlers) : std::make_shared<List>();
        const EventId id = ++m_lastId;
        next->push_back({id, std::move(handler)});
        m_handlers = std::move(next);
        return id;
    }

    [[nodiscard]] platform::Subscription Subscribe(Handler handler) {
        auto live = std::make_shared<const char>();
        const EventId id = Add([watch = std::weak_ptr<const void>(live), handler = std::move(handler)](Args... args) {
            if (!watch.expired())
                handler(args...);
        });
        return platform::Subscription(
            m_lifetime.Watch(), [this, id] { Remove(id); }, std::move(live));
    }

    void Remove(EventId id) {
        if (!m_handlers) {
            return;
        }
        for (size_t i = 0; i < m_handlers->size(); ++i) {
            if ((*m_handlers)[i].id == id) {
                auto next = std::make_shared<List>(*m_handlers);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                m_handlers = std::move(next);
                return;
            }
        }
    }

    void Invoke(Args... args) const {
        if (!m_handlers) {
            return;
        }
        // The list in force when the firing began stays alive until it ends.
        const std::shared_ptr<const List> current = m_handlers;
        for (const Entry& entry : *current) {
            entry.handler(args...);
        }
    }

    size_t Count() const { return m_handlers ? m_handlers->size() : 0; }

private:
    struct Entry {
        EventId id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> m_handlers;
    EventId m_lastId = 0;
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::player
