// Level events reach the rating and analytics providers through the runner, in the frame they are emitted;
// the view has nothing to show of them.

#include "match3/engine/core/interface/LevelEvent.h"
#include "match3/view/core/ViewActionBase.h"

namespace orvel::match3::view {

class ViewLevelEventAction final : public ViewActionBase<LevelEventParam> {
public:
    using ViewActionBase::ViewActionBase;
    void Execute(LevelEventParam*) override {}
};

ORVEL_VIEW_ACTION(EActionType::LevelEvent, ViewLevelEventAction)

} // namespace orvel::match3::view
