#pragma once
// A border that looks continuous across neighbouring cells holding the same chip: each of the cell's four
// corner quarters shows the corner sprite of the 2 x 2 block around that corner point, chosen by which of
// the block's cells hold the chip (the container answers), and every shared corner point is drawn by one
// cell only. The configuration listens on its container and redraws on its change notices.
//
// Prefab form (beside the ViewAnimatorConfig fields; the renderers are child paths):
//   { "type": "View9GridConfig", "m_LTRenderer": "LT", "m_RTRenderer": "RT", "m_LBRenderer": "LB",
//     "m_RBRenderer": "RB", "m_Sprites": ["Match3Chips/Bow_p1", ... 15 keys for the patterns 1 to 15] }
// Pattern of the block whose top-left cell is (x, y): 1 for (x, y), 2 for (x+1, y), 4 for (x+1, y-1),
// 8 for (x, y-1); pattern n shows entry n - 1, pattern 0 (or a short list) nothing.

#include "match3/view/views/View9Grid.h"
#include "match3/view/views/ViewAnimatorConfig.h"

#include <array>
#include <string>
#include <vector>

namespace orvel::match3::view {

class View9GridConfig;

class IView9GridPosProvider {
public:
    virtual ~IView9GridPosProvider() = default;
    virtual int2 GetPos(const View9GridConfig& view9GridConfig) const = 0;
};

class View9GridConfig : public ViewAnimatorConfig, public IView9GridListener {
public:
    enum ECorner : int { LT = 0, RT = 1, LB = 2, RB = 3 };

    // The pattern of the block whose top-left cell is `pos`.
    static int BlockPattern(const IView9GridContainer& container, uint32_t chipId, int2 pos);
    // The pattern each corner of the cell at `pos` draws (LT, RT, LB, RB); 0 where another cell draws it
    // or the block is empty.
    static std::array<int, 4> CornerPatterns(const IView9GridContainer& container, uint32_t chipId, int2 pos);

    void Recycle() override;
    void OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) override;
    void OnInitChipInfo() override;
    void OnChanged() override;

    // Shows the patterns' sprites on the four corners.
    void SetCorners(const std::array<int, 4>& patterns);
    // The sprite of pattern n (entry n - 1), null outside the list.
    platform::ui::SpritePtr PatternSprite(int pattern) const;

    std::array<platform::ui::SpriteRenderer*, 4> m_Corners{}; // LT, RT, LB, RB
    std::vector<platform::ui::SpritePtr> m_Sprites;
    uint32_t m_ChipId = 0;
    IView9GridPosProvider* View9GridPosProvider = nullptr;

    // Authored.
    std::array<std::string, 4> m_CornerPaths;
    std::vector<std::string> m_SpriteKeys;

protected:
    void ResolveReferences() override;

private:
    IView9GridContainer* Container() const;
    bool m_Registered = false;
};

// The bow: a nine-grid border with nothing added.
class ViewBowConfig final : public View9GridConfig {};

} // namespace orvel::match3::view
