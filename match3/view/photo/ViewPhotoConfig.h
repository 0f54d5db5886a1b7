#pragma once
// One cell of a photo frame: its part of the photo atlas (11 columns x 9 rows of cells, row 0 at the
// bottom), the border piece and marks of its place in the frame, and where a camera aims to reveal it.
//
// Place classes, with row 0 the bottom row and columns 0 .. width - 1 (the bottom row is tested before the
// top row, the first column before the last, so a frame one cell wide or high takes the bottom and first
// classes): frame sprite (with exactly 8 frames) bottom 5 / 6 / 7, top 0 / 1 / 2, between 3 / none / 4;
// fly values bottom 0 / 1 / 2, between 3 / 4 / 5, top 6 / 7 / 8 (first / other / last column).
//
// Prefab form (child paths; sprite lists as sprite keys, the photos listed from the atlas's top row down):
//   { "type": "ViewPhotoConfig", "m_Photos": ["Match3Photo/Photo_r8_c0", ...], "m_Frames": [8 keys],
//     "m_LT2Marks": [...], "m_LT3Marks": [...], "m_RT4Marks": [...], "m_RT5Marks": [...], "m_RT6Marks": [...],
//     "m_RBMarks": [...], "m_CameraFlyOffsets": [[x, y] x 9], "m_CameraFlyScales": [[x, y] x 9],
//     "m_PhotoRenderer": "Photo", "m_FrameRenderer": "Frame", "m_LTRenderer": "", "m_RTRenderer": "",
//     "m_RBRenderer": "" }

#include "match3/view/views/ViewConfig.h"
#include "platform/ui/widgets/Sprite.h"

#include <string>
#include <vector>

namespace orvel::match3::view {

class ViewPhotoConfig : public ViewConfig {
public:
    static constexpr int kAtlasColumns = 11;
    static constexpr int kAtlasRows = 9;

    static void RegisterType();

    void Init(int startRow, int startCol, int localRow, int localCol, int width, int height);

    // The atlas cell of row `row` (0 at the bottom), column `col`; null past the list.
    platform::ui::SpritePtr GetPhotoSprite(int row, int col) const;
    platform::ui::SpritePtr GetFrameSprite(int localRow, int localCol, int width, int height) const;
    platform::ui::SpritePtr GetLTSprite(int localRow, int localCol, int width, int height) const;
    platform::ui::SpritePtr GetRTSprite(int localRow, int localCol, int width, int height) const;
    platform::ui::SpritePtr GetRBSprite(int localRow, int localCol, int width, int height) const;
    // The value of the cell's place class (zero when the list is short).
    static float2 GetCameraFlyValue(const std::vector<float2>& values, int localRow, int localCol, int width,
                                    int height);
    // The place classes themselves: the frame sprite's index (-1: none) and the fly value's.
    static int FrameIndex(int localRow, int localCol, int width, int height);
    static int FlyValueIndex(int localRow, int localCol, int width, int height);

    std::vector<platform::ui::SpritePtr> m_Photos;
    std::vector<platform::ui::SpritePtr> m_Frames;
    std::vector<platform::ui::SpritePtr> m_LT2Marks, m_LT3Marks, m_RT4Marks, m_RT5Marks, m_RT6Marks, m_RBMarks;
    std::vector<float2> m_CameraFlyOffsets;
    std::vector<float2> m_CameraFlyScales;
    float2 CameraFlyOffset;
    float2 CameraFlyScale;

    platform::ui::SpriteRenderer* m_PhotoRenderer = nullptr;
    platform::ui::SpriteRenderer* m_FrameRenderer = nullptr;
    platform::ui::SpriteRenderer* m_LTRenderer = nullptr;
    platform::ui::SpriteRenderer* m_RTRenderer = nullptr;
    platform::ui::SpriteRenderer* m_RBRenderer = nullptr;

    // Authored keys and paths (kept so that a copied instance resolves its own).
    struct Authored {
        std::vector<std::string> Photos, Frames, LT2, LT3, RT4, RT5, RT6, RB;
    };
    Authored m_Authored;
    std::string m_PhotoRendererPath, m_FrameRendererPath, m_LTRendererPath, m_RTRendererPath, m_RBRendererPath;

protected:
    void ResolveReferences() override;
};

} // namespace orvel::match3::view
