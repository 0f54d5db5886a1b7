/*
 * Turns the config tables and the player's save into the mall's tiles. OnOpen reads the payment
 * source from the parameter and hides the tile templates; RefreshUI then clears the list, gathers
 * the player's state, lets BuildBankShopList choose the entries and clones a template for each.
 * The templates have to be hidden first, because a refresh destroys the active children of
 * "Layout" and leaves only inactive ones. Tiles hold a reference to the panel and call RefreshUI
 * or Close on it after a purchase. m_ShowMore outlives a refresh, so a lifted limit stays lifted.
 */
#include "shop/mall/UIKxMall.h"

#include "platform/core/Log.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "schema/player/GiftPackRecords.h"
#include "shell/config/ConfigManager.h"
#include "shop/mall/UIMallItemWidget.h"
#include "shop/mall/UIMallSuitItemWidget.h"
#include "shop/packs/MakeupReturnGiftPackController.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/seams/UIServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace orvel::shop {

namespace log = platform::log;
using ui::SetActive;

namespace {
// The gap between two small tiles of a row (the row template's spacing).
constexpr float kRowSpacing = 20.0f;
} // namespace

void UIKxMall::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<UIKxMall>("UIKxMall", "UIBase");
    UIMallItemBase::RegisterTypes();
}

// OnActive runs OnOpen again, so without the flag each return to the panel would bind both buttons
// once more.
void UIKxMall::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseButton", [this] { OnCloseButtonClick(); });
    BindButton("MoreButton", [this] { OnMoreButtonClick(); });
}

void UIKxMall::OnOpen() {
    InitUIRefs();
    const std::any& param = Param();
    // any_cast matches the exact stored type and converts nothing, so each accepted form of the
    // parameter needs its own branch. A value of another type ends in the last branch, like no
    // parameter.
    if (const auto* open = std::any_cast<OpenParam>(&param)) {
        m_Source = open->Source;
    } else if (const auto* source = std::any_cast<int32_t>(&param)) {
        m_Source = static_cast<sdk::EPaymentSource>(*source);
    } else if (const auto* payment = std::any_cast<sdk::EPaymentSource>(&param)) {
        m_Source = *payment;
    } else {
        // Opened without a parameter (a chat message's gift link): nothing to go back to.
        m_Source = sdk::EPaymentSource::None;
    }
    // The HUD's counters stay as the main screen's panel table shows them over the mall (their
    // interactable switch is the main screen's own).
    for (int type = cfg::EBankGiftType_BankGift; type <= cfg::EBankGiftType_PowerGift; ++type) {
        // Clones of a hidden template start hidden too, which is why RefreshUI switches on each
        // copy and each row it makes.
        if (UIMallItemBase* templ = GetItemTemplate(type)) {
            SetActive(templ->GetGameObject(), false);
        }
    }
    SetActive(GetUIRef<platform::GameObject>("SmallLayout"), false);
    RefreshUI();
    // Last: without an opening animation the base completes the opening at once, and the tiles are there.
    UIBase::OnOpen();
}

void UIKxMall::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    m_ReportFrames = kReportAfterFrames;
}

// Counts down from kReportAfterFrames: with 2, the first call leaves 1 and returns, the second
// reaches 0 and writes the line. At 0 the first test stops the later calls until OnOpenCompleted
// or RefreshUI sets the counter again.
void UIKxMall::LateUpdate() {
    UIBase::LateUpdate();
    // For the scripts that click by the log: each tile's buy button, once the list has been laid out.
    if (m_ReportFrames == 0 || --m_ReportFrames > 0) {
        return;
    }
    std::string line = "[UI] mall shown:";
    for (UIMallItemBase* tile : Tiles()) {
        auto* button = tile->GetGameObject()->Find("Button");
        if (button != nullptr && tile->PayConfig() != nullptr) {
            line += fmt::format(" pay {} {},", tile->PayConfig()->id(), platform::ui::WindowPosition(*button));
        }
    }
    if (auto* close = GetUIRef<platform::ui::Button>("CloseButton")) {
        line += fmt::format(" close {}", platform::ui::WindowPosition(*close->GetGameObject()));
    }
    log::Info("{}", line);
}

void UIKxMall::OnClose() {
    UIBase::OnClose();
    log::Info("[UI] mall closed");
}

// Coming back on top repeats the whole opening: the source is read again and the list rebuilt, but
// m_ShowMore keeps its value.
void UIKxMall::OnActive() {
    OnOpen();
}

