#include "match3/view/actions/ChipTable.h"
#include "match3/view/core/ViewActionBase.h"

namespace orvel::match3::view {

// A chip appears on the board: its view is spawned at its cell. Animations come with later messages.
class ViewChipBirthAction final : public ViewActionBase<ChipBirthParam> {
public:
    using ViewActionBase::ViewActionBase;

    void Execute(ChipBirthParam* param) override {
        if (param == nullptr || ViewController.Chips().contains(param->Info.Key)) {
            return;
        }
        ViewChipHandle chip = ViewSpawner->SpawnChip(param->Info, nullptr);
        chip.SetPosition(GetPos(param->Info.Pos, param->Info.ChipId, param->Info.PatternId));
        ViewController.AddChip(param->Info.Key, chip);
    }
};

ORVEL_VIEW_ACTION(EActionType::ChipBirth, ViewChipBirthAction)

} // namespace orvel::match3::view
