/*
 * Draws the limited room controller's current offer into the panel's fixed cells, with the title,
 * token count and countdown beside them. OnOpen fills everything once and listens for prop
 * changes; after that Update compares the live offer with the stamp in m_shownOffer and calls
 * RefreshCells only when they differ. RefreshCells is where the stamp is taken, so a redraw must
 * go through it. Room and player are looked up again on each use and checked for null, not kept.
 */
#include "meta/rooms/limited/UIKxLimitedRoomShop.h"

#include "meta/rooms/limited/LimitedRoom.h"
#include "meta/rooms/limited/UIKxLImitedRoomShopItem.h"
#include "meta/rooms/limited/UIKxLimitedRoom.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shell/text/LocalizedStringExtensions.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"

#include <string>

namespace orvel::meta::rooms::limited {

namespace {
// The mall's open argument when nothing in particular sent the player there.
constexpr int32_t kNoPaymentSource = 0;
} // namespace

void UIKxLimitedRoomShop::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxLimitedRoomShop>("UIKxLimitedRoomShop", "UIBase")
        .Field("refreshCost", &UIKxLimitedRoomShop::refreshCost)
        .ObjectRefs("ShopItems", &UIKxLimitedRoomShop::ShopItems);
    UIKxLImitedRoomShopItem::RegisterType();
}

LimitedRoom* UIKxLimitedRoomShop::Room() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? LimitedRoom::Of(*player) : nullptr;
}

UIKxLImitedRoomShopItem* UIKxLimitedRoomShop::Cell(size_t index) const {
    return index < ShopItems.size() ? dynamic_cast<UIKxLImitedRoomShopItem*>(ShopItems[index].Get()) : nullptr;
}

void UIKxLimitedRoomShop::InitUIRefs() {
    // OnOpen calls this on each open; the flag keeps the lookups and button bindings to the first
    // call.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_title = GetUIRef<platform::ui::Text>("title");
    m_timer = GetUIRef<platform::ui::Text>("timer");
    m_moneyCount = GetUIRef<platform::ui::Text>("MoneyCount");
    BindButton("ExitButton", [this] { OnClickExit(); });
    BindButton("MoneyButton", [this] { OnClickMoney(); });
    BindButton("RefreshButton", [this] { OnClickRefresh(); });
    for (size_t i = 0; i < ShopItems.size(); ++i) {
        if (UIKxLImitedRoomShopItem* cell = Cell(i)) {
            cell->onLackOfPrice = [this] { OpenTokenPurchase(); };
        }
    }
}

void UIKxLimitedRoomShop::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    LimitedRoom* room = Room();
    player::PlayerData* player = ui::UIServices::Player();
    if (room == nullptr || player == nullptr) {
        platform::log::Warning("[LimitedRoomShop] no player state or limited room: the shop shows nothing");
        HideCellsFrom(0);
        return;
    }
    if (platform::ui::Text* cost = refreshCost.Get()) {
        cost->SetText(std::to_string(room->RefreshCost()));
    }
    if (platform::ui::Text* title = m_title.Get(); title != nullptr && room->RoomData()) {
        shell::LocalizedStringExtensions::SetKey(*title, room->RoomData()->name());
    }
    ShowMoney(player->GetProp(room->TokenId()));
    RefreshCells();
    // Drops a listener left from an earlier open before the new one is made. The callback captures
    // this, so OnClose has to release it too, and it asks for the room afresh instead of holding
    // this call's pointer.
    Unsubscribe();
    m_propListener = player->OnPropChanged.Subscribe([this](int32_t itemId, int32_t count) {
        if (LimitedRoom* current = Room(); current != nullptr && itemId == current->TokenId()) {
            ShowMoney(count);
        }
    });
}

void UIKxLimitedRoomShop::OnClose() {
    UIBase::OnClose();
    Unsubscribe();
}

void UIKxLimitedRoomShop::Unsubscribe() {
    m_propListener.Reset();
}

void UIKxLimitedRoomShop::Update() {
    LimitedRoom* room = Room();
    if (room == nullptr || GetUIState() == EUIState::None || GetUIState() == EUIState::Closed) {
        return;
    }
    if (platform::ui::Text* timer = m_timer.Get()) {
        timer->SetText(room->GetRefreshCountdown());
    }
    if (!ShowsCurrentOffer()) {
        RefreshCells();
    }
}

