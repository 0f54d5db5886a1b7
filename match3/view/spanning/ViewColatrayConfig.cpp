/*
 * Builds a tray from a list of cells by copying two templates, then lets its colas leave singly or
 * bursts the whole. InitChipInfos needs resolved references and the list sizes taken in Awake; it
 * places everything relative to the first cell. The copies' renderers are appended to the lists
 * inherited from the base class, so the tray's alpha reaches them too, and ClearCopies cuts those
 * lists back to their authored length. m_Copies holds every copied object until then, while
 * m_Colas holds just the colas still on the tray, by chip key.
 */
#include "match3/view/spanning/ViewColatrayConfig.h"

#include "match3/view/effects/EffectSpawner.h"
#include "match3/view/spawn/ViewSpawner.h"
#include "match3/view/views/View.h"
#include "match3/view/views/ViewChip.h"
#include "match3/view/views/ViewJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace orvel::match3::view {

using platform::ui::Json;
using platform::ui::PropertyContext;
using platform::ui::SpriteRenderer;
using platform::ui::Vector3;

namespace {

// The distance between the centres of neighbouring cells; it turns cell offsets into positions.
constexpr float kCell = 1.16f;

Vector3 WorldPosition(const platform::GameObject* object) {
    const platform::ui::Transform* transform = platform::ui::Transform::Of(object);
    return transform != nullptr ? transform->GetPosition() : Vector3();
}

// A copy of `original` under its parent, switched on and moved to `local`.
platform::GameObject* CopyAt(const platform::GameObject& original, Vector3 local) {
    // The copy shares the template's parent, so `local` is measured in the same space as the
    // template's own position.
    platform::GameObject* copy = platform::ui::Instantiate(original, original.GetParent());
    if (copy == nullptr) {
        return nullptr;
    }
    copy->SetActive(true);
    if (auto* transform = platform::ui::Transform::Of(copy)) {
        transform->SetLocalPosition(local);
    }
    return copy;
}

} // namespace

void RegisterViewColatrayConfigType() {
    using C = ViewColatrayConfig;
    platform::ui::ComponentRegistry::Register<C>("ViewColatrayConfig", "ViewAnimatorConfig")
        .Custom("m_Sprites",
                [](C& c, const Json& j, PropertyContext& ctx) { return ReadTextList(j, c.m_SpriteKeys, ctx); })
        .Copy([](const C& from, C& to) { to.m_SpriteKeys = from.m_SpriteKeys; })
        .Field("m_ColaTemplate", &C::m_ColaTemplatePath)
        .Custom(
            "m_ColatrayTemplates",
            [](C& c, const Json& j, PropertyContext& ctx) { return ReadTextList(j, c.m_ColatrayTemplatePaths, ctx); })
        .Copy([](const C& from, C& to) { to.m_ColatrayTemplatePaths = from.m_ColatrayTemplatePaths; })
        .Field("m_Alpha", &C::m_Alpha)
        .Field("m_ColaAsset", &C::m_ColaAsset)
        .Field("m_Balloon1", &C::m_Balloon1Key)
        .Field("m_Balloon2", &C::m_Balloon2Key);
}

bool ViewColatrayConfig::Exist(const std::vector<ChipInfo>& chipInfos, int2 pos) {
    return std::any_of(chipInfos.begin(), chipInfos.end(), [&](const ChipInfo& info) { return info.Pos == pos; });
}

