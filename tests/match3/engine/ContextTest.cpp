// The level context: identity, seeds, difficulty records, player state, the recording and the tick order.

#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/config/LevelContentCheck.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/GameRunner.h"
#include "match3/support/HeadlessView.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace orvel::match3 {
namespace {

namespace log = platform::log;
using test::Match3Slots;

PBDynamicDifficulty Record(int32_t id, int32_t start, int32_t end, std::vector<int32_t> rule,
                           std::vector<std::string> tags, bool refresh = false) {
    // The tags are a repeated field, so one record can serve several test groups. An empty rule or
    // tag list simply leaves its field empty.
    PBDynamicDifficulty record;
    record.set_id(id);
    record.set_start(start);
    record.set_end(end);
    for (int32_t v : rule) {
        record.add_rule(v);
    }
    for (const auto& tag : tags) {
        record.add_abtest(tag);
    }
    record.set_refresh(refresh);
    return record;
}

TEST(DynamicDifficultyTest, RecordSelection) {
    // Level 5 with "main" fits records 2 and 3, and the earlier one is returned. Both ends of a
    // range belong to it: level 10 still gives record 2, level 11 falls through to record 3. Tags
    // must match exactly, including case, so neither "Main" nor "main3" finds anything, and an
    // empty tag does not match the record without tags.
    google::protobuf::RepeatedPtrField<PBDynamicDifficulty> table;
    *table.Add() = Record(1, 1, 10, {}, {"other"});
    *table.Add() = Record(2, 5, 10, {}, {"main"});
    *table.Add() = Record(3, 1, 20, {}, {"main", "main4"});
    *table.Add() = Record(4, 30, 20, {}, {"main"}); // start above end: never
    *table.Add() = Record(5, 1, 99, {}, {});        // no tags: never
    struct Case {
        const char* tag;
        int32_t level;
        int32_t expectedId; // 0: none
    };
    const Case cases[] = {
        {"main", 5, 2},  {"main", 10, 2}, {"main", 4, 3}, {"main", 11, 3}, {"main4", 7, 3},
        {"other", 1, 1}, {"main", 25, 0}, {"Main", 5, 0}, {"", 5, 0},      {"main3", 5, 0},
    };
    for (const Case& c : cases) {
        const PBDynamicDifficulty* record = DynamicDifficulty::Select(table, c.tag, c.level);
        // The ids in the table start at 1, which leaves 0 free to stand for a null result.
        EXPECT_EQ(record == nullptr ? 0 : record->id(), c.expectedId) << c.tag << " level " << c.level;
    }
}

TEST(DynamicDifficultyTest, TriplesAreReadFromTheEnd) {
    struct Case {
        // A triple applies once `times` reaches its first value, and the search starts with the
        // last triple. In {0, 1, 2, 3, 5, 1}, 4 reaches 3 and gives {3, 5, 1}, while 2 does not
        // and falls back to {0, 1, 2}. Values left over at the front that do not fill a triple are
        // ignored, so two values give nothing.
        std::vector<int32_t> rule;
        int32_t times;
        std::optional<DifficultyTriple> expected;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 5, 1}, 4, DifficultyTriple{3, 5, 1}},
        {{0, 1, 2, 3, 5, 1}, 2, DifficultyTriple{0, 1, 2}},
        {{1, 1, 2, 3, 5, 1}, 0, std::nullopt},
        {{9, 2, 6, 3}, 5, DifficultyTriple{2, 6, 3}}, // four values: the first is never read
        {{9, 2, 6, 3}, 1, std::nullopt},
        {{4, 5}, 10, std::nullopt},
        {{}, 10, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DynamicDifficulty::FindTriple(Record(1, 1, 1, c.rule, {"main"}), c.times), c.expected);
    }
    // The falling rule is a single number rather than triples. Zero, a negative value and an empty
    // rule come out as 0.
    EXPECT_EQ(DynamicDifficulty::FallingMaxSequence(Record(1, 1, 1, {2}, {})), 2);
    EXPECT_EQ(DynamicDifficulty::FallingMaxSequence(Record(1, 1, 1, {0}, {})), 0);
    EXPECT_EQ(DynamicDifficulty::FallingMaxSequence(Record(1, 1, 1, {-3}, {})), 0);
    EXPECT_EQ(DynamicDifficulty::FallingMaxSequence(Record(1, 1, 1, {}, {})), 0);
}

