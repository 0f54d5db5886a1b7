/*
 * Plays animations stored as lists of sprite poses by swapping ready-made meshes into the
 * renderer. ReadBakes fills m_BakeSources from the prefab, and Awake builds one mesh per pose into
 * m_Bakes. Play picks a bake by skin and name; Update then drives Advance, which moves through the
 * frames and reports the end through Event. m_AnimationData points into m_Bakes, so it must be
 * dropped before that list changes. m_TrackIndex is also the mark that a completion is still owed:
 * it goes to -1 just before the report.
 */
#include "match3/view/elements/ViewSpineBakeAnimation.h"

#include "match3/view/views/ViewCellGroupConfig.h"
#include "match3/view/views/ViewJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/WorldRenderer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvel::match3::view {

namespace {

using platform::ui::Json;
using platform::ui::PropertyContext;

// The default skin may be named in more than one way, so two default names match even when their
// text differs.
bool SkinsMatch(std::string_view a, std::string_view b) {
    return (platform::ui::SkeletonData::IsDefaultSkin(a) && platform::ui::SkeletonData::IsDefaultSkin(b)) || a == b;
}

// Anything but an array leaves the old list untouched. A bad item stops the reading with an error,
// and the bakes read before it stay in the list.
bool ReadBakes(const Json& json, std::vector<ViewSpineBakeSource>& bakes, PropertyContext& context) {
    if (!json.is_array()) {
        context.Error("m_Bakes is a list of {\"AnimationName\", \"SkinName\", \"Sprite\", \"Frames\"}");
        return false;
    }
    bakes.clear();
    for (const Json& item : json) {
        const auto frames = item.is_object() ? item.find("Frames") : item.end();
        // The object test comes first, so frames is dereferenced only when it points at a real
        // member.
        if (!item.is_object() || frames == item.end() || !frames->is_array()) {
            context.Error("a bake is an object with a \"Frames\" list");
            return false;
        }
        ViewSpineBakeSource bake;
        bake.AnimationName = item.value("AnimationName", std::string());
        bake.SkinName = item.value("SkinName", std::string());
        bake.Sprite = item.value("Sprite", std::string());
        for (const Json& row : *frames) {
            // The size is tested before the six values are read by index below.
            if (!row.is_array() || row.size() != 6 ||
                !std::all_of(row.begin(), row.end(), [](const Json& v) { return v.is_number(); })) {
                context.Error(
                    fmt::format("bake \"{}\": a frame is [x, y, scaleX, scaleY, degrees, alpha]", bake.AnimationName));
                return false;
            }
            bake.Frames.push_back({row[0].get<float>(), row[1].get<float>(), row[2].get<float>(), row[3].get<float>(),
                                   row[4].get<float>(), row[5].get<float>()});
        }
        bakes.push_back(std::move(bake));
    }
    return true;
}

} // namespace

void RegisterViewSpineBakeAnimationType() {
    platform::ui::ComponentRegistry::Register<ViewSpineBakeAnimation>("ViewSpineBakeAnimation")
        .Custom("m_Bakes", [](ViewSpineBakeAnimation& c, const Json& j,
                              PropertyContext& ctx) { return ReadBakes(j, c.m_BakeSources, ctx); })
        .Copy([](const ViewSpineBakeAnimation& from, ViewSpineBakeAnimation& to) {
            // Only the sources are copied; the meshes are built from them in the copy's own Awake.
            to.m_BakeSources = from.m_BakeSources;
        });
}

void ViewSpineBakeAnimation::Awake() {
    ViewMeshBase::Awake();
    BuildBakes();
}

// Each vertex is scaled, then rotated, then moved. With scale (2, 1), 90 degrees and position (3,
// 4), the vertex (1, 0) becomes (2, 0), then (0, 2), then (3, 6). The pose's alpha goes into white
// vertex colours, apart from the renderer colour that SetColor and SetAlpha change.
platform::ui::MeshData ViewSpineBakeAnimation::PoseMesh(const platform::ui::Sprite& sprite,
                                                        const ViewSpineBakePose& pose) {
    platform::ui::MeshData mesh;
    mesh.texture = sprite.texture;
    ViewCellGroupConfig::FillMesh({}, mesh, sprite, 1.0f);
    const float radians = pose.Degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    for (platform::ui::Vector2& v : mesh.vertices) {
        const float x = v.x * pose.ScaleX;
        const float y = v.y * pose.ScaleY;
        v = {pose.X + x * c - y * s, pose.Y + x * s + y * c};
    }
    mesh.colors.assign(mesh.vertices.size(), platform::ui::Color{1.0f, 1.0f, 1.0f, pose.Alpha});
    return mesh;
}

void ViewSpineBakeAnimation::BuildBakes() {
    if (m_BakeSources.empty()) {
        return;
    }
    // Clearing m_Bakes destroys the bake this pointer may refer to.
    m_AnimationData = nullptr;
    m_Bakes.clear();
    m_Bakes.reserve(m_BakeSources.size());
    for (const ViewSpineBakeSource& source : m_BakeSources) {
        ViewSpineBake bake{source.AnimationName, source.SkinName, {}};
        const platform::ui::SpritePtr sprite = ResolveSpriteKey(source.Sprite);
        bake.Meshs.reserve(source.Frames.size());
        for (const ViewSpineBakePose& pose : source.Frames) {
            // Without a sprite each pose still gets an empty mesh, so the bake keeps its frame
            // count and completes at the same time.
            bake.Meshs.push_back(sprite != nullptr ? PoseMesh(*sprite, pose) : platform::ui::MeshData());
        }
        m_Bakes.push_back(std::move(bake));
    }
}

