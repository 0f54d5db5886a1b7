// Registers the platform's own component types and their prefab properties (see ComponentRegistry.h).

#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/BoneFollowerGraphic.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/animation/TimelinePlayer.h"
#include "platform/ui/animation/TweenAnimation.h"
#include "platform/ui/effects/ParticleSystem.h"
#include "platform/ui/effects/ScratchSurface.h"
#include "platform/ui/effects/SortingGroup.h"
#include "platform/ui/effects/TrailRenderer.h"
#include "platform/ui/effects/WorldText.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/media/VideoPlayer.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/scene/SpriteMask.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/MeshGraphic.h"
#include "platform/ui/widgets/RecycledListView.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace orvel::platform::ui {
namespace {

using Names = std::vector<std::pair<std::string, int64_t>>;

const Names kTextAnchor = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                           {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                           {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};

// Parsed assets by address, reused while their bytes stay the same.
template <class T> class AssetCache {
public:
    std::shared_ptr<const T> Get(std::string_view address, const std::string& bytes) {
        const auto it = m_entries.find(address);
        if (it != m_entries.end() && it->second.first == bytes) {
            return it->second.second;
        }
        return nullptr;
    }
    void Put(std::string_view address, std::string bytes, std::shared_ptr<const T> value) {
        m_entries[std::string(address)] = {std::move(bytes), std::move(value)};
    }

private:
    std::map<std::string, std::pair<std::string, std::shared_ptr<const T>>, std::less<>> m_entries;
};

// A material: {"name": "HueSaturationContrast", "floats": {"_Hue": 90}}, or only the name; a property bag may
// add "vectors": {"_ShaHiLimits": [0, 0.3, 0.66, 1]}, "colors": {"_Main_color": "#FFFFFF"} and "textures":
// {"_Main_tex": {"texture": "UI/Mask", "scale": [1, 1], "offset": [0, 0]}}.
bool ReadMaterial(Material& out, const Json& j, PropertyContext& ctx) {
    Material material;
    if (j.is_string()) {
        material.name = j.get<std::string>();
        out = std::move(material);
        return true;
    }
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        ctx.Error("material: expected a name or {\"name\": ..., \"floats\": {...}}");
        return false;
    }
    material.name = j["name"].get<std::string>();
    for (const char* group : {"floats", "vectors", "colors", "textures"}) {
        if (j.contains(group) && !j[group].is_object()) {
            ctx.Error(fmt::format("material: \"{}\" must be an object", group));
            return false;
        }
    }
    if (j.contains("floats")) {
        for (const auto& [name, value] : j["floats"].items()) {
            if (value.is_number()) {
                material.floats.emplace_back(name, value.get<float>());
            }
        }
    }
    if (j.contains("vectors")) {
        for (const auto& [name, value] : j["vectors"].items()) {
            const bool four = value.is_array() && value.size() == 4 &&
                              std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); });
            if (!four) {
                ctx.Error(fmt::format("material: vector {} must be four numbers", name));
                return false;
            }
            material.vectors.emplace_back(name, Vector4{value[0].get<float>(), value[1].get<float>(),
                                                        value[2].get<float>(), value[3].get<float>()});
        }
    }
    PropertyInfo colorProperty;
    colorProperty.kind = PropertyKind::Color;
    PropertyInfo vectorProperty;
    vectorProperty.kind = PropertyKind::Vector2;
    const auto read = [&](const PropertyInfo& kind, const Json& value, std::string_view what, PropertyValue& out) {
        std::string error;
        if (!PropertyValueFromJson(kind, value, out, error)) {
            ctx.Error(fmt::format("material: {}: {}", what, error));
            return false;
        }
        return true;
    };
    if (j.contains("colors")) {
        for (const auto& [name, value] : j["colors"].items()) {
            PropertyValue v;
            if (!read(colorProperty, value, name, v)) {
                return false;
            }
            material.colors.emplace_back(name, std::get<Color>(v));
        }
    }
    if (j.contains("textures")) {
        for (const auto& [name, value] : j["textures"].items()) {
            if (!value.is_object()) {
                ctx.Error(fmt::format("material: texture {} must be an object", name));
                return false;
            }
            MaterialTexture texture;
            texture.texture = value.value("texture", std::string());
            PropertyValue v;
            if (value.contains("scale")) {
                if (!read(vectorProperty, value["scale"], name, v)) {
                    return false;
                }
                texture.scale = std::get<Vector2>(v);
            }
            if (value.contains("offset")) {
                if (!read(vectorProperty, value["offset"], name, v)) {
                    return false;
                }
                texture.offset = std::get<Vector2>(v);
            }
            material.textures.emplace_back(name, std::move(texture));
        }
    }
    out = std::move(material);
    return true;
}

Json MaterialToJson(const Material& m) {

    Json floats = Json::object();
    for (const auto& [name, value] : m.floats) {
        floats[name] = value;
    }
    Json vectors = Json::object();
    for (const auto& [name, v] : m.vectors) {
        vectors[name] = Json::array({v.x, v.y, v.z, v.w});
    }
    Json colors = Json::object();
    for (const auto& [name, c] : m.colors) {
        colors[name] = Json::array({c.r, c.g, c.b, c.a});
    }
    Json textures = Json::object();
    for (const auto& [name, t] : m.textures) {
        textures[name] = Json{{"texture", t.texture},
                              {"scale", Json::array({t.scale.x, t.scale.y})},
                              {"offset", Json::array({t.offset.x, t.offset.y})}};
    }
    return Json{{"name", m.name}, {"floats", floats}, {"vectors", vectors}, {"colors", colors}, {"textures", textures}};
}

AssetCache<AnimationClip>& ClipCache() {
    static AssetCache<AnimationClip> cache;
    return cache;
}
AssetCache<AnimatorController>& ControllerCache() {
    static AssetCache<AnimatorController> cache;
    return cache;
}
AssetCache<SkeletonData>& SkeletonCache() {
    static AssetCache<SkeletonData> cache;
    return cache;
}

// A JSON document from an asset address (parse errors reported through the context).
std::optional<Json> LoadJson(PropertyContext& ctx, std::string_view address, std::string& bytes) {
    std::optional<std::string> loaded = ctx.LoadAsset(address);
    if (!loaded) {
        return std::nullopt;
    }
    bytes = std::move(*loaded);
    Json json = Json::parse(bytes, nullptr, false);
    if (json.is_discarded()) {
        ctx.Error(fmt::format("asset '{}' is not valid JSON", address));
        return std::nullopt;
    }
    return json;
}

