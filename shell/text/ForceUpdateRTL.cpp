/*
 * Calls UpdateText once at start; without an RTLText on the object nothing happens.
 */
#include "shell/text/ForceUpdateRTL.h"

#include "platform/core/GameObject.h"
#include "shell/text/RTLText.h"

namespace orvel::shell {

void ForceUpdateRTL::Start() {
    if (auto* text = GetComponent<RTLText>()) {
        text->UpdateText();
    }
}

} // namespace orvel::shell
