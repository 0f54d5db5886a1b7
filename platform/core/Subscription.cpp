/*
 * Runs a stored remover at most once, on Reset, on destruction or when another subscription is
 * moved in, and only while the event still exists.
 */
#include "platform/core/Subscription.h"

#include <utility>

namespace orvel::platform {

Subscription::Subscription(std::weak_ptr<const void> event, Remover remove, std::shared_ptr<const void> held)
    : m_event(std::move(event)), m_remove(std::move(remove)), m_held(std::move(held)) {}

Subscription::Subscription(Subscription&& other) noexcept
    : m_event(std::move(other.m_event)), m_remove(std::move(other.m_remove)), m_held(std::move(other.m_held)) {
    // A moved-from std::function may still hold its target; without this the source could remove
    // the handler too.
    other.m_remove = nullptr;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        m_event = std::move(other.m_event);
        m_remove = std::move(other.m_remove);
        m_held = std::move(other.m_held);
        other.m_remove = nullptr;
    }
    return *this;
}

Subscription::~Subscription() {
    Reset();
}

void Subscription::Reset() {
    // Taken out first: the removal may destroy what the handler captured, and may end up here again.
    Remover remove = std::move(m_remove);
    m_remove = nullptr;
    std::shared_ptr<const void> held = std::move(m_held);
    // The locked pointer keeps the event alive during the removal; the held object is let go only
    // afterwards.
    const auto event = std::exchange(m_event, {}).lock();
    if (event && remove)
        remove();
}

} // namespace orvel::platform
