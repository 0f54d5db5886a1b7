/*
 * Makes the object's RTLText write its text again when it starts.
 */
#include "app/ForceUpdateRTL.h"

#include "app/RTLText.h"
#include "platform/core/GameObject.h"

namespace orvel::app {

void ForceUpdateRTL::Start() {
    if (auto* text = GetComponent<RTLText>()) {
        text->UpdateText();
    }
}

} // namespace orvel::app
