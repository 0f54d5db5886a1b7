#pragma once
// The coloured case: a case of coloured bottles (its birth pattern's chips, one per slot) taken out one by
// one, then burning while empty, then bursting. Its grade is a bit mask of the bottles still in it (bit i:
// slot i holds its bottle), -1 once the case is gone.
//
//   { "type": "ViewColoredCaseConfig", "m_ViewBottles": ["Bottle0", "Bottle1", ...],
//     "m_BottleAsset": "Match3Chips/ColoredCaseBottle", "m_DestroyEffect": "Match3Effects/HitBlue",
//     "m_FireAnimation": "fire", "m_FireEffect": "Match3Effects/...", ... ViewAnimatorConfig fields }

#include "match3/view/effects/Effect.h"
#include "match3/view/views/ViewAnimatorConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvel::match3::view {

class ViewColoredCaseConfig : public ViewAnimatorConfig {
public:
    // The slot a grade change empties: prevGrade - max(currGrade, 0).
    static int32_t TakenBottle(int32_t prevGrade, int32_t currGrade);
    // The sound a grade change plays ("SE_Obstacle_Clock" empty, "SE_Obstacle_Boom" gone, else
    // "SE_Obstacle_FlowerOpen").
    static std::string_view SoundOf(int32_t currGrade);

    void OnInit(View* viewOwner) override;
    void SetGrade(EColor color, uint32_t patternId, int32_t grade) override;
    void OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) override;
    void OnClick(EColor color, int32_t grade) override;
    void OnCollect(EColor color, int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                   IFlyGoalAction* flyAction) override;
    void Recycle() override;

    ViewConfig* GetViewBottleByIndex(int32_t index) const;
    // The slot i whose bit (1 << i) equals position; null otherwise.
    ViewConfig* GetViewBottleByPosition(int32_t position) const;
    EColor GetViewBottleColorByPosition(int32_t position) const;

    std::vector<ViewConfig*> m_ViewBottles;
    std::vector<EColor> m_Colors;
    std::string m_BottleAsset;
    std::string m_DestroyEffect;
    std::string m_FireAnimation;
    std::string m_FireEffect;
    EffectHandle m_FireEffectHandle;

    // Authored.
    std::vector<std::string> m_ViewBottlePaths;

protected:
    void ResolveReferences() override;

private:
    platform::ui::Vector3 WorldPosition(const ViewConfig* part) const;
};

} // namespace orvel::match3::view
