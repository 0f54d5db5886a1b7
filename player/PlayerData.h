#pragma once
// The one live player state: the save record, the live counts of diamonds, stars, lives and items, the
// change events, the upload mark, the clocks and the feature controllers.
//
//   LocalDataPlayerStore store(localData);
//   PlayerData player({.store = store, .configs = configs, .clock = clock, .prefs = prefs});
//   player.Load();                        // per entry into the game: the local record (or a new one)
//   player.InitAfterLoadPlayerData();     // the second stage: its controllers are made anew
//   player.EnterGame();                   // the per-frame tick may run
//   Grants(player).AddItem(11, 50, EItemReason::Mail);  // player/Grants.h: saves at once, upload mark, event
//   player.RestartGame();                 // back to the login screen; Load runs again on the next entry
//
// Saving: every operation that changes the state saves before it returns. Save copies the live counts into
// the record and writes the whole local file through the store; a failed write is logged, the state keeps
// the change and the next Save writes it. Save(true) also sets the upload mark, which only the tick clears.
//
// Counts are 32-bit: negative amounts are ignored, spending floors at 0 (lives excepted), additions stop at
// the 32-bit maximum. Events run synchronously, in subscription order, after the value is stored and saved;
// a handler may change the state again (its operation then runs nested).
//
// Held saves (Claim, InOneSave, PurchaseCompleted): the saves a block asks for wait and one save writes them
// all when the block ends; its change events then fire in the order of the changes. A block that throws puts
// the record and the counts back as they were before it, writes nothing, fires none of its events and
// rethrows (the takes it put in flight go with their entries). A hold inside another joins it: the outermost
// one writes. What shows or sends a held change waits for that save too (AfterSave).
//
// Main thread only. The store, configs, clock, preferences, HTTP client and services outlive the object.

#include "platform/core/DateTime.h"
#include "platform/core/TimeSpan.h"
#include "player/CountryLookup.h"
#include "player/Event.h"
#include "player/FeatureControllers.h"
#include "player/FeatureInterfaces.h"
#include "player/IPlayerStore.h"
#include "player/ItemEnums.h"
#include "player/PlayerDataServices.h"
#include "schema/config/ItemTables.h"
#include "schema/config/MakeUpTables.h"
#include "schema/config/SevenDayTables.h"
#include "shell/common/IPlayerState.h"
#include "shell/config/IPlayerABTestStore.h"
#include "shell/time/TimeManager.h"

#include "PBActivitySharedToken.pb.h"
#include "PBKxPay.pb.h"
#include "PBKxTask.pb.h"
#include "PBUser.pb.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The save record: units that read its fields include PBKxPlayer.pb.h themselves.
namespace Orvel::Match3::Config {
class PBKxPlayer;
class PBKxPlayer_IOSTransacationRecord;
} // namespace Orvel::Match3::Config