AnimationClipPtr LoadClip(PropertyContext& ctx, std::string_view address, std::string& error) {
    std::string bytes;
    std::optional<Json> json = LoadJson(ctx, address, bytes);
    if (!json) {
        error = fmt::format("clip asset '{}' could not be loaded", address);
        return nullptr;
    }
    if (AnimationClipPtr cached = ClipCache().Get(address, bytes)) {
        return cached;
    }
    auto clip = AnimationClip::FromJson(*json, error);
    if (clip && clip->name.empty()) {
        const size_t slash = address.find_last_of('/');
        clip->name = std::string(slash == std::string_view::npos ? address : address.substr(slash + 1));
    }
    if (clip) {
        ClipCache().Put(address, std::move(bytes), clip);
    }
    return clip;
}

bool ReadController(Animator& animator, const Json& json, PropertyContext& ctx) {
    const AnimatorController::ClipLoader loader = [&ctx](std::string_view address, std::string& error) {
        return LoadClip(ctx, address, error);
    };
    std::string error;
    if (json.is_object()) {
        auto controller = AnimatorController::FromJson(json, loader, error);
        if (!controller) {
            ctx.Error(error);
            return false;
        }
        animator.SetController(std::move(controller));
        return true;
    }
    if (!json.is_string()) {
        ctx.Error("controller: expected an asset address or an inline controller");
        return false;
    }
    const std::string address = json.get<std::string>();
    std::string bytes;
    std::optional<Json> document = LoadJson(ctx, address, bytes);
    if (!document) {
        return false;
    }
    if (AnimatorControllerPtr cached = ControllerCache().Get(address, bytes)) {
        animator.SetController(cached);
        return true;
    }
    auto controller = AnimatorController::FromJson(*document, loader, error);
    if (!controller) {
        ctx.Error(fmt::format("controller '{}': {}", address, error));
        return false;
    }
    ControllerCache().Put(address, std::move(bytes), controller);
    animator.SetController(std::move(controller));
    return true;
}

SkeletonDataPtr ReadSkeleton(const Json& json, PropertyContext& ctx) {
    std::string error;
    if (json.is_object()) {
        auto data = SkeletonData::FromJson(json, error);
        if (!data) {
            ctx.Error(error);
        }
        return data;
    }
    if (!json.is_string()) {
        ctx.Error("skeletonDataAsset: expected an asset address or inline skeleton data");
        return nullptr;
    }
    const std::string address = json.get<std::string>();
    std::string bytes;
    std::optional<Json> document = LoadJson(ctx, address, bytes);
    if (!document) {
        return nullptr;
    }
    if (SkeletonDataPtr cached = SkeletonCache().Get(address, bytes)) {
        return cached;
    }
    auto data = SkeletonData::FromJson(*document, error);
    if (!data) {
        ctx.Error(fmt::format("skeleton '{}': {}", address, error));
        return nullptr;
    }
    SkeletonCache().Put(address, std::move(bytes), data);
    return data;
}

Json SkeletonToJson(const SkeletonDataPtr& data) {
    if (!data) {
        return nullptr;
    }
    Json animations = Json::array();
    for (const auto& a : data->animations) {
        animations.push_back({{"name", a.name}, {"duration", a.duration}});
    }
    return {{"name", data->name},
            {"image", data->image},
            {"size", {data->size.x, data->size.y}},
            {"animations", animations}};
}

bool ReadMesh(MeshData& mesh, const Json& json, PropertyContext& ctx) {
    if (!json.is_object()) {
        ctx.Error("mesh: expected {\"vertices\": [[x, y], ...], \"indices\": [...], ...}");
        return false;
    }
    MeshData m;
    const auto readPoints = [&](const char* key, std::vector<Vector2>& out) {
        if (!json.contains(key)) {
            return true;
        }
        for (const Json& p : json[key]) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                ctx.Error(fmt::format("mesh {}: expected [x, y] pairs", key));
                return false;
            }
            out.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        return true;
    };
    if (!readPoints("vertices", m.vertices) || !readPoints("uvs", m.uvs)) {
        return false;
    }
    if (json.contains("colors")) {
        PropertyInfo colorProperty;
        colorProperty.kind = PropertyKind::Color;
        for (const Json& c : json["colors"]) {
            PropertyValue v;
            std::string error;
            if (!PropertyValueFromJson(colorProperty, c, v, error)) {
                ctx.Error("mesh colors: " + error);
                return false;
            }
            m.colors.push_back(std::get<Color>(v));
        }
    }
    if (json.contains("indices")) {
        for (const Json& i : json["indices"]) {
            if (!i.is_number_integer()) {
                ctx.Error("mesh indices: expected integers");
                return false;
            }
            m.indices.push_back(i.get<int>());
        }
    }
    m.texture = json.value("texture", std::string());
    std::string error;
    if (!m.Validate(error)) {
        ctx.Error("mesh: " + error);
        return false;
    }
    mesh = std::move(m);
    return true;
}

Json MeshToJson(const MeshData& mesh) {
    Json vertices = Json::array(), uvs = Json::array(), colors = Json::array(), indices = Json::array();
    for (const auto& v : mesh.vertices) {
        vertices.push_back({v.x, v.y});
    }
    for (const auto& v : mesh.uvs) {
        uvs.push_back({v.x, v.y});
    }
    for (const auto& c : mesh.colors) {
        colors.push_back({c.r, c.g, c.b, c.a});
    }
    for (int i : mesh.indices) {
        indices.push_back(i);
    }
    return {{"vertices", vertices}, {"uvs", uvs}, {"colors", colors}, {"indices", indices}, {"texture", mesh.texture}};
}

bool ReadPadding(RectOffset& padding, const Json& json, PropertyContext& ctx) {
    if (json.is_array() && json.size() == 4) {
        padding = {json[0].get<float>(), json[1].get<float>(), json[2].get<float>(), json[3].get<float>()};
        return true;
    }
    if (json.is_object()) {
        padding = {json.value("left", 0.0f), json.value("right", 0.0f), json.value("top", 0.0f),
                   json.value("bottom", 0.0f)};
        return true;
    }
    if (json.is_number()) {
        const float p = json.get<float>();
        padding = {p, p, p, p};
        return true;
    }
    ctx.Error("padding: expected [left, right, top, bottom] or {\"left\": ..}");
    return false;
}

template <class T> void RegisterLayoutGroupBase(ComponentTypeBuilder<T> builder) {
    builder
        .Custom(
            "padding",
            [](T& g, const Json& j, PropertyContext& ctx) {
                RectOffset p;
                if (!ReadPadding(p, j, ctx)) {
                    return false;
                }
                g.SetPadding(p);
                return true;
            },
            [](const T& g) {
                const RectOffset p = g.GetPadding();
                return Json::array({p.left, p.right, p.top, p.bottom});
            })
        .template Enum<TextAnchor>("childAlignment", &T::GetChildAlignment, &T::SetChildAlignment, kTextAnchor);
}

