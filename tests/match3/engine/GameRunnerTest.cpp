// The runner: initialisation, shared configurations and the order of one frame.

#include "match3/engine/core/runtime/GameRunner.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/support/HeadlessView.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace orvel::match3 {
namespace {

namespace log = platform::log;
using test::HeadlessBoardView;
using test::Match3Slots;

// Records the frame in which each call runs, through the level's tick schedule.
struct FrameProbe final : ITick<int> {
    std::vector<std::pair<int, int>> runs; // (schedule frame, id)
    // Must point at the schedule that drives this probe before the first tick, because OnTick
    // dereferences it without a check.
    TickSchedule* schedule = nullptr;
    void OnTick(int id) override { runs.emplace_back(schedule->Frame(), id); }
};

// Members are destroyed in reverse order, so the runner goes first, while the level, sound, match
// action and configuration slots it was given pointers to still exist. Keep the runner last.
struct RunnerFixture {
    Match3Slots slots;
    PBLevelDef level = test::LoadLevel("PBLevelDef_main_1");
    test::FakeSoundSystem sound;
    test::FakeViewAction matchAction;
    GameRunner runner;

    // Passes pointers into the fixture, not copies. A test can therefore replace or spoil the
    // level at any time before Init, and the parameters still refer to the changed one.
    GameParams Params() {
        GameParams params;
        params.configProvider = slots.Config.get();
        params.matchAction = &matchAction;
        params.soundSystem = &sound;
        params.levelPosId = 1;
        params.challengeTimes = 1;
        params.levelName = "main_1";
        params.level = &level;
        params.abTest = "main";
        return params;
    }
    // Polls the initialisation once per frame; the number of frames it took.
    int Init(GameRunner& target, GameParams params) {
        // The count starts at 1 because the loop condition already steps the task once: a task
        // done on its first step returns 1. After 100 unfinished steps the loop gives up, so a
        // load that never ends shows as a failed check instead of a hanging test.
        StepTask task = target.InitAsync(std::move(params));
        int frames = 1;
        while (!task.Step() && frames < 100) {
            ++frames;
        }
        // A refused level is an ordinary outcome, told through IsInit and InitError. The tests of
        // refused levels also come through here, so the task must finish without a fault for them
        // too.
        EXPECT_FALSE(task.IsFaulted());
        return frames;
    }
    int Init() { return Init(runner, Params()); }
    // Only for use after a successful Init, since the pointer is dereferenced at once. The cast
    // relies on the view module in the slots creating headless views.
    HeadlessBoardView& View() { return *static_cast<HeadlessBoardView*>(runner.ViewController()); }
    // The context is null after a refused Init, so tests of refusals ask the runner for the
    // pointer instead of using this reference.
    Context& Ctx() { return *runner.GetContext(); }
};

TEST(GameRunnerTest, InitBuildsTheLevelAndWaitsForThePreloads) {
    RunnerFixture f;
    f.slots.Assets->PollsUntilDone = 1;
    f.slots.ViewModule.PreloadPolls = 3;
    const int frames = f.Init();
    ASSERT_TRUE(f.runner.IsInit) << f.runner.InitError();
    // A lower bound: 10 + 1 + 3 = 14 frames when the waits follow one another. Additional frames
    // are allowed, but a runner that skipped the wait for the view preload would fall short.
    EXPECT_GE(frames, 14) << "ten assets and the view config, then three frames of view preload";
    EXPECT_EQ(f.sound.Preloaded, f.slots.ViewModule.LastConfig->Sounds);
    EXPECT_EQ(f.View().PreloadCount, 1);
    EXPECT_EQ(f.View().EffectPreloadCount, 1);
    EXPECT_EQ(f.View().Setup.matchAction, &f.matchAction);
    EXPECT_EQ(f.slots.Player.StateRequests, (std::vector<int32_t>{1}));
    // Both configurations are reached through static calls, not through this runner, which is what
    // lets a later runner find them already loaded.
    EXPECT_TRUE(GameRunner::EngineConfig()->IsInit);
    EXPECT_TRUE(GameRunner::Config()->IsInit());
}

TEST(GameRunnerTest, PlayerStateIsAskedOnlyForMainLevelsOutsideBattles) {
    struct Case {
        ELevelType type;
        EBattleMode battle;
        bool asked;
    };
    // The second case differs from the first only in level type and the third only in battle mode,
    // so each condition is shown to suppress the request by itself.
    for (const Case& c :
         {Case{ELevelType::Main, EBattleMode::None, true}, Case{ELevelType::Gold, EBattleMode::None, false},
          Case{ELevelType::Main, EBattleMode::Pvp, false}}) {
        RunnerFixture f;
        // The player has a real state in each case, so a context left at None can only mean that
        // the state was not taken over.
        f.slots.Player.State = EPlayerState::WinningStreak;
        f.slots.Player.WinningStreakTimes = 2;
        GameParams params = f.Params();
        params.levelType = c.type;
        params.battleMode = c.battle;
        f.Init(f.runner, params);
        ASSERT_TRUE(f.runner.IsInit);
        EXPECT_EQ(f.slots.Player.StateRequests.size(), c.asked ? 1u : 0u);
        EXPECT_EQ(f.Ctx().PlayerState, c.asked ? EPlayerState::WinningStreak : EPlayerState::None);
    }
}

TEST(GameRunnerTest, SecondRunnerReusesTheSharedConfigurations) {
    RunnerFixture f;
    f.Init();
    // Both counts are taken after the first Init. They already include the first load, so equality
    // further down means that the second runner read no table and requested no asset.
    const int chipTableGets = f.slots.Config->GetCount("PBChipDefs");
    const size_t assetRequests = f.slots.Assets->Requests.size();
    Match3Config* config = GameRunner::EngineConfig();
    {
        // The inner scope destroys the second runner before the checks, so its end must not
        // release or replace what the runners share.
        GameRunner second;
        f.Init(second, f.Params());
        EXPECT_TRUE(second.IsInit);
    }
    EXPECT_EQ(f.slots.Config->GetCount("PBChipDefs"), chipTableGets);
    EXPECT_EQ(f.slots.Assets->Requests.size(), assetRequests);
    // Compares addresses: the very same object has to survive, not an equal one built again.
    EXPECT_EQ(GameRunner::EngineConfig(), config);
    EXPECT_EQ(f.slots.ViewModule.ConfigsCreated, 1);
    EXPECT_EQ(f.slots.ViewModule.LastConfig->InitCount, 1);
}

TEST(GameRunnerTest, PreloadAndALevelStartedDuringItLoadTheConfigurationOnce) {
    RunnerFixture f;
    f.slots.Assets->PollsUntilDone = 2;
    StepTask preload = GameRunner::PreloadConfig(f.slots.Config.get());
    // One step puts the preload under way, so that the level starts while the load is unfinished.
    // With two polls per asset it cannot be complete yet.
    preload.Step();
    StepTask init = f.runner.InitAsync(f.Params());
    // Neither task advances unless it is stepped, so both are driven in turn, as two callers would
    // in one frame. The one that finishes first may be stepped again until the other is done, and
    // the bound of 200 ends the loop if they wait on each other.
    for (int i = 0; i < 200 && !(preload.IsDone() && init.IsDone()); ++i) {
        preload.Step();
        init.Step();
    }
    EXPECT_TRUE(f.runner.IsInit);
    // One load requests ten assets; two independent loads would have requested twenty.
    EXPECT_EQ(f.slots.Assets->Requests.size(), 10u);
}

TEST(GameRunnerTest, AnAbandonedPreloadDoesNotBlockTheNextLoad) {
    RunnerFixture f;
    f.slots.Assets->PollsUntilDone = 5;
    {
        // Two steps against five polls per asset leave the load unfinished when the scope destroys
        // the task. Any mark that a load is in progress must go with it, or the next Init would
        // wait until its frame limit.
        StepTask preload = GameRunner::PreloadConfig(f.slots.Config.get());
        preload.Step();
        preload.Step();
    }
    // Ten assets at five polls each take about 50 frames even one after another, which stays
    // within the limit of 100 in Init.
    f.Init();
    EXPECT_TRUE(f.runner.IsInit) << f.runner.InitError();
}

TEST(GameRunnerTest, LevelThatCannotBeBuiltIsRefused) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; each gets
        // the fixture to spoil as its argument.
        void (*spoil)(RunnerFixture&);
        const char* error;
    };
    const Case cases[] = {
        {"chip tables missing", [](RunnerFixture& f) { f.slots.Config->Remove<PBChipDefs>(); }, "configuration"},
        {"no board view", [](RunnerFixture&) { Match3::ViewModule = nullptr; }, "no board view"},
        {"unknown chip",
         [](RunnerFixture& f) { f.level.mutable_level_goal()->mutable_collections(0)->set_chip_id(404); }, "content"},
    };
    for (const Case& c : cases) {
        RunnerFixture f;
        // Has to come before Init, which reads the tables, the view module and the level through
        // the pointers it is given.
        c.spoil(f);
        log::Capture capture;
        f.Init();
        EXPECT_FALSE(f.runner.IsInit) << c.name;
        // Looks only for a fragment, so the wording of the error may change as long as it still
        // names the stage that failed.
        EXPECT_NE(f.runner.InitError().find(c.error), std::string::npos) << c.name << ": " << f.runner.InitError();
        f.runner.OnUpdate(false); // does nothing, crashes nothing
        EXPECT_EQ(f.runner.GetContext(), nullptr) << c.name;
    }
}

