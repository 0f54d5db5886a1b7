/*
 * Opens the suit detail view as a pop-up for one suit and offers a jump to where the suit comes
 * from. OnOpen turns the parameter into a suit id, finds the row, hands it to the embedded view
 * and then decides whether the access button can be shown. `itemConfig` links the two halves:
 * OnOpen sets it only when the suit has access data, and the button's handler does nothing without
 * it.
 */
#include "meta/makeup/suits/UISuitDetailPanel.h"

#include "meta/makeup/suits/SuitDetailPanel.h"
#include "meta/makeup/suits/SuitsServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/DataUtility.h"
#include "shell/text/LocalizedStringExtensions.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxTask.pb.h"

#include <any>

namespace orvel::meta::makeup::suits {

namespace cfg = ::Orvel::Match3::Config;
namespace log = platform::log;

namespace {

void SetShown(platform::Component* part, bool shown) {
    if (part != nullptr) {
        part->GetGameObject()->SetActive(shown);
    }
}

// Scans the suit table for the id. The result points into the table, so it must not be kept past a
// reload; null means no table or no such suit.
const cfg::PBKxMakeUpSuit* FindSuit(int32_t suitId) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBKxMakeUpSuits* suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    if (suits == nullptr) {
        return nullptr;
    }
    for (const cfg::PBKxMakeUpSuit& suit : suits->suits()) {
        if (suit.id() == suitId) {
            return &suit;
        }
    }
    return nullptr;
}

} // namespace

int32_t FirstSuitId() {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBKxMakeUpSuits* suits = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    // A missing or empty table gives 0.
    return suits != nullptr && suits->suits_size() > 0 ? suits->suits(0).id() : 0;
}

void UISuitDetailPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UISuitDetailPanel>("UISuitDetailPanel", "UIBase");
}

SuitDetailPanel* UISuitDetailPanel::View() {
    return GetUIRef<SuitDetailPanel>("SuitDetailPanel");
}

void UISuitDetailPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("accessBtn", [this] { OnaccessBtnClick(); });
}

void UISuitDetailPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    OpenParam param;
    if (const auto* given = std::any_cast<OpenParam>(&Param())) {
        param = *given;
    } else if (const auto* id = std::any_cast<int32_t>(&Param())) {
        param.SuitId = *id;
    } else if (!Param().has_value()) {
        param.SuitId = FirstSuitId(); // `orvel --open` gives no parameter: the first suit shows
    }
    // Cleared on each opening, so a reused panel cannot jump to the previous suit's item.
    itemConfig = nullptr;
    SuitDetailPanel* view = View();
    const cfg::PBKxMakeUpSuit* suitData = FindSuit(param.SuitId);
    if (suitData == nullptr) {
        log::Warning("[UISuitDetailPanel] no suit {}: nothing to show", param.SuitId);
    } else if (view != nullptr) {
        if (param.SuitDescKey.empty()) {
            view->Show(*suitData);
        } else {
            // The description is replaced on a copy because the row belongs to the shared config
            // table. The copy ends with this block, so Show may use it only during the call.
            cfg::PBKxMakeUpSuit copy = *suitData;
            copy.set_content(param.SuitDescKey);
            view->Show(copy);
        }
    }
    if (view != nullptr) {
        // Set even when no suit was found, so the view's close control still closes the pop-up.
        view->CloseAction = [this] { Close(); };
    }
    auto* access = GetUIRef<platform::ui::Button>("accessBtn");
    SetShown(access, param.accessBtn);
    if (param.accessBtn && suitData != nullptr) {
        shell::ConfigManager* configs = ui::UIServices::Configs();
        // The suit id doubles as an item id here: suit 3100 needs an item row 3100, and that item
        // needs access data, or the button is hidden again below.
        const cfg::PBItem* item = configs != nullptr ? configs->GetItem(param.SuitId) : nullptr;
        const cfg::PBAccessData* data = item != nullptr ? shell::DataUtility::GetAccessData(*configs, *item) : nullptr;
        if (data != nullptr) {
            itemConfig = item;
            if (auto* text = GetUIRef<platform::ui::Text>("accessText")) {
                shell::LocalizedStringExtensions::SetKey(*text, data->desc());
            }
        } else {
            SetShown(access, false);
        }
    }
    if (auto* tips = GetUIRef<platform::GameObject>("accessTips")) {
        // Follows the parameter and not the button's final state: when access was asked for but no
        // data exists, both the button and the tips are hidden.
        tips->SetActive(!param.accessBtn);
    }
}

void UISuitDetailPanel::OnaccessBtnClick() {
    // The panel closes only after a jump that navigated; with no jump installed the call returns
    // false and the panel stays open.
    if (itemConfig != nullptr && SuitsServices::DirectToAccess(*itemConfig)) {
        Close();
    }
}

} // namespace orvel::meta::makeup::suits
