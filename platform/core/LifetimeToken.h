#pragma once
// The lifetime of an object, for the callbacks it hands out: a reply, a deferred call or an event handler
// wrapped by Guard runs only while the token lives, and is dropped (not run) once its owner is gone.
//
//   class Panel {
//       void Load() { m_client.Fetch(m_lifetime.Guard([this](Reply reply) { Show(reply); })); }
//       platform::LifetimeToken m_lifetime; // the last member: it goes first
//   };
//
// An owner whose token is not its last member calls Reset() first in its destructor.
//
// A copy or an assignment of an owner starts a lifetime of its own: callbacks watch one object, not its
// copies. Main thread only (a guarded call must run where the owner is destroyed).

#include <memory>
#include <utility>

namespace orvel::platform {

class LifetimeToken {
public:
    LifetimeToken();
    LifetimeToken(const LifetimeToken&);
    LifetimeToken& operator=(const LifetimeToken&) { return *this; }
    ~LifetimeToken() = default;

    // A weak watch of the current lifetime: expired once the token is destroyed or Reset.
    std::weak_ptr<const void> Watch() const { return m_state; }

    // `callback` wrapped to run only while the current lifetime lasts; afterwards a call does nothing.
    template <class F> auto Guard(F callback) const {
        return [watch = Watch(), callback = std::move(callback)](auto&&... args) mutable {
            if (!watch.expired())
                callback(std::forward<decltype(args)>(args)...);
        };
    }

    // Ends the current lifetime (the callbacks guarded so far are dropped) and starts a new one.
    void Reset();

private:
    std::shared_ptr<const char> m_state;
};

} // namespace orvel::platform