template <class T> void RegisterSkeletonPlayer(ComponentTypeBuilder<T> builder) {
    builder
        .Custom(
            "skeletonDataAsset",
            [](T& s, const Json& j, PropertyContext& ctx) {
                SkeletonDataPtr data = ReadSkeleton(j, ctx);
                if (!data) {
                    return false;
                }
                s.SetSkeletonData(std::move(data));
                return true;
            },
            [](const T& s) { return SkeletonToJson(s.GetSkeletonData()); })
        .Copy([](const T& from, T& to) { to.SetSkeletonData(from.GetSkeletonData()); })
        .template Property<std::string>("startingAnimation", &T::GetStartingAnimation, &T::SetStartingAnimation)
        .template Property<bool>("startingLoop", &T::GetStartingLoop, &T::SetStartingLoop)
        .template Property<float>("timeScale", &T::GetTimeScale, &T::SetTimeScale)
        .template Property<bool>("unscaledTime", &T::GetUnscaledTime, &T::SetUnscaledTime)
        .template Enum<SkeletonPlayer::UpdateMode>("updateMode", &T::GetUpdateMode, &T::SetUpdateMode,
                                                   {{"Manual", 0}, {"FullUpdate", 3}})
        .template Property<bool>("clearStateOnDisable", &T::GetClearStateOnDisable, &T::SetClearStateOnDisable);
}

// The "material" property (read, written and copied) of a component that keeps a Material.
template <class T>
void RegisterMaterial(ComponentTypeBuilder<T> builder, const Material& (T::*get)() const, void (T::*set)(Material)) {
    builder
        .Custom(
            "material",
            [set](T& t, const Json& j, PropertyContext& ctx) {
                Material material;
                if (!ReadMaterial(material, j, ctx)) {
                    return false;
                }
                (t.*set)(std::move(material));
                return true;
            },
            [get](const T& t) { return MaterialToJson((t.*get)()); })
        .Copy([get, set](const T& from, T& to) { (to.*set)((from.*get)()); });
}

template <class T> void RegisterSorting(ComponentTypeBuilder<T> builder) {
    builder.template Property<std::string>("sortingLayerName", &T::GetSortingLayerName, &T::SetSortingLayerName)
        .template Property<int>("sortingOrder", &T::GetSortingOrder, &T::SetSortingOrder);
    if constexpr (std::is_base_of_v<WorldRenderer, T>) {
        builder.template Enum<SpriteMaskInteraction>(
            "maskInteraction", &T::GetMaskInteraction, &T::SetMaskInteraction,
            {{"None", 0}, {"VisibleInsideMask", 1}, {"VisibleOutsideMask", 2}});
    }
}

} // namespace