TEST(GameRunnerTest, OnUpdateDoesNothingBeforeInitOrWhileNotUpdating) {
    RunnerFixture f;
    f.runner.OnUpdate(false);
    f.Init();
    f.runner.IsUpdate = false;
    f.runner.OnUpdate(false);
    // An update that is switched off skips the view and its animations as well, unlike a paused
    // one, which skips only the tick.
    EXPECT_EQ(f.View().Frame, 0);
    EXPECT_EQ(f.View().AnimationPasses, 0);
    EXPECT_EQ(f.Ctx().GetTickSchedule().Frame(), 0);
    EXPECT_EQ(f.Ctx().Actions.size(), 3u) << "the board's start messages and the Enter event still wait";
}

TEST(GameRunnerTest, NoTickBeforeTheViewStartsButInitMessagesReachTheView) {
    RunnerFixture f;
    f.slots.ViewModule.StartAtOnce = false;
    f.Init();
    f.runner.UseProp(EPropId::Hammer);
    f.runner.OnUpdate(false);
    EXPECT_EQ(f.Ctx().GetTickSchedule().Frame(), 0);
    // Two messages from the board come first and the Enter event last, which is why index 2 is the
    // level event.
    ASSERT_EQ(f.View().Messages.size(), 3u);
    EXPECT_EQ(f.View().Messages[0].Type, EActionType::InitChessboard) << "Context.Init's messages arrive in frame 0";
    EXPECT_EQ(f.View().Messages[2].Type, EActionType::LevelEvent);
    EXPECT_EQ(f.Ctx().UseProp, EPropId::None) << "inputs are dropped before the start";
    EXPECT_EQ(f.View().UpdateCount, 0);
    EXPECT_EQ(f.View().AnimationPasses, 1) << "animations run before the start too";

    f.View().PendingInputs.IsTouchThisFrame = true;
    // The touch stays out of the context although the runner does update, because the handover
    // depends on the view having started.
    f.runner.OnUpdate(false);
    EXPECT_FALSE(f.Ctx().IsTouchThisFrame) << "a view that has not started hands over nothing";

    f.View().Started = true;
    // The start is noticed in the same update, so tick 1 runs at once and not one frame later.
    f.runner.OnUpdate(false);
    EXPECT_EQ(f.Ctx().GetTickSchedule().Frame(), 1);
}