// A built engine configuration and a level of the sample content.
struct ContextFixture {
    // The slots must stay the first member: members are initialised in declaration order, and the
    // configuration below is built from slots.Config.
    Match3Slots slots;
    std::unique_ptr<Match3Config> config = std::make_unique<Match3Config>(*slots.Config);
    PBLevelDef level = test::LoadLevel("PBLevelDef_main_1");

    ContextInit Start() const {
        // A plain start of a main level, without replay, boosters or player state, for each test
        // to adjust. It keeps a pointer to this fixture's level, so the fixture has to outlive the
        // returned value, and changes made to the level before Init are seen by it.
        ContextInit init;
        init.levelPosId = 3;
        init.challengeTimes = 1;
        init.levelName = "main_3";
        init.levelType = ELevelType::Main;
        init.level = &level;
        init.abTest = "main";
        return init;
    }
};

TEST(ContextTest, InitStoresTheLevelAndSendsTheEnterEvent) {
    ContextFixture f;
    Context context(*f.config);
    ContextInit init = f.Start();
    init.levelMode = 2;
    init.levelVersion = "v7";
    init.useProps = {EPropId::Bomb, EPropId::Bomb};
    init.winningStreakProps = {EPropId::Missile};
    // The host's random source gives an index into the level's list of seeds, not the seed itself.
    f.slots.HostRandom.Values = {1}; // the second of the level's three seeds
    ASSERT_TRUE(context.Init(init));

    EXPECT_EQ(context.LevelName, "main_3");
    EXPECT_EQ(context.LevelMode, ELevelMode::SuperHard);
    EXPECT_EQ(context.GetRandom().Seed(), 283857286u);
    // The recording stores the seed that the generator was started with, since a replay has to
    // start from the same one to repeat the level.
    EXPECT_EQ(context.Replay().seed(), 283857286u);
    // The same booster passed twice is recorded twice; duplicates are not merged.
    EXPECT_EQ(context.Replay().use_props_size(), 2);
    EXPECT_FALSE(context.IsReplayMode);
    EXPECT_EQ(context.ChipKeyGenerator.Generate(), 50) << "the board's 49 chips took keys 1 to 49";
    EXPECT_EQ(context.ChipKeyGenerator.Generate(), 51);
    EXPECT_EQ(context.ChipKeyGenerator.Generate(), 52);
    EXPECT_EQ(context.SwapKeyGenerator.Generate(), 1) << "the key sequences are independent";

    // The board's two start messages, then the Enter event read from the built board.
    ASSERT_EQ(context.Actions.size(), 3u);
    EXPECT_EQ(context.Actions[0]->ActionType(), EActionType::InitChessboard);
    EXPECT_EQ(context.Actions[1]->ActionType(), EActionType::MatchAction);
    // An ASSERT rather than an EXPECT: the cast below is valid only for this type, so the test has
    // to stop on any other.
    ASSERT_EQ(context.Actions[2]->ActionType(), EActionType::LevelEvent);
    const auto& enter = static_cast<LevelEventParam&>(*context.Actions[2]);
    EXPECT_EQ(enter.EventType, ELevelEventType::Enter);
    EXPECT_EQ(enter.EventData.level_pos_id, 3);
    EXPECT_EQ(enter.EventData.seed_id, 283857286u);
    EXPECT_EQ(enter.EventData.level_type, "superhard_lv");
    EXPECT_EQ(enter.EventData.level_version, "v7");
    EXPECT_EQ(enter.EventData.step_remain, 20);
    EXPECT_EQ(enter.EventData.trgt1_remain, 10);
    // Each booster kind is counted separately: the two Bombs give 2 here and the one Missile gives
    // 1 below, although they came in through different lists.
    EXPECT_EQ(enter.EventData.bfgame_energycube, 2);
    EXPECT_EQ(enter.EventData.bfgame_paperplane, 1);
    EXPECT_EQ(enter.rateData.step_remain, 20);
}