void UIKxMall::OnMoreButtonClick() {
    // Set before RefreshUI, which reads it twice: for the button's visibility and for the limit
    // given to BuildBankShopList.
    m_ShowMore = true;
    SetActive(MoreButton(), false);
    RefreshUI();
}

platform::GameObject* UIKxMall::MoreButton() {
    auto* button = GetUIRef<platform::ui::Button>("MoreButton");
    return button != nullptr ? button->GetGameObject() : nullptr;
}

// The type number is part of the child's name: type 3 looks up "MallItemtype3". Null covers both a
// type outside the enum's range and a child the asset lacks, and the callers treat the two alike.
UIMallItemBase* UIKxMall::GetItemTemplate(int type) {
    if (type < cfg::EBankGiftType_BankGift || type > cfg::EBankGiftType_PowerGift) {
        return nullptr;
    }
    return GetUIRef<UIMallItemBase>("MallItemtype" + std::to_string(type));
}

std::vector<UIMallItemBase*> UIKxMall::Tiles() {
    std::vector<UIMallItemBase*> tiles;
    platform::GameObject* layout = GetUIRef<platform::GameObject>("Layout");
    if (layout == nullptr) {
        return tiles;
    }
    const auto take = [&tiles](platform::GameObject* child) {
        if (child->IsActiveSelf() && !child->IsDestroyPending()) {
            if (auto* tile = child->GetComponent<UIMallItemBase>()) {
                tiles.push_back(tile);
            }
        }
    };
    for (size_t i = 0; i < layout->GetChildCount(); ++i) {
        platform::GameObject* child = layout->GetChild(i);
        // After a refresh the old tiles can still be children that wait for their destruction, so
        // both the active flag and the pending mark are tested.
        if (!child->IsActiveSelf() || child->IsDestroyPending()) {
            continue;
        }
        take(child);
        // A child that is no tile itself is taken as a row of small tiles, and its own children
        // are searched one level down. This keeps the list order.
        if (child->GetComponent<UIMallItemBase>() == nullptr) {
            for (size_t j = 0; j < child->GetChildCount(); ++j) {
                take(child->GetChild(j));
            }
        }
    }
    return tiles;
}