TEST(GameRunnerTest, MessagesOfATickReachTheViewThatFrameAndGoBackAtTheStartOfTheNext) {
    RunnerFixture f;
    f.Init();
    Context& ctx = f.Ctx();
    FrameProbe probe;
    probe.schedule = &ctx.GetTickSchedule();
    struct Emit final : ITick<> {
        Context* ctx = nullptr;
        void OnTick() override { MatchActionParam::FireClick(*ctx); }
    } emit;
    emit.ctx = &ctx;
    // The schedule works with emit itself, a local of this test, so the update that runs the tick
    // has to come before the end of the scope.
    ctx.GetTickSchedule().AddTick(ctx.GetPool().GetTick(emit), 0); // runs in the first tick

    // Frame 0: the board's start messages, the Enter event, then the first tick's: the scheduled message
    // (the schedule runs before the board) and what the board sends as it settles.
    f.runner.OnUpdate(false);
    ASSERT_GE(f.runner.Actions().size(), 4u);
    // Indexes 0 to 2 hold the two start messages and the Enter event, so the message of the first
    // tick lands at index 3.
    IActionParam* fired = f.runner.Actions()[3];
    ASSERT_EQ(fired->ActionType(), EActionType::MatchAction);
    EXPECT_EQ(static_cast<MatchActionParam*>(fired)->MatchActionType, EMatchActionType::FireClick);
    EXPECT_FALSE(fired->IsFree()) << "valid for the whole frame";
    EXPECT_EQ(f.View().Messages.size(), f.runner.Actions().size());
    EXPECT_EQ(f.View().Messages[3].Frame, 0);

    f.runner.OnUpdate(false); // frame 1
    // The pointer is kept across the frame only to read the free mark. Other code must not hold a
    // message beyond the update that delivered it, since its object may then be reused.
    EXPECT_TRUE(fired->IsFree()) << "returned at the start of the next frame";
    EXPECT_TRUE(f.runner.Actions().empty());
}

