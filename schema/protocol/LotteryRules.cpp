/*
 * Lottery buttons are turned into draw plans and requests, server replies update the held lottery
 * record, and the free-draw and red-dot tests read that record together with the configured
 * machine table. A draw runs from PlanLotteryDraw through BuildDrawLotteryRequest to
 * ApplyDrawReply, and the cost stays in the plan until the caller charges it. The machine number
 * is the index into both the table and the record, so both lookups are bounds-checked and give
 * null for a missing machine.
 */
#include "schema/protocol/LotteryRules.h"

#include "platform/core/Log.h"
#include "schema/config/ItemTables.h"
#include "schema/config/LuckyDrawTables.h"
#include "schema/protocol/ReplyStatus.h"

#include <algorithm>

namespace orvel::schema::protocol {

namespace log = platform::log;

namespace {

// The returned pointer refers into the given table and stays usable only as long as that table
// lives unchanged.
const cfg::LotteryOverallItem* MachineRow(const cfg::LotteryOverall& machines, int32_t lotteryType) {
    if (lotteryType < 0 || lotteryType >= machines.configs_size()) {
        return nullptr;
    }
    return &machines.configs(lotteryType);
}

} // namespace

// The starting values describe one paid draw on the normal machine, and each case changes only
// what differs from that.
std::optional<LotteryDraw> PlanLotteryDraw(LotteryButton button, const cfg::LotteryOverall& machines) {
    int32_t type = kLotteryNormal;
    int32_t times = 1;
    bool free = false;
    switch (button) {
    case LotteryButton::NormalSingle:
        break;
    case LotteryButton::NormalSingleFree:
        free = true;
        break;
    case LotteryButton::NormalTen:
        times = 10;
        break;
    case LotteryButton::NormalTenFree:
        times = 10;
        free = true;
        break;
    case LotteryButton::RareSingle:
        type = kLotteryRare;
        break;
    case LotteryButton::RareSingleFree:
        type = kLotteryRare;
        free = true;
        break;
    case LotteryButton::RareTen:
        type = kLotteryRare;
        times = 10;
        break;
    // The video reward is three free draws on the normal machine; the type keeps its starting
    // value.
    case LotteryButton::RewardedVideo:
        times = 3;
        free = true;
        break;
    }
    // Free draws need the row too, because the cost and the token item are both worked out from
    // it.
    const cfg::LotteryOverallItem* row = MachineRow(machines, type);
    if (row == nullptr) {
        log::Error("[LuckyDraw] LotteryOverall has no row for machine {}", type);
        return std::nullopt;
    }
    LotteryDraw draw;
    draw.lotteryType = type;
    draw.times = times;
    // The ten-draw flag is true for exactly ten draws, so the three video draws go in as not ten
    // but free.
    draw.cost = config::LuckyDrawCost(*row, times == 10, free);
    // The item is filled in for free draws as well. drawId stays empty here; a caller that wants
    // one sets it before building the request.
    draw.costItem = type == kLotteryRare ? config::item_ids::kDiamonds : row->tokenitemid();
    return draw;
}

// Only the machine, the number of draws and the draw id are sent. The planned cost and its item
// remain on the client, so keep the plan until the reply has been applied.
pb::DrawLotteryRequest BuildDrawLotteryRequest(const RequestIdentity& identity, const LotteryDraw& draw) {
    auto request = MakeRequest<pb::DrawLotteryRequest>(identity);
    request.set_lotterytype(draw.lotteryType);
    request.set_lotterytimes(draw.times);
    request.set_drawid(draw.drawId);
    return request;
}

pb::GetLotteryLuckyGuysRequest BuildLuckyGuysRequest(const RequestIdentity& identity, int32_t lotteryType) {
    auto request = MakeRequest<pb::GetLotteryLuckyGuysRequest>(identity);
    request.set_lotterytype(lotteryType);
    return request;
}

const pb::LotteryByType* LotteryState::Machine(int32_t lotteryType) const {
    // The record must be tested first, as the size check dereferences it. The pointer returned
    // refers into the held record, so fetch it again after a reply or login has replaced that
    // record.
    if (!m_record || lotteryType < 0 || lotteryType >= m_record->lotterybytype_size()) {
        return nullptr;
    }
    return &m_record->lotterybytype(lotteryType);
}

bool LotteryState::HasBothMachines() const {
    return Machine(kLotteryNormal) != nullptr && Machine(kLotteryRare) != nullptr;
}

void LotteryState::Take(bool has, const pb::Lottery& lottery) {
    // The flag matters because a protobuf getter returns a default instance for an unset field;
    // storing that would wipe the held record.
    if (has) {
        m_record = lottery;
    }
}

void LotteryState::TakeFromLogin(const pb::Lottery* lottery) {
    // A login without a lottery record keeps what was held instead of clearing it.
    if (lottery != nullptr) {
        m_record = *lottery;
    }
}

bool LotteryState::ApplyDataReply(const pb::GetLotteryDataReply& reply) {
    if (!ReplySucceeded(reply)) {
        return false;
    }
    // The result is true even when the reply carries no record: it tells that the exchange
    // succeeded, not that something changed.
    Take(reply.has_lottery(), reply.lottery());
    return true;
}

std::optional<std::vector<config::ItemCount>> LotteryState::ApplyDrawReply(const pb::DrawLotteryReply& reply) {
    if (!ReplySucceeded(reply)) {
        return std::nullopt;
    }
    // The prizes are checked before Take, so a rejected draw leaves the record untouched too. A
    // count of 0 is allowed, and a reply without prizes passes.
    const bool prizesOk = std::all_of(reply.rewards().begin(), reply.rewards().end(),
                                      [](const pb::Reward& r) { return r.id() >= 1 && r.num() >= 0; });
    if (!prizesOk) {
        log::Warning("[LuckyDraw] a draw reply with an impossible prize; nothing of it is applied");
        return std::nullopt;
    }
    Take(reply.has_lottery(), reply.lottery());
    // Prizes keep the reply's order and repeated ids stay separate entries. The list can be empty
    // after a successful draw, so callers must test whether a value is present, not whether the
    // list has entries, to decide on charging.
    std::vector<config::ItemCount> prizes;
    prizes.reserve(static_cast<size_t>(reply.rewards_size()));
    for (const pb::Reward& reward : reply.rewards()) {
        prizes.push_back({reward.id(), reward.num()});
    }
    return prizes;
}

bool SingleDrawFree(const LotteryState& state, const cfg::LotteryOverall& machines, int32_t lotteryType,
                    int64_t serverNow) {
    const pb::LotteryByType* machine = state.Machine(lotteryType);
    const cfg::LotteryOverallItem* row = MachineRow(machines, lotteryType);
    // The null tests stand before the call because both pointers are dereferenced in its
    // arguments. A missing entry or row means not free.
    return machine != nullptr && row != nullptr && config::IsLuckyDrawFree(*row, machine->lastfreetime(), serverNow);
}

std::optional<int64_t> SingleDrawCountdown(const LotteryState& state, const cfg::LotteryOverall& machines,
                                           int32_t lotteryType, int64_t serverNow) {
    const pb::LotteryByType* machine = state.Machine(lotteryType);
    const cfg::LotteryOverallItem* row = MachineRow(machines, lotteryType);
    // Nothing is returned here rather than 0, since 0 would read as free now.
    if (machine == nullptr || row == nullptr) {
        return std::nullopt;
    }
    return config::LuckyDrawFreeCountdown(*row, machine->lastfreetime(), serverNow);
}

bool NormalTenDrawFree(const LotteryState& state) {
    const pb::LotteryByType* normal = state.Machine(kLotteryNormal);
    // 9 collected draws are not enough, 10 are. A record without the normal machine gives false.
    return normal != nullptr && normal->freetimes() >= kLotteryFreeTenDrawTimes;
}

bool LotteryRedDot(const LotteryState& state, const cfg::LotteryOverall& machines, int64_t serverNow, bool unlocked) {
    // A free single draw lights the dot whatever unlocked says; that flag only limits the ten-draw
    // below.
    if (SingleDrawFree(state, machines, kLotteryNormal, serverNow) ||
        SingleDrawFree(state, machines, kLotteryRare, serverNow)) {
        return true;
    }
    // Two rows or more mean that the indexes of both the normal and the rare machine exist in the
    // table.
    return NormalTenDrawFree(state) && unlocked && machines.configs_size() >= 2;
}

} // namespace orvel::schema::protocol
