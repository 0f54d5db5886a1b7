#pragma once
// A silent backend that records every call, engine-level and backend-level, in order. Used when no audio
// device opens (headless, CI) and by tests, which read the calls back:
//
//   auto backend = std::make_unique<NullAudioBackend>();
//   NullAudioBackend& calls = *backend;
//   AudioEngine audio(std::move(backend));
//   audio.Post("BGM_Scene");
//   EXPECT_EQ(calls.PostedEvents(), std::vector<std::string>{"BGM_Scene"});
//
// Voices play until stopped; FinishVoice ends one as if its sound had run out.

#include "platform/audio/AudioBackend.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace orvel::platform::audio {

class NullAudioBackend : public AudioBackend {
public:
    std::string_view Name() const override { return "null"; }
    // Any non-empty bytes count as a sound: nothing is decoded.
    bool LoadSound(std::string_view name, std::span<const std::byte> bytes) override;
    void UnloadSound(std::string_view name) override;
    VoiceId Play(std::string_view sound, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void Record(const AudioCall& call) override;

    // --- for tests ---
    const std::vector<AudioCall>& Calls() const { return m_calls; }
    std::vector<AudioCall> CallsOf(AudioCall::Kind kind) const;
    // Names of the posted events, in order (unknown ones included).
    std::vector<std::string> PostedEvents() const;
    void ClearCalls() { m_calls.clear(); }
    void FinishVoice(VoiceId voice) { m_live.erase(voice); }
    size_t LiveVoiceCount() const { return m_live.size(); }
    bool HasSound(std::string_view name) const { return m_sounds.find(name) != m_sounds.end(); }

private:
    std::vector<AudioCall> m_calls;
    std::set<std::string, std::less<>> m_sounds;
    // Live voice -> its sound.
    std::map<VoiceId, std::string> m_live;
    VoiceId m_nextVoice = 1;
};

} // namespace orvel::platform::audio
