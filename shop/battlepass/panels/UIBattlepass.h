#pragma once
// The pass's main panel ("UI_BattlePass1" .. "UI_BattlePass10", named by the season's `mainPrefab`): the
// reward track ("RewardStagePanel") and the shop page ("ShopPanel") replace each other inside it.
//
//   manager->Push(pass->ResConfig().mainprefab());
//
// Opening runs the pass's catch-up first; the panel closes itself when the season stops while it is open.
// Main thread only.

#include "platform/core/Subscription.h"
#include "player/Event.h"
#include "ui/framework/UIBase.h"

#include <functional>
#include <string_view>
#include <vector>

namespace orvel::shop::battlepass {

class UIBattlePassMainShop;
class UIBattlePassRewardStage;

class UIBattlepass : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIBattlepass";

    void OnOpen() override;
    void OnClose() override;
    void OnStatusChanged(bool from, bool to);
    void OpenBattlePurchasePage();
    void OpenShopPanel();
    void ShopPanelBack();
    ui::UIManager* PanelManager() const { return Manager(); }
    UIBattlePassRewardStage* Stage();
    UIBattlePassMainShop* Shop();

    std::vector<std::function<void()>> OnClickBuyHighLevelSuccess;

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::Subscription m_statusListener;
};

} // namespace orvel::shop::battlepass
