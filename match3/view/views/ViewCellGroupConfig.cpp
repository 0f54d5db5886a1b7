/*
 * Turns lists of authored sprite keys into board graphics in two ways. Reading a prefab stores the
 * keys, and ResolveReferences turns them into sprites, which has to happen before there is
 * anything to draw. The background component then appends quads for tiles and rim pieces to one
 * mesh and hands it to its renderer, while the cell piece swaps the sprites of up to four
 * renderers when its grade changes. Both pick their art by its position in the list, so the order
 * of the entries carries meaning.
 */
#include "match3/view/views/ViewCellGroupConfig.h"

#include "match3/view/core/ViewController.h"
#include "match3/view/views/ViewJson.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace orvel::match3::view {

using platform::ui::Json;
using platform::ui::PropertyContext;
using platform::ui::SpritePtr;
using platform::ui::Vector2;

namespace {

constexpr float kCellSize = ViewController::CellSize;
constexpr int kOddTile = 14;
constexpr int kEvenTile = 15;

// A value that is not a list leaves the old keys alone; a bad entry inside a list stops the
// reading with the entries before it already stored.
bool ReadCellSprites(const Json& json, std::vector<std::array<std::string, 4>>& keys, PropertyContext& context) {
    if (!json.is_array()) {
        context.Error("m_CellSprites is a list of {\"LT\", \"RT\", \"LB\", \"RB\"}");
        return false;
    }
    keys.clear();
    for (const Json& item : json) {
        if (!item.is_object()) {
            context.Error("an m_CellSprites entry is an object");
            return false;
        }
        // A missing corner becomes an empty key and the entry is still added, because skipping it
        // would shift the index of every later entry.
        keys.push_back({item.value("LT", std::string()), item.value("RT", std::string()),
                        item.value("LB", std::string()), item.value("RB", std::string())});
    }
    return true;
}

SpritePtr ResolveKey(const std::string& key) {
    return ResolveSpriteKey(key);
}

std::vector<ViewCellGroupConfig::CellSprites> ResolveCellSprites(const std::vector<std::array<std::string, 4>>& keys) {
    std::vector<ViewCellGroupConfig::CellSprites> sprites;
    sprites.reserve(keys.size());
    for (const auto& entry : keys) {
        // The initialiser follows the declaration order of CellSprites (LT, RT, LB, RB), the same
        // order in which ReadCellSprites stores the keys.
        sprites.push_back({ResolveKey(entry[0]), ResolveKey(entry[1]), ResolveKey(entry[2]), ResolveKey(entry[3])});
    }
    return sprites;
}

void SetSprites(platform::ui::SpriteRenderer* renderer, SpritePtr sprite) {
    if (renderer != nullptr) {
        renderer->SetSprite(std::move(sprite));
    }
}

} // namespace

void RegisterViewCellConfigTypes() {
    platform::ui::ComponentRegistry::Register<ViewCellGroupConfig>("ViewCellGroupConfig", "ViewConfig")
        .Field("m_MeshRenderer", &ViewCellGroupConfig::m_MeshRendererPath)
        .Custom("m_CellSprites", [](ViewCellGroupConfig& c, const Json& j,
                                    PropertyContext& ctx) { return ReadCellSprites(j, c.m_CellSpriteKeys, ctx); })
        .Copy([](const ViewCellGroupConfig& from, ViewCellGroupConfig& to) {
            // The custom field supplies only a reader for the keys, so they are carried to another
            // instance here.
            to.m_CellSpriteKeys = from.m_CellSpriteKeys;
        });
    auto cell = platform::ui::ComponentRegistry::Register<ViewCellConfig>("ViewCellConfig", "ViewConfig");
    // This order must match the one in ViewCellConfig::ResolveReferences, since both index
    // m_RendererPaths by number.
    const char* const corners[] = {"m_LTRenderer", "m_RTRenderer", "m_LBRenderer", "m_RBRenderer"};
    for (int i = 0; i < 4; ++i) {
        cell.Property<std::string>(
            corners[i], [i](const ViewCellConfig& c) { return c.m_RendererPaths[static_cast<size_t>(i)]; },
            [i](ViewCellConfig& c, std::string path) { c.m_RendererPaths[static_cast<size_t>(i)] = std::move(path); });
    }
    cell.Custom("m_CellSprites", [](ViewCellConfig& c, const Json& j,
                                    PropertyContext& ctx) { return ReadCellSprites(j, c.m_CellSpriteKeys, ctx); })
        .Copy([](const ViewCellConfig& from, ViewCellConfig& to) { to.m_CellSpriteKeys = from.m_CellSpriteKeys; });
}

// --- background ---

