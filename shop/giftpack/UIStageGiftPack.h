#pragma once
// The staged gift pack's panel "UI_Ladder_GiftBag": the current stage's background ("StageGiftPack/" + the
// stage row's `gift_pic_variant`) behind the product's diamonds and items, the stage's discount and
// description and the price. Purchase asks the store directly (payment source StageGiftPack); a success shows
// the rewards in the pop-up, in the panel's order (diamonds first), and closes the panel (the ladder moves
// at the purchase grant); a failure shows the store's failure text. The panel closes itself when the stage
// closes.
//
//   UIStageGiftPack::OpenGiftPack(manager);     // from the ladder icon and the home gift icon
//
// One opening at a time; a stage without a product or background opens nothing. Opened by name without a
// parameter (the debug opening) it shows the stage on offer, else the ladder's first rung. Main thread only.

#include "ui/framework/UIBase.h"

#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "player/Event.h"
#include "shop/giftpack/StageGiftPackCtr.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::shop::giftpack {

class UIStageGiftPack : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIStageGiftPack";
    static constexpr std::string_view kBackgroundFolder = "StageGiftPack/";

    struct OpenParam {
        platform::ObjectRef<platform::GameObject> bg;
        StageGiftPackCtr::UnionStageGiftPackPayCfg packCfg;
    };
    struct RecordCurrentPacks {
        int32_t Id = 0;
        int32_t Num = 0;
        bool operator==(const RecordCurrentPacks&) const = default;
    };

    // Loads the current stage's background and opens the panel over it.
    static void OpenGiftPack(ui::UIManager& manager);
    static bool IsLoadding() { return s_IsLoadding; }

    void OnOpen() override;
    void OnClose() override;
    void RefreshUI(const ::Orvel::Match3::Config::StageGiftPack& stage, const ::Orvel::Match3::Config::PBKxPay& pay);
    void AddProp(int32_t id, int32_t num);
    void OnPurchaseClick();

    const std::vector<RecordCurrentPacks>& RecordPacks() const { return m_RecordPacks; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void Unsubscribe();

    static bool s_IsLoadding;
    bool m_IsInit = false;
    bool m_Purchasing = false;
    const ::Orvel::Match3::Config::PBKxPay* pay = nullptr;
    std::vector<RecordCurrentPacks> m_RecordPacks;
    platform::ObjectRef<platform::GameObject> m_PropProto;
    platform::ObjectRef<platform::GameObject> m_BGRoot;
    platform::ObjectRef<platform::GameObject> m_Background;
    platform::ObjectRef<platform::ui::Text> m_Discount;
    platform::ObjectRef<platform::ui::Text> m_Description;
    platform::ObjectRef<platform::ui::Text> m_Price;
    StageGiftPackCtr* m_Subscribed = nullptr;
    platform::Subscription m_Subscription;
};

} // namespace orvel::shop::giftpack
