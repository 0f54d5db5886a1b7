#pragma once
// Test support for the specials: fires a special the way a tap does, and records what the specials tell
// the view frame by frame (frame 0 is the firing call itself, frame n the n-th tick after it).

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/support/BoardFixture.h"

#include <algorithm>
#include <vector>

namespace orvel::match3::test {

struct BonusEvent {
    int Frame = 0;
    EBonusActionType Kind = EBonusActionType::SpawnBonus;
    int2 Pos;
    // FireRocket
    ERocketType RocketType = ERocketType::Horizontal;
    ERocketSource RocketSource = ERocketSource::Rocket;
    int32_t IntervalFame = 0;
    // FireBomb
    bool IsRainbowBomb = false;
    // the rainbow messages
    int32_t RainbowKey = 0;
    int32_t ChipKey = 0;
    EBonusType BonusType = config::EBonusType_None;
    std::vector<int2> SelectCells;
    std::vector<int32_t> MoveFrames;
};

struct DestroyEvent {
    int Frame = 0;
    int32_t Key = 0;
    uint32_t ChipId = 0;
};

struct CollectTipsEvent {
    int Frame = 0;
    int2 Pos;
    int32_t CollectNum = 0;
    GenerateCollectType Type = GenerateCollectType::Default;
};

class SpecialsRecorder {
public:
    explicit SpecialsRecorder(BoardRun& run) : m_Run(run) {}

    // Destroys the cell's first destroyable chip with the parameters of a tap: a fresh destroy key and swap
    // key, carpet when the cell spreads it. Reads the messages of the call as frame 0.
    DestroyParam Tap(int32_t x, int32_t y) {
        Context& context = m_Run.Ctx();
        Cell& cell = m_Run.At(x, y);
        DestroyParam param;
        param.DestroyKey = context.DestroyKeyGenerator.Generate();
        param.SwapKey = context.SwapKeyGenerator.Generate();
        param.NeedSpawnCarpet = cell.IsCarpetSpreadSource();
        cell.Destroy(param, 0);
        Read();
        return param;
    }

    // Reads the messages of the current frame.
    void Read() {
        for (IActionParam* message : m_Run.Messages()) {
            switch (message->ActionType()) {
            case EActionType::BonusAction:
                ReadBonus(*static_cast<BonusActionParam*>(message));
                break;
            case EActionType::ChipDestroy: {
                const auto& destroy = *static_cast<ChipDestroyParam*>(message);
                Destroys.push_back({m_Frame, destroy.Key, destroy.ChipId});
                break;
            }
            case EActionType::MatchAction: {
                const auto& action = *static_cast<MatchActionParam*>(message);
                if (action.MatchActionType == EMatchActionType::CollectTips && action.Param != nullptr) {
                    const auto& tips = *static_cast<const CollectTipsParam*>(action.Param);
                    CollectTips.push_back({m_Frame, tips.Pos, tips.CollectNum, tips.CollectType});
                }
                break;
            }
            default:
                break;
            }
        }
    }

    // Ticks and reads each tick's messages.
    void Tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            m_Run.Tick();
            ++m_Frame;
            Read();
        }
    }

    int Frame() const { return m_Frame; }

    std::vector<BonusEvent> Of(EBonusActionType kind) const {
        std::vector<BonusEvent> list;
        std::copy_if(Bonus.begin(), Bonus.end(), std::back_inserter(list),
                     [kind](const BonusEvent& event) { return event.Kind == kind; });
        return list;
    }
    // The frames in which the cell flashed.
    std::vector<int> HighlightFrames(int2 pos) const {
        std::vector<int> frames;
        for (const BonusEvent& event : Bonus) {
            if (event.Kind == EBonusActionType::FireHighlightCell && event.Pos == pos) {
                frames.push_back(event.Frame);
            }
        }
        return frames;
    }
    // The frame the chip was destroyed or removed in, -1 when it was not.
    int DestroyFrame(int32_t key) const {
        for (const DestroyEvent& event : Destroys) {
            if (event.Key == key) {
                return event.Frame;
            }
        }
        return -1;
    }

    std::vector<BonusEvent> Bonus;
    std::vector<DestroyEvent> Destroys;
    std::vector<CollectTipsEvent> CollectTips;

private:
    void ReadBonus(const BonusActionParam& message) {
        BonusEvent event;
        event.Frame = m_Frame;
        event.Kind = message.BonusActionType;
        event.Pos = message.Pos;
        const IActionParam* detail = message.BonusParam;
        switch (message.BonusActionType) {
        case EBonusActionType::FireRocket: {
            const auto& rocket = *static_cast<const RocketParam*>(detail);
            event.RocketType = rocket.RocketType;
            event.RocketSource = rocket.RocketSource;
            event.IntervalFame = rocket.IntervalFame;
            break;
        }
        case EBonusActionType::FireBomb:
            event.IsRainbowBomb = static_cast<const BombParam*>(detail)->IsRainbowBomb;
            break;
        case EBonusActionType::FireRainbowBegin: {
            const auto& begin = *static_cast<const RainbowBeginParam*>(detail);
            event.ChipKey = begin.RainbowChipKey;
            event.RainbowKey = begin.RainbowKey;
            event.SelectCells = begin.SelectCells;
            event.MoveFrames = begin.MoveFrames;
            event.IntervalFame = begin.IntervalFame;
            break;
        }
        case EBonusActionType::FireRainbowEnd: {
            const auto& end = *static_cast<const RainbowEndParam*>(detail);
            event.RainbowKey = end.RainbowKey;
            event.BonusType = end.BonusType;
            break;
        }
        case EBonusActionType::FireRainbowLightningReach: {
            const auto& reach = *static_cast<const RainbowLightningReachParam*>(detail);
            event.RainbowKey = reach.RainbowKey;
            event.ChipKey = reach.ChipKey;
            break;
        }
        default:
            break;
        }
        Bonus.push_back(std::move(event));
    }

    BoardRun& m_Run;
    int m_Frame = 0;
};

} // namespace orvel::match3::test
