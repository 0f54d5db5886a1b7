/*
 * Binds and draws the event's two small pages. Opening a page runs the base's OnOpen and then
 * InitUIRefs, which finds the widgets and binds the buttons once; the preview page then sets its
 * visible parts from the open argument and the controller. The controller is looked up at each use
 * and may be null, so the pages still open without a player.
 */
#include "liveops/flip_card/FlipCardPages.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"

namespace orvel::liveops::flip_card {

namespace {

using ui::SetActive;

FlipCardController* Controller() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? FlipCardController::Of(*player) : nullptr;
}

} // namespace

void FlipCardPreShowPanel::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<FlipCardPreShowPanel>(std::string(kClassName), "UIBase");
    platform::ui::ComponentRegistry::Register<FlipCardDesPanel>(std::string(FlipCardDesPanel::kClassName), "UIBase");
}

void FlipCardPreShowPanel::InitUIRefs() {
    // OnOpen calls this at each opening; the flag keeps a page that is opened again from binding
    // its buttons twice.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    preShowTips = GetUIRef<platform::ui::Text>("preShowTips");
    for (auto [name, ref] : {std::pair{"sureBtn", &sureBtn},
                             {"makeupBtn", &makeupBtn},
                             {"lockTips", &lockTips},
                             {"preShowRoot", &preShowRoot}}) {
        *ref = ui::RefObject(*this, name);
    }
    BindButton("closeBtn", [this] { Close(); });
    BindButton("sureBtn", [this] { Close(); });
    BindButton("infoBtn", [] {
        if (FlipCardController* flip = Controller()) {
            flip->OpenInfo();
        }
    });
    BindButton("makeupBtn", [this] { OnGo(); });
}

void FlipCardPreShowPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // The pointer form of any_cast gives null instead of throwing when the argument is empty or of
    // another type; the page then shows the defaults: type 1, not locked, no tip text.
    const auto* param = std::any_cast<FlipCardPreShowParam>(&Param());
    const FlipCardPreShowParam shown = param != nullptr ? *param : FlipCardPreShowParam{};
    SetActive(preShowTips, !shown.lockStatus);
    if (!shown.lockStatus) {
        ui::SetText(preShowTips, shown.tipsKey.empty() ? std::string() : ui::Match3Text(shown.tipsKey));
    }
    SetActive(lockTips, shown.lockStatus);
    // Type 1 shows sureBtn and type 2 makeupBtn; another value shows neither, and closeBtn
    // remains.
    SetActive(sureBtn, shown.type == 1);
    SetActive(makeupBtn, shown.type == 2);
    const FlipCardController* flip = Controller();
    SetActive(preShowRoot, flip != nullptr && flip->IsActivityPreShow());
    platform::log::Info("[UI] flip card preview shown: type {}, {}, closeBtn {}", shown.type,
                        shown.lockStatus ? "locked" : "open", RefPosition("closeBtn"));
}

void FlipCardPreShowPanel::OnGo() {
    ui::level::ILevelScreen& level = ui::level::LevelPanelServices::LevelScreen();
    if (level.IsLoaded()) {
        platform::log::Info("[FlipCard] the invitation leaves the level screen for the board");
        level.BackMeta();
    }
    // The page closes before OpenActivity runs, since that call may itself open a preview page.
    Close();
    if (FlipCardController* flip = Controller()) {
        flip->OpenActivity();
    }
}

void FlipCardDesPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    BindButton("closeBtn", [this] { Close(); });
}

void FlipCardDesPanel::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
}

} // namespace orvel::liveops::flip_card
