#pragma once
// The board's background: one mesh of a checkerboard tile per board cell and a rim around the board's
// outline, built once at board set-up (InitMesh) and drawn in one call with one texture. The board set-up
// spawns it as the cell view of chip type Grid and places it at the position of cell (0, 0); in its own
// space cell (x, y) has its centre at (x, y) x 1.16.
//
// Prefab form: the root carries a MeshRenderer and
//   { "type": "ViewCellGroupConfig", "m_MeshRenderer": ".",
//     "m_CellSprites": [ {"LT": "Match3Board/BoardRim1"}, ... 14 rim entries for the neighbourhood patterns
//                        1 to 14 ..., {"LT": "Match3Board/BoardCellOdd"}, {"LT": "Match3Board/BoardCellEven"} ] }
// Each entry has LT, RT, LB and RB sprite keys, each optional. A rim pattern n (1 above-left, 2 above-right,
// 4 below-right, 8 below-left of a corner point) draws entry n - 1; entries 14 and 15 are the tiles of
// cells whose x + y is odd and even (their LT only, at twice its size).

#include "match3/view/views/ViewConfig.h"
#include "platform/ui/widgets/MeshGraphic.h"
#include "platform/ui/widgets/Sprite.h"

#include <array>
#include <string>
#include <vector>

namespace orvel::platform::ui {
class MeshRenderer;
}

namespace orvel::match3::view {

class ViewCellGroupConfig : public ViewConfig {
public:
    struct CellSprites {
        platform::ui::SpritePtr LT, RT, LB, RB;
    };

    void OnInit(View* viewOwner) override;
    // Only the mesh's colour: (1, 1, 1, alpha).
    void SetAlpha(float alpha) override;
    void InitMesh(const std::vector<int2>& poses, int width, int height);
    // The texture of the first sprite found (LT, else LB, else RT, else RB of each entry in order).
    std::string GetTexture() const;
    // Appends one sprite's quad at localPosition, scaled.
    static void FillMesh(platform::ui::Vector2 localPosition, platform::ui::MeshData& mesh,
                         const platform::ui::Sprite& sprite, float scale);

    const platform::ui::MeshData& Mesh() const { return m_Mesh; }

    platform::ui::MeshRenderer* m_MeshRenderer = nullptr;
    std::vector<CellSprites> m_CellSprites;

    // Authored.
    std::string m_MeshRendererPath = ".";
    std::vector<std::array<std::string, 4>> m_CellSpriteKeys; // LT, RT, LB, RB

protected:
    void ResolveReferences() override;

private:
    platform::ui::MeshData m_Mesh;
};

// A cell piece that shows its grade as four corner sprites (entry grade - 1); also the vertical bar of a
// cross-grid piece between two cells.
//   { "type": "ViewCellConfig", "m_LTRenderer": "LT", "m_RTRenderer": "RT", "m_LBRenderer": "LB",
//     "m_RBRenderer": "RB", "m_CellSprites": [ {"LT": "...", "RT": "...", "LB": "...", "RB": "..."} ] }
class ViewCellConfig : public ViewConfig {
public:
    // 1 <= grade <= entries: the entry's four sprites; otherwise an empty piece.
    void SetGrade(EColor color, uint32_t patternId, int32_t grade) override;
    // The bar between two cell centres (world points): placed 0.53 above the first, as high as the gap
    // plus a cell less 0.05.
    void SetCrossPosition(platform::ui::Vector3 fromPos, platform::ui::Vector3 toPos);

    platform::ui::SpriteRenderer* m_LTRenderer = nullptr;
    platform::ui::SpriteRenderer* m_RTRenderer = nullptr;
    platform::ui::SpriteRenderer* m_LBRenderer = nullptr;
    platform::ui::SpriteRenderer* m_RBRenderer = nullptr;
    std::vector<ViewCellGroupConfig::CellSprites> m_CellSprites;

    // Authored.
    std::array<std::string, 4> m_RendererPaths; // LT, RT, LB, RB
    std::vector<std::array<std::string, 4>> m_CellSpriteKeys;

protected:
    void ResolveReferences() override;
};

} // namespace orvel::match3::view
