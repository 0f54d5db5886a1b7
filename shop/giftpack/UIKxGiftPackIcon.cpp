/*
 * Keeps a home icon in step with the gift packs on offer and opens the right panel when pressed.
 * Refresh chooses the offer, a trigger pack before a stage pack, sets picture and visibility, and
 * has Update write the countdown. Controller events lead back to Refresh, which first makes sure
 * it listens to the current controllers. The chosen trigger pack is stored in the controller's
 * timer field, from which both the countdown and the press read it.
 */
#include "shop/giftpack/UIKxGiftPackIcon.h"

#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "schema/config/GiftPackTables.h"
#include "shop/giftpack/StageGiftPackCtr.h"
#include "shop/giftpack/UIStageGiftPack.h"
#include "shop/giftpack/WeekGiftPackCtr.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/widgets/TimeFormat.h"
#include "ui/level/giftpack/Match3BaseGiftPack.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"
#include "ui/level/seams/LevelServices.h"

#include "PBKxPlayer.pb.h"

#include <any>

namespace orvel::shop::giftpack {

using ui::level::Match3BaseGiftPack;
using ui::level::Match3GiftPackCtr;
using ui::level::Match3GiftPackPopType;

namespace {

Match3GiftPackCtr* Triggers() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? Match3GiftPackCtr::Of(*player) : nullptr;
}

StageGiftPackCtr* Stage() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? StageGiftPackCtr::Of(*player) : nullptr;
}

} // namespace

void UIKxGiftPackIcon::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxGiftPackIcon>(std::string(kClassName), "UIWidget");
}

void UIKxGiftPackIcon::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_giftBoxIcon = GetUIRef<ui::SpriteLoader>("giftBoxIcon");
    m_giftTimer = GetUIRef<platform::ui::Text>("giftTimer");
    m_Box = GetUIRef<platform::GameObject>("box");
    BindButton("GiftButton", [this] { OnGiftButtonClick(); });
}

void UIKxGiftPackIcon::Subscribe() {
    // The controllers of each entry are made anew: follow the current ones.
    StageGiftPackCtr* stage = Stage();
    player::PlayerData* player = ui::UIServices::Player();
    WeekGiftPackCtr* week = player != nullptr ? WeekGiftPackCtr::Of(*player) : nullptr;
    Match3GiftPackCtr* triggers = Triggers();
    // Refresh also runs from inside these events. With unchanged controllers it leaves here, so
    // the subscriptions are not torn down while one of them is being delivered.
    if (stage == m_Stage && week == m_Week && triggers == m_Trigger) {
        return;
    }
    // All three are dropped even if just one controller changed; each one that exists is
    // subscribed again below.
    Unsubscribe();
    const platform::ObjectRef<UIKxGiftPackIcon> self(this);
    // Takes any arguments, so one handler serves events with and without a bool. It looks the icon
    // up at each event and does nothing once the icon is gone.
    const auto refresh = [self](auto&&...) {
        if (UIKxGiftPackIcon* icon = self.Get()) {
            icon->Refresh();
        }
    };
    if ((m_Stage = stage) != nullptr) {
        m_StageId = stage->OnStageGiftPackChanged.Subscribe([refresh](bool) { refresh(); });
    }
    if ((m_Week = week) != nullptr) {
        m_WeekId = week->OnWeekGiftPackChanged.Subscribe([refresh](bool) { refresh(); });
    }
    if (triggers != nullptr) {
        m_Trigger = triggers;
        m_TriggerId = triggers->OnTriggerGiftPackChanged.Subscribe([refresh] { refresh(); });
    }
}

void UIKxGiftPackIcon::Unsubscribe() {
    // The handles are released before the pointers are cleared. The null pointers then make the
    // next Subscribe see a change as soon as any controller exists.
    m_StageId.Reset();

    m_WeekId.Reset();
    m_TriggerId.Reset();
    m_Stage = nullptr;
    m_Week = nullptr;
    m_Trigger = nullptr;
}

void UIKxGiftPackIcon::OnDestroy() {
    Unsubscribe();
    UIWidget::OnDestroy();
}

