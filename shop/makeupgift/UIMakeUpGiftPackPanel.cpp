/*
 * Shows the current gift pack and sells it. Opening fixes the pack and its pay row, builds a cell
 * for each extra item and known suit piece by copying a template, then sets the bought mark and
 * price. A press on buy starts a coroutine that runs the purchase flow; the flow's callback closes
 * this panel, updates the main screen entry and may push the panel of the next offer. The pack
 * must be set before the Init helpers run, because they use it without a check.
 */
#include "shop/makeupgift/UIMakeUpGiftPackPanel.h"

#include "meta/main_screen/entries/MainScreenEntries.h"
#include "meta/main_screen/main/UIKxMain.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/text/LocalizedStringExtensions.h"
#include "shop/makeupgift/MakeUpGiftController.h"
#include "shop/makeupgift/MakeUpGiftPackItem.h"
#include "shop/purchase/SDKPurchaseProcess.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/ThemeIconWidget.h"

#include <exception>

namespace orvel::shop::makeupgift {

namespace log = platform::log;

void UIMakeUpGiftPackPanel::RegisterType() {
    // The strings must match the names used in the prefab, as they tie its saved values to these
    // members.
    platform::ui::ComponentRegistry::Register<UIMakeUpGiftPackPanel>("UIMakeUpGiftPackPanel", "UIBase")
        .Field("suitTitle", &UIMakeUpGiftPackPanel::suitTitle)
        .Field("rarityIcon", &UIMakeUpGiftPackPanel::rarityIcon)
        .Field("suitIcon", &UIMakeUpGiftPackPanel::suitIcon)
        .Field("rarityPrefix", &UIMakeUpGiftPackPanel::rarityPrefix)
        .Field("rarityCount", &UIMakeUpGiftPackPanel::rarityCount);
}

// Looked up on each call, so the answer follows the player state now in use; null when there is
// none.
MakeUpGiftController* UIMakeUpGiftPackPanel::Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr
               ? player->Controllers().Get<MakeUpGiftController>(player::FeatureSlot::MakeUpGiftController)
               : nullptr;
}

void UIMakeUpGiftPackPanel::PopNewPage(ui::UIManager& panels) {
    MakeUpGiftController* gifts = Controller();
    if (gifts == nullptr || (gifts->IsMakeUpGiftAllTaken() && gifts->GetMakeUpGiftUnTaken().empty())) {
        return;
    }
    // GetCurrentGiftConfig moves the offer on when the current pack is bought, so this opens the
    // following pack: with 2 marked bought and 3 still a candidate, the panel of 3 is pushed.
    if (const cfg::PBMetaPackGiftID* pack = gifts->GetCurrentGiftConfig()) {
        panels.Push(pack->metagift_prefab());
    }
}

void UIMakeUpGiftPackPanel::InitUIRefs() {
    // OnOpen calls this at each opening, but the buttons are bound only at the first.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("buy", [this] { OnbuyClick(); });
    BindButton("closeButton", [this] { OncloseButtonClick(); });
    BindButton("closeEmptyButton", [this] { OncloseButtonClick(); });
}

MakeUpGiftPackItem* UIMakeUpGiftPackPanel::NewCell() {
    auto* templ = GetUIRef<MakeUpGiftPackItem>("makeupitem");
    if (templ == nullptr) {
        return nullptr;
    }
    // The template itself is never filled. It is hidden, copied under the same parent, and the
    // copy is then switched on.
    templ->GetGameObject()->SetActive(false);
    platform::GameObject* copy =
        platform::ui::Instantiate(*templ->GetGameObject(), templ->GetGameObject()->GetParent());
    if (copy == nullptr) {
        return nullptr;
    }
    copy->SetActive(true);
    // May be null when the copy lacks the component, so callers test the result before filling it.
    return copy->GetComponent<MakeUpGiftPackItem>();
}

void UIMakeUpGiftPackPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    MakeUpGiftController* gifts = Controller();
    shell::ConfigManager* configs = ui::UIServices::Configs();
    // The pack is held for as long as the panel is open. If the daily change moves the offer
    // meanwhile, the panel still shows and sells the pack it opened with.
    giftPackConfig = gifts != nullptr ? gifts->GetCurrentGiftConfig() : nullptr;
    if (giftPackConfig == nullptr || configs == nullptr) {
        log::Warning("[UIMakeUpGiftPackPanel] no current make-up gift pack: nothing to show");
        return;
    }
    const cfg::PBKxPays* pays = configs->Get<cfg::PBKxPays>();
    // A missing pay row does not stop the panel: the pack is still shown, with an empty price, and
    // OnbuyClick ignores presses.
    payData = pays != nullptr ? schema::config::FindPay(*pays, giftPackConfig->metagift_id()) : nullptr;
    InitGiftPackExtraData();
    if (const cfg::PBKxMakeUpSuits* suits = configs->Get<cfg::PBKxMakeUpSuits>()) {
        for (const cfg::PBKxMakeUpSuit& suit : suits->suits()) {
            if (suit.id() == giftPackConfig->metagift_suit()) {
                InitSuitGiftPack(suit);
                break;
            }
        }
    }
    RefreshBoughtState();
    if (auto* price = GetUIRef<platform::ui::Text>("price")) {
        price->SetText(payData != nullptr ? schema::config::GetPriceInfo(*payData) : std::string());
    }
}

