#pragma once
// The magic hat: a skeletal element that throws up to three chips the engine made inside it to board cells.
// Each throw parks the chip out of sight, waits the tuning's MagicHatDelayFlyFrame and then flies it; the
// hat plays its grade-0 destroy animation per throw and, when the engine asks, a reset animation after it
// (or at the next grade loss, whichever comes first). Once complete it shows its complete idle, ignores
// clicks and never resets; OnInit clears both flags for a reused view.
//
//   { "type": "ViewMagicHatConfig", "m_ResetAnimation": "reset", "m_DefualtIdleAnimation": "idle",
//     "m_CompleteIdleAnimation": "complete_idle", "m_CompleteEffect": "Match3Effects/ChipComp",
//     ... ViewSpineConfig fields }

#include "match3/engine/core/runtime/RecycleTick.h"
#include "match3/view/elements/ViewSpineConfig.h"
#include "match3/view/views/ViewChip.h"

#include <string>

namespace orvel::match3::view {

class ViewMagicHatConfig : public ViewSpineConfig, public ITick<> {
public:
    // The delayed throw: the chip (when its view still lives) flies from the hat to its cell.
    struct DelayFlyChip final
        : ITick<ViewController*, ViewChipHandle, platform::ui::Vector3, platform::ui::Vector3, float> {
        static DelayFlyChip Instance;
        void OnTick(ViewController* controller, ViewChipHandle chip, platform::ui::Vector3 from,
                    platform::ui::Vector3 to, float flyTime) override;
    };

    // Where a thrown chip waits for its flight.
    static constexpr float ParkedAt = 10000.0f;

    void OnInit(View* viewOwner) override;
    void OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) override;
    void OnClick(EColor color, int32_t grade) override;
    void OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) override;
    const std::string& GetIdleAnimation(const ViewSpineGrade& grade) const override;
    // The delayed reset after a throw.
    void OnTick() override;

    void OnFlyChip(int2 targetPos, int32_t chipKey, int32_t flyFrame);
    void PlayResetAnimation();

    bool IsCompleted() const { return m_IsCompleted; }
    bool NeedReset() const { return m_NeedReset; }

    // --- authored ---
    std::string m_ResetAnimation;
    std::string m_DefualtIdleAnimation;
    std::string m_CompleteIdleAnimation;
    std::string m_CompleteEffect;

private:
    void OnSpawnChip(const MagicHatSpawnChipParam& param);
    void OnComplete();

    bool m_IsCompleted = false;
    bool m_NeedReset = false;
};

} // namespace orvel::match3::view
