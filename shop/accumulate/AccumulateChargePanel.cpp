/*
 * Draws the event panel from the controller's stages and showcase rows, looking the controller up
 * anew for each action instead of storing it. InitUIRefs collects the widgets and binds the
 * buttons, and OnOpen then fills the stage rows and the first carousel picture. From there Update
 * drives the automatic steps, which take the same path as the right arrow: move m_showindex, pick
 * a slot by the row's suit id, fill it, then bring it to the front. Stage rows are pooled and
 * reused, whereas the cells of the suit detail are destroyed and rebuilt each time it opens.
 */
#include "shop/accumulate/AccumulateChargePanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/ShopTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/DataUtility.h"
#include "shop/accumulate/AccumulateChargeControler.h"
#include "shop/accumulate/AccumulateChargeRewardItem.h"
#include "shop/accumulate/UIAccumulateChargeInfo.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/ThemeIconWidget.h"
#include "ui/framework/widgets/UIPropWidet.h"

#include "PBKxPay.pb.h"
#include "PBKxTask.pb.h"

#include <fmt/format.h>

namespace orvel::shop::accumulate {

using ui::IsActive;
using ui::SetActive;

namespace {

// The price text of the product the explanation names; nothing without its row.
std::optional<std::string> PriceRowText() {
    // Each step tolerates a null from the one before, so a missing manager, table or row all end
    // as an empty result.
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* pays = configs != nullptr ? configs->Get<cfg::PBKxPays>() : nullptr;
    const cfg::PBKxPay* pay =
        pays != nullptr ? schema::config::FindPay(*pays, AccumulateChargePanel::kPriceRowId) : nullptr;
    if (pay == nullptr) {
        return std::nullopt;
    }
    return shell::DataUtility::GetPriceInfo(*pay);
}

void SetLocalized(platform::ui::Text* text, std::string_view key,
                  std::initializer_list<std::pair<std::string_view, platform::l10n::LocalizedString::Variable>> vars) {
    if (text == nullptr) {
        return;
    }
    platform::l10n::LocalizedString label("Match3", std::string(key));
    // Each pair fills one named placeholder of the text; an empty list leaves the label without
    // variables.
    for (const auto& [name, value] : vars) {
        label.SetVariable(name, value);
    }
    text->SetLocalizedString(label);
}

} // namespace

void AccumulateChargePanel::SetPriceText(platform::ui::Text* desc, std::string_view key) {
    // Both the price and the label are needed. When the price is missing, the label keeps its
    // present text instead of showing one with a gap.
    if (const std::optional<std::string> price = PriceRowText(); price && desc != nullptr) {
        desc->SetText(ui::Match3TextOf(key, *price));
    }
}

void AccumulateChargePanel::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<AccumulateChargePanel>("AccumulateChargePanel", "UIBase");
    // The row type is registered along with the panel because RefreshRewardItems looks for that
    // component on its copies.
    AccumulateChargeRewardItem::RegisterType();
}

AccumulateChargeControler* AccumulateChargePanel::Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    // Null without a player, so every caller tests the result before using it.
    return player != nullptr ? AccumulateChargeControler::Of(*player) : nullptr;
}

void AccumulateChargePanel::InitUIRefs() {
    // The setup runs once per panel object, which keeps the buttons from being bound a second
    // time.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_rewardItem = GetUIRef<AccumulateChargeRewardItem>("rewardItem");
    m_itemdesc1 = GetUIRef<platform::ui::Text>("itemdesc1");
    m_itemdesc2 = GetUIRef<platform::ui::Text>("itemdesc2");
    m_desc = GetUIRef<platform::ui::Text>("desc");
    m_itemPic1 = GetUIRef<ui::SpriteLoader>("itemPic1");
    m_itemPic2 = GetUIRef<ui::SpriteLoader>("itemPic2");
    m_slot1 = GetUIRef<platform::ui::CanvasGroup>("slot1");
    m_slot2 = GetUIRef<platform::ui::CanvasGroup>("slot2");
    m_suitDetail = GetUIRef<platform::GameObject>("SuitDetail");
    m_suitDetailRoot = GetUIRef<platform::GameObject>("SuitDetailRoot");
    m_detailCell = GetUIRef<ui::UIPropWidet>("DetailCell");
    // The row and the detail cell are templates: they stay hidden, and only their copies are
    // switched on. A copy therefore has to be activated explicitly.
    SetActive(m_rewardItem, false);
    SetActive(m_detailCell, false);
    SetActive(m_suitDetail, false);
    BindButton("RightButton", [this] { OnRightButtonClick(); });
    BindButton("LeftButton", [this] { OnLeftButtonClick(); });
    BindButton("infoButton", [this] { OninfoButtonClick(); });
    BindButton("closeButton", [this] { OncloseButtonClick(); });
    // Both detail buttons share one handler and pass their own name, which lets it hide the one
    // that was pressed.
    BindButton("DetailButton1", [this] { OnDetailButtonClick("DetailButton1"); });
    BindButton("DetailButton2", [this] { OnDetailButtonClick("DetailButton2"); });
    BindButton("DetailCloseButton", [this] { CloseDetail(); });
}