// Also true when there is no room or player state: OfferStamp is then empty and could never match,
// so answering false would make Update redraw every frame.
bool UIKxLimitedRoomShop::ShowsCurrentOffer() const {
    const LimitedRoom* room = Room();
    const player::PlayerData* player = ui::UIServices::Player();
    if (room == nullptr || player == nullptr || player->Data() == nullptr) {
        return true;
    }
    const auto& offer = room->CurrentShopItems();
    // The stamp holds the refresh time first, then the ids: time 1000 with offers 7 and 9 gives
    // {1000, 7, 9}, size 2 + 1. The size test comes first, so index 0 exists here and i + 1 stays
    // in range below.
    if (m_shownOffer.size() != offer.size() + 1 ||
        m_shownOffer[0] != player->Data()->limitedroom_data().refresh_time().seconds()) {
        return false;
    }
    for (size_t i = 0; i < offer.size(); ++i) {
        if (m_shownOffer[i + 1] != offer[i].id()) {
            return false;
        }
    }
    return true;
}

// Must keep the layout that ShowsCurrentOffer reads. The refresh time is part of it so that a
// refresh that happens to bring the same ids still counts as a new offer.
std::vector<int64_t> UIKxLimitedRoomShop::OfferStamp() const {
    std::vector<int64_t> stamp;
    const LimitedRoom* room = Room();
    const player::PlayerData* player = ui::UIServices::Player();
    if (room == nullptr || player == nullptr || player->Data() == nullptr) {
        return stamp;
    }
    stamp.push_back(player->Data()->limitedroom_data().refresh_time().seconds());
    for (const auto& offer : room->CurrentShopItems()) {
        stamp.push_back(offer.id());
    }
    return stamp;
}

void UIKxLimitedRoomShop::RefreshCells() {
    LimitedRoom* room = Room();
    if (room == nullptr) {
        return;
    }
    // Stamped even if a cell turns out to be missing below, so that error is logged once per
    // redraw and not on each frame.
    m_shownOffer = OfferStamp();
    const auto& offer = room->CurrentShopItems();
    for (size_t i = 0; i < offer.size(); ++i) {
        if (UIKxLImitedRoomShopItem* cell = Cell(i)) {
            // Undoes the hiding left by an earlier, shorter offer.
            cell->GetGameObject()->SetActive(true);
            cell->RefreshUI(offer[i]);
        } else {
            platform::log::Error("[LimitedRoomShop] no cell for offer {} at position {}", offer[i].id(), i);
        }
    }
    // A shorter offer (goods with too few common rows) leaves its last cells empty: hidden, they sell nothing.
    HideCellsFrom(offer.size());
}

// With 6 cells and an offer of 4, first is 4 and cells 4 and 5 are hidden; 0 hides them all, and a
// value at or past the list size hides none.
void UIKxLimitedRoomShop::HideCellsFrom(size_t first) {
    for (size_t i = first; i < ShopItems.size(); ++i) {
        if (UIKxLImitedRoomShopItem* cell = Cell(i)) {
            cell->GetGameObject()->SetActive(false);
        }
    }
}

void UIKxLimitedRoomShop::ShowMoney(int32_t count) {
    if (platform::ui::Text* money = m_moneyCount.Get()) {
        money->SetText(std::to_string(count));
    }
}

void UIKxLimitedRoomShop::OnClickRefresh() {
    LimitedRoom* room = Room();
    if (room == nullptr) {
        return;
    }
    // Any false result leads to the mall, whatever the reason; on success the cells are redrawn
    // now instead of at the next Update.
    if (room->RefreshRewards(room->RefreshCost())) {
        RefreshCells();
        return;
    }
    if (ui::UIManager* panels = Manager()) {
        panels->PanelManager().PushMall(kNoPaymentSource);
    }
}

void UIKxLimitedRoomShop::OnClickMoney() {
    OpenTokenPurchase();
}

void UIKxLimitedRoomShop::OpenTokenPurchase() {
    LimitedRoom* room = Room();
    if (room == nullptr || Manager() == nullptr) {
        platform::log::Warning("[LimitedRoomShop] no running room: no token purchase");
        return;
    }
    // The purchase entry is the one installed for the limited room screen, so both panels share
    // it.
    const LimitedRoomScreenServices& services = LimitedRoomScreenServices::Current();
    if (!services.openTokenPurchase) {
        platform::log::Warning("[LimitedRoomShop] the token purchase cannot be opened");
        return;
    }
    services.openTokenPurchase(*Manager(), room->Id());
}

} // namespace orvel::meta::rooms::limited
