#include "player/PlayerData.h"

#include "platform/core/Log.h"

#include <exception>

namespace orvel::player {

namespace {

namespace log = platform::log;

// The timed controllers of the tick, in the order it runs them (after the game clock's timers).
constexpr FeatureSlot kTickedAfterTimers[] = {
    FeatureSlot::PuzzleActivityCtrl, FeatureSlot::LimitedRoomCtrl,         FeatureSlot::PersonalSkillsController,
    FeatureSlot::CollectController,  FeatureSlot::GuildCollectController,  FeatureSlot::PraiseBackController,
    FeatureSlot::PlayerLiveCtrl,     FeatureSlot::LightningRushController,
};

} // namespace

void PlayerData::OnUpdate() {
    if (!m_isInGame) {
        return;
    }
    // One upload covers every change marked before it; the mark waits out an open level screen.
    if (m_needUpload && !InMatch3()) {
        try {
            m_services.server->UploadPlayerData();
        } catch (const std::exception& e) {
            log::Error("[PlayerData] the save upload could not be started: {}", e.what());
        }
        m_needUpload = false;
    }
    if (m_services.hooks->TakeUserInfoDirty()) {
        m_services.hooks->SendUserInfo();
    }
    m_services.hooks->TickAdRewards();
    UpdateRecoverTime(EItemReason::RecoverByTime);
    PullActivityData();
    for (const FeatureSlot slot : {FeatureSlot::BirthdayGiftController, FeatureSlot::EndlessGiftController}) {
        if (auto* controller = Slot<ITickedController>(slot)) {
            controller->OnUpdate();
        }
    }
    m_localTimeNow->OnUpdate();
    for (const FeatureSlot slot : kTickedAfterTimers) {
        if (auto* controller = Slot<ITickedController>(slot)) {
            controller->OnUpdate();
        }
    }
    UpdateLifePurchaseRecord();
}

} // namespace orvel::player