void RegisterBuiltinComponents() {
    using R = ComponentRegistry;

    R::Register<Transform>("Transform")
        .Property<Vector3>("localPosition", &Transform::GetLocalPosition, &Transform::SetLocalPosition)
        .Property<Vector3>("localScale", &Transform::GetLocalScale, &Transform::SetLocalScale)
        .Property<Vector3>("localEulerAngles", &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property<float>("localRotation", &Transform::GetLocalRotation, &Transform::SetLocalRotation);

    // Its own list (not Transform's): the local position is derived, and anchors must come before positions.
    R::Register<RectTransform>("RectTransform")
        .Property<Vector2>("anchorMin", &RectTransform::GetAnchorMin, &RectTransform::SetAnchorMin)
        .Property<Vector2>("anchorMax", &RectTransform::GetAnchorMax, &RectTransform::SetAnchorMax)
        .Property<Vector2>("pivot", &RectTransform::GetPivot, &RectTransform::SetPivot)
        .Property<Vector2>("sizeDelta", &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta)
        .Property<Vector2>("anchoredPosition", &RectTransform::GetAnchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property<float>(
            "z", [](const RectTransform& r) { return r.GetAnchoredPosition3D().z; },
            [](RectTransform& r, float z) {
                Vector3 p = r.GetAnchoredPosition3D();
                p.z = z;
                r.SetAnchoredPosition3D(p);
            })
        .Property<Vector3>("localScale", &RectTransform::GetLocalScale, &RectTransform::SetLocalScale)
        .Property<Vector3>("localEulerAngles", &RectTransform::GetLocalEulerAngles, &RectTransform::SetLocalEulerAngles)
        .Property<float>("localRotation", &RectTransform::GetLocalRotation, &RectTransform::SetLocalRotation);

    R::Register<Camera>("Camera")
        .Property<float>("orthographicSize", &Camera::GetOrthographicSize, &Camera::SetOrthographicSize)
        .Property<float>("fieldOfView", &Camera::GetFieldOfView, &Camera::SetFieldOfView)
        .Property<float>("depth", &Camera::GetDepth, &Camera::SetDepth)
        .Enum<Camera::ClearFlags>("clearFlags", &Camera::GetClearFlags, &Camera::SetClearFlags,
                                  {{"SolidColor", 0}, {"DepthOnly", 1}, {"Nothing", 2}})
        .Property<Color>("backgroundColor", &Camera::GetBackgroundColor, &Camera::SetBackgroundColor)
        .Property<int64_t>(
            "cullingMask", [](const Camera& c) { return static_cast<int64_t>(c.GetCullingMask()); },
            [](Camera& c, int64_t m) { c.SetCullingMask(static_cast<uint32_t>(m)); })
        .Property<Rect>("viewport", &Camera::GetViewport, &Camera::SetViewport)
        .Property<std::string>("targetTexture", &Camera::GetTargetTexture, &Camera::SetTargetTexture)
        .Property<bool>("isMain", &Camera::IsMain, &Camera::SetMain)
        .Enum<Camera::CaptureMode>("captureMode", &Camera::GetCaptureMode, &Camera::SetCaptureMode,
                                   {{"OwnView", 0}, {"Screen", 1}})
        .Enum<Camera::RenderType>("renderType", &Camera::GetRenderType, &Camera::SetRenderType,
                                  {{"Base", 0}, {"Overlay", 1}});

    R::Register<Canvas>("Canvas")
        .Property<int64_t>(
            "additionalShaderChannels",
            [](const Canvas& c) { return static_cast<int64_t>(c.GetAdditionalShaderChannels()); },
            [](Canvas& c, int64_t channels) { c.SetAdditionalShaderChannels(static_cast<uint32_t>(channels)); })
        .Enum<Canvas::RenderMode>("renderMode", [](const Canvas& c) { return c.GetRenderMode(); },
                                  &Canvas::SetRenderMode,
                                  {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}})
        .Reference<Camera>("worldCamera", &Canvas::GetWorldCamera, &Canvas::SetWorldCamera)
        .Property<float>("planeDistance", &Canvas::GetPlaneDistance, &Canvas::SetPlaneDistance)
        .Property<int>(
            "sortingOrder", [](const Canvas& c) { return c.GetSortingOrder(); }, &Canvas::SetSortingOrder)
        .Property<bool>("overrideSorting", &Canvas::GetOverrideSorting, &Canvas::SetOverrideSorting)
        .Property<std::string>(
            "sortingLayerName", [](const Canvas& c) { return c.GetSortingLayerName(); }, &Canvas::SetSortingLayerName);

    R::Register<CanvasScaler>("CanvasScaler")
        .Enum<CanvasScaler::ScaleMode>("uiScaleMode", &CanvasScaler::GetScaleMode, &CanvasScaler::SetScaleMode,
                                       {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}})
        .Property<Vector2>("referenceResolution", &CanvasScaler::GetReferenceResolution,
                           &CanvasScaler::SetReferenceResolution)
        .Enum<CanvasScaler::ScreenMatchMode>("screenMatchMode", &CanvasScaler::GetScreenMatchMode,
                                             &CanvasScaler::SetScreenMatchMode,
                                             {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}})
        .Property<float>("matchWidthOrHeight", &CanvasScaler::GetMatchWidthOrHeight,
                         &CanvasScaler::SetMatchWidthOrHeight)
        .Property<float>("scaleFactor", &CanvasScaler::GetConstantScaleFactor, &CanvasScaler::SetConstantScaleFactor);

    R::Register<CanvasGroup>("CanvasGroup")
        .Property<float>("alpha", &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha)
        .Property<bool>("interactable", &CanvasGroup::IsInteractable, &CanvasGroup::SetInteractable)
        .Property<bool>("blocksRaycasts", &CanvasGroup::GetBlocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
        .Property<bool>("ignoreParentGroups", &CanvasGroup::GetIgnoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);

    R::Register<GraphicRaycaster>("GraphicRaycaster");
    R::Register<Physics2DRaycaster>("Physics2DRaycaster")
        .Property<int64_t>(
            "eventMask", [](const Physics2DRaycaster& r) { return static_cast<int64_t>(r.GetEventMask()); },
            [](Physics2DRaycaster& r, int64_t m) { r.SetEventMask(static_cast<uint32_t>(m)); });

    auto graphic = R::Register<Graphic>("Graphic");
    graphic.Property<Color>("color", &Graphic::GetColor, &Graphic::SetColor)
        .Property<bool>("raycastTarget", &Graphic::IsRaycastTarget, &Graphic::SetRaycastTarget);
    RegisterMaterial(graphic, &Graphic::GetMaterial, &Graphic::SetMaterial);

    R::Register<Image>("Image", "Graphic")
        .Property<SpritePtr>(
            "sprite", [](const Image& i) { return i.GetSprite(); }, &Image::SetSprite)
        .Enum<Image::Type>("type", &Image::GetType, &Image::SetType,
                           {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}})
        // A prefab's component "type" names the component: there the image's type is "imageType".
        .Enum<Image::Type>("imageType", &Image::GetType, &Image::SetType,
                           {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}})
        .Property<bool>("preserveAspect", &Image::GetPreserveAspect, &Image::SetPreserveAspect)
        .Property<bool>("fillCenter", &Image::GetFillCenter, &Image::SetFillCenter)
        .Enum<Image::FillMethod>(
            "fillMethod", &Image::GetFillMethod, &Image::SetFillMethod,
            {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}})
        .Property<float>("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
        .Property<bool>("fillClockwise", &Image::GetFillClockwise, &Image::SetFillClockwise)
        .Property<int>("fillOrigin", &Image::GetFillOrigin, &Image::SetFillOrigin);

    R::Register<RawImage>("RawImage", "Graphic")
        .Property<std::string>("texture", &RawImage::GetTexture,
                               [](RawImage& r, std::string name) { r.SetTexture(std::move(name)); })
        .Property<Rect>("uvRect", &RawImage::GetUVRect, &RawImage::SetUVRect);

    R::Register<Text>("Text", "Graphic")
        .Property<std::string>(
            "text", [](const Text& t) { return t.GetSourceText(); }, &Text::SetFallbackText)
        .Property<bool>("richText", &Text::IsRichText, &Text::SetRichText)
        .Property<int>("fontSize", &Text::GetFontSize, &Text::SetFontSize)
        .Enum<Text::FontStyle>("fontStyle", &Text::GetFontStyle, &Text::SetFontStyle, {{"Normal", 0}, {"Bold", 1}})
        .Enum<TextAnchor>("alignment", &Text::GetAlignment, &Text::SetAlignment, kTextAnchor)
        .Property<bool>("rightToLeft", &Text::IsRightToLeft, &Text::SetRightToLeft)
        .Enum<Text::HorizontalWrapMode>("horizontalOverflow", &Text::GetHorizontalOverflow,
                                        &Text::SetHorizontalOverflow, {{"Wrap", 0}, {"Overflow", 1}})
        .Enum<Text::VerticalWrapMode>("verticalOverflow", &Text::GetVerticalOverflow, &Text::SetVerticalOverflow,
                                      {{"Truncate", 0}, {"Overflow", 1}})
        .Custom(
            "localized",
            [](Text& t, const Json& j, PropertyContext& ctx) {
                if (!j.is_object() || !j.contains("table") || !j.contains("key") || !j["table"].is_string() ||
                    !j["key"].is_string()) {
                    ctx.Error("localized: expected {\"table\": ..., \"key\": ...}");
                    return false;
                }
                t.SetLocalizedString(l10n::LocalizedString(j["table"].get<std::string>(), j["key"].get<std::string>()));
                return true;
            },
            [](const Text& t) -> Json {
                const l10n::LocalizedString* s = t.GetLocalizedString();
                if (s == nullptr) {
                    return nullptr;
                }
                return {{"table", s->TableReference()}, {"key", s->TableEntryReference()}};
            });

    R::Register<MeshGraphic>("MeshGraphic", "Graphic")
        .Custom(
            "mesh",
            [](MeshGraphic& g, const Json& j, PropertyContext& ctx) {
                MeshData mesh;
                if (!ReadMesh(mesh, j, ctx)) {
                    return false;
                }
                g.SetMesh(std::move(mesh));
                return true;
            },
            [](const MeshGraphic& g) { return MeshToJson(g.GetMesh()); });

    R::Register<BlurBackdrop>("BlurBackdrop", "Graphic")
        .Property<float>("radius", &BlurBackdrop::GetRadius, &BlurBackdrop::SetRadius);
    R::Register<RectMask2D>("RectMask2D")
        .Property<bool>("showMaskGraphic", &RectMask2D::GetShowMaskGraphic, &RectMask2D::SetShowMaskGraphic);
    R::Register<Mask>("Mask", "RectMask2D");

    R::Register<Selectable>("Selectable")
        .Property<bool>("interactable", &Selectable::GetInteractableFlag, &Selectable::SetInteractable)
        .Enum<Selectable::Transition>("transition", &Selectable::GetTransition, &Selectable::SetTransition,
                                      {{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}, {"Animation", 3}})
        .Reference<Graphic>("targetGraphic", &Selectable::GetTargetGraphic, &Selectable::SetTargetGraphic)
        .Custom(
            "colors",
            [](Selectable& s, const Json& j, PropertyContext& ctx) {
                if (!j.is_object()) {
                    ctx.Error("colors: expected an object");
                    return false;
                }
                Selectable::ColorBlock block = s.GetColors();
                PropertyInfo colorProperty;
                colorProperty.kind = PropertyKind::Color;
                const std::pair<const char*, Color Selectable::ColorBlock::*> fields[] = {
                    {"normalColor", &Selectable::ColorBlock::normalColor},
                    {"highlightedColor", &Selectable::ColorBlock::highlightedColor},
                    {"pressedColor", &Selectable::ColorBlock::pressedColor},
                    {"selectedColor", &Selectable::ColorBlock::selectedColor},
                    {"disabledColor", &Selectable::ColorBlock::disabledColor}};
                for (const auto& [key, member] : fields) {
                    if (!j.contains(key)) {
                        continue;
                    }
                    PropertyValue v;
                    std::string error;
                    if (!PropertyValueFromJson(colorProperty, j[key], v, error)) {
                        ctx.Error(fmt::format("colors.{}: {}", key, error));
                        return false;
                    }
                    block.*member = std::get<Color>(v);
                }
                block.colorMultiplier = j.value("colorMultiplier", block.colorMultiplier);
                block.fadeDuration = j.value("fadeDuration", block.fadeDuration);
                s.SetColors(block);
                return true;
            },
            [](const Selectable& s) {
                const auto& b = s.GetColors();
                const auto c = [](Color x) { return Json::array({x.r, x.g, x.b, x.a}); };
                return Json{{"normalColor", c(b.normalColor)},     {"highlightedColor", c(b.highlightedColor)},
                            {"pressedColor", c(b.pressedColor)},   {"selectedColor", c(b.selectedColor)},
                            {"disabledColor", c(b.disabledColor)}, {"colorMultiplier", b.colorMultiplier},
                            {"fadeDuration", b.fadeDuration}};
            })
        .Custom(
            "spriteState",
            [](Selectable& s, const Json& j, PropertyContext& ctx) {
                if (!j.is_object()) {
                    ctx.Error("spriteState: expected an object");
                    return false;
                }
                Selectable::SpriteState state = s.GetSpriteState();
                PropertyInfo spriteProperty;
                spriteProperty.kind = PropertyKind::Sprite;
                const std::pair<const char*, SpritePtr Selectable::SpriteState::*> fields[] = {
                    {"highlightedSprite", &Selectable::SpriteState::highlightedSprite},
                    {"pressedSprite", &Selectable::SpriteState::pressedSprite},
                    {"selectedSprite", &Selectable::SpriteState::selectedSprite},
                    {"disabledSprite", &Selectable::SpriteState::disabledSprite}};
                for (const auto& [key, member] : fields) {
                    if (!j.contains(key)) {
                        continue;
                    }
                    PropertyValue v;
                    std::string error;
                    if (!PropertyValueFromJson(spriteProperty, j[key], v, error)) {
                        ctx.Error(fmt::format("spriteState.{}: {}", key, error));
                        return false;
                    }
                    state.*member = std::get<SpritePtr>(v);
                }
                s.SetSpriteState(std::move(state));
                return true;
            },
            [](const Selectable& s) {
                const auto& st = s.GetSpriteState();
                return Json{{"highlightedSprite", PropertyValueToJson(st.highlightedSprite)},
                            {"pressedSprite", PropertyValueToJson(st.pressedSprite)},
                            {"selectedSprite", PropertyValueToJson(st.selectedSprite)},
                            {"disabledSprite", PropertyValueToJson(st.disabledSprite)}};
            });

    R::Register<Button>("Button", "Selectable");
    R::Register<Toggle>("Toggle", "Selectable")
        .Reference<Graphic>("graphic", &Toggle::GetGraphic, &Toggle::SetGraphic)
        .Reference<ToggleGroup>("group", &Toggle::GetGroup, &Toggle::SetGroup)
        .Property<bool>("isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify);
    R::Register<ToggleGroup>("ToggleGroup")
        .Property<bool>("allowSwitchOff", &ToggleGroup::GetAllowSwitchOff, &ToggleGroup::SetAllowSwitchOff);
    R::Register<Slider>("Slider", "Selectable")
        .Property<float>("minValue", &Slider::GetMinValue, &Slider::SetMinValue)
        .Property<float>("maxValue", &Slider::GetMaxValue, &Slider::SetMaxValue)
        .Property<bool>("wholeNumbers", &Slider::GetWholeNumbers, &Slider::SetWholeNumbers)
        .Enum<Slider::Direction>("direction", &Slider::GetDirection, &Slider::SetDirection,
                                 {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}})
        .Reference<RectTransform>("fillRect", &Slider::GetFillRect, &Slider::SetFillRect)
        .Reference<RectTransform>("handleRect", &Slider::GetHandleRect, &Slider::SetHandleRect)
        .Property<float>("value", &Slider::GetValue, &Slider::SetValueWithoutNotify);
    R::Register<ScrollRect>("ScrollRect")
        .Reference<RectTransform>("content", &ScrollRect::GetContent, &ScrollRect::SetContent)
        .Reference<RectTransform>("viewport", &ScrollRect::GetViewport, &ScrollRect::SetViewport)
        .Property<bool>("horizontal", &ScrollRect::GetHorizontal, &ScrollRect::SetHorizontal)
        .Property<bool>("vertical", &ScrollRect::GetVertical, &ScrollRect::SetVertical)
        .Enum<ScrollRect::MovementType>("movementType", &ScrollRect::GetMovementType, &ScrollRect::SetMovementType,
                                        {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}})
        .Property<float>("elasticity", &ScrollRect::GetElasticity, &ScrollRect::SetElasticity)
        .Property<bool>("inertia", &ScrollRect::GetInertia, &ScrollRect::SetInertia)
        .Property<float>("decelerationRate", &ScrollRect::GetDecelerationRate, &ScrollRect::SetDecelerationRate)
        .Property<float>("scrollSensitivity", &ScrollRect::GetScrollSensitivity, &ScrollRect::SetScrollSensitivity);
    R::Register<InputField>("InputField", "Selectable")
        .Enum<InputField::ContentType>(
            "contentType", &InputField::GetContentType, &InputField::SetContentType,
            {{"Standard", 0}, {"IntegerNumber", 2}, {"DecimalNumber", 3}, {"Alphanumeric", 4}, {"Password", 7}})
        .Enum<InputField::LineType>("lineType", &InputField::GetLineType, &InputField::SetLineType,
                                    {{"SingleLine", 0}, {"MultiLineSubmit", 1}, {"MultiLineNewline", 2}})
        .Property<int>("characterLimit", &InputField::GetCharacterLimit, &InputField::SetCharacterLimit)
        .Reference<Text>("textComponent", &InputField::GetTextComponent, &InputField::SetTextComponent)
        .Reference<Graphic>("placeholder", &InputField::GetPlaceholder, &InputField::SetPlaceholder)
        .Property<std::string>("text", &InputField::GetText, &InputField::SetTextWithoutNotify);
    R::Register<RecycledListView>("RecycledListView")
        .Reference<GameObject>("cellTemplate", &RecycledListView::GetCellTemplate, &RecycledListView::SetCellTemplate)
        .Property<float>("cellSize", &RecycledListView::GetCellSize, &RecycledListView::SetCellSize)
        .Property<float>("spacing", &RecycledListView::GetSpacing, &RecycledListView::SetSpacing)
        .Property<float>("paddingStart", &RecycledListView::GetPaddingStart, &RecycledListView::SetPaddingStart)
        .Property<float>("paddingEnd", &RecycledListView::GetPaddingEnd, &RecycledListView::SetPaddingEnd)
        .Enum<RecycledListView::Axis>("axis", &RecycledListView::GetAxis, &RecycledListView::SetAxis,
                                      {{"Vertical", 0}, {"Horizontal", 1}});

    R::Register<LayoutElement>("LayoutElement")
        .Property<bool>("ignoreLayout", &LayoutElement::IgnoreLayout, &LayoutElement::SetIgnoreLayout)
        .Property<float>("minWidth", &LayoutElement::GetMinWidth, &LayoutElement::SetMinWidth)
        .Property<float>("minHeight", &LayoutElement::GetMinHeight, &LayoutElement::SetMinHeight)
        .Property<float>("preferredWidth", &LayoutElement::GetPreferredWidth, &LayoutElement::SetPreferredWidth)
        .Property<float>("preferredHeight", &LayoutElement::GetPreferredHeight, &LayoutElement::SetPreferredHeight)
        .Property<float>("flexibleWidth", &LayoutElement::GetFlexibleWidth, &LayoutElement::SetFlexibleWidth)
        .Property<float>("flexibleHeight", &LayoutElement::GetFlexibleHeight, &LayoutElement::SetFlexibleHeight)
        .Property<int>("layoutPriority", &LayoutElement::GetLayoutPriority, &LayoutElement::SetLayoutPriority);

    RegisterLayoutGroupBase(
        R::Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
            .Property<float>("spacing", &HorizontalOrVerticalLayoutGroup::GetSpacing,
                             &HorizontalOrVerticalLayoutGroup::SetSpacing)
            .Property<bool>("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::GetChildForceExpandWidth,
                            &HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth)
            .Property<bool>("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::GetChildForceExpandHeight,
                            &HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight)
            .Property<bool>("childControlWidth", &HorizontalOrVerticalLayoutGroup::GetChildControlWidth,
                            &HorizontalOrVerticalLayoutGroup::SetChildControlWidth)
            .Property<bool>("childControlHeight", &HorizontalOrVerticalLayoutGroup::GetChildControlHeight,
                            &HorizontalOrVerticalLayoutGroup::SetChildControlHeight)
            .Property<bool>("childScaleWidth", &HorizontalOrVerticalLayoutGroup::GetChildScaleWidth,
                            &HorizontalOrVerticalLayoutGroup::SetChildScaleWidth)
            .Property<bool>("childScaleHeight", &HorizontalOrVerticalLayoutGroup::GetChildScaleHeight,
                            &HorizontalOrVerticalLayoutGroup::SetChildScaleHeight)
            .Property<bool>("reverseArrangement", &HorizontalOrVerticalLayoutGroup::GetReverseArrangement,
                            &HorizontalOrVerticalLayoutGroup::SetReverseArrangement));
    R::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", "HorizontalOrVerticalLayoutGroup");
    R::Register<VerticalLayoutGroup>("VerticalLayoutGroup", "HorizontalOrVerticalLayoutGroup");
    auto grid = R::Register<GridLayoutGroup>("GridLayoutGroup");
    RegisterLayoutGroupBase(grid);
    grid.Property<Vector2>("cellSize", &GridLayoutGroup::GetCellSize, &GridLayoutGroup::SetCellSize)
        .Property<Vector2>("spacing", &GridLayoutGroup::GetSpacing, &GridLayoutGroup::SetSpacing)
        .Enum<GridLayoutGroup::Corner>("startCorner", &GridLayoutGroup::GetStartCorner,
                                       &GridLayoutGroup::SetStartCorner,
                                       {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}})
        .Enum<GridLayoutGroup::Axis>("startAxis", &GridLayoutGroup::GetStartAxis, &GridLayoutGroup::SetStartAxis,
                                     {{"Horizontal", 0}, {"Vertical", 1}})
        .Enum<GridLayoutGroup::Constraint>("constraint", &GridLayoutGroup::GetConstraint,
                                           &GridLayoutGroup::SetConstraint,
                                           {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}})
        .Property<int>("constraintCount", &GridLayoutGroup::GetConstraintCount, &GridLayoutGroup::SetConstraintCount)
        .Property<bool>("childControlSize", &GridLayoutGroup::GetChildControlSize,
                        &GridLayoutGroup::SetChildControlSize);
    R::Register<ContentSizeFitter>("ContentSizeFitter")
        .Enum<ContentSizeFitter::FitMode>("horizontalFit", &ContentSizeFitter::GetHorizontalFit,
                                          &ContentSizeFitter::SetHorizontalFit,
                                          {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}})
        .Enum<ContentSizeFitter::FitMode>("verticalFit", &ContentSizeFitter::GetVerticalFit,
                                          &ContentSizeFitter::SetVerticalFit,
                                          {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});

    auto sprite = R::Register<SpriteRenderer>("SpriteRenderer");
    sprite
        .Property<SpritePtr>(
            "sprite", [](const SpriteRenderer& s) { return s.GetSprite(); }, &SpriteRenderer::SetSprite)
        .Property<Color>("color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor)
        .Property<bool>("flipX", &SpriteRenderer::GetFlipX, &SpriteRenderer::SetFlipX)
        .Property<bool>("flipY", &SpriteRenderer::GetFlipY, &SpriteRenderer::SetFlipY)
        .Enum<SpriteRenderer::DrawMode>("drawMode", &SpriteRenderer::GetDrawMode, &SpriteRenderer::SetDrawMode,
                                        {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}})
        .Property<Vector2>("size", &SpriteRenderer::GetSize, &SpriteRenderer::SetSize);
    RegisterMaterial(sprite, &SpriteRenderer::GetSharedMaterial, &SpriteRenderer::SetSharedMaterial);
    RegisterSorting(sprite);
    auto meshRenderer = R::Register<MeshRenderer>("MeshRenderer");
    meshRenderer
        .Custom(
            "mesh",
            [](MeshRenderer& r, const Json& j, PropertyContext& ctx) {
                MeshData mesh;
                if (!ReadMesh(mesh, j, ctx)) {
                    return false;
                }
                r.SetMesh(std::move(mesh));
                return true;
            },
            [](const MeshRenderer& r) { return MeshToJson(r.GetMesh()); })
        .Property<Color>("color", &MeshRenderer::GetColor, &MeshRenderer::SetColor);
    RegisterSorting(meshRenderer);
    auto spriteMask = R::Register<SpriteMask>("SpriteMask");
    spriteMask
        .Property<SpritePtr>(
            "sprite", [](const SpriteMask& m) { return m.GetSprite(); }, &SpriteMask::SetSprite)
        .Property<float>("alphaCutoff", &SpriteMask::GetAlphaCutoff, &SpriteMask::SetAlphaCutoff)
        .Property<Vector2>("size", &SpriteMask::GetSize, &SpriteMask::SetSize)
        .Property<bool>("isCustomRangeActive", &SpriteMask::GetCustomRangeActive, &SpriteMask::SetCustomRangeActive)
        .Property<int>("frontSortingOrder", &SpriteMask::GetFrontSortingOrder, &SpriteMask::SetFrontSortingOrder)
        .Property<int>("backSortingOrder", &SpriteMask::GetBackSortingOrder, &SpriteMask::SetBackSortingOrder);
    RegisterSorting(spriteMask);
    auto particles = R::Register<ParticleSystem>("ParticleSystem");
    particles.Property<float>("duration", &ParticleSystem::GetDuration, &ParticleSystem::SetDuration)
        .Property<bool>("loop", &ParticleSystem::GetLoop, &ParticleSystem::SetLoop)
        .Property<float>("startLifetime", &ParticleSystem::GetStartLifetime, &ParticleSystem::SetStartLifetime)
        .Property<float>("startSpeed", &ParticleSystem::GetStartSpeed, &ParticleSystem::SetStartSpeed)
        .Property<float>("startSize", &ParticleSystem::GetStartSize, &ParticleSystem::SetStartSize)
        .Property<Color>("startColor", &ParticleSystem::GetStartColor, &ParticleSystem::SetStartColor)
        .Property<Color>("startColor2", &ParticleSystem::GetStartColor2, &ParticleSystem::SetStartColor2)
        .Property<float>("gravity", &ParticleSystem::GetGravity, &ParticleSystem::SetGravity)
        .Property<float>("sizeOverLifetime", &ParticleSystem::GetSizeOverLifetime, &ParticleSystem::SetSizeOverLifetime)
        .Property<int>("maxParticles", &ParticleSystem::GetMaxParticles, &ParticleSystem::SetMaxParticles)
        .Property<bool>("playOnAwake", &ParticleSystem::GetPlayOnAwake, &ParticleSystem::SetPlayOnAwake)
        .Property<int>("burstCount", &ParticleSystem::GetBurstCount, &ParticleSystem::SetBurstCount)
        .Property<float>("rateOverTime", &ParticleSystem::GetRateOverTime, &ParticleSystem::SetRateOverTime)
        .Property<float>("shapeRadius", &ParticleSystem::GetShapeRadius, &ParticleSystem::SetShapeRadius)
        .Property<SpritePtr>(
            "shapeSprite", [](const ParticleSystem& p) { return p.GetShapeSprite(); },
            [](ParticleSystem& p, SpritePtr sprite) { p.SetShapeSprite(std::move(sprite)); })
        .Property<bool>("useAutoRandomSeed", &ParticleSystem::GetUseAutoRandomSeed,
                        &ParticleSystem::SetUseAutoRandomSeed)
        .Property<int>(
            "randomSeed", [](const ParticleSystem& p) { return static_cast<int>(p.GetRandomSeed()); },
            [](ParticleSystem& p, int seed) { p.SetRandomSeed(static_cast<uint32_t>(seed)); })
        .Property<std::string>("material", &ParticleSystem::GetMaterial, &ParticleSystem::SetMaterial)
        .Property<SpritePtr>(
            "sprite", [](const ParticleSystem& p) { return p.GetSheetSprite(0); },
            [](ParticleSystem& p, SpritePtr sprite) { p.SetSheetSprite(0, std::move(sprite)); });
    RegisterSorting(particles);
    R::Register<ScratchSurface>("ScratchSurface")
        .Field("BrushRadius", &ScratchSurface::BrushRadius)
        .Field("BrushScale", &ScratchSurface::BrushScale)
        .Field("InputEnabled", &ScratchSurface::InputEnabled)
        .EnumField("RenderTextureQuality", &ScratchSurface::RenderTextureQuality,
                   {{"Low", 0}, {"Medium", 1}, {"High", 2}})
        .EnumField("Mode", &ScratchSurface::Mode, {{"Erase", 0}, {"Restore", 1}});
    auto trail = R::Register<TrailRenderer>("TrailRenderer");
    trail.Property<float>("time", &TrailRenderer::GetTime, &TrailRenderer::SetTime)
        .Property<float>("startWidth", &TrailRenderer::GetStartWidth, &TrailRenderer::SetStartWidth)
        .Property<float>("endWidth", &TrailRenderer::GetEndWidth, &TrailRenderer::SetEndWidth)
        .Property<Color>("startColor", &TrailRenderer::GetStartColor, &TrailRenderer::SetStartColor)
        .Property<Color>("endColor", &TrailRenderer::GetEndColor, &TrailRenderer::SetEndColor)
        .Property<float>("minVertexDistance", &TrailRenderer::GetMinVertexDistance,
                         &TrailRenderer::SetMinVertexDistance)
        .Property<bool>("emitting", &TrailRenderer::GetEmitting, &TrailRenderer::SetEmitting);
    RegisterSorting(trail);
    RegisterSorting(R::Register<SortingGroup>("SortingGroup"));
    auto worldText = R::Register<WorldText>("WorldText");
    worldText.Property<std::string>("text", &WorldText::GetText, &WorldText::SetText)
        .Property<float>("fontSize", &WorldText::GetFontSize, &WorldText::SetFontSize)
        .Property<Color>("color", &WorldText::GetColor, &WorldText::SetColor)
        .Property<Vector2>("size", &WorldText::GetSize, &WorldText::SetSize)
        .Property<bool>("bold", &WorldText::GetBold, &WorldText::SetBold)
        .Property<bool>("wrap", &WorldText::GetWrap, &WorldText::SetWrap);
    RegisterSorting(worldText);
    R::Register<BoxCollider2D>("BoxCollider2D")
        .Property<Vector2>("size", &BoxCollider2D::GetSize, &BoxCollider2D::SetSize)
        .Property<Vector2>("offset", &BoxCollider2D::GetOffset, &BoxCollider2D::SetOffset);

    R::Register<Animator>("Animator")
        .Custom("controller",
                [](Animator& a, const Json& j, PropertyContext& ctx) { return ReadController(a, j, ctx); })
        // Copies share the parsed controller.
        .Copy([](const Animator& from, Animator& to) { to.SetController(from.GetController()); })
        .Property<float>("speed", &Animator::GetSpeed, &Animator::SetSpeed)
        .Enum<Animator::UpdateMode>("updateMode", &Animator::GetUpdateMode, &Animator::SetUpdateMode,
                                    {{"Normal", 0}, {"UnscaledTime", 2}})
        .Property<bool>("keepAnimatorStateOnDisable", &Animator::GetKeepStateOnDisable,
                        &Animator::SetKeepStateOnDisable);

    R::Register<Animation>("Animation")
        .Custom("clips",
                [](Animation& a, const Json& j, PropertyContext& ctx) {
                    if (!j.is_array()) {
                        ctx.Error("clips: expected an array of clip addresses or inline clips");
                        return false;
                    }
                    bool ok = true;
                    for (const Json& c : j) {
                        std::string error;
                        AnimationClipPtr clip;
                        if (c.is_string()) {
                            clip = LoadClip(ctx, c.get<std::string>(), error);
                        } else {
                            clip = AnimationClip::FromJson(c, error);
                        }
                        if (!clip) {
                            ctx.Error("clips: " + error);
                            ok = false;
                            continue;
                        }
                        a.AddClip(std::move(clip));
                    }
                    return ok;
                })
        .Copy([](const Animation& from, Animation& to) {
            for (const auto& clip : from.GetClips()) {
                to.AddClip(clip);
            }
        })
        .Property<std::string>("defaultClip", &Animation::GetDefaultClip, &Animation::SetDefaultClip)
        .Property<bool>("playAutomatically", &Animation::GetPlayAutomatically, &Animation::SetPlayAutomatically)
        .Property<bool>("ignoreTimeScale", &Animation::GetIgnoreTimeScale, &Animation::SetIgnoreTimeScale);

    R::Register<TimelinePlayer>("TimelinePlayer")
        .Custom("timeline",
                [](TimelinePlayer& t, const Json& j, PropertyContext& ctx) {
                    std::string error;
                    AnimationClipPtr clip =
                        j.is_string() ? LoadClip(ctx, j.get<std::string>(), error) : AnimationClip::FromJson(j, error);
                    if (!clip) {
                        ctx.Error("timeline: " + error);
                        return false;
                    }
                    t.SetTimeline(std::move(clip));
                    return true;
                })
        .Copy([](const TimelinePlayer& from, TimelinePlayer& to) { to.SetTimeline(from.GetTimeline()); })
        .Property<double>("duration", &TimelinePlayer::GetDuration, &TimelinePlayer::SetDuration)
        .Enum<TimelinePlayer::WrapMode>("wrapMode", &TimelinePlayer::GetWrapMode, &TimelinePlayer::SetWrapMode,
                                        {{"Hold", 0}, {"Loop", 1}, {"None", 2}})
        .Property<bool>("playOnAwake", &TimelinePlayer::GetPlayOnAwake, &TimelinePlayer::SetPlayOnAwake);

    // "clip": an address or an inline clip; a clip that cannot be had is reported when the player plays.
    R::Register<VideoPlayer>("VideoPlayer")
        .Custom("clip",
                [](VideoPlayer& v, const Json& j, PropertyContext& ctx) {
                    std::string error;
                    VideoClipPtr clip;
                    if (j.is_string()) {
                        std::string bytes;
                        if (std::optional<Json> json = LoadJson(ctx, j.get<std::string>(), bytes)) {
                            clip = VideoClip::FromJson(*json, error);
                        } else {
                            error = fmt::format("video clip '{}' could not be loaded", j.get<std::string>());
                        }
                    } else {
                        clip = VideoClip::FromJson(j, error);
                    }
                    if (clip == nullptr) {
                        v.SetClipError(error);
                    } else {
                        v.SetClip(std::move(clip));
                    }
                    return true;
                })
        .Copy([](const VideoPlayer& from, VideoPlayer& to) {
            if (from.GetClip() != nullptr) {
                to.SetClip(from.GetClip());
            } else {
                to.SetClipError(from.GetClipError());
            }
        })
        .Property<bool>("playOnAwake", &VideoPlayer::GetPlayOnAwake, &VideoPlayer::SetPlayOnAwake)
        .Property<bool>("isLooping", &VideoPlayer::GetLooping, &VideoPlayer::SetLooping);

    RegisterSkeletonPlayer(R::Register<SkeletonGraphic>("SkeletonGraphic", "Graphic"));
    R::Register<BoneFollowerGraphic>("BoneFollowerGraphic")
        .Property<std::string>("boneName", &BoneFollowerGraphic::GetBoneName, &BoneFollowerGraphic::SetBoneName);
    auto skeleton = R::Register<SkeletonAnimation>("SkeletonAnimation");
    RegisterSkeletonPlayer(skeleton);
    skeleton.Property<Color>("color", &SkeletonAnimation::GetColor, &SkeletonAnimation::SetColor);
    RegisterSorting(skeleton);

    R::Register<TweenAnimation>("TweenAnimation")
        .EnumField("animationType", &TweenAnimation::animationType,
                   {{"None", 0},
                    {"Move", 1},
                    {"LocalMove", 2},
                    {"LocalRotate", 4},
                    {"Scale", 5},
                    {"Color", 6},
                    {"Fade", 7},
                    {"PunchPosition", 9},
                    {"PunchScale", 11},
                    {"ShakePosition", 12},
                    {"ShakeScale", 14},
                    {"UIWidthHeight", 21},
                    {"FillAmount", 22},
                    {"AnchorPos", 30}})
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Custom(
            "ease",
            [](TweenAnimation& t, const Json& j, PropertyContext& ctx) {
                if (j.is_number_integer()) {
                    t.ease = static_cast<Ease>(std::clamp(j.get<int>(), 0, 31));
                    return true;
                }
                if (j.is_string() &&
                    (EaseFromName(j.get<std::string>()) != Ease::Unset || j.get<std::string>() == "Unset")) {
                    t.ease = EaseFromName(j.get<std::string>());
                    return true;
                }
                ctx.Error("ease: expected an ease name (\"OutQuad\") or number");
                return false;
            },
            [](const TweenAnimation& t) { return Json(static_cast<int>(t.ease)); })
        .Field("loops", &TweenAnimation::loops)
        .EnumField("loopType", &TweenAnimation::loopType, {{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}})
        .Field("isRelative", &TweenAnimation::isRelative)
        .Field("isFrom", &TweenAnimation::isFrom)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("autoKill", &TweenAnimation::autoKill)
        .Field("isActive", &TweenAnimation::isActive)
        .Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale)
        .Field("endValueFloat", &TweenAnimation::endValueFloat)
        .Field("endValueV3", &TweenAnimation::endValueV3)
        .Field("endValueColor", &TweenAnimation::endValueColor)
        .Field("optionalInt", &TweenAnimation::optionalInt)
        .Field("optionalFloat", &TweenAnimation::optionalFloat)
        .Field("id", &TweenAnimation::id);
}

} // namespace orvel::platform::ui