void UIKxGiftPackIcon::Refresh() {
    InitUIRefs();
    Subscribe();
    // Kept only to log when the offer changes, as Refresh may run often with the same result.
    const Offer previous = m_Offer;
    Match3GiftPackCtr* triggers = Triggers();
    Match3BaseGiftPack* pack = triggers != nullptr ? triggers->GetGiftPack(Match3GiftPackPopType::MainPop) : nullptr;
    const StageGiftPackCtr* stage = Stage();
    if (pack != nullptr) {
        const player::PlayerData* player = ui::UIServices::Player();
        const int32_t packNum =
            player != nullptr && player->Data() != nullptr ? player->Data()->match3giftpackdata().weekendpacknum() : 0;
        // When no picture is found for this pack number the loader keeps the sprite it had; the
        // pack is still offered.
        if (const auto picture = schema::config::TriggerPackPicture(pack->config.gift_pic3(), packNum)) {
            if (ui::SpriteLoader* icon = m_giftBoxIcon.Get()) {
                icon->Load(*picture);
            }
        }
        // GetGiftPack may stop returning a pack after it was shown, so the countdown and a later
        // press rely on this stored pointer.
        triggers->timer = pack;
        m_Offer = Offer::TriggerPack;
    } else if (stage != nullptr && stage->ExistVaildStagetGift()) {
        if (ui::SpriteLoader* icon = m_giftBoxIcon.Get()) {
            icon->Load(kEnvelopeSprite);
        }
        m_Offer = Offer::StagePack;
    } else {
        m_Offer = Offer::None;
    }
    if (m_Offer != previous) {
        platform::log::Info("[GiftPack] home gift icon: {}", m_Offer == Offer::TriggerPack ? "trigger pack"
                                                             : m_Offer == Offer::StagePack ? "stage pack"
                                                                                           : "hidden");
    }
    ui::SetActive(m_Box, m_Offer != Offer::None);
    // Hiding switches off the icon's own object. The event subscriptions stay in place, so a later
    // offer can bring it back through Refresh.
    GetGameObject()->SetActive(m_Offer != Offer::None);
    // A trigger pack's countdown is 0 or more, so -1 differs from it and the Update below writes
    // the text at once, even if the new offer has the same seconds left as the old one.
    m_ShownSeconds = -1;
    Update();
}

int64_t UIKxGiftPackIcon::SecondsLeft() const {
    switch (m_Offer) {
    case Offer::TriggerPack: {
        const Match3GiftPackCtr* triggers = Triggers();
        const Match3BaseGiftPack* pack = triggers != nullptr ? triggers->timer : nullptr;
        const player::PlayerData* player = ui::UIServices::Player();
        if (pack == nullptr || player == nullptr) {
            return 0;
        }
        // Ten million ticks make one second, and the division drops the fraction: 25,000,000 ticks
        // left give 2, and 9,999,999 give 0. A pack past its end gives a negative value, which is
        // returned as 0.
        const int64_t left = (pack->GetEndTime().Ticks() - player->UtcNow().Ticks()) / 10'000'000;
        return left > 0 ? left : 0;
    }
    case Offer::StagePack: {
        const StageGiftPackCtr* stage = Stage();
        return stage != nullptr ? stage->GetSurplusSeconds() : 0;
    }
    case Offer::None:
        break;
    }
    return 0;
}

void UIKxGiftPackIcon::Update() {
    if (m_Offer == Offer::None) {
        return;
    }
    const int64_t left = SecondsLeft();
    // The text is formatted and set only when the whole second changes, not on each Update.
    if (left != m_ShownSeconds) {
        m_ShownSeconds = left;
        ui::SetText(m_giftTimer, ui::ConvertTimeFormat(left, true));
    }
}

void UIKxGiftPackIcon::OnGiftButtonClick() {
    // A manager set through SetManager wins over the level services' one.
    ui::UIManager* manager = m_Manager != nullptr ? m_Manager : ui::level::LevelServices::Panels();
    if (manager == nullptr) {
        return;
    }
    // Checked before the packs, so an offline press gives the prompt whatever the icon offers.
    if (ui::level::LevelServices::Network().IsOffline()) {
        manager->PromptOffline(true, true);
        return;
    }
    Match3GiftPackCtr* triggers = Triggers();
    Match3BaseGiftPack* pack = triggers != nullptr ? triggers->GetGiftPack(Match3GiftPackPopType::MainPop) : nullptr;
    if (pack == nullptr && m_Offer == Offer::TriggerPack && triggers != nullptr) {
        // A pack offered once is no longer found once it was shown: the icon's own pack is the one pressed.
        pack = triggers->timer;
    }
    if (pack != nullptr) {
        // The parameter holds a plain Match3BaseGiftPack pointer: the panel must cast to exactly
        // that type, and ownership is not passed on.
        manager->Push("UI_Trigger_GiftBag", std::any(pack));
        return;
    }
    // The stage is asked again at the press instead of trusting m_Offer, since it may have ended
    // after the last Refresh.
    if (const StageGiftPackCtr* stage = Stage(); stage != nullptr && stage->ExistVaildStagetGift()) {
        UIStageGiftPack::OpenGiftPack(*manager);
    }
}

} // namespace orvel::shop::giftpack