// Needs giftPackConfig to be set; OnOpen returns early when it is null.
void UIMakeUpGiftPackPanel::InitGiftPackExtraData() {
    for (const auto& reward : giftPackConfig->rewards()) {
        if (MakeUpGiftPackItem* cell = NewCell()) {
            cell->SetItemData(reward.id(), reward.num());
        }
    }
}

// Relies on OnOpen having checked both giftPackConfig and the config manager, which are used here
// without a null test.
void UIMakeUpGiftPackPanel::InitSuitGiftPack(const cfg::PBKxMakeUpSuit& suit) {
    if (platform::ui::Text* title = suitTitle.Get()) {
        shell::LocalizedStringExtensions::SetKey(*title, giftPackConfig->metagift_name());
    }
    shell::ConfigManager* configs = ui::UIServices::Configs();
    // The suit id doubles as an item id, and that item's row supplies the large icon.
    if (const cfg::PBItem* suitItem = configs->GetItem(suit.id()); suitItem != nullptr && suitIcon.Get() != nullptr) {
        suitIcon.Get()->Load("Item/" + suitItem->icon());
    }
    for (const int32_t id : suit.items()) {
        const cfg::PBItem* piece = configs->GetItem(id);
        // A piece id without an item row gets no cell, so the panel may show fewer pieces than the
        // suit lists.
        if (piece == nullptr) {
            continue;
        }
        if (MakeUpGiftPackItem* cell = NewCell()) {
            cell->SetData(*piece, 1);
        }
    }
    if (platform::ui::Image* rarity = rarityIcon.Get()) {
        // Outside 1..rarityCount the image is switched off, unlike the cells, which fall back to
        // the first sprite. With rarityCount 4, rare 4 loads the prefix followed by 4, and rare 5
        // shows no image.
        const bool known = suit.rare() >= 1 && suit.rare() <= rarityCount;
        rarity->SetEnabled(known);
        if (platform::ui::UISystem* system = platform::ui::UISystem::Current(); known && system != nullptr) {
            rarity->SetSprite(system->ResolveSprite(rarityPrefix + std::to_string(suit.rare())));
        }
    }
    if (auto* themes = GetUIRef<ui::ThemeIconWidget>("ThemeIconWidget")) {
        themes->Load(suit.id());
    }
    if (auto* points = GetUIRef<platform::ui::Text>("acculumateChargeDesc")) {
        // The accumulated-purchase event is not in this game yet: its label stays hidden.
        points->GetGameObject()->SetActive(false);
        // The parent is hidden too, so anything else it holds disappears with the label.
        if (platform::GameObject* parent = points->GetGameObject()->GetParent()) {
            parent->SetActive(false);
        }
    }
}

void UIMakeUpGiftPackPanel::RefreshBoughtState() {
    MakeUpGiftController* gifts = Controller();
    const bool bought =
        gifts != nullptr && giftPackConfig != nullptr && gifts->HaveTakeMakeUpGiftPack(giftPackConfig->id());
    // The purchase record is keyed by the table's entry key but asked here with the row's own id,
    // so the two must be equal in the pack table. Without a controller the pack counts as not
    // bought.
    if (auto* mark = GetUIRef<platform::GameObject>("bought")) {
        mark->SetActive(bought);
    }
    if (auto* buy = GetUIRef<platform::Component>("buy")) {
        buy->GetGameObject()->SetActive(!bought);
    }
}

void UIMakeUpGiftPackPanel::OncloseButtonClick() {
    Close();
    m_Waitting = false;
}

void UIMakeUpGiftPackPanel::OnbuyClick() {
    MakeUpGiftController* gifts = Controller();
    // m_Waitting is true while a purchase runs, so a second press cannot start another one.
    if (giftPackConfig == nullptr || payData == nullptr || m_Waitting) {
        return;
    }
    // Asked again at the press, because the pack may have been marked since the button was last
    // refreshed.
    if (gifts != nullptr && gifts->HaveTakeMakeUpGiftPack(giftPackConfig->id())) {
        return;
    }
    StartRoutine(Buy());
}

platform::Routine UIMakeUpGiftPackPanel::Buy() {
    m_Waitting = true;
    ui::AnimateRewardProcess::SetAutoSync(false);
    // Taken before the wait, because the callback may run when this panel no longer exists and
    // must still reach the manager.
    ui::UIManager* panels = Manager();
    // The panel can be destroyed while the coroutine waits, so from the co_await on it is reached
    // only through this reference, which gives null once the panel is gone.
    const platform::ObjectRef<UIMakeUpGiftPackPanel> self(this);
    try {
        co_await ui::GameLogic::GetFlow<SDKPurchaseProcess>().Execute(
            *payData, sdk::EPaymentSource::MakeUpGiftPack,
            [self, panels] {
                // This panel closes before the next one is pushed, so the new panel does not open
                // on top of the old one.
                if (UIMakeUpGiftPackPanel* panel = self.Get()) {
                    panel->Close();
                }
                if (meta::main_screen::UIKxMain* main = meta::main_screen::UIKxMain::Instance()) {
                    main->Entries().UpdateMakeUpGiftPackOpen();
                }
                if (panels != nullptr) {
                    PopNewPage(*panels);
                }
            },
            {}, true, false, std::nullopt, false);
    } catch (const std::exception& error) {
        // The exception stops here, so the code below still runs and a failed purchase does not
        // leave the buy button blocked.
        log::Error("[UIMakeUpGiftPackPanel] the purchase failed: {}", error.what());
    }
    if (UIMakeUpGiftPackPanel* panel = self.Get()) {
        panel->m_Waitting = false;
    }
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

} // namespace orvel::shop::makeupgift
