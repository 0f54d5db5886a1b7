#pragma once
// The mall's battle-pass tile (offer type Bp): it advertises the running pass and buys nothing itself.
// "Title" shows the season's `mainTitle` key, "Button" opens the season's purchase panel. The pass is read
// through a seam the battle pass installs (the mall does not know it):
//
//   UIMallBPItemWidget::SetPassPanels([&] { return UIMallBPItemWidget::PassPanels{title, purchasePanel}; });
//
// Without a pass (or a seam) the tile shows no title and its button does nothing. Main thread only.

#include "shop/mall/UIMallItemWidget.h"

#include <functional>
#include <optional>
#include <string>

namespace orvel::ui {
class UIManager;
}

namespace orvel::shop {

class UIMallBPItemWidget : public UIMallItemBase {
public:
    struct PassPanels {
        std::string mainTitle;     // a key of the string table "Match3"
        std::string purchasePanel; // a panel asset name
        ui::UIManager* panels = nullptr;
    };
    // Nothing while no pass runs.
    static void SetPassPanels(std::function<std::optional<PassPanels>()> source);

    void Init(UIKxMall* mall, const cfg::PBKxPay* pay, const cfg::BankGiftPack& offer,
              sdk::EPaymentSource source) override;
    void OnButtonClick();

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::shop
