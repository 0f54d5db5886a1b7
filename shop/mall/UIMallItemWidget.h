#pragma once
// The mall's tiles: UIMallItemBase buys its store product through the shared purchase flow and, after a
// success, closes the mall when it was opened in the middle of another action or rebuilds its list;
// UIMallItemWidget shows a diamond, bank, guild, token or power offer with its contents.
//
//   tile->Init(mall, pay, offer, EPaymentSource::None);    // by the mall, for each tile it places
//   tile->Purchase();                                      // its "Button"
//
// What a purchase records for the mall (the offer's bought count) is kept by the purchase grant itself
// (shop::InstallPurchaseGrantHooks), so an order recovered at the next start counts as well. Main thread only.

#include "platform/core/ObjectRef.h"
#include "sdk/core/SDKTypes.h"
#include "ui/framework/UIWidget.h"

#include "PBBankGiftPacks.pb.h"
#include "PBKxPay.pb.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace orvel::ui {
class UIPropWidet;
}

namespace orvel::shop {

namespace cfg = ::Orvel::Match3::Config;
class UIKxMall;

enum class EMallItemSize { Big = 0, Small = 1 };

class UIMallItemBase : public ui::UIWidget {
public:
    virtual void Init(UIKxMall* mall, const cfg::PBKxPay* pay, const cfg::BankGiftPack& offer,
                      sdk::EPaymentSource source);
    void Purchase();
    // The purchase flow's success callback.
    void OnSuccess();

    const cfg::PBKxPay* PayConfig() const { return m_PayConfig; }

    // Set in the asset.
    EMallItemSize m_Size = EMallItemSize::Big;

    static void RegisterTypes();

protected:
    platform::ObjectRef<UIKxMall> m_UIMall;
    const cfg::PBKxPay* m_PayConfig = nullptr;
    sdk::EPaymentSource m_Source = sdk::EPaymentSource::None;
};

class UIMallItemWidget : public UIMallItemBase {
public:
    using Pack = std::pair<int32_t, int32_t>; // id, count

    void Init(UIKxMall* mall, const cfg::PBKxPay* pay, const cfg::BankGiftPack& offer,
              sdk::EPaymentSource source) override;

    int32_t ShownDiamonds() const { return m_Diamond; }
    const std::vector<Pack>& RecordPacks() const { return m_RecordPacks; }
    const std::vector<Pack>& RecordUnderPacks() const { return m_RecordUnderPacks; }

protected:
    void InitUIRefs() override;

private:
    void InitItemDetail();
    void InitItemUnderDetail();
    void FillPool(const std::vector<Pack>& packs, std::string_view rootName,
                  std::vector<platform::ObjectRef<ui::UIPropWidet>>& pool);

    bool m_IsInit = false;
    int32_t m_Diamond = 0;
    int m_IconSize = 0;
    std::vector<Pack> m_RecordPacks;
    std::vector<Pack> m_RecordUnderPacks;
    std::vector<platform::ObjectRef<ui::UIPropWidet>> m_Pool;
    std::vector<platform::ObjectRef<ui::UIPropWidet>> m_PoolUnder;
};

} // namespace orvel::shop
