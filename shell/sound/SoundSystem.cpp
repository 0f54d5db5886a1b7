/*
 * Connects game code to the audio engine: banks are read through the asset catalog, and events and
 * parameters are passed on by name. The shared State holds the engine pointer, which doubles as
 * the "started" flag, so calls made before Init or after Shutdown do nothing or return a neutral
 * value. Init must come first, and the engine, catalog and other services must stay alive until
 * Shutdown. Scene objects get an engine id the first time they are used as emitters, and ids of
 * destroyed objects are dropped in occasional sweeps.
 */
#include "shell/sound/SoundSystem.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Preferences.h"
#include "shell/storage/LocalData.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace orvel::shell {

namespace log = platform::log;
using platform::GameObject;
using platform::ObjectRef;
using platform::assets::AssetHandle;
using platform::assets::AsyncStatus;
using platform::audio::GameObjectId;
using platform::audio::kGlobalObject;

namespace {

// Bumped by Init and Shutdown: a background bank read that completes later checks it is still wanted.
uint64_t s_generation = 0;

std::string BankAddress(std::string_view name) {
    std::string address(SoundSystem::kBankFolder);
    address += name;
    return address;
}

// The bytes of an asset read at once; nothing (logged) when it cannot be read.
std::optional<std::string> ReadAssetNow(platform::assets::AssetCatalog& catalog, const std::string& address) {
    AssetHandle handle = catalog.LoadAssetAsync(address);
    const auto& asset = handle.WaitForCompletion();
    std::optional<std::string> bytes;
    if (handle.Status() == AsyncStatus::Succeeded && asset) {
        // Copied out before the release below, after which the asset may no longer be there.
        bytes = asset->bytes;
    } else {
        log::Warning("[Sound] {} cannot be read: {}", address, handle.Error());
    }
    catalog.Release(handle);
    return bytes;
}

} // namespace

struct SoundSystem::State {
    platform::audio::AudioEngine* audio = nullptr;
    SoundSystemServices services{};
    platform::ObjectRef<platform::GameObject> globalObject{};
    // Scene objects that posted, by address; the reference tells a live object from a later one at the
    // same address.
    std::unordered_map<const platform::GameObject*, Emitter> emitters{};
    platform::audio::GameObjectId nextEmitterId = 1;
    // Table size at which the next new emitter triggers a sweep for dead ones.
    size_t sweepAt = 64;
};

SoundSystem::State& SoundSystem::GetState() {
    return platform::ContextSlot<State>();
}

bool SoundSystem::IsInitialized() {
    return GetState().audio != nullptr;
}

platform::GameObject* SoundSystem::GlobalSoundObject() {
    return GetState().globalObject.Get();
}

// --- start ---

