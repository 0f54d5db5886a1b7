#pragma once
// All of the game's sound, as one static facade over the audio middleware: banks by name, events posted by
// name on a scene object (or on the global sound object), the two volume parameters, and the music and
// sound-effect mute switches kept in the local save. The game never plays sounds or mixes itself: muting
// and volume are events and parameters that the banks implement.
//
//   SoundSystem::Init({.audio = &audio, .catalog = &catalog, .scene = &scene, .localData = &local,
//                      .prefs = &prefs});               // once, at start-up
//   SoundSystem::Post("SE_UI_Button", buttonObject);     // on that object
//   SoundSystem::Post("BGM_Scene");                      // on the global sound object
//   SoundSystem::Load(SoundSystem::kSEBattleBank);       // by the level screen; Unload when it goes
//
// Banks are assets "Sounds/" + bank name ("Sounds/Common.bnk", built from content/Sounds/Common.bnk.json).
// Missing banks, events and parameters are the middleware's concern: the game goes on silently. Before Init
// every call does nothing. Main thread only; only the callback of LoadAsync comes later (on a later frame).

#include "platform/audio/AudioBackend.h"
#include "platform/core/ObjectRef.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orvel::platform {
class GameObject;
class Scene;
} // namespace orvel::platform
namespace orvel::platform::assets {
class AssetCatalog;
}
namespace orvel::platform::audio {
class AudioEngine;
}
namespace orvel::platform::prefs {
class Preferences;
}

namespace orvel::shell {

class LocalData;

struct SoundSystemServices {
    platform::audio::AudioEngine* audio = nullptr;
    // Banks, and (with installSoundLoader) the sound files the banks name.
    platform::assets::AssetCatalog* catalog = nullptr;
    // Where the global sound object is looked up by name; null: posts without an object still go to the
    // middleware's global emitter.
    platform::Scene* scene = nullptr;
    // The mute switches; null: both read as off and setting them only posts.
    LocalData* localData = nullptr;
    // The volume settings; null: both at their default.
    platform::prefs::Preferences* prefs = nullptr;
    // The start scene's object that emits the events posted without an object.
    std::string globalObjectName = "GlobalSound";
    // Let the middleware read sound files through the catalog.
    bool installSoundLoader = true;
};

class SoundSystem {
public:
    // Names the banks must provide.
    static constexpr std::string_view kCommonBank = "Common.bnk";
    static constexpr std::string_view kBGMBattleBank = "BGM_Battle.bnk";
    static constexpr std::string_view kSEBattleBank = "SE_Battle.bnk";
    static constexpr std::string_view kAudioInitEvent = "Audio_Init";
    static constexpr std::string_view kBGMMuteOnEvent = "BGM_Mute_On";
    static constexpr std::string_view kBGMMuteOffEvent = "BGM_Mute_Off";
    static constexpr std::string_view kSEMuteOnEvent = "SE_Mute_On";
    static constexpr std::string_view kSEMuteOffEvent = "SE_Mute_Off";
    static constexpr std::string_view kVolumeSEParameter = "Volume_SE";
    static constexpr std::string_view kVolumeBGMParameter = "Volume_BGM";
    // Preference keys of the volume settings (whole numbers 0 to 100), written by the settings screens.
    static constexpr std::string_view kVolumeSESettingKey = "Volume_SESettingValue";
    static constexpr std::string_view kVolumeBGMSettingKey = "Volume_BGMSettingValue";
    static constexpr int kDefaultVolumeSetting = 60;
    // Where bank assets live: "Sounds/" + bank name.
    static constexpr std::string_view kBankFolder = "Sounds/";

    // --- start ---
    // Holds the services, finds the global sound object, loads "Common.bnk" and "BGM_Battle.bnk", posts
    // "Audio_Init", then "BGM_Mute_On" / "SE_Mute_On" for a switch that is on, and sets both volume
    // parameters from the stored settings (60 when absent).
    static void Init(SoundSystemServices services);
    // Forgets the services and the global object (the process ends, or a test is done). Call it before the
    // audio engine or the catalog go away: it takes back the sound loader Init gave the engine.
    static void Shutdown();
    static bool IsInitialized();
    // The global sound object found by Init, or null.
    static platform::GameObject* GlobalSoundObject();

    // --- banks ---
    // Reads the bank asset and loads it at once. False when the asset or the bank is bad (logged).
    static bool Load(std::string_view name);
    // Reads the bank asset in the background; `callback` (may be empty) receives whether it loaded, on the
    // frame the read completes.
    static void LoadAsync(std::string_view name, std::function<void(bool loaded)> callback);
    static void Unload(std::string_view name);

    // --- events ---
    // Posts on `emitter`, or on the global sound object when there is none or it has been destroyed.
    static void Post(std::string_view eventName, platform::ObjectRef<platform::GameObject> emitter = {});

    // --- parameters ---
    // Sets the global value of the parameter to `value` x 100: callers pass a fraction from 0 to 1.
    static void SetVolume(std::string_view name, float value);
    // The value the emitter (or the global sound object) sees: its own, else the global one, else the
    // parameter's default.
    static float GetVolume(std::string_view name, platform::ObjectRef<platform::GameObject> emitter = {});

    // --- mute switches (kept in the local save) ---
    static bool IsMusicMute();
    static bool IsSoundMute();
    // Stores the switch (rewriting the save file) and posts "BGM_Mute_On" or "BGM_Mute_Off" on the global
    // sound object, also when the switch had that value already.
    static void SetMusicMute(bool mute);
    // The same with "SE_Mute_On" and "SE_Mute_Off".
    static void SetSoundMute(bool mute);

private:
    struct Emitter {
        platform::ObjectRef<platform::GameObject> object;
        platform::audio::GameObjectId id = platform::audio::kGlobalObject;
    };

    // The middleware's id of the object; the global emitter for none, a dead one or the global object.
    static platform::audio::GameObjectId EmitterId(const platform::ObjectRef<platform::GameObject>& emitter);
    static void ForgetDeadEmitters();
    static void SetParameterValue(std::string_view name, float value);

    // The engine, the services, the global object and the emitters: a slot of the current platform::Context.
    struct State;
    static State& GetState();
};

} // namespace orvel::shell