void ViewCellGroupConfig::ResolveReferences() {
    ViewConfig::ResolveReferences();
    m_MeshRenderer = Resolve<platform::ui::MeshRenderer>(m_MeshRendererPath, "m_MeshRenderer");
    m_CellSprites = ResolveCellSprites(m_CellSpriteKeys);
}

void ViewCellGroupConfig::OnInit(View* viewOwner) {
    ViewOwner = viewOwner;
    // Gives Mesh() a texture before InitMesh has run; it stays empty if no sprite has been
    // resolved yet.
    m_Mesh.texture = GetTexture();
}

// One mesh has one texture, so the sprite found here decides the image for all the quads, and the
// other entries need to lie in that same image. With no sprites the name is empty.
std::string ViewCellGroupConfig::GetTexture() const {
    for (const CellSprites& entry : m_CellSprites) {
        for (const SpritePtr* sprite : {&entry.LT, &entry.LB, &entry.RT, &entry.RB}) {
            if (*sprite != nullptr) {
                return (*sprite)->texture;
            }
        }
    }
    return {};
}

void ViewCellGroupConfig::SetAlpha(float alpha) {
    if (m_MeshRenderer != nullptr) {
        m_MeshRenderer->SetColor({1.0f, 1.0f, 1.0f, alpha});
    }
}

void ViewCellGroupConfig::FillMesh(Vector2 localPosition, platform::ui::MeshData& mesh,
                                   const platform::ui::Sprite& sprite, float scale) {
    const Vector2 pixels = sprite.GetPixelSize();
    const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 100.0f;
    const float width = pixels.x / ppu;
    const float height = pixels.y / ppu;
    // Shifts the quad so that the sprite's pivot lands on localPosition. A 116 pixel wide sprite
    // at 100 pixels per unit with pivot 0.5 is 1.16 wide and starts at -0.58 before scaling.
    const float left = -sprite.pivot.x * width;
    const float bottom = -sprite.pivot.y * height;
    // Image pixels, top-left origin: the sprite's rectangle, or the whole image.
    const auto* ui = platform::ui::UISystem::Current();
    const Vector2 image = ui != nullptr ? ui->GetImageSize(sprite.texture) : Vector2{};
    const bool whole = sprite.rect.width <= 0.0f || sprite.rect.height <= 0.0f;
    // An unknown image size (no UISystem, or zero) falls back to the full 0 to 1 range, which also
    // avoids dividing by zero.
    const float u0 = whole || image.x <= 0.0f ? 0.0f : sprite.rect.x / image.x;
    const float v0 = whole || image.y <= 0.0f ? 0.0f : sprite.rect.y / image.y;
    const float u1 = whole || image.x <= 0.0f ? 1.0f : (sprite.rect.x + sprite.rect.width) / image.x;
    const float v1 = whole || image.y <= 0.0f ? 1.0f : (sprite.rect.y + sprite.rect.height) / image.y;

    // Indices count from the vertices already in the mesh, so quads appended one after another do
    // not refer to each other's corners.
    const int first = static_cast<int>(mesh.vertices.size());
    const Vector2 corners[] = {
        {left, bottom}, {left + width, bottom}, {left + width, bottom + height}, {left, bottom + height}};
    // The corners run upwards from the bottom but image rows run downwards from the top, so the
    // bottom corners take v1 and the top ones v0.
    const Vector2 uvs[] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    for (int i = 0; i < 4; ++i) {
        mesh.vertices.push_back({localPosition.x + corners[i].x * scale, localPosition.y + corners[i].y * scale});
        mesh.uvs.push_back(uvs[i]);
    }
    for (int index : {0, 1, 2, 0, 2, 3}) {
        mesh.indices.push_back(first + index);
    }
}

