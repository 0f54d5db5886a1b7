#pragma once
// Small boards for the kite tests: a level from rows (top row first), built with optional edits of the
// chip tables (kite priorities) and of the level (goals, layers).

#include "match3/engine/board/matching/KitePriorityData.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/support/BoardFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace orvel::match3::test {

constexpr uint32_t kColor1 = 1;
constexpr uint32_t kKite = 14;
constexpr uint32_t kCollection = 33;
constexpr uint32_t kCarpet = 34;
constexpr uint32_t kGold = 35;

inline void SetKitePriority(FakeConfigProvider& provider, uint32_t chipId, std::initializer_list<int32_t> values) {
    for (auto& entry : *provider.Mutable<PBChipDefs>()->mutable_chips()) {
        if (entry.value().chip_id() == chipId) {
            entry.mutable_value()->clear_kite_priority();
            for (int32_t value : values) {
                entry.mutable_value()->add_kite_priority(value);
            }
        }
    }
}

struct KiteBoard {
    BoardRun run;
    explicit KiteBoard(const std::vector<std::string>& rows, const std::function<void(FakeConfigProvider&)>& edit = {},
                       const std::function<void(LevelBuilder&)>& build = {},
                       const std::function<void(Match3Config&)>& tune = {})
        : run(edit ? edit : [](FakeConfigProvider&) {}) {
        LevelBuilder level(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
        level.Rows(rows);
        if (build) {
            build(level);
        }
        if (tune) {
            tune(run.Config());
        }
        EXPECT_TRUE(run.Start(level.level));
        run.ReturnMessages();
    }
    Chessboard& Board() { return run.Board(); }
    KitePriorityData& Targets() { return run.Board().GetKitePriorityData(); }
    Cell& At(int32_t x, int32_t y) { return run.At(x, y); }
    const FlyKiteData& Data(int32_t x, int32_t y) { return run.At(x, y).GetFlyKiteData(); }
    // The chip added last to the cell.
    Chip* Top(int32_t x, int32_t y) { return run.At(x, y).Chips().back().GetChip(); }

    // The kite messages of the current message list, of one kind, in order.
    std::vector<const KiteParam*> Kites(EBonusActionType kind) const {
        std::vector<const KiteParam*> list;
        for (IActionParam* param : run.Messages(EActionType::BonusAction)) {
            auto* bonus = static_cast<BonusActionParam*>(param);
            if (bonus->BonusActionType == kind) {
                list.push_back(static_cast<const KiteParam*>(bonus->BonusParam));
            }
        }
        return list;
    }
    size_t BonusMessages(EBonusActionType kind) const {
        size_t count = 0;
        for (IActionParam* param : run.Messages(EActionType::BonusAction)) {
            count += static_cast<BonusActionParam*>(param)->BonusActionType == kind ? 1 : 0;
        }
        return count;
    }
    // The cells that carry the KiteTarget flag, in scan order.
    std::vector<int2> KiteTargets() {
        std::vector<int2> cells;
        for (const Cell* cell : run.Board().Cells()) {
            if (cell->HasFlags(ECellFlags::KiteTarget)) {
                cells.push_back(cell->Pos());
            }
        }
        return cells;
    }
};

} // namespace orvel::match3::test
