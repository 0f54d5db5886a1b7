/*
 * Fills one mall tile from two sources: Init takes price, title, discount and charge line from the
 * store product, and InitSuit takes picture, rarity, themes and piece count from the suit that the
 * player's controller gives for a slot. Init comes first, since it hands the mall and product to
 * the base class and binds the buttons. InitSuit stores m_SuitId, which ItemText and Obtained then
 * read. Both count ownership afresh from the player's props at each call.
 */
#include "shop/mall/UIMallSuitItemWidget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/text/ArabicLocale.h"
#include "shop/mall/UIKxMall.h"
#include "shop/packs/MakeupReturnGiftPackController.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/ThemeIconWidget.h"
#include "ui/level/giftpack/GiftPackHost.h"

#include "PBKxTask.pb.h"

#include <fmt/format.h>

namespace orvel::shop {

using ui::SetActive;
using ui::SetText;

namespace {

// Linear search of the suit table by id. The pointer refers into the loaded config table, so the
// caller does not own it; null means no config manager, no table or no such id.
const cfg::PBKxMakeUpSuit* FindSuit(int32_t suitId) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    for (int i = 0; suits != nullptr && i < suits->suits_size(); ++i) {
        if (suits->suits(i).id() == suitId) {
            return &suits->suits(i);
        }
    }
    return nullptr;
}

platform::GameObject* ButtonObject(ui::UIWidget& widget, std::string_view name) {
    auto* button = widget.GetUIRef<platform::ui::Button>(name);
    return button != nullptr ? button->GetGameObject() : nullptr;
}

} // namespace

void UIMallSuitItemWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMallSuitItemWidget>("UIMallSuitItemWidget", "UIWidget")
        .Enum<int>(
            "m_Size", [](const UIMallSuitItemWidget& tile) { return static_cast<int>(tile.m_Size); },
            [](UIMallSuitItemWidget& tile, int value) {
                // Any value other than 1 falls back to Big, so the setter cannot store a size
                // outside the enum.
                tile.m_Size = value == 1 ? EMallItemSize::Small : EMallItemSize::Big;
            },
            {{"Big", 0}, {"Small", 1}});
}

void UIMallSuitItemWidget::InitUIRefs() {
    // Init calls this each time the tile is set up, so the flag keeps the handlers from being
    // bound again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("SearchButton", [this] { OnSearchButtonClick(); });
    BindButton("BuyButton", [this] { Purchase(); });
    BindButton("ObtainedButton", [] {});
}

void UIMallSuitItemWidget::Init(UIKxMall* mall, const cfg::PBKxPay* pay, const cfg::BankGiftPack& offer,
                                sdk::EPaymentSource source) {
    UIMallItemBase::Init(mall, pay, offer, source);
    InitUIRefs();
    if (pay == nullptr) {
        return;
    }
    SetText(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("Price")),
            schema::config::GetPriceInfo(*pay));
    if (auto* title = GetUIRef<platform::ui::Text>("Title"); title != nullptr && !pay->text_name().empty()) {
        ui::SetKey(platform::ObjectRef<platform::ui::Text>(title), pay->text_name());
    }
    if (auto* discount = GetUIRef<platform::ui::Text>("DiscountText")) {
        const std::string text = schema::config::GetDiscountText(*pay, shell::IsArabic());
        // The small threshold treats a float discount of about 0 as none. The label's parent is
        // switched, so whatever surrounds the text goes with it: 0.2 shows it, 0 hides it.
        const bool shown = pay->discount() > 1e-6f;
        SetActive(discount->GetGameObject()->GetParent(), shown);
        if (shown) {
            discount->SetText(text);
        }
    }
    ui::level::ShowAccumulateChargeLine(GetUIRef<platform::ui::Text>("acculumateChargeDesc"), pay);
}

void UIMallSuitItemWidget::InitSuit(int index) {
    player::PlayerData* player = ui::UIServices::Player();
    packs::MakeupReturnGiftPackController* returns =
        player != nullptr ? packs::MakeupReturnGiftPackController::Of(*player) : nullptr;
    // 0 stands for no player state, no controller or nothing on offer in that slot.
    m_SuitId = returns != nullptr ? returns->GetGiftId(index) : 0;
    if (auto* icon = GetUIRef<ui::SpriteLoader>("SuitLoader")) {
        icon->Load(m_SuitId);
    }
    const cfg::PBKxMakeUpSuit* suit = FindSuit(m_SuitId);
    // An id without a suit row ends here: the icon has been asked for, but rarity, themes, piece
    // count and the two buttons are left untouched.
    if (suit == nullptr) {
        return;
    }
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* rares = configs != nullptr ? configs->Get<cfg::PBKxMakeUpRare>() : nullptr;
    if (auto* rare = GetUIRef<ui::SpriteLoader>("RareLoader"); rare != nullptr && rares != nullptr) {
        if (const auto it = rares->rares().find(suit->rare()); it != rares->rares().end()) {
            rare->Load("Live/" + it->second.res());
        }
    }
    if (auto* themes = GetUIRef<ui::ThemeIconWidget>("ThemeLoader")) {
        themes->Load(m_SuitId);
    }
    SetText(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("ItemText")), ItemText());
    // Read once here, so a purchase changes the buttons only at the next InitSuit. One of the two
    // is shown, the other hidden.
    const bool obtained = Obtained();
    SetActive(ButtonObject(*this, "ObtainedButton"), obtained);
    SetActive(ButtonObject(*this, "BuyButton"), !obtained);
}

std::string UIMallSuitItemWidget::ItemText() const {
    const cfg::PBKxMakeUpSuit* suit = FindSuit(m_SuitId);
    const player::PlayerData* player = ui::UIServices::Player();
    if (suit == nullptr || player == nullptr) {
        return {};
    }
    int owned = 0;
    for (const int32_t item : suit->items()) {
        // Each piece counts once however many the player holds: with counts 1, 0 and 4 the text is
        // "2/3".
        owned += player->GetProp(item) > 0 ? 1 : 0;
    }
    return fmt::format("{}/{}", owned, suit->items_size());
}

// True only if each piece has a count above 0; the first one lacking ends the loop. A suit with no
// items counts as obtained, while an unknown suit or a missing player state does not.
bool UIMallSuitItemWidget::Obtained() const {
    const cfg::PBKxMakeUpSuit* suit = FindSuit(m_SuitId);
    const player::PlayerData* player = ui::UIServices::Player();
    if (suit == nullptr || player == nullptr) {
        return false;
    }
    for (const int32_t item : suit->items()) {
        if (player->GetProp(item) <= 0) {
            return false;
        }
    }
    return true;
}

void UIMallSuitItemWidget::OnSearchButtonClick() {
    // The suit detail is the make-up screens' panel, opened by its name; until it is in the game the push
    // is refused by the panel manager (logged).
    UIKxMall* mall = m_UIMall.Get();
    const ui::PanelNames* names = ui::PanelNameTable::Find("UISuitDetailPanel");
    if (mall == nullptr || mall->PanelManager() == nullptr || names == nullptr || names->Name.empty()) {
        platform::log::Warning("[UIMallSuitItemWidget] no suit detail panel for suit {}", m_SuitId);
        return;
    }
    mall->PanelManager()->Push(names->Name);
}

} // namespace orvel::shop
