#pragma once
// Keeps a panel's paid buttons deaf for a moment after a result closes, so that the tap that closed the
// result, or a second tap of a double tap, never buys what appeared under the finger.
//
//   guard.Arm(GetTime());                                        // the result closed, the buttons come back
//   BindButton("tenBtn", guard.Guarded(*this, [this] { OnTenClick(); }));   // a paid button
//
// It reads the engine's real (unscaled) time, so a paused or slowed game still waits the full quiet time,
// and fixed-step runs count it in frames. A guard never armed refuses nothing.

#include "platform/core/Time.h"

#include <functional>
#include <optional>

namespace orvel::platform {
class Component;
}

namespace orvel::ui {

class PaidTapGuard {
public:
    // Real seconds after a result closes during which paid buttons take no tap.
    static constexpr double kQuietSeconds = 0.5;

    void Arm(const platform::Time& time);
    // True during the quiet time after the last Arm, the frame of the Arm included.
    bool Refuses(const platform::Time& time) const;
    // `action`, run only when the guard does not refuse at the time of `host` (the panel that owns the guard
    // and outlives the returned action, as its buttons' actions do).
    std::function<void()> Guarded(const platform::Component& host, std::function<void()> action) const;

private:
    std::optional<double> m_armedAt;
};

} // namespace orvel::ui
