/*
 * Builds the reward cards from the season's rows, shows the last row apart from them, and sets
 * what can be pressed from the player's login day and the controller. OnOpen fills the panel once,
 * instantiating a card per row, and each card then fills itself in SetData. A press on a claim
 * button goes to the controller's ClaimDay, and a successful claim repaints just the card or
 * reward it belongs to. Cards and the last reward share ShowClaimState, so both follow the same
 * rule. The rows are held by pointer, so the season's config must stay loaded while the panel
 * exists.
 */
#include "liveops/seven_days/UINewSevenDayRewardPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/SevenDayTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/ThemeIconWidget.h"
#include "ui/framework/widgets/UIPropWidet.h"

#include "PBKxPlayer.pb.h"
#include "PBKxTask.pb.h"

namespace orvel::liveops::seven_days {

namespace {

using platform::GameObject;

// Looked up afresh on each use and not stored, so a press or repaint works with the current
// player. Null without a player, which callers check.
SevenDaysController* Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? SevenDaysController::Of(*player) : nullptr;
}

void SetShown(GameObject* object, bool on) {
    if (object != nullptr) {
        object->SetActive(on);
    }
}

// An empty key leaves the text as the prefab has it, so a row without a title does not blank its
// label.
void SetKey(platform::ui::Text* text, const std::string& key) {
    if (text != nullptr && !key.empty()) {
        text->SetLocalizedString(platform::l10n::LocalizedString("Match3", key));
    }
}

} // namespace

void ShowClaimState(const SevenDaysController& days, const cfg::PBsevenDayConfig& row, GameObject* claim,
                    GameObject* mark, GameObject* highlight) {
    const player::PlayerData* player = ui::UIServices::Player();
    // Without a player or its data the login day counts as 0, so no row numbered 1 or higher is
    // reached and no claimed mark appears.
    const int32_t loginDay =
        player != nullptr && player->Data() != nullptr ? player->Data()->sevendaysdata().loginday() : 0;
    const bool reached = loginDay >= schema::config::SevenDayNumber(row);
    const bool claimable = days.CanTakenReward(row);
    // Claimed is inferred, not read: a day that is reached but cannot be taken counts as claimed.
    // With login day 3, row 2 shows the mark if CanTakenReward is false, while row 5 shows neither
    // mark nor button, as 3 < 5.
    const bool taken = reached && !claimable;
    SetShown(claim, claimable);
    SetShown(highlight, claimable);
    SetShown(mark, taken);
}

// ===== a day card =====

void UINewSevenDayRewardItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<UINewSevenDayRewardItem>("UINewSevenDayRewardItem", "UIWidget");
}

// SetData calls this itself, so a card can be filled right after it is instantiated; the flag
// keeps a repeated call from binding the claim button again.
void UINewSevenDayRewardItem::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    selectObj = ui::RefObject(*this, "selectObj");
    cellRoot = ui::RefObject(*this, "cellRoot");
    anima = ui::RefObject(*this, "anima");
    claimed = ui::RefObject(*this, "claimed");
    cellItem = GetUIRef<ui::UIPropWidet>("cellItem");
    dayText = GetUIRef<platform::ui::Text>("dayText");
    BindButton("claimBtn", [this] {
        SevenDaysController* days = Controller();
        // `config` is checked at press time because the button is bound before SetData stores the
        // row. A refused claim leaves the card as it is.
        if (days != nullptr && config != nullptr && days->ClaimDay(*config)) {
            RefreshState();
        }
    });
}

void UINewSevenDayRewardItem::SetData(const cfg::PBsevenDayConfig& row) {
    InitUIRefs();
    // A pointer to the caller's row, not a copy: the later claim and each RefreshState read
    // through it.
    config = &row;
    index = schema::config::SevenDayNumber(row);
    SetKey(dayText.Get(), row.title());
    if (ui::UIPropWidet* templ = cellItem.Get(); templ != nullptr && cellRoot.Get() != nullptr) {
        // The template cell lives in the card itself, so it is hidden and its copies are switched
        // on one by one. Cells are added and none removed, so a card expects a single SetData
        // call.
        templ->GetGameObject()->SetActive(false);
        for (int i = 0; i < row.item_id_size(); ++i) {
            GameObject* cell = platform::ui::Instantiate(*templ->GetGameObject(), cellRoot.Get());
            cell->SetActive(true);
            // The two lists are matched by position, and an item without a number counts as one:
            // ids {11, 12} with numbers {5} show 5 and 1.
            const int32_t count = i < row.item_num_size() ? row.item_num(i) : 1;
            cell->GetComponent<ui::UIPropWidet>()->RefreshUI(row.item_id(i), std::to_string(count), {});
        }
    }
    RefreshState();
}

// Does nothing until SetData has stored a row. It sets visibility only, so it can be repeated
// after each claim without touching the item cells.
void UINewSevenDayRewardItem::RefreshState() {
    SevenDaysController* days = Controller();
    if (days == nullptr || config == nullptr) {
        return;
    }
    platform::ui::Button* claim = GetUIRef<platform::ui::Button>("claimBtn");
    ShowClaimState(*days, *config, claim != nullptr ? claim->GetGameObject() : nullptr, claimed.Get(), anima.Get());
    // The selection frame follows the same test as the claim button, so the two appear and
    // disappear together.
    SetShown(selectObj.Get(), days->CanTakenReward(*config));
}

