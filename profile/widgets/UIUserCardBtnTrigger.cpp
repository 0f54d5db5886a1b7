/*
 * Takes a tap on a player's head to that player's card. The tap either opens the card directly or
 * goes through a confirm overlay, whose button calls back into the same opening step. That step
 * checks for offline play first, then starts a routine that blurs the screen, waits briefly and
 * pushes the card panel.
 */
#include "profile/widgets/UIUserCardBtnTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "player/PlayerData.h"
#include "profile/widgets/CardServices.h"
#include "profile/widgets/UIUserCardTriggerConfirmPanel.h"
#include "profile/widgets/UserCardOpenParams.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::profile::widgets {

void UIUserCardBtnTrigger::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIUserCardBtnTrigger>("UIUserCardBtnTrigger")
        .Field("confirmPanel", &UIUserCardBtnTrigger::confirmPanel);
}

// The subscription lasts only while the component is enabled, so switching a row off and on again
// does not leave two handlers on the button.
void UIUserCardBtnTrigger::OnEnable() {
    if (auto* button = GetGameObject()->GetComponent<platform::ui::Button>()) {
        m_Listener = button->OnClick().Subscribe([this] { OnBtnClick(); });
    }
}

void UIUserCardBtnTrigger::OnDisable() {
    m_Listener.Reset();
}

void UIUserCardBtnTrigger::OnBtnClick() {
    UIUserCardTriggerConfirmPanel* overlay = confirmPanel.Get();
    const auto* rect = platform::ui::RectTransform::Of(GetGameObject());
    if (overlay == nullptr || rect == nullptr) {
        OpenUserCardPanel();
        return;
    }
    const auto corners = rect->GetWorldCorners(); // bottom-left, top-left, top-right, bottom-right
    // Averaging opposite corners gives the centre: x from 100 to 180 and y from 200 to 280 give
    // (140, 240).
    const platform::ui::Vector3 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f,
                                       corners[0].z};
    // The overlay keeps the callback and may outlast this row, so the callback holds an object
    // reference and checks it instead of capturing this.
    const platform::ObjectRef<UIUserCardBtnTrigger> self(this);
    overlay->SetTriggerBtnListenerAndPosition(
        [self] {
            if (UIUserCardBtnTrigger* trigger = self.Get()) {
                trigger->OpenUserCardPanel();
            }
        },
        centre);
}

void UIUserCardBtnTrigger::OpenUserCardPanel() {
    // Checked here rather than at the first tap, so it covers both the direct path and the
    // overlay's button.
    const auto& offline = CardServices::Current().isOffline;
    if (offline && offline()) {
        if (ui::UIManager* panels = ui::level::LevelServices::Panels()) {
            panels->PromptOffline(true, true);
        }
        return;
    }
    StartRoutine(OpenProcess());
}

platform::Routine UIUserCardBtnTrigger::OpenProcess() {
    if (ui::UICanvasData* canvas = ui::UICanvasData::Instance()) {
        canvas->EnableUIBlur();
    }
    co_await platform::Seconds{kBlurSeconds};
    // Whose card to open is decided after the wait, from the values the fields hold then.
    UserCardOpenParams params;
    if (Robot) {
        params.robot = *Robot;
    } else if (UserID.empty()) {
        const player::PlayerData* player = ui::UIServices::Player();
        params.userID = player != nullptr ? player->UserId() : std::string();
    } else {
        params.userID = UserID;
    }
    if (ui::UIManager* panels = ui::level::LevelServices::Panels()) {
        panels->Push(kUserCardPanelName, std::move(params));
    }
}

} // namespace orvel::profile::widgets
