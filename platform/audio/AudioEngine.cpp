/*
 * Turns posted event names into backend voices and keeps their volumes in step with mutes, bus
 * volumes and parameters. LoadBank fills the event, bus, parameter and sound tables; Post looks an
 * event up there, runs its actions through RunAction and keeps the voices they start in an
 * Instance. Changes to the mix or to parameters end in ApplyVolumes, which works out gains from
 * those tables and sends the changed ones to the backend. Stop and StopAll empty an instance but
 * leave it in m_instances until Update sweeps it, so Update has to run regularly.
 */
#include "platform/audio/AudioEngine.h"

#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace orvel::platform::audio {

namespace {

constexpr std::string_view kMasterBus = "Master";
// Bus trees are shallow; a longer parent chain means a cycle between banks.
constexpr int kMaxBusDepth = 16;

// A view, not a copy: the string has to outlive the call that takes the span.
std::span<const std::byte> Bytes(const std::string& s) {
    return std::as_bytes(std::span(s.data(), s.size()));
}

} // namespace

std::unique_ptr<AudioEngine> AudioEngine::Create(AudioOptions options) {
    std::unique_ptr<AudioBackend> backend;
    if (options.allowDevice) {
        backend = MixerAudioBackend::Open(options.voices);
    }
    // Reached with null both when a device is not allowed and when none opens, so callers get a
    // working engine either way.
    if (backend == nullptr) {
        log::Info("[Audio] silent: the null backend records sound calls");
        backend = std::make_unique<NullAudioBackend>();
    }
    return std::make_unique<AudioEngine>(std::move(backend));
}

// The master bus exists before any bank, with no parent and volume 1. Its empty parent is what
// ends the walks in IsUnder and BusGain.
AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend) : m_backend(std::move(backend)) {
    m_buses.emplace(std::string(kMasterBus), Bus{});
}

// Voices stop before their sounds are unloaded. Each address is unloaded once, whatever its user
// count.
AudioEngine::~AudioEngine() {
    for (Instance& instance : m_instances) {
        StopVoices(instance);
    }
    for (const auto& [address, users] : m_soundUsers) {
        m_backend->UnloadSound(address);
    }
}

// --- banks ---

bool AudioEngine::LoadBank(std::string_view name, std::string_view json) {
    // Parsed before the old bank is touched, so a bank with nothing in it leaves a loaded one of
    // the same name in place and playing.
    SoundBank parsed = SoundBank::Parse(name, json);
    if (parsed.IsEmpty()) {
        log::Error("[Audio] bank {} has nothing to load", name);
        Record({.kind = AudioCall::Kind::LoadBank, .name = std::string(name), .flag = false});
        return false;
    }
    if (IsBankLoaded(name)) {
        UnloadBank(name);
    }
    Record({.kind = AudioCall::Kind::LoadBank, .name = std::string(name), .flag = true});

    // Buses and parameters already known keep their state: a bank loaded later must not unmute music.
    for (const BusDef& def : parsed.Buses()) {
        auto [it, added] = m_buses.try_emplace(def.name, Bus{def.parent, def.volume, false});
        if (!added && it->second.parent != def.parent) {
            log::Warning("[Audio] bank {}: bus {} already has parent \"{}\"", name, def.name, it->second.parent);
        }
    }
    // The first definition of a parameter wins, and only that one binds it to a bus. Each name in
    // m_busParameters therefore has an entry in m_parameterDefs, which BusGain relies on when it
    // calls at().
    for (const ParameterDef& def : parsed.Parameters()) {
        if (m_parameterDefs.try_emplace(def.name, def).second && !def.bus.empty()) {
            m_busParameters.emplace(def.bus, def.name);
        }
    }

    for (const std::string& address : parsed.SoundAddresses()) {
        // The count goes up even when the sound is then not found or not readable, because
        // ReleaseSounds lowers it for the same address list. When a second bank uses the sound,
        // the count goes from 1 to 2 and nothing is fetched again.
        if (m_soundUsers[address]++ > 0) {
            continue;
        }
        if (!m_loader) {
            if (!m_reportedNoLoader) {
                m_reportedNoLoader = true;
                log::Error("[Audio] no sound loader set: banks play nothing");
            }
            continue;
        }
        std::optional<std::string> bytes = m_loader(address);
        if (!bytes) {
            log::Warning("[Audio] bank {}: sound {} not found", name, address);
            continue;
        }
        m_backend->LoadSound(address, Bytes(*bytes));
    }

    // Held by pointer because EventRef keeps the raw LoadedBank address, which must not move when
    // m_banks grows.
    auto loaded = std::make_unique<LoadedBank>();
    loaded->bank = std::move(parsed);
    // One position per action, in the order of Events(), since Post uses the same indexes for
    // both. Reads loaded->bank because parsed has been moved from.
    for (const EventDef& event : loaded->bank.Events()) {
        loaded->nextSound.emplace_back(event.actions.size(), 0);
    }
    m_banks.push_back(std::move(loaded));
    RebuildEvents();
    // The new buses and parameters can change the gain of voices that are already playing.
    ApplyVolumes();
    return true;
}