namespace orvel::platform {
class Clock;
}
namespace orvel::platform::http {
class HttpClient;
}
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::player {

namespace cfg = ::Orvel::Match3::Config;

// The store a purchase came from.
enum class ESDKType : int32_t { Google = 2, Apple = 8 };

// Occasions of the result pull (bit flags).
enum CalculateType : int32_t { ReturnMainPanel = 1, Login = 2 };

// A journalled take whose request is out in this process (player/TakeJournal.h).
struct TakeInFlight {
    int32_t road = 0;
    int64_t key = 0;
    bool first = false; // its entry was in no doubt before the request: the take's first request
};

struct PlayerDataContext {
    IPlayerStore& store;
    shell::ConfigManager& configs;
    // The device's UTC clock and the real-time counter.
    const platform::Clock& clock;
    // The game clock's bases.
    platform::prefs::Preferences& prefs;
    // The engine's real seconds since start-up; empty: the clock's real seconds.
    std::function<double()> realtime = {};
    // The country lookup: the client and the settings' `geo_lookup_url` (empty: no lookup).
    platform::http::HttpClient* http = nullptr;
    std::string geoLookupUrl = {};
    PlayerDataServices services = {};
    FeatureFactories factories = {};
};

class PlayerData {
public:
    static constexpr int32_t kRecoverMinutes = 3;
    static constexpr int32_t kMaxSurplusSteps = 35;
    static constexpr int32_t kMaxStackLife = std::numeric_limits<int32_t>::max();
    static constexpr int32_t kBattlePassBonusLife = 40;
    static constexpr int32_t kCheatCodeItem = 900000;
    // Red-dot types re-evaluated when make-up items are gained, in this order.
    static constexpr int32_t kRedDotMakeUpUnReadItem = 3;
    static constexpr int32_t kRedDotMakeUpUnReadType = 2;
    static constexpr int32_t kRedDotMakeUpUnReadSystem = 1;
    // Main-screen counter flags.
    static constexpr uint32_t kMainIconDiamond = 1;
    static constexpr uint32_t kMainIconAll = 65535;

    explicit PlayerData(PlayerDataContext context);
    ~PlayerData();
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // ===== lifecycle =====
    void Load();
    void InitAfterLoadPlayerData();
    void Save(bool needUpload);
    void SaveAndUpload() { Save(true); }
    // Runs `show` once what it shows or sends is saved: at once outside a held save, else after the outermost
    // hold's save, after the change events asked for before it. A hold that throws, or whose write is put
    // back, drops it. For the panels, uploads and reports of a change made inside a claim or an action.
    void AfterSave(std::function<void()> show);
    void EnterGame() { m_isInGame = true; }
    // Leaves the game: the tick stops and the session token goes; record, counts and controllers stay.
    void RestartGame();
    bool IsInGame() const { return m_isInGame; }
    void SetIsInGame(bool inGame) { m_isInGame = inGame; }
    // The upload mark (cleared by the tick when it starts an upload).
    bool NeedUpload() const { return m_needUpload; }
    void ClearNeedUpload() { m_needUpload = false; }

    // ===== the record and plain accessors =====
    // The live record; null before the first Load.
    cfg::PBKxPlayer* Data() { return m_data; }
    const cfg::PBKxPlayer* Data() const { return m_data; }
    const std::string& UserId() const;
    // "Player" while the record has no name.
    std::string UserName() const;
    // Sets the name, saves with upload, uploads the avatar make-up, then OnPlayerProfileUpdate.
    void SetUserName(std::string_view name);
    // Stored levels below 2 read as 1.
    int32_t Level() const;
    int32_t GoldLevel() const;
    int32_t InfinityLevel() const;
    float RateScore() const;
    int32_t MainLevelProgress() const;
    bool IsCompleteMainLevel() const;
    int32_t SurplusSteps() const;
    int32_t MaxSurplusSteps() const { return kMaxSurplusSteps; }
    int32_t Room() const;
    std::span<const int32_t> CompleteTaskIds() const;
    EAbTest AbTest() const;
    void SetAbTest(EAbTest value);
    // Moves the older 32-bit value into its successor on the first read (and saves).
    int64_t TotalpassSaveData();
    void SetTotalpassSaveData(int64_t value);
    // 0 (also stored, not saved) while the controller's activity is not open.
    int32_t GvgWinningStreak();
    void SetGvgWinningStreak(int32_t value);
    int32_t PlayerRankWinningStreak();
    void SetPlayerRankWinningStreak(int32_t value);
    const ::pb::SimpleUser& UserData() const { return m_userData; }
    void UpdateSimpleUser(const ::pb::SimpleUser& user) { m_userData = user; }
    // Asks the server for the player's own card; a successful reply replaces UserData.
    void PreGetSimpleUser();
    const ::pb::UserDB& UserDB() const { return m_userDB; }
    void RefreshUserDB(const ::pb::UserDB& user) { m_userDB = user; }
    // The held copy, for the few local changes the client makes to it (never saved; the server's next copy wins).
    ::pb::UserDB& MutableUserDB() { return m_userDB; }
    // The shell's view of the state (stored level, suits, item counts).
    shell::IPlayerState& AsPlayerState() { return m_stateView; }

    // ===== clocks =====
    platform::DateTime UtcNow() const;
    shell::TimeManager& LocalTimeNow() { return *m_localTimeNow; }
    int64_t ServerLoginTime() const { return m_serverLoginTime; }
    void SetServerLoginTime(int64_t time) { m_serverLoginTime = time; }
    // From the enter-game reply: the server's Unix seconds, taken now.
    void RefreshServerTime(int64_t time);
    // Unix seconds; 0 before the first enter-game reply.
    int64_t SeverTimeNow() const;
    platform::DateTime ServerDateTimeNow() const;
    // The country, or "unKnown" (and another lookup) while it is not known.
    std::string GetCountry();
    const std::string& Country() const { return m_countryLookup.Country(); }

    // ===== currencies and dirty counters =====
    int32_t Diamond() const { return m_diamond; }
    int32_t Star() const { return m_star; }
    int32_t MakeUpMoney() const { return TableCount(static_cast<int32_t>(EItemId::MakeUpMoney)); }
    int32_t DirtyDiamond() const { return m_dirtyDiamond; }
    int32_t DirtyStar() const { return m_dirtyStar; }
    int32_t DirtyMakeUpMoney() const { return m_dirtyMakeUpMoney; }
    // Writing the properties fires nothing.
    void SetDirtyDiamondValue(int32_t value) { m_dirtyDiamond = value; }
    void SetDirtyStarValue(int32_t value) { m_dirtyStar = value; }
    void SetDirtyMakeUpMoneyValue(int32_t value) { m_dirtyMakeUpMoney = value; }

    void SetDirtyDiamond(int32_t dirtyNum);
    void SetDiamond(int32_t diamond);
    void SetDirtyStar(int32_t dirtyNum);
    void SetStar(int32_t star);
    void SetDirtyMakeUpMoney(int32_t dirtyNum);
    void SetMakeUpMoney(int32_t makeUpMoney);

private: // grants and spends: through player::Grants (player/Grants.h)
    void AddDiamond(int32_t num, EItemReason reason, int32_t dirtyNum = 0);
    void MinusDiamond(int32_t num, EItemReason reason, ItemChargeData* chargeData = nullptr);
    void AddStar(int32_t star, EItemReason reason, int32_t dirtyStar = 0);
    void MinusStar(int32_t star, EItemReason reason);
    void MinusMakeUpMoney(int32_t makeUpMoney, EItemReason reason);

public:
    // ===== change events =====
    Event<> OnLevelChanged;
    Event<> OnInfinityLevelChanged;
    Event<int32_t, int32_t> OnDiamondChanged;     // (diamonds, DirtyDiamond)
    Event<int32_t> OnLifeChanged;                 // (lives)
    Event<> OnLimitLiftValid;                     // a timed unlimited-lives item was granted
    Event<int32_t, int32_t> OnStarChanged;        // (stars, DirtyStar)
    Event<int32_t, int32_t> OnMakeUpMoneyChanged; // (make-up money, DirtyMakeUpMoney)
    Event<int32_t, int32_t> OnPropChanged;        // (item id, new count)
    Event<> OnEnterMatch3;
    Event<> OnPlayerProfileUpdate;
    Event<> UpdateBattlepassTask;

    // ===== lives =====
    int32_t Life() const { return m_life; }
    int32_t RecoverMinutes() const { return kRecoverMinutes; }
    int32_t BaseMaxRecoveryLife();
    void SetBaseMaxRecoveryLife(int32_t value) { m_baseMaxRecoveryLife = value; }
    int32_t BonusLife() const;
    bool HasBattlePass() const;
    int32_t MaxRecoveryLife();
    int32_t MaxStackLife() const { return kMaxStackLife; }
    // The running battle pass, installed by the battle pass when it is made; null while none runs.
    void SetCurrentBattlePass(const IBattlePass* battlePass) { m_currentBattlePass = battlePass; }
    const IBattlePass* CurrentBattlePass() const { return m_currentBattlePass; }

    void UpdateRecoverTime(EItemReason reason);
    void SetLife(int32_t life);
    platform::TimeSpan GetLeftRecoverTime();
    platform::TimeSpan GetTotalRecoverTime();
    bool CanPurchaseLife() const;
    void SavePurchaseLifeRecord();
    void UpdateLifePurchaseRecord();
    void InitLifePurchaseRecord();

    // ===== items =====
    // 11 and 12: the diamond and star counts; any other id (13 and 56 too): the item-count table.
    int32_t GetProp(int32_t id) const;
    // By the item's type: table items, or the count of a token's currency.
    int32_t GetItem(int32_t itemId);
    std::map<int32_t, int32_t> ClonePlayerProperty() const;
    void SetProp(int32_t id, int32_t num);
    // Whether the developer cheat item (kCheatCodeItem) completes story tasks: only in a build with the
    // developer console, which turns it on; off, the item grants nothing and logs a line. Kept in the current
    // platform::Context.
    static void SetDeveloperCheats(bool on);
    void FireItemChangeEvent(int32_t itemId);
    // The journalled takes whose request is out in this process; never saved, so a restart has none
    // (player/TakeJournal.h).
    std::vector<TakeInFlight>& TakesInFlight() { return m_takesInFlight; }
    // Every piece of the suit is held.
    bool IsSuitHave(int32_t suitId) const;
    // The look a place of its own (the live room, a battle, the contest stage) shows: its record once set,
    // else the look worn; items not held are left out, a record with none held falls back to the worn look,
    // and a worn look with none held (its items gone from the catalogue) to the starting outfit held.
    std::vector<int32_t> PlaceLook(std::span<const int32_t> record) const;

private: // grants and spends: through player::Grants (player/Grants.h)
    void MinusLife(int32_t cost, EItemReason reason);
    void AddLife(int32_t life, EItemReason reason, ItemChargeData* collect = nullptr);
    void AddShareLife(EItemReason reason) { AddLife(1, reason, nullptr); }
    void AddProp(int32_t id, int32_t num, EItemReason reason, ItemChargeData* collect = nullptr);
    void MinusProp(int32_t id, EItemReason reason) { MinusProp(id, 1, reason); }
    void MinusProp(int32_t id, int32_t num, EItemReason reason);
    void MinusItem(int32_t itemId, int32_t num, EItemReason reason);
    void AddItem(int32_t itemId, int32_t num, EItemReason reason);
    void AddItem(int32_t id, int32_t num, EItemReason reason, ItemChargeData* collect);
    // Position by position, in one save for the whole list (then each change event); `itemNum` has at least
    // as many entries as `itemId`.
    void AddItem(std::span<const int32_t> itemId, std::span<const int32_t> itemNum, EItemReason reason);
    void AddItem(std::span<const std::pair<int32_t, int32_t>> rewards, EItemReason reason);
    // One claim of a reward: `mark` changes the record that marks it claimed (claim bits, handled flags,
    // cleared results, counts), `rewards` are granted, and both reach the file in one save; then the change
    // events. Saves asked for inside `mark` or by a granted bundle wait for that one save, so a stop can
    // keep the whole claim or none of it, never the mark without the items or the items without the mark.
    // Without a mark and with nothing granted nothing is saved. A throwing mark keeps nothing of the claim.
    //
    //   grants.Claim(stage.rewards, EItemReason::Pinata, [&] { record.add_claimed(stage.id); });
    void Claim(std::span<const std::pair<int32_t, int32_t>> rewards, EItemReason reason,
               const std::function<void()>& mark = {});
    // Claim whose `mark` checks the claim as it marks it: false from it, nothing is granted or saved. True
    // when claimed. An item that cannot be granted (not in the catalogue) logs a line; the rest stand.
    bool ClaimIf(std::span<const std::pair<int32_t, int32_t>> rewards, EItemReason reason,
                 const std::function<bool()>& mark);
    // One player action of several grants, spends and records: the saves they ask for wait, and one save
    // (with upload when any of them asked for it) writes the lot once `action` has run. Nothing is saved when
    // nothing in it asked for a save; an action that throws keeps nothing and the exception goes on.
    void InOneSave(const std::function<void()>& action);
    // The grant without the save and the change event; false when it was not handled.
    bool AddItemNoSave(int32_t itemId, int32_t num, EItemReason reason);
    bool PurchaseItemWithDiamond(int32_t cost, int32_t itemId, int32_t itemNum, EItemReason reason);
    bool PurchaseItem(int32_t coinId, int32_t coinCost, int32_t itemId, int32_t itemNum, EItemReason reason);

public:
    // ===== timed unlimited items =====
    // For 13, the lives family's base item while unlimited lives run; for any other id PropTypeHaveUnLimit.
    const cfg::PBItem* HaveCurItemLimit(int32_t id);
    const cfg::PBItem* PropTypeHaveUnLimit(int32_t baseItemId);
    // True when no period runs; an ended period's holdings are cleared here.
    bool UnlimitInValid(const cfg::PBItem& baseItem);
    void UpdateUnLimitItemCount(const cfg::PBItem& item, int32_t num);

    // ===== the game tick =====
    // Every frame from the start-up object; idle until EnterGame and after RestartGame.
    void OnUpdate();

    // ===== levels =====
    match3::ELevelType GetLevelType() const;
    bool IsGoldLevelNext() const;
    // A main level won with its unused moves.
    void AddLevel(uint32_t surplusSteps);
    void AddGoldLevel();
    void AddInfinityLevel();
    // Raises the infinity progress to 1, forgets the attempts and saves with upload.
    int32_t GetValidInfinityLevel();
    // Debug setters: out-of-range or unchanged values are ignored.
    void SetLevel(int32_t level);
    void SetGoldLevel(int32_t level);
    void SetInfinityLevel(int32_t level);
    void OnGetLevelReward(int32_t level);
    int32_t AddChallengeTimes();
    void AddWinningStreak();
    void GiveupWinningStreak();
    int32_t GetWinningStreakNum() const;
    void AddPuzzleWin();
    // One locked cell of the puzzle is revealed (a random one of several).
    void OnActiveRandomPuzzleItem(IPuzzleActivity& puzzle);
    void ClearPuzzleWin();
    int32_t GetPuzzleWinNum() const;
    bool CanSkipLevelCompleteAnimation() const;
    // The level that unlocks the item; 0 for an item not configured.
    int32_t GetPropUnlockLevel(int32_t propId) const;
    // The level test "LvTest" under the key "1", handed to the A/B feature manager (which saves it back).
    void SetLevelABTest(std::string_view groupName, std::string_view treatment);
    void SetLocalLevelABTest() { SetLevelABTest("Local", schema::protocol::kMainLevelFolder); }
    ::pb::ABTest GetLevelABTest();
    void SetAbTest(const ::pb::AbTestCollection& ab);
    // The A/B feature manager's store of the tests.
    shell::IPlayerABTestStore& AsABTestStore() { return m_abTestView; }

    // ===== rating, tasks and tutorials =====
    void CalculatePlayerRateScore(match3::ELevelEventType type, const match3::LevelRateData& data);
    void UpdateInitRateData(int32_t levelProgress, const match3::LevelRateData& data);
    void UpdatePlayerRateScore(match3::ELevelEventType type, int32_t levelId);
    bool IsCompleteTask(int32_t taskId) const;
    bool IsTaskGroupRewardGetted(int32_t groupId) const;
    void SaveGroupReward(int32_t groupId);
    void CompleteTutorialByUnCompleted(std::string_view tutorialKey);
    void CompleteTutorial(int32_t tutorialId);
    bool IsTutorialComplete(int32_t id);
    void SetToggleTutorial(bool value);
    bool GetToggleTutorial();
    void SetMatchCombination();
    void SetMatchClick();

private: // grants and spends: through player::Grants (player/Grants.h)
    // Once per task: the last task, its star cost, a save with upload.
    void CompleteTask(const cfg::PBKxTask& task);
    void CompleteLimitedRoomTask(int32_t taskId, int32_t tokenId, int32_t cost);
    void CompleteLimitMakeUpTask(int32_t taskId, int32_t tokenId, int32_t cost);

public:
    // ===== purchases =====
    // A feature's part of a purchase, recorded in the purchase's own save (also for a purchase recovered at
    // the next start). Runs once per granted product.
    using PurchaseGrantHook = std::function<void(PlayerData& player, const cfg::PBKxPay& pay)>;
    void AddPurchaseGrantHook(PurchaseGrantHook hook) { m_purchaseGrantHooks.push_back(std::move(hook)); }
    void RecordBuyData(const cfg::PBKxPay& pay);
    void SetTotalPayments(float totalPay);
    void AddThemePackRecord(int32_t version, int32_t packId);
    bool IsThemePackPurchased(int32_t version, int32_t packId) const;
    void AddTransactionData(std::string_view receipt, std::string_view product, std::string_view transaction);
    void RemoveTransactionData(std::string_view product);
    // Null in a save that never had one.
    const cfg::PBKxPlayer_IOSTransacationRecord* GetTransactionData() const;
    void RefreshBirthdayGiftPack(int64_t startTime);
    void RefreshEndlessGiftPack(int64_t startTime, int32_t version);
    void FireGiftPack();
    bool HaveTakeGuildGiftPack(std::string_view msgId) const;
    void SetRewardHistory(int32_t id, bool isComplete);

private: // grants and spends: through player::Grants (player/Grants.h)
    // Grants and records a confirmed purchase: the goods, every record, what the grant hooks add and (for
    // Google) the order id reach the file in one save with upload; saves asked for inside the grant wait for
    // it. `alsoInGrant` (may be empty) adds the caller's own record to that save. True when the purchase was
    // granted and saved. False, with the state as it was before, when nothing may be granted (no save
    // loaded, a Google order granted before) or the grant failed part-way (a throw, the save not written):
    // the order then stays with the store for the next missed-order check. Never throws. Each change event
    // fires once, after the save.
    bool PurchaseCompleted(ESDKType sdkType, std::span<const cfg::PBKxPay* const> pays, std::string_view orderId,
                           const std::function<void(PlayerData&)>& alsoInGrant = {});

public:
    // ===== server pulls and uploads =====
    static constexpr double kActivityPullSeconds = 300.0;
    // The activity list; `done` (optional) gets whether the request succeeded.
    void RequestAllActivityData(std::function<void(bool ok)> done = {});
    void OnReceiveActivityData(const ::pb::GetAllActivitysReply& reply);
    // From the tick: online and more than 300 s since the last request.
    void PullActivityData();
    // At entry: the list, then the season's battle pass; never fails its caller.
    void ForcePullActivityData(std::function<void()> done = {});
    void RequestUserCaculateResult(CalculateType type, std::function<void(bool ok)> done = {});
    void OnHandleUserCaculateResult(const ::pb::GetUserCaculateResultReply& reply, CalculateType type);
    void UploadUserCardData();
    void UploadUserData();
    void UploadPraiseData(std::string_view targetId, int32_t count);
    // "PowerLimit" sets the base life cap when it is an integer.
    void UpdateConfigFromServer(const google::protobuf::Map<std::string, ::pb::ServerConfigDetail>* config);
    void UpdateShareActivityData(const ::pb::ActivitySharedToken& data);
    void UppateRewardsData(uint32_t data);
    void UpdateShareActivityActiveIds(const google::protobuf::Map<std::string, int32_t>& activeIds);
    void RegisteActEnterCallBack();
    // The activity board: runs the action registered under the entry's function name; false when none is.
    bool RunActEnterCallBack(std::string_view name);
    const ::pb::ActivitySharedToken& ShareActivityData() const { return m_shareActivityData; }
    uint32_t RewardsData() const { return m_rewardsData; }
    bool ShareActShowRed() const { return m_shareActShowRed; }
    const std::map<std::string, int32_t>& ShareActivityActiveIds() const { return m_shareActivityActiveIds; }
    double ActivityLastSyncTime() const { return m_activityLastSyncTime; }

    // ===== start-up defaults and collections =====
    void SetupInitMakeUpData();
    void InitDefaultLimitedRoomData();
    void HandleOldAccountItem();
    void InitPlayerDefaultMakeUpData();
    // Groups the seven-day rows by season anew (a second set-up in the process does not append again).
    void InitGameConfigs();
    void InitLocalizeTable();
    void InitDefaultPetData();
    void InitPlayerDefaultEmoji() {}
    // The season's seven-day rows in table order; empty before InitGameConfigs or for an unknown season.
    const std::vector<const cfg::PBsevenDayConfig*>& SevenDayConfigs(int32_t season) const;
    std::string GetLocalize(std::string_view key, std::string_view defaultStr);
    void SavePlayerMakeUpItems(std::span<const int32_t> items);
    void SavePvePlayerMakeUpItems(std::span<const int32_t> items);
    void SavePlayerLiveMakeupItems(std::span<const int32_t> items);
    std::vector<::pb::CustomizeSuit> CreateCustomizeSuits() const;
    bool IsCustomSuitUnlock(int32_t index) const;
    // The suit item's suit: every piece held. A null item is logged and answers false.
    bool IsSuitHave(const cfg::PBItem* suitData) const;
    void RemoveMakeUpRedDot(int32_t itemId);

    // ===== battle records and small queries =====
    static constexpr uint32_t kRankPve = 13;
    static constexpr uint32_t kRankRanksRiseChallenge = 27;
    static constexpr uint32_t kRankNewPve = 32;
    void AddPveNum(uint32_t rankId, std::string_view makeUpData, int32_t score);
    void SetPveNum(int32_t num, uint32_t rankId, std::string_view makeUpData);
    void OnGetPveReward(int32_t id);
    void ClearPveOpponentData();
    void SavePveOpponentData(const ::pb::SimpleUser& user, std::span<const int32_t> makeData, std::string_view name,
                             int32_t level, int32_t step);
    void SavePveOpponentMakeUpData(const ::pb::SimpleUser& user, std::span<const int32_t> makeData,
                                   std::string_view name);
    void UpdateUseRefreshNum(int32_t num);
    void UpdateRankPvpUseRefreshNum(int32_t num);
    void SavePveRule();
    void ResetPlayerRankData();
    void ResetGVGControllerData();
    int32_t AddBigExchangeNum(match3::ELevelMode levelMode);
    void BattlepassUpdate(bool upload) { Save(upload); }
    void StageGfitpackUpdate(bool upload) { Save(upload); }
    int32_t GetHasShareTimes() const;
    void AddShareTimes();
    void SetRoom(int32_t room);
    bool InMatch3() const { return m_services.screens->InMatch3(); }
    // The user id without any "QT".
    std::string GetTrimmedUid() const;
    void ForceRefresh();

private: // grants and spends: through player::Grants (player/Grants.h)
    // A won level's limited-room token and battle-pass barrier reward; out: what was granted (0 for none).
    void AddLimitedRoomToken(int32_t& id, int32_t& num);
    void AddBattlepassBarrierReward(int32_t& id, int32_t& num);

public:
    // ===== collaborators =====
    FeatureControllers& Controllers() { return m_controllers; }
    const PlayerDataServices& Services() const { return m_services; }
    // The device's key-value preferences (once-only marks kept outside the save).
    platform::prefs::Preferences& Prefs() const { return m_context.prefs; }

private:
    friend class Grants;
    // Settles journalled takes through Claim.
    friend class TakeJournal;
    // Takes a task's cost in a token and saves (once), also when there is nothing to take.
    void PayTaskTokens(int32_t tokenId, int32_t cost, EItemReason reason);

    class StateView final : public shell::IPlayerState {
    public:
        explicit StateView(const PlayerData& owner) : m_owner(owner) {}
        int32_t StoredLevel() const override;
        bool IsSuitHave(int32_t suitId) const override { return m_owner.IsSuitHave(suitId); }
        int64_t GetProp(int32_t itemId) const override { return m_owner.GetProp(itemId); }

    private:
        const PlayerData& m_owner;
    };

    class ABTestView final : public shell::IPlayerABTestStore {
    public:
        explicit ABTestView(PlayerData& owner) : m_owner(owner) {}
        void SetAbTest(const ::pb::AbTestCollection& collection) override { m_owner.SetAbTest(collection); }
        void SetLocalLevelABTest() override { m_owner.SetLocalLevelABTest(); }
        const ::pb::AbTestCollection* TestCollection() const override;

    private:
        PlayerData& m_owner;
    };

    // --- levels, purchases and battles ---
    int32_t LevelCount(match3::ELevelType type) const;
    // The running battle pass's progress part, when it has one.
    IBattlePassProgress* BattlePassProgress() const;
    // The part of a purchase inside its error guard; `changed` collects the ids whose events are due.
    void GrantPurchase(ESDKType sdkType, std::span<const cfg::PBKxPay* const> pays, std::string_view orderId,
                       std::vector<int32_t>& changed);
    // What a block that threw puts back.
    struct StateSnapshot;
    StateSnapshot TakeSnapshot() const;
    void Restore(const StateSnapshot& snapshot);
    // Save's write; false when nothing could be written. While saves are held it only notes the request.
    bool WriteSave(bool needUpload);
    // Runs `block` with saves and change events held (see the top of this header). The outermost hold
    // passes `beforeWrite` (a kill point, when named) and writes when a save was asked for; false when that
    // write failed, and then, unless `keepUnwritten`, the block's changes are put back and its events dropped.
    bool HoldSaves(const std::function<void()>& block, std::string_view beforeWrite, bool keepUnwritten);
    // A change event: at once, or after the save of the hold it happened in.
    template <class... Args, class... Values> void Notify(const Event<Args...>& event, Values... values) {
        AfterSave([&event, values...] { event.Invoke(values...); });
    }
    template <class T> T* Slot(FeatureSlot slot) const { return m_controllers.Get<T>(slot); }

    // --- configuration ---
    // The starting outfit (the first battle config row's initial appearance); empty without the table.
    std::span<const int32_t> StarterLook() const;
    const schema::config::ItemCatalog* Catalog() const;
    const cfg::PBItem* FindItem(int32_t id) const;
    const schema::config::MakeupDataSet* MakeupData() const;
    const cfg::PBKxMakeUpSuit* FindSuit(int32_t suitId) const;

    // --- counts and reports ---
    int32_t TableCount(int32_t id) const;
    int32_t& TableEntry(int32_t id) { return m_props[id]; }
    void ReportGain(int32_t itemId, int32_t count, int32_t countAfter, EItemReason reason);
    void ReportCost(int32_t itemId, int32_t count, int32_t countAfter, EItemReason reason,
                    const ItemChargeData* chargeData);
    // Lives below the cap start the timer when none runs; at or above it the timer goes.
    void StartRecoveryIfBelowCap();
    void RemoveRecoverTime();
    int32_t WinningStreak(FeatureSlot slot, int32_t (cfg::PBKxPlayer::*get)() const,
                          void (cfg::PBKxPlayer::*set)(int32_t));

    // --- grants ---
    int32_t AddTokenItem(const cfg::PBItem& item, int32_t num);
    int32_t AddCommonItem(const cfg::PBItem& item, int32_t num, EItemReason reason);
    void AddGiftBundle(int32_t id, EItemReason reason);
    void MarkMakeUpUnread(int32_t itemId);
    void FireBadgeChange(int32_t itemId);
    // Units x validTime of the family's held timed items (table holdings, or the lives' holdings).
    int64_t TableHoldingsSeconds(const cfg::PBItem& baseItem) const;
    int64_t LifeHoldingsSeconds() const;
    static bool IsTableTimedType(EItemType type);

    PlayerDataContext m_context;
    PlayerDataServices m_services;
    StateView m_stateView{*this};
    ABTestView m_abTestView{*this};

    cfg::PBKxPlayer* m_data = nullptr;
    // A new player's record until its first save hands it to the store (kept alive once retired).
    std::unique_ptr<cfg::PBKxPlayer> m_ownedRecord;
    std::vector<std::unique_ptr<cfg::PBKxPlayer>> m_retiredRecords;

    int32_t m_diamond = 0;
    int32_t m_star = 0;
    int32_t m_life = 0;
    std::unordered_map<int32_t, int32_t> m_props;
    int32_t m_dirtyDiamond = 0;
    int32_t m_dirtyStar = 0;
    int32_t m_dirtyMakeUpMoney = 0;
    int32_t m_baseMaxRecoveryLife = 0;
    const IBattlePass* m_currentBattlePass = nullptr;

    bool m_needUpload = false;
    bool m_isInGame = false;

    int64_t m_serverLoginTime = 0;
    double m_startTime = 0.0;

    ::pb::SimpleUser m_userData;
    ::pb::UserDB m_userDB;

    std::unique_ptr<shell::TimeManager> m_localTimeNow;
    CountryLookup m_countryLookup;
    FeatureControllers m_controllers;

    // --- the tick, purchases, server views and start-up collections ---
    double m_activityLastSyncTime = 0.0;
    std::vector<PurchaseGrantHook> m_purchaseGrantHooks;
    // Inside HoldSaves: saves and change events wait for the outermost hold's one save.
    int m_saveHolds = 0;
    bool m_heldSaveAsked = false; // a save was asked for while held
    std::vector<std::function<void()>> m_heldEvents;
    std::vector<TakeInFlight> m_takesInFlight;
    ::pb::ActivitySharedToken m_shareActivityData;
    uint32_t m_rewardsData = 0;
    bool m_shareActShowRed = false;
    std::map<std::string, int32_t> m_shareActivityActiveIds;
    std::map<std::string, std::function<void()>, std::less<>> m_callbackDic;
    std::optional<schema::config::SevenDaySeasons> m_sevenDayConfigs;
    bool m_localizeTableLoaded = false;

    // Built on first use over the cached tables, which live for the process.
    mutable const cfg::PBItems* m_catalogTable = nullptr;
    mutable std::optional<schema::config::ItemCatalog> m_catalog;
    mutable const cfg::PBKxMakeUpSuits* m_suitsTable = nullptr;
    mutable std::optional<schema::config::MakeupDataSet> m_makeupDataSet;
};

} // namespace orvel::player
