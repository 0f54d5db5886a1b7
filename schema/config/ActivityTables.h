#pragma once
// Common activity rows, battle-pass seasons, unlock gates and the activity entry board.
//
// Levels: `saveLevel` is the save's level counter (the number of the main level played next); readers that
// use the player state's `Level` read it as at least 1, and the functions below apply that themselves.

#include "PBKxActivity.pb.h"
#include "PBKxActivityBoard.pb.h"
#include "schema/config/ActivityCommon.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// ---- date-time texts ----

// A date-time text of a config row (forms in TableDates.h) as the seconds of its reading taken as UTC;
// nothing for empty text, and for unreadable text after the line "Parse time error : <text>".
std::optional<int64_t> ParseConfigTimeLogged(std::string_view text);
// The latest reading, 9999-12-31 23:59:59, in the same seconds.
inline constexpr int64_t kLatestReadingSeconds = 253'402'300'799;

// ---- common activity rows (window on the device's local wall clock) ----

inline constexpr int32_t kWinningStreakActivityId = 1;
inline constexpr int32_t kPuzzleActivityId = 4;
// The lucky draw's row is the sixth row, whatever its id.
inline constexpr int kLuckyDrawRowIndex = 5;

// Times of common rows are wall-clock readings on the device: both the row's texts and `nowLocal` are the
// seconds of the reading taken as UTC (the local time's Unix seconds plus the zone offset).
//
// An empty text is no bound (the earliest or the latest reading); a text that does not parse is logged and
// counts as empty.
struct ActivityWindow {
    int64_t start = 0;
    int64_t end = 0;
};
ActivityWindow CommonRowWindow(const cfg::ActivityBaseConfig& row);

bool IsWindowStarted(const ActivityWindow& window, int64_t nowLocal);
bool IsWindowEnded(const ActivityWindow& window, int64_t nowLocal);
// Level-unlocked once main level `level` has been won: `level` < the next level to play.
bool IsCommonRowLevelUnlocked(const cfg::ActivityBaseConfig& row, int32_t saveLevel);
// A general activity runs while level-unlocked, started and not ended; the puzzle activity while
// level-unlocked alone.
bool IsGeneralActivityRunning(const cfg::ActivityBaseConfig& row, int64_t nowLocal, int32_t saveLevel);
bool IsPuzzleActivityRunning(const cfg::ActivityBaseConfig& row, int32_t saveLevel);
// Timer tags "{id}-Start" and "{id}-End".
std::string CommonRowTimerTag(const cfg::ActivityBaseConfig& row, bool start);

// The first row with the id, or null.
const cfg::ActivityBaseConfig* FindActivityRow(const cfg::PBActivityBaseConfig& table, int32_t id);
// The sixth row, or null with fewer than six rows (the lucky draw then stays locked).
const cfg::ActivityBaseConfig* LuckyDrawRow(const cfg::PBActivityBaseConfig& table);

// Lucky-draw gates: level open when `level` is 0 or positive and below the save level; task open when `task`
// is 0 or a positive, complete task; a negative value or no row keeps it locked.
bool IsLuckyDrawLevelUnlocked(const cfg::ActivityBaseConfig* row, int32_t saveLevel);
bool IsLuckyDrawTaskUnlocked(const cfg::ActivityBaseConfig* row, const TaskCompleted& isTaskComplete);
bool IsLuckyDrawUnlocked(const cfg::ActivityBaseConfig* row, int32_t saveLevel, const TaskCompleted& isTaskComplete);

// ---- battle-pass seasons (UTC) ----
// The current season is chosen by CurrentSeasonId (BattlePassTables.h) over `PBActivityBattlepassConfigs`.

// A season has started when its start is at or before now and has ended when its end is before now; it runs
// while level-unlocked, started and not ended. An empty start or end is no bound; an unreadable one (logged)
// keeps the season from running.
bool IsBattlePassSeasonRunning(const cfg::ActivityBaseConfig& season, int64_t nowUnix, int32_t saveLevel);

// ---- unlock gates (PBEventOverallConfig, keyed by Activity_ID) ----

inline constexpr int32_t kSkipLevelCompleteFeatureId = 7000;

const cfg::PBEventOverallConfigItem* FindGate(const cfg::PBEventOverallConfig& table, int32_t activityId);

