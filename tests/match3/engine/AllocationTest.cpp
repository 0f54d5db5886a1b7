// Once its pools are warm, a tick allocates nothing: not the schedule, not its delayed calls, not the
// messages the frame hands to the view.

#include "match3/engine/board/matching/MatchResult.h"
#include "match3/engine/chips/specials/ChipBomb.h"
#include "match3/engine/chips/specials/ChipRainbow.h"
#include "match3/engine/chips/specials/ChipRocket.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/GameRunner.h"
#include "match3/support/BoardFixture.h"
#include "match3/support/HeadlessView.h"
#include "support/AllocationCounter.h"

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

struct NoUnlock final : ITick<Cell*, ELockSource> {
    void OnTick(Cell*, ELockSource) override {}
} s_NoUnlock;

// The delayed calls of a rainbow run, by their argument lists: one bolt per target cell.
struct NoBolt final : ITick<Context*, Cell*, EBonusType, int32_t, bool> {
    void OnTick(Context*, Cell*, EBonusType, int32_t, bool) override {}
} s_NoBolt;

template <class T> void WarmMessages(Pool& pool, int count) {
    std::vector<T*> taken;
    for (int i = 0; i < count; ++i) {
        taken.push_back(pool.GetActionParam<T>());
    }
    for (T* param : taken) {
        pool.ReturnActionParam(param);
    }
}

template <class T> void WarmItems(Pool& pool, int count, void (*prepare)(T&) = nullptr) {
    std::vector<Handle<T>> taken;
    for (int i = 0; i < count; ++i) {
        taken.push_back(pool.Get<T>());
        if (prepare != nullptr) {
            prepare(*taken.back().Item);
        }
    }
    for (const Handle<T>& item : taken) {
        item.RemoveReference();
    }
}

void WarmPools(Context& context) {
    Pool& pool = context.GetPool();
    constexpr int kCount = 256;
    WarmMessages<ChipBirthParam>(pool, kCount);
    WarmMessages<ChipFallingParam>(pool, kCount);
    WarmMessages<ChipFallStableParam>(pool, kCount);
    WarmMessages<ChipDestroyParam>(pool, kCount);
    WarmMessages<ChipActionParam>(pool, kCount);
    WarmMessages<ChipGradeParam>(pool, kCount);
    WarmMessages<MatchActionParam>(pool, kCount);
    WarmMessages<MatchChipParam>(pool, kCount);
    WarmMessages<GoalActionParam>(pool, kCount);
    WarmMessages<BonusActionParam>(pool, kCount);
    WarmMessages<SpawnBonusParam>(pool, kCount);
    WarmItems<MatchResult>(pool, kCount);
    WarmItems<TickItem>(pool, kCount);
    WarmItems<RecycleList<Cell*>>(pool, kCount, [](RecycleList<Cell*>& list) { list.List.reserve(16); });
    WarmItems<RecycleList<ChipHandle>>(pool, kCount, [](RecycleList<ChipHandle>& list) { list.List.reserve(16); });
    // A rainbow strikes every cell of a colour at once: its lists and bolts, and the specials a run makes.
    WarmItems<RecycleList<Cell*>>(pool, 32, [](RecycleList<Cell*>& list) { list.List.reserve(128); });
    WarmItems<RecycleList<int32_t>>(pool, 32, [](RecycleList<int32_t>& list) { list.List.reserve(128); });
    // Past a power of two, so that the free lists keep room for the specials still on the board as well.
    constexpr int kSpecials = kCount + 44;
    WarmItems<ChipRocket>(pool, kSpecials);
    WarmItems<ChipBomb>(pool, kSpecials);
    WarmItems<ChipRainbow>(pool, kSpecials);
    WarmItems<ChipRocket::TickData>(pool, kCount);
    {
        std::vector<RainbowBeginParam*> begins;
        for (int i = 0; i < 8; ++i) {
            begins.push_back(pool.GetActionParam<RainbowBeginParam>());
            begins.back()->SelectCells.reserve(128);
            begins.back()->MoveFrames.reserve(128);
        }
        for (RainbowBeginParam* param : begins) {
            pool.ReturnActionParam(param);
        }
    }
    std::vector<IRecycleTick*> ticks;
    for (int i = 0; i < kCount; ++i) {
        ticks.push_back(pool.GetTick(s_NoUnlock, nullptr, ELockSource::DestroyWait));
    }
    for (int i = 0; i < kCount; ++i) {
        ticks.push_back(pool.GetTick(s_NoBolt, nullptr, nullptr, config::EBonusType_None, 0, false));
    }
    for (IRecycleTick* tick : ticks) {
        tick->RemoveReference();
    }
    context.Actions.reserve(1024);
}