TEST(ContextTest, LevelModes) {
    struct Case {
        int32_t raw;
        ELevelMode mode;
    };
    // Values outside the known modes, 4 and -1 here, fall back to Normal instead of failing.
    for (const Case& c : {Case{0, ELevelMode::Normal}, Case{1, ELevelMode::Hard}, Case{2, ELevelMode::SuperHard},
                          Case{3, ELevelMode::Endless}, Case{4, ELevelMode::Normal}, Case{-1, ELevelMode::Normal}}) {
        EXPECT_EQ(Context::GetLevelMode(c.raw), c.mode) << c.raw;
    }
}

TEST(ContextTest, ReplayGivesSeedBoostersAndPlayerStateWhileAnalyticsCountThePassedBoosters) {
    ContextFixture f;
    PBLevelReplayDef replay;
    replay.set_seed(555);
    replay.add_use_props(static_cast<int32_t>(EPropId::Rainbow));
    replay.set_winningstreak(2);
    replay.add_winningstreak_props(static_cast<int32_t>(EPropId::HRocket));
    replay.set_player_state(static_cast<int32_t>(EPlayerState::WinningStreak));
    replay.set_player_state_times(6);
    replay.set_abtest("main4");
    // A record that the replay already holds before the level starts; it is counted again at the
    // end of the test.
    auto* old = replay.add_records();
    old->set_type(PBLevelReplayDef::UseProp);

    Context context(*f.config);
    ContextInit init = f.Start();
    init.replay = &replay;
    // The caller passes a Bomb while the replay names a Rainbow, so the checks below can tell
    // which of the two lists was used.
    init.useProps = {EPropId::Bomb};
    ASSERT_TRUE(context.Init(init));
    EXPECT_TRUE(context.IsReplayMode);
    EXPECT_EQ(context.GetRandom().Seed(), 555u);
    // Init writes the replay's boosters back into the caller's ContextInit, so the structure must
    // not be expected to keep its own lists after the call.
    EXPECT_EQ(init.useProps, (std::vector<EPropId>{EPropId::Rainbow}));
    EXPECT_EQ(init.winningStreakProps, (std::vector<EPropId>{EPropId::HRocket}));
    EXPECT_EQ(context.UseProps, (std::vector<EPropId>{EPropId::Rainbow}));
    EXPECT_EQ(context.WinningStreak, 2);
    EXPECT_EQ(context.PlayerState, EPlayerState::WinningStreak);
    EXPECT_EQ(context.PlayerStateTimes, 6);
    EXPECT_EQ(context.ABTest, "main4");
    EXPECT_TRUE(f.slots.Player.WinningStreakRefreshFlags.empty()) << "a replay reads no stored count";
    // The replay supplies the seed as well, so neither the player's stored count nor the host's
    // random source is asked.
    EXPECT_TRUE(f.slots.HostRandom.Requests.empty());

    ASSERT_EQ(context.Actions.back()->ActionType(), EActionType::LevelEvent);
    const auto& enter = static_cast<LevelEventParam&>(*context.Actions.back());
    EXPECT_EQ(enter.EventData.bfgame_energycube, 1) << "analytics count the boosters passed in";
    EXPECT_EQ(enter.EventData.bfgame_iridescentcrystal, 0);
    // The event carries player_state_times, 6, and not the replay's winning streak of 2.
    EXPECT_EQ(enter.EventData.winstreak, 6);

    context.TouchCells.push_back({1, 1, -1, -1});
    context.Update();
    // The old UseProp record plus the one touch recorded by this tick.
    EXPECT_EQ(context.Replay().records_size(), 2) << "new records go behind the replay's own";
}

