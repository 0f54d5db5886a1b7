/*
 * Plays decoded sounds on SDL2_mixer channels, calling the library through function pointers that
 * LoadMixer looks up. Open has to succeed first: it brings up the library, SDL audio and the
 * device, and the destructor closes the device and SDL audio again. LoadSound decodes bytes into
 * m_chunks, and Play starts a chunk on a free channel and returns an id. Calls that take an id go
 * through ChannelOf, which turns away ids of stopped or replaced voices.
 */
#include "platform/audio/MixerAudioBackend.h"

#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace orvel::platform::audio {

namespace {

constexpr int kMaxChannels = 256; // the channel lives in the low byte of a voice id

// Scales to the mixer's whole steps of 0..128: 0.5 gives 64, and 0.003 rounds to 0.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL2_mixer's functions, opened with the first audio device: a run without one (headless, tests) never
// loads the library and its decoders.
struct MixerLibrary {
    // The types come from the header's declarations, so calls through these pointers are checked
    // like direct ones.
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_GetChunk) GetChunk;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_Playing) Playing;
};

// Null when the library or one of its functions is missing (logged once).
const MixerLibrary* LoadMixer() {
    // The static runs the lookup once and keeps its outcome, so a failed first try is not repeated
    // in this process.
    static const std::optional<MixerLibrary> loaded = []() -> std::optional<MixerLibrary> {
        SharedLibrary lib("libSDL2_mixer-2.0.so.0");
        const MixerLibrary mixer{
            .Init = lib.Find<decltype(&::Mix_Init)>("Mix_Init"),
            .Quit = lib.Find<decltype(&::Mix_Quit)>("Mix_Quit"),
            .OpenAudio = lib.Find<decltype(&::Mix_OpenAudio)>("Mix_OpenAudio"),
            .CloseAudio = lib.Find<decltype(&::Mix_CloseAudio)>("Mix_CloseAudio"),
            .AllocateChannels = lib.Find<decltype(&::Mix_AllocateChannels)>("Mix_AllocateChannels"),
            .LoadWAV_RW = lib.Find<decltype(&::Mix_LoadWAV_RW)>("Mix_LoadWAV_RW"),
            .FreeChunk = lib.Find<decltype(&::Mix_FreeChunk)>("Mix_FreeChunk"),
            .GetChunk = lib.Find<decltype(&::Mix_GetChunk)>("Mix_GetChunk"),
            .PlayChannel = lib.Find<decltype(&::Mix_PlayChannel)>("Mix_PlayChannel"),
            .HaltChannel = lib.Find<decltype(&::Mix_HaltChannel)>("Mix_HaltChannel"),
            .Volume = lib.Find<decltype(&::Mix_Volume)>("Mix_Volume"),
            .Playing = lib.Find<decltype(&::Mix_Playing)>("Mix_Playing"),
        };
        if (!lib.Complete()) {
            return std::nullopt;
        }
        return mixer;
    }();
    return loaded ? &*loaded : nullptr;
}

