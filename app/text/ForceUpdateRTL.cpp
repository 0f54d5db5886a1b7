/*
 * On Start, has the RTLText component update its text; without one, it does nothing.
 */
#include "app/text/ForceUpdateRTL.h"

#include "app/text/RTLText.h"
#include "platform/core/GameObject.h"

namespace orvel::app {

void ForceUpdateRTL::Start() {
    if (auto* text = GetComponent<RTLText>()) {
        text->UpdateText();
    }
}

} // namespace orvel::app