TEST(ContextTest, DifficultyRecordsAndThePlayerStateCount) {
    ContextFixture f;
    // The table is changed after the fixture has built its Match3Config, so this relies on
    // difficulty records being looked up when Init runs and not when the configuration is built.
    auto* failures = f.slots.Config->Mutable<PBDynamicDifficulty2>();
    // Drops the sample's own records, so that the two added below are the whole table.
    failures->clear_difficultys();
    *failures->add_difficultys() = Record(1, 1, 5, {0, 15, 30}, {"main"}, true);
    *failures->add_difficultys() = Record(2, 1, 9, {0, 2, 3}, {"main"}, false);
    f.slots.Player.ConsecutiveFailureTimes = 4;

    struct Case {
        EPlayerState state;
        int32_t levelPosId;
        int32_t expectedTimes;
        int32_t expectedFailureRecord;
        bool expectedRefresh;
    };
    // Level 3 lies in both ranges and takes record 1 with its refresh flag; level 7 fits only
    // record 2. Level 50 fits neither, yet the stored count of 4 is still read, with refresh
    // false.
    const Case cases[] = {
        {EPlayerState::ConsecutiveFailure, 3, 4, 1, true},
        {EPlayerState::ConsecutiveFailure, 7, 4, 2, false},
        {EPlayerState::ConsecutiveFailure, 50, 4, 0, false},
    };
    for (const Case& c : cases) {
        // The slots are shared by all cases, so flags from the previous case would otherwise still
        // be in the list.
        f.slots.Player.FailureRefreshFlags.clear();
        Context context(*f.config);
        ContextInit init = f.Start();
        init.levelPosId = c.levelPosId;
        init.playerState = c.state;
        ASSERT_TRUE(context.Init(init));
        EXPECT_EQ(context.PlayerStateTimes, c.expectedTimes);
        EXPECT_EQ(context.Replay().player_state_times(), c.expectedTimes);
        EXPECT_EQ(context.ConsecutiveFailureDynamicDifficulty ? context.ConsecutiveFailureDynamicDifficulty->id() : 0,
                  c.expectedFailureRecord)
            << "level " << c.levelPosId;
        // Comparing the whole list also shows that the count was requested exactly once per Init.
        EXPECT_EQ(f.slots.Player.FailureRefreshFlags, (std::vector<bool>{c.expectedRefresh}));
        EXPECT_TRUE(context.FallingDynamicDifficulty.has_value()) << "the sample falling rule covers every level";
    }

    // Without a player state there is no count to look up, so the number stays 0 and the winning
    // streak store is not touched.
    Context none(*f.config);
    ContextInit init = f.Start();
    ASSERT_TRUE(none.Init(init));
    EXPECT_EQ(none.PlayerStateTimes, 0);
    EXPECT_TRUE(f.slots.Player.WinningStreakRefreshFlags.empty());
}

TEST(ContextTest, MissingDifficultyTableTurnsItsRuleOff) {
    ContextFixture f;
    // Removing a table must not stop the level from starting: the rule is switched off with a
    // warning, and the stored count is still read, with refresh false because no record could ask
    // for it.
    f.slots.Config->Remove<PBDynamicDifficulty1>();
    Context context(*f.config);
    ContextInit init = f.Start();
    init.playerState = EPlayerState::WinningStreak;
    f.slots.Player.WinningStreakTimes = 3;
    // Has to exist before Init, because it is Init that logs the warning.
    log::Capture capture;
    ASSERT_TRUE(context.Init(init));
    EXPECT_FALSE(context.WinningStreakDynamicDifficulty.has_value());
    EXPECT_EQ(context.PlayerStateTimes, 3);
    EXPECT_EQ(f.slots.Player.WinningStreakRefreshFlags, (std::vector<bool>{false}));
    EXPECT_TRUE(capture.Contains("PBDynamicDifficulty1 is not loaded", log::Level::Warning));
}

