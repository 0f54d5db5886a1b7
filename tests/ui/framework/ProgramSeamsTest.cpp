// What the program gives the shared UI: the pop-up queue over the live player state and config tables, and
// the fly layer of its UI root as the reward flights' layer.

#include "SharedWidgetTest.h"
#include "platform/ui/scene/Transform.h"
#include "ui/framework/fly/FlyManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/reward/RewardServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

using ::testing::ElementsAre;
using ui::ViewManagerInstall;
using ui::ViewSourceType;
using ui::ViewType;

class ProgramSeamsTest : public SharedWidgetTest {};

TEST_F(ProgramSeamsTest, ThePopupQueueReadsTheTablesAndMarksTheSaveForTheLifeOfItsInstall) {
    EXPECT_EQ(ViewManagerInstall::Current(), nullptr);
    {
        // The inner scope matters: the queue lives as long as this object, and the last check of
        // the test needs it destroyed.
        const ViewManagerInstall install;
        ui::ViewManager* views = ViewManagerInstall::Current();
        ASSERT_NE(views, nullptr);
        EXPECT_EQ(ViewManagerInstall::Current(), views) << "one queue for the program";
        EXPECT_EQ(views->PopViewsMap, (std::map<int32_t, int32_t>{{1, 20}, {7, 30}}));

        std::vector<std::string> ran;
        // The first registration for this source does two things at once: it writes the mark for
        // key 7 into the player's save and puts the view in the first-open list instead of the
        // normal one.
        views->RegisterView(ViewSourceType::PersonRank, ViewType::ActivityOpen, [&] { ran.push_back("rank"); });
        EXPECT_EQ(m_player->Data()->firsttimemap().at(7), 1) << "the feature's first opening is marked in the save";
        EXPECT_EQ(views->ActivityFirstOpenList.size(), 1u);
        views->RegisterView(ViewSourceType::SevenDaysSign, ViewType::SystemCommon, [&] { ran.push_back("sign"); });
        // Pulls until the queue has nothing more to show. The callbacks run inside PopView, so
        // their order can be read from the list right after the loop.
        while (views->PopView(ui::PopViewSourceType::MainPage)) {
        }
        EXPECT_THAT(ran, ElementsAre("rank", "sign")) << "the first opening comes before everything else";

        // A level-result reward waits for a main level above the last one that pulled: the player's.
        ASSERT_GT(m_player->Level(), 0);
        views->RegisterView(ViewSourceType::SevenDaysSign, ViewType::Reward, [&] { ran.push_back("reward"); });
        EXPECT_TRUE(views->PopView(ui::PopViewSourceType::CaculateFailPage));
        EXPECT_EQ(views->PopLevel, m_player->Level());

        // The save now holds the mark from the first registration, so the same source and type
        // land in the normal list this time.
        views->RegisterView(ViewSourceType::PersonRank, ViewType::ActivityOpen, [] {});
        EXPECT_TRUE(views->ActivityFirstOpenList.empty()) << "marked once: the next opening queues normally";
        EXPECT_EQ(views->ActivityOpenList.size(), 1u);
    }
    EXPECT_EQ(ViewManagerInstall::Current(), nullptr) << "gone with its install";
}

// The queue holds its pop-ups back while the installed tutorial check says a tutorial runs.
TEST_F(ProgramSeamsTest, ThePopupQueueAsksTheInstalledTutorialCheckAtEachPull) {
    const ViewManagerInstall install;
    ui::ViewManager* views = ViewManagerInstall::Current();
    ASSERT_NE(views, nullptr);
    bool tutorial = true;
    // The check captures the local flag by reference, so changing the flag changes the answer
    // without installing anything again.
    ViewManagerInstall::SetTutorialCheck([&] { return tutorial; });
    std::vector<std::string> ran;
    views->RegisterView(ViewSourceType::SevenDaysSign, ViewType::SystemCommon, [&] { ran.push_back("sign"); });
    // A pull refused because of the tutorial keeps the view queued; the next pull runs the same
    // callback once.
    EXPECT_FALSE(views->PopView(ui::PopViewSourceType::MainPage));
    tutorial = false;
    EXPECT_TRUE(views->PopView(ui::PopViewSourceType::MainPage)) << "asked again: the queue was made before";
    EXPECT_THAT(ran, ElementsAre("sign"));

    // An empty function removes the check. This also drops the lambda that refers to the test's
    // local flag before that local goes away.
    ViewManagerInstall::SetTutorialCheck({});
    views->RegisterView(ViewSourceType::SevenDaysSign, ViewType::SystemCommon, [&] { ran.push_back("again"); });
    EXPECT_TRUE(views->PopView(ui::PopViewSourceType::MainPage)) << "without a check no tutorial runs";
}

// Without a layer of their own installed, reward flights use the program's FlyManager and its hit effect.
TEST_F(ProgramSeamsTest, RewardFlightsUseTheFlyManagerUnlessALayerIsInstalled) {
    // Installing empty services clears any layer and hit effect of their own, so what follows
    // exercises the fallback to the FlyManager.
    ui::RewardServices::Install({});
    EXPECT_EQ(ui::RewardServices::FlyLayer(), nullptr) << "no layer at all";
    platform::GameObject* layer = MakeRect(m_canvas, "FlyManager", {1080, 1920});
    platform::GameObject* hit = MakeRect(layer, "HitEffect", {60, 60});
    // The template stays hidden; the copy made from it has to be switched on, which the check on
    // the counter's child covers.
    hit->SetActive(false);
    auto* flies = layer->AddComponent<ui::FlyManager>();
    flies->hitEffect = hit;
    platform::GameObject* counter = MakeRect(m_canvas, "Counter", {100, 100});
    EXPECT_EQ(ui::RewardServices::FlyLayer(), layer);
    // The copy is parented to the target, so the counter's child count tells whether an effect is
    // alive: 1 right after the call, 0 once its 0.4 s have passed.
    ui::RewardServices::PlayHitEffect(platform::ui::Transform::Of(counter), 0.4f);
    ASSERT_EQ(counter->GetChildCount(), 1u);
    EXPECT_TRUE(counter->GetChild(0)->IsActiveSelf()) << "a shown copy of the template";
    m_engine.RunFrames(30);
    EXPECT_EQ(counter->GetChildCount(), 0u) << "gone after 0.4 s";

    platform::GameObject* own = MakeRect(m_canvas, "OwnLayer", {1080, 1920});
    int hits = 0;
    // Both services are replaced together. The FlyManager still exists, so a hit counted here with
    // no new child on the counter shows that the installed function ran instead of the fallback.
    ui::RewardServices::Install(
        {.flyLayer = [own] { return own; }, .playHitEffect = [&](platform::ui::Transform*, float) { ++hits; }});
    EXPECT_EQ(ui::RewardServices::FlyLayer(), own);
    ui::RewardServices::PlayHitEffect(platform::ui::Transform::Of(counter), 0.4f);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(counter->GetChildCount(), 0u);
    // The installed lambdas refer to this test's locals and objects, so they are removed before
    // the test ends.
    ui::RewardServices::Install({});
}

} // namespace
} // namespace orvel::test