void ViewSpineBakeAnimation::Update() {
    Advance(static_cast<float>(GetTime().DeltaTime()));
}

// With duplicates the first match wins. The result points into m_Bakes and holds only until the
// next BuildBakes.
const ViewSpineBake* ViewSpineBakeAnimation::Find(std::string_view skin, std::string_view name) const {
    for (const ViewSpineBake& bake : m_Bakes) {
        if (bake.AnimationName == name && SkinsMatch(bake.SkinName, skin)) {
            return &bake;
        }
    }
    return nullptr;
}

void ViewSpineBakeAnimation::Show(const ViewSpineBake& bake, int index) {
    // Stored even when nothing can be drawn, so Advance still sees the frames move on and reaches
    // the end without a renderer.
    m_MeshIndex = index;
    if (m_MeshRenderer != nullptr && index >= 0 && index < static_cast<int>(bake.Meshs.size())) {
        m_MeshRenderer->SetMesh(bake.Meshs[static_cast<size_t>(index)]);
    }
}

bool ViewSpineBakeAnimation::Play(int trackIndex, std::string_view skin, std::string_view name, bool loop) {
    if (m_AnimationData != nullptr && m_TrackIndex == 0) {
        // An interrupted start or destroy animation still completes.
        const ViewSpineBake* interrupted = m_AnimationData;
        const bool interruptedLoop = m_Loop;
        // Both fields are cleared before the event, so a listener that calls Play finds nothing to
        // interrupt and the same completion is not reported twice.
        m_TrackIndex = -1;
        m_AnimationData = nullptr;
        if (Event != nullptr) {
            Event->OnComplete(0, interrupted->AnimationName, interruptedLoop);
        }
    }
    Stop();
    // By now the previous animation has been ended, so an unknown name returns false with nothing
    // playing.
    const ViewSpineBake* bake = Find(skin, name);
    if (bake == nullptr) {
        return false;
    }
    m_AnimationData = bake;
    m_TrackIndex = trackIndex;
    m_Loop = loop;
    m_Time = 0.0f;
    Show(*bake, 0);
    return true;
}

void ViewSpineBakeAnimation::Hide() {
    Stop();
    // The empty mesh is set only when there is something to remove, so repeated calls cost no
    // further mesh change.
    if (m_MeshRenderer != nullptr && !m_MeshRenderer->GetMesh().vertices.empty()) {
        m_MeshRenderer->SetMesh({});
    }
}

void ViewSpineBakeAnimation::SetRandomDelayAnimation(float random01) {
    if (m_AnimationData != nullptr) {
        // Moves the clock to a share of the bake's length: 0.5 with 30 frames gives the time of 15
        // frames. The picture follows at the next Advance.
        m_Time = random01 * static_cast<float>(m_AnimationData->Meshs.size()) / FramesPerSecond;
    }
}

void ViewSpineBakeAnimation::Sample(std::string_view skin, std::string_view name) {
    // An unknown name leaves the running animation alone; a known one ends it and holds its first
    // frame.
    if (const ViewSpineBake* bake = Find(skin, name)) {
        Stop();
        Show(*bake, 0);
    }
}

void ViewSpineBakeAnimation::Advance(float deltaTime) {
    const ViewSpineBake* bake = m_AnimationData;
    if (bake == nullptr || bake->Meshs.empty()) {
        return;
    }
    m_Time += deltaTime;
    const int last = static_cast<int>(bake->Meshs.size()) - 1;
    // Rounding up leaves frame 0 as soon as time passes: 0.2 frames shows frame 1, and 1.2 shows
    // frame 2. The limit absorbs a long step, so with 10 frames a value of 12.3 shows frame 9.
    const int index = std::min(static_cast<int>(std::ceil(m_Time * FramesPerSecond)), last);
    if (index == m_MeshIndex) {
        return;
    }
    Show(*bake, index);
    if (index != last) {
        return;
    }
    if (m_TrackIndex >= 0) {
        const int track = m_TrackIndex;
        // Cleared before the event so that a Play call from the listener does not report this
        // animation as interrupted. A loop therefore reports its first round only, as later rounds
        // find -1 here.
        m_TrackIndex = -1;
        if (Event != nullptr) {
            Event->OnComplete(track, bake->AnimationName, m_Loop);
        }
    }
    if (m_AnimationData != bake) {
        return; // the listener started another animation
    }
    if (m_Loop) {
        m_Time = 0.0f;
    } else {
        Stop();
    }
}

void ViewSpineBakeAnimation::SetColor(platform::ui::Color color) {
    if (m_MeshRenderer != nullptr) {
        m_MeshRenderer->SetColor(color);
    }
}

void ViewSpineBakeAnimation::SetAlpha(float alpha) {
    if (m_MeshRenderer != nullptr) {
        // The colour is read back first so that only its alpha changes and the tint from SetColor
        // stays.
        platform::ui::Color color = m_MeshRenderer->GetColor();
        color.a = alpha;
        m_MeshRenderer->SetColor(color);
    }
}

} // namespace orvel::match3::view
