#pragma once
// The state of one level of the simulation. It owns every engine component of the level (pool, tick
// schedule, random generator, key sequences, level analytics, the recording), holds the level's identity
// and the player state it started with, buffers the inputs that arrive between ticks, collects the
// action messages a tick produces, and runs one tick in a fixed order. There is no global level state:
// every engine object of the level reaches the rest through its Context.
//
// Lifecycle: constructed with the shared configuration -> Init once -> OnStart once before the first tick
// -> Update once per unpaused frame after the view has started -> Destroy when the level is left.

#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/config/DynamicDifficulty.h"
#include "match3/engine/core/interface/ActionParam.h"
#include "match3/engine/core/interface/LevelEvent.h"
#include "match3/engine/core/runtime/IdGenerator.h"
#include "match3/engine/core/runtime/Pool.h"
#include "match3/engine/core/runtime/Random.h"
#include "match3/engine/core/runtime/TickSchedule.h"
#include "match3/engine/core/util/Enums.h"
#include "match3/engine/core/util/Math.h"

#include <google/protobuf/arena.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvel::match3 {

class BirthBlock;
class BirthPatternGroup;
class BirthRuleGroup;
class Chessboard;
class ChipFactory;
class Match3Config;
class Recover;

// The four tool counts a tool-hint request is made for.
struct NeedPropTipsDataParam {
    int32_t HammerCount = 0;
    int32_t DartCount = 0;
    int32_t BowlingCount = 0;
    int32_t RefreshCount = 0;

    friend bool operator==(const NeedPropTipsDataParam&, const NeedPropTipsDataParam&) = default;
};

// What Context::Init takes, in the order the level screen hands it over.
struct ContextInit {
    int32_t levelPosId = 0;
    int32_t challengeTimes = 0;
    std::string levelName;
    int32_t levelMode = 0; // raw: the level list entry's mode, 3 for gold levels, 4 for infinity levels
    ELevelType levelType = ELevelType::Main;
    const PBLevelDef* level = nullptr;
    const PBLevelRecoverDef* recoverData = nullptr;
    std::string levelVersion;
    std::string abTest;
    EBattleMode battleMode = EBattleMode::None;
    const PBLevelReplayDef* replay = nullptr;
    // With a replay, Init replaces the contents of both booster lists and the streak with the replay's.
    std::vector<EPropId> useProps;
    int32_t winningStreak = 0;
    std::vector<EPropId> winningStreakProps;
    int32_t levelRate = 0;
    EPlayerState playerState = EPlayerState::None;
    EMatchActivity matchActivitys = EMatchActivity::None;
};

class Context {
public:
    explicit Context(const Match3Config& config);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context();

    // Sets up the level, builds the board (which sends its start messages) and sends the Enter level event.
    // A level whose content does not fit the chip tables is refused: one error line, false, and nothing is
    // built.
    bool Init(ContextInit& init);
    // Once, before the first tick.
    void OnStart();
    // One tick: record this frame's inputs, run the tick schedule, then the board tick (whose steps consume
    // the inputs they read), then answer the replay and hint requests.
    void Update();
    // Drops the buffered inputs; hint and debug requests and the queued boosters stay.
    void ClearInputDatas();
    // A continue after the moves ran out: `steps` more moves for the next tick, the boosters bought with them
    // queued for the board, and the level marked as continued (its results report the bought moves).
    void ContinueWithSteps(uint32_t steps, std::span<const EPropId> useProps);
    // Unloads the level's pool.
    void Destroy();

    // Hard 1, SuperHard 2 and Endless 3 stay; every other raw mode is Normal.
    static ELevelMode GetLevelMode(int32_t levelMode);
    // The first record in list order whose abtest holds this level's tag and whose range covers it.
    const PBDynamicDifficulty*
    GetDynamicDifficulty(const google::protobuf::RepeatedPtrField<PBDynamicDifficulty>& records) const;
    bool HasActivity(EMatchActivity flag) const {
        return (static_cast<int32_t>(MatchActivitys) & static_cast<int32_t>(flag)) != 0;
    }
    // Writes the resume data: board (with goals and cells), generator, spawn patterns, spawn blocks and
    // spawn rules, in this order. Without a built board only the generator writes.
    void FillRecoverData(PBLevelRecoverDef& recover) const;
    // The level's resume snapshot (Recover.h): GetRecover().GetRecoverData(context) overwrites it in place.
    Recover& GetRecover() const { return *m_Recover; }

    // The moves and goals the level records report, as they stand; before the board is built, the level
    // file's starting values.
    LevelProgress GetProgress() const;

    // --- components ---

    Pool& GetPool() { return m_Pool; }
    Random& GetRandom() { return m_Random; }
    const Random& GetRandom() const { return m_Random; }
    TickSchedule& GetTickSchedule() { return m_TickSchedule; }
    const Match3Config& Config() const { return m_Config; }
    LevelEvent* GetLevelEvent() { return m_LevelEvent.get(); }
    Chessboard& GetChessboard() { return *m_Chessboard; }
    const Chessboard& GetChessboard() const { return *m_Chessboard; }
    // Whether Init built the board.
    bool HasChessboard() const { return m_IsBoardBuilt; }
    ChipFactory& GetChipFactory() { return *m_ChipFactory; }
    BirthPatternGroup& GetBirthPatternGroup() { return *m_BirthPatternGroup; }
    BirthBlock& GetBirthBlock() { return *m_BirthBlock; }
    BirthRuleGroup& GetBirthRuleGroup() { return *m_BirthRuleGroup; }
    const BirthRuleGroup& GetBirthRuleGroup() const { return *m_BirthRuleGroup; }
    const PBLevelDef* Level() const { return m_Level; }
    // The recording of this level.
    const PBLevelReplayDef& Replay() const { return *m_Replay; }

