// The limited make-up event as the running program composes it: the controller made in its slot answers the
// level screens, the level-won card, the main screen, the make-up screen and the access jump; its change
// event reaches the main screen's entry; its notifications reach the notification center;
// and what the composition installed goes with it.

#include "liveops/limit_makeup/LimitMakeUpComposition.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/limit_makeup/LimitMakeUpController.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "meta/makeup/play/variants/LimitMakeUpPlayEvent.h"
#include "player/PlayerFixture.h"
#include "shell/config/AccessFeatureRegistry.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/events/LevelEventServices.h"
#include "ui/level/seams/LevelServices.h"

#include "PBItem.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxLimitMakeUp.pb.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace orvel::liveops::limit_makeup::composed_test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using meta::makeup::play::variants::LimitMakeUpPlayEvent;
using player::test::PlayerFixture;
using player::test::Table;

constexpr int64_t kStart = 1'800'000'000;
constexpr int32_t kToken = player::test::items::kMakeUpMoney;

// One edition under key 2, the version the fixture's entry carries, with one stage tied to it by
// activity id 2. An entry with another version would not find these rows.
std::vector<orvel::test::FixtureAsset> Tables() {
    cfg::PBMakeupEventOverall editions;
    cfg::PBMakeupEventOverallItem& edition = (*editions.mutable_configs())[2];
    edition.add_tasks1(81001);
    edition.set_token(kToken);
    edition.set_task1name("LimitMakeUp_Title_1");
    // Token amounts are looked up by level mode: the first entry, 3, is for a normal level and the
    // second, 5, for a hard one, so the hard level won below pays 5.
    edition.add_tokennum(3);
    edition.add_tokennum(5);
    edition.set_mainicon("UI/LimitMakeUpEntry");
    edition.set_welldoneicon("UI/UI_Welldone_LimitMakeUpCard");
    cfg::PBMakeupEventReward stages;
    cfg::PBMakeupEventRewardItem& stage = *stages.add_items();
    stage.set_activityid(2);
    stage.set_id(1);
    stage.set_finishtask(81001);
    // Marks the stage as one whose reward pops up, which the screen reports through
    // PopsRewardAfter(81001).
    stage.set_ispop(true);
    stage.add_content(player::test::items::kDiamond);
    stage.add_num(10);
    cfg::PBEventOverallConfig gates;
    auto& gate = (*gates.mutable_configs())[LimitMakeUpController::kActivityId];
    gate.set_level(5);
    gate.set_task(11101);
    return {Table("PBMakeupEventOverall", editions), Table("PBMakeupEventReward", stages),
            Table("PBEventOverallConfig", gates)};
}

// Builds the event the way the program does, with no controller made by hand: the composition
// supplies the factory, the player makes the controller in its slot, and the tests then ask only
// the places where the composition installed something.
class LimitMakeUpComposed : public ::testing::Test {
protected:
    LimitMakeUpComposed() : fixture(Tables()) {
        // Built before the limited make-up composition, which keeps a pointer to it and registers
        // the access jump in its registry. The player is passed as a callback because it does not
        // exist until MakeLoaded runs.
        activities.emplace(
            activity::ActivityCompositionOptions{.player = [this] { return fixture.player.get(); },
                                                 .configs = fixture.configs.get(),
                                                 .taskComplete = [](int32_t taskId) { return taskId == 11101; }});
        composition.emplace(
            LimitMakeUpCompositionOptions{.player = [this] { return fixture.player.get(); },
                                          .configs = fixture.configs.get(),
                                          .activities = &*activities,
                                          .prefs = fixture.prefs.get(),
                                          .addNotification = [this](int32_t id, std::string, std::string,
                                                                    platform::DateTime) { scheduled.push_back(id); }});
        // The factories have to be filled before MakeLoaded, since that call makes the player with
        // its controllers. Only afterwards does Controller() have something to return.
        player::FeatureFactories factories;
        composition->AddFactories(factories);
        fixture.MakeLoaded(std::move(factories));
        // The gate wants a level above 5, so 6 is the lowest that unlocks the event. Level and
        // clock are set before InitData, which acts on the phase as soon as the entry arrives.
        fixture.player->Data()->set_level(6);
        // Three days in is past the 48 hours of preview and well before the last 72 hours of a
        // ten-day event, so the event is running.
        fixture.player->RefreshServerTime(kStart + 3 * 86400);
        ::pb::ActivityEntry entry;
        entry.set_aid(LimitMakeUpController::kActivityId);
        entry.set_version(2);
        entry.set_stime(kStart);
        entry.set_etime(kStart + 10 * 86400);
        composition->Controller()->InitData(entry);
    }
    // The order is explicit because reverse member order would destroy scheduled before the
    // composition whose callback writes to it, and the player only after activities. Here the
    // composition goes first, then the player, while the rest is still alive.
    ~LimitMakeUpComposed() override {
        composition.reset();
        fixture.player.reset();
    }

    PlayerFixture fixture;
    std::optional<activity::ActivityComposition> activities;
    std::optional<LimitMakeUpComposition> composition;
    std::vector<int32_t> scheduled;
};

