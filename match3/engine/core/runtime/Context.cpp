/*
 * Sets up one level, runs it frame by frame and records its inputs so that the run can be
 * replayed. Init takes the caller's data or a recording, fixes seed, boosters and difficulty, and
 * then builds the board; OnStart and Update follow. Update first writes the frame's input fields
 * to the recording, then ticks the schedule and the board, then answers requests raised through
 * flags. ClearInputDatas has to run between one Update and the next frame's inputs. Outgoing
 * messages collect in Actions as pointers, and m_IsBoardBuilt decides whether the board may be
 * used.
 */
#include "match3/engine/core/runtime/Context.h"

#include "match3/engine/board/birth/BirthBlock.h"
#include "match3/engine/board/birth/BirthPattern.h"
#include "match3/engine/board/birth/BirthRule.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/base/ChipFactory.h"
#include "match3/engine/core/config/LevelContentCheck.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/Match3.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/HostRandom.h"
#include "match3/engine/core/runtime/PoolTuning.h"
#include "match3/engine/core/runtime/Recover.h"
#include "platform/core/Log.h"
#include "schema/MessageCodec.h"

#include <algorithm>

namespace orvel::match3 {

namespace log = platform::log;
using ERecordType = PBLevelReplayDef::ERecordType;

Pool& ContextPool(Context& context) {
    return context.GetPool();
}

// Queues the pointer, not a copy, in order of emission. The message must stay valid until it is
// handed over; the destructor returns those still queued.
void ContextEmit(Context& context, IActionParam& param) {
    context.Actions.push_back(&param);
}

// Looks at the slot on every call, so a source installed later, or removed by Match3::Reset, takes
// effect at the next call. The fallback is created on first need and then shared by all contexts.
IHostRandom& DefaultHostRandom::Current() {
    if (Match3::HostRandom != nullptr) {
        return *Match3::HostRandom;
    }
    static DefaultHostRandom fallback;
    return fallback;
}

namespace {

// One of the three difficulty tables, or none when the provider has not loaded it.
template <class Table>
std::optional<PBDynamicDifficulty> SelectDifficulty(const Context& context, std::string_view name) {
    // A missing provider switches the rule off silently, a missing table with a warning, and a
    // table without a matching record silently again. The level runs on in all three cases.
    if (Match3::ConfigProvider == nullptr) {
        return std::nullopt;
    }
    const Table* table = Match3::ConfigProvider->Get<Table>();
    if (table == nullptr) {
        log::Warning("[Match3] the config table {} is not loaded: its difficulty rule is off", name);
        return std::nullopt;
    }
    // The record is copied out, so the level keeps its rule even if the provider later replaces
    // the table.
    if (const PBDynamicDifficulty* record = context.GetDynamicDifficulty(table->difficultys())) {
        return *record;
    }
    return std::nullopt;
}

// Order and duplicates are kept: the ids 3, 3, 5 give three entries. SetProps is the way back,
// which lets boosters pass through a recording unchanged.
std::vector<EPropId> ToProps(const google::protobuf::RepeatedField<int32_t>& ids) {
    std::vector<EPropId> props;
    props.reserve(ids.size());
    for (int32_t id : ids) {
        props.push_back(static_cast<EPropId>(id));
    }
    return props;
}

void SetProps(google::protobuf::RepeatedField<int32_t>* ids, const std::vector<EPropId>& props) {
    ids->Clear();
    for (EPropId prop : props) {
        ids->Add(static_cast<int32_t>(prop));
    }
}

// Blocks for a recording: the first takes a short level's records made ahead, later ones grow to a long
// level's in a few steps.
google::protobuf::ArenaOptions ReplayArenaOptions() {
    google::protobuf::ArenaOptions options;
    options.start_block_size = 16 * 1024;
    options.max_block_size = 64 * 1024;
    return options;
}

} // namespace

// Members are built in the order the class declares them, not in the order of this list. The pool
// has to precede the tick schedule, and the arena the replay message created on it. The arena owns
// that message, so m_Replay must not be deleted. The chip factory and the board receive a context
// that is still under construction.
Context::Context(const Match3Config& config)
    : m_Pool("Context"), m_TickSchedule(m_Pool), m_Config(config),
      m_BirthPatternGroup(std::make_unique<BirthPatternGroup>()), m_BirthBlock(std::make_unique<BirthBlock>()),
      m_BirthRuleGroup(std::make_unique<BirthRuleGroup>()), m_ChipFactory(std::make_unique<ChipFactory>(*this)),
      m_Chessboard(std::make_unique<Chessboard>(*this)), m_Recover(std::make_unique<Recover>()),
      m_ReplayArena(ReplayArenaOptions()),
      m_Replay(google::protobuf::Arena::CreateMessage<PBLevelReplayDef>(&m_ReplayArena)) {
    // Room for 64 messages spares the first frames a regrowth; it is no limit.
    Actions.reserve(64);
}

Context::~Context() {
    // Messages not yet handed over go back before the pool that made them goes.
    for (IActionParam* param : Actions) {
        param->Return();
    }
    Actions.clear();
}

// Numbers other than 1, 2 and 3, including 0 and negative ones, mean Normal.
ELevelMode Context::GetLevelMode(int32_t levelMode) {
    switch (levelMode) {
    case 1:
        return ELevelMode::Hard;
    case 2:
        return ELevelMode::SuperHard;
    case 3:
        return ELevelMode::Endless;
    default:
        return ELevelMode::Normal;
    }
}

const PBDynamicDifficulty*
Context::GetDynamicDifficulty(const google::protobuf::RepeatedPtrField<PBDynamicDifficulty>& records) const {
    return DynamicDifficulty::Select(records, ABTest, LevelPosId);
}

// Returns false for a missing definition, for content that fails the check and for a board that
// cannot be built. The first two leave the context untouched; the third comes after identity, seed
// and recording have been set. `init` is also written to: with a replay, its boosters and winning
// streak are replaced by the recorded ones.
bool Context::Init(ContextInit& init) {
    if (init.level == nullptr) {
        log::Error("[Match3] level {} refused: no level definition", init.levelName);
        return false;
    }
    if (std::string problem = LevelContentCheck::Check(*init.level, m_Config); !problem.empty()) {
        log::Error("[Match3] level {} refused: {}", init.levelName, problem);
        return false;
    }
    // From here on GetProgress can answer from the definition, before there is a board.
    m_Level = init.level;

    // 1. Analytics count the boosters as the caller passed them, before a replay replaces them.
    m_LevelEvent = std::make_unique<LevelEvent>(*this, init.levelPosId, init.challengeTimes, init.levelVersion,
                                                init.useProps, init.winningStreakProps);

    // 2. Identity.
    LevelName = init.levelName;
    LevelType = init.levelType;
    LevelPosId = init.levelPosId;
    LevelMode = GetLevelMode(init.levelMode);
    LevelVersion = init.levelVersion;
    ABTest = init.abTest;
    HasUseProp = false;
    BattleMode = init.battleMode;
    PlayerState = init.playerState;
    LevelRate = init.levelRate;
    MatchActivitys = init.matchActivitys;

    // 3. Seed and recording.
    if (init.replay != nullptr) {
        *m_Replay = *init.replay;
        // The recorded choices go into `init` because the board is built from `init` further down.
        // Player state and test group are overwritten too, so this has to follow the identity
        // step. The level still comes from init.level; the copy inside the recording is not read
        // here.
        init.useProps = ToProps(m_Replay->use_props());
        init.winningStreak = m_Replay->winningstreak();
        init.winningStreakProps = ToProps(m_Replay->winningstreak_props());
        m_Random.Init(m_Replay->seed());
        PlayerState = static_cast<EPlayerState>(m_Replay->player_state());
        PlayerStateTimes = m_Replay->player_state_times();
        ABTest = m_Replay->abtest();
        IsReplayMode = true;
    } else {
        m_Random.Init(*init.level, init.challengeTimes, init.recoverData, DefaultHostRandom::Current());
        m_Replay->Clear();
        *m_Replay->mutable_level() = *init.level;
        SetProps(m_Replay->mutable_use_props(), init.useProps);
        m_Replay->set_winningstreak(init.winningStreak);
        SetProps(m_Replay->mutable_winningstreak_props(), init.winningStreakProps);
        // Read back after m_Random.Init, as the seed may be chosen there. This stored number is
        // what the replay branch feeds to m_Random.
        m_Replay->set_seed(m_Random.Seed());
        m_Replay->set_player_state(static_cast<int32_t>(PlayerState));
        m_Replay->set_abtest(ABTest);
        IsReplayMode = false;
    }
    // Needs IsReplayMode and the final contents of m_Replay, both settled by the branch above.
    PrepareRecords(*init.level);
    ReserveLevelPools(*this, *init.level);
    UseProps = init.useProps;
    WinningStreak = init.winningStreak;
    WinningStreakProps = init.winningStreakProps;

    // 4. Difficulty records.
    WinningStreakDynamicDifficulty = SelectDifficulty<PBDynamicDifficulty1>(*this, "PBDynamicDifficulty1");
    ConsecutiveFailureDynamicDifficulty = SelectDifficulty<PBDynamicDifficulty2>(*this, "PBDynamicDifficulty2");
    FallingDynamicDifficulty = SelectDifficulty<PBDynamicDifficulty3>(*this, "PBDynamicDifficulty3");

    // 5. The count behind the player state.
    if (!IsReplayMode) {
        // A replay skips this block and keeps the recorded count, since the player's present count
        // may differ and asking with the refresh flag can reset it. In a live run the flag comes
        // from the difficulty record chosen in step 4; without a record it is false. A missing
        // provider is an error only when a player state needs a count, and the level then goes on
        // with 0.
        PlayerStateTimes = 0;
        IPlayerProvider* player = Match3::PlayerProvider;
        if (PlayerState != EPlayerState::None && player == nullptr) {
            log::Error("[Match3] no player provider: the player state counts 0");
        } else if (PlayerState == EPlayerState::ConsecutiveFailure) {
            const bool refresh = ConsecutiveFailureDynamicDifficulty && ConsecutiveFailureDynamicDifficulty->refresh();
            PlayerStateTimes = player->GetConsecutiveFailureTimes(refresh);
        } else if (PlayerState == EPlayerState::WinningStreak) {
            const bool refresh = WinningStreakDynamicDifficulty && WinningStreakDynamicDifficulty->refresh();
            PlayerStateTimes = player->GetWinningStreakTimes(refresh);
        }
        // Stored apart from the other replay values because the count is known only after step 4.
        m_Replay->set_player_state_times(PlayerStateTimes);
    }

    // 6. Spawning rules, then the board; the board emits its start messages.
    m_BirthPatternGroup->Init(*init.level, init.recoverData);
    m_BirthBlock->Init(*init.level, init.recoverData);
    m_BirthRuleGroup->Init(*m_Chessboard, *init.level);
    if (!m_Chessboard->Init(*init.level, init.recoverData, init.useProps, init.winningStreak,
                            init.winningStreakProps)) {
        log::Error("[Match3] level {} refused: its board could not be built", init.levelName);
        return false;
    }
    // Set only once the board is complete, and before the Enter event, so that GetProgress already
    // reads the board while the event is sent. After a failed first Init it stays false, and
    // OnStart and Update leave the board alone.
    m_IsBoardBuilt = true;

    // 7.
    m_LevelEvent->Send(ELevelEventType::Enter);
    return true;
}

void Context::OnStart() {
    if (m_IsBoardBuilt) {
        m_Chessboard->OnStart();
    }
}

void Context::Update() {
    // Comes before the ticks, so the records carry the frame number these inputs meet and hold the
    // input fields before the board can change them.
    HandleRecordData();
    m_TickSchedule.OnTick();
    if (m_IsBoardBuilt) {
        m_Chessboard->OnTick();
    }
    if (NeedUpdateReplayData) {
        // Cleared before the answer is built. The JSON already contains this frame's inputs, as
        // they were recorded at the top of Update.
        NeedUpdateReplayData = false;
        MatchActionParam::UpdateReplayData(*this, schema::ToJson(*m_Replay));
    }
    // The debug requests of the view, answered after the tick they were made for.
    if (NeedAllCellDatas != 0) {
        // One field holds both the request and its kind, with 0 for none, so the kind is taken out
        // before the reset: 9 asks for CellState. Without a board the request is dropped, not kept
        // for later.
        const auto kind = static_cast<ECellDataType>(NeedAllCellDatas);
        NeedAllCellDatas = 0;
        if (m_IsBoardBuilt) {
            MatchActionParam::SetAllCellDatas(*this, *m_Chessboard, kind);
        }
    }
    if (NeedBirthRuleDatas) {
        NeedBirthRuleDatas = false;
        if (m_IsBoardBuilt) {
            MatchActionParam::SetNeedBirthRuleDatas(*this);
        }
    }
    if (NeedSwapTipsData) {
        NeedSwapTipsData = false;
        SwapTipsParam::UpdateSwapTips(*this);
    }
    if (NeedPropTipsData) {
        NeedPropTipsData = false;
        SwapTipsParam::UpdatePropTips(*this, NeedPropTipsDataParam);
    }
}

// Must run after Update and before new input arrives. Run earlier, it would lose the inputs; left
// out, an AddStep of 5 would be recorded again in the next frame. HasUseProp and HasAdd5Step are
// left alone, as GameSuccess reads them at the end of the level.
void Context::ClearInputDatas() {
    TouchCells.clear();
    CheatCells.clear();
    CheatState = 0;
    IsTouchThisFrame = false;
    IsSkipTutorialThisFrame = false;
    ReleaseUseProp = false;
    IsClickMaskThisFrame = false;
    NeedUpdateReplayData = false;
    WinningStreakCompetedThisFrame = false;
    AddStep = 0;
    FlyGoalCountThisFrame = 0;
    UseProp = EPropId::None;
}

void Context::ContinueWithSteps(uint32_t steps, std::span<const EPropId> useProps) {
    // Adds instead of assigning, so two calls of 5 in one frame become a single AddStep record of
    // 10.
    AddStep += steps;
    HasAdd5Step = true;
    for (EPropId prop : useProps) {
        AddStepUseProps.push_back(static_cast<int32_t>(prop));
    }
}

// May be called repeatedly: the flag is set before the pool is unloaded, so a second or nested
// call returns at once.
void Context::Destroy() {
    if (m_IsDestroyed) {
        return;
    }
    m_IsDestroyed = true;
    m_Pool.Unload();
}

// Without a board only the random state is written, as the spawn helpers are set up for use
// together with the board.
void Context::FillRecoverData(PBLevelRecoverDef& recover) const {
    if (m_IsBoardBuilt) {
        m_Chessboard->FillRecoverData(recover);
    }
    m_Random.FillRecoverData(recover);
    if (m_IsBoardBuilt) {
        m_BirthPatternGroup->FillRecoverData(recover, *m_Recover);
        m_BirthBlock->FillRecoverData(recover);
        m_BirthRuleGroup->FillRecoverData(recover);
    }
}

// Reads the board once it is built, before that the level definition, and with neither returns the
// default progress. From the definition only the moves left, the goals and the gold sum are
// filled.
LevelProgress Context::GetProgress() const {
    LevelProgress progress;
    if (m_IsBoardBuilt) {
        const Chessboard& board = *m_Chessboard;
        progress.StepsLeft = static_cast<int32_t>(board.LeftSteps());
        progress.StepsUsed = static_cast<int32_t>(board.UseStepCount);
        progress.AddStepTimes = board.Add5StepsTimes;
        const auto& goals = board.LevelGoals();
        // Stops at the shorter of the two lists: surplus goals are left out and unused slots keep
        // their default.
        for (size_t i = 0; i < goals.size() && i < progress.Goals.size(); ++i) {
            progress.Goals[i] = static_cast<int32_t>(goals[i].Number);
        }
        if (LevelType == ELevelType::Gold) {
            // Walks all goals, not just those copied above: Gold 20, another chip 5 and Gold 10
            // give 30.
            for (const LevelGoal& goal : goals) {
                if (m_Config.GetChipType(goal.ChipId) == config::EChipType_Gold) {
                    progress.GoldNumber += static_cast<int32_t>(goal.Number);
                }
            }
        }
        return progress;
    }
    if (m_Level == nullptr) {
        return progress;
    }
    const auto& goal = m_Level->level_goal();
    progress.StepsLeft = static_cast<int32_t>(goal.limit_steps());
    // Fills indexes 0 to 3 at most; a fifth collection is left out here but still counts in the
    // gold sum below.
    for (int i = 0; i < goal.collections_size() && i < 4; ++i) {
        progress.Goals[i] = static_cast<int32_t>(goal.collections(i).number());
    }
    if (LevelType == ELevelType::Gold) {
        for (const auto& collection : goal.collections()) {
            if (m_Config.GetChipType(collection.chip_id()) == config::EChipType_Gold) {
                progress.GoldNumber += static_cast<int32_t>(collection.number());
            }
        }
    }
    return progress;
}

void Context::PrepareRecords(const PBLevelDef& level) {
    // A removed element stays allocated and the next add reuses it, so records made here ahead of the run
    // keep the ticks that record inputs free of allocations.
    auto& records = *m_Replay->mutable_records();
    const int32_t recorded = records.size();
    // A replay records its own inputs again: it knows how many there are.
    const int32_t moves = static_cast<int32_t>(std::min(level.level_goal().limit_steps(), kMostPreparedMoves));
    // For a replay with 40 recorded inputs this is kPreparedRecords + 40. The cap on moves limits
    // the preparation alone: a longer run still records everything, with allocations on the way.
    const int32_t prepared = kPreparedRecords + (IsReplayMode ? recorded : moves * kRecordsPerMove);
    records.Reserve(recorded + prepared);
    for (int32_t i = 0; i < prepared; ++i) {
        records.Add();
    }
    // Needs its own loop: removing right after each add would hand the same element back every
    // time and prepare just one. Exactly the added elements leave from the end, so the 40 recorded
    // inputs of that replay stay in place.
    for (int32_t i = 0; i < prepared; ++i) {
        records.RemoveLast();
    }
}

// The type decides what the numbers mean. TouchCell uses all four, CheatCell the first three;
// CheatState, AddStep, UseProp and FlyGoal put one value in x1, and the remaining types say
// everything by being present.
void Context::AddRecord(ERecordType type, int32_t frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    auto* record = m_Replay->add_records();
    record->set_type(type);
    record->set_frame(frame);
    record->set_x1(x1);
    record->set_y1(y1);
    record->set_x2(x2);
    record->set_y2(y2);
}

// Turns the input fields into records that share one frame number: two touches and a booster at
// frame 120 give three records, all with 120. A frame without input adds nothing. The order of the
// blocks fixes the order of the records within a frame.
void Context::HandleRecordData() {
    const int32_t frame = m_TickSchedule.Frame();
    for (const int4& touch : TouchCells) {
        AddRecord(PBLevelReplayDef::TouchCell, frame, touch.x, touch.y, touch.z, touch.w);
    }
    for (const int3& cheat : CheatCells) {
        AddRecord(PBLevelReplayDef::CheatCell, frame, cheat.x, cheat.y, cheat.z);
    }
    if (CheatState > 0) {
        AddRecord(PBLevelReplayDef::CheatState, frame, CheatState);
    }
    if (IsTouchThisFrame) {
        AddRecord(PBLevelReplayDef::TouchThisFrame, frame);
    }
    if (AddStep != 0) {
        AddRecord(PBLevelReplayDef::AddStep, frame, static_cast<int32_t>(AddStep));
    }
    if (UseProp != EPropId::None) {
        AddRecord(PBLevelReplayDef::UseProp, frame, static_cast<int32_t>(UseProp));
    }
    if (IsClickMaskThisFrame) {
        AddRecord(PBLevelReplayDef::ClickMaskThisFrame, frame);
    }
    if (ReleaseUseProp) {
        AddRecord(PBLevelReplayDef::ReleaseUseProp, frame);
    }
    if (IsSkipTutorialThisFrame) {
        AddRecord(PBLevelReplayDef::SkipTutorialThisFrame, frame);
    }
    // The count goes into one record, so 3 is stored as x1 = 3 and not as three records.
    if (FlyGoalCountThisFrame != 0) {
        AddRecord(PBLevelReplayDef::FlyGoal, frame, FlyGoalCountThisFrame);
    }
    if (WinningStreakCompetedThisFrame) {
        AddRecord(PBLevelReplayDef::WinningStreak, frame);
    }
}

} // namespace orvel::match3
