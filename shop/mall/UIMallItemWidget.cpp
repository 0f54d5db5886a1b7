/*
 * Fills a mall tile from its pay row and offer and carries its purchase through. UIKxMall clones a
 * tile and calls Init, which keeps the pay row, sets the texts and pictures and fills two pools of
 * reward cells. A press runs Purchase, which hands the pay row to the purchase flow; on success
 * OnSuccess saves the player and then closes the mall or has it rebuild its list. That rebuild
 * destroys the tiles, so the tile is held by a reference that may be empty when the flow answers.
 */
#include "shop/mall/UIMallItemWidget.h"

#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "schema/player/GiftPackRecords.h"
#include "shell/text/ArabicLocale.h"
#include "shop/mall/UIKxMall.h"
#include "shop/mall/UIMallBPItemWidget.h"
#include "shop/mall/UIMallSuitItemWidget.h"
#include "shop/purchase/SDKPurchaseProcess.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/UIPropWidet.h"
#include "ui/level/giftpack/GiftPackHost.h"

#include <fmt/format.h>

#include <cmath>

namespace orvel::shop {

namespace log = platform::log;
using platform::ObjectRef;
using platform::ui::Text;
using ui::SetActive;
using ui::SetKey;
using ui::SetText;

namespace {

// Pairs ids with counts by position and stops at the shorter list: ids 5, 7, 9 with counts 1, 2
// give (5, 1) and (7, 2), and the 9 is dropped.
std::vector<UIMallItemWidget::Pack> Pairs(const google::protobuf::RepeatedField<int32_t>& ids,
                                          const google::protobuf::RepeatedField<int32_t>& counts) {
    std::vector<UIMallItemWidget::Pack> packs;
    for (int i = 0; i < ids.size() && i < counts.size(); ++i) {
        packs.emplace_back(ids[i], counts[i]);
    }
    return packs;
}

} // namespace

void UIMallItemBase::RegisterTypes() {
    using platform::ui::ComponentRegistry;
    // Shared by the tile types so that each asset can set m_Size, which decides whether the mall
    // puts the tile in a row. A value other than 1 reads as Big.
    const auto size = [](auto& builder) {
        builder.template Enum<int>(
            "m_Size", [](const auto& tile) { return static_cast<int>(tile.m_Size); },
            [](auto& tile, int value) { tile.m_Size = value == 1 ? EMallItemSize::Small : EMallItemSize::Big; },
            {{"Big", 0}, {"Small", 1}});
    };
    auto base = ComponentRegistry::Register<UIMallItemBase>("UIMallItemBase", "UIWidget");
    size(base);
    auto widget = ComponentRegistry::Register<UIMallItemWidget>("UIMallItemWidget", "UIWidget");
    size(widget);
    UIMallSuitItemWidget::RegisterType();
    UIMallBPItemWidget::RegisterType();
}

// The offer is not kept, only read by the subclasses during their Init. The pay row is kept as a
// plain pointer and used at the press, so it has to outlive the tile.
void UIMallItemBase::Init(UIKxMall* mall, const cfg::PBKxPay* pay, const cfg::BankGiftPack&,
                          sdk::EPaymentSource source) {
    m_UIMall = ObjectRef<UIKxMall>(mall);
    m_PayConfig = pay;
    m_Source = source;
}

void UIMallItemBase::Purchase() {
    // Covers a tile set up without a pay row and a row without a product to order; the press then
    // does nothing.
    if (m_PayConfig == nullptr || m_PayConfig->product_id().empty()) {
        return;
    }
    if (!ui::GameLogic::HasFlow(typeid(SDKPurchaseProcess))) {
        log::Error("[UIKxMall] no purchase flow: pay {} is not bought", m_PayConfig->id());
        return;
    }
    // The offline notice is the flow's own first step.
    ObjectRef<UIMallItemBase> self(this);
    ui::GameLogic::GetFlow<SDKPurchaseProcess>().Execute(
        *m_PayConfig, m_Source,
        [self] {
            // The list may have been rebuilt while the purchase ran. The reference is then empty
            // and the callback does nothing, where a captured "this" would dangle.
            if (UIMallItemBase* tile = self.Get()) {
                tile->OnSuccess();
            }
        },
        {}, true, false, std::nullopt, false);
}

void UIMallItemBase::OnSuccess() {
    // The bought count is already in the save: the purchase's grant recorded it.
    if (player::PlayerData* player = ui::UIServices::Player()) {
        player->SaveAndUpload();
    }
    UIKxMall* mall = m_UIMall.Get();
    ui::UIManager* manager = mall != nullptr ? mall->PanelManager() : nullptr;
    // A mall opened from a payment source closes after the purchase, so the player returns to
    // where the need arose. With source None it stays open and goes on to the refresh.
    if (m_Source != sdk::EPaymentSource::None && manager != nullptr && manager->UIStackContains<UIKxMall>()) {
        mall->Close();
        return;
    }
    if (mall != nullptr) {
        // Has to be the last step: the refresh destroys this very tile along with the others.
        mall->RefreshUI();
    }
}

void UIMallItemWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("Button", [this] { Purchase(); });
}