void AudioEngine::UnloadBank(std::string_view name) {
    auto it =
        std::find_if(m_banks.begin(), m_banks.end(), [name](const auto& bank) { return bank->bank.Name() == name; });
    if (it == m_banks.end()) {
        return;
    }
    Record({.kind = AudioCall::Kind::UnloadBank, .name = std::string(name)});
    // Stopped before the instances are erased; otherwise the voices would play on with nothing
    // left that knows their ids.
    for (Instance& instance : m_instances) {
        if (instance.bank == name) {
            StopVoices(instance);
        }
    }
    std::erase_if(m_instances, [name](const Instance& instance) { return instance.bank == name; });
    // Keeps the bank alive past the erase: m_events points into it until RebuildEvents has run,
    // and ReleaseSounds still reads its addresses.
    std::unique_ptr<LoadedBank> bank = std::move(*it);
    m_banks.erase(it);
    RebuildEvents();
    ReleaseSounds(bank->bank);
}

// Undoes the counting in LoadBank. A sound used by two banks goes from 2 to 1 and stays, then from
// 1 to 0 and is unloaded; its entry goes too, so a later bank fetches it anew.
void AudioEngine::ReleaseSounds(const SoundBank& bank) {
    for (const std::string& address : bank.SoundAddresses()) {
        auto users = m_soundUsers.find(address);
        if (users == m_soundUsers.end() || --users->second > 0) {
            continue;
        }
        m_soundUsers.erase(users);
        m_backend->UnloadSound(address);
    }
}

bool AudioEngine::IsBankLoaded(std::string_view name) const {
    return std::any_of(m_banks.begin(), m_banks.end(), [name](const auto& bank) { return bank->bank.Name() == name; });
}

// Built from scratch, because unloading a bank can uncover an event of an earlier bank that it had
// hidden. Has to follow every change to m_banks, or m_events would keep pointers to a destroyed
// bank.
void AudioEngine::RebuildEvents() {
    m_events.clear();
    // Later banks win a name both define.
    for (const auto& bank : m_banks) {
        const auto& events = bank->bank.Events();
        for (size_t i = 0; i < events.size(); ++i) {
            auto [it, added] = m_events.insert_or_assign(events[i].name, EventRef{bank.get(), i});
            if (!added) {
                log::Debug("[Audio] event {} of bank {} hides an earlier one", events[i].name, bank->bank.Name());
            }
        }
    }
}

// --- events ---

PlayingId AudioEngine::Post(std::string_view event, GameObjectId object) {
    auto found = m_events.find(event);
    if (found == m_events.end()) {
        // The insert succeeds once per name, so an event posted every frame logs one warning,
        // while each post is still recorded.
        if (m_reportedEvents.emplace(event).second) {
            log::Warning("[Audio] unknown event {}", event);
        }
        Record({.kind = AudioCall::Kind::Post, .name = std::string(event), .object = object, .id = 0});
        return kInvalidPlayingId;
    }
    const PlayingId id = m_nextPlaying++;
    // After 4294967295 the counter wraps to 0, which means "nothing posted", so it moves on to 1.
    if (m_nextPlaying == kInvalidPlayingId) {
        m_nextPlaying = 1;
    }
    Record({.kind = AudioCall::Kind::Post, .name = std::string(event), .object = object, .id = id});

    LoadedBank& bank = *found->second.bank;
    const size_t index = found->second.index;
    const EventDef& def = bank.bank.Events()[index];
    Instance instance{id, object, def.name, bank.bank.Name(), {}};
    for (size_t a = 0; a < def.actions.size(); ++a) {
        RunAction(def.actions[a], bank.nextSound[index][a], instance);
    }
    // Added after its actions have run, so a Stop action reaches what played before this post and
    // not the voices the same event just started. An event that started no voice is added too and
    // goes at the next Update.
    m_instances.push_back(std::move(instance));
    return id;
}