void AccumulateChargePanel::OnOpen() {
    UIBase::OnOpen();
    RefreshRewardItems();
    // Showcase indexes count from 0, so 1 is the second row. It goes straight into slot 1, without
    // the choice by suit id that RefreshScrollView makes.
    m_showindex = 1;
    RefreshSuitImage1();
    ShowSlot(1);
    // Starts the carousel's clock, so the first automatic step comes a little over five seconds
    // after opening.
    m_activityLastSyncTime = GetTime().RealtimeSinceStartup();
    if (AccumulateChargeControler* charge = Controller()) {
        // Opening the panel clears only the open reminder; the count of claimable stages stays on
        // the red dot.
        charge->SetOpenReminder(false);
    }
}

void AccumulateChargePanel::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    // Once the panel takes touches, and its rows are laid out.
    m_reportFrames = kReportAfterFrames;
}

void AccumulateChargePanel::ReportShown() {
    AccumulateChargeControler* charge = Controller();
    int claimed = 0;
    std::string go;
    std::string claim;
    for (AccumulateChargeRewardItem* row : m_rows) {
        // Pooled rows left over from a longer stage list are inactive and must not add to the
        // claimed count or supply a button position.
        if (!row->GetGameObject()->IsActiveSelf()) {
            continue;
        }
        claimed += row->FinishedShown() ? 1 : 0;
        // The empty test keeps the first match, so later rows with the same button do not
        // overwrite it.
        if (go.empty() && row->GoShown()) {
            go = fmt::format(", first go {}", platform::ui::WindowPosition(*row->GetGameObject()->Find("goButton")));
        }
        if (claim.empty() && row->ClaimShown()) {
            claim = fmt::format(", first claim {}",
                                platform::ui::WindowPosition(*row->GetGameObject()->Find("claimButton")));
        }
    }
    std::string close;
    if (auto* button = GetUIRef<platform::ui::Button>("closeButton")) {
        close = fmt::format(", close {}", platform::ui::WindowPosition(*button->GetGameObject()));
    }
    platform::log::Info("[UI] accumulated purchase shown: {} stages, {} points, {} claimed{}{}{}", m_rows.size(),
                        charge != nullptr ? charge->Scores() : 0, claimed, go, claim, close);
}

void AccumulateChargePanel::Update() {
    UIBase::Update();
    // The counter goes from 2 to 1 to 0, so the report comes on the second Update after opening
    // has completed. It then rests at 0, which gives one report per opening.
    if (m_reportFrames > 0 && --m_reportFrames == 0) {
        ReportShown();
    }
    const double now = GetTime().RealtimeSinceStartup();
    // The stored time is that of the opening or the last automatic step; arrow clicks do not move
    // it. While the detail is open it is not advanced either, so closing the detail after a long
    // look lets the next Update step at once.
    if (now - m_activityLastSyncTime > kCarouselSeconds && !DetailShown()) {
        OnRightButtonClick();
        m_activityLastSyncTime = now;
    }
}