void ViewCellGroupConfig::InitMesh(const std::vector<int2>& poses, int width, int height) {
    platform::ui::MeshData mesh;
    mesh.texture = GetTexture();
    // Tiles: odd x + y take entry 14, even entry 15.
    for (const int2& pos : poses) {
        // Comparing with zero rather than one keeps negative cells right: for (-1, 0) the
        // remainder is -1, which still counts as odd.
        const int tile = (pos.x + pos.y) % 2 != 0 ? kOddTile : kEvenTile;
        if (tile < static_cast<int>(m_CellSprites.size()) && m_CellSprites[static_cast<size_t>(tile)].LT != nullptr) {
            FillMesh({pos.x * kCellSize, pos.y * kCellSize}, mesh, *m_CellSprites[static_cast<size_t>(tile)].LT, 2.0f);
        }
    }
    // Rim: the lower-left corner point of every cell (i, j), i in 0..width, j in 0..height.
    const auto isCell = [&poses](int x, int y) {
        return std::find(poses.begin(), poses.end(), int2{x, y}) != poses.end();
    };
    // Both loops include their upper bound because a row of n cells has n + 1 corner points;
    // stopping earlier would leave the right and top edges without a rim.
    for (int i = 0; i <= width; ++i) {
        for (int j = 0; j <= height; ++j) {
            // Each of the four cells around the point adds its own bit. For a board of the single
            // cell (0, 0), point (0, 0) gives 2, (1, 0) gives 1, (0, 1) gives 4 and (1, 1) gives
            // 8, so entries 1, 0, 3 and 7 are drawn.
            const int pattern = (isCell(i - 1, j) ? 1 : 0) + (isCell(i, j) ? 2 : 0) + (isCell(i, j - 1) ? 4 : 0) +
                                (isCell(i - 1, j - 1) ? 8 : 0);
            // Pattern 0 lies outside the board and 15 wholly inside it, so neither has an edge.
            // Letting 15 through would also pick entry 14, which is a tile.
            if (pattern == 0 || pattern == 15 || pattern - 1 >= static_cast<int>(m_CellSprites.size())) {
                continue;
            }
            const CellSprites& entry = m_CellSprites[static_cast<size_t>(pattern - 1)];
            // Cells are centred on whole multiples of the cell size, so their lower-left corner is
            // half a cell back on both axes.
            const Vector2 point{(static_cast<float>(i) - 0.5f) * kCellSize, (static_cast<float>(j) - 0.5f) * kCellSize};
            for (const SpritePtr* sprite : {&entry.LT, &entry.LB, &entry.RT, &entry.RB}) {
                if (*sprite != nullptr) {
                    FillMesh(point, mesh, **sprite, 1.0f);
                }
            }
        }
    }
    // The copy for Mesh() has to be taken before the move below empties the local mesh.
    m_Mesh = mesh;
    if (m_MeshRenderer != nullptr) {
        m_MeshRenderer->SetMesh(std::move(mesh));
    }
}

// --- cell pieces ---

void ViewCellConfig::ResolveReferences() {
    ViewConfig::ResolveReferences();
    // Pointers to the four members let one loop fill them by index. A corner with an empty path
    // stays null, and SetSprites then skips it.
    platform::ui::SpriteRenderer** renderers[] = {&m_LTRenderer, &m_RTRenderer, &m_LBRenderer, &m_RBRenderer};
    for (size_t i = 0; i < 4; ++i) {
        *renderers[i] = m_RendererPaths[i].empty()
                            ? nullptr
                            : Resolve<platform::ui::SpriteRenderer>(m_RendererPaths[i], "m_CellSprites renderer");
    }
    m_CellSprites = ResolveCellSprites(m_CellSpriteKeys);
}

// Grades count from 1: with two entries, grade 2 shows entry 1, while grades 0 and 3 clear the
// piece. Clearing matters because the renderers would otherwise go on showing the previous grade.
void ViewCellConfig::SetGrade(EColor, uint32_t, int32_t grade) {
    if (grade >= 1 && grade <= static_cast<int32_t>(m_CellSprites.size())) {
        const ViewCellGroupConfig::CellSprites& entry = m_CellSprites[static_cast<size_t>(grade - 1)];
        SetSprites(m_LTRenderer, entry.LT);
        SetSprites(m_RTRenderer, entry.RT);
        SetSprites(m_LBRenderer, entry.LB);
        SetSprites(m_RBRenderer, entry.RB);
        return;
    }
    SetSprites(m_LTRenderer, nullptr);
    SetSprites(m_RTRenderer, nullptr);
    SetSprites(m_LBRenderer, nullptr);
    SetSprites(m_RBRenderer, nullptr);
}

// The position comes from fromPos alone and the height from the absolute gap, so swapping the
// points moves the bar without resizing it.
void ViewCellConfig::SetCrossPosition(platform::ui::Vector3 fromPos, platform::ui::Vector3 toPos) {
    if (auto* transform = platform::ui::Transform::Of(GetGameObject())) {
        transform->SetPosition({fromPos.x, fromPos.y + 0.53f, 0.0f});
    }
    if (m_LTRenderer != nullptr) {
        const Vector2 size = m_LTRenderer->GetSize();
        // Only the LT renderer serves as the bar, and its width is kept. For neighbours 1.16 apart
        // the height is 1.16 + 1.16 - 0.05 = 2.27.
        m_LTRenderer->SetSize({size.x, std::fabs(toPos.y - fromPos.y) + kCellSize - 0.05f});
    }
}

} // namespace orvel::match3::view
