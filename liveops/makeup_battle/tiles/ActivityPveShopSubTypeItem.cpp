/*
 * Drives a sub tab that can be filled from two sources: a shop row passed in by the host, or a
 * make-up sub type looked up by id in the config tables. Both paths store the select callback and
 * set the mark, but only the shop path selects tab 0 through OnClick and so notifies the host.
 * Each path leaves the other's field untouched, so the host has to read PveShopSubType or
 * subCatalog according to the call it made. The selected state lives in selectObj alone.
 */
#include "liveops/makeup_battle/tiles/ActivityPveShopSubTypeItem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/reddot/RedDotItem.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxTask.pb.h"

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

void ActivityPveShopSubTypeItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<ActivityPveShopSubTypeItem>(std::string(kClassName))
        .Field("loader", &ActivityPveShopSubTypeItem::loader)
        .Field("clickBtn", &ActivityPveShopSubTypeItem::clickBtn)
        .Field("selectObj", &ActivityPveShopSubTypeItem::selectObj)
        .Field("redDot", &ActivityPveShopSubTypeItem::redDot)
        .Field("typeName", &ActivityPveShopSubTypeItem::typeName);
}

void ActivityPveShopSubTypeItem::Awake() {
    if (platform::ui::Button* button = clickBtn.Get()) {
        button->OnClick().AddListener([this] { OnClick(); });
    }
}

void ActivityPveShopSubTypeItem::SetData(const cfg::PveShopSubType& type, SelectCallBack selectCallBack, int index) {
    PveShopSubType = type;
    _selectCallBack = std::move(selectCallBack);
    if (platform::ui::Text* label = typeName.Get()) {
        label->SetLocalizedString(platform::l10n::LocalizedString("Match3", type.subtypename()));
    }
    if (ui::SpriteLoader* icon = loader.Get()) {
        icon->m_SetNativeSize = true;
        // The label's localization key doubles as the icon name, so a new key also needs an icon
        // of that name under MakeupDudu.
        icon->Load("MakeupDudu/" + type.subtypename());
    }
    // The callback for tab 0 runs before SetData returns, when the host may not have filled the
    // later tabs yet.
    if (index == 0) {
        OnClick();
    } else {
        OnSelect(false);
    }
}

void ActivityPveShopSubTypeItem::SetDataInGlamroom(int32_t catalog, SelectCallBack selectCallBack, int index) {
    subCatalog = catalog;
    _selectCallBack = std::move(selectCallBack);
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const cfg::PBKxMakeUpSubTypes* table = configs != nullptr ? configs->Get<cfg::PBKxMakeUpSubTypes>() : nullptr;
    const cfg::PBKxMakeUpPhase* row = nullptr;
    if (table != nullptr) {
        if (const auto found = table->subtype().find(catalog); found != table->subtype().end()) {
            row = &found->second;
        }
    }
    // An unknown catalogue, or a missing table, is logged and leaves the label and icon as they
    // were; the mark and the red dot are still set below.
    if (row == nullptr) {
        platform::log::Error("[ActivityPveShopSubTypeItem] no make-up sub type {0}", catalog);
    } else {
        if (platform::ui::Text* label = typeName.Get()) {
            label->SetLocalizedString(platform::l10n::LocalizedString("Match3", row->name()));
        }
        if (ui::SpriteLoader* icon = loader.Get()) {
            icon->m_SetNativeSize = true;
            icon->Load("MakeupDudu/" + row->phaseicon());
        }
    }
    // Shows the mark without calling back, so the host has to load the content of tab 0 itself.
    OnSelect(index == 0);
    if (platform::GameObject* dot = redDot.Get()) {
        if (auto* badge = dot->GetComponent<ui::RedDot::RedDotItem>()) {
            // The new id goes in before the forced check, so the badge is evaluated for this
            // catalogue and not for the one the tab held before.
            badge->redDotId = {catalog};
            badge->ForceCheck();
        }
    }
}

void ActivityPveShopSubTypeItem::OnClick() {
    if (_selectCallBack) {
        _selectCallBack(*this);
    }
    // Marked after the callback, so a host that clears the old tab there cannot wipe this mark.
    OnSelect(true);
}

void ActivityPveShopSubTypeItem::OnSelect(bool selected) {
    if (platform::GameObject* mark = selectObj.Get()) {
        mark->SetActive(selected);
    }
}

bool ActivityPveShopSubTypeItem::Selected() const {
    const platform::GameObject* mark = selectObj.Get();
    return mark != nullptr && mark->IsActiveSelf();
}

// Sets the height on both the rect and the layout element, so a parent layout that goes by
// preferred height agrees with the rect. The width is kept.
void ActivityPveShopSubTypeItem::SetHeight(float height) {
    if (auto* rect = platform::ui::RectTransform::Of(GetGameObject())) {
        rect->SetSizeDelta({rect->GetSizeDelta().x, height});
    }
    if (auto* element = GetGameObject()->GetComponent<platform::ui::LayoutElement>()) {
        element->SetPreferredHeight(height);
    }
}

void ActivityPveShopSubTypeItem::SetWidth(float width) {
    if (auto* rect = platform::ui::RectTransform::Of(GetGameObject())) {
        rect->SetSizeDelta({width, rect->GetSizeDelta().y});
    }
    if (auto* element = GetGameObject()->GetComponent<platform::ui::LayoutElement>()) {
        element->SetPreferredWidth(width);
    }
}

} // namespace orvel::liveops::makeup_battle
