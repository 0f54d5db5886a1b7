/*
 * Parses skeleton descriptions and plays their animations on numbered tracks, tracking time and
 * events while drawing a single image. A player owns the state, and each step runs player, then
 * state, then track entries; ApplyPose afterwards records the time of track 0. The two components
 * register with the UI system while enabled, so that it can advance them, and draw the sprite and
 * label that the player caches. Listeners run in the middle of updates and may change tracks,
 * which is why entries are held by shared pointers and tracks are looked up again after callbacks.
 */
#include "platform/ui/animation/Skeleton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/DrawContext.h"
#include "platform/ui/scene/UISystem.h"

#include <fmt/format.h>

#include <algorithm>

#include <cmath>

namespace orvel::platform::ui {

// --- data ---

const SkeletonAnimationInfo* SkeletonData::FindAnimation(std::string_view animation) const {
    for (const auto& a : animations) {
        if (a.name == animation) {
            return &a;
        }
    }
    return nullptr;
}

const SkeletonSkinInfo* SkeletonData::FindSkin(std::string_view skin) const {
    for (const auto& s : skins) {
        if (s.name == skin) {
            return &s;
        }
    }
    return nullptr;
}

// The first bad element ends parsing with null and a message, and what was read so far is dropped.
// Names are not checked for duplicates; the Find methods return the first match, so a later entry
// of the same name is never found.
std::shared_ptr<SkeletonData> SkeletonData::FromJson(const Json& json, std::string& error) {
    if (!json.is_object()) {
        error = "skeleton data must be a JSON object";
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->name = json.value("name", std::string());
    data->image = json.value("image", std::string());
    if (json.contains("size")) {
        const Json& s = json["size"];
        if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number()) {
            error = fmt::format("skeleton '{}': \"size\" must be [width, height]", data->name);
            return nullptr;
        }
        data->size = {s[0].get<float>(), s[1].get<float>()};
    }
    if (!json.contains("animations") || !json["animations"].is_array()) {
        error = fmt::format("skeleton '{}': needs an \"animations\" array", data->name);
        return nullptr;
    }
    for (const Json& a : json["animations"]) {
        if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || !a.contains("duration") ||
            !a["duration"].is_number() || a["duration"].get<float>() < 0) {
            error =
                fmt::format("skeleton '{}': an animation needs a \"name\" and a non-negative \"duration\"", data->name);
            return nullptr;
        }
        data->animations.push_back({a["name"].get<std::string>(), a["duration"].get<float>()});
    }
    if (const auto skins = json.find("skins"); skins != json.end()) {
        if (!skins->is_array()) {
            error = fmt::format("skeleton '{}': \"skins\" must be a list of {{\"name\", \"image\"}}", data->name);
            return nullptr;
        }
        for (const Json& skin : *skins) {
            if (!skin.is_object() || !skin.contains("name") || !skin["name"].is_string()) {
                error = fmt::format("skeleton '{}': a skin needs a \"name\"", data->name);
                return nullptr;
            }
            data->skins.push_back({skin["name"].get<std::string>(), skin.value("image", std::string())});
        }
    }
    if (const auto bones = json.find("bones"); bones != json.end()) {
        if (!bones->is_array()) {
            error = fmt::format("skeleton '{}': \"bones\" must be a list of {{\"name\", \"position\"}}", data->name);
            return nullptr;
        }
        for (const Json& bone : *bones) {
            // For a bone that is not an object this yields end(), and the checks below test for
            // that before they dereference the iterator.
            const auto position = bone.is_object() ? bone.find("position") : bone.end();
            if (!bone.is_object() || !bone.contains("name") || !bone["name"].is_string() || position == bone.end() ||
                !position->is_array() || position->size() != 2 || !(*position)[0].is_number() ||
                !(*position)[1].is_number()) {
                error = fmt::format("skeleton '{}': a bone needs a \"name\" and a \"position\" [x, y]", data->name);
                return nullptr;
            }
            data->bones.push_back(
                {bone["name"].get<std::string>(), {(*position)[0].get<float>(), (*position)[1].get<float>()}});
        }
    }
    return data;
}

const SkeletonBoneInfo* SkeletonData::FindBone(std::string_view bone) const {
    const auto it = std::find_if(bones.begin(), bones.end(), [&](const SkeletonBoneInfo& b) { return b.name == bone; });
    return it == bones.end() ? nullptr : &*it;
}

// --- track entry ---

float TrackEntry::GetAnimationTime() const {
    // A track time of 2.5 s in a 1 s animation gives 0.5 when looping and 1 when not. Zero
    // durations return early, because fmod by zero gives NaN.
    const float d = m_animation.duration;
    if (d <= 0) {
        return 0.0f;
    }
    return m_loop ? std::fmod(m_trackTime, d) : std::min(m_trackTime, d);
}

