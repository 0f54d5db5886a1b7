#pragma once
// Test fakes of the engine's provider interfaces, its asset source and its host random source. Each
// records what it was asked so that tests can check the calls.

#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/interface/Match3.h"
#include "match3/engine/core/interface/Providers.h"

#include <google/protobuf/message.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::match3::test {

// The repository's content folder.
std::string ContentPath(std::string_view relative);

// Config tables by message type. Tables can be loaded from content/Configs or set in the test.
class FakeConfigProvider final : public IConfigProvider {
public:
    // The chip, property, bubble-pot, group and difficulty tables of the sample content.
    static std::unique_ptr<FakeConfigProvider> FromContent();

    const google::protobuf::Message* Get(const google::protobuf::Descriptor& type) override;
    std::string GetText(std::string_view key) override { return "text:" + std::string(key); }

    template <class T> T& Set(const T& table) {
        auto copy = std::make_unique<T>(table);
        T& stored = *copy;
        m_Tables[T::descriptor()->full_name()] = std::move(copy);
        return stored;
    }
    template <class T> T* Mutable() {
        auto it = m_Tables.find(T::descriptor()->full_name());
        return it == m_Tables.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T> void Remove() { m_Tables.erase(T::descriptor()->full_name()); }
    // Reads content/Configs/<TypeName>.json into a table of type T.
    template <class T> T& LoadFromContent() {
        T table;
        LoadJson(ContentPath("Configs/" + T::descriptor()->name() + ".json"), table);
        return Set(table);
    }

    int GetCount(std::string_view typeName) const;
    int TotalGets() const { return m_TotalGets; }

private:
    static void LoadJson(const std::string& path, google::protobuf::Message& out);

    std::map<std::string, std::unique_ptr<google::protobuf::Message>> m_Tables;
    std::map<std::string, int, std::less<>> m_Gets;
    int m_TotalGets = 0;
};

// Reads a level file of the sample content ("PBLevelDef_main_1").
PBLevelDef LoadLevel(std::string_view name);
// The names of the sample content's level files ("PBLevelDef_main_1", ...), sorted.
std::vector<std::string> SampleLevelNames();

class FakeBIProvider final : public IBIProvider {
public:
    struct LevelCall {
        ELevelEventType type;
        LevelEventData data;
    };
    void Newbie(std::string_view guideName) override { NewbieNames.emplace_back(guideName); }
    void Level(ELevelEventType type, const Match3EditorEventData&) override { ++EditorLevelCalls; }
    void Level(ELevelEventType type, const LevelEventData& data) override { LevelCalls.push_back({type, data}); }
    void Adjust(ELevelAdjustType type, int32_t value) override { AdjustCalls.emplace_back(type, value); }

    std::vector<std::string> NewbieNames;
    std::vector<LevelCall> LevelCalls;
    std::vector<std::pair<ELevelAdjustType, int32_t>> AdjustCalls;
    int EditorLevelCalls = 0;
};

class FakeLevelRateProvider final : public ILevelRateProvider {
public:
    void UpdateLevelRate(ELevelEventType type, const LevelRateData& data) override { Calls.emplace_back(type, data); }
    std::vector<std::pair<ELevelEventType, LevelRateData>> Calls;
};

class FakePlayerProvider final : public IPlayerProvider {
public:
    int32_t GetPropCount(EPropId propId) override { return PropCounts[propId]; }
    int32_t GetLevel() override { return PlayerLevel; }
    EPlayerState GetState(int32_t level, int32_t& levelRate) override {
        StateRequests.push_back(level);
        levelRate = LevelRate;
        return State;
    }
    int32_t GetWinningStreakTimes(bool refreshFlag) override {
        WinningStreakRefreshFlags.push_back(refreshFlag);
        return WinningStreakTimes;
    }
    int32_t GetConsecutiveFailureTimes(bool refreshFlag) override {
        FailureRefreshFlags.push_back(refreshFlag);
        return ConsecutiveFailureTimes;
    }
    void ResetWinningStreakTimes() override { WinningStreakTimes = 0; }
    void ResetConsecutiveFailureTimes() override { ConsecutiveFailureTimes = 0; }
    void AddWinningStreakTimes(bool) override { ++WinningStreakTimes; }
    void AddConsecutiveFailureTimes() override { ++ConsecutiveFailureTimes; }

    std::map<EPropId, int32_t> PropCounts;
    int32_t PlayerLevel = 1;
    EPlayerState State = EPlayerState::None;
    int32_t LevelRate = 0;
    int32_t WinningStreakTimes = 0;
    int32_t ConsecutiveFailureTimes = 0;
    std::vector<int32_t> StateRequests;
    std::vector<bool> WinningStreakRefreshFlags;
    std::vector<bool> FailureRefreshFlags;
};

// Records the match actions the view forwards (kind only: the message is gone after the call).
class FakeViewAction final : public IViewAction {
public:
    void Execute(IActionParam& param) override;
    std::vector<int32_t> MatchActionTypes;
};

class FakeSoundSystem final : public ISoundSystem {
public:
    void Preload(std::string_view eventName) override { Preloaded.emplace_back(eventName); }
    void PlaySound(std::string_view eventName) override { Played.emplace_back(eventName); }
    void PlaySound(std::string_view eventName, platform::GameObject*) override { Played.emplace_back(eventName); }
    std::vector<std::string> Preloaded;
    std::vector<std::string> Played;
};

class FakeHapticSystem final : public IHapticSystem {
public:
    void Play(std::string_view ahap) override { Played.emplace_back(ahap); }
    std::vector<std::string> Played;
};

// Answers the queued values in order (each clamped into the asked range), then the range's minimum.
class FakeHostRandom final : public IHostRandom {
public:
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;
    std::deque<int32_t> Values;
    std::vector<std::pair<int32_t, int32_t>> Requests;
};

// Assets by address, completing after a set number of polls; unknown addresses fail.
class FakeAssetSource final : public IAssetSource {
public:
    // Every file of content/Match3Datas under its address ("Match3Datas/Config").
    static std::unique_ptr<FakeAssetSource> FromContent();

    std::unique_ptr<IAssetLoad> Load(std::string_view address) override;

    std::map<std::string, std::string, std::less<>> Texts;
    // IsDone turns true at this poll of IsDone (0: done at once).
    int PollsUntilDone = 0;
    std::vector<std::string> Requests;
    int LiveLoads = 0; // loads not yet released
};

} // namespace orvel::match3::test