TEST(GameRunnerTest, InputsOfFrameNAreReadByTheTickOfFrameNPlusOne) {
    RunnerFixture f;
    f.Init();
    Context& ctx = f.Ctx();
    f.runner.OnUpdate(false); // frame 0, tick 1
    f.View().PendingInputs.TouchCells.push_back({2, 3, -10000, -10000});
    f.View().PendingInputs.IsTouchThisFrame = true;
    f.View().PendingInputs.FlyGoalCountThisFrame = 1;
    f.View().PendingInputs.NeedPropTipsDataThisFrame = true;
    f.View().PendingInputs.NeedPropTipsDataParam = {1, 2, 3, 4};
    f.runner.OnUpdate(false); // frame 1: tick 2 runs first, then the view hands its inputs over
    EXPECT_EQ(ctx.Replay().records_size(), 0) << "tick 2 ran before the inputs arrived";
    EXPECT_EQ(ctx.TouchCells.size(), 1u);
    EXPECT_TRUE(ctx.IsTouchThisFrame);
    EXPECT_EQ(ctx.NeedPropTipsDataParam, (NeedPropTipsDataParam{1, 2, 3, 4}));
    // Handing over empties the view's side; otherwise the same touch would be delivered again in
    // the next frame.
    EXPECT_TRUE(f.View().PendingInputs.TouchCells.empty()) << "the view side is cleared";
    EXPECT_FALSE(f.View().PendingInputs.IsTouchThisFrame);

    f.runner.OnUpdate(false); // frame 2: tick 3 reads them
    // This total and the 4 in the paused test, which has a second cell, fit one record per touched
    // cell plus one each for the touch flag and the fly count. The tool-hint request then adds
    // none.
    ASSERT_EQ(ctx.Replay().records_size(), 3);
    EXPECT_EQ(ctx.Replay().records(0).type(), PBLevelReplayDef::TouchCell);
    // Ticks 1 and 2 have finished when tick 3 writes the record, so the stamp is 2, which is also
    // the number of this update counted from 0.
    EXPECT_EQ(ctx.Replay().records(0).frame(), 2) << "stamped with the ticks run before it";
    bool answered = false;
    // The view keeps the messages of earlier frames too, so the frame number is needed to prove
    // that the answer came now.
    for (const auto& m : f.View().Messages) {
        answered = answered || (m.Type == EActionType::SwapTips && m.Frame == 2);
    }
    EXPECT_TRUE(answered) << "the tool-hint request is answered by the next tick";
}

