#pragma once
// The collection creator: a skeletal element that loses its grades like any other and, once the last one
// is gone, loops its about-to-fire animation until the engine sends its pieces. Each piece is a chip view
// born at the creator that flies from one of three launch points to its target cell.
//
// Prefab form (beside the ViewSpineConfig fields; offsets in board units from the creator's cell centre
// less half a cell):
//   { "type": "ViewCollectionCreatorConfig", "m_OffsetPos1": [-0.4, 0], "m_OffsetPos2": [0, 0.2],
//     "m_OffsetPos3": [0.4, 0], "m_WillFireAnimation": "will_fire" }

#include "match3/view/elements/ViewSpineConfig.h"

#include <string>

namespace orvel::match3::view {

class ViewCollectionCreatorConfig : public ViewSpineConfig {
public:
    // The start offset of launch point `index` (0 to 2; (0, 0) for any other), plus half a cell both ways.
    float2 GetOffsetPos(int32_t index) const;

    void OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) override;
    // CollectionCreator_SpawnCollection flies its piece; every other action is ignored.
    void OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) override;

    float2 m_OffsetPos1, m_OffsetPos2, m_OffsetPos3;
    std::string m_WillFireAnimation;
};

} // namespace orvel::match3::view
