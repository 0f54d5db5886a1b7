#pragma once
// The mall's returning-player suit tile: one suit of the pair on offer now (MakeupReturnGiftPackController),
// with its rarity, themes, how many of its pieces the player has, and the buy button until all are had.
//
//   tile->Init(mall, pay, offer, source);   // by the mall, with the product of the pair's slot
//   tile->InitSuit(0);                      // the slot among the suit tiles shown
//
// Main thread only.

#include "shop/mall/UIMallItemWidget.h"

#include <cstdint>
#include <string>

namespace orvel::shop {

class UIMallSuitItemWidget : public UIMallItemBase {
public:
    // What the suit's detail panel is opened with.
    static constexpr std::string_view kSuitDescKey = "UI_MakeupReturnGiftPack_tips";

    void Init(UIKxMall* mall, const cfg::PBKxPay* pay, const cfg::BankGiftPack& offer,
              sdk::EPaymentSource source) override;
    void InitSuit(int index);
    void OnSearchButtonClick();

    int32_t SuitId() const { return m_SuitId; }
    // "{owned}/{total}" of the suit's pieces.
    std::string ItemText() const;
    bool Obtained() const;

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    int32_t m_SuitId = 0;
};

} // namespace orvel::shop
