#pragma once
// The player state under test: a small item catalogue and its neighbour tables in a temporary asset folder,
// a manual clock, and recording fakes of the store and of every service, all writing to one journal so
// that a test reads saves, reports and events in the order they happened.

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Clock.h"
#include "platform/prefs/Preferences.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "support/AssetFixture.h"
#include "support/SavesOf.h"
#include "support/TempDir.h"

#include "PBKxPlayer.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvel::player::test {

namespace cfg = ::Orvel::Match3::Config;

// Item ids of the test catalogue.
namespace items {
inline constexpr int32_t kDiamond = 11;
inline constexpr int32_t kStar = 12;
inline constexpr int32_t kLife = 13;
inline constexpr int32_t kUnlimitedLives = 14; // base of the lives family
inline constexpr int32_t kHourOfLives = 15;    // timed lives, 3600 s a unit
inline constexpr int32_t kMakeUpMoney = 56;
inline constexpr int32_t kHammer = 1;           // base of the hammer family (Prop sub-type 1)
inline constexpr int32_t kHalfHourHammer = 101; // timed hammer, 1800 s a unit
inline constexpr int32_t kBomb = 102;           // plain booster
inline constexpr int32_t kLipstick = 300;       // converts to 20 make-up money once owned
inline constexpr int32_t kSuitTop = 301;
inline constexpr int32_t kSuitSkirt = 302;
inline constexpr int32_t kSuitShoes = 303;
inline constexpr int32_t kSuit = 310;          // suit of 301, 302, 303
inline constexpr int32_t kBundle = 400;        // gives 5 diamonds and 2 bombs
inline constexpr int32_t kMissingBundle = 401; // no bundle row
inline constexpr int32_t kBadge = 500;         // badge of activity 77
inline constexpr int32_t kBadgeActivity = 77;
inline constexpr int32_t kCheatCode = 900000;
inline constexpr int32_t kNoType = 600;
inline constexpr int32_t kEmoji = 700;
inline constexpr int32_t kLifeCap = 100;
} // namespace items

cfg::PBItems TestCatalogue();

// Keeps one stored record as the local save would, counting saves; can be told to fail its writes.
class RecordingStore final : public IPlayerStore {
public:
    cfg::PBKxPlayer* GetPlayerData() override { return stored ? &*stored : nullptr; }
    cfg::PBKxPlayer CreateDefaultPlayerData() override;
    bool SavePlayerData(const cfg::PBKxPlayer& player) override;

    std::optional<cfg::PBKxPlayer> stored;
    std::vector<std::string>* journal = nullptr;
    const PlayerData* player = nullptr; // for the upload mark in the journal
    int saves = 0;
    bool failWrites = false;
    // With `keepCopies`, what each save wrote, in order: a stop right after save n leaves `copies[n - 1]` on
    // disk (a restart loads it into a new fixture's `stored`).
    bool keepCopies = false;
    std::vector<cfg::PBKxPlayer> copies;
    int64_t creationUnix = 1'700'000'000;
};

class RecordingServices final : public IPlayerAnalytics,
                                public IPlayerSdk,
                                public IPlayerNetwork,
                                public IPlayerPresentation,
                                public IPlayerManagers,
                                public IBattlePass {
public:
    explicit RecordingServices(std::vector<std::string>& journal) : m_journal(journal) {}
    PlayerDataServices Services();

    void Gain(int32_t itemId, int32_t count, int32_t countAfter, EItemReason reason) override;
    void Cost(int32_t itemId, int32_t count, int32_t countAfter, EItemReason reason,
              const ItemChargeData* chargeData) override;
    std::string GetPayLeftToken(int32_t diamondsLeft) override { return payLeftToken; }
    std::string GetPayToken(int32_t diamondsSpent) override { return payToken; }
    // "token-of:<name>", or empty for a name in `untokened`.
    std::string GetToken(std::string_view eventName) override {
        return untokened.contains(std::string(eventName)) ? std::string() : "token-of:" + std::string(eventName);
    }
    void SendLogin(std::string_view userId) override;
    void UserInfoDirty() override;
    void SendAdjustEvent(std::string_view token, bool once) override;
    bool IsOffline() override { return offline; }
    void ClearUserToken() override;
    void UpdateUserPropData(const google::protobuf::Map<std::string, ::pb::BadgeDetail>& badges) override;
    void SetRewardAutoSync(bool autoSync) override;
    void PlayMainCounterText(uint32_t iconFlags) override;
    void OpenCommonReward(const std::vector<std::pair<int32_t, int32_t>>& rewards) override;
    void NotifyRedDots(int32_t redDotType) override;
    void InitRateRule(PlayerData&) override;
    void InitAdRewardManager(PlayerData&) override;
    void CheatCompleteTask(int32_t taskId) override;
    int32_t GetActivityVersion(int32_t activityId) override { return activityVersion; }
    void RemoveActivityBadge(int32_t activityId) override;
    void UploadPlayerMakeUpData(bool withLiveRoom) override;
    void InitGuildController() override;
    bool IsRunning() const override { return passRunning; }
    bool IsBattlePassLv2() const override { return passLv2; }
    bool IsBattlePassLv3() const override { return false; }

    std::string payLeftToken;
    std::string payToken;
    std::set<std::string> untokened;
    bool offline = true;
    int32_t activityVersion = 0;
    bool passRunning = false;
    bool passLv2 = false;

private:
    std::vector<std::string>& m_journal;
};

// Everything a PlayerData needs, over a temporary folder; `player` is made by Make (after the test set
// the store up).
// A config table as a fixture asset ("Configs/" + name).
orvel::test::FixtureAsset Table(const std::string& name, const google::protobuf::Message& table);

class PlayerFixture {
public:
    // `extraTables` join the test catalogue and its neighbour tables.
    explicit PlayerFixture(std::vector<orvel::test::FixtureAsset> extraTables = {});
    ~PlayerFixture();

    PlayerData& Make(FeatureFactories factories = {});
    // Make, Load and the second stage, then the journal and the save count are cleared.
    PlayerData& MakeLoaded(FeatureFactories factories = {});
    PlayerDataServices AllServices();
    // Subscribes the journal to every change event.
    void RecordEvents(PlayerData& player);
    void SetUnix(int64_t unixSeconds);
    // The saves `action` makes (one player action is one save).
    int SavesOf(const std::function<void()>& action) {
        return static_cast<int>(orvel::test::SavesOf([this] { return store.saves; }, action));
    }

    orvel::test::TempDir folder;
    platform::ManualClock clock;
    std::vector<std::string> journal;
    RecordingStore store;
    RecordingServices services{journal};
    // Seams of the tick, levels, purchases and server views (null: their stand-ins), set before Make.
    IRateRule* rateRule = nullptr;
    IPlayerServer* server = nullptr;
    IPlayerScreens* screens = nullptr;
    IPlayerGameHooks* hooks = nullptr;
    std::unique_ptr<platform::prefs::Preferences> prefs;
    std::unique_ptr<platform::assets::AssetCatalog> catalog;
    std::unique_ptr<shell::ConfigManager> configs;
    std::unique_ptr<PlayerData> player;
};

} // namespace orvel::player::test
