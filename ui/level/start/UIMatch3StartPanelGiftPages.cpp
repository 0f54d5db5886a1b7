// The level start panel's gift pages: the new-level gift and the novice booster pack on a paged view that
// rolls by itself every 5 seconds while two offers show, each with a button to its own panel and a buy button.

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "schema/player/GiftPackRecords.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/views/GiftPackPageView.h"
#include "ui/level/giftpack/GiftPackHost.h"
#include "ui/level/giftpack/UINewLevelGiftPanel.h"
#include "ui/level/rank/Match3StartGiftPageDotWidget.h"
#include "ui/level/seams/LevelServices.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include "PBKxPay.pb.h"

namespace orvel::ui::level {

namespace cfg = ::Orvel::Match3::Config;

// The two gift buttons are kept as GameObjects, not as Button components, because the offer
// methods switch the whole object on or off. Each offer's clicks are bound only when its main
// button exists in the prefab. The page listener and the click handlers capture this panel
// directly.
void UIMatch3StartPanel::InitGiftPageRefs() {
    if (auto* button = GetUIRef<platform::ui::Button>("newLevelGiftBtn")) {
        newLevelGiftBtn = platform::ObjectRef<platform::GameObject>(button->GetGameObject());
    }
    newLevelPrice = GetUIRef<platform::ui::Text>("newLevelPrice");
    newlevelLable = GetUIRef<platform::GameObject>("newlevelLable");
    acculumateChargeDesc = GetUIRef<platform::ui::Text>("acculumateChargeDesc");
    if (auto* button = GetUIRef<platform::ui::Button>("giftBoxBtn")) {
        giftBoxBtn = platform::ObjectRef<platform::GameObject>(button->GetGameObject());
    }
    giftBoxPrice = GetUIRef<platform::ui::Text>("giftBoxPrice");
    acculumateChargeDesc1 = GetUIRef<platform::ui::Text>("acculumateChargeDesc1");
    pageView = GetUIRef<GiftPackPageView>("pageView");
    pageDotRoot = GetUIRef<platform::GameObject>("pageDotRoot");
    if (GiftPackPageView* pager = pageView.Get()) {
        pager->OnPageChanged().AddListener([this](int index) { OnEndDragAction(index); });
    }
    if (newLevelGiftBtn.Get() != nullptr) {
        BindButton("newLevelGiftBtn", [this] { OnnewLevelGiftBtnClick(); });
        BindButton("newLevelBuyBtn", [this] { OnnewLevelBuyBtnClick(); });
    }
    if (giftBoxBtn.Get() != nullptr) {
        BindButton("giftBoxBtn", [this] { OngiftBoxBtnClick(); });
        BindButton("giftBoxBuyBtn", [this] { OngiftBoxBuyBtnClick(); });
    }
}

// Rebuilds the pages from zero. The counter, the roll direction, the timer and the dot map are
// cleared first, because AddPageDot uses giftPacksNum as the index of the dot it switches on. With
// both offers, the new-level gift takes dot 0 and the novice pack dot 1; with the novice pack
// alone, that pack takes dot 0.
void UIMatch3StartPanel::GiftPacksInit() {
    giftPacksNum = 0;
    curGiftPackIndex = 0;
    autoRollOrder = 0;
    autoRollGiftPackTimer = 0;
    dotList.clear();
    // All dots start hidden, since AddPageDot switches on one per offer and would leave dots from
    // an earlier run showing.
    if (platform::GameObject* dots = pageDotRoot.Get()) {
        for (size_t i = 0; i < dots->GetChildCount(); ++i) {
            SetActive(dots->GetChild(i), false);
        }
    }
    // The increment must come after the call: inside it AddPageDot still reads the old count as
    // its own page index.
    if (OnNewLevelGiftTrigger()) {
        ++giftPacksNum;
    }
    if (OnGiftPackChanged()) {
        ++giftPacksNum;
    }
    if (GiftPackPageView* pager = pageView.Get(); pager != nullptr && giftPacksNum > 0) {
        pager->Init(curGiftPackIndex, giftPacksNum);
    }
    // A single page needs no dots, so the row shows from two offers on.
    SetActive(pageDotRoot, giftPacksNum > 1);
    ShowDot(curGiftPackIndex);
}

// During GiftPacksInit giftPacksNum is the number of pages added so far, and so the index of the
// next dot. When the prefab has no child at that index, the page gets no dot and nothing else
// changes. try_emplace leaves an entry that already has this key as it is.
void UIMatch3StartPanel::AddPageDot() {
    platform::GameObject* dots = pageDotRoot.Get();
    if (dots == nullptr || static_cast<size_t>(giftPacksNum) >= dots->GetChildCount()) {
        return;
    }
    platform::GameObject* dot = dots->GetChild(static_cast<size_t>(giftPacksNum));
    SetActive(dot, true);
    dotList.try_emplace(giftPacksNum, dot);
}

// Lights the dot whose key equals index and turns the others off; an index without an entry turns
// them all off. A dot with the dot widget is switched through it, and one without it through its
// child named "On".
void UIMatch3StartPanel::ShowDot(int index) {
    for (const auto& [key, dot] : dotList) {
        if (platform::GameObject* object = dot.Get()) {
            if (auto* widget = object->GetComponent<Match3StartGiftPageDotWidget>()) {
                widget->SetShow(key == index);
            } else if (platform::GameObject* on = object->FindChild("On")) {
                SetActive(on, key == index);
            }
        }
    }
}

// A null pay entry means no offer: the button is hidden and the page isn't counted. Besides
// GiftPacksInit, the purchase callback runs this again to learn whether the offer still stands.
bool UIMatch3StartPanel::OnNewLevelGiftTrigger() {
    const cfg::PBKxPay* pay = LevelServices::Offers().TryTriggerNewLevelGift();
    SetActive(newLevelGiftBtn, pay != nullptr);
    if (pay == nullptr) {
        return false;
    }
    SetText(newLevelPrice, schema::config::GetPriceInfo(*pay));
    player::PlayerData* player = UIServices::Player();
    SetActive(newlevelLable,
              player != nullptr && player->Data() != nullptr && player->Data()->newlevelgiftdata().newlableshow());
    AddPageDot();
    ShowAccumulateChargeLine(acculumateChargeDesc.Get(), pay);
    return true;
}

// Validity and the pay entry are asked separately, so a valid pack without a pay entry still
// shows, with an empty price in its text.
bool UIMatch3StartPanel::OnGiftPackChanged() {
    ILevelOffers& offers = LevelServices::Offers();
    const bool valid = offers.IsNovicePackValid();
    SetActive(giftBoxBtn, valid);
    if (!valid) {
        return false;
    }
    const cfg::PBKxPay* pay = offers.NovicePackPay();
    SetText(giftBoxPrice, Match3TextOf("UI_NovicePack_only", pay != nullptr ? schema::config::GetPriceInfo(*pay) : ""));
    AddPageDot();
    ShowAccumulateChargeLine(acculumateChargeDesc1.Get(), pay);
    return true;
}

// Picks the next page in a back-and-forth order, so three pages run 0, 1, 2, 1, 0. autoRollOrder
// holds the direction for the middle pages: 1 means backwards, set on the last page, and 0
// forwards, set on the first. It starts from the pager's own index, so a swipe by the player is
// continued from where it ended. At least two pages are needed: with one, index 0 counts as the
// last page and the result would be -1.
void UIMatch3StartPanel::UpdateIndex() {
    GiftPackPageView* pager = pageView.Get();
    const int index = pager != nullptr ? pager->GetIndex() : curGiftPackIndex;
    if (index + 1 == giftPacksNum) {
        autoRollOrder = 1;
        curGiftPackIndex = index - 1;
    } else if (index == 0) {
        autoRollOrder = 0;
        curGiftPackIndex = 1;
    } else {
        curGiftPackIndex = autoRollOrder == 1 ? index - 1 : index + 1;
    }
}

void UIMatch3StartPanel::AutoRollGiftPacks(float deltaTime) {
    GiftPackPageView* pager = pageView.Get();
    // The check for two pages keeps UpdateIndex within range. A drag pauses the timer without
    // resetting it, so the time gathered before the drag still counts afterwards.
    if (giftPacksNum < 2 || pager == nullptr || pager->IsDragging()) {
        return;
    }
    autoRollGiftPackTimer += deltaTime;
    if (autoRollGiftPackTimer <= kAutoRollSeconds) {
        return;
    }
    // The timer restarts from zero, and whatever ran past five seconds is dropped.
    autoRollGiftPackTimer = 0;
    UpdateIndex();
    pager->SetIndex(curGiftPackIndex);
    ShowDot(curGiftPackIndex);
}

void UIMatch3StartPanel::Update() {
    AutoRollGiftPacks(GetTime().DeltaTime());
}

// Only the dots follow a swipe here; curGiftPackIndex may stay behind, because UpdateIndex reads
// the position from the pager.
void UIMatch3StartPanel::OnEndDragAction(int index) {
    ShowDot(index);
}

void UIMatch3StartPanel::OngiftBoxBtnClick() {
    UIManager* manager = LevelPanelServices::Manager();
    const PanelNames* names = PanelNameTable::Find("UIKxGiftPack");
    if (LevelServices::Offers().NovicePackPay() == nullptr || manager == nullptr || names == nullptr) {
        return;
    }
    manager->Push(names->Name);
}

void UIMatch3StartPanel::OnnewLevelGiftBtnClick() {
    // The offer is asked for again at the click, so nothing opens once it has ended. The std::any
    // holds the pointer to the pay entry, and the receiver has to cast to that exact pointer type.
    const cfg::PBKxPay* pay = LevelServices::Offers().TryTriggerNewLevelGift();
    if (UIManager* manager = LevelPanelServices::Manager(); manager != nullptr && pay != nullptr) {
        manager->Push<UINewLevelGiftPanel>(std::any(pay));
    }
}

void UIMatch3StartPanel::OngiftBoxBuyBtnClick() {
    BuyGiftOffer(LevelServices::Offers().NovicePackPay(), kNovicePackSource,
                 [](cfg::PBKxPlayer& data) { data.set_buyednewgigtpacktimes(data.buyednewgigtpacktimes() + 1); });
}

void UIMatch3StartPanel::OnnewLevelBuyBtnClick() {
    BuyGiftOffer(LevelServices::Offers().TryTriggerNewLevelGift(), kNewLevelGiftSource,
                 [](cfg::PBKxPlayer& data) { schema::player::AddNewLevelGiftPurchase(data); });
}

// One purchase runs at a time: m_GiftPurchasing blocks further taps until the store answers, and
// the callback clears it on success and failure alike. The callback captures an ObjectRef and its
// own copy of count, so it doesn't depend on the panel or this call still being there.
void UIMatch3StartPanel::BuyGiftOffer(const cfg::PBKxPay* pay, int32_t source,
                                      std::function<void(cfg::PBKxPlayer&)> count) {
    if (pay == nullptr || m_GiftPurchasing) {
        return;
    }
    m_GiftPurchasing = true;
    const bool novice = source == kNovicePackSource;
    const platform::ObjectRef<UIMatch3StartPanel> self(this);
    LevelPanelServices::Store().Purchase(
        pay->id(), pay->price(), pay->product_id(), source, [self, novice, count](PurchaseResult result) {
            UIMatch3StartPanel* panel = self.Get();
            if (panel != nullptr) {
                panel->m_GiftPurchasing = false;
            }
            if (!result.success) {
                return;
            }
            player::PlayerData* player = UIServices::Player();
            cfg::PBKxPlayer* data = player != nullptr ? player->Data() : nullptr;
            // The purchase is counted even when the panel is gone, since it belongs to the
            // player's save and not to the UI. When CountsGiftPurchasesAtGrant returns true, both
            // the count and this upload are skipped here.
            if (data != nullptr && !LevelServices::Offers().CountsGiftPurchasesAtGrant()) {
                count(*data);
                player->SaveAndUpload();
            }
            if (panel != nullptr) {
                // The offer is asked for again only after the save was counted, so the answer can
                // take the new count into account.
                panel->OnGiftBought(novice ? panel->OnGiftPackChanged() : panel->OnNewLevelGiftTrigger());
            }
        });
}

// Dots are removed from the end, whichever offer was sold: going from two pages to one hides dot
// 1, and the page that is left uses dot 0.
void UIMatch3StartPanel::OnGiftBought(bool stillOffered) {
    if (!stillOffered && giftPacksNum > 0) {
        --giftPacksNum;
        if (const auto dot = dotList.find(giftPacksNum); dot != dotList.end()) {
            SetActive(dot->second, false);
        }
    }
    SetActive(pageDotRoot, giftPacksNum > 1);
    RefreshItemsStatus();
}

} // namespace orvel::ui::level
