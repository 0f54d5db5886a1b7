#include "shell/sound/SoundSystem.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/audio/AudioEngine.h"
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
        bytes = asset->bytes;
    } else {
        log::Warning("[Sound] {} cannot be read: {}", address, handle.Error());
    }
    catalog.Release(handle);
    return bytes;
}

} // namespace

// --- start ---

void SoundSystem::Init(SoundSystemServices services) {
    Shutdown();
    if (services.audio == nullptr) {
        log::Error("[Sound] SoundSystem.Init without an audio engine: the game stays silent");
        return;
    }
    s_services = std::move(services);
    s_audio = s_services.audio;
    ++s_generation;
    if (s_services.installSoundLoader && s_services.catalog != nullptr) {
        platform::assets::AssetCatalog* catalog = s_services.catalog;
        s_audio->SetSoundLoader(
            [catalog](std::string_view address) { return ReadAssetNow(*catalog, std::string(address)); });
    }

    // 1. The global sound object.
    GameObject* global = s_services.scene ? s_services.scene->Find(s_services.globalObjectName) : nullptr;
    if (global == nullptr) {
        log::Warning("[Sound] no global sound object \"{}\": events without an object use the default emitter",
                     s_services.globalObjectName);
    }
    s_globalObject = global;

    // 2.-4. The banks that stay loaded, the start event and the stored mute switches.
    Load(kCommonBank);
    Load(kBGMBattleBank);
    Post(kAudioInitEvent);
    if (IsMusicMute()) {
        Post(kBGMMuteOnEvent);
    }
    if (IsSoundMute()) {
        Post(kSEMuteOnEvent);
    }

    // 5. The volumes. The stored whole numbers go to the parameters as they are: a round trip through a
    // float fraction (60 / 100 x 100) would land beside them (60.0000038).
    const auto stored = [](std::string_view key) {
        return s_services.prefs ? s_services.prefs->GetInt(key, kDefaultVolumeSetting) : kDefaultVolumeSetting;
    };
    SetParameterValue(kVolumeSEParameter, static_cast<float>(stored(kVolumeSESettingKey)));
    SetParameterValue(kVolumeBGMParameter, static_cast<float>(stored(kVolumeBGMSettingKey)));
}

void SoundSystem::Shutdown() {
    if (s_audio != nullptr && s_services.installSoundLoader && s_services.catalog != nullptr) {
        s_audio->SetSoundLoader(nullptr);
    }
    ++s_generation;
    s_audio = nullptr;
    s_services = {};
    s_globalObject.Reset();
    s_emitters.clear();
    s_nextEmitterId = 1;
    s_sweepAt = 64;
}

// --- banks ---

bool SoundSystem::Load(std::string_view name) {
    if (s_audio == nullptr || s_services.catalog == nullptr) {
        return false;
    }
    const std::optional<std::string> json = ReadAssetNow(*s_services.catalog, BankAddress(name));
    return json && s_audio->LoadBank(name, *json);
}

void SoundSystem::LoadAsync(std::string_view name, std::function<void(bool loaded)> callback) {
    if (s_audio == nullptr || s_services.catalog == nullptr) {
        if (callback) {
            callback(false);
        }
        return;
    }
    platform::assets::AssetCatalog* catalog = s_services.catalog;
    AssetHandle handle = catalog->LoadAssetAsync(BankAddress(name));
    const uint64_t generation = s_generation;
    handle.OnCompleted([catalog, handle, generation, bank = std::string(name), callback = std::move(callback)] {
        bool loaded = false;
        if (generation != s_generation) {
            // Sound was shut down meanwhile; the catalog may be gone with it.
        } else if (handle.Status() == AsyncStatus::Succeeded && handle.Result()) {
            loaded = s_audio->LoadBank(bank, handle.Result()->bytes);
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
    if (s_audio != nullptr) {
        s_audio->UnloadBank(name);
    }
}

// --- events ---

void SoundSystem::Post(std::string_view eventName, ObjectRef<GameObject> emitter) {
    if (s_audio != nullptr) {
        s_audio->Post(eventName, EmitterId(emitter));
    }
}

GameObjectId SoundSystem::EmitterId(const ObjectRef<GameObject>& emitter) {
    GameObject* object = emitter.Get();
    if (object == nullptr || object == s_globalObject.Get()) {
        return kGlobalObject;
    }
    auto [it, added] = s_emitters.try_emplace(object);
    Emitter& entry = it->second;
    if (!added && entry.object.Get() == object) {
        return entry.id;
    }
    if (!added) {
        // A new object at the address of a destroyed one: the old one's parameter values go with it.
        s_audio->ForgetObject(entry.id);
    }
    entry = {emitter, s_nextEmitterId++};
    if (s_emitters.size() >= s_sweepAt) {
        ForgetDeadEmitters();
    }
    return entry.id;
}

void SoundSystem::ForgetDeadEmitters() {
    for (auto it = s_emitters.begin(); it != s_emitters.end();) {
        if (it->second.object.Get() == nullptr) {
            s_audio->ForgetObject(it->second.id);
            it = s_emitters.erase(it);
        } else {
            ++it;
        }
    }
    s_sweepAt = std::max<size_t>(64, s_emitters.size() * 2);
}

// --- parameters ---

void SoundSystem::SetVolume(std::string_view name, float value) {
    SetParameterValue(name, value * 100.0f);
}

void SoundSystem::SetParameterValue(std::string_view name, float value) {
    if (s_audio != nullptr) {
        s_audio->SetParameter(name, value);
    }
}

float SoundSystem::GetVolume(std::string_view name, ObjectRef<GameObject> emitter) {
    return s_audio != nullptr ? s_audio->GetParameter(name, EmitterId(emitter)) : 0.0f;
}

// --- mute switches ---

bool SoundSystem::IsMusicMute() {
    return s_services.localData != nullptr && s_services.localData->IsMusicMute();
}

bool SoundSystem::IsSoundMute() {
    return s_services.localData != nullptr && s_services.localData->IsSoundMute();
}

void SoundSystem::SetMusicMute(bool mute) {
    if (s_services.localData != nullptr) {
        s_services.localData->SetMusicMute(mute);
    }
    Post(mute ? kBGMMuteOnEvent : kBGMMuteOffEvent);
}

void SoundSystem::SetSoundMute(bool mute) {
    if (s_services.localData != nullptr) {
        s_services.localData->SetSoundMute(mute);
    }
    Post(mute ? kSEMuteOnEvent : kSEMuteOffEvent);
}

} // namespace orvel::shell