void AccumulateChargePanel::RefreshRewardItems() {
    // Hides the whole pool first, so that rows beyond the current stage count stay hidden. Going
    // from six stages to four reuses four rows and leaves two inactive; going back to six needs no
    // new copies.
    for (AccumulateChargeRewardItem* row : m_rows) {
        SetActive(row->GetGameObject(), false);
    }
    AccumulateChargeControler* charge = Controller();
    const auto* stages = charge != nullptr ? charge->GetContentListConfig() : nullptr;
    AccumulateChargeRewardItem* templ = m_rewardItem.Get();
    if (stages != nullptr && templ != nullptr) {
        for (size_t i = 0; i < stages->size(); ++i) {
            if (i >= m_rows.size()) {
                platform::GameObject* copy =
                    platform::ui::Instantiate(*templ->GetGameObject(), templ->GetGameObject()->GetParent());
                auto* row = copy != nullptr ? copy->GetComponent<AccumulateChargeRewardItem>() : nullptr;
                if (row == nullptr) {
                    // Stopping is necessary here: without a new entry in the pool, m_rows[i] below
                    // would read past its end.
                    break;
                }
                row->SetManager(Manager());
                m_rows.push_back(row);
            }
            SetActive(m_rows[i]->GetGameObject(), true);
            // The row receives only its stage index, the same one the controller's methods take.
            m_rows[i]->SetData(static_cast<int>(i));
        }
    }
    // Runs even when there is no event, as the price text does not depend on the stages.
    SetPriceText(m_desc.Get(), "UI_AccumulateCharge_Desc");
}

void AccumulateChargePanel::OnRightButtonClick() {
    AccumulateChargeControler* charge = Controller();
    const auto* show = charge != nullptr ? charge->GetShowListConfig() : nullptr;
    if (show == nullptr || show->empty()) {
        return;
    }
    // Wraps after the last row: with four rows the index goes 2, 3, 0. An index left too high by a
    // shorter list also returns to 0.
    m_showindex = m_showindex + 1 >= static_cast<int>(show->size()) ? 0 : m_showindex + 1;
    RefreshScrollView();
}

void AccumulateChargePanel::OnLeftButtonClick() {
    AccumulateChargeControler* charge = Controller();
    const auto* show = charge != nullptr ? charge->GetShowListConfig() : nullptr;
    if (show == nullptr || show->empty()) {
        return;
    }
    // Wraps the other way: with four rows, 0 goes to 3.
    m_showindex = m_showindex - 1 < 0 ? static_cast<int>(show->size()) - 1 : m_showindex - 1;
    RefreshScrollView();
}

void AccumulateChargePanel::RefreshScrollView() {
    AccumulateChargeControler* charge = Controller();
    const cfg::PBExhaustedChargeShow* row = charge != nullptr ? charge->GetShowListConfigByIndex(m_showindex) : nullptr;
    if (row == nullptr) {
        return;
    }
    // A non-zero suit id selects slot 1 and zero selects slot 2. The slot is filled before it
    // comes to the front, so the previous row's content does not show in it.
    if (row->suitid() != 0) {
        RefreshSuitImage1();
        ShowSlot(1);
    } else {
        RefreshItemImage2();
        ShowSlot(2);
    }
}

void AccumulateChargePanel::RefreshSuitImage1() {
    AccumulateChargeControler* charge = Controller();
    const cfg::PBExhaustedChargeShow* row = charge != nullptr ? charge->GetShowListConfigByIndex(m_showindex) : nullptr;
    if (row == nullptr) {
        return;
    }
    // The suit's name goes in as a nested localized string, not as plain text.
    SetLocalized(m_itemdesc1.Get(), row->showtext(),
                 {{"suit_name", platform::l10n::LocalizedString::Nested{"", row->suitname()}}});
    if (ui::SpriteLoader* picture = m_itemPic1.Get()) {
        picture->Load(row->showpicture());
    }
    // Remembers the slot that is now behind; the close button's handler is what uses it.
    m_deactiveSlot = m_slot2.Get() != nullptr ? m_slot2.Get()->GetGameObject() : nullptr;
    // The test is needed although RefreshScrollView has made it already, because OnOpen calls this
    // method without looking at the suit id.
    if (row->suitid() != 0) {
        if (auto* themes = GetUIRef<ui::ThemeIconWidget>("themeicon")) {
            themes->Load(row->suitid());
        }
    }
}

void AccumulateChargePanel::RefreshItemImage2() {
    AccumulateChargeControler* charge = Controller();
    const cfg::PBExhaustedChargeShow* row = charge != nullptr ? charge->GetShowListConfigByIndex(m_showindex) : nullptr;
    if (row == nullptr) {
        return;
    }
    SetLocalized(m_itemdesc2.Get(), row->showtext(), {});
    if (ui::SpriteLoader* picture = m_itemPic2.Get()) {
        picture->Load(row->showpicture());
    }
    m_deactiveSlot = m_slot1.Get() != nullptr ? m_slot1.Get()->GetGameObject() : nullptr;
}