// The pools are filled last, since they read the packs and the icon size set on the way. Without a
// pay row, Init stops after the reset and the tile keeps its template's look.
void UIMallItemWidget::Init(UIKxMall* mall, const cfg::PBKxPay* pay, const cfg::BankGiftPack& offer,
                            sdk::EPaymentSource source) {
    UIMallItemBase::Init(mall, pay, offer, source);
    InitUIRefs();
    m_RecordPacks.clear();
    m_RecordUnderPacks.clear();
    m_Diamond = pay != nullptr ? pay->diamond() : 0;
    m_IconSize = 0;
    if (pay == nullptr) {
        return;
    }
    const auto text = [this](std::string_view name) { return ObjectRef<Text>(GetUIRef<Text>(name)); };
    // A listed object, or the object of a listed component.
    const auto object = [this](std::string_view name) -> platform::GameObject* {
        // GetUIRef looks up by type, so a name listed as a component is not found as an object;
        // the second lookup covers that case.
        if (auto* found = GetUIRef<platform::GameObject>(name)) {
            return found;
        }
        auto* component = GetUIRef<platform::Component>(name);
        return component != nullptr ? component->GetGameObject() : nullptr;
    };

    if (offer.zone3content().empty()) {
        SetActive(object("LineImage"), false);
    }
    const player::PlayerData* player = ui::UIServices::Player();
    const cfg::PBKxPlayer* save = player != nullptr ? player->Data() : nullptr;
    const schema::config::BankEntryCount count =
        schema::config::StandardEntryCount(offer, *pay, save != nullptr && save->has_bankgiftpack(),
                                           save != nullptr && schema::player::IsDoubleDiamondsDue(*save));
    // Runs after the zone 3 test above and overrides it for this pay type: the line then depends
    // on the doubling alone, even when zone 3 is empty.
    if (pay->type() == cfg::EPayType_Mall) {
        SetActive(object("BaseJewelNum"), count.doubled);
        SetActive(object("BaseImage"), count.doubled);
        SetActive(object("LineImage"), count.doubled);
        if (count.doubled) {
            SetText(text("BaseJewelNum"), fmt::format("{}", pay->diamond()));
        }
    }
    // With a count of 60 and doubling due, the tile shows 120, while "BaseJewelNum" shows the pay
    // row's own diamonds.
    m_Diamond = count.doubled ? count.count * 2 : count.count;
    if (platform::GameObject* badge = object("discount")) {
        // The discount is a fraction, so it is compared with a small tolerance; a value of
        // practically zero hides the badge.
        const bool shown = std::fabs(pay->discount()) > 1e-6f;
        SetActive(badge, shown);
        if (shown) {
            SetText(text("discountLable"), schema::config::GetDiscountText(*pay, shell::IsArabic()));
        }
    }
    const ObjectRef<Text> jewels = text("JewelNum");
    SetText(jewels,
            offer.type() == cfg::EBankGiftType_BankGift ? fmt::format("x{}", m_Diamond) : fmt::format("{}", m_Diamond));
    // An offer without diamonds hides the label's parent as well, so nothing around the number is
    // left standing alone.
    if (Text* label = jewels.Get()) {
        SetActive(label->GetGameObject(), m_Diamond != 0);
        SetActive(label->GetGameObject()->GetParent(), m_Diamond != 0);
    }
    if (auto* extra = GetUIRef<ui::UIPropWidet>("ExtraReward")) {
        // Both lists must have an entry before index 0 is read. Only the first pair of the zone is
        // shown.
        SetActive(extra->GetGameObject(), !offer.zone4content().empty() && !offer.zone4num().empty());
        if (!offer.zone4content().empty() && !offer.zone4num().empty()) {
            extra->RefreshUI(offer.zone4content(0), fmt::format("{}", offer.zone4num(0)), nullptr);
        }
    }
    SetText(text("Price"), schema::config::GetPriceInfo(*pay));
    // An empty picture name loads nothing, so the tile keeps the picture authored in its template.
    const auto picture = [this](std::string_view name, const std::string& sprite) {
        if (auto* loader = GetUIRef<ui::SpriteLoader>(name); loader != nullptr && !sprite.empty()) {
            loader->Load(std::string(UIKxMall::kArtFolder) + sprite);
        }
    };
    picture("ItemBg", offer.backpic());
    picture("ItemTitleBg", offer.lablepic());
    picture("ItemGift", offer.goodspic());
    if (!offer.goodsname().empty()) {
        SetKey(text("ItemTitleName"), offer.goodsname());
    }
    m_RecordPacks = Pairs(offer.zone2content(), offer.zone2num());
    // Applies to both pools, as FillPool reads m_IconSize for each cell; it must be set before
    // they are filled. Other offers keep the 0 set at the top.
    if (offer.type() == cfg::EBankGiftType_GuildGift1 || offer.type() == cfg::EBankGiftType_GuildGift2) {
        m_IconSize = static_cast<int>(shell::EIconSize::Size90);
    }
    m_RecordUnderPacks = Pairs(offer.zone3content(), offer.zone3num());
    if (auto* mate = GetUIRef<ui::UIPropWidet>("Teammate")) {
        const bool shown = !offer.zone5content().empty() && !offer.zone5num().empty();
        SetActive(mate->GetGameObject(), shown);
        if (shown) {
            mate->RefreshUI(offer.zone5content(0), fmt::format("{}", offer.zone5num(0)), nullptr);
        }
    }
    ui::level::ShowAccumulateChargeLine(GetUIRef<Text>("acculumateChargeDesc"), pay);
    InitItemDetail();
    InitItemUnderDetail();
    if (auto* animator = GetUIRef<platform::ui::Animator>("Animator")) {
        animator->Update(0.0f);
    }
}

