/*
 * Turns the engine's action messages into text lines that can be compared between runs.
 * AppendTrace walks the context's current message list in order and has TraceLine format each one.
 * TraceLine picks the concrete parameter class by the action type, and for match actions it lets
 * MatchActionDetail add the fields of the attached record. Nothing is kept between calls, so the
 * lines depend only on the tick number and the messages passed in.
 */
#include "tools/m3sim/MessageTrace.h"

#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/LevelEvent.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/Context.h"

#include <fmt/format.h>

#include <bit>

namespace orvel::tools::m3sim {

using namespace orvel::match3;

namespace {

// The fields of the moves and result records of a match action (empty for other kinds).
std::string MatchActionDetail(const MatchActionParam& action) {
    // The record's own class, not MatchActionType, decides which fields are printed. A
    // dynamic_cast of a null pointer gives null, so an action without a record passes every test.
    // Each text begins with a space because TraceLine puts it straight after the kind, as in
    // "kind=1 diamond=5".
    if (const auto* steps = dynamic_cast<const MatchUseStepActionParam*>(action.Param)) {
        return fmt::format(" add={} costLife={} steps={} used={}", steps->AddSteps, steps->NeedCostLife, steps->Steps,
                           steps->useSetps);
    }
    if (const auto* fail = dynamic_cast<const MatchFailParam*>(action.Param)) {
        return fmt::format(" add5Times={}", fail->Add5StepsTimes);
    }
    if (const auto* success = dynamic_cast<const MatchSuccessParam*>(action.Param)) {
        return fmt::format(" diamond={} propOrAddStep={} skip={} star={} surplus={}", success->Diamond,
                           success->HasUsePropOrAddStep, success->IsSkip, success->Star, success->SurplusSteps);
    }
    if (const auto* settlement = dynamic_cast<const MatchSettlementParam*>(action.Param)) {
        return fmt::format(" diamond={}", settlement->Diamond);
    }
    return {};
}

} // namespace

// Every line starts with the tick and the numeric action type. The static_casts below rely on each
// action type being carried by the one parameter class its case names, so a new case must cast to
// the class that really reports that type.
std::string TraceLine(int32_t frame, const IActionParam& param) {
    const auto type = static_cast<int32_t>(param.ActionType());
    switch (param.ActionType()) {
    case EActionType::ChipBirth: {
        const ChipInfo& info = static_cast<const ChipBirthParam&>(param).Info;
        return fmt::format("{} {} key={} id={} grade={} at={},{} pattern={}", frame, type, info.Key, info.ChipId,
                           info.Grade, info.Pos.x, info.Pos.y, info.PatternId);
    }
    // The three stages of a fall share one parameter class and one format; only the type number at
    // the start of the line tells them apart.
    case EActionType::ChipBeginFalling:
    case EActionType::ChipFalling:
    case EActionType::ChipEndFallling: {
        const auto& fall = static_cast<const ChipFallingParam&>(param);
        // The progress is printed as its raw 32 bits, so two values that a rounded decimal would
        // show alike still give different lines. A float of 0.5 prints as 3f000000.
        return fmt::format("{} {} key={} id={} {},{}->{},{} cross={} diagonal={} percent={:08x}", frame, type, fall.Key,
                           fall.ChipId, fall.From.x, fall.From.y, fall.To.x, fall.To.y, fall.IsCross, fall.IsDiagonal,
                           std::bit_cast<uint32_t>(fall.Percent));
    }
    case EActionType::ChipFallStable: {
        const auto& stable = static_cast<const ChipFallStableParam&>(param);
        return fmt::format("{} {} key={} id={} at={},{}", frame, type, stable.Key, stable.ChipId, stable.Pos.x,
                           stable.Pos.y);
    }
    case EActionType::ChipDestroy: {
        const auto& destroy = static_cast<const ChipDestroyParam&>(param);
        return fmt::format("{} {} key={} id={}", frame, type, destroy.Key, destroy.ChipId);
    }
    case EActionType::ChipSwap: {
        const auto& swap = static_cast<const ChipSwapParam&>(param);
        // The first number is the tick being traced, while frame= is the value the message itself
        // carries. The key lists are joined by commas: keys 4 and 7 against key 9 print as
        // "keys=4,7/9", and an empty list prints nothing on its side of the slash.
        return fmt::format("{} {} {},{}<->{},{} success={} frame={} keys={}/{}", frame, type, swap.Pos1.x, swap.Pos1.y,
                           swap.Pos2.x, swap.Pos2.y, swap.IsSuccess, swap.Frame, fmt::join(swap.Chip1Keys, ","),
                           fmt::join(swap.Chip2Keys, ","));
    }
    case EActionType::ChipAction: {
        const auto& action = static_cast<const ChipActionParam&>(param);
        return fmt::format("{} {} key={} kind={}", frame, type, action.Key,
                           static_cast<int32_t>(action.ChipActionType));
    }
    case EActionType::BonusAction: {
        const auto& bonus = static_cast<const BonusActionParam&>(param);
        return fmt::format("{} {} kind={} at={},{}", frame, type, static_cast<int32_t>(bonus.BonusActionType),
                           bonus.Pos.x, bonus.Pos.y);
    }
    case EActionType::GoalAction: {
        const auto& goal = static_cast<const GoalActionParam&>(param);
        return fmt::format("{} {} key={} id={} goal={} grade={}->{}", frame, type, goal.ChipKey, goal.ChipId,
                           goal.GoalIndex, goal.PrevGrade, goal.CurrGrade);
    }
    case EActionType::MatchAction: {
        const auto& action = static_cast<const MatchActionParam&>(param);
        return fmt::format("{} {} kind={}{}", frame, type, static_cast<int32_t>(action.MatchActionType),
                           MatchActionDetail(action));
    }
    case EActionType::LevelEvent: {
        // The level's analytics and rating: what a settlement reports of the run.
        const auto& event = static_cast<const LevelEventParam&>(param);
        return fmt::format("{} {} kind={} event={} purchasedStep={} stepRemain={} adjust={}:{}", frame, type,
                           static_cast<int32_t>(event.SubActionType), static_cast<int32_t>(event.EventType),
                           event.rateData.hasPurchasedStep, event.rateData.step_remain,
                           static_cast<int32_t>(event.AdjustType), event.AdjustValue);
    }
    // Other kinds still leave a line, so their order and number are compared although their fields
    // are not.
    default:
        return fmt::format("{} {}", frame, type);
    }
}

// Lines are added behind what `out` already holds. The context's list must still hold the tick's
// messages, so call this before they are returned.
void AppendTrace(const Context& context, int32_t frame, std::vector<std::string>& out) {
    for (const IActionParam* param : context.Actions) {
        out.push_back(TraceLine(frame, *param));
    }
}

} // namespace orvel::tools::m3sim
