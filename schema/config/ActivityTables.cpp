/*
 * Decides which activities run, which features are unlocked and what the entry board may open.
 * Time texts become windows with open ends where a bound is missing, and level and task conditions
 * are tested against values the caller passes in. The gate functions take the row found by
 * `FindGate` and differ on purpose-relevant details: whether the level itself is enough, whether
 * the save level is floored at 1, and what a missing row means. Board joins go through the allow
 * list first and then the limits of the matching activity row.
 */
#include "schema/config/ActivityTables.h"

#include "platform/core/Log.h"
#include "schema/config/IdList.h"
#include "schema/config/TableDates.h"

#include <algorithm>
#include <array>

namespace orvel::schema::config {
namespace {

// Empty: no bound; unreadable: logged, then no bound.
int64_t BoundOf(const std::string& text, int64_t unbounded) {
    return ParseConfigTimeLogged(text).value_or(unbounded);
}

} // namespace

// Empty and unreadable text both return nothing, so a caller cannot tell them apart; only the
// unreadable one leaves a log line.
std::optional<int64_t> ParseConfigTimeLogged(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const std::optional<int64_t> seconds = ParseTableDateTime(text);
    if (!seconds) {
        platform::log::Error("Parse time error : {}", text);
    }
    return seconds;
}

// ---- common activity rows ----

ActivityWindow CommonRowWindow(const cfg::ActivityBaseConfig& row) {
    return {BoundOf(row.start_time(), kYearOneUnixSeconds), BoundOf(row.end_time(), kLatestReadingSeconds)};
}

// The window includes its start and excludes its end: for 100 to 200, 100 is running and 200 has
// ended.
bool IsWindowStarted(const ActivityWindow& window, int64_t nowLocal) {
    return nowLocal >= window.start;
}
bool IsWindowEnded(const ActivityWindow& window, int64_t nowLocal) {
    return nowLocal >= window.end;
}

bool IsCommonRowLevelUnlocked(const cfg::ActivityBaseConfig& row, int32_t saveLevel) {
    // The row's level must be passed, not just reached: level 5 opens at save level 6. A save
    // level of 0 reads as 1, so a row of level 0 is open from the beginning.
    return row.level() < LevelAtLeastOne(saveLevel);
}

bool IsGeneralActivityRunning(const cfg::ActivityBaseConfig& row, int64_t nowLocal, int32_t saveLevel) {
    const ActivityWindow window = CommonRowWindow(row);
    return IsCommonRowLevelUnlocked(row, saveLevel) && IsWindowStarted(window, nowLocal) &&
           !IsWindowEnded(window, nowLocal);
}

// Only the level counts here; the row's start and end times are not consulted.
bool IsPuzzleActivityRunning(const cfg::ActivityBaseConfig& row, int32_t saveLevel) {
    return IsCommonRowLevelUnlocked(row, saveLevel);
}

std::string CommonRowTimerTag(const cfg::ActivityBaseConfig& row, bool start) {
    // Row 12 gives "12-Start" or "12-End".
    return std::to_string(row.id()) + (start ? "-Start" : "-End");
}

const cfg::ActivityBaseConfig* FindActivityRow(const cfg::PBActivityBaseConfig& table, int32_t id) {
    for (const cfg::ActivityBaseConfig& row : table.activity()) {
        if (row.id() == id) {
            return &row;
        }
    }
    return nullptr;
}

// This row is found by its position in the table, not by id, so reordering the table changes which
// row is used. A table too short for that position gives null.
const cfg::ActivityBaseConfig* LuckyDrawRow(const cfg::PBActivityBaseConfig& table) {
    return table.activity_size() > kLuckyDrawRowIndex ? &table.activity(kLuckyDrawRowIndex) : nullptr;
}

bool IsLuckyDrawLevelUnlocked(const cfg::ActivityBaseConfig* row, int32_t saveLevel) {
    if (row == nullptr) {
        return false;
    }
    // Level 0 sets no condition and a negative level never opens. The save level is compared as it
    // is, without the floor of 1: level 5 needs 6.
    return row->level() == 0 || (row->level() > 0 && row->level() < saveLevel);
}

bool IsLuckyDrawTaskUnlocked(const cfg::ActivityBaseConfig* row, const TaskCompleted& isTaskComplete) {
    if (row == nullptr) {
        return false;
    }
    // The callback is asked only about positive task ids; 0 needs no task and a negative id stays
    // locked.
    return row->task() == 0 || (row->task() > 0 && isTaskComplete(row->task()));
}

bool IsLuckyDrawUnlocked(const cfg::ActivityBaseConfig* row, int32_t saveLevel, const TaskCompleted& isTaskComplete) {
    return IsLuckyDrawLevelUnlocked(row, saveLevel) && IsLuckyDrawTaskUnlocked(row, isTaskComplete);
}

// ---- battle-pass seasons ----

bool IsBattlePassSeasonRunning(const cfg::ActivityBaseConfig& season, int64_t nowUnix, int32_t saveLevel) {
    // Unlike `CommonRowWindow`, where unreadable text means no bound, a season with an unreadable
    // time does not run at all.
    const bool badStart = !season.start_time().empty() && !ParseTableDateTime(season.start_time());
    const bool badEnd = !season.end_time().empty() && !ParseTableDateTime(season.end_time());
    if (badStart || badEnd) {
        platform::log::Error("[Battlepass] season {} has an unreadable start or end time", season.id());
        return false;
    }
    // Past the check above, only an empty text can still fall back to an open bound.
    const int64_t start = ParseTableDateTime(season.start_time()).value_or(kYearOneUnixSeconds);
    const int64_t end = ParseTableDateTime(season.end_time()).value_or(kLatestReadingSeconds);
    // The end second still belongs to the season: an end of 1000 runs at 1000 and stops at 1001,
    // whereas a common row has already ended at its end time.
    return IsCommonRowLevelUnlocked(season, saveLevel) && start <= nowUnix && !(end < nowUnix);
}

// ---- unlock gates ----

const cfg::PBEventOverallConfigItem* FindGate(const cfg::PBEventOverallConfig& table, int32_t activityId) {
    const auto it = table.configs().find(activityId);
    return it == table.configs().end() ? nullptr : &it->second;
}

bool IsEventLevelUnlocked(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel) {
    if (gate == nullptr) {
        return false;
    }
    // Level 0 is open to everyone; from 1 up the save level must be higher, so 10 opens at 11. A
    // negative level stays locked.
    return gate->level() == 0 || (gate->level() >= 1 && saveLevel > gate->level());
}

bool IsEventTaskUnlocked(const cfg::PBEventOverallConfigItem* gate, const TaskCompleted& isTaskComplete) {
    if (gate == nullptr) {
        return false;
    }
    return gate->task() == 0 || (gate->task() > 0 && isTaskComplete(gate->task()));
}

bool IsEventUnlocked(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel,
                     const TaskCompleted& isTaskComplete) {
    return IsEventLevelUnlocked(gate, saveLevel) && IsEventTaskUnlocked(gate, isTaskComplete);
}

bool IsAccumulateChargeGateOpen(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel,
                                std::span<const int32_t> completeTaskIds) {
    if (gate == nullptr) {
        return false;
    }
    // Needs the switch on, the level reached and the task in the completed list. The level is
    // inclusive: 10 opens at 10, one level earlier than in `IsEventLevelUnlocked`.
    return gate->turnon() != 0 && saveLevel >= gate->level() &&
           (gate->task() == 0 || ContainsId(completeTaskIds, gate->task()));
}

bool IsPinataGateOpen(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel) {
    // Compares the raw save level, so a save level of 0 does not pass a gate of level 1, although
    // it would with the floor used for guild collect.
    return gate != nullptr && saveLevel >= gate->level();
}

bool CanGuildCollectOpen(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel) {
    return gate != nullptr && LevelAtLeastOne(saveLevel) >= gate->level();
}

bool ShowsGuildCollectIndicator(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel) {
    // Strictly above, while `CanGuildCollectOpen` accepts equality: with a gate of 20 the event
    // can open at level 20, but the indicator appears from 21.
    return gate != nullptr && LevelAtLeastOne(saveLevel) > gate->level();
}

bool IsLightningRushGateOpen(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel) {
    return gate != nullptr && LevelAtLeastOne(saveLevel) >= gate->level();
}

bool IsSevenDayGateOpen(const cfg::PBEventOverallConfigItem* gate, std::span<const int32_t> completeTaskIds) {
    // Only the task is tested; the gate's level plays no part.
    return gate != nullptr && (gate->task() == 0 || ContainsId(completeTaskIds, gate->task()));
}

bool IsMainScreenLockLifted(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel,
                            const TaskCompleted& isTaskComplete) {
    if (gate == nullptr) {
        platform::log::Error("[Config] PBEventOverallConfig has no row for a main-screen lock");
        return false;
    }
    // A task of 0 skips the callback; any other value, negative ones included, is passed to it.
    return LevelAtLeastOne(saveLevel) >= gate->level() && (gate->task() == 0 || isTaskComplete(gate->task()));
}

bool GlamRoomClickOpens(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel) {
    // A missing row refuses the click, the opposite of `GlamRoomAccessAllowed`.
    return gate != nullptr && saveLevel >= gate->level();
}

bool ShowsMakeUpUnreadDot(const cfg::PBEventOverallConfigItem* gate, bool hasUnread, int32_t lastTaskId) {
    // Task progress is judged by comparing id numbers, not by a completed list, so it relies on
    // task ids growing with progress.
    return gate != nullptr && hasUnread && lastTaskId >= gate->task();
}

bool ShowsCustomSuits(const cfg::PBEventOverallConfigItem* gate, int32_t lastTaskId, int32_t saveLevel) {
    // The task must be passed but the level only reached: with task 40 and level 10, last task 41
    // at level 10 qualifies and last task 40 does not.
    return gate != nullptr && lastTaskId > gate->task() && saveLevel >= gate->level();
}

bool GlamRoomAccessAllowed(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel) {
    return gate == nullptr || saveLevel >= gate->level();
}

bool CanSkipLevelCompleteAnimation(const cfg::PBEventOverallConfigItem* gate, std::span<const int32_t> completeTaskIds,
                                   int32_t saveLevel) {
    if (gate == nullptr) {
        return true;
    }
    // Values below 1 switch a condition off. Otherwise the task must be in the completed list and
    // the level must be exceeded, so level 10 allows skipping from 11.
    const bool taskOk = gate->task() < 1 || ContainsId(completeTaskIds, gate->task());
    const bool levelOk = gate->level() < 1 || LevelAtLeastOne(saveLevel) > gate->level();
    return taskOk && levelOk;
}

// ---- activity entry board ----

std::vector<const cfg::ActivityBoardConfig*> BoardPage(const cfg::PBKxActivityBoard& board, int32_t pageType) {
    std::vector<const cfg::ActivityBoardConfig*> page;
    for (const cfg::ActivityBoardConfig& row : board.boards()) {
        if (row.type() == pageType) {
            page.push_back(&row);
        }
    }
    return page;
}

bool BoardShowsPermanentTab(const cfg::PBKxActivityBoard& board) {
    return std::any_of(board.boards().begin(), board.boards().end(),
                       [](const cfg::ActivityBoardConfig& row) { return row.type() == kBoardPagePermanent; });
}

// Any type other than the permanent one counts as special, so an empty board shows neither tab.
bool BoardShowsSpecialTab(const cfg::PBKxActivityBoard& board) {
    return std::any_of(board.boards().begin(), board.boards().end(),
                       [](const cfg::ActivityBoardConfig& row) { return row.type() != kBoardPagePermanent; });
}

bool BoardShowsJoinButton(const cfg::ActivityBoardConfig& entry) {
    return entry.click_type() != 2 && !entry.function().empty();
}

std::span<const std::string_view> BoardFunctionAllowList() {
    // Entry actions of the player state first, then the activity panels the board advertises.
    static constexpr std::array<std::string_view, 25> kAllowed = {
        "ui_GetPhysical_Strength", "UI_PuzzlePanel",          "UI_KxLimitedRoom",
        "UI_LuckyDrawPanel",       "UI_SevenDay_ClaimReward", "UI_SevenDayRewardPanel",
        "UI_ShareFriendsEnter",    "UI_ActivityGachaPanel",   "UI_Pinata",
        "UI_PersonalSkills_Panel", "UI_ActivityRankPVP",      "UI_RankPVP_PreviewPanel",
        "UI_PVEShopPanel",         "UI_WinningStreak",        "UI_GuildCollectMain",
        "UI_PlayerRankPanel",      "UI_PlayerRankEnterPanel", "UI_ActivityGVGPanel",
        "UI_CollectMainHeart",     "UI_CollectMainPropeller", "UI_Bank_Mall",
        "UI_PVP_OpeningPanel",     "UI_PVP_PreviewPanel",     "UI_NewPVEOpeningPanel",
        "UI_Mail", // the news poster's join
    };
    return kAllowed;
}

bool IsBoardFunctionAllowed(std::string_view function) {
    const std::span<const std::string_view> allowed = BoardFunctionAllowList();
    // The match is exact, including letter case.
    return std::find(allowed.begin(), allowed.end(), function) != allowed.end();
}

ActivityRowIndex::ActivityRowIndex(const cfg::PBActivityBaseConfig& table) {
    for (const cfg::ActivityBaseConfig& row : table.activity()) {
        // `emplace` keeps the row already stored, so the first row with a prefab name wins and
        // later ones are only logged. The index stores pointers, so the table must outlive it.
        if (!m_rows.emplace(row.ui_prefab(), &row).second) {
            platform::log::Warning("[Config] PBActivityBaseConfig: ui_prefab \"{}\" of row {} is used twice",
                                   row.ui_prefab(), row.id());
        }
    }
}

const cfg::ActivityBaseConfig* ActivityRowIndex::Find(std::string_view uiPrefab) const {
    const auto it = m_rows.find(std::string(uiPrefab));
    return it == m_rows.end() ? nullptr : it->second;
}

// The checks run in a fixed order, and the first failure is the answer: allow list, then level,
// then task. A player short on both level and task is therefore told about the level.
BoardJoinCheck CheckBoardJoin(const cfg::ActivityBoardConfig& entry, const ActivityRowIndex& rows, int32_t saveLevel,
                              int32_t lastTaskId, const std::function<bool(int32_t taskId)>& taskExists) {
    if (!IsBoardFunctionAllowed(entry.function())) {
        platform::log::Warning("[ActivityBoard] entry {} names \"{}\", which the board may not open", entry.id(),
                               entry.function());
        return {BoardJoin::NotAllowed, 0};
    }
    if (const cfg::ActivityBaseConfig* row = rows.Find(entry.function())) {
        // Reaching the level is enough: a row of level 10 stops level 9 and lets 10 through.
        if (LevelAtLeastOne(saveLevel) < row->level()) {
            return {BoardJoin::LevelLimit, row->level()};
        }
        if (lastTaskId < row->task()) {
            // `taskExists` is asked only once the task limit applies, and only chooses between
            // showing a tip and staying silent.
            return {taskExists(row->task()) ? BoardJoin::TaskLimitTip : BoardJoin::TaskLimitSilent, row->level()};
        }
    }
    // Also reached when no activity row carries this function name; such an entry has no level or
    // task limit.
    return {BoardJoin::Open, 0};
}

} // namespace orvel::schema::config