void AccumulateChargePanel::ShowSlot(int slot) {
    // The slot behind takes no touches: its detail button lies under the front one's.
    if (platform::ui::CanvasGroup* one = m_slot1.Get()) {
        one->SetAlpha(slot == 1 ? 1.0f : 0.0f);
        one->SetBlocksRaycasts(slot == 1);
    }
    if (platform::ui::CanvasGroup* two = m_slot2.Get()) {
        two->SetAlpha(slot == 2 ? 1.0f : 0.0f);
        two->SetBlocksRaycasts(slot == 2);
    }
}

int AccumulateChargePanel::FrontSlot() const {
    const platform::ui::CanvasGroup* one = m_slot1.Get();
    // Only slot 1 is examined, so the answer is 2 whenever slot 1 is transparent or missing.
    return one != nullptr && one->GetAlpha() > 0.5f ? 1 : 2;
}

void AccumulateChargePanel::OninfoButtonClick() {
    if (Manager() != nullptr) {
        Manager()->Push(UIAccumulateChargeInfo::kUIName);
    }
}

void AccumulateChargePanel::OncloseButtonClick() {
    // Null until one of the slots has been filled with a row. Up to this point the slot behind is
    // merely transparent, and closing by this button deactivates its object.
    if (m_deactiveSlot != nullptr) {
        m_deactiveSlot->SetActive(false);
    }
    Close();
}

void AccumulateChargePanel::OnDetailButtonClick(std::string_view button) {
    AccumulateChargeControler* charge = Controller();
    const cfg::PBExhaustedChargeShow* row = charge != nullptr ? charge->GetShowListConfigByIndex(m_showindex) : nullptr;
    // Without a suit there is nothing to list, so the pressed button is hidden and the detail
    // stays closed.
    if (row == nullptr || row->suitid() == 0) {
        if (auto* pressed = GetUIRef<platform::ui::Button>(button)) {
            SetActive(pressed->GetGameObject(), false);
        }
        return;
    }
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    const cfg::PBKxMakeUpSuit* suit = nullptr;
    // With no suit table the loop does not run and suit stays null, which the test below catches.
    for (int i = 0; suits != nullptr && i < suits->suits_size(); ++i) {
        if (suits->suits(i).id() == row->suitid()) {
            suit = &suits->suits(i);
            break;
        }
    }
    ui::UIPropWidet* templ = m_detailCell.Get();
    platform::GameObject* root = m_suitDetailRoot.Get();
    // All three are checked before any old cell is destroyed, so a failed lookup leaves the detail
    // as it was.
    if (suit == nullptr || templ == nullptr || root == nullptr) {
        return;
    }
    // DetailCells returns a separate list, so destroying cells does not disturb a walk over the
    // root's children. It leaves out the template, which the next loop still needs for copying.
    for (ui::UIPropWidet* cell : DetailCells()) {
        platform::Destroy(cell->GetGameObject());
    }
    for (const int32_t itemId : suit->items()) {
        platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), root);
        if (auto* cell = copy != nullptr ? copy->GetComponent<ui::UIPropWidet>() : nullptr) {
            // The template is inactive, so its copy has to be switched on to be seen and to be
            // counted by DetailCells.
            copy->SetActive(true);
            cell->RefreshUI(itemId, "1", {});
        }
    }
    SetActive(m_suitDetail, true);
}

void AccumulateChargePanel::CloseDetail() {
    // The cells stay under the root while hidden and are removed when the next suit is opened.
    SetActive(m_suitDetail, false);
}

bool AccumulateChargePanel::DetailShown() const {
    // Update reads this to hold the carousel, so m_showindex does not step away automatically from
    // the suit on view.
    return IsActive(m_suitDetail);
}

std::vector<ui::UIPropWidet*> AccumulateChargePanel::DetailCells() const {
    std::vector<ui::UIPropWidet*> cells;
    platform::GameObject* root = m_suitDetailRoot.Get();
    for (size_t i = 0; root != nullptr && i < root->GetChildCount(); ++i) {
        platform::GameObject* child = root->GetChild(i);
        auto* cell = child->GetComponent<ui::UIPropWidet>();
        // Keeps only active children that carry the cell component. The template is excluded by
        // identity, so it is left out whatever its active state.
        if (cell != nullptr && child->IsActiveSelf() && cell != m_detailCell.Get()) {
            cells.push_back(cell);
        }
    }
    return cells;
}

} // namespace orvel::shop::accumulate