// Every few ticks knocks out a chip of the bottom rows, so that the board keeps falling, spawning, matching
// and executing matches.
struct Knock final : ITick<Context*> {
    int frame = 0;
    int knocks = 0;
    void OnTick(Context* ctx) override {
        ++frame;
        if (frame % 7 != 0) {
            return;
        }
        Chessboard& board = ctx->GetChessboard();
        const int32_t x = (frame / 7) % board.Width();
        if (Cell* cell = board.GetCell(int2{x, (frame / 11) % 3})) {
            DestroyParam param;
            param.Source = EDestroySource::RocketDestroy;
            param.DestroyKey = ctx->DestroyKeyGenerator.Generate();
            cell->Destroy(param, 0);
            ++knocks;
        }
    }
} s_Knock;

TEST(AllocationTest, WarmBoardTicksAllocateNothing) {
    test::BoardRun run;
    PBLevelDef level = test::LoadLevel("PBLevelDef_main_12");
    ASSERT_TRUE(run.Start(level));
    Context& context = run.Ctx();
    TickHandle handle;
    context.GetTickSchedule().AddTick(context.GetPool().GetTick(s_Knock, &context), handle);
    auto frame = [&] {
        context.Update();
        for (IActionParam* param : context.Actions) {
            param->Return();
        }
        context.Actions.clear();
    };
    const int32_t destroyKeys = context.DestroyKeyGenerator.Peek();
    for (int i = 0; i < 3000; ++i) {
        frame(); // warm-up: lists and capacities grow to what this board needs
    }
    // A rare big cascade may need more pooled objects at once than the warm-up ever did: that is a pool
    // growing, not a tick allocating. Grow every pool the board uses well past its peak.
    WarmPools(context);
    test::AllocationCounter counter;
    for (int i = 0; i < 1500; ++i) {
        frame();
    }
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_GT(s_Knock.knocks, 500);
    EXPECT_GT(context.DestroyKeyGenerator.Peek() - destroyKeys, 4000) << "the cascade step ran throughout";
    EXPECT_TRUE(test::BoardIsValid(run.Board()));
    handle.Remove();
}

// A level that starts with a line of three in every third of every row: the first cascade search finds 27
// matches at once, and neither its result lists nor their execution allocate.
TEST(AllocationTest, ACascadeOfManyMatchesAtOnceAllocatesNothing) {
    test::LevelBuilder level(9, 9);
    level
        .Rows({"111222333", "333111222", "222333111", "111222333", "333111222", "222333111", "111222333", "333111222",
               "222333111"})
        .Goal(5, 30);
    test::BoardRun run;
    ASSERT_TRUE(run.Start(level.level));
    Context& context = run.Ctx();
    test::AllocationCounter counter;
    context.Update();
    const size_t found = run.Board().GetFallMatchData().MatchResults().size();
    for (IActionParam* param : context.Actions) {
        param->Return();
    }
    context.Actions.clear();
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(found, 27u);
}

// The recording takes every input of the frame: a level's worth of inputs is recorded without allocating,
// also when a level with many moves records more than a short level's room.
TEST(AllocationTest, RecordedInputsAllocateNothing) {
    struct Case {
        uint32_t moves; // 0: the level's own
        int frames;
    };
    for (const Case& c : {Case{0, 200}, Case{100, 600}}) {
        SCOPED_TRACE(c.moves);
        PBLevelDef level = test::LoadLevel("PBLevelDef_main_12");
        if (c.moves > 0) {
            level.mutable_level_goal()->set_limit_steps(c.moves);
        }
        test::BoardRun run;
        ASSERT_TRUE(run.Start(level));
        Context& context = run.Ctx();
        ASSERT_TRUE(run.TickUntilSettled());
        auto touchFrame = [&](int i) {
            // A finger going down only sends click notifications: the board stays as it is.
            context.TouchCells.push_back({i % 3, 2, -10000, -10000});
            context.IsTouchThisFrame = true;
            context.Update();
            for (IActionParam* param : context.Actions) {
                param->Return();
            }
            context.Actions.clear();
        };
        for (int i = 0; i < 20; ++i) {
            touchFrame(i);
        }
        const int recorded = context.Replay().records_size();
        test::AllocationCounter counter;
        for (int i = 0; i < c.frames; ++i) {
            touchFrame(i);
        }
        EXPECT_EQ(counter.Count(), 0u);
        EXPECT_EQ(context.Replay().records_size() - recorded, 2 * c.frames)
            << "a touch and the frame's touch flag each";
    }
}

} // namespace
} // namespace orvel::match3