// Server-listed events (limited make-up, gacha, big exchange, ranked PVP, flip card, new PVE): level open when
// `level` is 0 or the player has passed it (a player exactly at `level` is still locked); task open when
// `task` is 0 or a positive, complete task; a negative task never opens. No row: locked.
bool IsEventLevelUnlocked(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel);
bool IsEventTaskUnlocked(const cfg::PBEventOverallConfigItem* gate, const TaskCompleted& isTaskComplete);
bool IsEventUnlocked(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel, const TaskCompleted& isTaskComplete);

// Accumulated purchase: switched on, level reached (equal counts) and task 0 or completed.
bool IsAccumulateChargeGateOpen(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel,
                                std::span<const int32_t> completeTaskIds);
// Pinata: level reached (equal counts).
bool IsPinataGateOpen(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel);
// Guild collect: may open at the level, its in-level indicator shows past it.
bool CanGuildCollectOpen(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel);
bool ShowsGuildCollectIndicator(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel);
// Lightning rush: playable at the level.
bool IsLightningRushGateOpen(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel);
// Seven-day login: only the task; no row means it never runs.
bool IsSevenDayGateOpen(const cfg::PBEventOverallConfigItem* gate, std::span<const int32_t> completeTaskIds);
// Lock overlays of the main screen (glam room 29, ranked PVP 27): lifted at the level with the task done.
bool IsMainScreenLockLifted(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel,
                            const TaskCompleted& isTaskComplete);
// Glam room (29): the button opens the glam room at the level, else (also without a row) its opening panel.
bool GlamRoomClickOpens(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel);
// Glam room (29): the unread make-up red dot, never without a row.
bool ShowsMakeUpUnreadDot(const cfg::PBEventOverallConfigItem* gate, bool hasUnread, int32_t lastTaskId);
// Glam room (29): the player card's custom-suit list.
bool ShowsCustomSuits(const cfg::PBEventOverallConfigItem* gate, int32_t lastTaskId, int32_t saveLevel);
// Item-access guidance of the glam room: allowed without a row or at the level.
bool GlamRoomAccessAllowed(const cfg::PBEventOverallConfigItem* gate, int32_t saveLevel);
// Skipping the level-complete animation (7000): allowed without a row.
bool CanSkipLevelCompleteAnimation(const cfg::PBEventOverallConfigItem* gate, std::span<const int32_t> completeTaskIds,
                                   int32_t saveLevel);

// ---- activity entry board ----

inline constexpr int32_t kBoardPagePermanent = 1;
inline constexpr int32_t kBoardPageSpecial = 2;

// The posters of one page, in table order (a row of another type is on neither page).
std::vector<const cfg::ActivityBoardConfig*> BoardPage(const cfg::PBKxActivityBoard& board, int32_t pageType);
// The permanent tab shows when some row has type 1, the special tab when some row has another type.
bool BoardShowsPermanentTab(const cfg::PBKxActivityBoard& board);
bool BoardShowsSpecialTab(const cfg::PBKxActivityBoard& board);
// The describe panel's join button: `click_type` other than 2 and a `function` set.
bool BoardShowsJoinButton(const cfg::ActivityBoardConfig& entry);

// The panels and entry actions a board row may open. `function` comes from a config table, so the board
// opens only what is listed here; the debug console is never on the list.
std::span<const std::string_view> BoardFunctionAllowList();
bool IsBoardFunctionAllowed(std::string_view function);

// Common activity rows by their board name (`ui_prefab`); a later row with the same name is ignored.
class ActivityRowIndex {
public:
    explicit ActivityRowIndex(const cfg::PBActivityBaseConfig& table);
    const cfg::ActivityBaseConfig* Find(std::string_view uiPrefab) const;

private:
    std::unordered_map<std::string, const cfg::ActivityBaseConfig*> m_rows;
};

enum class BoardJoin {
    Open,            // run the entry action or push the panel named `function`
    LevelLimit,      // tip "ui_activityBroad_levelLimit" with the row's level
    TaskLimitTip,    // tip "ui_activityBroad_taskLimit"
    TaskLimitSilent, // the gate's task is not a task of the table: stop without a tip
    NotAllowed,      // `function` is not on the allow-list: nothing opens
};
struct BoardJoinCheck {
    BoardJoin result = BoardJoin::Open;
    int32_t level = 0; // the row's gate level, for the level tip
};
// The join button of the describe panel: a `function` that names a common activity row passes that row's gates
// first (a player below `level` stops, then a last task id below `task` stops).
BoardJoinCheck CheckBoardJoin(const cfg::ActivityBoardConfig& entry, const ActivityRowIndex& rows, int32_t saveLevel,
                              int32_t lastTaskId, const std::function<bool(int32_t taskId)>& taskExists);

} // namespace orvel::schema::config
