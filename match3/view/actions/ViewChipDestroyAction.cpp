#include "match3/view/actions/ChipTable.h"
#include "match3/view/core/ViewActionBase.h"

namespace orvel::match3::view {

// A chip leaves the board: its view is released (a view whose animation still plays keeps its own
// reference); a group member is offered to its group.
class ViewChipDestroyAction final : public ViewActionBase<ChipDestroyParam> {
public:
    using ViewActionBase::ViewActionBase;

    void Execute(ChipDestroyParam* param) override {
        if (param == nullptr) {
            return;
        }
        if (ViewController.Chips().contains(param->Key)) {
            ViewController.PlayDestroySound(param->ChipId, 0);
            ReleaseChip(ViewController, param->Key);
        } else if (param->Group != nullptr) {
            ViewChipGroup* group = FindGroup(ViewController, param->ChipType, param->Group->group());
            if (group != nullptr && group->OnDestroy(param->Key)) {
                ViewController.PlayDestroySound(param->ChipId, 0);
            }
        }
        ReleaseChip(ViewController, -param->Key);
    }
};

ORVEL_VIEW_ACTION(EActionType::ChipDestroy, ViewChipDestroyAction)

} // namespace orvel::match3::view
