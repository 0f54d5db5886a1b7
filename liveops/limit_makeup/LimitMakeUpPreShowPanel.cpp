/*
 * Shows the event's two small pages and supplies the controller and text lookups they rest on.
 * Opening a page binds its widgets once, then fills them from the event as it stands at that
 * moment, and from the pushed parameter on the preview page. The pages keep no event state: every
 * step asks for the current controller again and copes with null. The invitation's button hands
 * control back to the controller's open flow, after leaving a level screen if one is up.
 */
#include "liveops/limit_makeup/LimitMakeUpPreShowPanel.h"

#include "liveops/limit_makeup/LimitMakeUpController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::liveops::limit_makeup {

using ui::SetActive;
using ui::SetText;

// The result is looked up at each call and may be null, so callers test it and do not keep it from
// one opening to the next.
LimitMakeUpController* CurrentLimitMakeUp() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? LimitMakeUpController::Of(*player) : nullptr;
}

// Three cases lead to the fallback: an empty key, an empty text, and a text equal to its key,
// which is taken as a missing string. A caller that passes the key as its own fallback therefore
// shows the raw key.
std::string LimitMakeUpText(std::string_view key, std::string_view fallback) {
    if (key.empty()) {
        return std::string(fallback);
    }
    std::string text = ui::Match3Text(key);
    return text.empty() || text == key ? std::string(fallback) : text;
}

// ===== the preview and invitation page =====

void LimitMakeUpPreShowPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<LimitMakeUpPreShowPanel>(std::string(kClassName), "UIBase");
}

// The flag is set on the first run, so opening the page again keeps the widgets and button
// handlers already bound.
void LimitMakeUpPreShowPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    preShowTips = GetUIRef<platform::ui::Text>("preShowTips");
    title = GetUIRef<platform::ui::Text>("title");
    lockTips = GetUIRef<platform::ui::Text>("lockTips");
    // The first entry spells out std::pair and fixes the element type; the braces after it rely on
    // that.
    for (auto [name, ref] :
         {std::pair{"sureBtn", &sureBtn}, {"makeupBtn", &makeupBtn}, {"preShowRoot", &preShowRoot}}) {
        *ref = ui::RefObject(*this, name);
    }
    BindButton("closeBtn", [this] { Close(); });
    BindButton("sureBtn", [this] { Close(); });
    BindButton("infoBtn", [this] {
        if (ui::UIManager* panels = Manager()) {
            panels->Push(LimitMakeUpDesPanel::kUIName);
        }
    });
    BindButton("makeupBtn", [this] { OnMakeUp(); });
}

void LimitMakeUpPreShowPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    LimitMakeUpPreShowParam param;
    // The pointer form of any_cast gives null for a missing parameter or one of another type. The
    // page then opens with the defaults: preview text, not locked, type 1.
    if (const auto* given = std::any_cast<LimitMakeUpPreShowParam>(&Param())) {
        param = *given;
    }
    // Cleared at each opening, so a page opened again writes its log line again.
    m_Reported = false;
    m_type = param.type;
    LimitMakeUpController* event = CurrentLimitMakeUp();
    const auto localize = LimitMakeUpText;
    SetActive(preShowTips, !param.lockStatus);
    if (!param.lockStatus) {
        SetText(preShowTips, localize(param.tipsKey, ""));
    }
    SetActive(lockTips, param.lockStatus);
    if (param.lockStatus) {
        // Without an event or its gate row the notice names level 0.
        const auto* gate = event != nullptr ? event->ActivityOverAllConfig() : nullptr;
        const int32_t level = gate != nullptr ? gate->level() : 0;
        const std::string name = localize(kTitleKey, "MakeUp");
        // The placeholders are filled by name, so a translation may put them in any order. With
        // level 30 and no running strings this gives "Reach level 30 to join MakeUp".
        const std::string text =
            platform::l10n::FormatNamed(localize(kLockKey, "Reach level {num} to join {name}"), {},
                                        [&](std::string_view variable) -> std::optional<platform::l10n::FormatArg> {
                                            if (variable == "num") {
                                                return platform::l10n::FormatArg(level);
                                            }
                                            if (variable == "name") {
                                                return platform::l10n::FormatArg(name);
                                            }
                                            return std::nullopt;
                                        });
        SetText(lockTips, text);
    }
    const auto* edition = event != nullptr ? event->ActivityGlobalConfig() : nullptr;
    // The edition's name serves as key and fallback at once, so a name without a translation is
    // shown as configured.
    SetText(title,
            edition != nullptr ? localize(edition->task1name(), edition->task1name()) : localize(kTitleKey, "MakeUp"));
    // The type picks one of the two buttons; a value other than 1 or 2 hides both and leaves
    // closeBtn as the way out.
    SetActive(sureBtn, param.type == LimitMakeUpPreShowParam::kPreview);
    SetActive(makeupBtn, param.type == LimitMakeUpPreShowParam::kInvitation);
    SetActive(preShowRoot, event != nullptr && event->IsActivityPreShow());
}

