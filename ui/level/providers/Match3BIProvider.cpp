/*
 * Turns engine reports into analytics calls. Level events go to the level records and, for normal
 * levels, on to the publisher; tutorial steps go out with the language and frame rate; attribution
 * events are mapped to a token by type and value. The class keeps no state, so the rating and the
 * services are looked up at the time of each call.
 */
#include "ui/level/providers/Match3BIProvider.h"

#include "analytics/attribution/AdjustEventToken.h"
#include "analytics/records/LevelEvents.h"
#include "analytics/records/OnboardingEvents.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "sdk/core/SDK.h"
#include "shell/text/SystemLanguage.h"
#include "shell/time/Fps.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::ui::level {

using match3::ELevelAdjustType;
using match3::ELevelEventType;

float Match3BIProvider::RateScore() {
    const player::PlayerData* player = UIServices::Player();
    return player != nullptr ? player->RateScore() : 0.0f;
}

void Match3BIProvider::Newbie(std::string_view guideName) {
    // Detected from the process environment on each call, so the record names the system's
    // language, not the one the game's texts are shown in.
    const shell::SystemLanguage language = shell::DetectSystemLanguage(platform::device::ProcessEnvironment());
    analytics::OnboardingEvents::SendNewbie(guideName, shell::SystemLanguageName(language), shell::Fps::FPS());
}

void Match3BIProvider::Level(ELevelEventType, const match3::Match3EditorEventData&) {
    platform::log::Error("[Match3] the level editor's record is not sent by the game");
}

void Match3BIProvider::Level(ELevelEventType type, const match3::LevelEventData& data) {
    // Refuses values outside 0 to FailEnd before anything is sent. A type numbered above FailEnd
    // stays refused until this bound is raised.
    if (static_cast<int32_t>(type) < 0 || static_cast<int32_t>(type) > static_cast<int32_t>(ELevelEventType::FailEnd)) {
        platform::log::Error("[Match3] level event type {} is not supported", static_cast<int32_t>(type));
        return;
    }
    // Enter and Reshuffle come before the level is over and carry 0. An end event carries the
    // rating held at this moment, so a rating update has to run before this call to show in the
    // record.
    const bool isEnd = type != ELevelEventType::Enter && type != ELevelEventType::Reshuffle;
    analytics::LevelEvents::OnLevelEvent(type, data, isEnd ? RateScore() : 0.0f);
    // The record above is sent whatever the level type; the publisher hears only of normal levels.
    if (data.level_type != "normal_lv") {
        return;
    }
    ILevelPublisherAnalytics& publisher = LevelServices::Publisher();
    switch (type) {
    case ELevelEventType::Enter:
        publisher.LevelStart(data.level_pos_id, data.challenge_times);
        break;
    case ELevelEventType::PassEnd:
        publisher.LevelComplete(data.level_pos_id, data.challenge_times);
        break;
    case ELevelEventType::QuitEnd:
        publisher.LevelAbandoned(data.level_pos_id, data.challenge_times);
        break;
    case ELevelEventType::FailEnd:
        publisher.LevelFail(data.level_pos_id, data.challenge_times);
        break;
    case ELevelEventType::Reshuffle:
        break;
    }
}

void Match3BIProvider::Adjust(ELevelAdjustType type, int32_t value) {
    switch (type) {
    case ELevelAdjustType::UseInGameProp:
        sdk::SDK::SendAdjustEvent(analytics::AdjustEventToken::GetUseInGamePropToken(value), false);
        return;
    case ELevelAdjustType::Click:
        sdk::SDK::SendAdjustEvent(analytics::AdjustEventToken::GetMatchClickToken(value), false);
        return;
    case ELevelAdjustType::Combination:
        sdk::SDK::SendAdjustEvent(analytics::AdjustEventToken::GetMatchCombinationToken(value), false);
        return;
    case ELevelAdjustType::QuitLeftSteps:
        sdk::SDK::SendAdjustEvent(analytics::AdjustEventToken::GetMatchLeftStepsToken(value), false);
        return;
    // Both tutorial types make the same call with an empty first argument and the flag set; value
    // is not used.
    case ELevelAdjustType::TutorialSwap:
    case ELevelAdjustType::TutorialGoal:
        sdk::SDK::SendAdjustEvent({}, true);
        return;
    }
    // Each case above returns, so only a type without a case gets here.
    platform::log::Error("[Match3] attribution type {} (value {}) is not supported", static_cast<int32_t>(type), value);
}

} // namespace orvel::ui::level