// nextSound refers to the position stored in the bank, so all objects that post the event share
// one sequence, and it carries on from post to post.
void AudioEngine::RunAction(const ActionDef& action, size_t& nextSound, Instance& instance) {
    switch (action.type) {
    case ActionType::Play: {
        auto play = [&](const std::string& sound) {
            Voice voice{0, action.bus, action.volume, 0.0f};
            // Worked out before the play, so the sound starts at its mixed volume. At gain 0 it is
            // started all the same and can be heard once the mute or volume changes.
            voice.appliedVolume = Gain(voice, instance.object);
            voice.id = m_backend->Play(sound, voice.appliedVolume, action.loop);
            if (voice.id != 0) {
                instance.voices.push_back(std::move(voice));
            }
        };
        if (action.mode == PlayMode::All) {
            for (const std::string& sound : action.sounds) {
                play(sound);
            }
        } else {
            // With three sounds, successive posts play 0, 1, 2 and then 0 again.
            play(action.sounds[nextSound % action.sounds.size()]);
            nextSound = (nextSound + 1) % action.sounds.size();
        }
        break;
    }
    case ActionType::Stop:
        for (Instance& other : m_instances) {
            // A bus stops single voices on it or below it, in any instance. Without a bus, an
            // event name stops that event on every object; with neither, all that plays on the
            // posting object stops.
            if (!action.bus.empty()) {
                std::erase_if(other.voices, [&](const Voice& voice) {
                    if (!IsUnder(voice.bus, action.bus)) {
                        return false;
                    }
                    m_backend->Stop(voice.id);
                    return true;
                });
            } else if (!action.event.empty() ? other.event == action.event : other.object == instance.object) {
                StopVoices(other);
            }
        }
        break;
    case ActionType::SetVolume:
        // The same field SetBusVolume writes, so the last writer wins, and the value stays after
        // the event ends.
        BusNamed(action.bus).volume = action.volume;
        ApplyVolumes();
        break;
    case ActionType::Mute:
    case ActionType::Unmute:
        // A flag, not a counter: one Unmute ends any number of Mutes.
        BusNamed(action.bus).muted = action.type == ActionType::Mute;
        ApplyVolumes();
        break;
    }
}

// Empties the instance but does not erase it, because callers are looping over m_instances.
void AudioEngine::StopVoices(Instance& instance) {
    for (const Voice& voice : instance.voices) {
        m_backend->Stop(voice.id);
    }
    instance.voices.clear();
}

void AudioEngine::Stop(PlayingId playing) {
    Record({.kind = AudioCall::Kind::Stop, .id = playing});
    for (Instance& instance : m_instances) {
        if (instance.id == playing) {
            StopVoices(instance);
        }
    }
}

void AudioEngine::StopAll() {
    Record({.kind = AudioCall::Kind::StopAll, .flag = true});
    for (Instance& instance : m_instances) {
        StopVoices(instance);
    }
}

// kGlobalObject is matched like any other id here: it stops what was posted on the global emitter,
// not everything.
void AudioEngine::StopAll(GameObjectId object) {
    Record({.kind = AudioCall::Kind::StopAll, .object = object, .flag = false});
    for (Instance& instance : m_instances) {
        if (instance.object == object) {
            StopVoices(instance);
        }
    }
}

bool AudioEngine::IsPlaying(PlayingId playing) const {
    for (const Instance& instance : m_instances) {
        if (instance.id == playing) {
            // Asks the backend, so a voice that has just ended counts as stopped even before the
            // next Update.
            return std::any_of(instance.voices.begin(), instance.voices.end(),
                               [this](const Voice& voice) { return m_backend->IsPlaying(voice.id); });
        }
    }
    return false;
}

// Ended voices go first, since an empty voice list is what marks an instance for removal.
void AudioEngine::Update() {
    for (Instance& instance : m_instances) {
        std::erase_if(instance.voices, [this](const Voice& voice) { return !m_backend->IsPlaying(voice.id); });
    }
    std::erase_if(m_instances, [](const Instance& instance) { return instance.voices.empty(); });
}

FrameHookId AudioEngine::AttachToEngine(Engine& engine) {
    // The hook captures this, so it must not run after the audio engine is destroyed.
    return engine.AddFrameHook(FramePhase::AfterUpdate, [this] { Update(); });
}

// --- parameters ---

void AudioEngine::SetParameter(std::string_view name, float value) {
    Record({.kind = AudioCall::Kind::SetParameter, .name = std::string(name), .value = value, .flag = false});
    m_globalValues.insert_or_assign(std::string(name), value);
    ApplyVolumes();
}

void AudioEngine::SetParameter(std::string_view name, float value, GameObjectId object) {
    if (object == kGlobalObject) {
        SetParameter(name, value);
        return;
    }
    Record({.kind = AudioCall::Kind::SetParameter,
            .name = std::string(name),
            .object = object,
            .value = value,
            .flag = true});
    m_objectValues[object].insert_or_assign(std::string(name), value);
    ApplyVolumes();
}

// With a default of 100, a global value of 35 and 80 set on one object, that object reads 80 and
// the others 35.
float AudioEngine::GetParameter(std::string_view name, GameObjectId object) const {
    if (object != kGlobalObject) {
        if (auto values = m_objectValues.find(object); values != m_objectValues.end()) {
            if (auto it = values->second.find(name); it != values->second.end()) {
                return it->second;
            }
        }
    }
    if (auto it = m_globalValues.find(name); it != m_globalValues.end()) {
        return it->second;
    }
    if (auto it = m_parameterDefs.find(name); it != m_parameterDefs.end()) {
        return it->second.defaultValue;
    }
    return 0.0f;
}

