#pragma once
// Everything the engine knows of the game around it: the provider interfaces the level screen implements,
// the services of the level screen the board view uses, and the host's random source and asset source.
// The game installs the providers in `Match3` (Match3.h) before it builds a level.

#include "match3/engine/core/interface/LevelEventData.h"
#include "match3/engine/core/util/Enums.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace orvel::platform {
class GameObject;
}

namespace orvel::match3 {

class IActionParam;

// Configuration tables and texts.
class IConfigProvider {
public:
    virtual ~IConfigProvider() = default;
    // The loaded table of the given message type, or null when it is not loaded.
    virtual const google::protobuf::Message* Get(const google::protobuf::Descriptor& type) = 0;
    // The localized text of a key of the level screen's text table.
    virtual std::string GetText(std::string_view key) = 0;

    template <class T> const T* Get() { return dynamic_cast<const T*>(Get(*T::descriptor())); }
};

// Analytics.
class IBIProvider {
public:
    virtual ~IBIProvider() = default;
    virtual void Newbie(std::string_view guideName) = 0;
    virtual void Level(ELevelEventType type, const Match3EditorEventData& data) = 0;
    virtual void Level(ELevelEventType type, const LevelEventData& data) = 0;
    virtual void Adjust(ELevelAdjustType type, int32_t value) = 0;
};

// Player rating: called with every level event, just before the analytics.
class ILevelRateProvider {
public:
    virtual ~ILevelRateProvider() = default;
    virtual void UpdateLevelRate(ELevelEventType type, const LevelRateData& data) = 0;
};

// Player data.
class IPlayerProvider {
public:
    virtual ~IPlayerProvider() = default;
    // How many of the booster the player may use now (0 while locked).
    virtual int32_t GetPropCount(EPropId propId) = 0;
    // The player's main-level progress.
    virtual int32_t GetLevel() = 0;
    // The streak state for this level and, in `levelRate`, the level's failure allowance (0: none).
    virtual EPlayerState GetState(int32_t level, int32_t& levelRate) = 0;
    // Stored counts; with `refreshFlag` the provider first applies its daily reset.
    virtual int32_t GetWinningStreakTimes(bool refreshFlag) = 0;
    virtual int32_t GetConsecutiveFailureTimes(bool refreshFlag) = 0;
    virtual void ResetWinningStreakTimes() = 0;
    virtual void ResetConsecutiveFailureTimes() = 0;
    virtual void AddWinningStreakTimes(bool hasUsePropOrAddStep) = 0;
    virtual void AddConsecutiveFailureTimes() = 0;
};

// Receiver of action messages: the per-message view actions, and the level screen for match actions. A
// message is valid only during the call.
class IViewAction {
public:
    virtual ~IViewAction() = default;
    virtual void Execute(IActionParam& param) = 0;
};

// Sound events of the level screen; empty names are ignored.
class ISoundSystem {
public:
    virtual ~ISoundSystem() = default;
    virtual void Preload(std::string_view eventName) = 0;
    virtual void PlaySound(std::string_view eventName) = 0;
    virtual void PlaySound(std::string_view eventName, platform::GameObject* go) = 0;
};

// Haptic patterns; an empty name does nothing.
class IHapticSystem {
public:
    virtual ~IHapticSystem() = default;
    virtual void Play(std::string_view ahap) = 0;
};

// The host's general random source. It changes nothing on the board: it picks a level's seed when the
// level names none, breaks ties between equal hints and reseeds view effects.
class IHostRandom {
public:
    virtual ~IHostRandom() = default;
    // A uniformly drawn int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int32_t Range(int32_t minInclusive, int32_t maxExclusive) = 0;
};

// One asset load in progress. Destroying it releases the asset.
class IAssetLoad {
public:
    virtual ~IAssetLoad() = default;
    virtual bool IsDone() const = 0;
    virtual bool IsSucceeded() const = 0;
    // The asset's file contents once it succeeded.
    virtual std::string_view Text() const = 0;
};

// The engine's tuning assets ("Match3Datas/Config", the shape assets), loaded by address.
class IAssetSource {
public:
    virtual ~IAssetSource() = default;
    virtual std::unique_ptr<IAssetLoad> Load(std::string_view address) = 0;
};

} // namespace orvel::match3