void SoundSystem::Init(SoundSystemServices services) {
    // Clears any earlier run first, so a failed Init also leaves sound off rather than running on
    // old services.
    Shutdown();
    if (services.audio == nullptr) {
        log::Error("[Sound] SoundSystem.Init without an audio engine: the game stays silent");
        return;
    }
    GetState().services = std::move(services);
    GetState().audio = GetState().services.audio;
    ++s_generation;
    if (GetState().services.installSoundLoader && GetState().services.catalog != nullptr) {
        platform::assets::AssetCatalog* catalog = GetState().services.catalog;
        // The loader holds the bare catalog pointer, which is why Shutdown has to remove it from
        // the engine.
        GetState().audio->SetSoundLoader(
            [catalog](std::string_view address) { return ReadAssetNow(*catalog, std::string(address)); });
    }

    // 1. The global sound object.
    GameObject* global =
        GetState().services.scene ? GetState().services.scene->Find(GetState().services.globalObjectName) : nullptr;
    if (global == nullptr) {
        log::Warning("[Sound] no global sound object \"{}\": events without an object use the default emitter",
                     GetState().services.globalObjectName);
    }
    GetState().globalObject = global;

    // 2.-4. The banks that stay loaded, the start event and the stored mute switches.
    Load(kCommonBank);
    Load(kBGMBattleBank);
    Post(kAudioInitEvent);
    // Only a stored mute is posted; an unmuted start sends no "off" event.
    if (IsMusicMute()) {
        Post(kBGMMuteOnEvent);
    }
    if (IsSoundMute()) {
        Post(kSEMuteOnEvent);
    }

    // 5. The volumes. The stored whole numbers go to the parameters as they are: a round trip through a
    // float fraction (60 / 100 x 100) would land beside them (60.0000038).
    const auto stored = [](std::string_view key) {
        return GetState().services.prefs ? GetState().services.prefs->GetInt(key, kDefaultVolumeSetting)
                                         : kDefaultVolumeSetting;
    };
    // SetVolume would multiply by 100 again, so the stored 0 to 100 style number goes through
    // SetParameterValue.
    SetParameterValue(kVolumeSEParameter, static_cast<float>(stored(kVolumeSESettingKey)));
    SetParameterValue(kVolumeBGMParameter, static_cast<float>(stored(kVolumeBGMSettingKey)));
}

void SoundSystem::Shutdown() {
    // Must run before the services are cleared below, since they tell whether Init installed a
    // loader.
    if (GetState().audio != nullptr && GetState().services.installSoundLoader &&
        GetState().services.catalog != nullptr) {
        GetState().audio->SetSoundLoader(nullptr);
    }
    ++s_generation;
    GetState().audio = nullptr;
    GetState().services = {};
    GetState().globalObject.Reset();
    GetState().emitters.clear();
    GetState().nextEmitterId = 1;
    GetState().sweepAt = 64;
}

// --- banks ---

bool SoundSystem::Load(std::string_view name) {
    if (GetState().audio == nullptr || GetState().services.catalog == nullptr) {
        return false;
    }
    const std::optional<std::string> json = ReadAssetNow(*GetState().services.catalog, BankAddress(name));
    // A failed read ends here with false, and the engine never sees the bank.
    return json && GetState().audio->LoadBank(name, *json);
}

// Without an engine or catalog the callback runs with false before this function returns;
// otherwise it runs when the read completes.
void SoundSystem::LoadAsync(std::string_view name, std::function<void(bool loaded)> callback) {
    if (GetState().audio == nullptr || GetState().services.catalog == nullptr) {
        if (callback) {
            callback(false);
        }
        return;
    }
    platform::assets::AssetCatalog* catalog = GetState().services.catalog;
    AssetHandle handle = catalog->LoadAssetAsync(BankAddress(name));
    // The first Init leaves the counter at 2 (Shutdown makes it 1, Init adds one). A read started
    // then carries 2; a Shutdown moves the counter to 3, and the late completion sees the
    // mismatch.
    const uint64_t generation = s_generation;
    // The lambda owns a copy of the bank name, because the caller's view may be gone by the time
    // the read completes.
    handle.OnCompleted([catalog, handle, generation, bank = std::string(name), callback = std::move(callback)] {
        bool loaded = false;
        // Tested before the catalog pointer is touched. The callback below still runs, with false.
        if (generation != s_generation || GetState().audio == nullptr) {
            // Sound was shut down meanwhile (or this context never started it); the catalog may be gone with it.
        } else if (handle.Status() == AsyncStatus::Succeeded && handle.Result()) {
            loaded = GetState().audio->LoadBank(bank, handle.Result()->bytes);
            catalog->Release(handle);
        } else {
            log::Warning("[Sound] {} cannot be read: {}", BankAddress(bank), handle.Error());
            catalog->Release(handle);
        }
        if (callback) {
            callback(loaded);
        }
    });
}

void SoundSystem::Unload(std::string_view name) {
    if (GetState().audio != nullptr) {
        GetState().audio->UnloadBank(name);
    }
}

