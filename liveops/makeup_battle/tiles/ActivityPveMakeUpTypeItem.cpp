/*
 * Binds one config row to a tab and reports presses to the host. Each SetData overload stores a
 * copy of its row and resets the other optional, so at most one of MakeUpType and ShopType is set
 * and IsSuitCatalog can tell the two kinds apart. A press runs the host's callback first and shows
 * the mark afterwards, so a host that clears the previous tab inside the callback still ends with
 * this one marked, even if it was the same tab. Selection has no flag of its own: it is the active
 * state of selectObj.
 */
#include "liveops/makeup_battle/tiles/ActivityPveMakeUpTypeItem.h"

#include "platform/core/GameObject.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/widgets/UISpriteList.h"

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

void ActivityPveMakeUpTypeItem::RegisterType() {
    auto builder = platform::ui::ComponentRegistry::Register<ActivityPveMakeUpTypeItem>(std::string(kClassName));
    builder
        .Field("loader", &ActivityPveMakeUpTypeItem::loader)
        .Field("clickBtn", &ActivityPveMakeUpTypeItem::clickBtn)
        .Field("selectObj", &ActivityPveMakeUpTypeItem::selectObj)
        .Field("typeName", &ActivityPveMakeUpTypeItem::typeName);
    ui::SpriteListField(builder, "BackgroundSprites", &ActivityPveMakeUpTypeItem::BackgroundSprites);
}

void ActivityPveMakeUpTypeItem::Awake() {
    if (platform::ui::Button* button = clickBtn.Get()) {
        button->OnClick().AddListener([this] { OnClick(); });
    }
}

void ActivityPveMakeUpTypeItem::SetData(const cfg::PBKxMakeUpPhase& type, SelectCallBack selectCallBack, int index) {
    MakeUpType = type;
    ShopType.reset();
    _selectCallBack = std::move(selectCallBack);
    if (ui::SpriteLoader* icon = loader.Get()) {
        icon->m_SetNativeSize = true;
        icon->Load("MakeupDudu/" + type.phaseicon());
    }
    if (platform::ui::Text* label = typeName.Get()) {
        label->SetLocalizedString(platform::l10n::LocalizedString("Match3", type.name()));
    }
    // Tab 0 keeps whatever mark state it had and no callback runs; selecting it is left to the
    // host.
    if (index != 0) {
        OnSelect(false);
    }
}

void ActivityPveMakeUpTypeItem::SetData(const cfg::PveShopType& type, SelectCallBack selectCallBack, int index) {
    ShopType = type;
    MakeUpType.reset();
    _selectCallBack = std::move(selectCallBack);
    if (ui::SpriteLoader* icon = loader.Get()) {
        icon->m_SetNativeSize = false;
        icon->Load("MakeupDudu/" + type.typeicon());
    }
    if (platform::ui::Text* label = typeName.Get()) {
        label->SetLocalizedString(platform::l10n::LocalizedString("Match3", type.typename_()));
    }
    // Tab 0 calls the host back from inside this call, so the row, icon and label have to be set
    // before this point.
    if (index == 0) {
        OnClick();
    } else {
        OnSelect(false);
    }
}

void ActivityPveMakeUpTypeItem::OnClick() {
    if (_selectCallBack) {
        _selectCallBack(*this);
    }
    OnSelect(true);
}

void ActivityPveMakeUpTypeItem::OnSelect(bool selected) {
    if (platform::GameObject* mark = selectObj.Get()) {
        mark->SetActive(selected);
    }
}

bool ActivityPveMakeUpTypeItem::Selected() const {
    const platform::GameObject* mark = selectObj.Get();
    return mark != nullptr && mark->IsActiveSelf();
}

// False until one of the SetData overloads has run, as both optionals are then empty.
bool ActivityPveMakeUpTypeItem::IsSuitCatalog() const {
    if (ShopType) {
        return ShopType->type() == kSuitShopType;
    }
    return MakeUpType && MakeUpType->id() == kSuitPhaseId;
}

void ActivityPveMakeUpTypeItem::SetView(size_t pair) {
    // Sprites lie in pairs, button then mark: pair 2 reads entries 4 and 5 and so needs a list of
    // six. A shorter list leaves the current sprites in place.
    const size_t button = pair * 2;
    if (BackgroundSprites.size() < button + 2) {
        return;
    }
    if (auto* image = GetGameObject()->GetComponent<platform::ui::Image>()) {
        image->SetSprite(BackgroundSprites[button]);
    }
    if (platform::GameObject* mark = selectObj.Get()) {
        if (auto* image = mark->GetComponent<platform::ui::Image>()) {
            image->SetSprite(BackgroundSprites[button + 1]);
        }
    }
}

} // namespace orvel::liveops::makeup_battle
