/*
 * Draws one step of the chain in a cell and passes presses back to its owner. Init copies the step
 * and, for a paid one, its product row, then picks the price or the free label and shows the
 * rewards either as pooled icons or as one picture with a detail button. Rewards turns a step into
 * id and count pairs for the icons, the picture's amount and the tooltip, so they agree. The
 * tooltip is built later from the copies Init kept.
 */
#include "shop/endless/UIEndlessGiftItemWidget.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Text.h"
#include "schema/config/ShopTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/TooltipManager.h"
#include "ui/framework/widgets/UIPropWidet.h"
#include "ui/level/giftpack/GiftPackHost.h"

#include <fmt/format.h>

namespace orvel::shop::endless {

namespace {

using ui::SetActive;
constexpr int kPaySlots = 9;
// The item id under which a product's diamond amount is listed among the rewards.
constexpr int32_t kDiamond = 11;

shell::EIconSize SizeFor(size_t rewards) {
    return rewards == 1 ? shell::EIconSize::Size190 : shell::EIconSize::Default;
}

} // namespace

void UIEndlessGiftItemWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIEndlessGiftItemWidget>("UIEndlessGiftItemWidget", "UIWidget");
}

// A paid step without its product row gives an empty list. For example, 200 diamonds, slot 1
// holding item 5 once and the other slots at count 0 give {11, 200}, {5, 1}. The diamond entry is
// added whatever its amount, so it counts when callers test for a single reward.
std::vector<std::pair<int32_t, int32_t>> UIEndlessGiftItemWidget::Rewards(const cfg::EndlessGiftItem& item,
                                                                          const cfg::PBKxPay* pay) {
    std::vector<std::pair<int32_t, int32_t>> rewards;
    if (item.pay_id() != 0) {
        if (pay == nullptr) {
            return rewards;
        }
        rewards.emplace_back(kDiamond, pay->diamond());
        // Product slots are numbered from 1, so the loop includes kPaySlots.
        for (int slot = 1; slot <= kPaySlots; ++slot) {
            const schema::config::ItemCount content = schema::config::PaySlot(*pay, slot);
            if (content.count != 0) {
                rewards.emplace_back(content.itemId, content.count);
            }
        }
        return rewards;
    }
    // Stops at the shorter list: three types with two counts give two rewards. The panel's strip
    // calls this without comparing the lengths first.
    for (int i = 0; i < item.itemtype_size() && i < item.itemnum_size(); ++i) {
        rewards.emplace_back(item.itemtype(i), item.itemnum(i));
    }
    return rewards;
}

void UIEndlessGiftItemWidget::InitUIRefs() {
    // Init runs this on every redraw, so the guard keeps lookups and button bindings to one round.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    IconList = GetUIRef<platform::GameObject>("IconList");
    ItemLock = GetUIRef<platform::GameObject>("ItemLock");
    DetailRoot = GetUIRef<platform::GameObject>("DetailRoot");
    Icon = GetUIRef<platform::GameObject>("Icon");
    ButtonDesc = GetUIRef<platform::ui::Text>("ButtonDesc");
    IconSimple = GetUIRef<platform::GameObject>("IconSimple");
    IconSimpleNum = GetUIRef<platform::ui::Text>("IconSimpleNum");
    DetailButton = GetUIRef<platform::GameObject>("DetailButton");
    anima = GetUIRef<platform::ui::Animation>("anima");
    unlockFX = GetUIRef<platform::GameObject>("unlockFX");
    price = GetUIRef<platform::ui::Text>("price");
    acculumateChargeDesc = GetUIRef<platform::ui::Text>("acculumateChargeDesc");
    BindButton("ItemGet", [this] { OnItemGetClick(); });
    BindButton("DetailButton", [this] { OnDetailButtonClick(); });
    SetActive(Icon, false);
}

void UIEndlessGiftItemWidget::ShowIcons(std::vector<platform::GameObject*>& pool, platform::GameObject* templ,
                                        platform::GameObject* list,
                                        const std::vector<std::pair<int32_t, int32_t>>& rewards) {
    // Hiding everything first lets the pool grow without shrinking: going from three rewards to
    // one leaves two copies hidden for later use.
    for (platform::GameObject* icon : pool) {
        icon->SetActive(false);
    }
    for (size_t i = 0; i < rewards.size() && templ != nullptr && list != nullptr; ++i) {
        // The pool is extended only when the index reaches its end: with two copies and three
        // rewards, two are reused and one is made. A failed copy ends the loop, so pool[i] below
        // stays in range.
        if (i == pool.size()) {
            platform::GameObject* copy = platform::ui::Instantiate(*templ, list);
            if (copy == nullptr) {
                break;
            }
            pool.push_back(copy);
        }
        pool[i]->SetActive(true);
        if (auto* prop = pool[i]->GetComponent<ui::UIPropWidet>()) {
            prop->RefreshUI(rewards[i].first, fmt::format("x{}", rewards[i].second), nullptr, SizeFor(rewards.size()));
        }
    }
}

void UIEndlessGiftItemWidget::ClearIcons() {
    for (platform::GameObject* icon : pool) {
        icon->SetActive(false);
    }
}

