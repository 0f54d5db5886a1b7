/*
 * Answers the two buttons of the season's opening panel. Both close it and then run the level's
 * success quit; the open button goes on to push the season's main panel.
 */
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
    BindButton("CloseBtn", [this] { OnCloseBtnClick(); });
}

void UIBattlePassOpen::OnOpenBtnClick() {
    // Manager and pass are fetched before Close, and Push comes last, over the closed panel.
    ui::UIManager* manager = Manager();
    const Battlepass* pass = BattlepassPanels::Pass();
    Close();
    BattlepassPanels::RunLevelSuccessQuit("");
    if (manager != nullptr && pass != nullptr) {
        manager->Push(pass->ResConfig().mainprefab());
    }
}

void UIBattlePassOpen::OnCloseBtnClick() {
    Close();
    BattlepassPanels::RunLevelSuccessQuit("");
}

} // namespace orvel::shop::battlepass
