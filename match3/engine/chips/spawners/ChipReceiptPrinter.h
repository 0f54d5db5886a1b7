#pragma once
// Receipt printers, cookie jars and launchers: fixed objects that never wear out. Every hit prints (counts
// one step of their goal, the grade stays) and the view plays a firing animation; only a hit of source Self
// takes them off the board, which the engine gives cookie jars and launchers once their goal is done
// (ChipReceiptPrinterList).

#include "match3/engine/chips/base/Chip.h"

namespace orvel::match3 {

class LevelGoal;

class ChipReceiptPrinter final : public Chip {
public:
    bool IsVaildFlyKiteTarget() const override;
    // Only a hit of source Self changes the grade (to -1).
    void MinusGrade(DestroyParam& destroyParam, int32_t& prevGrade, bool forceDestroy) override;
    bool Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) override;

    // The board's goal for the chip, of the goal type the chip table gives it; null without one.
    LevelGoal* GetLevelGoal() const;
};

} // namespace orvel::match3
