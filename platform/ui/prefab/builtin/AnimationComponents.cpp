// The built-in animation components: animators, clips, timelines, video, skeletons and tweens.

#include "platform/ui/prefab/builtin/BuiltinProperties.h"

#include "platform/core/Log.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/BoneFollowerGraphic.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/animation/TimelinePlayer.h"
#include "platform/ui/animation/TweenAnimation.h"
#include "platform/ui/media/VideoPlayer.h"

#include <fmt/format.h>

#include <map>
#include <string>

namespace orvel::platform::ui::builtin {
namespace {

// Parsed assets by address, reused while their bytes stay the same.
template <class T> class AssetCache {
public:
    // Returns null both for an address never stored and for one stored with other bytes, so
    // callers treat either as a miss and parse again. The whole byte string is compared, not a
    // hash, so changed content under an old address is never served from here.
    std::shared_ptr<const T> Get(std::string_view address, const std::string& bytes) {
        const auto it = m_entries.find(address);
        if (it != m_entries.end() && it->second.first == bytes) {
            return it->second.second;
        }
        return nullptr;
    }
    // Overwrites the entry for the address, so one version is kept per address. Components that
    // still hold the earlier value keep it alive through their own shared_ptr and do not switch to
    // the new one.
    void Put(std::string_view address, std::string bytes, std::shared_ptr<const T> value) {
        m_entries[std::string(address)] = {std::move(bytes), std::move(value)};
    }

private:
    // Address to the pair of source bytes and parsed value. std::less<> lets find take a
    // string_view without building a std::string. Values are pointers to const because one parsed
    // object may be shared by many components.
    std::map<std::string, std::pair<std::string, std::shared_ptr<const T>>, std::less<>> m_entries;
};

// One cache per asset type, created on the first call and kept until the program ends, so it
// outlives any single prefab build. The controller and skeleton caches below work the same way.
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

// Loads a clip by address for animators, clip lists and timelines, which therefore share one
// cached object per address. On failure it returns null and leaves the reason in `error`; it does
// not call ctx.Error itself, so the caller can put its property name in front.
AnimationClipPtr LoadClip(PropertyContext& ctx, std::string_view address, std::string& error) {
    std::string bytes;
    std::optional<Json> json = LoadJson(ctx, address, bytes);
    if (!json) {
        error = fmt::format("clip asset '{}' could not be loaded", address);
        return nullptr;
    }
    // The bytes have to be read before the cache can be asked, since they are part of the match. A
    // hit therefore saves building the clip, not loading its document.
    if (AnimationClipPtr cached = ClipCache().Get(address, bytes)) {
        return cached;
    }
    auto clip = AnimationClip::FromJson(*json, error);
    // A clip without a name takes the last part of its address: "UI/Anim/Open" gives "Open", and
    // an address with no slash is used whole. This has to happen before Put, because the cache
    // hands the clip out as const. Inline clips do not pass through here and keep the name they
    // were given.
    if (clip && clip->name.empty()) {
        const size_t slash = address.find_last_of('/');
        clip->name = std::string(slash == std::string_view::npos ? address : address.substr(slash + 1));
    }
    if (clip) {
        ClipCache().Put(address, std::move(bytes), clip);
    }
    return clip;
}

// Sets the animator's controller from an inline object or an asset address. It returns false on
// failure and calls SetController only once a controller is ready, so a failed read leaves the
// animator as it was.
bool ReadController(Animator& animator, const Json& json, PropertyContext& ctx) {
    // Lets the controller parser fetch the clips it names through the clip cache. It holds ctx by
    // reference, so it must not be kept beyond this call.
    const AnimatorController::ClipLoader loader = [&ctx](std::string_view address, std::string& error) {
        return LoadClip(ctx, address, error);
    };
    std::string error;
    // An inline controller has no address to serve as a key, so it is parsed anew for each
    // component and never enters the cache.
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
    // Only a controller that parsed is stored, so a broken document is parsed again, and its error
    // reported again, each time it is named. The bytes are moved from here and must not be used
    // afterwards.
    ControllerCache().Put(address, std::move(bytes), controller);
    animator.SetController(std::move(controller));
    return true;
}

// Follows the same path as ReadController, but returns the data instead of setting it, so one
// reader serves every skeleton component type. Null means failure, and the caller must then leave
// the component's data alone.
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

// Writes a summary for reading the property back: name, image, size, and each animation's name and
// duration. Without data it gives JSON null. Copying a component passes the shared pointer on
// instead of going through this form.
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

// Registers the properties common to both skeleton components; T must offer the accessors named
// below. The `template` keyword before Property and Enum is required because the builder's type
// depends on T. Enum numbers are part of the document format, which accepts a name or a number, so
// FullUpdate has to stay 3 although nothing here uses 1 or 2.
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

// Animators and clip animations.
void RegisterAnimatorAndClips() {
    using R = ComponentRegistry;

    // The updateMode numbers are spelled out because they skip 1: a document that says 2 means
    // UnscaledTime.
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
                    // A bad entry is reported and skipped, and the rest are still added. With
                    // three entries of which the second is broken, the first and third end up on
                    // the component, one error is logged and the result is false.
                    for (const Json& c : j) {
                        // Declared inside the loop so that each entry starts with an empty message
                        // and cannot report the text of an earlier failure.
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
            // The clip list is copied, but the clips themselves are shared between both
            // components, which is fine as they are const.
            for (const auto& clip : from.GetClips()) {
                to.AddClip(clip);
            }
        })
        .Property<std::string>("defaultClip", &Animation::GetDefaultClip, &Animation::SetDefaultClip)
        .Property<bool>("playAutomatically", &Animation::GetPlayAutomatically, &Animation::SetPlayAutomatically)
        .Property<bool>("ignoreTimeScale", &Animation::GetIgnoreTimeScale, &Animation::SetIgnoreTimeScale);
}

// The timeline player.
void RegisterTimelinePlayer() {
    using R = ComponentRegistry;

    R::Register<TimelinePlayer>("TimelinePlayer")
        .Custom("timeline",
                [](TimelinePlayer& t, const Json& j, PropertyContext& ctx) {
                    std::string error;
                    // A timeline is an ordinary animation clip: a string goes through LoadClip and
                    // its cache, anything else is parsed as an inline clip. Both ways leave their
                    // reason in `error`, which is reported once below.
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
}

// The video player.
void RegisterVideoPlayer() {
    using R = ComponentRegistry;

    // "clip": an address or an inline clip; a clip that cannot be had is reported when the player plays.
    R::Register<VideoPlayer>("VideoPlayer")
        .Custom("clip",
                [](VideoPlayer& v, const Json& j, PropertyContext& ctx) {
                    std::string error;
                    VideoClipPtr clip;
                    if (j.is_string()) {
                        std::string bytes;
                        // Video clips are parsed on every read; there is no cache for them as
                        // there is for animation clips.
                        if (std::optional<Json> json = LoadJson(ctx, j.get<std::string>(), bytes)) {
                            clip = VideoClip::FromJson(*json, error);
                        } else {
                            error = fmt::format("video clip '{}' could not be loaded", j.get<std::string>());
                        }
                    } else {
                        clip = VideoClip::FromJson(j, error);
                    }
                    if (clip == nullptr) {
                        // The failure is stored on the player rather than passed to ctx.Error, and
                        // the reader still returns true, so a missing video does not count as a
                        // bad property while the prefab is built.
                        v.SetClipError(error);
                    } else {
                        v.SetClip(std::move(clip));
                    }
                    return true;
                })
        .Copy([](const VideoPlayer& from, VideoPlayer& to) {
            // A source without a clip hands on its stored error instead, so a copy of a player
            // whose clip failed to load carries the same message as the original.
            if (from.GetClip() != nullptr) {
                to.SetClip(from.GetClip());
            } else {
                to.SetClipError(from.GetClipError());
            }
        })
        .Property<bool>("playOnAwake", &VideoPlayer::GetPlayOnAwake, &VideoPlayer::SetPlayOnAwake)
        .Property<bool>("isLooping", &VideoPlayer::GetLooping, &VideoPlayer::SetLooping);
}

// Skeletons and the bone follower.
void RegisterSkeletons() {
    using R = ComponentRegistry;

    RegisterSkeletonPlayer(R::Register<SkeletonGraphic>("SkeletonGraphic", "Graphic"));
    R::Register<BoneFollowerGraphic>("BoneFollowerGraphic")
        .Property<std::string>("boneName", &BoneFollowerGraphic::GetBoneName, &BoneFollowerGraphic::SetBoneName);
    // The builder is kept in a variable because this type adds a colour and sorting after the
    // shared skeleton properties. RegisterSkeletonPlayer takes it by value, so this relies on
    // copies of a builder adding to the same registered type.
    auto skeleton = R::Register<SkeletonAnimation>("SkeletonAnimation");
    RegisterSkeletonPlayer(skeleton);
    skeleton.Property<Color>("color", &SkeletonAnimation::GetColor, &SkeletonAnimation::SetColor);
    RegisterSorting(skeleton);
}

// The tween animation.
void RegisterTweenAnimation() {
    using R = ComponentRegistry;

    // The animationType numbers have gaps (Move 1, LocalMove 2, LocalRotate 4), so a new entry
    // needs its explicit number and must not be numbered by its place in the list.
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
                // Integers are clamped to 0..31, so 40 becomes 31 and -3 becomes 0 without an
                // error. The property is read back as a number, which this branch accepts again.
                if (j.is_number_integer()) {
                    t.ease = static_cast<Ease>(std::clamp(j.get<int>(), 0, 31));
                    return true;
                }
                // EaseFromName answers Ease::Unset for a name it does not know, so the literal
                // "Unset" is checked separately to tell a deliberate choice from a typing mistake.
                // Anything else, a fraction such as 2.5 included, is an error and leaves the ease
                // unchanged.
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

} // namespace

// Animators, clips, timelines, video, skeletons and tweens.
void RegisterAnimationComponents() {
    // The helpers are local to this source file, so a new group of animation components becomes
    // available only once its helper is called from here.
    RegisterAnimatorAndClips();
    RegisterTimelinePlayer();
    RegisterVideoPlayer();
    RegisterSkeletons();
    RegisterTweenAnimation();
}

} // namespace orvel::platform::ui::builtin
