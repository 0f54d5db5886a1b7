#pragma once
// Set on an object with an RTLText: fixes the text again when the component starts, for texts set before
// the locale or the switch were known.

#include "platform/core/Component.h"

namespace orvel::shell {

class ForceUpdateRTL : public platform::Component {
protected:
    void Start() override;
};

} // namespace orvel::shell
