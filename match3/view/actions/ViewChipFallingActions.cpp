// The four messages of a fall: a step begins, moves (every frame, with its progress), ends, and the chip
// comes to rest. A chip passing a cross link is shown twice while it passes: it slides into the
// destination from above while a copy under the negated key slides out of the source cell downward.

#include "match3/view/actions/ChipTable.h"
#include "match3/view/animation/ViewClip.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewActionBase.h"
#include "match3/view/views/ViewConfig.h"

namespace orvel::match3::view {

// Follows a chip view through a fall that may take several steps. Two things last between the
// messages: the view's IsFalling flag, set at the first step and cleared only at rest, so that its
// config hears of one begin and one end per fall; and the copy for a cross link, made at the begin
// of a step, moved with it and released at its end. Positions are worked out from the cells in
// each message, so a skipped frame leaves no drift.
class ViewChipBeginFallingAction final : public ViewActionBase<ChipFallingParam> {
public:
    using ViewActionBase::ViewActionBase;

    void Execute(ChipFallingParam* param) override {
        if (param == nullptr) {
            return;
        }
        ViewChip* chip = FindChip(ViewController, param->Key);
        if (param->IsCross) {
            // The copy is made once per crossing; a second begin while the negated key is taken
            // leaves the present one alone.
            if (chip != nullptr && !ViewController.Chips().contains(-param->Key)) {
                const ChipInfo info = chip->GetChipInfo();
                ViewChipHandle copy = ViewSpawner->SpawnChip(info, nullptr);
                copy.SetPosition(GetPos(param->From, info.ChipId));
                ViewController.AddChip(-param->Key, copy);
                if (copy.IsVaild() && copy.ViewChip()->GetViewConfig() != nullptr) {
                    copy.ViewChip()->GetViewConfig()->OnBeginFalling();
                }
            }
        } else if (param->IsDiagonal && chip != nullptr) {
            // Holds for this step only: ViewChipEndFallingAction sets the order back to 0.
            chip->SetFallDiagonalSortingOrder();
        }
        if (chip != nullptr && !chip->IsFalling) {
            chip->IsFalling = true;
            if (chip->GetViewConfig() != nullptr) {
                chip->GetViewConfig()->OnBeginFalling();
            }
        }
    }
};

class ViewChipFallingAction final : public ViewActionBase<ChipFallingParam> {
public:
    using ViewActionBase::ViewActionBase;

    void Execute(ChipFallingParam* param) override {
        if (param == nullptr) {
            return;
        }
        ViewChip* chip = FindChip(ViewController, param->Key);
        // Without a main view, pattern 0 is used, as the copy further down still needs the from
        // position.
        const uint32_t pattern = chip != nullptr ? chip->PatternId : 0;
        const platform::ui::Vector3 from = GetPos(param->From, param->ChipId, pattern);
        const platform::ui::Vector3 to = GetPos(param->To, param->ChipId, pattern);
        if (chip != nullptr) {
            // A fall takes over from a swap clip or a landing bounce at once.
            ViewController.CompleteAnimations(*chip, EViewAnimationMode::Position);
            // A crossing chip enters from Height cells above its destination, not from its source
            // cell. With To (3, 4) and Height 1 it starts at (3, 5) and is halfway down at Percent
            // 0.5.
            const platform::ui::Vector3 start =
                param->IsCross ? GetPos(int2{param->To.x, param->To.y + static_cast<int32_t>(param->Height)},
                                        param->ChipId, pattern)
                               : from;
            chip->SetPosition(platform::ui::Vector3::Lerp(start, to, param->Percent));
        }
        if (ViewChip* copy = FindChip(ViewController, -param->Key)) {
            // The copy leaves through the cell under the source: from (3, 7) it heads for (3, 6),
            // with the same Percent as the main view.
            const platform::ui::Vector3 below =
                GetPos(int2{param->From.x, param->From.y - 1}, param->ChipId, copy->PatternId);
            copy->SetPosition(platform::ui::Vector3::Lerp(from, below, param->Percent));
        }
    }
};

class ViewChipEndFallingAction final : public ViewActionBase<ChipFallingParam> {
public:
    using ViewActionBase::ViewActionBase;

    void Execute(ChipFallingParam* param) override {
        if (param == nullptr) {
            return;
        }
        // Runs for every step, as ReleaseChip does nothing when there is no copy.
        ReleaseChip(ViewController, -param->Key);
        if (param->IsDiagonal) {
            if (ViewChip* chip = FindChip(ViewController, param->Key)) {
                chip->SetSortingOrder(0);
            }
        }
    }
};

class ViewChipFallStableAction final : public ViewActionBase<ChipFallStableParam> {
public:
    using ViewActionBase::ViewActionBase;

    void Execute(ChipFallStableParam* param) override {
        ViewChip* chip = param != nullptr ? FindChip(ViewController, param->Key) : nullptr;
        if (chip == nullptr) {
            return;
        }
        const platform::ui::Vector3 pos = GetPos(param->Pos, param->ChipId, chip->PatternId);
        // Puts the view exactly on its cell before the landing clip, which is built around that
        // same position.
        chip->SetPosition(pos);
        ViewController.PlayAnimation(chip, ViewClip(Config.FallStableClip, pos));
        chip->IsFalling = false;
        if (chip->GetViewConfig() != nullptr) {
            chip->GetViewConfig()->OnEndFalling();
        }
    }
};

ORVEL_VIEW_ACTION(EActionType::ChipBeginFalling, ViewChipBeginFallingAction)
ORVEL_VIEW_ACTION(EActionType::ChipFalling, ViewChipFallingAction)
ORVEL_VIEW_ACTION(EActionType::ChipEndFallling, ViewChipEndFallingAction)
ORVEL_VIEW_ACTION(EActionType::ChipFallStable, ViewChipFallStableAction)

} // namespace orvel::match3::view
