/*
 * Picks the reaction line for a level event and decides when a praise-back is due. Nothing is
 * stored here: the caller passes in the counter and times, and has to save the counter a choice
 * returns for the sequence to move on.
 */
#include "schema/config/ReactDialogRules.h"

namespace orvel::schema::config {

using namespace Orvel::Match3::Config;

std::string_view ReactDialogCounterKey(ELevelReactDialogType type) {
    switch (type) {
    case Combination:
        return "LevelReactDialog_Combination";
    case ContinueTrigger:
        return "LevelReactDialog_ContinueTrigger";
    default:
        return {};
    }
}

float ReactDialogDelaySeconds(ELevelReactDialogType type) {
    return type == EnterLevel ? 1.0f : 0.0f;
}

ReactDialogChoice ChooseReactDialog(const PBLevelReactDialogs& table, ELevelReactDialogType type,
                                    bool goldOrInfinityLevel, int playerLevel, int counter) {
    if (type == EnterLevel && goldOrInfinityLevel) {
        return {};
    }
    // Having a counter key is what makes an event kind a sequence, so a new key in
    // ReactDialogCounterKey also changes the row choice here.
    const bool sequenced = !ReactDialogCounterKey(type).empty();
    for (const PBLevelReactDialog& row : table.react_dialogs()) {
        if (row.type() != type || row.from_level() > playerLevel || row.to_level() < playerLevel) {
            continue;
        }
        if (!sequenced) {
            return {&row, std::nullopt};
        }
        // Compared in 64 bits so that counter + 1 cannot overflow. A counter of 0 looks for times
        // 1 and returns 1; without such a row in range, nothing is shown and the counter stays.
        if (static_cast<std::int64_t>(row.times()) == std::int64_t{counter} + 1) {
            return {&row, row.times()};
        }
    }
    return {};
}

const PBLevelReactDialogsCardlikesInfo* FindPraiseBackRow(const PBLevelReactDialogsCardlikes& table, int likes) {
    for (const PBLevelReactDialogsCardlikesInfo& row : table.items()) {
        if (row.from_level() <= likes && (row.to_level() >= likes || row.to_level() < 1)) {
            return &row;
        }
    }
    return nullptr;
}

bool IsPraiseBackDue(const PBLevelReactDialogsCardlikesInfo& row, std::int64_t likedAtSeconds,
                     std::int64_t nowSeconds) {
    std::int64_t due = 0;
    if (__builtin_add_overflow(likedAtSeconds, row.times(), &due)) {
        return row.times() < 0; // far in the past fires; far in the future never does
    }
    return due < nowSeconds;
}

} // namespace orvel::schema::config
