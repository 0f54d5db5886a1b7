// The presses of the main screen's feature entries.
#include "meta/main_screen/main/UIKxMain.h"

#include "meta/main_screen/presses/MainScreenPresses.h"
#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"

#include <functional>
#include <utility>

namespace orvel::meta::main_screen {

// Called once per screen: listeners are added without looking for earlier ones, so the wiring has
// no protection against a second call.
void UIKxMain::WireEntryPresses() {
    using P = MainScreenPresses;
    // The table holds pointers to the reference members, not to the buttons, so each reference is
    // resolved only when the loop reaches it. The handlers are plain function pointers and carry
    // no screen instance. A new entry needs just one more row, provided its handler takes no
    // arguments and returns nothing.
    const std::pair<platform::ObjectRef<platform::ui::Button>*, void (*)()> presses[] = {
        {&pveEnterBtn, &P::OnPvpClick},
        {&weekPackButton, &P::OnweekPackButtonClick},
        {&LimitedRoomButton, &P::OnLimitedRoomButtonClick},
        {&guildBtn, &P::OnguildBtnClick},
        {&mailBtn, &P::OnmailBtnClick},
        {&gvgBtn, &P::OngvgBtnClick},
        {&CollectProgressButton, &P::OnCollectProgressButtonClick},
        {&totalpassButton, &P::OntotalpassButtonClick},
        {&EndlessGiftButton, &P::OnEndlessGiftButtonClick},
        {&LimitedPackButton, &P::OnLimitedPackButtonClick},
        {&LimitedShopButton, &P::OnLimitedShopButtonClick},
        {&playerRankEnter, &P::OpenPlayerRankPanel},
        {&PersonalSkillsButton, &P::OnPersonalSkillsButtonClick},
        {&limitMakeUpBtn, &P::OnlimitMakeUpBtnClick},
        {&gachaBtn, &P::OngachaBtnClick},
        {&makeupgiftButton, &P::OnmakeupgiftButtonClick},
        {&BigExchangeBtn, &P::OnBigExchangeBtnClick},
        {&pinataButton, &P::OnpinataButtonClick},
        {&liveBtn, &P::OnClickLiveStream},
        {&themePack, &P::OnthemePackClick},
        {&suitgamesRoot, &P::OnsuitgamesRootClick},
        {&sevendaysBtn, &P::OnsevendaysBtnClick},
        {&luckyDrawEntry, &P::OnluckyDrawEntryClick},
        {&flipCardEntry, &P::OnflipCardEntryClick},
        {&acculumatechargeButton, &P::OnacculumatechargeButtonClick},
        {&activityEntryButton, &P::OnactivityEntryButtonClick},
    };
    for (const auto& [ref, press] : presses) {
        // A reference that resolves to no button is skipped, and the remaining entries are still
        // wired.
        if (platform::ui::Button* button = ref->Get()) {
            button->OnClick().AddListener(press);
        }
    }
    // The glam room entry's own button (its lock overlay takes no press of its own).
    if (platform::ui::RectTransform* glamroom = glamroomRoot.Get()) {
        // glamroomRoot refers to a RectTransform rather than a Button, so it cannot sit in the
        // table and its button is looked up on the same object. The listener goes through this
        // screen's own OnClickGlamroom, which is why it captures this.
        if (auto* button = glamroom->GetGameObject()->GetComponent<platform::ui::Button>()) {
            button->OnClick().AddListener([this] { OnClickGlamroom(); });
        }
    }
}

void UIKxMain::OnClickGlamroom() {
    MainScreenPresses::OnClickGlamroom();
}

void UIKxMain::OnClickRankPvp() {
    MainScreenPresses::OnClickRankPvp();
}

} // namespace orvel::meta::main_screen