// For each corner point the four cells that meet there are tested and their weights added. A
// single cell at (0, 0) gives four pieces in this order: (0, 0) with pattern 2, (0, 1) with 4, (1,
// 0) with 1 and (1, 1) with 8. A point inside a 2 x 2 block has all four neighbours and gets 1 + 2
// + 4 + 8 = 15, so filled inner points are returned as well.
std::vector<ViewColatrayConfig::FramePiece> ViewColatrayConfig::FramePieces(const std::vector<ChipInfo>& chipInfos) {
    std::vector<FramePiece> pieces;
    if (chipInfos.empty()) {
        return pieces;
    }
    int2 low = chipInfos.front().Pos;
    int2 high = low;
    for (const ChipInfo& info : chipInfos) {
        low = {std::min(low.x, info.Pos.x), std::min(low.y, info.Pos.y)};
        high = {std::max(high.x, info.Pos.x), std::max(high.y, info.Pos.y)};
    }
    // Both loops run one past the highest cell, because the right and upper corners of cell (x, y)
    // are the points at x + 1 and y + 1.
    for (int x = low.x; x <= high.x + 1; ++x) {
        for (int y = low.y; y <= high.y + 1; ++y) {
            const int pattern = (Exist(chipInfos, {x - 1, y}) ? 1 : 0) + (Exist(chipInfos, {x, y}) ? 2 : 0) +
                                (Exist(chipInfos, {x, y - 1}) ? 4 : 0) + (Exist(chipInfos, {x - 1, y - 1}) ? 8 : 0);
            if (pattern >= 1) {
                pieces.push_back({{x, y}, pattern});
            }
        }
    }
    return pieces;
}

void ViewColatrayConfig::ResolveReferences() {
    ViewAnimatorConfig::ResolveReferences();
    m_Sprites.clear();
    for (const std::string& key : m_SpriteKeys) {
        // The result is stored whatever the lookup returns, so that sprite p - 1 still belongs to
        // pattern p. Frame templates below are different: one that doesn't resolve is left out.
        m_Sprites.push_back(ResolveSpriteKey(key));
    }
    m_ColaTemplate = m_ColaTemplatePath.empty() ? nullptr : Resolve<ViewConfig>(m_ColaTemplatePath, "m_ColaTemplate");
    m_ColatrayTemplates.clear();
    for (const std::string& path : m_ColatrayTemplatePaths) {
        if (auto* renderer = Resolve<SpriteRenderer>(path, "m_ColatrayTemplates")) {
            m_ColatrayTemplates.push_back(renderer);
        }
    }
    m_Balloon1 = ResolveSpriteKey(m_Balloon1Key);
    m_Balloon2 = ResolveSpriteKey(m_Balloon2Key);
}

void ViewColatrayConfig::Awake() {
    ViewAnimatorConfig::Awake();
    // These sizes mark where the authored entries end. They must be taken before the first build
    // appends anything, as ClearCopies treats whatever lies beyond them as copies.
    m_AuthoredSpriteRenderers = m_SpriteRenderers.size();
    m_AuthoredParticles = m_ParticleSystemRenderers.size();
    m_AuthoredParticlePositions = m_ParticleSystemLocalPositions.size();
}

void ViewColatrayConfig::OnInit(View* viewOwner) {
    ViewOwner = viewOwner;
    // The templates serve only as sources to copy from, so they are hidden here; CopyAt switches
    // each copy on.
    for (SpriteRenderer* frame : m_ColatrayTemplates) {
        frame->GetGameObject()->SetActive(false);
    }
    if (m_ColaTemplate != nullptr) {
        m_ColaTemplate->GetGameObject()->SetActive(false);
    }
}

void ViewColatrayConfig::Recycle() {
    // The copies go first, so the base class finds only authored renderers in its lists.
    ClearCopies();
    ViewAnimatorConfig::Recycle();
}

void ViewColatrayConfig::OnDidApplyAnimationProperties() {
    for (SpriteRenderer* renderer : m_SpriteRenderers) {
        platform::ui::Color color = renderer->GetColor();
        // Only alpha is replaced and each renderer keeps its own colour. Renderers of colas and
        // frame pieces are in this list too, so they fade with the tray.
        color.a = m_Alpha;
        renderer->SetColor(color);
    }
}

void ViewColatrayConfig::ClearCopies() {
    for (platform::GameObject* copy : m_Copies) {
        // Switching the copy off hides it at once, whenever the destruction itself takes effect.
        copy->SetActive(false);
        platform::Destroy(copy);
    }
    m_Copies.clear();
    m_Colas.clear();
    m_FrameRenderers.clear();
    // Cutting the tail is enough because copies are only ever appended. The min keeps resize from
    // growing a list that has become shorter, which would add null entries. The lists hold raw
    // pointers, so entries of destroyed copies must not stay behind.
    m_SpriteRenderers.resize(std::min(m_SpriteRenderers.size(), m_AuthoredSpriteRenderers));
    m_ParticleSystemRenderers.resize(std::min(m_ParticleSystemRenderers.size(), m_AuthoredParticles));
    m_ParticleSystemLocalPositions.resize(std::min(m_ParticleSystemLocalPositions.size(), m_AuthoredParticlePositions));
}