// --- state ---

SkeletonAnimationState::Track& SkeletonAnimationState::TrackAt(int track) {
    // A negative track lands on track 0 here, whereas GetCurrent and ClearTrack ignore it. Growing
    // the vector can move the tracks, so a Track reference must not be used after a call that may
    // add one, listeners included.
    const size_t index = static_cast<size_t>(std::max(0, track));
    if (m_tracks.size() <= index) {
        m_tracks.resize(index + 1);
    }
    return m_tracks[index];
}

TrackEntryPtr SkeletonAnimationState::Make(int track, std::string_view animation, bool loop) {
    const SkeletonAnimationInfo* info = m_data ? m_data->FindAnimation(animation) : nullptr;
    if (info == nullptr) {
        log::Error("[UI] skeleton '{}': no animation '{}'", m_data ? m_data->name : std::string(), animation);
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    // The info is copied, so the entry stays usable after the skeleton data is replaced.
    entry->m_animation = *info;
    entry->m_track = track;
    entry->m_loop = loop;
    return entry;
}

void SkeletonAnimationState::Start(TrackEntry& entry) {
    if (entry.m_started) {
        return;
    }
    // Set before the listeners run, so that a nested call cannot announce the same entry twice.
    // The entry's own listeners hear each event before the state's.
    entry.m_started = true;
    entry.m_onStart.Invoke(entry);
    m_onStart.Invoke(entry);
}

void SkeletonAnimationState::End(TrackEntry& entry) {
    entry.m_onEnd.Invoke(entry);
    m_onEnd.Invoke(entry);
}

TrackEntryPtr SkeletonAnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
    TrackEntryPtr entry = Make(track, animation, loop);
    if (!entry) {
        return nullptr;
    }
    Track& t = TrackAt(track);
    // The track is fully switched before any listener runs: an end listener that asks for the
    // current entry already gets the new one. Queued entries are dropped without start or end
    // events. The reference t is not used after the callbacks, which may resize m_tracks.
    TrackEntryPtr old = std::move(t.current);
    std::vector<TrackEntryPtr> dropped;
    dropped.swap(t.queue);
    t.current = entry;
    if (old) {
        End(*old);
    }
    Start(*entry);
    return entry;
}

// On an occupied track a positive delay counts from the previous entry's start, and zero or less
// counts from the end of its first pass. After a 2 s animation, delay 3 starts at 3 s, 0 at 2 s,
// -0.5 at 1.5 s and -5 at 0 s.
TrackEntryPtr SkeletonAnimationState::AddAnimation(int track, std::string_view animation, bool loop, float delay) {
    TrackEntryPtr entry = Make(track, animation, loop);
    if (!entry) {
        return nullptr;
    }
    Track& t = TrackAt(track);
    // The entry it will follow is the last one queued, or the current one if nothing is queued. On
    // an empty track the new entry becomes current at once, and with a positive delay it waits
    // there unstarted until Update has counted the delay down.
    const TrackEntry* previous = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    if (previous == nullptr) {
        entry->m_delay = std::max(0.0f, delay);
        t.current = entry;
        if (entry->m_delay <= 0) {
            Start(*entry);
        }
        return entry;
    }
    // Measured from the previous entry's start.
    entry->m_delay = delay > 0 ? delay : std::max(0.0f, previous->m_animation.duration + delay);
    t.queue.push_back(entry);
    return entry;
}

TrackEntryPtr SkeletonAnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) {
        return nullptr;
    }
    return m_tracks[static_cast<size_t>(track)].current;
}

void SkeletonAnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) {
        return;
    }
    Track& t = m_tracks[static_cast<size_t>(track)];
    // The track is emptied before the end event, so an animation set by a listener is not wiped
    // out by this call.
    TrackEntryPtr old = std::move(t.current);
    t.current.reset();
    t.queue.clear();
    if (old) {
        End(*old);
    }
}

void SkeletonAnimationState::ClearTracks() {
    // The size is read again on each pass because end listeners may add tracks.
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        ClearTrack(static_cast<int>(i));
    }
}

