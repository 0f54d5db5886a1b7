/*
 * Builds the views of a whole board from one message and hands them to the controller, which keeps
 * them for later actions. The background comes first, then the controller's own setup, then masks,
 * links, single chips and groups. The controller is told that the chips changed once, at the end,
 * when each of them has been placed. The action holds no state of its own.
 */
#include "match3/view/actions/ChipTable.h"
#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewActionBase.h"
#include "match3/view/views/ViewCellGroupConfig.h"
#include "platform/ui/scene/Transform.h"

#include <algorithm>

namespace orvel::match3::view {

// The first message of a level: the board background, grid masks over masked rows, the cross-link bars,
// the single chips and the chip groups.
class ViewInitChessboardAction final : public ViewActionBase<InitChessboardParam> {
public:
    using ViewActionBase::ViewActionBase;

    void Execute(InitChessboardParam* param) override {
        if (param == nullptr) {
            return;
        }
        Handle<ViewCell> grid = ViewSpawner->SpawnCell(config::EChipType_Grid);
        // Null when the grid did not spawn or has another kind of configuration. The mesh is then
        // skipped, but the controller is still initialised, with a null group.
        auto* cellGroup = grid.IsVaild() ? dynamic_cast<ViewCellGroupConfig*>(grid.Item->GetViewConfig()) : nullptr;
        if (cellGroup != nullptr && param->Cells.IsVaild()) {
            const auto& cells = param->Cells.List();
            cellGroup->InitMesh(std::vector<int2>(cells.begin(), cells.end()), param->Width, param->Height);
        }
        ViewController.InitChessboard(*param, cellGroup);
        if (grid.IsVaild()) {
            // The chip table's entry 0 decides the offset and depth (one cell, or none: the centre of cell (0, 0)).
            grid.Item->SetPosition(GetPos(int2{0, 0}, 0));
        }
        SpawnGridMasks(*param);
        SpawnCrossCells(*param);
        for (const ChipInfo& info : param->Chips) {
            ViewChipHandle chip = ViewSpawner->SpawnChip(info, nullptr);
            // Single chips pass their id and pattern to the position lookup, while group members
            // below are placed by cell alone.
            chip.SetPosition(GetPos(info.Pos, info.ChipId, info.PatternId));
            ViewController.AddChip(info.Key, chip);
        }
        for (const auto& [typeAndGroup, infos] : param->ChipGroups) {
            std::unique_ptr<ViewChipGroup> group =
                ViewSpawner->SpawnChipGroup(typeAndGroup.first, typeAndGroup.second, infos);
            // The plain pointer is taken before the move, because the unique_ptr is empty
            // afterwards. The group itself stays at the same address.
            ViewChipGroup* placed = group.get();
            ViewController.ChipGroups[typeAndGroup] = std::move(group);
            for (const ChipInfo& info : infos) {
                // A key for which the group has no view is skipped.
                if (ViewChip* member = placed->GetView(info.Key)) {
                    member->SetPosition(GetPos(info.Pos));
                }
            }
        }
        ViewController.OnUpdateChangeChips();
    }

private:
    // Row by row, runs of masked cells get one stretched mask each; the column past the right edge ends
    // every run.
    void SpawnGridMasks(const InitChessboardParam& param) {
        if (!param.MaskCells.IsVaild() || param.MaskCells.Count() == 0) {
            return;
        }
        const PoolVector<int2>& masks = param.MaskCells.List();
        for (int32_t y = 0; y <= param.Height; ++y) {
            int32_t run = 0;
            for (int32_t x = 0; x <= param.Width; ++x) {
                if (std::find(masks.begin(), masks.end(), int2{x, y}) != masks.end()) {
                    ++run;
                    continue;
                }
                if (run >= 1) {
                    Handle<View> mask = ViewSpawner->SpawnViewByReference<View>(Config.GridMaskView);
                    if (mask.IsVaild()) {
                        // x is the first cell after the run, so the centre lies (run + 1) / 2
                        // before it. Masked cells 2, 3 and 4 end at x = 5 with run 3: 5 - 2 = 3,
                        // the middle cell. A lone cell 4 gives 5 - 1 = 4.
                        const float centre = static_cast<float>(x) - static_cast<float>(run + 1) / 2.0f;
                        mask.Item->SetPosition(GetPos(centre, static_cast<float>(y)));
                        if (auto* transform = mask.Item->GetTransform()) {
                            // The mask is stretched along the row by the number of cells it
                            // covers; its height stays that of one row.
                            transform->SetLocalScale({static_cast<float>(run), 1.0f, 1.0f});
                        }
                    }
                }
                run = 0;
            }
        }
    }

    void SpawnCrossCells(const InitChessboardParam& param) {
        if (!param.CrossCells.IsVaild()) {
            return;
        }
        for (int i = 0; i < param.CrossCells.Count(); ++i) {
            // One link packs two cells: x and y name the first, z and w the second.
            const int4 link = param.CrossCells[i];
            Handle<ViewCell> cross = ViewSpawner->SpawnCell(config::EChipType_CrossGrid);
            if (cross.IsVaild()) {
                if (auto* cell = dynamic_cast<ViewCellConfig*>(cross.Item->GetViewConfig())) {
                    const platform::ui::Vector3 a = GetPos(int2{link.x, link.y});
                    const platform::ui::Vector3 b = GetPos(int2{link.z, link.w});
                    // The depth of both ends is flattened to 0, so the bar lies level between the
                    // cells.
                    cell->SetCrossPosition({a.x, a.y, 0.0f}, {b.x, b.y, 0.0f});
                }
            }
            // The handle is stored whether or not the spawn succeeded, so readers of CrossCells
            // must check it before use.
            ViewController.CrossCells.push_back(cross);
        }
    }
};

ORVEL_VIEW_ACTION(EActionType::InitChessboard, ViewInitChessboardAction)

} // namespace orvel::match3::view