// ===== the panel =====

void UINewSevenDayRewardPanel::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<UINewSevenDayRewardPanel>(std::string(kClassName), "UIBase");
    UINewSevenDayRewardItem::RegisterType();
}

void UINewSevenDayRewardPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { Close(); });
    // Bound before OnOpen sets `m_day7`, hence the null check at press time. It stays null when
    // the season is empty.
    BindButton("day7claim", [this] {
        SevenDaysController* days = Controller();
        if (days != nullptr && m_day7 != nullptr && days->ClaimDay(*m_day7)) {
            RefreshDay7();
        }
    });
}

// Counts down once per opening: from 2, the first update leaves 1, the second reaches 0 and logs,
// and later updates fail the `> 0` test.
void UINewSevenDayRewardPanel::Update() {
    // For the scripts that tap by the log: where the close button is, once the layout has run.
    if (m_reportFrames > 0 && --m_reportFrames == 0) {
        if (auto* close = GetUIRef<platform::ui::Button>("closeBtn")) {
            platform::log::Info("[UI] seven-day gifts shown, close {}",
                                platform::ui::WindowPosition(*close->GetGameObject()));
        }
    }
}

void UINewSevenDayRewardPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // Set ahead of the early return below, so a reopened panel reports its close button again even
    // though its content is not rebuilt.
    m_reportFrames = kReportAfterFrames;
    SevenDaysController* days = Controller();
    // The cards are built once per panel object; building again would append a second set to
    // `content`. Without a controller `_inited` stays false, so a later opening tries again.
    if (_inited || days == nullptr) {
        return;
    }
    _inited = true;
    const auto& season = days->Season();
    if (season.empty()) {
        return;
    }
    auto* templ = GetUIRef<UINewSevenDayRewardItem>("cellItem");
    GameObject* content = ui::RefObject(*this, "content");
    if (templ != nullptr && content != nullptr) {
        templ->GetGameObject()->SetActive(false);
        // The last row is left for the separate display, and at most six become cards: seven rows
        // give cards for indexes 0 to 5, three rows give two. Writing `i + 1 < size` avoids
        // subtracting from an unsigned size.
        for (size_t i = 0; i + 1 < season.size() && i < 6; ++i) {
            GameObject* card = platform::ui::Instantiate(*templ->GetGameObject(), content);
            card->SetActive(true);
            auto* item = card->GetComponent<UINewSevenDayRewardItem>();
            item->SetData(*season[i]);
            _reward.push_back(item);
        }
    }
    // Valid because an empty season has returned above. From here on RefreshDay7 and the claim
    // button have a row to work with.
    m_day7 = season.back();
    shell::ConfigManager* configs = ui::UIServices::Configs();
    // The row's first item id is used as the suit id for the icon, name, rarity and theme; 0
    // stands for a row without items, and the icon is then not loaded.
    const int32_t suitId = m_day7->item_id_size() > 0 ? m_day7->item_id(0) : 0;
    if (auto* icon = GetUIRef<ui::SpriteLoader>("day7suiticon"); icon != nullptr && suitId > 0) {
        icon->Load(suitId);
    }
    const auto* suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    const auto* rares = configs != nullptr ? configs->Get<cfg::PBKxMakeUpRare>() : nullptr;
    if (suits != nullptr) {
        for (const cfg::PBKxMakeUpSuit& suit : suits->suits()) {
            if (suit.id() != suitId) {
                continue;
            }
            SetKey(GetUIRef<platform::ui::Text>("day7name"), suit.name());
            auto* rare = ui::RefObject(*this, "day7suitrare");
            auto* rareLoader = rare != nullptr ? rare->GetComponent<ui::SpriteLoader>() : nullptr;
            if (rareLoader != nullptr && rares != nullptr) {
                // The rarity badges are with the make-up art.
                if (const auto it = rares->rares().find(suit.rare()); it != rares->rares().end()) {
                    rareLoader->Load("Makeup/" + it->second.res());
                }
            }
        }
    }
    if (auto* themes = GetUIRef<ui::ThemeIconWidget>("day7suittheme")) {
        themes->Load(suitId);
    }
    SetKey(GetUIRef<platform::ui::Text>("day7tytle"), m_day7->title());
    RefreshDay7();
}

// Also called after a claim, so it finds its objects by name each time and returns quietly if no
// last row was set.
void UINewSevenDayRewardPanel::RefreshDay7() {
    SevenDaysController* days = Controller();
    if (days == nullptr || m_day7 == nullptr) {
        return;
    }
    ShowClaimState(*days, *m_day7, ui::RefObject(*this, "day7claim"), ui::RefObject(*this, "day7claimed"),
                   ui::RefObject(*this, "day7Anima"));
}

} // namespace orvel::liveops::seven_days
