/*
 * Sends chips to their new cells after a reshuffle. The message holds two lists read side by side:
 * entry i of the cells is the target for the keys in entry i of the chips, and the moves share one
 * duration.
 */
#include "match3/view/actions/ChipTable.h"
#include "match3/view/animation/ViewMove.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewActionBase.h"

namespace orvel::match3::view {

// The board was reshuffled: every chip flies to its new cell over the board; the chip table stays.
class ViewReshuffleAction final : public ViewActionBase<ReshuffleParam> {
public:
    using ViewActionBase::ViewActionBase;

    void Execute(ReshuffleParam* param) override {
        if (param == nullptr) {
            return;
        }
        const float duration = GetTime(param->ReshuffleFrame);
        // The shorter list sets the limit: with five cells and four key lists, four entries are
        // moved.
        const size_t count = std::min(param->ToCells.size(), param->ReshuffleChips.size());
        for (size_t i = 0; i < count; ++i) {
            const ListHandle<int32_t>& keys = param->ReshuffleChips[i];
            if (!keys.IsVaild()) {
                continue;
            }
            // One cell can hold several chips, and they travel to the same target cell.
            for (int k = 0; k < keys.Count(); ++k) {
                ViewChip* chip = FindChip(ViewController, keys[k]);
                if (chip == nullptr) {
                    continue;
                }
                // The chip's own id goes into the lookup, so chips bound for one cell can still be
                // placed differently.
                const platform::ui::Vector3 to = GetPos(param->ToCells[i], chip->ChipId);
                ViewMove move(float2{to.x, to.y}, duration, &Config.PropReshuffleMoveCurve, nullptr);
                move.HighSortingOrder = true;
                ViewController.PlayAnimation(chip, move);
            }
        }
    }
};

ORVEL_VIEW_ACTION(EActionType::Reshuffle, ViewReshuffleAction)

} // namespace orvel::match3::view