void UIEndlessGiftItemWidget::Init(const cfg::EndlessGiftItem* item, bool locked, std::function<void()> onBuy) {
    InitUIRefs();
    OnBuyAction = std::move(onBuy);
    lockFlag = locked;
    if (item == nullptr) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    // Copied because OnDetailButtonClick needs the step long after this call, when the caller's
    // pointer may no longer hold.
    itemConfig = *item;
    m_hasItem = true;
    if (item->itemtype_size() != item->itemnum_size()) {
        return;
    }
    ClearIcons();
    SetActive(ItemLock, lockFlag);
    // Cells are reused for other steps, so the last product must go: payData also decides the
    // reward list and the accumulated purchase line below.
    payData.reset();
    if (item->pay_id() != 0) {
        shell::ConfigManager* configs = ui::UIServices::Configs();
        const auto* pays = configs != nullptr ? configs->Get<cfg::PBKxPays>() : nullptr;
        if (const cfg::PBKxPay* row = pays != nullptr ? schema::config::FindPay(*pays, item->pay_id()) : nullptr) {
            payData = *row;
        }
        // A paid step whose product row is not found shows an empty price.
        ui::SetText(price, payData ? schema::config::GetPriceInfo(*payData) : std::string());
        SetActive(price, true);
        SetActive(ButtonDesc, false);
    } else {
        ui::SetKey(ButtonDesc, "UI_Free2");
        SetActive(ButtonDesc, true);
        SetActive(price, false);
    }
    const std::vector<std::pair<int32_t, int32_t>> rewards = Rewards(*item, payData ? &*payData : nullptr);
    // Without a picture name the rewards appear as separate icons. Each branch sets both displays,
    // since the cell's previous step may have used the other one.
    if (item->rewardres().empty()) {
        SetActive(IconSimple, false);
        SetActive(DetailButton, false);
        ShowIcons(pool, Icon.Get(), IconList.Get(), rewards);
        SetActive(IconList, true);
    } else {
        SetActive(IconSimple, true);
        if (auto* loader = IconSimple.Get() != nullptr ? IconSimple.Get()->GetComponent<ui::SpriteLoader>() : nullptr) {
            loader->Load("Item_190/" + item->rewardres());
        }
        SetActive(IconList, false);
        // Several rewards get the detail button, exactly one gets its amount on the picture, and
        // an empty list gets neither.
        SetActive(DetailButton, rewards.size() > 1);
        SetActive(IconSimpleNum, rewards.size() == 1);
        if (rewards.size() == 1) {
            ui::SetText(IconSimpleNum, std::to_string(rewards.front().second));
        }
    }
    // Shown for a paid step only while the accumulated purchase counts; hidden again for a free one.
    if (platform::ui::Text* line = acculumateChargeDesc.Get()) {
        if (payData) {
            ui::level::ShowAccumulateChargeLine(line, &*payData);
        } else {
            SetActive(line->GetGameObject(), false);
        }
    }
}

// An index outside `animas` does nothing at all, while a clip missing from the animation skips
// only the clip and still runs the unlock effect.
void UIEndlessGiftItemWidget::PlayAnima(int index, bool unlock) {
    if (index < 0 || index >= static_cast<int>(animas.size())) {
        return;
    }
    if (platform::ui::Animation* clips = anima.Get(); clips != nullptr && clips->GetClip(animas[index]) != nullptr) {
        clips->Play(animas[index]);
    }
    if (unlock) {
        StartRoutine(PlayUnlockAnima());
    }
}

platform::Routine UIEndlessGiftItemWidget::PlayUnlockAnima() {
    // The panel starts cell 0 at 0.5 seconds, so the effect appears near 2 seconds, about when the
    // redraw unlocks the cell. It hides again 3 seconds later.
    co_await platform::Seconds{1.5};
    SetActive(unlockFX, true);
    co_await platform::Seconds{3.0};
    SetActive(unlockFX, false);
}

void UIEndlessGiftItemWidget::OnItemGetClick() {
    // Locked cells swallow the press here, so the owner's callback only ever acts for an open
    // cell.
    if (lockFlag || !OnBuyAction) {
        return;
    }
    OnBuyAction();
}

void UIEndlessGiftItemWidget::OnDetailButtonClick() {
    ui::TooltipManager* tooltips = ui::TooltipManager::Instance();
    if (!m_hasItem || tooltips == nullptr) {
        return;
    }
    std::vector<int> ids;
    std::vector<int> nums;
    for (const auto& [id, count] : Rewards(itemConfig, payData ? &*payData : nullptr)) {
        ids.push_back(id);
        nums.push_back(count);
    }
    // Counted before the lists are moved into the call below, which leaves them unspecified.
    const int entries = static_cast<int>(ids.size());
    // Short lists get a larger offset: one entry gives 50 + 2 × 40 = 130, two give 90, three or
    // more give 50.
    const int offsetW = entries <= 2 ? 50 + (3 - entries) * 40 : 50;
    tooltips->DisplayTooltip(std::move(ids), std::move(nums), DetailRoot.Get(), 3, offsetW, 110, 0, 1.0f, "");
}

} // namespace orvel::shop::endless
