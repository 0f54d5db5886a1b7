/*
 * Builds the list of languages a player can pick from and carries a tap through to the language
 * switch. The panel clones a hidden template for the offered table rows and hands each clone's
 * item its row and a callback into the panel. A tap goes from the row's button to that callback,
 * which switches the language and then has the items redraw their marks. Items keep no selected
 * flag of their own but compare their id with the current language, so the switch has to come
 * before the redraw.
 */
#include "profile/settings/UILocalizationSettingPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "profile/settings/LanguageChoice.h"
#include "profile/settings/SettingsServices.h"
#include "schema/config/LanguageTable.h"
#include "sdk/core/SDK.h"
#include "shell/config/ConfigManager.h"
#include "shell/storage/LocalData.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::profile::settings {

namespace {

// Without local data this yields the no-choice id, so the marks can still be worked out.
int32_t CurrentLanguage() {
    const shell::LocalData* local = SettingsServices::LocalData();
    return local != nullptr ? local->curLanguageID() : schema::config::kNoLanguageChoice;
}

} // namespace

// ---- row ----

void UILocalizationSettingItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<UILocalizationSettingItem>("UILocalizationSettingItem", "UIWidget");
}

void UILocalizationSettingItem::Awake() {
    UIWidget::Awake();
    BindButton("btn", [this] { OnClick(); });
}

// Keeps a copy of the row, so the item does not depend on how long the table lives. hasData is set
// before RefreshStatus, which shows the row as unselected without it.
void UILocalizationSettingItem::SetData(const cfg::LocalizationSettingItem& row,
                                        std::function<void(int32_t)> callback) {
    data = row;
    hasData = true;
    clickCallBack = std::move(callback);
    if (auto* label = GetUIRef<platform::ui::Text>("languageText")) {
        label->SetText(data.language());
    }
    RefreshStatus();
}

void UILocalizationSettingItem::RefreshStatus() {
    const bool selected = hasData && data.idlanguage() == CurrentLanguage();
    ui::SetActive(GetUIRef<platform::GameObject>("normal"), !selected);
    ui::SetActive(GetUIRef<platform::GameObject>("select"), selected);
}

void UILocalizationSettingItem::OnClick() {
    if (clickCallBack && hasData) {
        clickCallBack(data.idlanguage());
    }
}

// ---- panel ----

void UILocalizationSettingPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UILocalizationSettingPanel>(std::string(kClassName), "UIBase");
}

// OnOpen calls this at each opening; the guard keeps the buttons from being bound again.
void UILocalizationSettingPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    // closeCallBack is looked up at the tap, not at binding, so a host may set or replace it after
    // the panel is initialised.
    BindButton("closeBtn", [this] {
        if (closeCallBack) {
            closeCallBack();
        } else {
            Close();
        }
    });
    BindButton("ContactButton", [] { sdk::SDK::ShowAIHelp(); });
    // The template itself stays hidden; InitLocalizationItems switches on only its clones.
    ui::SetActive(GetUIRef<platform::GameObject>("lanItem"), false);
}

void UILocalizationSettingPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    const auto* param = std::any_cast<OpenParam>(&Param());
    // The pointer form of any_cast gives null when the parameter is absent or of another type.
    // openParam is then cleared, so a callback from an earlier opening does not run in this one.
    openParam = param != nullptr ? std::optional(*param) : std::nullopt;
    // The list is also empty when an earlier opening could make no rows, for instance without a
    // config table, so building is tried again.
    if (localizationSettingItems.empty()) {
        InitLocalizationItems();
    } else {
        RefreshAllLocalizationItems();
    }
    if (auto* contact = GetUIRef<platform::ui::Button>("ContactButton")) {
        platform::GameObject* object = contact->GetGameObject();
        ui::SetActive(object, sdk::SDK::IsAIHelpInitSuccess());
        object->SetAsLastSibling();
    }
    m_Reported = false;
}

void UILocalizationSettingPanel::LateUpdate() {
    UIBase::LateUpdate();
    if (m_Reported || GetUIState() != EUIState::Opened) {
        return;
    }
    m_Reported = true;
    std::string rows;
    for (const UILocalizationSettingItem* item : localizationSettingItems) {
        rows += (rows.empty() ? "" : ", ") + item->Data().language() + " " +
                platform::ui::WindowPosition(*item->GetGameObject());
    }
    platform::log::Info("[UI] language panel shown: {}", rows);
}

std::vector<const cfg::LocalizationSettingItem*> UILocalizationSettingPanel::OfferedRows() const {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* table = configs != nullptr ? configs->Get<cfg::PBLocalizationSettings>() : nullptr;
    return table != nullptr ? schema::config::OfferedLanguages(*table) : std::vector<const cfg::LocalizationSettingItem*>{};
}

void UILocalizationSettingPanel::InitLocalizationItems() {
    auto* templ = GetUIRef<platform::GameObject>("lanItem");
    auto* grid = GetUIRef<platform::GameObject>("grid");
    if (templ == nullptr || grid == nullptr) {
        return;
    }
    for (const cfg::LocalizationSettingItem* row : OfferedRows()) {
        platform::GameObject* copy = platform::ui::Instantiate(*templ, grid);
        if (copy == nullptr) {
            continue;
        }
        copy->SetActive(true);
        auto* item = copy->GetComponent<UILocalizationSettingItem>();
        if (item == nullptr) {
            continue;
        }
        item->SetData(*row, [this](int32_t key) { OnChangeLanguage(key); });
        localizationSettingItems.push_back(item);
    }
}

// Pairs rows and items by index and stops at the shorter list: with 5 rows and 4 items the first 4
// are rebound, and no item is added or removed.
void UILocalizationSettingPanel::RefreshAllLocalizationItems() {
    const auto rows = OfferedRows();
    for (size_t i = 0; i < rows.size() && i < localizationSettingItems.size(); ++i) {
        localizationSettingItems[i]->SetData(*rows[i], [this](int32_t key) { OnChangeLanguage(key); });
    }
}

void UILocalizationSettingPanel::OnChangeLanguage(int32_t key) {
    shell::LocalData* local = SettingsServices::LocalData();
    // Tapping the language already in use ends here, so neither the callback nor the redraw runs.
    if (local == nullptr || key == local->curLanguageID()) {
        return;
    }
    // Must precede the loop below, because RefreshStatus reads the current language id afresh.
    SelectLanguage(key);
    if (openParam && openParam->callback) {
        openParam->callback();
    }
    for (UILocalizationSettingItem* item : localizationSettingItems) {
        item->RefreshStatus();
    }
}

} // namespace orvel::profile::settings
