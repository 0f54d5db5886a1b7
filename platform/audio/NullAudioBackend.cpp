/*
 * Stands in for a sound device by keeping books instead of making noise: loaded names, live voices
 * and a log of calls. Play needs a name that LoadSound accepted earlier and adds a live voice,
 * which Stop and UnloadSound take away again. Those calls are logged whether or not they had an
 * effect, so the queries at the end can filter m_calls by kind.
 */
#include "platform/audio/NullAudioBackend.h"

namespace orvel::platform::audio {

bool NullAudioBackend::LoadSound(std::string_view name, std::span<const std::byte> bytes) {
    const bool loaded = !bytes.empty();
    if (loaded) {
        m_sounds.emplace(name);
    }
    m_calls.push_back({.kind = AudioCall::Kind::LoadSound, .name = std::string(name), .flag = loaded});
    return loaded;
}

void NullAudioBackend::UnloadSound(std::string_view name) {
    for (auto it = m_live.begin(); it != m_live.end();) {
        // erase returns the iterator after the removed voice; stepping on from the erased one
        // would be invalid.
        it = it->second == name ? m_live.erase(it) : std::next(it);
    }
    if (auto it = m_sounds.find(name); it != m_sounds.end()) {
        m_sounds.erase(it);
    }
    m_calls.push_back({.kind = AudioCall::Kind::UnloadSound, .name = std::string(name)});
}

VoiceId NullAudioBackend::Play(std::string_view sound, float volume, bool loop) {
    // Id 0 means nothing was started: m_nextVoice begins at 1, so the first successful play
    // returns 1, while an unknown sound returns 0 but is still logged.
    VoiceId voice = 0;
    if (m_sounds.find(sound) != m_sounds.end()) {
        voice = m_nextVoice++;
        m_live.emplace(voice, std::string(sound));
    }
    m_calls.push_back(
        {.kind = AudioCall::Kind::PlayVoice, .name = std::string(sound), .id = voice, .value = volume, .flag = loop});
    return voice;
}

void NullAudioBackend::Stop(VoiceId voice) {
    m_live.erase(voice);
    m_calls.push_back({.kind = AudioCall::Kind::StopVoice, .id = voice});
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    m_calls.push_back({.kind = AudioCall::Kind::SetVoiceVolume, .id = voice, .value = volume});
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    return m_live.count(voice) != 0;
}

void NullAudioBackend::Record(const AudioCall& call) {
    m_calls.push_back(call);
}

std::vector<AudioCall> NullAudioBackend::CallsOf(AudioCall::Kind kind) const {
    // Copies, so the result outlives ClearCalls.
    std::vector<AudioCall> calls;
    for (const AudioCall& call : m_calls) {
        if (call.kind == kind) {
            calls.push_back(call);
        }
    }
    return calls;
}

std::vector<std::string> NullAudioBackend::PostedEvents() const {
    std::vector<std::string> names;
    for (const AudioCall& call : m_calls) {
        if (call.kind == AudioCall::Kind::Post) {
            names.push_back(call.name);
        }
    }
    return names;
}

} // namespace orvel::platform::audio
