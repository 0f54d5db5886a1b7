#pragma once
// A subscription to an event, ended by its destructor (or Reset): the scoped form of an event's Add and
// Remove. Move-only; a default one subscribes to nothing.
//
//   platform::Subscription m_diamonds = player.OnDiamondChanged.Subscribe([this](int32_t d, int32_t) { ... });
//
// The event hands out a watch of its own lifetime with the subscription: once the event is gone, ending
// the subscription does nothing. Ending it while the event runs keeps the handler from being called again,
// in that run too. Declare the member after everything its handler uses, so that it goes first.

#include <functional>
#include <memory>

namespace orvel::platform {

class Subscription {
public:
    using Remover = std::function<void()>;

    Subscription() = default;
    // `remove` takes the handler off the event that `event` watches; `held` (optional) is kept while
    // subscribed and let go when the subscription ends (events whose handler watches it).
    Subscription(std::weak_ptr<const void> event, Remover remove, std::shared_ptr<const void> held = nullptr);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    // Ends the subscription now; a second Reset, or one after the event went, does nothing.
    void Reset();
    // Subscribed to an event that still lives.
    bool Active() const { return m_remove && !m_event.expired(); }

private:
    std::weak_ptr<const void> m_event;
    Remover m_remove;
    std::shared_ptr<const void> m_held;
};

} // namespace orvel::platform