// --- events ---

void SoundSystem::Post(std::string_view eventName, ObjectRef<GameObject> emitter) {
    if (GetState().audio != nullptr) {
        GetState().audio->Post(eventName, EmitterId(emitter));
    }
}

// Needs a running engine, as it may call ForgetObject; callers check that first. An empty or
// destroyed reference and the global sound object both share the global id and take no table
// entry.
GameObjectId SoundSystem::EmitterId(const ObjectRef<GameObject>& emitter) {
    GameObject* object = emitter.Get();
    if (object == nullptr || object == GetState().globalObject.Get()) {
        return kGlobalObject;
    }
    auto [it, added] = GetState().emitters.try_emplace(object);
    Emitter& entry = it->second;
    // The address alone is not proof: the stored reference must still resolve to this very object.
    if (!added && entry.object.Get() == object) {
        return entry.id;
    }
    if (!added) {
        // A new object at the address of a destroyed one: the old one's parameter values go with it.
        GetState().audio->ForgetObject(entry.id);
    }
    // Filled in before the sweep: a new entry still holding an empty reference would count as dead
    // and be erased. The sweep keeps this live entry, and erasing others from an unordered_map
    // leaves the reference to it valid.
    entry = {emitter, GetState().nextEmitterId++};
    if (GetState().emitters.size() >= GetState().sweepAt) {
        ForgetDeadEmitters();
    }
    return entry.id;
}

void SoundSystem::ForgetDeadEmitters() {
    for (auto it = GetState().emitters.begin(); it != GetState().emitters.end();) {
        if (it->second.object.Get() == nullptr) {
            // The engine is told first, because the id is lost with the entry.
            GetState().audio->ForgetObject(it->second.id);
            it = GetState().emitters.erase(it);
        } else {
            ++it;
        }
    }
    // Waiting for the table to double keeps sweeps rare. With 50 survivors the next one comes at
    // 100 entries; with 20 it comes at the minimum of 64.
    GetState().sweepAt = std::max<size_t>(64, GetState().emitters.size() * 2);
}

// --- parameters ---

void SoundSystem::SetVolume(std::string_view name, float value) {
    // Takes a fraction, while the engine parameter runs in hundredths: 0.5 is sent as 50.
    SetParameterValue(name, value * 100.0f);
}

void SoundSystem::SetParameterValue(std::string_view name, float value) {
    if (GetState().audio != nullptr) {
        GetState().audio->SetParameter(name, value);
    }
}

float SoundSystem::GetVolume(std::string_view name, ObjectRef<GameObject> emitter) {
    // Asking for an object's value also registers it as an emitter if it has no id yet. With sound
    // off the answer is 0.
    return GetState().audio != nullptr ? GetState().audio->GetParameter(name, EmitterId(emitter)) : 0.0f;
}

// --- mute switches ---

bool SoundSystem::IsMusicMute() {
    // Without local data the music counts as not muted.
    return GetState().services.localData != nullptr && GetState().services.localData->IsMusicMute();
}

bool SoundSystem::IsSoundMute() {
    return GetState().services.localData != nullptr && GetState().services.localData->IsSoundMute();
}

// The choice is stored even while sound is off; the event is then dropped, and the next Init given
// the same local data posts the mute from the stored switch.
void SoundSystem::SetMusicMute(bool mute) {
    if (GetState().services.localData != nullptr) {
        GetState().services.localData->SetMusicMute(mute);
    }
    Post(mute ? kBGMMuteOnEvent : kBGMMuteOffEvent);
}

void SoundSystem::SetSoundMute(bool mute) {
    if (GetState().services.localData != nullptr) {
        GetState().services.localData->SetSoundMute(mute);
    }
    // Posted even if the switch already had this value, so repeated calls repeat the event.
    Post(mute ? kSEMuteOnEvent : kSEMuteOffEvent);
}

} // namespace orvel::shell
