// What the composition root installs for the shared UI: the program's pop-up queue over the live player
// state and config tables.

#include "SharedWidgetTest.h"
#include "ui/framework/popups/ViewManagerInstall.h"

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
        const ViewManagerInstall install;
        ui::ViewManager* views = ViewManagerInstall::Current();
        ASSERT_NE(views, nullptr);
        EXPECT_EQ(ViewManagerInstall::Current(), views) << "one queue for the program";
        EXPECT_EQ(views->PopViewsMap, (std::map<int32_t, int32_t>{{1, 20}, {7, 30}}));

        std::vector<std::string> ran;
        views->RegisterView(ViewSourceType::PersonRank, ViewType::ActivityOpen, [&] { ran.push_back("rank"); });
        EXPECT_EQ(m_player->Data()->firsttimemap().at(7), 1) << "the feature's first opening is marked in the save";
        EXPECT_EQ(views->ActivityFirstOpenList.size(), 1u);
        views->RegisterView(ViewSourceType::SevenDaysSign, ViewType::SystemCommon, [&] { ran.push_back("sign"); });
        while (views->PopView(ui::PopViewSourceType::MainPage)) {
        }
        EXPECT_THAT(ran, ElementsAre("rank", "sign")) << "the first opening comes before everything else";

        // A level-result reward waits for a main level above the last one that pulled: the player's.
        ASSERT_GT(m_player->Level(), 0);
        views->RegisterView(ViewSourceType::SevenDaysSign, ViewType::Reward, [&] { ran.push_back("reward"); });
        EXPECT_TRUE(views->PopView(ui::PopViewSourceType::CaculateFailPage));
        EXPECT_EQ(views->PopLevel, m_player->Level());

        views->RegisterView(ViewSourceType::PersonRank, ViewType::ActivityOpen, [] {});
        EXPECT_TRUE(views->ActivityFirstOpenList.empty()) << "marked once: the next opening queues normally";
        EXPECT_EQ(views->ActivityOpenList.size(), 1u);
    }
    EXPECT_EQ(ViewManagerInstall::Current(), nullptr) << "gone with its install";
}

} // namespace
} // namespace orvel::test