void ViewColatrayConfig::AddCola(const ChipInfo& info, int2 anchor, const std::vector<ChipInfo>& chipInfos) {
    // The offset counts cells from the anchor: with the anchor at (3, 2), a cola at (4, 1) is
    // placed at (1.16, -1.16).
    platform::GameObject* copy =
        CopyAt(*m_ColaTemplate->GetGameObject(), {static_cast<float>(info.Pos.x - anchor.x) * kCell,
                                                  static_cast<float>(info.Pos.y - anchor.y) * kCell, 0.0f});
    auto* cola = copy != nullptr ? copy->GetComponent<ViewConfig>() : nullptr;
    if (cola == nullptr) {
        return;
    }
    m_Copies.push_back(copy);
    cola->m_ViewSpawner = m_ViewSpawner;
    cola->m_EffectSpawner = m_EffectSpawner;
    // m_Colas only points at the cola; removing an entry later leaves its object in m_Copies until
    // the next clearing.
    m_Colas[info.Key] = cola;
    // The tray's colour, alpha and particle hiding reach every cola.
    m_SpriteRenderers.insert(m_SpriteRenderers.end(), cola->m_SpriteRenderers.begin(), cola->m_SpriteRenderers.end());
    m_ParticleSystemRenderers.insert(m_ParticleSystemRenderers.end(), cola->m_ParticleSystemRenderers.begin(),
                                     cola->m_ParticleSystemRenderers.end());
    m_ParticleSystemLocalPositions.insert(m_ParticleSystemLocalPositions.end(),
                                          cola->m_ParticleSystemLocalPositions.begin(),
                                          cola->m_ParticleSystemLocalPositions.end());
    // A cola with another below it holds its balloon over that one; the lowest lets it float.
    const bool above = Exist(chipInfos, {info.Pos.x, info.Pos.y - 1});
    for (SpriteRenderer* renderer : cola->m_SpriteRenderers) {
        // Compared by name: the copy's sprite and the tray's key resolve to separate sprite objects.
        const platform::ui::SpritePtr& sprite = renderer->GetSprite();
        const auto same = [&](const platform::ui::SpritePtr& balloon) {
            return balloon != nullptr && (sprite == balloon || sprite->name == balloon->name);
        };
        // Either balloon may be authored on the template, so both are accepted and replaced by the
        // one that fits. For cells (0, 0) and (0, 1) the upper cola gets m_Balloon1 and the lower
        // one m_Balloon2. The loop stops at the first balloon found.
        if (sprite != nullptr && (same(m_Balloon1) || same(m_Balloon2))) {
            renderer->SetSprite(above ? m_Balloon1 : m_Balloon2);
            break;
        }
    }
}

void ViewColatrayConfig::InitChipInfos(const std::vector<ChipInfo>& chipInfos) {
    // An empty list leaves the previous build as it is, and the anchor below can rely on a first
    // element.
    if (chipInfos.empty()) {
        return;
    }
    ClearCopies();
    m_Positions.clear();
    const int2 anchor = chipInfos.front().Pos;
    for (const ChipInfo& info : chipInfos) {
        m_Positions.push_back(info.Pos);
        if (m_ColaTemplate != nullptr) {
            AddCola(info, anchor, chipInfos);
        }
    }
    if (m_ColatrayTemplates.empty()) {
        return;
    }
    const platform::GameObject& frame = *m_ColatrayTemplates.front()->GetGameObject();
    for (const FramePiece& piece : FramePieces(chipInfos)) {
        // Patterns beyond the authored sprites draw nothing. Since patterns start at 1, the index
        // used below can't be negative either.
        if (piece.Pattern > static_cast<int>(m_Sprites.size())) {
            continue;
        }
        // Colas are centred on their cells while a point is the lower-left corner of its cell,
        // hence the half cell: the anchor's own point lies at (-0.58, -0.58).
        platform::GameObject* copy =
            CopyAt(frame, {(static_cast<float>(piece.Point.x - anchor.x) - 0.5f) * kCell,
                           (static_cast<float>(piece.Point.y - anchor.y) - 0.5f) * kCell, 0.0f});
        auto* renderer = copy != nullptr ? copy->GetComponent<SpriteRenderer>() : nullptr;
        if (renderer == nullptr) {
            continue;
        }
        m_Copies.push_back(copy);
        renderer->SetSprite(m_Sprites[static_cast<size_t>(piece.Pattern - 1)]);
        m_FrameRenderers.push_back(renderer);
        m_SpriteRenderers.push_back(renderer);
    }
}

