#pragma once
// One step cell of the endless gift panel: a free step (its rewards and "Free") or a paid one (its store
// price and contents), locked for every cell but the current step's, with a detail list and an unlock effect.
//
//   cell->Init(&step, /*lockFlag=*/i != 0, [&] { panel.OnBuy(); });
//
// A cell whose step has reward lists of different lengths keeps what it showed. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "ui/framework/UIWidget.h"

#include "PBKxActivityEndlessGift.pb.h"
#include "PBKxPay.pb.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform::ui {
class Animation;
class Text;
} // namespace orvel::platform::ui

namespace orvel::shop::endless {

namespace cfg = ::Orvel::Match3::Config;

class UIEndlessGiftItemWidget : public ui::UIWidget {
public:
    static constexpr std::array<std::string_view, 6> animas = {"ui_endless_gift_item_1_2", "ui_endless_gift_item_2_3",
                                                               "ui_endless_gift_item_3_4", "ui_endless_gift_item_4_5",
                                                               "ui_endless_gift_item_5_6", "ui_endless_gift_item_6_0"};

    static void RegisterType();
    // The rewards a step shows: a paid step's diamonds then its store items with a count, a free step's items.
    static std::vector<std::pair<int32_t, int32_t>> Rewards(const cfg::EndlessGiftItem& item, const cfg::PBKxPay* pay);

    // Shows one pooled copy of `templ` under `list` per reward (count "x{0}"; the big icon for a single one)
    // and hides the rest of the pool.
    static void ShowIcons(std::vector<platform::GameObject*>& pool, platform::GameObject* templ,
                          platform::GameObject* list, const std::vector<std::pair<int32_t, int32_t>>& rewards);

    void Init(const cfg::EndlessGiftItem* item, bool lockFlag, std::function<void()> onBuy);
    // Clip `index` of `animas`; `unlock`: the cell that shows the new current step also runs its unlock effect.
    void PlayAnima(int index, bool unlock);
    void OnItemGetClick();
    void OnDetailButtonClick();

    bool Locked() const { return lockFlag; }
    const cfg::EndlessGiftItem* Item() const { return m_hasItem ? &itemConfig : nullptr; }

protected:
    void InitUIRefs() override;

private:
    platform::Routine PlayUnlockAnima();
    void ClearIcons();

    cfg::EndlessGiftItem itemConfig;
    bool m_hasItem = false;
    std::function<void()> OnBuyAction;
    bool lockFlag = true;
    std::optional<cfg::PBKxPay> payData;
    std::vector<platform::GameObject*> pool;
    bool m_IsInit = false;

    platform::ObjectRef<platform::GameObject> IconList;
    platform::ObjectRef<platform::GameObject> ItemLock;
    platform::ObjectRef<platform::GameObject> DetailRoot;
    platform::ObjectRef<platform::GameObject> Icon;
    platform::ObjectRef<platform::ui::Text> ButtonDesc;
    platform::ObjectRef<platform::GameObject> IconSimple;
    platform::ObjectRef<platform::ui::Text> IconSimpleNum;
    platform::ObjectRef<platform::GameObject> DetailButton;
    platform::ObjectRef<platform::ui::Animation> anima;
    platform::ObjectRef<platform::GameObject> unlockFX;
    platform::ObjectRef<platform::ui::Text> price;
    platform::ObjectRef<platform::ui::Text> acculumateChargeDesc;
};

} // namespace orvel::shop::endless
