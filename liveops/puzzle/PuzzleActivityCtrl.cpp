/*
 * Keeps a player's puzzles in step with the save record and handles revealing, placing and buying
 * pieces and taking the completion gift. A refresh first moves the run in the record on, then
 * refills one data object per puzzle from tables and record, lists those that have started and
 * sorts them. The constructor, a timer in OnUpdate and an open request on an empty list trigger
 * it. The data objects stay at fixed addresses in `m_all`, since the list, the running puzzle and
 * the cells point at them. Changes go into the record first and are saved after that.
 */
#include "liveops/puzzle/PuzzleActivityCtrl.h"

#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/config/ActivityTables.h"
#include "schema/config/PuzzleTables.h"
#include "schema/player/ActivityRecords.h"
#include "schema/player/PackedValues.h"
#include "schema/player/SaveTime.h"
#include "shell/config/ConfigManager.h"
#include "shell/time/TimeManager.h"

#include <algorithm>

namespace orvel::liveops::puzzle {

namespace log = platform::log;
namespace table = schema::config;
namespace save = schema::player;
using platform::DateTime;

namespace {

// A table that is not there reads as an empty one. The fallback is a static per type, so the
// returned reference stays valid after the call.
template <class T> const T& TableOr(shell::ConfigManager& configs) {
    static const T kEmpty;
    const T* found = configs.Get<T>();
    return found != nullptr ? *found : kEmpty;
}

} // namespace

// Two markers in place of real times: kEarliest stands for a puzzle whose run is past, kLatest for
// one that has not started.
const DateTime PuzzleActivityData::kEarliest = DateTime(0, platform::DateTimeKind::Utc);
const DateTime PuzzleActivityData::kLatest = DateTime(DateTime::MaxTicks, platform::DateTimeKind::Utc);

// ===== one piece =====

void PuzzleCellItemData::SetData(const cfg::PBPuzzleItem& config, PuzzleActivityData& data) {
    actData = &data;
    itemConfig = &config;
    // Without a record the piece stays locked.
    status = PuzzleCellStatus::Lock;
    const cfg::PBKxPlayer* record = data.ctrl->Player().Data();
    if (record == nullptr) {
        return;
    }
    switch (save::GetPuzzlePieceState(*record, config.id())) {
    case save::PuzzlePieceState::Shown:
        status = PuzzleCellStatus::Showed;
        break;
    case save::PuzzlePieceState::Unlocked:
        status = PuzzleCellStatus::Unlock;
        break;
    case save::PuzzlePieceState::Locked:
        break;
    }
}

void PuzzleCellItemData::OnUnlock() {
    status = PuzzleCellStatus::Unlock;
    if (cfg::PBKxPlayer* record = actData->ctrl->Player().Data()) {
        // False records the piece as revealed, true in OnActive records it as placed. Both change
        // only the record; saving is up to the caller.
        save::SetPuzzlePieceState(*record, itemConfig->id(), false);
    }
}

void PuzzleCellItemData::OnActive() {
    status = PuzzleCellStatus::Showed;
    if (cfg::PBKxPlayer* record = actData->ctrl->Player().Data()) {
        save::SetPuzzlePieceState(*record, itemConfig->id(), true);
    }
}

bool PuzzleCellItemData::puzzing() const {
    return actData != nullptr && actData->isPuzzling();
}

// ===== one puzzle =====

void PuzzleActivityData::SetData(const cfg::PBGroupItem* config, PuzzleActivityCtrl& owner) {
    ctrl = &owner;
    itemConfig = config;
    // The object is reused at each refresh, so everything goes back to its default before the
    // early returns. Times left at kLatest mean not started, which keeps the puzzle off the list.
    startTime = kLatest;
    endTime = kLatest;
    buyStage = 1;
    recvdReward = false;
    giftConfig = nullptr;
    puzzleItemsConfig = nullptr;
    // Clearing keeps the capacity reserved by the constructor, so refilling does not move the
    // cells.
    cellItemDatas.clear();
    if (config == nullptr) {
        return;
    }
    const cfg::PBKxPlayer* record = owner.Player().Data();
    if (record != nullptr && record->has_puzzle_history()) {
        const auto& history = record->puzzle_history();
        // The record holds one run, and the order of ids gives the rest. With puzzle 4 in the
        // history, 4 gets its real times, 1 to 3 count as past, and 5 keeps kLatest.
        if (history.id() == config->id()) {
            startTime = save::AsUtc(save::FromTimestamp(history.start_time()));
            endTime = save::AsUtc(save::FromTimestamp(history.end_time()));
        } else if (config->id() < history.id()) {
            startTime = kEarliest;
            endTime = kEarliest;
        }
    }
    const table::PuzzleTables& tables = owner.Tables();
    puzzleItemsConfig = &tables.Pieces(config->id());
    giftConfig = tables.CompletionReward(*config);
    for (const cfg::PBPuzzleItem* piece : *puzzleItemsConfig) {
        cellItemDatas.emplace_back().SetData(*piece, *this);
    }
    if (record != nullptr) {
        // Without saved progress the gift is unclaimed and the purchase stage is 1.
        if (const auto progress = save::FindPuzzleProgress(*record, config->id())) {
            recvdReward = progress->rewardReceived;
            buyStage = progress->giftStage;
        }
    }
}

// True for a running puzzle and for a past one, whose start is kEarliest; a puzzle still at
// kLatest fails the time check.
bool PuzzleActivityData::isValid() const {
    return itemConfig != nullptr && giftConfig != nullptr && puzzleItemsConfig != nullptr &&
           !puzzleItemsConfig->empty() && ctrl->Now() >= startTime;
}

bool PuzzleActivityData::isPuzzling() const {
    if (itemConfig == nullptr || giftConfig == nullptr || puzzleItemsConfig == nullptr || puzzleItemsConfig->empty() ||
        startTime == kEarliest) {
        return false;
    }
    const DateTime now = ctrl->Now();
    // The start belongs to the run and the end does not: at the very moment of `endTime` the
    // puzzle is over.
    return startTime <= now && now < endTime;
}

bool PuzzleActivityData::isFinish() const {
    // Also true with no cells at all, unlike GetProcess, which answers 0 for that.
    return std::all_of(cellItemDatas.begin(), cellItemDatas.end(),
                       [](const PuzzleCellItemData& cell) { return cell.status == PuzzleCellStatus::Showed; });
}

bool PuzzleActivityData::haveLockItem() const {
    return std::any_of(cellItemDatas.begin(), cellItemDatas.end(),
                       [](const PuzzleCellItemData& cell) { return cell.status == PuzzleCellStatus::Lock; });
}

int32_t PuzzleActivityData::GetUnLockItemNum() const {
    return static_cast<int32_t>(std::count_if(cellItemDatas.begin(), cellItemDatas.end(), [](const auto& cell) {
        // Counts pieces that are revealed or already placed.
        return cell.status == PuzzleCellStatus::Unlock || cell.status == PuzzleCellStatus::Showed;
    }));
}

float PuzzleActivityData::GetProcess() const {
    if (cellItemDatas.empty()) {
        return 0.0f;
    }
    const auto shown = std::count_if(cellItemDatas.begin(), cellItemDatas.end(),
                                     [](const auto& cell) { return cell.status == PuzzleCellStatus::Showed; });
    // Only placed pieces count: with 9 pieces, 3 placed and 2 just revealed, this is 3 / 9, about
    // 0.33.
    return static_cast<float>(shown) / static_cast<float>(cellItemDatas.size());
}

// The list is sorted upwards by this value. Finished puzzle 3 gives 3, past puzzle 2 with 4 open
// pieces gives 2 + 80 = 82, and running puzzle 5 gives 50000, so the running one ends up last.
// Running is tested first, so a puzzle completed during its run keeps that place.
int32_t PuzzleActivityData::GetActivitySortValue() const {
    if (isPuzzling()) {
        return Id() * 10'000;
    }
    if (isFinish()) {
        return Id();
    }
    return Id() + 20 * GetUnLockItemNum();
}

int32_t PuzzleActivityData::PiecePrice() const {
    // The price depends on the puzzle's own purchase stage, not on the piece.
    return ctrl->Tables().PiecePrice(buyStage);
}

void PuzzleActivityData::SaveData() {
    if (cfg::PBKxPlayer* record = ctrl->Player().Data(); record != nullptr && itemConfig != nullptr) {
        // Writes to the record only; callers save afterwards, or leave that to a step that saves.
        save::SetPuzzleProgress(*record, {.puzzleId = Id(), .rewardReceived = recvdReward, .giftStage = buyStage});
    }
}

void PuzzleActivityData::OnRecvRewards() {
    recvdReward = true;
    SaveData();
    ctrl->Save();
}

void PuzzleActivityData::OnLevelStage() {
    ++buyStage;
    SaveData();
    ctrl->Save();
}

// ===== the controller =====

PuzzleActivityCtrl::PuzzleActivityCtrl(PuzzleContext context) : m_context(std::move(context)) {
    shell::ConfigManager& configs = m_context.configs;
    const auto& groups = TableOr<cfg::PBGroup>(configs);
    m_tables = std::make_unique<table::PuzzleTables>(
        TableOr<cfg::PBPuzzleConfigs>(configs), groups, TableOr<cfg::PBPuzzle>(configs),
        TableOr<cfg::PBPuzzlePrize>(configs), TableOr<cfg::PBPuzzleGift>(configs));
    for (const cfg::PBGroupItem& group : groups.items()) {
        m_groupIds.push_back(group.id());
        // Such an id is only reported; the puzzle is still set up and can be listed.
        if (group.id() < 1 || group.id() > 15) {
            log::Error("[Puzzle] puzzle id {} does not fit its save entry (1 to 15); its progress cannot be kept",
                       group.id());
        }
    }
    // Sized once, before any pointer into it is handed out. Resizing it later would leave
    // `m_listed`, `m_running`, `savePuzzleData` and each cell's `actData` dangling.
    m_all.resize(groups.items_size());
    for (size_t i = 0; i < m_all.size(); ++i) {
        m_all[i].cellItemDatas.reserve(m_tables->Pieces(groups.items(static_cast<int>(i)).id()).size());
    }
    m_listed.reserve(m_all.size());
    // Comes last, since it needs the tables, the ids and the sized storage.
    RefreshPuzzleActivity();
}

PuzzleActivityCtrl::~PuzzleActivityCtrl() = default;

PuzzleActivityCtrl* PuzzleActivityCtrl::Of(player::PlayerData& player) {
    return player.Controllers().Get<PuzzleActivityCtrl>(player::FeatureSlot::PuzzleActivityCtrl);
}

DateTime PuzzleActivityCtrl::Now() const {
    return m_context.player.LocalTimeNow().UtcDateTimeNow();
}

void PuzzleActivityCtrl::Save() {
    // Saved before the event, so listeners run after the save call.
    m_context.player.SaveAndUpload();
    OnChanged.Invoke();
}

bool PuzzleActivityCtrl::IsActivityOpen() const {
    const auto* rows = m_context.configs.Get<cfg::PBActivityBaseConfig>();
    const auto* row = rows != nullptr ? table::FindActivityRow(*rows, table::kPuzzleActivityId) : nullptr;
    const cfg::PBKxPlayer* record = m_context.player.Data();
    // Needs the activity's row as well as a player record, because the row is judged against the
    // player's level.
    return row != nullptr && record != nullptr && table::IsPuzzleActivityRunning(*row, record->level());
}

// ===== the player state's questions =====

bool PuzzleActivityCtrl::HasCurrentPuzzle() const {
    return !m_listed.empty() && m_running != nullptr;
}

std::optional<int32_t> PuzzleActivityCtrl::WinNumConfig() const {
    return m_tables->WinNum();
}

// Returns positions in `cellItemDatas`, not piece ids; UnlockCell takes the same positions.
std::vector<int32_t> PuzzleActivityCtrl::LockedCells() const {
    std::vector<int32_t> locked;
    if (m_running == nullptr) {
        return locked;
    }
    for (size_t i = 0; i < m_running->cellItemDatas.size(); ++i) {
        if (m_running->cellItemDatas[i].status == PuzzleCellStatus::Lock) {
            locked.push_back(static_cast<int32_t>(i));
        }
    }
    return locked;
}

void PuzzleActivityCtrl::UnlockCell(int32_t cellIndex) {
    if (m_running == nullptr || cellIndex < 0 || static_cast<size_t>(cellIndex) >= m_running->cellItemDatas.size()) {
        return;
    }
    PuzzleCellItemData& cell = m_running->cellItemDatas[static_cast<size_t>(cellIndex)];
    // Only a locked piece can be revealed, so a repeated call neither sets a placed piece back nor
    // saves again.
    if (cell.status != PuzzleCellStatus::Lock) {
        return;
    }
    cell.OnUnlock();
    log::Info("[Puzzle] piece {} of puzzle {} is revealed", cell.itemConfig->id(), m_running->Id());
    Save();
}

void PuzzleActivityCtrl::OnOpenPuzzleActivity() {
    // An empty list gets one refresh on the spot instead of waiting for the timer.
    if (m_listed.empty()) {
        RefreshPuzzleActivity();
    }
    if (m_listed.empty()) {
        log::Info("[Puzzle] no puzzle is listed: the panel stays closed");
        return;
    }
    if (m_context.screens != nullptr) {
        m_context.screens->Push(kPanelClass);
    }
}

platform::TimeSpan PuzzleActivityCtrl::GetSurplusTime() const {
    const cfg::PBKxPlayer* record = m_context.player.Data();
    if (m_listed.empty() || record == nullptr || !record->has_puzzle_history()) {
        return platform::TimeSpan::Zero();
    }
    // Goes by the run in the record. No list, no run, an unlisted puzzle or one outside its time
    // all give zero.
    const PuzzleActivityData* current = FindListed(record->puzzle_history().id());
    if (current == nullptr || !current->isPuzzling()) {
        return platform::TimeSpan::Zero();
    }
    return current->endTime - Now();
}

// ===== the tick and the refresh =====

void PuzzleActivityCtrl::OnUpdate() {
    // Without a time source nothing is added, so the timer never triggers a refresh.
    timer += m_context.deltaTime ? m_context.deltaTime() : 0.0;
    if (timer > offset) {
        // Starts from zero again; what ran over `offset` is dropped, not carried on.
        timer = 0.0;
        RefreshPuzzleActivity();
    }
}

void PuzzleActivityCtrl::RefreshPuzzleActivity() {
    if (!IsActivityOpen()) {
        // While the activity is closed the list stays as the last refresh left it.
        return;
    }
    // Must run before the loop: SetData reads each puzzle's times from the run this may just have
    // changed.
    InitCurrentPuzzle();
    m_listed.clear();
    const bool infinity = m_context.player.GetLevelType() == match3::ELevelType::Infinity;
    const auto& rows = TableOr<cfg::PBGroup>(m_context.configs);
    // The rows are fetched again at each refresh while `m_all` keeps its first size, so the loop
    // stops at the shorter of the two.
    for (int i = 0; i < rows.items_size() && static_cast<size_t>(i) < m_all.size(); ++i) {
        PuzzleActivityData& data = m_all[static_cast<size_t>(i)];
        data.SetData(&rows.items(i), *this);
        // At the infinity level type the data is still filled, but no puzzle is listed or made the
        // running one.
        if (!data.isValid() || infinity) {
            continue;
        }
        m_listed.push_back(&data);
        if (data.isPuzzling()) {
            m_running = &data;
        }
    }
    SortPuzzleActivity();
}

void PuzzleActivityCtrl::InitCurrentPuzzle() {
    cfg::PBKxPlayer* record = m_context.player.Data();
    if (record == nullptr) {
        return;
    }
    _initTime = Now();
    const save::PuzzleRunChange change =
        save::RefreshPuzzleRun(*record, m_groupIds, _initTime, m_tables->DurationSeconds());
    // Most of the work ends here: without a change of run there is nothing to save.
    if (change == save::PuzzleRunChange::None) {
        return;
    }
    if (change == save::PuzzleRunChange::Started) {
        log::Info("[Puzzle] puzzle {} starts for {} s", record->puzzle_history().id(), m_tables->DurationSeconds());
    } else {
        log::Info("[Puzzle] the last puzzle ended; the first starts again at the next refresh");
    }
    // Saves without raising OnChanged, as the list has not been rebuilt at this point.
    m_context.player.SaveAndUpload();
}

void PuzzleActivityCtrl::SortPuzzleActivity() {
    // Insertion in place: stable, and no buffer to allocate.
    for (size_t i = 1; i < m_listed.size(); ++i) {
        PuzzleActivityData* moving = m_listed[i];
        const int32_t value = moving->GetActivitySortValue();
        size_t j = i;
        // The strict comparison leaves equal values in table order. Values 50000, 3, 82 become 3,
        // 50000, 82 and then 3, 82, 50000.
        for (; j > 0 && m_listed[j - 1]->GetActivitySortValue() > value; --j) {
            m_listed[j] = m_listed[j - 1];
        }
        m_listed[j] = moving;
    }
}

PuzzleActivityData* PuzzleActivityCtrl::FindListed(int32_t puzzleId) const {
    const auto found = std::find_if(m_listed.begin(), m_listed.end(),
                                    [puzzleId](const PuzzleActivityData* data) { return data->Id() == puzzleId; });
    return found != m_listed.end() ? *found : nullptr;
}

// ===== pieces and purchases =====

bool PuzzleActivityCtrl::ActivatePiece(PuzzleCellItemData& cell) {
    const bool running = cell.puzzing();
    // During the run only a revealed piece reacts. Afterwards a placed one does too: it is written
    // again as placed, saved, and answered with true. A locked piece never reacts.
    const bool reacts = running ? cell.status == PuzzleCellStatus::Unlock : cell.status != PuzzleCellStatus::Lock;
    if (!reacts) {
        return false;
    }
    cell.OnActive();
    Save();
    return true;
}

PuzzleActivityCtrl::BuyResult PuzzleActivityCtrl::BuyPiece(PuzzleCellItemData& cell) {
    PuzzleActivityData* data = cell.actData;
    // Pieces are sold only once the puzzle is no longer running, and only while they are locked.
    if (data == nullptr || cell.puzzing() || cell.status != PuzzleCellStatus::Lock) {
        return BuyResult::NotForSale;
    }
    // Read before the stage goes up: the first purchase costs the price of stage 1, the next one
    // that of stage 2.
    const int32_t price = data->PiecePrice();
    if (m_context.player.Diamond() < price) {
        // Remembers the puzzle the purchase was for; stage, piece and diamonds stay untouched.
        savePuzzleData = data;
        return BuyResult::NotEnoughDiamonds;
    }
    ++data->buyStage;
    data->SaveData();
    cell.OnActive();
    log::Info("[Puzzle] piece {} of puzzle {} bought for {} diamonds", cell.itemConfig->id(), data->Id(), price);
    // The diamonds' save writes the stage and the piece with them.
    player::Grants(m_context.player).MinusDiamond(price, player::EItemReason::Puzzle);
    // Raised here because this path does not go through Save().
    OnChanged.Invoke();
    return BuyResult::Bought;
}

bool PuzzleActivityCtrl::TakeGift(PuzzleActivityData& data, const std::function<void()>& grant) {
    // All pieces must be placed and the gift not yet taken, so a second call grants nothing.
    if (!data.isFinish() || data.recvdReward || data.giftConfig == nullptr) {
        return false;
    }
    // With no grant callback the gift is only marked as taken, and OnRecvRewards does the saving
    // and the event.
    if (!grant) {
        data.OnRecvRewards();
        return true;
    }
    // The mark is in the record before `grant` runs, so a save made there carries it along. This
    // path does not save by itself.
    data.recvdReward = true;
    data.SaveData();
    grant();
    OnChanged.Invoke();
    return true;
}

} // namespace orvel::liveops::puzzle