TEST(ContextTest, RecordsEveryInputOfATickStampedWithTheTicksAlreadyRun) {
    ContextFixture f;
    Context context(*f.config);
    ContextInit init = f.Start();
    ASSERT_TRUE(context.Init(init));
    // Still counts as a tick, which is why the records of the next Update carry frame 1 and not 0.
    context.Update();
    EXPECT_EQ(context.Replay().records_size(), 0) << "a tick without input records nothing";

    // Every kind of input is set in the same tick, with two touches among them, so the eleven
    // inputs below make twelve records. A second position of -1, -1 is accepted like any other.
    context.TouchCells = {{1, 2, 2, 2}, {3, 3, -1, -1}};
    context.CheatCells = {{4, 5, 6}};
    context.CheatState = 1;
    context.IsTouchThisFrame = true;
    context.AddStep = 5;
    context.UseProp = EPropId::Hammer;
    context.IsClickMaskThisFrame = true;
    context.ReleaseUseProp = true;
    context.IsSkipTutorialThisFrame = true;
    context.FlyGoalCountThisFrame = -2;
    context.WinningStreakCompetedThisFrame = true;
    context.Update();

    using R = PBLevelReplayDef;
    // The order of the records is fixed and part of the check. List inputs give one record per
    // entry, and the others give one record each.
    const std::vector<R::ERecordType> order = {
        R::TouchCell, R::TouchCell,    R::CheatCell,          R::CheatState,     R::TouchThisFrame,
        R::AddStep,   R::UseProp,      R::ClickMaskThisFrame, R::ReleaseUseProp, R::SkipTutorialThisFrame,
        R::FlyGoal,   R::WinningStreak};
    ASSERT_EQ(context.Replay().records_size(), static_cast<int>(order.size()));
    for (int i = 0; i < context.Replay().records_size(); ++i) {
        EXPECT_EQ(context.Replay().records(i).type(), order[i]) << i;
        EXPECT_EQ(context.Replay().records(i).frame(), 1) << "one tick had run before";
    }
    // A touch fills the coordinates in order, so {1, 2, 2, 2} has 2 as its third value, x2. The
    // cheat cell {4, 5, 6} likewise puts its 6 there, while inputs with a single value use x1,
    // which can be negative.
    EXPECT_EQ(context.Replay().records(0).x2(), 2);
    EXPECT_EQ(context.Replay().records(2).x2(), 6);
    EXPECT_EQ(context.Replay().records(5).x1(), 5);
    EXPECT_EQ(context.Replay().records(6).x1(), static_cast<int>(EPropId::Hammer));
    EXPECT_EQ(context.Replay().records(10).x1(), -2);
    // Inputs left in place would be applied and recorded again by the next tick.
    EXPECT_TRUE(context.TouchCells.empty()) << "the tick consumed its inputs";
    EXPECT_EQ(context.UseProp, EPropId::None);
}

TEST(ContextTest, UploadRequestEmitsTheRecordingAsJsonAfterTheTick) {
    ContextFixture f;
    Context context(*f.config);
    ContextInit init = f.Start();
    ASSERT_TRUE(context.Init(init));
    // The list holds plain pointers, so each message is handed back through Return before clear
    // drops the pointers. The start messages would otherwise mix with those of the tick.
    for (IActionParam* param : context.Actions) {
        param->Return();
    }
    context.Actions.clear();
    context.NeedUpdateReplayData = true;
    // Set together with the request, to show that the upload is made after the tick's input has
    // been recorded.
    context.IsTouchThisFrame = true;
    context.Update();
    // The board's own messages of the tick (the settled board resumes its hints) come first.
    ASSERT_FALSE(context.Actions.empty());
    ASSERT_EQ(context.Actions.back()->ActionType(), EActionType::MatchAction);
    auto& action = static_cast<MatchActionParam&>(*context.Actions.back());
    EXPECT_EQ(action.MatchActionType, EMatchActionType::UploadRelpay);
    // Counts over the whole list, since looking at the last message alone would not show a second
    // upload earlier in it.
    int uploads = 0;
    for (IActionParam* param : context.Actions) {
        uploads += param->ActionType() == EActionType::MatchAction &&
                   static_cast<MatchActionParam*>(param)->MatchActionType == EMatchActionType::UploadRelpay;
    }
    EXPECT_EQ(uploads, 1);
    auto& upload = static_cast<MatchUploadReplayParam&>(*action.Param);
    EXPECT_EQ(upload.Name, "main_3");
    // Record types appear in the JSON by name, so the quoted name can be searched for. The
    // levelGoal key below shows that the level's own data is written along with the records.
    EXPECT_NE(upload.Json.find("\"TouchThisFrame\""), std::string::npos) << "this tick's records are in it";
    EXPECT_NE(upload.Json.find("\"levelGoal\""), std::string::npos);
    // The request is cleared once it is served, so the following ticks do not send the recording
    // again.
    EXPECT_FALSE(context.NeedUpdateReplayData);
}

