#pragma once
// What the audio engine needs of a sound output: decoded sounds by name and voices that play them. Two
// implementations: MixerAudioBackend (SDL2_mixer, when an audio device opens) and NullAudioBackend
// (silent; records every call for tests and headless runs).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvel::platform::audio {

// A playing sound in the backend; 0 means none.
using VoiceId = uint32_t;
// The scene object an event is posted on; kGlobalObject is the global emitter.
using GameObjectId = uint64_t;
inline constexpr GameObjectId kGlobalObject = 0;

// One call into the audio layer, as the null backend records it. Engine-level calls (what the game asks)
// and backend-level calls (what reaches the output) are both kept, in order.
struct AudioCall {
    enum class Kind : uint8_t {
        // engine level
        LoadBank = 0,     // name: bank; flag: loaded
        UnloadBank = 1,   // name: bank
        Post = 2,         // name: event; object; id: playing id (0 for an unknown event)
        Stop = 3,         // id: playing id
        StopAll = 4,      // object; flag: every object
        SetParameter = 5, // name: parameter; object (flag false: global); value
        SetMuted = 6,     // flag
        SetBusVolume = 7, // name: bus; value
        // backend level
        LoadSound = 8,       // name: sound; flag: loaded
        UnloadSound = 9,     // name: sound
        PlayVoice = 10,      // name: sound; id: voice; value: volume; flag: loop
        StopVoice = 11,      // id: voice
        SetVoiceVolume = 12, // id: voice; value: volume
    };
    Kind kind = Kind::Post;
    std::string name{};
    GameObjectId object = kGlobalObject;
    uint32_t id = 0;
    float value = 0.0f;
    bool flag = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view Name() const = 0;

    // Decodes a sound file (WAV, OGG) under `name`; false when the bytes are not a sound.
    virtual bool LoadSound(std::string_view name, std::span<const std::byte> bytes) = 0;
    // Stops the voices playing it first.
    virtual void UnloadSound(std::string_view name) = 0;
    // Volume 0..1. Returns 0 when the sound is not loaded or no voice is free.
    virtual VoiceId Play(std::string_view sound, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // False once a voice has ended by itself or was stopped.
    virtual bool IsPlaying(VoiceId voice) const = 0;

    // Engine-level calls, for backends that record them.
    virtual void Record(const AudioCall& call) {}
};

} // namespace orvel::platform::audio
