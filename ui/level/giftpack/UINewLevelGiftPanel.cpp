/*
 * Shows one store product as a grid of item cells with its texts, and runs its purchase. OnOpen
 * rebuilds the view from ProductToShow: it drops old cells, copies the template into each filled
 * slot, lays out the shown slots and writes the texts. Product, purchase counts, cell filling, the
 * step after showing and the buy click are virtual, so a subclass can replace those steps and keep
 * the flow. m_Purchasing guards the click from the store call until its reply, which may outlive
 * the panel.
 */
#include "ui/level/giftpack/UINewLevelGiftPanel.h"

#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "schema/player/GiftPackRecords.h"
#include "shell/text/ArabicLocale.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/giftpack/GiftPackHost.h"
#include "ui/level/seams/LevelServices.h"

#include "PBKxPay.pb.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::ui::level {

namespace cfg = ::Orvel::Match3::Config;

void UINewLevelGiftPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UINewLevelGiftPanel>("UINewLevelGiftPanel", "UIBase");
}

void UINewLevelGiftPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    for (int i = 0; i < kItemSlots; ++i) {
        itemRoot[static_cast<size_t>(i)] = GetUIRef<platform::GameObject>(fmt::format("itemRoot{}", i));
        // The authored positions must be captured before ArrangeShownSlots moves the slots. The
        // m_IsInit guard matters for this: a second run would record already moved positions as
        // the grid.
        if (platform::GameObject* root = itemRoot[static_cast<size_t>(i)].Get()) {
            if (const auto* rect = root->GetComponent<platform::ui::RectTransform>()) {
                m_SlotPlaces[static_cast<size_t>(i)] = rect->GetAnchoredPosition();
            }
        }
    }
    m_ItemWidget = GetUIRef<platform::GameObject>("ItemWidget");
    m_BuyButton = GetUIRef<platform::ui::Button>("BuyButton");
    m_DiamondLabel = GetUIRef<platform::ui::Text>("DiamondLabel");
    m_PriceLabel = GetUIRef<platform::ui::Text>("PriceLabel");
    m_DiscountLabel = GetUIRef<platform::ui::Text>("DiscountLabel");
    m_Avaliable = GetUIRef<platform::ui::Text>("avaliable");
    m_AccumulateChargeDesc = GetUIRef<platform::ui::Text>("acculumateChargeDesc");
    BindButton("BuyButton", [this] { OnBuyButtonClick(); });
    BindButton("CloseButton", [this] { Close(); });
    BindButton("backBtn", [this] { Close(); });
}

// Destroys the copies this panel instantiated and resets the count. It runs on open as well as on
// close, so opening twice does not stack a second set of cells. A cell whose object is already
// gone is skipped.
void UINewLevelGiftPanel::ClearItems() {
    for (const auto& cell : m_Cells) {
        if (platform::GameObject* object = cell.Get()) {
            platform::Destroy(object);
        }
    }
    m_Cells.clear();
    m_ItemCount = 0;
}

void UINewLevelGiftPanel::ArrangeShownSlots() {
    constexpr int kPerRow = kItemSlots / 2;
    std::vector<platform::ui::RectTransform*> shown;
    for (const auto& root : itemRoot) {
        platform::GameObject* object = root.Get();
        if (object != nullptr && object->IsActiveSelf()) {
            if (auto* rect = object->GetComponent<platform::ui::RectTransform>()) {
                shown.push_back(rect);
            }
        }
    }
    const int count = static_cast<int>(shown.size());
    // Pitch and middle come from the first authored row, slots 0 to 3. With those at x 0, 100, 200
    // and 300, pitch is 100 and middle 150. Five shown slots then give a first row at 0 to 300 and
    // a second row with a single slot at 150.
    const float pitch = m_SlotPlaces[1].x - m_SlotPlaces[0].x;
    const float middle = (m_SlotPlaces[0].x + m_SlotPlaces[kPerRow - 1].x) / 2;
    for (int i = 0; i < count; ++i) {
        const int row = i / kPerRow;
        const int inRow = std::min(kPerRow, count - row * kPerRow);
        // The halving is done in float so that even rows land between authored columns: with pitch
        // 100 and middle 150, two slots sit at 100 and 200, three at 50, 150 and 250.
        const float x = middle + (static_cast<float>(i % kPerRow) - static_cast<float>(inRow - 1) / 2) * pitch;
        // Up to four slots form a single row, placed halfway between the heights of slots 0 and 4;
        // from five on, each row takes the height of its first authored slot.
        const float y = count <= kPerRow ? (m_SlotPlaces[0].y + m_SlotPlaces[kPerRow].y) / 2
                                         : m_SlotPlaces[static_cast<size_t>(row * kPerRow)].y;
        shown[static_cast<size_t>(i)]->SetAnchoredPosition({x, y});
    }
}

void UINewLevelGiftPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    m_Purchasing = false;
    payConfig = ProductToShow();
    ClearItems();
    if (payConfig != nullptr) {
        SetText(m_DiamondLabel, fmt::format("{}", payConfig->diamond()));
        platform::GameObject* templ = m_ItemWidget.Get();
        // PaySlot is asked for slots 1 to 8 while itemRoot is indexed from 0, hence the slot - 1
        // below. Without a template the loop does not run at all, and the texts are still written.
        for (int slot = 1; templ != nullptr && slot <= kItemSlots; ++slot) {
            const schema::config::ItemCount item = schema::config::PaySlot(*payConfig, slot);
            platform::GameObject* parent = itemRoot[static_cast<size_t>(slot - 1)].Get();
            // A slot the product leaves empty is not shown.
            SetActive(itemRoot[static_cast<size_t>(slot - 1)], item.itemId > 0 && item.count > 0);
            if (item.itemId <= 0 || item.count <= 0) {
                continue;
            }
            // A missing slot root does not lose the item: its copy goes beside the template
            // instead.
            platform::GameObject* cell =
                platform::ui::Instantiate(*templ, parent != nullptr ? parent : templ->GetParent());
            if (cell == nullptr) {
                continue;
            }
            // The template is hidden at the end of OnOpen, so a copy made on a later open may
            // start inactive.
            cell->SetActive(true);
            FillCell(*cell, item.itemId, item.count);
            m_Cells.emplace_back(cell);
            ++m_ItemCount;
        }
        // Has to follow the loop, because it collects the roots by their active state. Shown slots
        // close up: if only slots 1 and 3 hold items, they become neighbours in one row.
        ArrangeShownSlots();
        SetText(m_DiscountLabel, schema::config::GetDiscountText(*payConfig, shell::IsArabic()));
        SetText(m_PriceLabel, schema::config::GetPriceInfo(*payConfig));
    } else {
        platform::log::Warning("[UINewLevelGiftPanel] opened without a product: nothing to buy");
    }
    const auto [bought, limit] = Purchases();
    SetText(m_Avaliable, Match3TextOf("UI_NovicePack_Avaliable", bought, limit));
    ShowAccumulateChargeLine(m_AccumulateChargeDesc.Get(), payConfig);
    SetActive(m_ItemWidget, false);
    OnShown();
}

const cfg::PBKxPay* UINewLevelGiftPanel::ProductToShow() const {
    // Casting through the address yields null for a parameter of another type, where a cast of the
    // value would throw. The type must match exactly, so a pointer to non-const PBKxPay also
    // counts as no product. The stored pointer may itself be null.
    const auto* param = std::any_cast<const cfg::PBKxPay*>(&UIBase::Param());
    return param != nullptr ? *param : nullptr;
}

// Without player data the purchases made read as 0, while the limit still comes from the offers
// service.
std::pair<int32_t, int32_t> UINewLevelGiftPanel::Purchases() const {
    const player::PlayerData* player = UIServices::Player();
    const cfg::PBKxPlayer* data = player != nullptr ? player->Data() : nullptr;
    return {data != nullptr ? data->newlevelgiftdata().buyednewleveltimes() : 0,
            LevelServices::Offers().NewLevelGiftLimit()};
}

void UINewLevelGiftPanel::FillCell(platform::GameObject& cell, int32_t itemId, int32_t count) {
    FillGiftItemCell(cell, itemId, count, false);
}

void UINewLevelGiftPanel::OnShown() {
    player::PlayerData* player = UIServices::Player();
    // The mark lives in the player's saved data, so clearing it is followed by a save; without
    // player data both are skipped.
    if (cfg::PBKxPlayer* data = player != nullptr ? player->Data() : nullptr) {
        data->mutable_newlevelgiftdata()->set_newlableshow(false);
        player->Save(false);
    }
}

void UINewLevelGiftPanel::OnClose() {
    ClearItems();
    UIBase::OnClose();
}

void UINewLevelGiftPanel::OnBuyButtonClick() {
    if (payConfig == nullptr || m_Purchasing) {
        return;
    }
    // Set before the store call: if the reply came from within Purchase, setting it afterwards
    // would leave the panel marked as purchasing.
    m_Purchasing = true;
    if (platform::ui::Button* buy = m_BuyButton.Get()) {
        buy->SetInteractable(false);
    }
    // The reply can arrive after the panel is gone. The reference then gives null and the panel's
    // own steps are skipped, but a successful purchase is still counted, which is why the callback
    // must not capture this.
    const platform::ObjectRef<UINewLevelGiftPanel> self(this);
    LevelPanelServices::Store().Purchase(
        payConfig->id(), payConfig->price(), payConfig->product_id(), kPaymentSource, [self](PurchaseResult result) {
            UINewLevelGiftPanel* panel = self.Get();
            if (panel != nullptr) {
                panel->m_Purchasing = false;
                if (platform::ui::Button* buy = panel->m_BuyButton.Get()) {
                    buy->SetInteractable(true);
                }
            }
            // By now Buy is enabled again, so after a failure the panel stays open for another
            // try.
            if (!result.success) {
                return;
            }
            if (panel != nullptr) {
                panel->Close();
            }
            player::PlayerData* player = UIServices::Player();
            cfg::PBKxPlayer* data = player != nullptr ? player->Data() : nullptr;
            // Where the offers service says purchases are counted at the grant, counting here too
            // would use up two of the allowed purchases for one sale.
            if (data != nullptr && !LevelServices::Offers().CountsGiftPurchasesAtGrant()) {
                schema::player::AddNewLevelGiftPurchase(*data);
                player->SaveAndUpload();
            }
        });
}

} // namespace orvel::ui::level