void UIKxMall::RefreshUI() {
    platform::GameObject* layout = GetUIRef<platform::GameObject>("Layout");
    platform::GameObject* smallLayout = GetUIRef<platform::GameObject>("SmallLayout");
    if (GetGameObject() == nullptr || layout == nullptr) {
        return;
    }
    for (size_t i = 0; i < layout->GetChildCount(); ++i) {
        platform::GameObject* child = layout->GetChild(i);
        // Hidden children stay, so a template or row original placed under "Layout" survives the
        // refresh.
        if (child->IsActiveSelf()) {
            platform::Destroy(child);
        }
    }
    SetActive(MoreButton(), !m_ShowMore);
    // Starts a new position report only when the last one is done and the panel is fully open.
    // During the opening, OnOpenCompleted starts it instead.
    if (m_ReportFrames == 0 && GetUIState() == EUIState::Opened) {
        m_ReportFrames = kReportAfterFrames;
    }

    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* offers = configs != nullptr ? configs->Get<cfg::PBBankGiftPacks>() : nullptr;
    const auto* pays = configs != nullptr ? configs->Get<cfg::PBKxPays>() : nullptr;
    if (offers == nullptr || pays == nullptr) {
        log::Error("[UIKxMall] no PBBankGiftPacks or PBKxPays table: the mall is empty");
        return;
    }
    const player::PlayerData* player = ui::UIServices::Player();
    const cfg::PBKxPlayer* save = player != nullptr ? player->Data() : nullptr;
    schema::config::BankShopState state;
    state.hasBankRecord = save != nullptr && save->has_bankgiftpack();
    state.doubleFlagEmpty = save != nullptr && schema::player::IsDoubleDiamondsDue(*save);
    if (state.hasBankRecord) {
        // The save counts by pay id but the limits are looked up by product, so pay rows that
        // share a product are added up: 2 bought under one id and 1 under another give 3. Ids
        // without a pay row are ignored.
        for (const auto& [payId, bought] : save->bankgiftpack().has_buy()) {
            if (const cfg::PBKxPay* pay = schema::config::FindPay(*pays, payId)) {
                state.purchaseCounts[pay->product_id()] += bought;
            }
        }
    }
    if (player::PlayerData* owner = ui::UIServices::Player()) {
        if (packs::MakeupReturnGiftPackController* returns = packs::MakeupReturnGiftPackController::Of(*owner)) {
            state.returnPackPay[0] = returns->GetPayId(0);
            state.returnPackPay[1] = returns->GetPayId(1);
            state.allReturnSuitsHeld = returns->IsAllSuitCompleted();
        }
    }
    if (const UIMallItemBase* suitTempl = GetItemTemplate(cfg::EBankGiftType_SuitReturnGift)) {
        state.suitReturnTemplateSmall = suitTempl->m_Size == EMallItemSize::Small;
    }
    // The pass tile while a season runs whose grades are not bought (the season's own purchase bits).
    const player::IBattlePass* pass = player != nullptr ? player->CurrentBattlePass() : nullptr;
    // False without a pass, and as soon as either of the two grades is bought.
    state.battlePassRunningUnbought =
        pass != nullptr && pass->IsRunning() && !pass->IsBattlePassLv2() && !pass->IsBattlePassLv3();
    // Lets the list builder count slots by the sizes set on this panel's templates, the same sizes
    // the layout loop below uses. The two have to agree, or the slot limit would not match the
    // rows drawn.
    state.halfWidth = [this](cfg::EBankGiftType type) {
        const UIMallItemBase* templ = GetItemTemplate(type);
        return templ != nullptr && templ->m_Size == EMallItemSize::Small;
    };
    // Kinds without a template here are left out, as the list would show nothing for them.
    cfg::PBBankGiftPacks shown;
    // The filter runs before the list is built, so a kind that cannot be drawn takes none of the
    // limited slots. It is also why the loop below uses the template without a null test.
    for (const cfg::BankGiftPack& offer : offers->gifts()) {
        if (GetItemTemplate(offer.type()) != nullptr) {
            *shown.add_gifts() = offer;
        }
    }
    const std::vector<schema::config::BankEntry> entries =
        schema::config::BuildBankShopList(shown, *pays, state, !m_ShowMore);

    // The row that still has room for a second small tile, or null. It is set by the first small
    // tile and cleared by the second or by a big one.
    platform::GameObject* openRow = nullptr;
    for (const schema::config::BankEntry& entry : entries) {
        UIMallItemBase* templ = GetItemTemplate(entry.row->type());
        auto* templRect = templ->GetGameObject()->GetComponent<platform::ui::RectTransform>();
        platform::GameObject* parent = layout;
        if (templ->m_Size == EMallItemSize::Small && smallLayout != nullptr) {
            if (openRow == nullptr) {
                openRow = platform::ui::Instantiate(*smallLayout, layout);
                openRow->SetActive(true);
                if (auto* rect = openRow->GetComponent<platform::ui::RectTransform>(); rect && templRect) {
                    // The row starts as wide as its first tile, so a single small tile gets no
                    // empty space beside it.
                    rect->SetSizeDelta({templRect->GetSizeDelta().x, templRect->GetSizeDelta().y});
                }
                parent = openRow;
            } else {
                if (auto* rect = openRow->GetComponent<platform::ui::RectTransform>(); rect && templRect) {
                    // Wide enough for both tiles side by side.
                    const auto size = rect->GetSizeDelta();
                    // With both templates 300 wide, the row grows from 300 to 300 + 20 + 300 =
                    // 620. The height stays that of the first tile.
                    rect->SetSizeDelta({size.x + kRowSpacing + templRect->GetSizeDelta().x, size.y});
                }
                parent = openRow;
                openRow = nullptr;
            }
        } else {
            // A big tile ends a half-filled row. Otherwise a later small tile would join that row
            // and appear above the big one, out of list order. Small tiles also come here when
            // there is no "SmallLayout", and then stand directly in the list.
            openRow = nullptr;
        }
        platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), parent);
        auto* tile = copy != nullptr ? copy->GetComponent<UIMallItemBase>() : nullptr;
        if (tile == nullptr) {
            continue;
        }
        copy->SetActive(true);
        tile->Init(this, entry.product, *entry.row, m_Source);
        // Only entries with a return slot of 0 or more get the second step, and it follows Init,
        // which has already set the pay row and the source.
        if (auto* suit = dynamic_cast<UIMallSuitItemWidget*>(tile); suit != nullptr && entry.returnSlot >= 0) {
            suit->InitSuit(entry.returnSlot);
        }
    }
}

} // namespace orvel::shop