// Runs each frame but logs once, and not before the page has reached the Opened state.
void LimitMakeUpPreShowPanel::LateUpdate() {
    UIBase::LateUpdate();
    if (m_Reported || GetUIState() != EUIState::Opened) {
        return;
    }
    m_Reported = true;
    // A hidden button reads "off screen".
    const auto shown = [this](std::string_view name) {
        platform::GameObject* button = ui::RefObject(*this, name);
        return button != nullptr && button->IsActiveInHierarchy() ? RefPosition(name) : std::string("off screen");
    };
    platform::log::Info("[UI] limited make-up preview shown: type {}, closeBtn {}, sureBtn {}, makeupBtn {}", m_type,
                        shown("closeBtn"), shown("sureBtn"), shown("makeupBtn"));
}

// The manager is fetched before Close, so clearing the other panels does not depend on what a
// closed page returns for it. When a level screen is up, the panels are closed and the game goes
// back to the meta screen before the open flow starts.
void LimitMakeUpPreShowPanel::OnMakeUp() {
    ui::UIManager* panels = Manager();
    Close();
    LimitMakeUpController* event = CurrentLimitMakeUp();
    if (event == nullptr) {
        return;
    }
    if (event->Screens().InMatch3()) {
        if (panels != nullptr) {
            panels->CloseAll();
        }
        event->Screens().BackMeta();
    }
    event->OpenActivity();
}

// ===== the rules page =====

void LimitMakeUpDesPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<LimitMakeUpDesPanel>(std::string(kClassName), "UIBase");
}

void LimitMakeUpDesPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    image = ui::RefObject(*this, "image");
    BindButton("closeBtn", [this] { Close(); });
}

void LimitMakeUpDesPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    const LimitMakeUpController* event = CurrentLimitMakeUp();
    const auto* edition = event != nullptr ? event->ActivityGlobalConfig() : nullptr;
    platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog();
    // A picture that is already there also ends the method, so opening the page again does not
    // make a second one.
    if (edition == nullptr || edition->infoicon().empty() || catalog == nullptr || image.Get() == nullptr ||
        m_picture.Get() != nullptr) {
        return;
    }
    // The load is waited for here, so the picture is in place when OnOpen returns. The handle is
    // kept because OnDestroy needs it to release the instance.
    m_loading = catalog->InstantiateAsync(edition->infoicon(), image.Get());
    if (platform::GameObject* picture = m_loading.WaitForCompletion().Get()) {
        ui::PrefabLoader::PlaceAtOrigin(*picture);
        m_picture = picture;
    } else {
        platform::log::Warning("[LimitMakeUp] the rules picture '{}' did not load", edition->infoicon());
    }
}

// The handle is valid only if a load was started, so a page that never asked for a picture
// releases nothing. The release comes before the base class tears the page down.
void LimitMakeUpDesPanel::OnDestroy() {
    if (m_loading.IsValid()) {
        if (platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog()) {
            catalog->Release(m_loading);
        }
    }
    UIBase::OnDestroy();
}

} // namespace orvel::liveops::limit_makeup