// The library of a backend that opened (Open succeeded only with it).
const MixerLibrary& Mixer() {
    // Dereferences without a check, so it may be called only after LoadMixer has returned
    // non-null.
    return *LoadMixer();
}

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(int voices) {
    if (LoadMixer() == nullptr) {
        log::Info("[Audio] no audio: SDL2_mixer is not available");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Info("[Audio] no audio: {}", SDL_GetError());
        return nullptr;
    }
    Mixer().Init(MIX_INIT_OGG);
    // Stereo at 44100 Hz; 1024 sample frames are about 23 ms of sound per buffer.
    if (Mixer().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::Info("[Audio] no audio device: {}", Mix_GetError());
        Mixer().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The request is held to 1..256: 0 becomes 1 and 1000 becomes 256. The count the mixer returns
    // sets the size of m_channelVoices.
    const int channels = Mixer().AllocateChannels(std::clamp(voices, 1, kMaxChannels));
    log::Info("[Audio] SDL_mixer on {} with {} voices", SDL_GetCurrentAudioDriver(), channels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(channels));
}

MixerAudioBackend::MixerAudioBackend(int channels) : m_channelVoices(static_cast<size_t>(channels), 0) {}

MixerAudioBackend::~MixerAudioBackend() {
    // Halts every channel first, so none is still reading a chunk when it is freed.
    Mixer().HaltChannel(-1);
    for (auto& [name, chunk] : m_chunks) {
        Mixer().FreeChunk(chunk);
    }
    Mixer().CloseAudio();
    Mixer().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::LoadSound(std::string_view name, std::span<const std::byte> bytes) {
    // Reads the caller's bytes in place. The chunk holds its own decoded samples, so the bytes are
    // not needed once this method returns.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Closed here rather than by the loader, which leaks the stream when the bytes are too short.
    Mix_Chunk* chunk = rw != nullptr ? Mixer().LoadWAV_RW(rw, 0) : nullptr;
    if (rw != nullptr) {
        SDL_RWclose(rw);
    }
    if (chunk == nullptr) {
        log::Error("[Audio] sound {} is not readable: {}", name, Mix_GetError());
        return false;
    }
    // Runs after decoding has worked, so unreadable bytes leave an older sound of this name in
    // place. Without it emplace would keep the old chunk and the new one would leak.
    UnloadSound(name);
    m_chunks.emplace(std::string(name), chunk);
    return true;
}

void MixerAudioBackend::UnloadSound(std::string_view name) {
    auto it = m_chunks.find(name);
    if (it == m_chunks.end()) {
        return;
    }
    // A chunk can play on several channels at once; all of them are halted before its memory goes.
    for (int channel = 0; channel < static_cast<int>(m_channelVoices.size()); ++channel) {
        if (Mixer().GetChunk(channel) == it->second) {
            Mixer().HaltChannel(channel);
        }
    }
    Mixer().FreeChunk(it->second);
    m_chunks.erase(it);
}

VoiceId MixerAudioBackend::Play(std::string_view sound, float volume, bool loop) {
    auto it = m_chunks.find(sound);
    if (it == m_chunks.end()) {
        return 0;
    }
    // Channel -1 asks for any free one. A loop count of -1 repeats until stopped, 0 plays once.
    const int channel = Mixer().PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(m_channelVoices.size())) {
        log::Debug("[Audio] no free voice for {}", sound);
        return 0;
    }
    // A channel keeps the volume of its last voice, so each play sets it; the channel is not known
    // before the sound starts.
    Mixer().Volume(channel, MixerVolume(volume));
    // Serial 5 on channel 3 gives 5 * 256 + 3 = 1283. The serial stays within 24 bits and skips 0,
    // so no id is 0, even on channel 0.
    const VoiceId voice = (m_nextSerial << 8) | static_cast<VoiceId>(channel);
    m_nextSerial = (m_nextSerial + 1) & 0xFFFFFF;
    if (m_nextSerial == 0) {
        m_nextSerial = 1;
    }
    m_channelVoices[static_cast<size_t>(channel)] = voice;
    return voice;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    const size_t channel = voice & 0xFF;
    // Id 1283 names channel 3, but once that channel has a newer voice the stored id differs and
    // the result is -1. A late Stop or SetVolume then leaves the newer voice alone.
    if (voice == 0 || channel >= m_channelVoices.size() || m_channelVoices[channel] != voice) {
        return -1;
    }
    return static_cast<int>(channel);
}

void MixerAudioBackend::Stop(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mixer().HaltChannel(channel);
        m_channelVoices[static_cast<size_t>(channel)] = 0;
    }
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mixer().Volume(channel, MixerVolume(volume));
    }
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    // A voice that ended by itself is still its channel's current one, so the mixer has to be
    // asked as well.
    return channel >= 0 && Mixer().Playing(channel) != 0;
}

} // namespace orvel::platform::audio