TEST(ContextTest, ClearInputDatasKeepsQueuedBoostersAndRequests) {
    ContextFixture f;
    Context context(*f.config);
    // The context is used without Init here, as clearing the inputs needs no level.
    context.TouchCells.push_back({});
    context.AddStepUseProps.push_back(1);
    context.NeedSwapTipsData = true;
    context.NeedAllCellDatas = 3;
    context.UseProp = EPropId::Dart;
    context.AddStep = 5;
    // Input meant for one tick is reset, while queued boosters and pending data requests stay
    // until they have been dealt with.
    context.ClearInputDatas();
    EXPECT_TRUE(context.TouchCells.empty());
    EXPECT_EQ(context.UseProp, EPropId::None);
    EXPECT_EQ(context.AddStep, 0u);
    EXPECT_EQ(context.AddStepUseProps.size(), 1u);
    EXPECT_TRUE(context.NeedSwapTipsData);
    EXPECT_EQ(context.NeedAllCellDatas, 3);
}

TEST(ContextTest, LevelWhoseContentDoesNotFitTheChipTablesIsRefused) {
    // `spoil` damages one part of an otherwise valid level, so the expected message can be tied to
    // that part. The lambdas capture nothing, which is what lets them convert to a plain function
    // pointer.
    struct Case {
        const char* name;
        void (*spoil)(PBLevelDef&);
        const char* error;
    };
    const Case cases[] = {
        {"unknown chip in a cell",
         [](PBLevelDef& l) { l.mutable_chessboard()->mutable_cells(0)->mutable_layers(0)->set_chip_id(777); },
         "names chip 777"},
        {"unknown goal chip", [](PBLevelDef& l) { l.mutable_level_goal()->mutable_collections(0)->set_chip_id(778); },
         "goal 1 names chip 778"},
        {"unknown pattern chip",
         [](PBLevelDef& l) { l.mutable_pattern_group(0)->mutable_patterns(0)->add_chips()->set_chip_id(779); },
         "names chip 779"},
        {"no board", [](PBLevelDef& l) { l.clear_chessboard(); }, "no board"},
        {"no goals", [](PBLevelDef& l) { l.clear_level_goal(); }, "no goals"},
    };
    for (const Case& c : cases) {
        // Each case needs its own fixture, because the damage is done to the fixture's level and
        // would carry over to the next case.
        ContextFixture f;
        c.spoil(f.level);
        Context context(*f.config);
        ContextInit init = f.Start();
        log::Capture capture;
        EXPECT_FALSE(context.Init(init)) << c.name;
        EXPECT_TRUE(capture.Contains(c.error, log::Level::Error)) << c.name;
        // A level is refused with one message, not once per problem or per stage.
        EXPECT_EQ(capture.Count("refused"), 1u) << c.name;
        // The content is checked before anything is sent: not even the board's start messages may
        // be queued for a refused level.
        EXPECT_TRUE(context.Actions.empty()) << c.name;
    }
}

TEST(ContextTest, EverySampleLevelFitsTheSampleChipTables) {
    Match3Slots slots;
    Match3Config config(*slots.Config);
    int levels = 0;
    for (const std::string& name : test::SampleLevelNames()) {
        ++levels;
        // Check returns the description of what is wrong, and an empty text when the level fits.
        // Comparing with "" therefore prints the reason on failure.
        EXPECT_EQ(LevelContentCheck::Check(test::LoadLevel(name), config), "") << name;
    }
    // Without a lower bound, an empty list of sample levels would let the loop pass without
    // checking anything.
    EXPECT_GE(levels, 30);
}

} // namespace
} // namespace orvel::match3
