/*
 * Keeps a short busy flag for a gift box: Play starts a routine that raises m_playing, waits
 * kPlaySeconds and lowers it again, so a caller can poll IsPlaying for the end.
 */
#include "ui/framework/reward/GiftBoxCollectEffect.h"

#include "PBKxActivityBirthday.pb.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"

#include <algorithm>

namespace orvel::ui {

namespace cfg = ::Orvel::Match3::Config;

void GiftBoxCollectEffect::RegisterType() {
    platform::ui::ComponentRegistry::Register<GiftBoxCollectEffect>("GiftBoxCollectEffect")
        .Field("_id", &GiftBoxCollectEffect::_id);
}

void GiftBoxCollectEffect::Play() {
    StartRoutine(PlayRoutine());
}

platform::Routine GiftBoxCollectEffect::PlayRoutine() {
    m_playing = true;
    // The lookup's result is discarded, so an absent config service, table or row changes nothing
    // and the wait below still runs. Nothing here reads _rewardPopPanel.
    if (shell::ConfigManager* configs = LoaderServices::Current().configs) {
        if (const auto* packs = configs->Get<cfg::PBGiftPack>()) {
            // Looked up, as the effect always has; nothing of the row is shown yet.
            (void)std::find_if(packs->gifts().begin(), packs->gifts().end(),
                               [this](const cfg::BirthdayGift& gift) { return gift.giftpackid() == _id; });
        }
    }
    co_await platform::Seconds{kPlaySeconds};
    m_playing = false;
}

} // namespace orvel::ui