// Takes the cell at the same index from the pool, or clones "ItemSimple" when there is none, so a
// repeated call reuses the live cells. Without the template or the named root it adds nothing.
void UIMallItemWidget::FillPool(const std::vector<Pack>& packs, std::string_view rootName,
                                std::vector<ObjectRef<ui::UIPropWidet>>& pool) {
    auto* templ = GetUIRef<ui::UIPropWidet>("ItemSimple");
    auto* root = GetUIRef<platform::GameObject>(rootName);
    if (templ == nullptr || root == nullptr) {
        return;
    }
    SetActive(templ->GetGameObject(), false);
    for (size_t i = 0; i < packs.size(); ++i) {
        ui::UIPropWidet* cell = i < pool.size() ? pool[i].Get() : nullptr;
        if (cell == nullptr) {
            platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), root);
            cell = copy != nullptr ? copy->GetComponent<ui::UIPropWidet>() : nullptr;
            if (cell == nullptr) {
                // A failed clone costs only its own pack; the remaining packs are still shown.
                continue;
            }
            pool.emplace_back(cell);
        }
        // The template was hidden above, so a fresh clone is hidden as well until this call.
        SetActive(cell->GetGameObject(), true);
        cell->RefreshUI(packs[i].first, fmt::format("x{}", packs[i].second), nullptr,
                        static_cast<shell::EIconSize>(m_IconSize));
    }
}

void UIMallItemWidget::InitItemDetail() {
    FillPool(m_RecordPacks, "ItemDetail", m_Pool);
}

// Both lists clone the same template but need a pool each: with a shared one, the second list
// would take over the cells already shown under "ItemDetail".
void UIMallItemWidget::InitItemUnderDetail() {
    FillPool(m_RecordUnderPacks, "ItemDetailUnder", m_PoolUnder);
}

} // namespace orvel::shop
