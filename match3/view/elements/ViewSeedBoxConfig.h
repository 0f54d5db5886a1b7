#pragma once
// The seed box: throws seeds (an effect) to the cells where the engine spawns its chips; each chip shows
// once its seed lands. A completed box ignores grade losses. A pooled view starts uncompleted again.
//   { "type": "ViewSeedBoxConfig", "m_FlyEffect": "Match3Effects/...", ... ViewAnimatorConfig fields }

#include "match3/engine/core/runtime/RecycleTick.h"
#include "match3/view/effects/Effect.h"
#include "match3/view/views/ViewAnimatorConfig.h"
#include "match3/view/views/ViewChip.h"

#include <string>

namespace orvel::match3::view {

class ViewSeedBoxConfig : public ViewAnimatorConfig {
public:
    // The seed landed: the chip shows (when its view still lives) and the seed goes a second later.
    struct FlyCallback final : ITick<ViewChipHandle, EffectSpawner*, EffectHandle> {
        static FlyCallback Instance;
        void OnTick(ViewChipHandle chip, EffectSpawner* spawner, EffectHandle effect) override;
    };

    void OnInit(View* viewOwner) override;
    void OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) override;
    void OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) override;
    void OnFlyChip(int2 targetPos, int32_t chipKey, int32_t flyFrame);

    bool IsCompleted() const { return m_IsCompleted; }

    std::string m_FlyEffect;

private:
    bool m_IsCompleted = false;
};

} // namespace orvel::match3::view
