#pragma once
// The stand-in for 2D skeletal animation: a skeleton is known by its named animations and their lengths;
// tracks play them (looping or not) and report starts, completions and ends, and the skeleton draws as a
// picture of its image (a sprite key, resolved like an Image's: "Skeleton/<name>" unless the data names
// one), or as the labelled placeholder (its name and the animation of track 0) where that has no art.
// Game code drives it the way it drives a skeleton runtime: starting animation and loop, Initialize,
// SetAnimation / AddAnimation on tracks, manual updates.
//
// Data JSON (content/Spine/<name>.json, or inline in a prefab):
//   { "name": "role_girl", "size": [300, 500], "image": "Spine/role_girl",
//     "animations": [ {"name": "idle_in", "duration": 0.8}, {"name": "idle_loop", "duration": 2.0} ],
//     "skins": [ {"name": "gold", "image": "Spine/role_girl_gold"} ],
//     "bones": [ {"name": "head", "position": [0, 180]} ] }
// A skin (optional) names a look of the skeleton; with an image it draws that image instead. The default
// skin is the empty name (also "default"). A bone (optional) is a named point of the skeleton, in pixels of
// its size from its centre (y up); a BoneFollowerGraphic keeps an object on it.
//
//   auto* skeleton = object->AddComponent<SkeletonGraphic>();
//   skeleton->SetSkeletonData(data);
//   auto entry = skeleton->GetAnimationState().SetAnimation(0, "idle_in", false);
//   entry->OnComplete().AddListener([](TrackEntry&) { ... });
//
// Time: each track's time grows by delta x the state's and the entry's time scales. A looping entry
// completes at every multiple of its duration, a non-looping one once, when its time reaches the
// duration (it then holds its last pose until replaced or cleared). Components advance themselves each
// frame by the frame's time (unscaled with SetUnscaledTime) and apply the pose, unless their update mode
// is Manual; then only explicit Update calls move them and ApplyPose shows where they are.

#include "platform/core/Component.h"
#include "platform/ui/animation/FrameAnimated.h"
#include "platform/ui/input/UIEvent.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Graphic.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {

struct SkeletonAnimationInfo {
    std::string name;
    float duration = 0.0f;
};

struct SkeletonBoneInfo {
    std::string name;
    Vector2 position; // pixels of the skeleton's size, from its centre, y up
};

struct SkeletonSkinInfo {
    std::string name;
    std::string image; // empty: the skeleton's own image
};

class SkeletonData {
public:
    std::string name;
    std::string image;            // placeholder image name; empty: "Skeleton/<name>"
    Vector2 size{200.0f, 200.0f}; // pixels
    std::vector<SkeletonAnimationInfo> animations;
    std::vector<SkeletonSkinInfo> skins;
    std::vector<SkeletonBoneInfo> bones;

    const SkeletonAnimationInfo* FindAnimation(std::string_view animation) const;
    const SkeletonBoneInfo* FindBone(std::string_view bone) const;
    const SkeletonSkinInfo* FindSkin(std::string_view skin) const;
    // The empty name and "default" both name the default skin.
    static bool IsDefaultSkin(std::string_view skin) { return skin.empty() || skin == "default"; }
    static std::shared_ptr<SkeletonData> FromJson(const Json& json, std::string& error);
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

class TrackEntry {
public:
    const std::string& GetAnimationName() const { return m_animation.name; }
    float GetAnimationDuration() const { return m_animation.duration; }
    int GetTrackIndex() const { return m_track; }
    bool GetLoop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    // Seconds played (counted from 0, past the duration for looping or finished entries).
    float GetTrackTime() const { return m_trackTime; }
    void SetTrackTime(float seconds) { m_trackTime = seconds; }
    // The time inside the animation (wrapped for loops, clamped otherwise).
    float GetAnimationTime() const;
    float GetTimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale; }
    // Seconds to wait before a queued entry starts.
    float GetDelay() const { return m_delay; }
    // Reached the end at least once.
    bool IsComplete() const { return m_trackTime >= m_animation.duration; }

    UIEvent<TrackEntry&>& OnStart() { return m_onStart; }
    UIEvent<TrackEntry&>& OnComplete() { return m_onComplete; }
    UIEvent<TrackEntry&>& OnEnd() { return m_onEnd; }

private:
    friend class SkeletonAnimationState;
    SkeletonAnimationInfo m_animation;
    int m_track = 0;
    bool m_loop = false;
    float m_trackTime = 0.0f;
    float m_timeScale = 1.0f;
    float m_delay = 0.0f;
    int m_completions = 0;
    bool m_started = false;
    UIEvent<TrackEntry&> m_onStart;
    UIEvent<TrackEntry&> m_onComplete;
    UIEvent<TrackEntry&> m_onEnd;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class SkeletonAnimationState {
public:
    void SetData(SkeletonDataPtr data) { m_data = std::move(data); }
    const SkeletonDataPtr& GetData() const { return m_data; }

    // Replaces what the track plays (the old entry ends); null (logged) for an unknown animation.
    TrackEntryPtr SetAnimation(int track, std::string_view animation, bool loop);
    // Queues after the track's current (and queued) entries: delay <= 0 starts it `-delay` seconds before
    // the previous entry's end, a positive delay that many seconds after the previous one starts.
    TrackEntryPtr AddAnimation(int track, std::string_view animation, bool loop, float delay);
    TrackEntryPtr GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    float GetTimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale; }
    size_t TrackCount() const { return m_tracks.size(); }

    // Advances every track; events run inside.
    void Update(float deltaTime);