void ViewColatrayConfig::OnColaMinusGrade(int32_t chipKey) {
    if (const auto it = m_Colas.find(chipKey); it != m_Colas.end()) {
        ViewConfig* cola = it->second;
        // Taken out before OnClick runs below, so the leaving cola doesn't shake with the rest. An
        // unknown key removes nothing, but the tray still shakes.
        m_Colas.erase(it);
        cola->OnMinusGrade(config::EColor_None, 0, 0, -1);
        cola->GetGameObject()->SetActive(false);
    }
    OnClick();
}

void ViewColatrayConfig::OnClick() {
    for (const auto& [key, cola] : m_Colas) {
        cola->OnClick(config::EColor_None, 0);
    }
    ViewAnimatorConfig::OnClick(config::EColor_None, 0);
}

void ViewColatrayConfig::OnDestroyed() {
    const ViewAnimatorGrade* grade = TryGetGradeConfig(0, config::EColor_None);
    const std::string effect = grade != nullptr ? grade->DestroyEffect : std::string();
    const Vector3 at = WorldPosition(GetGameObject());
    // Effect name, place, cells and spawner are copied before the base call, so the loop
    // afterwards doesn't depend on the state that call leaves the tray in.
    const std::vector<int2> positions = m_Positions;
    EffectSpawner* effects = m_EffectSpawner;
    // The first cell's effect comes with the grade's destroy.
    ViewAnimatorConfig::OnMinusGrade(config::EColor_None, 0, 0, -1);
    if (effect.empty() || effects == nullptr) {
        return;
    }
    // Starts at 1 because the first cell is already served. With cells (2, 2) and (3, 2), the
    // second effect appears 1.16 to the right of the tray's position.
    for (size_t i = 1; i < positions.size(); ++i) {
        const Vector3 cell{at.x + static_cast<float>(positions[i].x - positions[0].x) * kCell,
                           at.y + static_cast<float>(positions[i].y - positions[0].y) * kCell, at.z};
        effects->DelaySpawn(effect, cell, 0.0f, config::EColor_None, -1);
    }
}

bool ViewColatrayConfig::OnColaCollect(int32_t chipKey, int32_t prevGrade, int32_t currGrade,
                                       const FlyGoalParam& flyParam, IFlyGoalAction* flyAction) {
    const auto it = m_Colas.find(chipKey);
    if (it == m_Colas.end()) {
        return false;
    }
    ViewConfig* cola = it->second;
    // Erasing the key makes a second collect of the same cola return false. The result says only
    // that the cola was on the tray: it is true even without a spawner or when the flying view
    // fails to spawn.
    m_Colas.erase(it);
    cola->GetGameObject()->SetActive(false);
    if (m_ViewSpawner == nullptr) {
        return true;
    }
    Handle<ViewChip> flying = m_ViewSpawner->SpawnViewByReference<ViewChip>(m_ColaAsset);
    if (flying.IsVaild()) {
        flying.Item->SetSortingOrder(10001);
        // The cola is switched off but not destroyed, since m_Copies still holds it, so its
        // position can still be read as the start of the flight.
        flying.Item->SetPosition(WorldPosition(cola->GetGameObject()));
        flying.Item->OnCollect(prevGrade, currGrade, flyParam, flyAction);
    }
    return true;
}

} // namespace orvel::match3::view
