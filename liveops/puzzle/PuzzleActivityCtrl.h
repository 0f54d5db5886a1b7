#pragma once
// The puzzle event (config activity 4, no server entry): pictures cut into pieces, played one after another
// in table order, each for a fixed time from the moment the client starts it. While a puzzle runs every few
// won main levels reveal one random hidden piece, which a tap then uncovers; once its time is over its
// hidden pieces can be bought one by one with diamonds, each purchase dearer than the last. A puzzle whose
// pieces are all uncovered pays its gift once.
//
//   factories.Set(FeatureSlot::PuzzleActivityCtrl, [&](PlayerData& p) {
//       return std::unique_ptr<IFeatureController>(static_cast<IPuzzleActivity*>(
//           new PuzzleActivityCtrl({.player = p, .configs = configs}))); });
//   auto* puzzle = PuzzleActivityCtrl::Of(player);
//   puzzle->OnUpdate();                              // every frame: a refresh every 3 seconds
//   puzzle->OnOpenPuzzleActivity();                  // the board's poster, the level-won panel's widget
//
// The save keeps one entry per revealed piece (`puzzleFinishItem`), one per touched puzzle (`puzzleActData`:
// its gift received and its purchase stage) and the running puzzle with its window (`puzzle_history`). All
// times are the game clock's UTC time. Neither the frame tick nor a refresh allocates once warm. Main
// thread only.

#include "liveops/activity/ActivitySeams.h"
#include "platform/core/DateTime.h"
#include "platform/core/TimeSpan.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"

#include "PBKxActivity.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::schema::config {
class PuzzleTables;
}

namespace orvel::liveops::puzzle {

namespace cfg = ::Orvel::Match3::Config;

enum class PuzzleCellStatus { Showed = 0, Unlock = 1, Lock = 2 };

class PuzzleActivityCtrl;
class PuzzleActivityData;

// One piece of a puzzle.
class PuzzleCellItemData {
public:
    void SetData(const cfg::PBPuzzleItem& config, PuzzleActivityData& actData);
    // Revealed by wins (waits for a tap) / uncovered; each recorded in the save (saved by the caller).
    void OnUnlock();
    void OnActive();
    bool puzzing() const;

    PuzzleActivityData* actData = nullptr;
    const cfg::PBPuzzleItem* itemConfig = nullptr;
    PuzzleCellStatus status = PuzzleCellStatus::Lock;
};

// One puzzle: its row, gift and pieces, its window, purchase stage and gift state.
class PuzzleActivityData {
public:
    static const platform::DateTime kEarliest;
    static const platform::DateTime kLatest;

    void SetData(const cfg::PBGroupItem* itemConfig, PuzzleActivityCtrl& ctrl);
    bool isValid() const;
    bool isPuzzling() const;
    bool isFinish() const;
    bool haveLockItem() const;
    int32_t GetUnLockItemNum() const;
    float GetProcess() const;
    int32_t GetActivitySortValue() const;
    int32_t Id() const { return itemConfig != nullptr ? itemConfig->id() : 0; }
    // The price of the next purchase: the stage's prize, 10 without a row.
    int32_t PiecePrice() const;
    // Writes the gift state and purchase stage into the save (saved by the caller).
    void SaveData();
    // The gift received: recorded and saved.
    void OnRecvRewards();
    void OnLevelStage();

    PuzzleActivityCtrl* ctrl = nullptr;
    const cfg::PBGroupItem* itemConfig = nullptr;
    const cfg::PBPuzzleGiftItem* giftConfig = nullptr;
    const std::vector<const cfg::PBPuzzleItem*>* puzzleItemsConfig = nullptr;
    std::vector<PuzzleCellItemData> cellItemDatas;
    platform::DateTime startTime = kLatest;
    platform::DateTime endTime = kLatest;
    int32_t buyStage = 1;
    bool recvdReward = false;
};

struct PuzzleContext {
    player::PlayerData& player;
    shell::ConfigManager& configs;
    // The panel's push; null: the panel is not opened.
    activity::IActivityScreens* screens = nullptr;
    // The frame's duration in seconds; null: the refresh runs at construction and on demand only.
    std::function<double()> deltaTime = {};
};

class PuzzleActivityCtrl final : public player::IPuzzleActivity,
                                 public player::ITickedController,
                                 public player::IActivitySurplusTime {
public:
    static constexpr std::string_view kPanelClass = "UIPuzzlePanel";
    static constexpr float offset = 3.0f;

    enum class BuyResult { NotForSale, NotEnoughDiamonds, Bought };

    explicit PuzzleActivityCtrl(PuzzleContext context);
    ~PuzzleActivityCtrl() override;

    static PuzzleActivityCtrl* Of(player::PlayerData& player);

    // Raised after a piece, a purchase or a gift changed the save.
    player::Event<> OnChanged;

    // ===== the player state's questions =====
    bool HasCurrentPuzzle() const override;
    std::optional<int32_t> WinNumConfig() const override;
    std::vector<int32_t> LockedCells() const override;
    void UnlockCell(int32_t cellIndex) override;
    void OnOpenPuzzleActivity() override;
    platform::TimeSpan GetSurplusTime() const override;

    // ===== the tick and the refresh =====
    void OnUpdate() override;
    void RefreshPuzzleActivity();
    void InitCurrentPuzzle();
    void SortPuzzleActivity();

    // The listed puzzles in display order (the running one last); the running puzzle (null before one ran).
    const std::vector<PuzzleActivityData*>& puzzleActivityConfig() const { return m_listed; }
    PuzzleActivityData* validPuzzleSData() const { return m_running; }
    PuzzleActivityData* FindListed(int32_t puzzleId) const;
    // The puzzle to show again when the panel reopens after the shop.
    PuzzleActivityData* savePuzzleData = nullptr;

    // ===== pieces and purchases =====
    // Uncovers a revealed piece (any uncovered or revealed one once the puzzle's time is over).
    bool ActivatePiece(PuzzleCellItemData& cell);
    // A hidden piece of a puzzle whose time is over, for its price; the stage rises and the piece is uncovered,
    // all in one save.
    BuyResult BuyPiece(PuzzleCellItemData& cell);
    // The gift of a finished puzzle, once: recorded, then `grant` pays it, whose save writes the record with the
    // items (the gift cannot be lost between two saves); without `grant` the record is saved here. False when
    // nothing is due.
    bool TakeGift(PuzzleActivityData& data, const std::function<void()>& grant = {});

    // ===== for the puzzles =====
    const schema::config::PuzzleTables& Tables() const { return *m_tables; }
    player::PlayerData& Player() const { return m_context.player; }
    platform::DateTime Now() const;
    void Save();

private:
    PuzzleActivityData* DataOf(int32_t puzzleId);
    bool IsActivityOpen() const;

    PuzzleContext m_context;
    std::unique_ptr<schema::config::PuzzleTables> m_tables;
    std::vector<int32_t> m_groupIds;
    // One per puzzle row, made once; a refresh fills them again in place.
    std::vector<PuzzleActivityData> m_all;
    std::vector<PuzzleActivityData*> m_listed;
    PuzzleActivityData* m_running = nullptr;
    double timer = 0.0;
    platform::DateTime _initTime;
};

} // namespace orvel::liveops::puzzle