    // Every entry's events, for listeners of the whole state.
    UIEvent<TrackEntry&>& OnStart() { return m_onStart; }
    UIEvent<TrackEntry&>& OnComplete() { return m_onComplete; }
    UIEvent<TrackEntry&>& OnEnd() { return m_onEnd; }

private:
    struct Track {
        TrackEntryPtr current;
        std::vector<TrackEntryPtr> queue;
    };
    TrackEntryPtr Make(int track, std::string_view animation, bool loop);
    Track& TrackAt(int track);
    void Start(TrackEntry& entry);
    void End(TrackEntry& entry);

    SkeletonDataPtr m_data;
    std::vector<Track> m_tracks;
    float m_timeScale = 1.0f;
    UIEvent<TrackEntry&> m_onStart;
    UIEvent<TrackEntry&> m_onComplete;
    UIEvent<TrackEntry&> m_onEnd;
};

// What both skeleton components share.
class SkeletonPlayer {
public:
    enum class UpdateMode : uint8_t { Manual = 0, FullUpdate = 3 };

    const SkeletonDataPtr& GetSkeletonData() const { return m_data; }
    void SetSkeletonData(SkeletonDataPtr data);
    const std::string& GetStartingAnimation() const { return m_startingAnimation; }
    void SetStartingAnimation(std::string name) { m_startingAnimation = std::move(name); }
    bool GetStartingLoop() const { return m_startingLoop; }
    void SetStartingLoop(bool loop) { m_startingLoop = loop; }
    float GetTimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale; }
    bool GetUnscaledTime() const { return m_unscaledTime; }
    void SetUnscaledTime(bool value) { m_unscaledTime = value; }
    UpdateMode GetUpdateMode() const { return m_updateMode; }
    void SetUpdateMode(UpdateMode mode) { m_updateMode = mode; }
    bool GetClearStateOnDisable() const { return m_clearStateOnDisable; }
    void SetClearStateOnDisable(bool value) { m_clearStateOnDisable = value; }

    SkeletonAnimationState& GetAnimationState() { return m_state; }
    const SkeletonAnimationState& GetAnimationState() const { return m_state; }
    // Starts over: with `overwrite` (or when never initialised) the tracks are cleared and the starting
    // animation, if any, is set on track 0 with the starting loop flag.
    void Initialize(bool overwrite);
    bool IsValid() const { return m_data != nullptr; }
    // Advances the animation state by `deltaTime` x the time scale (the manual step).
    void Update(float deltaTime);
    // The skin worn: empty for the default skin. Setting a skin the data lacks logs and keeps the current
    // one (false); the default skin is always there.
    const std::string& GetSkinName() const { return m_skin; }
    bool SetSkin(std::string_view skin);
    // Back to the setup pose: the pose shows no animation until the next apply (counted for tests).
    void SetToSetupPose();
    int GetSetupPoseCount() const { return m_setupPoseCount; }
    // Runs at the start of every ApplyPose, before the pose is taken from the animation state (the place to
    // tint the skeleton for the frame).
    UIEvent<SkeletonPlayer&>& OnBeforeApply() { return m_onBeforeApply; }
    // Poses the skeleton from its animation state and rebuilds what it draws; automatic updates do it
    // after every step, a manual updater after its own.
    void ApplyPose();
    // How often the pose was applied, and the track 0 animation time it was last applied at.
    int GetPoseCount() const { return m_poseCount; }
    float GetPoseTime() const { return m_poseTime; }
    // The label the placeholder shows: "<skeleton>:<track 0 animation>" (kept between frames).
    const std::string& Label() const;
    const std::string& ImageName() const;
    // The image as a sprite, resolved through the running UI system (kept while the image name stays).
    SpritePtr ImageSprite() const;

protected:
    void AutoUpdate(double scaledDelta, double unscaledDelta);
    void Disabled();

private:
    SkeletonDataPtr m_data;
    std::string m_startingAnimation;
    bool m_startingLoop = false;
    float m_timeScale = 1.0f;
    bool m_unscaledTime = false;
    UpdateMode m_updateMode = UpdateMode::FullUpdate;
    bool m_clearStateOnDisable = true;
    bool m_initialized = false;
    SkeletonAnimationState m_state;
    std::string m_skin;
    int m_setupPoseCount = 0;
    UIEvent<SkeletonPlayer&> m_onBeforeApply;
    int m_poseCount = 0;
    float m_poseTime = 0.0f;
    mutable std::string m_label;
    mutable std::string m_labelAnimation = "\x01"; // the animation the label was made for
    mutable const SkeletonData* m_labelData = nullptr;
    mutable std::string m_labelSkin;
    mutable std::string m_imageName;
    mutable SpritePtr m_sprite;
    mutable std::string m_spriteKey;
};

// A skeleton on a canvas, drawn in its RectTransform's rectangle.
class SkeletonGraphic : public Graphic, public SkeletonPlayer, public IFrameAnimated {
public:
    using SkeletonPlayer::Update;
    void Draw(DrawContext& context) const override;
    void AdvanceFrame(double scaledDelta, double unscaledDelta) override { AutoUpdate(scaledDelta, unscaledDelta); }
    // Where the bone is in the world (the skeleton's size stretched over its rectangle); nullopt without
    // such a bone.
    std::optional<Vector3> GetBoneWorldPosition(std::string_view bone) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// A skeleton in the world (board effects, room characters), drawn by cameras; its size is its data's
// pixel size at 100 pixels per unit.
class SkeletonAnimation : public WorldRenderer, public SkeletonPlayer, public IFrameAnimated {
public:
    using SkeletonPlayer::Update;
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }

    void Draw(DrawContext& context) const override;
    Rect GetLocalBounds() const override;
    void AdvanceFrame(double scaledDelta, double unscaledDelta) override { AutoUpdate(scaledDelta, unscaledDelta); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color m_color = Color::White();
};

} // namespace orvel::platform::ui
