/*
 * Builds and replaces feature controllers one stage at a time, using the slot's number as the
 * index into names, factories and controllers alike. A stage is a contiguous range of slots, so
 * the enum's order decides both membership and creation order.
 */
#include "player/FeatureControllers.h"

namespace orvel::player {

namespace {

// Matched to FeatureSlot by position, so a slot inserted in the enum needs its name at the same
// place here. A missing entry still compiles and leaves the last name empty. Some spellings differ
// in case from the enumerators.
constexpr std::array<std::string_view, kFeatureSlotCount> kSlotNames = {
    "MakeupReturnGiftPackController",
    "PlayerMail",
    "GiftPackController",
    "BirthdayGiftController",
    "MakeUpGiftController",
    "CollectController",
    "PersonalSkillsController",
    "EndlessGiftController",
    "PinataControler",
    "SevenDaysController",
    "GameDataController",
    "GuildCollectController",
    "PraiseBackController",
    "gachaCtrl",
    "limitMakeUpCtrl",
    "BigExchangeCtrl",
    "luckyDrawController",
    "InfiniteLevelController",
    "LightningRushController",
    "AchievementController",
    "LimitedThemePackManager",
    "AccumulateChargeControler",
    "RankPvpCtrl",
    "newPVPCtrl",
    "ZoridGift",
    "LevelWinningStreakReward",
    "BettingData",
    "weekGiftPackControler",
    "StageGiftPackController",
    "pveActController",
    "puzzleActivityCtrl",
    "totalPassCtrl",
    "match3GitPackCtrl",
    "playerLiveCtrl",
    "suitgamesCtrl",
    "limitedRoomCtrl",
    "gvgController",
    "pRankCtrl",
    "flipCardCtrl",
};

} // namespace

std::string_view ToString(FeatureSlot slot) {
    const auto index = static_cast<size_t>(slot);
    // A negative value wraps to a huge index and also yields the empty name.
    return index < kSlotNames.size() ? kSlotNames[index] : std::string_view();
}

bool IsSecondStage(FeatureSlot slot) {
    // Holds only while every first-stage slot is declared before ZoridGift.
    return static_cast<int>(slot) >= static_cast<int>(kFirstSecondStageSlot);
}

bool InitsAtCreation(FeatureSlot slot) {
    return slot == FeatureSlot::PinataControler || slot == FeatureSlot::TotalPassCtrl;
}

void FeatureControllers::CreateStage(bool secondStage, PlayerData& player) {
    for (size_t i = 0; i < kFeatureSlotCount; ++i) {
        const auto slot = static_cast<FeatureSlot>(i);
        if (IsSecondStage(slot) != secondStage) {
            continue;
        }
        const FeatureFactory& factory = m_factories.Get(slot);
        // Without a factory the slot is left untouched, including any controller already in it.
        if (!factory) {
            continue;
        }
        // The old controller goes before its successor is made, so nothing sees two of one feature.
        m_controllers[i].reset();
        m_controllers[i] = factory(player);
        // A factory may return null, which leaves the slot empty. The controller is stored before
        // its Init, so a Get of this slot during Init finds it.
        if (m_controllers[i] && InitsAtCreation(slot)) {
            m_controllers[i]->Init();
        }
    }
}

void FeatureControllers::Init(FeatureSlot slot) {
    if (IFeatureController* controller = Get(slot)) {
        controller->Init();
    }
}

} // namespace orvel::player
