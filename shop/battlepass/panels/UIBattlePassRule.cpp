/*
 * Closes the rules panel from its exit button, which is bound only once.
 */
#include "shop/battlepass/panels/UIBattlePassRule.h"

namespace orvel::shop::battlepass {

void UIBattlePassRule::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("ExitButton", [this] { Close(); });
}

} // namespace orvel::shop::battlepass
