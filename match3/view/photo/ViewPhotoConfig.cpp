/*
 * Dresses one cell of a photo frame according to its place. RegisterType describes how the prefab
 * fills the authored keys and paths, ResolveReferences turns them into sprites and renderers, and
 * Init then picks a sprite for each renderer. Init reads the resolved lists, so it must come after
 * ResolveReferences. A getter returns null where the place has no piece, and Show then disables
 * that renderer, so a cell initialised again keeps nothing of its former place.
 */
#include "match3/view/photo/ViewPhotoConfig.h"

#include "match3/view/views/ViewJson.h"
#include "platform/ui/scene/WorldRenderer.h"

namespace orvel::match3::view {

namespace {

using platform::ui::Json;
using platform::ui::PropertyContext;
using platform::ui::SpritePtr;

// Each key keeps its slot even if it resolves to null, because the place formulas and the size
// checks below count on authored positions.
std::vector<SpritePtr> Resolved(const std::vector<std::string>& keys) {
    std::vector<SpritePtr> sprites;
    sprites.reserve(keys.size());
    for (const std::string& key : keys) {
        sprites.push_back(ResolveSpriteKey(key));
    }
    return sprites;
}

// An empty array is accepted; GetCameraFlyValue then yields zero for every cell.
bool ReadValues(const Json& json, std::vector<float2>& values, PropertyContext& context) {
    if (!json.is_array()) {
        context.Error("a list of [x, y] values");
        return false;
    }
    values.clear();
    for (const Json& item : json) {
        if (!item.is_array() || item.size() != 2 || !item[0].is_number() || !item[1].is_number()) {
            context.Error("a value is [x, y]");
            return false;
        }
        values.push_back({item[0].get<float>(), item[1].get<float>()});
    }
    return true;
}

// Callers rely on the lower bound too: FrameIndex gives -1 for an inner cell, and GetRTSprite goes
// negative left of its marks.
SpritePtr At(const std::vector<SpritePtr>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

void Show(platform::ui::SpriteRenderer* renderer, SpritePtr sprite) {
    if (renderer != nullptr) {
        renderer->SetSprite(sprite);
        renderer->SetEnabled(sprite != nullptr);
    }
}

} // namespace

void ViewPhotoConfig::RegisterType() {
    using C = ViewPhotoConfig;
    auto type = platform::ui::ComponentRegistry::Register<C>("ViewPhotoConfig", "ViewConfig");
    // The member pointer is captured by value because the registered callbacks run after this
    // lambda's parameters are gone. Copy carries the keys, not the sprites.
    const auto list = [&type](const char* name, std::vector<std::string> Authored::*member) {
        type.Custom(name, [member](C& c, const Json& j,
                                   PropertyContext& ctx) { return ReadTextList(j, c.m_Authored.*member, ctx); })
            .Copy([member](const C& from, C& to) { to.m_Authored.*member = from.m_Authored.*member; });
    };
    list("m_Photos", &Authored::Photos);
    list("m_Frames", &Authored::Frames);
    list("m_LT2Marks", &Authored::LT2);
    list("m_LT3Marks", &Authored::LT3);
    list("m_RT4Marks", &Authored::RT4);
    list("m_RT5Marks", &Authored::RT5);
    list("m_RT6Marks", &Authored::RT6);
    list("m_RBMarks", &Authored::RB);
    const auto values = [&type](const char* name, std::vector<float2> C::*member) {
        type.Custom(name, [member](C& c, const Json& j, PropertyContext& ctx) { return ReadValues(j, c.*member, ctx); })
            .Copy([member](const C& from, C& to) { to.*member = from.*member; });
    };
    values("m_CameraFlyOffsets", &C::m_CameraFlyOffsets);
    values("m_CameraFlyScales", &C::m_CameraFlyScales);
    type.Field("m_PhotoRenderer", &C::m_PhotoRendererPath)
        .Field("m_FrameRenderer", &C::m_FrameRendererPath)
        .Field("m_LTRenderer", &C::m_LTRendererPath)
        .Field("m_RTRenderer", &C::m_RTRendererPath)
        .Field("m_RBRenderer", &C::m_RBRendererPath);
}

void ViewPhotoConfig::ResolveReferences() {
    ViewConfig::ResolveReferences();
    m_Photos = Resolved(m_Authored.Photos);
    m_Frames = Resolved(m_Authored.Frames);
    m_LT2Marks = Resolved(m_Authored.LT2);
    m_LT3Marks = Resolved(m_Authored.LT3);
    m_RT4Marks = Resolved(m_Authored.RT4);
    m_RT5Marks = Resolved(m_Authored.RT5);
    m_RT6Marks = Resolved(m_Authored.RT6);
    m_RBMarks = Resolved(m_Authored.RB);
    const auto renderer = [this](const std::string& path, const char* field) {
        // An empty path is a legal way to leave a renderer out: it stays null and Show passes over
        // it.
        return path.empty() ? nullptr : Resolve<platform::ui::SpriteRenderer>(path, field);
    };
    m_PhotoRenderer = renderer(m_PhotoRendererPath, "m_PhotoRenderer");
    m_FrameRenderer = renderer(m_FrameRendererPath, "m_FrameRenderer");
    m_LTRenderer = renderer(m_LTRendererPath, "m_LTRenderer");
    m_RTRenderer = renderer(m_RTRendererPath, "m_RTRenderer");
    m_RBRenderer = renderer(m_RBRendererPath, "m_RBRenderer");
}

void ViewPhotoConfig::Init(int startRow, int startCol, int localRow, int localCol, int width, int height) {
    // Only the photo depends on where the frame starts in the atlas; the other pieces depend on
    // the local place alone. A frame starting at row 2, column 3 gives its local cell (1, 0) the
    // atlas cell (3, 3).
    Show(m_PhotoRenderer, GetPhotoSprite(startRow + localRow, startCol + localCol));
    Show(m_FrameRenderer, GetFrameSprite(localRow, localCol, width, height));
    Show(m_LTRenderer, GetLTSprite(localRow, localCol, width, height));
    Show(m_RTRenderer, GetRTSprite(localRow, localCol, width, height));
    Show(m_RBRenderer, GetRBSprite(localRow, localCol, width, height));
    CameraFlyOffset = GetCameraFlyValue(m_CameraFlyOffsets, localRow, localCol, width, height);
    CameraFlyScale = GetCameraFlyValue(m_CameraFlyScales, localRow, localCol, width, height);
}

SpritePtr ViewPhotoConfig::GetPhotoSprite(int row, int col) const {
    // Rows count from the bottom but the list starts with the top row, so the row is flipped: row
    // 3, column 3 gives (9 - 1 - 3) * 11 + 3 = 58.
    return At(m_Photos, (kAtlasRows - 1 - row) * kAtlasColumns + col);
}

namespace {

// 0, 1, 2 for the first, a middle and the last column (the first column tested first).
int ColumnClass(int localCol, int width) {
    return localCol == 0 ? 0 : localCol == width - 1 ? 2 : 1;
}

} // namespace

// In a frame 4 wide and 3 high, row 1 gives 3, -1, -1, 4 from left to right, and the top right
// corner gives 2.
int ViewPhotoConfig::FrameIndex(int localRow, int localCol, int width, int height) {
    const int column = ColumnClass(localCol, width);
    if (localRow == 0) {
        return 5 + column;
    }
    if (localRow == height - 1) {
        return column;
    }
    return column == 0 ? 3 : column == 2 ? 4 : -1;
}

// Three values per row class, counted from the bottom up, unlike the frame list: the top right
// corner is 8 here. The result is always 0 to 8.
int ViewPhotoConfig::FlyValueIndex(int localRow, int localCol, int width, int height) {
    const int column = ColumnClass(localCol, width);
    if (localRow == 0) {
        return column;
    }
    if (localRow == height - 1) {
        return 6 + column;
    }
    return 3 + column;
}

SpritePtr ViewPhotoConfig::GetFrameSprite(int localRow, int localCol, int width, int height) const {
    if (m_Frames.size() != 8) {
        return nullptr;
    }
    return At(m_Frames, FrameIndex(localRow, localCol, width, height));
}

SpritePtr ViewPhotoConfig::GetLTSprite(int localRow, int localCol, int width, int height) const {
    // In a frame one cell high, row 0 is also height - 1; testing it first keeps such a frame
    // without marks.
    if (localRow == 0 || localRow != height - 1 || width < 2) {
        return nullptr;
    }
    const std::vector<SpritePtr>& marks = width == 2 ? m_LT2Marks : m_LT3Marks;
    if (marks.size() != 2 || localCol > 1) {
        return nullptr;
    }
    return marks[static_cast<size_t>(localCol)];
}

SpritePtr ViewPhotoConfig::GetRTSprite(int localRow, int localCol, int width, int height) const {
    if (localRow == 0 || localRow != height - 1 || width < 4) {
        return nullptr;
    }
    const std::vector<SpritePtr>& marks = width == 4 ? m_RT4Marks : width == 5 ? m_RT5Marks : m_RT6Marks;
    const int n = static_cast<int>(marks.size());
    // Aligns the marks to the right edge, whatever their number. With width 5 and three marks,
    // columns 2, 3 and 4 take marks 0, 1 and 2, while column 1 gives -1 and so null.
    return At(marks, localCol + n - width);
}

SpritePtr ViewPhotoConfig::GetRBSprite(int localRow, int localCol, int width, int height) const {
    if (localRow != 0 || width < 5 || height < 3 || m_RBMarks.size() != 2) {
        return nullptr;
    }
    // The pair stops one short of the corner: at width 6 it sits in columns 3 and 4, and column 5
    // stays bare.
    if (localCol == width - 3) {
        return m_RBMarks[0];
    }
    return localCol == width - 2 ? m_RBMarks[1] : nullptr;
}

float2 ViewPhotoConfig::GetCameraFlyValue(const std::vector<float2>& values, int localRow, int localCol, int width,
                                          int height) {
    const int index = FlyValueIndex(localRow, localCol, width, height);
    // Only the upper bound needs a test, as FlyValueIndex is never negative.
    return index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : float2{};
}

} // namespace orvel::match3::view
