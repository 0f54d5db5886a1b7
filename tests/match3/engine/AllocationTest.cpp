// Once its pools are warm, a tick allocates nothing: not the schedule, not its delayed calls, not the
// messages the frame hands to the view.

#include "AllocationCounter.h"
#include "match3/engine/core/ActionParams.h"
#include "match3/engine/core/GameRunner.h"
#include "match3/engine/core/MatchActionParam.h"
#include "match3/support/HeadlessView.h"

#include <gtest/gtest.h>

namespace orvel::match3 {
namespace {

// Every tick: schedules a delayed call of itself with arguments, and emits two messages with a sub record.
struct Churn final : ITick<int, int2> {
    Context* ctx = nullptr;
    int runs = 0;
    void OnTick(int delay, int2 cell) override {
        ++runs;
        ChipActionParam::MinusGrade(*ctx, delay, config::EChipType_Block, nullptr, 1, 0);
        ChipFallStableParam::Execute(*ctx, runs, 1, cell);
    }
};

struct Repeater final : ITick<> {
    Context* ctx = nullptr;
    Churn* churn = nullptr;
    int frame = 0;
    void OnTick() override {
        ++frame;
        ctx->GetTickSchedule().AddTick(ctx->GetPool().GetTick(*churn, frame % 4, int2{frame % 7, 1}), frame % 4);
        MatchActionParam::FireClick(*ctx);
    }
};

TEST(AllocationTest, CounterSeesAnAllocation) {
    volatile size_t size = 16;
    test::AllocationCounter counter;
    std::vector<int> list;
    list.reserve(size);
    EXPECT_EQ(counter.Count(), 1u);
}

TEST(AllocationTest, WarmScheduleAllocatesNothingPerTick) {
    test::Match3Slots slots;
    Match3Config config(*slots.Config);
    Context context(config);
    Churn churn;
    churn.ctx = &context;
    Repeater repeater;
    repeater.ctx = &context;
    repeater.churn = &churn;
    TickHandle handle;
    context.GetTickSchedule().AddTick(context.GetPool().GetTick(repeater), handle);

    auto frame = [&] {
        context.Update();
        for (IActionParam* param : context.Actions) {
            param->Return();
        }
        context.Actions.clear();
    };
    for (int i = 0; i < 50; ++i) {
        frame(); // warm-up: free lists and capacities grow to what the schedule needs
    }
    test::AllocationCounter counter;
    for (int i = 0; i < 500; ++i) {
        frame();
    }
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_GT(churn.runs, 400);
    handle.Remove();
}

TEST(AllocationTest, WarmRunnerFramesAllocateNothing) {
    test::Match3Slots slots;
    PBLevelDef level = test::LoadLevel("PBLevelDef_main_1");
    GameParams params;
    params.configProvider = slots.Config.get();
    params.level = &level;
    params.levelPosId = 1;
    params.challengeTimes = 1;
    params.abTest = "main";
    GameRunner runner;
    StepTask init = runner.InitAsync(params);
    while (!init.Step()) {
    }
    ASSERT_TRUE(runner.IsInit);
    auto* view = static_cast<test::HeadlessBoardView*>(runner.ViewController());
    view->Record = false;

    Context& context = *runner.GetContext();
    Churn churn;
    churn.ctx = &context;
    Repeater repeater;
    repeater.ctx = &context;
    repeater.churn = &churn;
    TickHandle handle;
    context.GetTickSchedule().AddTick(context.GetPool().GetTick(repeater), handle);
    for (int i = 0; i < 50; ++i) {
        runner.OnUpdate(i % 10 == 9);
    }
    test::AllocationCounter counter;
    for (int i = 0; i < 500; ++i) {
        runner.OnUpdate(i % 10 == 9);
    }
    EXPECT_EQ(counter.Count(), 0u);
}

} // namespace
} // namespace orvel::match3