void AudioEngine::ForgetObject(GameObjectId object) {
    // Voices still playing on the object fall back to global or default values, so their volumes
    // are worked out again.
    if (m_objectValues.erase(object) > 0) {
        ApplyVolumes();
    }
}

// --- mix ---

void AudioEngine::SetMuted(bool muted) {
    Record({.kind = AudioCall::Kind::SetMuted, .flag = muted});
    m_muted = muted;
    ApplyVolumes();
}

void AudioEngine::SetBusVolume(std::string_view bus, float volume) {
    Record({.kind = AudioCall::Kind::SetBusVolume, .name = std::string(bus), .value = volume});
    // clamp lets NaN through, and it would spread to each gain below this bus, so a non-finite
    // volume becomes 1. 1.5 is stored as 1 and -0.2 as 0, while the record above keeps the number
    // as given.
    BusNamed(bus).volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    ApplyVolumes();
}

float AudioEngine::GetBusVolume(std::string_view bus) const {
    const Bus* found = FindBus(bus);
    return found == nullptr ? 1.0f : found->volume;
}

bool AudioEngine::IsBusMuted(std::string_view bus) const {
    const Bus* found = FindBus(bus);
    return found != nullptr && found->muted;
}

// Creates the bus on first use, so its volume or mute can be set before a bank defines it;
// LoadBank then keeps this entry.
AudioEngine::Bus& AudioEngine::BusNamed(std::string_view name) {
    auto it = m_buses.find(name);
    if (it == m_buses.end()) {
        // A bus no bank defines hangs below the master, so the global mix still reaches it.
        it = m_buses.emplace(std::string(name), Bus{name == kMasterBus ? "" : std::string(kMasterBus)}).first;
    }
    return it->second;
}

const AudioEngine::Bus* AudioEngine::FindBus(std::string_view name) const {
    auto it = m_buses.find(name);
    return it == m_buses.end() ? nullptr : &it->second;
}

// Climbs from the bus through its parents; a bus counts as under itself. The depth limit makes a
// cycle end in false.
bool AudioEngine::IsUnder(std::string_view bus, std::string_view ancestor) const {
    std::string_view current = bus;
    for (int depth = 0; depth < kMaxBusDepth && !current.empty(); ++depth) {
        if (current == ancestor) {
            return true;
        }
        const Bus* found = FindBus(current);
        if (found == nullptr) {
            current = current == kMasterBus ? std::string_view() : kMasterBus; // as in BusGain
            continue;
        }
        current = found->parent;
    }
    return false;
}

// Multiplies volumes and bound parameters from the bus up to the root; a mute anywhere on the way
// gives 0. A bus at 0.8 with a parameter factor of 0.35, below a master at 1, gives 0.28.
float AudioEngine::BusGain(std::string_view bus, GameObjectId object) const {
    float gain = 1.0f;
    std::string_view current = bus;
    for (int depth = 0; depth < kMaxBusDepth && !current.empty(); ++depth) {
        auto it = m_buses.find(current);
        if (it == m_buses.end()) {
            // Played on a bus nobody defined: only the master applies.
            current = current == kMasterBus ? std::string_view() : kMasterBus;
            continue;
        }
        if (it->second.muted) {
            return 0.0f;
        }
        gain *= it->second.volume;
        auto [first, last] = m_busParameters.equal_range(current);
        for (auto p = first; p != last; ++p) {
            const ParameterDef& def = m_parameterDefs.at(p->second);
            const float value = GetParameter(def.name, object);
            // The value's place in its range: 35 in 0..100 gives 0.35, and values outside the
            // range count as its nearer end.
            gain *= std::clamp((value - def.min) / (def.max - def.min), 0.0f, 1.0f);
        }
        current = it->second.parent;
    }
    return gain;
}

float AudioEngine::Gain(const Voice& voice, GameObjectId object) const {
    // The global mute leaves the buses alone, so unmuting brings back their volumes and mutes as
    // they were.
    return m_muted ? 0.0f : voice.baseVolume * BusGain(voice.bus, object);
}

void AudioEngine::ApplyVolumes() {
    for (Instance& instance : m_instances) {
        for (Voice& voice : instance.voices) {
            const float gain = Gain(voice, instance.object);
            // Compared with the volume last sent, so steps too small to send add up until they
            // pass the margin.
            if (std::abs(gain - voice.appliedVolume) > 1e-4f) {
                voice.appliedVolume = gain;
                m_backend->SetVolume(voice.id, gain);
            }
        }
    }
}

} // namespace orvel::platform::audio
