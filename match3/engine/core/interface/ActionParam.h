#pragma once
// Action messages: how the simulation tells the view what happened. A tick emits each message the moment
// it happens by taking it from the level's pool (`T::Get(context)` appends it to `Context.Actions`); the
// runner hands the frame's messages to the view in emission order and returns them all at the start of
// the next frame. A message is valid for that one frame: the view reads it and keeps nothing of it.
//
// Sub records (`SubParamBase`) are details attached to a parent message (`AddParam<T>`); the parent
// returns them when it is recycled.

#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/runtime/Pool.h"
#include "match3/engine/core/util/Math.h"

#include <cstdint>

namespace orvel::match3 {

class Chip;
class Context;

enum class EActionType : int32_t {
    None = 0,
    InitChessboard = 1,
    ChipBirth = 2,
    ChipBeginFalling = 3,
    ChipFalling = 4,
    ChipEndFallling = 5,
    ChipFallStable = 6,
    ChipDestroy = 7,
    ChipAction = 8,
    ChipSwap = 9,
    BonusAction = 10,
    MatchAction = 11,
    GoalAction = 12,
    TutorialAction = 13,
    Reshuffle = 14,
    UseProp = 15,
    SpawnDiamond = 16,
    SwapTips = 17,
    LevelEvent = 18,
    WinningStreak = 19,
    SpawnDiamondEffect = 20, // no engine message carries it
};

class IActionParam : public PoolObject {
public:
    virtual EActionType ActionType() const = 0;
    // Gives the message back to the pool it came from.
    virtual void Return() = 0;
};

// The level's pool and message list, for the message templates (Context.h includes this header).
Pool& ContextPool(Context& context);
void ContextEmit(Context& context, IActionParam& param);
// Logs a message returned twice (its context is already gone).
void ReportReturnWithoutContext(EActionType type);

// Base of every top-level message; T is the message's own class.
template <class T> class ActionParamBase : public IActionParam {
public:
    // Takes a T from the level's pool and emits it: taking a message is emitting it.
    static T& Get(Context& context) {
        T* param = ContextPool(context).template GetActionParam<T>();
        static_cast<ActionParamBase*>(param)->m_Context = &context;
        ContextEmit(context, *param);
        return *param;
    }

    void Return() override {
        if (m_Context == nullptr) {
            ReportReturnWithoutContext(ActionType());
            return;
        }
        ContextPool(*m_Context).ReturnActionParam(static_cast<T*>(this));
    }
    // Subclasses that own lists or sub records clear them and then call this.
    void OnRecycle() override { m_Context = nullptr; }

    Context* GetContext() const { return m_Context; }

protected:
    // Takes a sub record from the pool into `slot`, returning whatever the slot held before.
    template <class S> S& AddParam(IActionParam*& slot) {
        if (slot != nullptr) {
            slot->Return();
        }
        S* sub = ContextPool(*m_Context).template GetActionParam<S>();
        sub->Init(*m_Context);
        slot = sub;
        return *sub;
    }
    static void ReturnParam(IActionParam*& slot) {
        if (slot != nullptr) {
            slot->Return();
            slot = nullptr;
        }
    }

    Context* m_Context = nullptr;
};

// Base of the detail records of a message. Never in `Context.Actions`.
template <class T> class SubParamBase : public IActionParam {
public:
    void Init(Context& context) { m_Context = &context; }
    EActionType ActionType() const override { return EActionType::None; }
    void Return() override {
        if (m_Context == nullptr) {
            ReportReturnWithoutContext(ActionType());
            return;
        }
        ContextPool(*m_Context).ReturnActionParam(static_cast<T*>(this));
    }
    void OnRecycle() override { m_Context = nullptr; }

    Context* GetContext() const { return m_Context; }

protected:
    Context* m_Context = nullptr;
};

// A request to spawn one chip.
struct SpawnParam {
    uint32_t ChipId = 0;
    int32_t Grade = 0;
    uint32_t PatternId = 0;
    int32_t ChipKey = 0;
    // Frames during which the new chip ignores hits that are not forced; 0 for none.
    int32_t ProtectFrame = 0;
};

// One piece as the view sees it.
struct ChipInfo {
    int2 Pos;
    int32_t Key = 0;
    uint32_t ChipId = 0;
    EChipType ChipType = config::EChipType_None;
    int32_t Grade = 0;
    EColor Color = config::EColor_None;
    int32_t GroupId = 0;
    int32_t GroupIndex = 0;
    uint32_t PatternId = 0;

    // A piece about to be spawned; a spawn request without a key (below 1) is refused with
    // std::invalid_argument("ChipKey = {key}").
    static ChipInfo FromSpawn(const SpawnParam& spawn, EChipType chipType, EColor color, int2 pos);
    // A key, chip id, type and position alone; every other field 0.
    static ChipInfo FromKey(int32_t key, uint32_t chipId, EChipType chipType, int2 pos);
    // A chip at a position; the group fields from its group record, 0 outside groups.
    static ChipInfo FromChip(const Chip& chip, int2 pos);

    friend bool operator==(const ChipInfo&, const ChipInfo&) = default;
};

} // namespace orvel::match3
