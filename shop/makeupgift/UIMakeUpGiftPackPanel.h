#pragma once
// The make-up gift pack panel ("UI_MakeupGiftPackPanel" and its themed variants; each pack opens the one
// its `metagift_prefab` names): the current pack's extra items, then its suit's pieces, the suit's title,
// rarity and themes, and its price; "buy" runs the store purchase road, after which the next pack's panel
// opens when one is left.
//
//   ui.Push(gifts->GetCurrentGiftConfig()->metagift_prefab());
//
// A bought pack shows "bought" and ignores the buy press. The purchase's grant marks the pack bought (the
// purchase grant hook, in the grant's save), so the order also counts when it is recovered at the next
// start. Children bound by name: "makeupitem", "buy", "bought", "closeButton", "closeEmptyButton", "price",
// "ThemeIconWidget", optional "acculumateChargeDesc" and "discountLabel". Registered as
// "UIMakeUpGiftPackPanel" (base "UIBase"). Main thread only.

#include "platform/core/Routine.h"
#include "ui/framework/UIBase.h"

#include "PBKxPay.pb.h"
#include "PBKxTask.pb.h"
#include "PBMetaPackGiftID.pb.h"

#include <string>

#include <string_view>

namespace orvel::platform::ui {
class Image;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::shop::makeupgift {

namespace cfg = ::Orvel::Match3::Config;

class MakeUpGiftController;

class UIMakeUpGiftPackPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIMakeUpGiftPackPanel";

    static void RegisterType();
    // The player state's controller, or null.
    static MakeUpGiftController* Controller();
    // Pushes the current pack's panel on `panels` when all is not taken and a pack is current.
    static void PopNewPage(ui::UIManager& panels);

    void OnOpen() override;
    void RefreshBoughtState();
    void OnbuyClick();
    void OncloseButtonClick();
    bool WaittingPurchaseCallback() const { return m_Waitting; }
    const cfg::PBMetaPackGiftID* GiftPackConfig() const { return giftPackConfig; }

    // --- authored in the asset ---
    platform::ObjectRef<platform::ui::Text> suitTitle;
    platform::ObjectRef<platform::ui::Image> rarityIcon;
    // Optional: the suit item's picture.
    platform::ObjectRef<ui::SpriteLoader> suitIcon;
    std::string rarityPrefix = "Makeup/SquareLv";
    int32_t rarityCount = 4;

protected:
    void InitUIRefs() override;

private:
    void InitGiftPackExtraData();
    void InitSuitGiftPack(const cfg::PBKxMakeUpSuit& suit);
    class MakeUpGiftPackItem* NewCell();
    platform::Routine Buy();

    bool m_IsInit = false;
    bool m_Waitting = false;
    const cfg::PBMetaPackGiftID* giftPackConfig = nullptr;
    const cfg::PBKxPay* payData = nullptr;
};

} // namespace orvel::shop::makeupgift
