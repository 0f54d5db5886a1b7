/*
 * Builds the list of offers for one item and passes each row's result on. OnOpen pauses the level,
 * reads the item id from the open parameter, copies the matching shop rows and has UpdateInfo make
 * one row object for each. A finished purchase reaches the panel through two row events: one is
 * forwarded to the shared OnBuyFinishAction, the other starts the fly animation and unlocks the
 * row. Closing undoes the opening in two steps: OnClose hides the diamond icon and
 * OnCloseCompleted resumes the level.
 */
#include "ui/level/purchase/UIMatch3ItemPurchasePanel.h"

#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/fly/FlyBehaviour.h"
#include "ui/framework/fly/FlyManager.h"
#include "ui/framework/fly/FlyTarget.h"
#include "ui/framework/reward/CommonRewardItem.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/purchase/UIMatch3PurchaseItem.h"

#include <fmt/format.h>

namespace orvel::ui::level {

namespace cfg = ::Orvel::Match3::Config;

platform::ui::UIEvent<int32_t>& UIMatch3ItemPurchasePanel::OnBuyFinishAction() {
    // One event for the whole program, made on first use, so listeners can be added while no panel
    // is open.
    static platform::ui::UIEvent<int32_t> event;
    return event;
}

std::string UIMatch3ItemPurchasePanel::PropKeyName(int32_t id) {
    static constexpr const char* kNames[] = {"None",   "HRocket", "VRocket", "Bomb",   "Rainbow",
                                             "Hammer", "Refresh", "Dart",    "Bowling"};
    // Ids 0 to 8 index the table, so 3 gives "Bomb"; a negative id fails the first test and never
    // reaches the array.
    if (id >= 0 && id < static_cast<int32_t>(std::size(kNames))) {
        return kNames[id];
    }
    return id == static_cast<int32_t>(match3::EPropId::Missile) ? "Missile" : fmt::format("{}", id);
}

void UIMatch3ItemPurchasePanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3ItemPurchasePanel>("UIMatch3ItemPurchasePanel", "UIBase");
}

void UIMatch3ItemPurchasePanel::InitUIRefs() {
    // Keeps a second call from binding the close button twice.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("CloseButton", [this] { OnCloseButtonClick(); });
}

void UIMatch3ItemPurchasePanel::OnOpen() {
    // Moves the panel behind its last sibling in the list: with 5 children under the parent the
    // index is 4.
    GetGameObject()->SetSiblingIndex(
        GetGameObject()->GetParent() != nullptr ? GetGameObject()->GetParent()->GetChildCount() - 1 : 0);
    if (platform::ui::Canvas* canvas = GetGameObject()->GetComponent<platform::ui::Canvas>()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(10);
    }
    UIServices::MainScreen().EnableIcon(EUIMainIcon::Diamond, true);
    LevelPanelServices::LevelScreen().Pause();
    UIBase::OnOpen();

    const std::any& param = UIBase::Param();
    // any_cast on a pointer gives null for another type instead of throwing, and it needs the
    // exact type, so the enum and the plain int32_t are tried in turn.
    if (const auto* prop = std::any_cast<match3::EPropId>(&param)) {
        m_PropId = static_cast<int32_t>(*prop);
    } else if (const auto* id = std::any_cast<int32_t>(&param)) {
        m_PropId = *id;
    } else {
        // Opening goes on with id 0: the list takes the rows of catalogue 0 and the text keys end
        // in "None".
        m_PropId = 0;
        platform::log::Warning("[UIMatch3ItemPurchasePanel] opened without an item id");
    }
    // Emptied first, because a panel opened again would otherwise keep the offers of the item
    // before.
    m_ItemShops.clear();
    shell::ConfigManager* configs = UIServices::Configs();
    if (const auto* shops = configs != nullptr ? configs->Get<cfg::PBItemShops>() : nullptr) {
        for (const auto& row : shops->item_shops()) {
            if (row.item_catalog() == m_PropId) {
                m_ItemShops.push_back(row);
            }
        }
    }
    UpdateInfo();
    const std::string suffix = PropKeyName(m_PropId);
    SetKey(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("title")),
           "Match3_Booster_Purchase_Title_" + suffix);
    SetKey(platform::ObjectRef<platform::ui::Text>(GetUIRef<platform::ui::Text>("desc")),
           "Match3_Booster_Purchase_Desc_" + suffix);
}

