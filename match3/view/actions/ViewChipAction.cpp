#include "match3/view/actions/ChipTable.h"
#include "match3/view/core/ViewActionBase.h"

namespace orvel::match3::view {

// Grade changes, clicks and element actions go to the chip's view, or to its group.
class ViewChipAction final : public ViewActionBase<ChipActionParam> {
public:
    using ViewActionBase::ViewActionBase;

    void Execute(ChipActionParam* param) override {
        if (param == nullptr) {
            return;
        }
        if (ViewChip* chip = FindChip(ViewController, param->Key)) {
            chip->OnAction(param->ChipActionType, param->ChipParam);
        } else if (param->Group != nullptr) {
            if (ViewChipGroup* group = FindGroup(ViewController, param->ChipType, param->Group->group())) {
                group->OnAction(param->Key, param->ChipActionType, param->ChipParam);
            }
        }
    }
};

ORVEL_VIEW_ACTION(EActionType::ChipAction, ViewChipAction)

} // namespace orvel::match3::view