TEST(GameRunnerTest, PausedFramesRunNoTickButKeepCollectingInputs) {
    RunnerFixture f;
    f.Init();
    Context& ctx = f.Ctx();
    f.runner.OnUpdate(false);
    f.runner.OnUpdate(true);
    f.runner.OnUpdate(true);
    // Three updates but one tick: only the first was not paused.
    EXPECT_EQ(ctx.GetTickSchedule().Frame(), 1);
    EXPECT_EQ(f.View().UpdateCount, 3) << "the view still updates";
    EXPECT_EQ(f.View().AnimationPasses, 3);

    f.View().PendingInputs.IsTouchThisFrame = true;
    f.View().PendingInputs.TouchCells.push_back({1, 1, -1, -1});
    f.runner.OnUpdate(true);
    // The flag was cleared on the view's side by the previous handover, so this frame delivers a
    // cell without it. The merge must append cells and keep a flag that is already set.
    f.View().PendingInputs.TouchCells.push_back({1, 2, -1, -1});
    f.View().PendingInputs.FlyGoalCountThisFrame = -1;
    f.runner.OnUpdate(true);
    EXPECT_TRUE(ctx.IsTouchThisFrame) << "a later paused frame does not overwrite what an earlier one collected";
    EXPECT_EQ(ctx.TouchCells.size(), 2u);
    f.runner.OnUpdate(false);
    EXPECT_EQ(ctx.Replay().records_size(), 4) << "the first unpaused tick reads all that accumulated";
}

TEST(GameRunnerTest, InputRequests) {
    RunnerFixture f;
    f.Init();
    Context& ctx = f.Ctx();
    // No update runs in this test, so the checks see the raw requests. Boosters pile up in a list,
    // while a tool takes a single slot that the next call overwrites.
    f.runner.UseProp(EPropId::Missile);
    f.runner.UseProp(EPropId::Hammer);
    EXPECT_EQ(ctx.AddStepUseProps, (std::vector<int32_t>{15}));
    EXPECT_EQ(ctx.UseProp, EPropId::Hammer);
    EXPECT_EQ(f.runner.GetUseProp(), EPropId::None) << "selected only by the tick that reads the request";
    f.runner.UseProp(EPropId::None);
    EXPECT_EQ(ctx.UseProp, EPropId::None);
    {
        log::Capture capture;
        // An id of neither kind is logged and changes nothing: the tool slot stays empty and the
        // booster list keeps its one entry.
        f.runner.UseProp(static_cast<EPropId>(11));
        EXPECT_EQ(ctx.UseProp, EPropId::None);
        EXPECT_EQ(ctx.AddStepUseProps, (std::vector<int32_t>{15}));
        EXPECT_TRUE(capture.Contains("neither a booster nor a tool", log::Level::Error));
    }

    const EPropId boosters[] = {EPropId::Bomb};
    f.runner.AddStep(5, boosters);
    // Steps add up over calls, 5 + 3 = 8, and an empty booster list leaves the earlier entries
    // alone.
    f.runner.AddStep(3, {});
    EXPECT_EQ(ctx.AddStep, 8u);
    EXPECT_TRUE(ctx.HasAdd5Step);
    EXPECT_EQ(ctx.AddStepUseProps, (std::vector<int32_t>{15, 3}));

    f.runner.ReleaseUseProp();
    EXPECT_TRUE(ctx.ReleaseUseProp);
    f.runner.SetClickMask();
    f.runner.SetCheatState(2);
    f.runner.SetNeedAllCellDatas(10);
    f.runner.SetNeedBirthRuleDatas();
    EXPECT_TRUE(ctx.IsClickMaskThisFrame);
    EXPECT_EQ(ctx.CheatState, 2);
    EXPECT_EQ(ctx.NeedAllCellDatas, 10);
    EXPECT_TRUE(ctx.NeedBirthRuleDatas);

    // The earlier capture ended with its block, so the error of the next call needs a new one.
    log::Capture capture;
    EXPECT_EQ(f.runner.GetGoalTransform(4), nullptr);
    EXPECT_TRUE(capture.Contains("out of range", log::Level::Error));
}