void SkeletonAnimationState::Update(float deltaTime) {
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        TrackEntryPtr entry = m_tracks[i].current; // kept alive while its callbacks run
        if (!entry) {
            continue;
        }
        float step = deltaTime * m_timeScale * entry->m_timeScale;
        if (!entry->m_started) {
            // The delay runs on the state's time scale only; the entry's own scale applies once it
            // plays. Time left over after the delay is not lost: with 0.1 s to wait and a step of
            // 0.25 s, the entry starts and moves on by 0.15 s times its scale.
            entry->m_delay -= deltaTime * m_timeScale;
            if (entry->m_delay > 0) {
                continue;
            }
            step = -entry->m_delay * entry->m_timeScale;
            entry->m_delay = 0;
            Start(*entry);
        }
        entry->m_trackTime += step;
        const float d = entry->m_animation.duration;
        if (d <= 0) {
            // An animation without length completes once, even when it loops, since a loop count
            // would divide by zero.
            if (entry->m_completions == 0) {
                entry->m_completions = 1;
                entry->m_onComplete.Invoke(*entry);
                m_onComplete.Invoke(*entry);
            }
        } else if (entry->m_loop) {
            // A large step reports every loop it passed: going from 0.5 s to 3.2 s in a 1 s
            // animation gives three completions. The small tolerance counts a loop whose summed
            // float time falls just short of the boundary. Reporting stops as soon as a listener
            // replaces the entry.
            const int loops = static_cast<int>(std::floor(entry->m_trackTime / d + 1e-6f));
            while (entry->m_completions < loops && m_tracks[i].current == entry) {
                ++entry->m_completions;
                entry->m_onComplete.Invoke(*entry);
                m_onComplete.Invoke(*entry);
            }
        } else if (entry->m_completions == 0 && entry->m_trackTime >= d - 1e-6f) {
            entry->m_completions = 1;
            entry->m_onComplete.Invoke(*entry);
            m_onComplete.Invoke(*entry);
        }
        // The next queued entry takes over once its delay (from this entry's start) has passed.
        Track& t = m_tracks[i];
        // The handover is skipped if a completion listener has already changed the track. A
        // looping entry is also left in this way, after one pass when the next was added with
        // delay 0.
        if (t.current == entry && !t.queue.empty() && entry->m_trackTime >= t.queue.front()->m_delay) {
            TrackEntryPtr next = t.queue.front();
            t.queue.erase(t.queue.begin());
            // The new entry takes over the time past its start: with a delay of 2 s and a track
            // time of 2.25 s it begins at 0.25 s. At most one queued entry per track takes over in
            // each update.
            const float overshoot = entry->m_trackTime - next->m_delay;
            t.current = next;
            next->m_delay = 0;
            End(*entry);
            Start(*next);
            next->m_trackTime = overshoot;
        }
    }
}

// --- player ---

void SkeletonPlayer::SetSkeletonData(SkeletonDataPtr data) {
    m_data = std::move(data);
    m_state.SetData(m_data);
    // Makes the next Initialize or Update clear the tracks and set the starting animation from the
    // new data.
    m_initialized = false;
}

void SkeletonPlayer::Initialize(bool overwrite) {
    if (m_initialized && !overwrite) {
        return;
    }
    m_state.SetData(m_data);
    m_state.ClearTracks();
    // Set before the starting animation, whose start listeners may call Update; that would
    // otherwise initialise again and recurse.
    m_initialized = true;
    if (m_data && !m_startingAnimation.empty()) {
        m_state.SetAnimation(0, m_startingAnimation, m_startingLoop);
    }
}

void SkeletonPlayer::Update(float deltaTime) {
    if (!m_initialized) {
        Initialize(false);
    }
    // Time scales multiply: a 0.1 s step with player scale 0.5 and entry scale 2 moves the entry
    // by 0.1 s when the state's scale is 1.
    m_state.Update(deltaTime * m_timeScale);
}

void SkeletonPlayer::AutoUpdate(double scaledDelta, double unscaledDelta) {
    // In manual mode neither time nor pose moves here; the owner has to call Update and ApplyPose
    // itself.
    if (m_updateMode == UpdateMode::Manual) {
        return;
    }
    Update(static_cast<float>(m_unscaledTime ? unscaledDelta : scaledDelta));
    ApplyPose();
}

bool SkeletonPlayer::SetSkin(std::string_view skin) {
    // The default skin is stored as an empty name and needs no data. An unknown skin leaves the
    // previous one in place.
    if (SkeletonData::IsDefaultSkin(skin)) {
        m_skin.clear();
        return true;
    }
    if (m_data == nullptr || m_data->FindSkin(skin) == nullptr) {
        log::Error("[UI] skeleton '{}': no skin '{}'", m_data ? m_data->name : std::string(), skin);
        return false;
    }
    m_skin = std::string(skin);
    return true;
}

void SkeletonPlayer::SetToSetupPose() {
    // The tracks keep playing, so the next ApplyPose replaces this zero time with that of track 0.
    ++m_setupPoseCount;
    m_poseTime = 0.0f;
}

void SkeletonPlayer::ApplyPose() {
    // Listeners run before the entry is read, so an animation they set on track 0 already counts
    // for this pose.
    m_onBeforeApply.Invoke(*this);
    const TrackEntryPtr entry = m_state.GetCurrent(0);
    m_poseTime = entry ? entry->GetAnimationTime() : 0.0f;
    ++m_poseCount;
}