TEST_F(LimitMakeUpComposed, TheSeamsAnswerFromTheLiveController) {
    LimitMakeUpController* event = composition->Controller();
    ASSERT_NE(event, nullptr);
    ASSERT_TRUE(event->IsActivityValid());
    // The call goes through the level screens' seam, and the token count after it shows that the
    // live controller made the grant, not just that a number came back.
    EXPECT_EQ(ui::level::LevelServices::LiveOps().AddLimitMakeUpByLevel(match3::ELevelMode::Hard), 5);
    EXPECT_EQ(fixture.player->GetProp(kToken), 5);

    const ui::level::ILevelEventProvider& won =
        ui::level::LevelEventProviders::Get(ui::level::level_events::kLimitMakeUp);
    EXPECT_TRUE(won.IsOpenInMatch());
    EXPECT_TRUE(won.IsUnlocked());
    EXPECT_FALSE(won.IsFinished());
    EXPECT_EQ(won.WelldoneIcon(), "UI/UI_Welldone_LimitMakeUpCard");

    ASSERT_NE(meta::main_screen::MainScreenFeatures::Current().limitMakeUp, nullptr);
    const meta::main_screen::IMainScreenEntryProvider* entry =
        meta::main_screen::MainScreenEntryProviders::Find(meta::main_screen::main_entries::kLimitMakeUp);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->IsShown());
    EXPECT_EQ(entry->MainIcon(), "UI/LimitMakeUpEntry");

    LimitMakeUpPlayEvent& screen = LimitMakeUpPlayEvent::Current();
    EXPECT_EQ(screen.Token(), kToken);
    EXPECT_EQ(screen.Version(), 2);
    EXPECT_EQ(screen.PastTasks(), std::vector<int32_t>{81001});
    EXPECT_TRUE(screen.PopsRewardAfter(81001));
    // The mark is shared both ways: set on the event it is seen by the pop-up queue's services,
    // and cleared through the screen it is gone from both.
    event->limitMakeupRuning = true;
    EXPECT_TRUE(ui::ViewManagerInstall::SharedServices().isLimitMakeUpRunning()) << "the pop-up queue waits";
    screen.SetRunning(false);
    EXPECT_FALSE(ui::ViewManagerInstall::SharedServices().isLimitMakeUpRunning());
    EXPECT_FALSE(event->limitMakeupRuning) << "the screen's close clears the event's mark";

    const shell::IAccessFeature* access =
        activities->AccessFeatures().Find(::Orvel::Match3::Config::EAccessType_LimitMakeUp);
    ASSERT_NE(access, nullptr);
    EXPECT_TRUE(access->IsRunning());
    EXPECT_EQ(access->UnlockLevel(), 5);
    EXPECT_EQ(access->UnlockTask(), 11101);
    // Diamonds count because the edition's one stage gives them.
    EXPECT_TRUE(access->IsInCurrentSuit(player::test::items::kDiamond));
}

// A raise on the controller must arrive once on the main screen's entry and once on the screen. A
// raise on the screen must add exactly one more on the entry; a count of 3 would mean the two
// events feed each other.
TEST_F(LimitMakeUpComposed, TheEventsChangesReachTheMainScreenOnceAndTheScreensRaisesToo) {
    meta::main_screen::ILimitMakeUpFeature* entry = meta::main_screen::MainScreenFeatures::Current().limitMakeUp;
    int main = 0;
    int screen = 0;
    entry->UpdateLimitMakeUpEntry.Add([&main] { ++main; });
    LimitMakeUpPlayEvent::Current().UpdateLimitMakeUpEntry.Add([&screen] { ++screen; });
    composition->Controller()->UpdateLimitMakeUpEntry.Invoke();
    EXPECT_EQ(main, 1);
    EXPECT_EQ(screen, 1);
    LimitMakeUpPlayEvent::Current().UpdateLimitMakeUpEntry.Invoke(); // a task finished on the screen
    EXPECT_EQ(main, 2);
}

// The entry arrived three days in, when the running phase had already begun, so the reminder for
// that beginning, 201, is left out and only 202 is scheduled.
TEST_F(LimitMakeUpComposed, TheEventsNotificationsGoToTheNotificationCenter) {
    // The center keeps them and schedules them again after each set-up.
    EXPECT_EQ(scheduled, std::vector<int32_t>{202}) << "running: the end reminder";
}

TEST_F(LimitMakeUpComposed, WhatWasInstalledGoesWithTheComposition) {
    // Kept only to compare addresses. The object behind it may be gone after the reset, so it must
    // not be read through.
    const auto* installed = &LimitMakeUpPlayEvent::Current();
    composition.reset();
    EXPECT_NE(&LimitMakeUpPlayEvent::Current(), installed) << "the stand-in again";
    EXPECT_EQ(meta::main_screen::MainScreenFeatures::Current().limitMakeUp, nullptr);
    EXPECT_EQ(meta::main_screen::MainScreenEntryProviders::Find(meta::main_screen::main_entries::kLimitMakeUp),
              nullptr);
    EXPECT_FALSE(ui::ViewManagerInstall::SharedServices().isLimitMakeUpRunning());
    // The registry belongs to activities, which outlives the composition, so an entry left behind
    // would still be found here.
    EXPECT_EQ(activities->AccessFeatures().Find(::Orvel::Match3::Config::EAccessType_LimitMakeUp), nullptr);
    EXPECT_EQ(ui::level::LevelServices::LiveOps().AddLimitMakeUpByLevel(match3::ELevelMode::Hard), 0);
}

} // namespace
} // namespace orvel::liveops::limit_makeup::composed_test