TEST(GameRunnerTest, TheSelectedToolIsTheBoardsFromTheTickThatSelectedItOn) {
    RunnerFixture f;
    f.level = test::LoadLevel("PBLevelDef_main_12"); // no tutorial holds the tools back
    f.Init();
    // The tool is requested only once the board is stable. The limit of 600 updates keeps a board
    // that never settles from hanging the test.
    for (int i = 0; i < 600 && !f.Ctx().GetChessboard().IsState(Chessboard::EState::Stable); ++i) {
        f.runner.OnUpdate(false);
    }
    f.runner.UseProp(EPropId::Hammer);
    f.runner.OnUpdate(false);
    EXPECT_EQ(f.Ctx().UseProp, EPropId::None) << "the request is read and cleared";
    EXPECT_EQ(f.runner.GetUseProp(), EPropId::Hammer);
    // Like the selection, the release is only a request; the tool stays selected until the next
    // tick reads it.
    f.runner.ReleaseUseProp();
    f.runner.OnUpdate(false);
    EXPECT_EQ(f.runner.GetUseProp(), EPropId::None);
}

TEST(GameRunnerTest, LevelEventsReachTheInstalledRatingAndAnalyticsProvidersInTheirFrame) {
    RunnerFixture f;
    f.level = test::LoadLevel("PBLevelDef_main_12");
    f.Init();
    EXPECT_TRUE(f.slots.BI.LevelCalls.empty()) << "nothing before the first frame";
    f.runner.OnUpdate(false);
    ASSERT_EQ(f.slots.LevelRate.Calls.size(), 1u);
    EXPECT_EQ(f.slots.LevelRate.Calls[0].first, ELevelEventType::Enter);
    EXPECT_TRUE(f.slots.LevelRate.Calls[0].second.IsMainLevel());
    ASSERT_EQ(f.slots.BI.LevelCalls.size(), 1u);
    EXPECT_EQ(f.slots.BI.LevelCalls[0].type, ELevelEventType::Enter);

    f.runner.SendLevelEvent(ELevelEventType::QuitEnd);
    f.runner.OnUpdate(true); // a paused frame still hands over what was sent
    ASSERT_EQ(f.slots.LevelRate.Calls.size(), 2u);
    EXPECT_EQ(f.slots.LevelRate.Calls[1].first, ELevelEventType::QuitEnd);
    ASSERT_EQ(f.slots.BI.LevelCalls.size(), 2u);
    EXPECT_EQ(f.slots.BI.LevelCalls[1].type, ELevelEventType::QuitEnd);
    // The list covers the whole run, so a size of 1 also shows that the Enter event reported no
    // adjustment.
    ASSERT_EQ(f.slots.BI.AdjustCalls.size(), 1u);
    EXPECT_EQ(f.slots.BI.AdjustCalls[0].first, ELevelAdjustType::QuitLeftSteps);
    EXPECT_EQ(f.slots.BI.AdjustCalls[0].second, static_cast<int32_t>(f.Ctx().GetChessboard().LeftSteps()));

    f.runner.OnUpdate(false);
    EXPECT_EQ(f.slots.BI.LevelCalls.size(), 2u) << "each event is reported once";
}

TEST(GameRunnerTest, UploadRequestReachesTheLevelScreenInTheNextTick) {
    RunnerFixture f;
    f.Init();
    // Lets the view pass match actions on to the fake level screen, whose list is checked below.
    // It has to be set before the first update, which already delivers the opening action.
    f.View().Forward = &f.matchAction;
    f.runner.SetNeedUploadReplayData();
    f.runner.OnUpdate(false);
    // The board's opening match action arrives in the same frame, before the tick's.
    EXPECT_EQ(f.matchAction.MatchActionTypes,
              (std::vector<int32_t>{static_cast<int32_t>(EMatchActionType::Init),
                                    static_cast<int32_t>(EMatchActionType::UploadRelpay)}));
}

} // namespace
} // namespace orvel::match3
