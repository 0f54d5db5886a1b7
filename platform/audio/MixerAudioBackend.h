#pragma once
// Sound output through SDL2_mixer: sounds decoded into memory (WAV, OGG), one mixer channel per voice.
// One instance at a time (SDL2_mixer is process-wide). In CI, SDL_AUDIODRIVER=dummy gives a device that
// plays into nothing, in real time.

#include "platform/audio/AudioBackend.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace orvel::platform::audio {

class MixerAudioBackend : public AudioBackend {
public:
    // Null (with a log line) when no audio device opens.
    static std::unique_ptr<MixerAudioBackend> Open(int voices = 32);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string_view Name() const override { return "sdl_mixer"; }
    bool LoadSound(std::string_view name, std::span<const std::byte> bytes) override;
    void UnloadSound(std::string_view name) override;
    VoiceId Play(std::string_view sound, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

private:
    explicit MixerAudioBackend(int channels);
    // The channel of a voice that is still the channel's current voice, or -1.
    int ChannelOf(VoiceId voice) const;

    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Mix_Chunk*, StringHash, std::equal_to<>> m_chunks;
    // Per channel, the voice last started on it (a voice id is serial << 8 | channel).
    std::vector<VoiceId> m_channelVoices;
    uint32_t m_nextSerial = 1;
};

} // namespace orvel::platform::audio
