#pragma once
// The bubble pot's fire: nine nine-grid pieces over the 3 x 3 area around the pot that draw one outline
// around the burning cells. The view is its pieces' container and position provider: piece i stands at
// (i mod 3 - 1, 1 - i div 3), and a cell counts as holding the chip when its bit of the shape is set (bit
// (x + 1) + 3 * (1 - y) for the offset (x, y)). Every piece draws, burning or not, so the outline closes
// on the corner points the burning cells share with their neighbours.
//
//   effect->Init(shape);   // outlines the shape, plays the fire; the view gives itself back at its end
//
// Prefab form (beside the ViewAnimatorConfig fields; the pieces are child paths, row by row from the
// top-left, each with its View9GridConfig; the fire state carries the ViewStateMachineBehaviour):
//   { "type": "ViewBubblePotEffectConfig", "m_BubbleConfigs": ["P0", ..., "P8"], "m_FireAnimation": "fire" }

#include "match3/view/elements/View9GridConfig.h"
#include "match3/view/views/ViewAnimatorConfig.h"

#include <string>
#include <vector>

namespace orvel::match3::view {

class ViewBubblePotEffectConfig : public ViewAnimatorConfig, public IView9GridContainer, public IView9GridPosProvider {
public:
    // Whether the shape's bit for the offset pos is set (false outside -1..1 on either axis).
    static bool IsBurning(int32_t shape, int2 pos);
    // The offset of piece `index` of the 3 x 3 list; (0, 0) outside it.
    static int2 PiecePos(int index);

    // Outlines the shape and plays the fire state once. An asset without that state gives the view back at
    // once, as its end would never come.
    void Init(int32_t shape);
    // Every piece redraws its corners.
    void FireChanged();
    void OnStateExit(const platform::ui::AnimatorStateInfo& stateInfo, int layerIndex) override;

    // --- IView9GridContainer: the shape, whatever the chip id ---
    // Pieces of the fire are never bound to chips: these log and do nothing.
    void AddListener(uint32_t chipId, IView9GridListener* listener) override;
    void RemoveListener(uint32_t chipId, IView9GridListener* listener) override;
    bool TryGetChipInfo(uint32_t chipId, int2 pos, ChipInfo& chipInfo) const override;
    bool HasChip(uint32_t chipId, int2 pos) const override;

    // --- IView9GridPosProvider ---
    int2 GetPos(const View9GridConfig& view9GridConfig) const override;

    std::vector<View9GridConfig*> m_BubbleConfigs;
    std::string m_FireAnimation;
    int32_t m_Shape = 0;

    // Authored paths.
    std::vector<std::string> m_BubbleConfigPaths;

protected:
    void Awake() override;
    void ResolveReferences() override;
};

} // namespace orvel::match3::view
