/*
 * Binds the one close button; m_IsInit makes a repeated call do nothing.
 */
#include "meta/makeup/suits/CloseOnlyPanel.h"

namespace orvel::meta::makeup::suits {

void CloseOnlyPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton(m_CloseButton, [this] { Close(); });
}

} // namespace orvel::meta::makeup::suits
