// The countdown widget's sources over a player state with the shop's timed offers and passes and the limited
// room, from the game's built content: every countdown type they own resolves to its controller or timer.

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/activity/UIActivityCountdown.h"
#include "meta/rooms/limited/LimitedRoom.h"
#include "shop/accumulate/AccumulateChargeControler.h"
#include "shop/battlepass/Battlepass.h"
#include "shop/battlepass/LevelReward.h"
#include "shop/birthday/BirthdayGiftController.h"
#include "shop/endless/EndlessGiftController.h"
#include "shop/giftpack/GiftPackComposition.h"
#include "shop/packs/MakeupReturnGiftPackController.h"
#include "shop/themepack/ThemePackComposition.h"
#include "shop/totalpass/TotalPassControler.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

// The limited room names its countdown types by number, below the framework that lists them.
static_assert(meta::rooms::limited::LimitedRoom::kRoomCountdownType ==
              static_cast<int32_t>(liveops::activity::CountdownType::LimitedRoom));
// Both equalities are checked at compile time, so renumbering a countdown type on one side only
// stops the build instead of sending a countdown to the wrong timer.
static_assert(meta::rooms::limited::LimitedRoom::kFreeRefreshCountdownType ==
              static_cast<int32_t>(liveops::activity::CountdownType::LimitedRoomFreeRefresh));

using liveops::activity::CountdownType;
using liveops::activity::UIActivityCountdown;
using player::FeatureSlot;

// Passed to the base fixture, which gets its player's feature slots filled from these factories. A
// feature left out here shows up below as an empty slot, reported as having no controller for its
// type.
void AddShopFactories(player::FeatureFactories& factories, shell::ConfigManager& configs,
                      platform::prefs::Preferences& prefs) {
    shop::giftpack::AddGiftPackFactories(factories, configs);
    shop::battlepass::LevelReward::Install(factories, configs);
    shop::birthday::BirthdayGiftController::Install(factories, configs);
    // The callbacks are inert: one returns null, the other does nothing. The test only needs the
    // controller as a source of remaining time.
    shop::endless::EndlessGiftController::Install(factories, configs, [] { return nullptr; }, [] {});
    shop::packs::MakeupReturnGiftPackController::Install(factories, configs);
    shop::accumulate::AccumulateChargeControler::Install(factories, configs);
    shop::themepack::ThemePackComposition::AddFactories(factories, configs);
    shop::totalpass::TotalPassControler::Install(factories, configs, &prefs);
    meta::rooms::limited::LimitedRoom::Install(factories, configs,
                                               []() -> meta::rooms::limited::ILimitedRoomStory* { return nullptr; });
}

class CountdownSources : public LevelPanelContentTest {
protected:
    // The base is constructed first, which matters because m_configs.get() is read right here. The
    // player and the panel manager are wrapped in lambdas and fetched when they are asked for.
    CountdownSources()
        : LevelPanelContentTest(AddShopFactories),
          composition({.player = [this] { return &Player(); },
                       .configs = m_configs.get(),
                       .panels = [this] { return m_manager.get(); }}) {}

    // As a member of the derived class it is destroyed before the base's player and configs, which
    // it refers to.
    liveops::activity::ActivityComposition composition;
};

TEST_F(CountdownSources, TheShopsOffersThePassesAndTheLimitedRoomFeedTheirCountdownTypesToTheirEnds) {
    // This local owns the pass, so it has to live until the last lookup: the table compares the
    // resolved source with its address, and the pass has no slot in the table.
    auto pass = shop::battlepass::Battlepass::Create({.player = Player(), .configs = *m_configs, .prefs = *m_prefs});
    ASSERT_NE(pass, nullptr) << "the content's season";
    auto* packs = ui::level::Match3GiftPackCtr::Of(Player());
    ASSERT_NE(packs, nullptr);
    ASSERT_FALSE(packs->GiftPackDictionary().empty());
    // The trigger pack's source is whichever pack timer points to. The first dictionary entry is
    // chosen by hand, which needs the dictionary to be non-empty as asserted above; the dictionary
    // keeps ownership.
    packs->timer = packs->GiftPackDictionary().begin()->second.get();

    auto* room = meta::rooms::limited::LimitedRoom::Of(Player());
    ASSERT_NE(room, nullptr);
    const auto slot = [this](FeatureSlot s) { return Player().Controllers().Get(s); };
    struct Case {
        CountdownType type;
        const void* source;
    };
    // The types do not map one to one to controllers: GiftPack and NewLevelGift share the gift
    // pack controller, and the room offers two separate timers, so the members' addresses are
    // expected there and not the room's.
    const Case cases[] = {
        {CountdownType::WinningStreak, slot(FeatureSlot::LevelWinningStreakReward)},
        {CountdownType::Battlepass, pass.get()},
        {CountdownType::StageGiftPack, slot(FeatureSlot::StageGiftPackController)},
        {CountdownType::WeekGiftPack, slot(FeatureSlot::WeekGiftPackControler)},
        {CountdownType::BirthdayGift, slot(FeatureSlot::BirthdayGiftController)},
        {CountdownType::TotalPassLevelActivity, slot(FeatureSlot::TotalPassCtrl)},
        {CountdownType::GiftPack, slot(FeatureSlot::GiftPackController)},
        {CountdownType::NewLevelGift, slot(FeatureSlot::GiftPackController)},
        {CountdownType::EndlessGift, slot(FeatureSlot::EndlessGiftController)},
        {CountdownType::TriggerGiftPack, packs->timer},
        {CountdownType::LimitedThemePack, slot(FeatureSlot::LimitedThemePackManager)},
        {CountdownType::MakeupReturnGiftPack, slot(FeatureSlot::MakeupReturnGiftPackController)},
        {CountdownType::AccumulateCharge, slot(FeatureSlot::AccumulateChargeControler)},
        {CountdownType::LimitedRoom, &room->RoomTimer},
        {CountdownType::LimitedRoomFreeRefresh, &room->FreeRefreshTimer},
    };
    for (const Case& c : cases) {
        const int32_t type = static_cast<int32_t>(c.type);
        // Checked before the lookup, so that a feature which was never created is told apart from
        // one that exists but is not resolved.
        ASSERT_NE(c.source, nullptr) << "no controller for type " << type;
        const player::IActivitySurplusTime* source = UIActivityCountdown::GetTimeGetter(type);
        ASSERT_NE(source, nullptr) << "type " << type << " resolves to nothing";
        // The cast to const void* gives the start of the complete object. A controller whose
        // IActivitySurplusTime base lies at an offset inside it therefore still compares equal to
        // the pointer from its slot.
        EXPECT_EQ(dynamic_cast<const void*>(source), c.source) << "type " << type;
    }

    // The pass counts down to its season's end; the trigger pack follows the chosen timer.
    const platform::TimeSpan left = UIActivityCountdown::GetTimeGetter(1)->GetSurplusTime();
    // The ticks must match exactly. The seconds are compared after the cast drops the fraction, so
    // 90.7 seconds left must agree with a SurplusSeconds of 90.
    EXPECT_EQ(left.Ticks(), pass->Window().SurplusTicks());
    EXPECT_EQ(static_cast<int64_t>(left.TotalSeconds()), pass->SurplusSeconds());

    // The loop resolved this type to a pack a moment ago. Getting null now shows that the lookup
    // follows the current timer and does not hold on to the earlier result.
    packs->timer = nullptr;
    EXPECT_EQ(UIActivityCountdown::GetTimeGetter(20), nullptr) << "no pack chosen yet";
}

} // namespace
} // namespace orvel::test