void SkeletonPlayer::Disabled() {
    // Clearing the flag makes the next enable start over with the starting animation. Without this
    // option the tracks keep their entries and times.
    if (m_clearStateOnDisable) {
        m_state.ClearTracks();
        m_initialized = false;
    }
}

const std::string& SkeletonPlayer::Label() const {
    const TrackEntryPtr entry = m_state.GetCurrent(0);
    static const std::string kNone;
    const std::string& animation = entry ? entry->GetAnimationName() : kNone;
    // The label and image name are rebuilt together, and only when the animation, data object or
    // skin has changed, so drawing each frame does not format strings again.
    if (animation != m_labelAnimation || m_labelData != m_data.get() || m_skin != m_labelSkin) {
        m_labelAnimation = animation;
        m_labelData = m_data.get();
        m_labelSkin = m_skin;
        m_label = fmt::format("{}:{}", m_data ? m_data->name : std::string("skeleton"), animation);
        const SkeletonSkinInfo* skin = m_data && !m_skin.empty() ? m_data->FindSkin(m_skin) : nullptr;
        // The skin's image wins, then the skeleton's, then a name built from the skeleton's:
        // "hero" without images gives "Skeleton/hero".
        m_imageName = !m_data                                   ? "Skeleton"
                      : skin != nullptr && !skin->image.empty() ? skin->image
                      : m_data->image.empty()                   ? "Skeleton/" + m_data->name
                                                                : m_data->image;
    }
    return m_label;
}

const std::string& SkeletonPlayer::ImageName() const {
    // Called for its side effect of refreshing m_imageName.
    Label();
    return m_imageName;
}

SpritePtr SkeletonPlayer::ImageSprite() const {
    const std::string& key = ImageName();
    // The sprite is looked up again only when the image name changes or the last lookup gave null.
    if (!m_sprite || key != m_spriteKey) {
        const UISystem* ui = UISystem::Current();
        m_sprite = ui != nullptr ? ui->ResolveSprite(key) : Sprite::Create(key);
        m_spriteKey = key;
    }
    return m_sprite;
}

// --- components ---

void SkeletonGraphic::Awake() {
    Initialize(false);
}

void SkeletonGraphic::OnEnable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->RegisterAnimated(this);
    }
    // Needed besides the call in Awake, because disabling may have cleared the tracks; it does
    // nothing if they were kept.
    Initialize(false);
}

void SkeletonGraphic::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->UnregisterAnimated(this);
    }
    Disabled();
}

void SkeletonGraphic::Draw(DrawContext& context) const {
    const RectTransform* rt = GetRectTransform();
    if (rt == nullptr || !IsValid()) {
        return;
    }
    const SpritePtr sprite = ImageSprite();
    // The sprite gets the whole rect whatever the pose time; the running animation shows only in
    // the label.
    context.Sprite(rt->GetRect(), sprite->texture, sprite->rect, GetDrawColor(), Label());
}

std::optional<Vector3> SkeletonGraphic::GetBoneWorldPosition(std::string_view bone) const {
    const RectTransform* rt = GetRectTransform();
    const SkeletonBoneInfo* info = IsValid() ? GetSkeletonData()->FindBone(bone) : nullptr;
    if (rt == nullptr || info == nullptr) {
        return std::nullopt;
    }
    const Rect rect = rt->GetRect();
    const Vector2 size = GetSkeletonData()->size;
    // Bone positions are offsets from the centre in skeleton units. With a skeleton 200 wide in a
    // rect 100 wide, a bone at x 40 lies 20 right of the rect's centre. A size of zero leaves
    // offsets unscaled. The position comes from the data, so playing animations does not move it.
    const float sx = size.x > 0 ? rect.width / size.x : 1.0f;
    const float sy = size.y > 0 ? rect.height / size.y : 1.0f;
    const Vector3 local{rect.x + rect.width * 0.5f + info->position.x * sx,
                        rect.y + rect.height * 0.5f + info->position.y * sy, 0.0f};
    return rt->TransformPoint(local);
}

void SkeletonAnimation::Awake() {
    Initialize(false);
}

void SkeletonAnimation::OnEnable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->RegisterAnimated(this);
    }
    Initialize(false);
}

void SkeletonAnimation::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->UnregisterAnimated(this);
    }
    Disabled();
}

Rect SkeletonAnimation::GetLocalBounds() const {
    // A 200 by 300 skeleton gives bounds of 2 by 3 centred on the origin; without data they are 1
    // by 1.
    const Vector2 size = GetSkeletonData() ? GetSkeletonData()->size / 100.0f : Vector2{1, 1};
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void SkeletonAnimation::Draw(DrawContext& context) const {
    if (!IsValid()) {
        return;
    }
    const SpritePtr sprite = ImageSprite();
    context.Sprite(GetLocalBounds(), sprite->texture, sprite->rect, m_color, Label());
}

} // namespace orvel::platform::ui
