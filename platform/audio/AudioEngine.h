#pragma once
// The sound middleware: loaded banks, events posted on scene objects, real-time parameters, buses and a
// global mute, over an AudioBackend (SDL2_mixer, or the recording null backend without a device).
//
//   auto audio = AudioEngine::Create();                  // SDL2_mixer when a device opens, else null
//   audio->SetSoundLoader([&](std::string_view address) { return catalog.ReadBytes(address); });
//   audio->LoadBank("Common.bnk", bankJson);
//   PlayingId music = audio->Post("BGM_Scene");           // on the global emitter
//   audio->Post("SE_UI_Button", buttonObjectId);
//   audio->SetParameter("Volume_BGM", 35);                // global value
//   audio->Stop(music);
//   audio->Update();                                      // once a frame (AttachToEngine does it)
//
// Missing banks, events, parameters or sounds never fail a caller: an unknown event is logged once and
// posts nothing (playing id 0); an unknown parameter is stored and read back; a sound that cannot be
// loaded is logged when its bank loads and stays silent. Main thread only.

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Engine.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform::audio {

// One posted event; 0 means nothing was posted.
using PlayingId = uint32_t;
inline constexpr PlayingId kInvalidPlayingId = 0;

// Bytes of a sound file by its asset address, or nullopt when there is none.
using SoundLoader = std::function<std::optional<std::string>(std::string_view address)>;

struct AudioOptions {
    // False: the null backend without trying a device (headless runs, tests).
    bool allowDevice = true;
    int voices = 32;
};

class AudioEngine {
public:
    static std::unique_ptr<AudioEngine> Create(AudioOptions options = {});
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    AudioBackend& Backend() { return *m_backend; }
    // Set before loading banks; banks loaded without one play nothing.
    void SetSoundLoader(SoundLoader loader) { m_loader = std::move(loader); }

    // --- banks ---
    // Parses the bank and loads its sounds through the loader. Loading a name again replaces that bank.
    // False when the bank is bad or empty (logged); nothing of it is kept then.
    bool LoadBank(std::string_view name, std::string_view json);
    // Stops the bank's playing events and drops its events and the sounds no other bank uses. Buses and
    // parameters it defined stay, with their current volumes and mutes.
    void UnloadBank(std::string_view name);
    bool IsBankLoaded(std::string_view name) const;

    // --- events ---
    PlayingId Post(std::string_view event, GameObjectId object = kGlobalObject);
    void Stop(PlayingId playing);
    void StopAll();
    void StopAll(GameObjectId object);
    // True while any voice of the posted event plays.
    bool IsPlaying(PlayingId playing) const;

    // --- parameters ---
    void SetParameter(std::string_view name, float value);
    // The object's own value; on kGlobalObject the same as the global form.
    void SetParameter(std::string_view name, float value, GameObjectId object);
    // The object's own value, else the global value, else the bank's default, else 0.
    float GetParameter(std::string_view name, GameObjectId object = kGlobalObject) const;
    // Drops an object's own parameter values (when it is destroyed); what it plays goes on.
    void ForgetObject(GameObjectId object);

    // --- mix ---
    // Silences everything without stopping it.
    void SetMuted(bool muted);
    bool IsMuted() const { return m_muted; }
    void SetBusVolume(std::string_view bus, float volume);
    float GetBusVolume(std::string_view bus) const;
    bool IsBusMuted(std::string_view bus) const;

    // --- frames ---
    // Forgets voices that ended by themselves and posted events with nothing left playing.
    void Update();
    // An AfterUpdate hook calling Update; remove it with engine.RemoveFrameHook before the engine goes.
    FrameHookId AttachToEngine(Engine& engine);

private:
    struct Bus {
        std::string parent{};
        float volume = 1.0f;
        bool muted = false;
    };
    struct Voice {
        VoiceId id = 0;
        std::string bus{};
        float baseVolume = 1.0f;
        float appliedVolume = 1.0f;
    };
    struct Instance {
        PlayingId id = 0;
        GameObjectId object = kGlobalObject;
        std::string event{};
        std::string bank{};
        std::vector<Voice> voices{};
    };
    struct LoadedBank {
        SoundBank bank{};
        // Per event, per action: the next sound of a "sequence" play.
        std::vector<std::vector<size_t>> nextSound{};
    };
    struct EventRef {
        LoadedBank* bank = nullptr;
        size_t index = 0;
    };

    void Record(AudioCall call) { m_backend->Record(call); }
    Bus& BusNamed(std::string_view name);
    const Bus* FindBus(std::string_view name) const;
    bool IsUnder(std::string_view bus, std::string_view ancestor) const;
    float BusGain(std::string_view bus, GameObjectId object) const;
    float Gain(const Voice& voice, GameObjectId object) const;
    void ApplyVolumes();
    void RunAction(const ActionDef& action, size_t& nextSound, Instance& instance);
    void StopVoices(Instance& instance);
    void RebuildEvents();
    void ReleaseSounds(const SoundBank& bank);

    std::unique_ptr<AudioBackend> m_backend;
    SoundLoader m_loader;
    std::vector<std::unique_ptr<LoadedBank>> m_banks;
    std::map<std::string, EventRef, std::less<>> m_events;
    std::map<std::string, Bus, std::less<>> m_buses;
    std::map<std::string, ParameterDef, std::less<>> m_parameterDefs;
    // Buses -> the parameters bound to them.
    std::multimap<std::string, std::string, std::less<>> m_busParameters;
    std::map<std::string, float, std::less<>> m_globalValues;
    std::map<GameObjectId, std::map<std::string, float, std::less<>>> m_objectValues;
    // Sound address -> how many loaded banks use it; loaded in the backend while above 0.
    std::map<std::string, int, std::less<>> m_soundUsers;
    std::vector<Instance> m_instances;
    std::set<std::string, std::less<>> m_reportedEvents;
    bool m_reportedNoLoader = false;
    bool m_muted = false;
    PlayingId m_nextPlaying = 1;
};

} // namespace orvel::platform::audio
