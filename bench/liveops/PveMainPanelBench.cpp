// One frame of the weekly battle's main panel while its 200-row rank list scrolls: the engine frame (the
// list recycling its cells into the new offset and refilling them, the pinned card's check, layout) and the
// draw list of the whole 540 x 960 screen, over the built content of this build tree. The budget is 2 ms.
// Every figure is reported, none asserted.
//
// Counters: "rows_in_view" is the number of cells the list keeps alive.

#include "bench/ui/HeadlessGame.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/activity/PVEManager.h"
#include "liveops/makeup_battle/MakeUpBattleComposition.h"
#include "liveops/makeup_battle/main/UIActivityPVEPanel.h"
#include "liveops/makeup_battle/rank/PveBattleServices.h"
#include "platform/ui/widgets/ScrollRect.h"
// after its scroll view
#include "platform/ui/widgets/RecycledListView.h"
#include "profile/card/CardComposition.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

namespace orvel::bench {
namespace {

namespace mb = liveops::makeup_battle;

void RegisterBattleScreen() {
    mb::RegisterMakeUpBattleTypes();
    liveops::activity::RegisterActivityTypes();
    profile::card::RegisterCardTypes();
}

// Answers the rank list at once with 200 rows.
class BoardServer final : public liveops::activity::IActivityServer {
public:
    bool IsOffline() const override { return false; }
    void GetRank(uint32_t, int32_t, int32_t, liveops::activity::OnReply<::pb::GetUserRankDataReply> reply,
                 liveops::activity::OnError) override {
        ::pb::GetUserRankDataReply board;
        board.set_rank(120);
        for (int i = 1; i <= 200; ++i) {
            ::pb::PackRankData& row = *board.add_rankdata();
            row.mutable_base()->set_userid(fmt::format("robot_{}", i));
            row.mutable_base()->set_name(fmt::format("Stylist {}", i));
            row.mutable_base()->set_score(5000 - 20 * i);
            row.set_otherdata("3001,3011,3021");
        }
        reply(board);
    }
};

void BM_MainPanelFrameScrollingTwoHundredRows(benchmark::State& state) {
    HeadlessGame game("orvel_pve_main_panel_bench_prefs.json", &RegisterBattleScreen);
    game.Player().Data()->set_user_id("bench_player");
    game.Player().Data()->set_pvebattlenum(2600);
    BoardServer server;
    liveops::activity::IActivityScreens screens;
    liveops::activity::PVEManager manager(
        {.player = game.Player(), .configs = *ui::UIServices::Configs(), .server = &server, .screens = &screens});
    mb::PveBattleServices::Install({.manager = [&] { return &manager; },
                                    .server = [&]() -> liveops::activity::IActivityServer* { return &server; },
                                    .screens = [&] { return &screens; }});
    game.Manager().Push(mb::UIActivityPVEPanel::kUIName);
    for (int frame = 0; frame < 60; ++frame) {
        game.RunFrame();
    }
    auto* panel = game.Manager().Get<mb::UIActivityPVEPanel>(mb::UIActivityPVEPanel::kUIName);
    platform::ui::RecycledListView* list = panel != nullptr && panel->RankList() != nullptr
                                               ? panel->RankList()->Scroller()
                                               : nullptr;
    if (list == nullptr || list->GetTotalCount() != 200) {
        state.SkipWithError("the main panel did not show the rank list");
        mb::PveBattleServices::Install({});
        return;
    }
    // A steady fling down the list and back: about two and a half rows a frame.
    float offset = 0.0f;
    float step = 290.0f;
    const float end = 200.0f * 118.0f;
    for (auto _ : state) {
        offset += step;
        if (offset > end || offset < 0.0f) {
            step = -step;
            offset += 2.0f * step;
        }
        list->SetScrollOffset(offset);
        game.RunFrame();
        game.BuildList();
    }
    state.counters["rows_in_view"] = static_cast<double>(list->GetVisibleCells().size());
    game.Manager().Close(mb::UIActivityPVEPanel::kUIName);
    game.RunFrame();
    mb::PveBattleServices::Install({});
}
BENCHMARK(BM_MainPanelFrameScrollingTwoHundredRows)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace orvel::bench
