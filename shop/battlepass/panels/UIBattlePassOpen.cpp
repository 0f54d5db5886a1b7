#include "shop/battlepass/panels/UIBattlePassOpen.h"

#include "shop/battlepass/Battlepass.h"
#include "shop/battlepass/panels/BattlepassPanels.h"
#include "ui/framework/UIManager.h"

namespace orvel::shop::battlepass {

void UIBattlePassOpen::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("OpenBtn", [this] { OnOpenBtnClick(); });
    BindButton("CloseBtn", [this] { Close(); });
}

void UIBattlePassOpen::OnOpenBtnClick() {
    ui::UIManager* manager = Manager();
    const Battlepass* pass = BattlepassPanels::Pass();
    Close();
    if (manager != nullptr && pass != nullptr) {
        manager->Push(pass->ResConfig().mainprefab());
    }
}

} // namespace orvel::shop::battlepass
