#pragma once
// A UI test over a loaded player state (the player tests' small catalogue), installed in UIServices as the
// shared components read it, with the framework's component types registered.

#include "platform/ui/UITestSupport.h"
#include "player/PlayerFixture.h"

#include "PBKxActivity.pb.h"
#include "PBKxPopView.pb.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::test {

namespace items = player::test::items;

class SharedWidgetTest : public UITest {
protected:
    SharedWidgetTest() {
        ui::RegisterFrameworkTypes();
        m_player = &m_players.MakeLoaded();
        ui::UIServices::SetPlayer(m_player);
        ui::UIServices::SetConfigs(m_players.configs.get());
        ui::AnimateRewardProcess::SetAutoSync(true);
        m_canvas = MakeCanvas();
    }
    ~SharedWidgetTest() override {
        ui::UIServices::SetPlayer(nullptr);
        ui::UIServices::SetConfigs(nullptr);
        ui::UIServices::SetMainScreen(nullptr);
        ui::UIServices::SetRewardPopupCache(nullptr);
        ui::AnimateRewardProcess::SetAutoSync(true);
    }

    // The glam room opens with task 5.
    static constexpr int32_t kGlamRoomTask = 5;
    static std::vector<FixtureAsset> ExtraTables() {
        ::Orvel::Match3::Config::PBEventOverallConfig gates;
        auto& glamRoom = (*gates.mutable_configs())[29];
        glamRoom.set_activityid(29);
        glamRoom.set_task(kGlamRoomTask);
        // Pop-up priorities: the seven-day sign-in before the person rank.
        ::Orvel::Match3::Config::PBPopViews popViews;
        for (auto [id, priority] : {std::pair{1, 20}, std::pair{7, 30}}) {
            auto* row = popViews.add_popviews();
            row->set_id(id);
            row->set_priority(priority);
        }
        return {player::test::Table("PBEventOverallConfig", gates), player::test::Table("PBPopViews", popViews)};
    }

    player::test::PlayerFixture m_players{ExtraTables()};
    player::PlayerData* m_player = nullptr;
    platform::GameObject* m_canvas = nullptr;
};

} // namespace orvel::test