    // Action messages produced since the last frame, in emission order.
    std::vector<IActionParam*> Actions;
    // Whether anything reads the chips' fall messages (begin, step, end, at rest). A headless run that keeps
    // no trace turns them off: the board then builds none of them.
    bool WantsFallMessages = true;

    IdGenerator ChipKeyGenerator;
    IdGenerator RainbowKeyGenerator;
    IdGenerator DestroyKeyGenerator;
    IdGenerator KiteKeyGenerator;
    IdGenerator SwapKeyGenerator;

    // --- inputs: written between ticks by the runner, read by the tick ---

    std::vector<int4> TouchCells;
    std::vector<int3> CheatCells;
    int32_t CheatState = 0;
    bool IsTouchThisFrame = false;
    bool IsSkipTutorialThisFrame = false;
    uint32_t AddStep = 0;
    std::vector<int32_t> AddStepUseProps;
    bool ReleaseUseProp = false;
    EPropId UseProp = EPropId::None;
    bool IsClickMaskThisFrame = false;
    bool NeedUpdateReplayData = false;
    int32_t NeedAllCellDatas = 0;
    bool NeedBirthRuleDatas = false;
    bool NeedSwapTipsData = false;
    bool NeedPropTipsData = false;
    match3::NeedPropTipsDataParam NeedPropTipsDataParam;
    int32_t FlyGoalCountThisFrame = 0;
    bool WinningStreakCompetedThisFrame = false;

    // --- results ---

    int32_t Diamond = 0;
    int32_t Star = 0;
    uint32_t SurplusSteps = 0;
    bool HasAdd5Step = false;
    bool HasUseProp = false;
    bool HasChangeDifficulty = false;
    int32_t DynamicDifficultyMaxSequence = 0;

    // --- level identity and player state (set by Init) ---

    std::string LevelName;
    ELevelMode LevelMode = ELevelMode::Normal;
    ELevelType LevelType = ELevelType::Main;
    int32_t LevelPosId = 0;
    std::string LevelVersion;
    std::string ABTest;
    EBattleMode BattleMode = EBattleMode::None;
    EPlayerState PlayerState = EPlayerState::None;
    int32_t PlayerStateTimes = 0;
    int32_t LevelRate = 0;
    EMatchActivity MatchActivitys = EMatchActivity::None;
    std::optional<PBDynamicDifficulty> WinningStreakDynamicDifficulty;
    std::optional<PBDynamicDifficulty> ConsecutiveFailureDynamicDifficulty;
    std::optional<PBDynamicDifficulty> FallingDynamicDifficulty;
    bool IsReplayMode = false;
    // The boosters the board places at the start (the replay's in replay mode).
    std::vector<EPropId> UseProps;
    int32_t WinningStreak = 0;
    std::vector<EPropId> WinningStreakProps;

private:
    void HandleRecordData();
    // Records made ahead, so a level's inputs are recorded without a heap allocation: room for every move
    // of the level (a swipe's touches plus the goal flights it sets off, measured on a busy board), or for
    // a replay's own records when it plays them again, and for the moves and inputs a level gains while it
    // runs.
    static constexpr int32_t kPreparedRecords = 512;
    static constexpr int32_t kRecordsPerMove = 16;
    // Moves counted at most: levels without a real move limit (a million moves) get a long level's room,
    // not a build that makes tens of thousands of records.
    static constexpr uint32_t kMostPreparedMoves = 128;
    void PrepareRecords(const PBLevelDef& level);
    void AddRecord(PBLevelReplayDef::ERecordType type, int32_t frame, int32_t x1 = 0, int32_t y1 = 0, int32_t x2 = 0,
                   int32_t y2 = 0);

    // Declared before the components that hold its objects, so it is destroyed after them.
    Pool m_Pool;
    Random m_Random;
    TickSchedule m_TickSchedule;
    const Match3Config& m_Config;
    std::unique_ptr<BirthPatternGroup> m_BirthPatternGroup;
    std::unique_ptr<BirthBlock> m_BirthBlock;
    std::unique_ptr<BirthRuleGroup> m_BirthRuleGroup;
    std::unique_ptr<ChipFactory> m_ChipFactory;
    std::unique_ptr<Chessboard> m_Chessboard;
    bool m_IsBoardBuilt = false;
    std::unique_ptr<LevelEvent> m_LevelEvent;
    std::unique_ptr<Recover> m_Recover;
    const PBLevelDef* m_Level = nullptr;
    // The recording and everything in it (the level's copy, the records made ahead) live on one arena: a
    // build makes a thousand records, which would otherwise be as many heap blocks.
    google::protobuf::Arena m_ReplayArena;
    PBLevelReplayDef* m_Replay = nullptr;
    bool m_IsDestroyed = false;
};

} // namespace orvel::match3