void UIMatch3ItemPurchasePanel::UpdateInfo() {
    // Removes the rows of the previous fill; a reference whose object is already gone gives null
    // and is skipped.
    for (const auto& row : m_Rows) {
        if (UIMatch3PurchaseItem* item = row.Get()) {
            platform::Destroy(item->GetGameObject());
        }
    }
    m_Rows.clear();
    auto* templ = GetUIRef<UIMatch3PurchaseItem>("item");
    auto* root = GetUIRef<platform::GameObject>("root");
    if (templ == nullptr || root == nullptr) {
        platform::log::Error("[UIMatch3ItemPurchasePanel] the asset has no \"item\" row or \"root\"");
        return;
    }
    // The "item" row is only a template: it stays hidden and each copy is switched on by itself
    // below.
    SetActive(templ->GetGameObject(), false);
    for (size_t i = 0; i < m_ItemShops.size(); ++i) {
        platform::GameObject* copy = platform::ui::Instantiate(*templ->GetGameObject(), root);
        auto* row = copy != nullptr ? copy->GetComponent<UIMatch3PurchaseItem>() : nullptr;
        if (row == nullptr) {
            continue;
        }
        copy->SetActive(true);
        // The last offer is the emphasised one: with 3 offers that is i = 2.
        row->Set(m_ItemShops[i], i + 1 == m_ItemShops.size());
        // The row fires this event before OnPurchaseSuccess, so outside listeners hear of the
        // purchase before the fly animation starts.
        row->OnClickPurchaseComplete.AddListener([](int32_t bought) { OnBuyFinishAction().Invoke(bought); });
        row->OnPurchaseSuccess.AddListener([this](UIMatch3PurchaseItem& bought) { OnPurchaseSuccess(bought); });
        m_Rows.emplace_back(row);
    }
}

void UIMatch3ItemPurchasePanel::OnPurchaseSuccess(UIMatch3PurchaseItem& row) {
    auto* flyItem = GetUIRef<CommonRewardItem>("FlyItem");
    FlyManager* flies = FlyManager::Instance();
    if (flyItem != nullptr && flies != nullptr) {
        if (FlyBehaviour* flyer = flies->SpawnFlyer(*flyItem->GetGameObject())) {
            // The flight starts at the item picture, or at the row itself if the asset sets no
            // picture.
            platform::GameObject* icon = row.sprite.Get() != nullptr ? row.sprite.Get() : row.GetGameObject();
            flies->SetPosition(*flyer->GetGameObject(), *icon, nullptr);
            if (auto* cell = flyer->GetGameObject()->GetComponent<CommonRewardItem>()) {
                cell->SetData(row.CatalogID, row.Num, false);
            }
            // The target has to be set before StartFly, which begins the flight.
            flyer->tagetMountID = row.TargetMountID();
            flyer->StartFly();
        }
    }
    // Outside the block above, so the row takes purchases again even when there is no fly item,
    // manager or flyer.
    row.SetBuying(false);
}

void UIMatch3ItemPurchasePanel::OnClose() {
    UIBase::OnClose();
    // Drops the listeners of everyone, not just the panel's own, so a caller has to add its
    // listener again for each opening.
    OnBuyFinishAction().RemoveAllListeners();
    UIServices::MainScreen().EnableIcon(EUIMainIcon::Diamond, false);
}

void UIMatch3ItemPurchasePanel::OnCloseCompleted() {
    UIBase::OnCloseCompleted();
    LevelPanelServices::LevelScreen().Resume();
}

void UIMatch3DeficiencyPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3DeficiencyPanel>("UIMatch3DeficiencyPanel", "UIBase");
}

void UIMatch3DeficiencyPanel::InitUIRefs() {
    BindButton("BackButton", [this] { OnBackButtonClick(); });
}

} // namespace orvel::ui::level
