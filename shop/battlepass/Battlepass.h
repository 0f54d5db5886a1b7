#pragma once
// The battle pass of the running season: won levels pay tokens, tokens buy pass levels in order, each level
// has a free and a paid reward, buying a grade (normal or high) opens the paid rewards, the remaining tokens
// go to the pass shop, and a small gift waits once a day. The progress lives in the save's `battlepassData`.
//
//   auto pass = Battlepass::Create({.player = player, .configs = configs, .prefs = prefs, .background = run});
//   if (pass) pass->ParseBattlepassRuntimeConfig();   // the season tables on the worker; returns at once
//   ...                                               // handed back on the main thread: catch-up, recount, save
//   pass->ClaimReward(3, /*isFree=*/true);            // checked, marked and granted in one save
//   pass->PurchaseShopItem(goodsId);                  // tokens taken, goods and count saved together
//
// The season tables are class-wide: built once per season on the worker (which never touches the save),
// kept when the pass is made again after the next activity pull and replaced by the next parse.
// The paid track is gated by this season's purchase bits (`purchased_battlepass` with the saved season equal
// to the running one), never by the server's cached `HasBuyBattlePass`. The window and its flags read the
// UTC clock only (ActivityWindow), and a reset keeps the saved season id unless a season is known to
// replace it. The daily gift keeps the stored day of the month (local clock). Main thread only, except the
// table build.

#include "player/ActivityWindow.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "player/PlayerDataServices.h"
#include "schema/config/BattlePassTables.h"

#include "PBBattlepass.pb.h"
#include "PBItem.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxPay.pb.h"
#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::player {
class PlayerData;
}

namespace orvel::shop::battlepass {

namespace cfg = ::Orvel::Match3::Config;

using schema::config::BattlePassSeason;
using schema::config::ItemCount;

struct BattlepassContext {
    player::PlayerData& player;
    shell::ConfigManager& configs;
    platform::prefs::Preferences& prefs;
    // Runs a job off the main thread; empty: runs it at once on the calling thread. Either way the result
    // comes back through the main-thread queue.
    std::function<void(std::function<void()>)> background = {};
};

class Battlepass final : public player::IBattlePass,
                         public player::IBattlePassProgress,
                         public player::IActivitySurplusTime {
public:
    static constexpr int32_t kActivityId = 21;
    static constexpr int32_t kFreeType = 1;
    static constexpr int32_t kNormalBattlepassType = 2;
    static constexpr int32_t kHighLvBattlepassType = 3;
    static constexpr int32_t kDoubleRewardItem = 80;
    // The item of the tokens a won level pays, whatever the season row says.
    static constexpr int32_t kLevelWinTokenItem = 26;

    enum class ClaimResult { Granted, Unknown, Locked, NotOwned, AlreadyClaimed, Empty };
    enum class ShopResult { Bought, Unknown, SoldOut, NotEnoughTokens };

    // The season row to run: the first row, in table order, whose end (UTC) has not passed; null for none.
    static const cfg::ActivityBaseConfig* RefreshBattlePass(const cfg::PBActivityBattlepassConfigs& seasons,
                                                            int64_t nowUnix);
    // The pass of the current season, or null (no season row, or no UI row for it: logged). Loads the pass
    // tables once per process.
    static std::unique_ptr<Battlepass> Create(BattlepassContext context);
    // The player's current pass; null without one.
    static Battlepass* Of(const player::PlayerData& player);
    // "id:count" (see schema::config::ParseIdAndNum).
    static ItemCount ParseIDAndNum(std::string_view text);
    // The class-wide season tables of the last parse; null before the first hand-over.
    static std::shared_ptr<const BattlePassSeason> SharedSeason();
    // Tests: forgets the class-wide tables.
    static void ResetClassTablesForTests();

    Battlepass(BattlepassContext context, const cfg::ActivityBaseConfig& row, const cfg::BattlePassUIConfig& ui);
    ~Battlepass() override;
    Battlepass(const Battlepass&) = delete;
    Battlepass& operator=(const Battlepass&) = delete;

    // --- the season ---
    // Builds the season tables on the worker and returns at once; on the main thread afterwards the season
    // change reset, the silent catch-up, the recount and the save. `onParsed` (optional) runs after that.
    void ParseBattlepassRuntimeConfig(std::function<void()> onParsed = {});
    bool IsParsed() const { return m_parsed; }
    const cfg::ActivityBaseConfig& ActivityConfig() const { return m_row; }
    const cfg::BattlePassUIConfig& ResConfig() const { return m_ui; }
    const BattlePassSeason* Season() const { return m_season.get(); }
    const player::ActivityWindow& Window() const { return *m_window; }
    // The device preferences the pass's marks live in.
    platform::prefs::Preferences& Prefs() const { return m_context.prefs; }
    // The grade rows of the season (null when missing or not parsed yet).
    const cfg::BattlePassConfig* Tier(int32_t type) const;
    const cfg::BattlePassConfig* NormalLevelBattlePass() const { return Tier(kNormalBattlepassType); }
    const cfg::BattlePassConfig* HighLvBattlePass() const { return Tier(kHighLvBattlepassType); }
    // The season id of the base tier; 0 before the tables are known.
    int32_t CurrentSeasonId() const;
    int32_t LevelCount() const;
    int32_t GetTokenID() const;
    int32_t GetTokenNumber() const;
    int64_t SurplusSeconds() const { return m_window->SurplusSeconds(); }
    // The pass's countdown: the time to the season's end (the largest span without an end).
    platform::TimeSpan GetSurplusTime() const override { return platform::TimeSpan(m_window->SurplusTicks()); }

    // --- IBattlePass ---
    bool IsRunning() const override { return m_running; }
    bool IsBattlePassLv2() const override;
    bool IsBattlePassLv3() const override;
    // Either grade bought for the running season: the paid rewards open.
    bool OwnsPaidTrack() const;
    bool OwnsGrade(int32_t type) const;

    // --- the save record ---
    // Null before the parse created it.
    const cfg::PBBattlepassLocaldata* LocalData() const;
    int32_t CurrentLevel() const;
    bool IsLevelUnlocked(int32_t level) const;
    bool IsClaimed(int32_t level, bool isFree) const;
    int32_t ShopBuyCount(int32_t shopId) const;

    // --- tokens and levels ---
    // The tokens of a won level of the mode while the pass runs, else (0, 0).
    void GetLevelReward(int32_t levelMode, int32_t& id, int32_t& num) const;
    void OnLevelWin(int32_t levelMode, int32_t& id, int32_t& num) override;
    // Turns held tokens into levels (the high grade lifts the level to at least 10). Not silent: the
    // once-per-season unlock record and the recount.
    void TryUnlockShop(bool silent);
    void RefreshRewardRed();
    int32_t CurrentRewardCount() const { return m_currentRewardCount; }

    // --- claims and the shop (each one save) ---
    ClaimResult ClaimReward(int32_t level, bool isFree);
    ShopResult PurchaseShopItem(int32_t shopId);
    bool CanClaimDailyGift() const;
    bool ClaimDailyGift();

    // --- purchases ---
    const cfg::BattlePassConfig* GetCurrentSKU(int32_t payId) const;
    // Inside the purchase's grant (no save of its own: the grant's save records it); the catch-up follows on
    // the main thread after that save.
    void OnPurchaseComplete(const cfg::PBKxPay& pay) override;
    // A grade bought outside the store road: recorded, caught up and saved.
    void PurchaseBattlepass(int32_t seasonId, int32_t battlepassType);
    bool IsInCurrentSuit(const cfg::PBItem& item) const;

    // --- the task-progress save (BattlepassSerialize) ---
    void SaveTaskRtDataAsync();
    // Runs a job the way the table build runs (the worker, or at once without one).
    void RunInBackground(std::function<void()> job) const;
    // Expires with this pass.
    std::weak_ptr<const void> Lifetime() const { return m_alive; }

    // --- resets ---
    void RefreshBattlePassLocalData();
    int32_t MinBattlepassID() const;
    void OnClose();

    player::Event<bool, bool> OnBattlePassStatusChange; // (running before, running after)
    player::Event<> OnBattlePassRewardChange;

private:
    struct Alive {};

    cfg::PBBattlepassLocaldata* Record();
    const cfg::ClaimRewardRecord* FindClaim(int32_t level) const;
    void InitActivityStatus();
    void RefreshActivityStatus();
    void OnSeasonHandedOver(std::shared_ptr<const BattlePassSeason> season, std::function<void()> onParsed);
    void TryInitSeasonInfo();
    // Marks the grade owned in the record; no save.
    void RecordPurchase(int32_t seasonId, int32_t battlepassType);
    int TodayLocalDay() const;

    BattlepassContext m_context;
    cfg::ActivityBaseConfig m_row;
    cfg::BattlePassUIConfig m_ui;
    std::shared_ptr<const BattlePassSeason> m_season;
    std::unique_ptr<player::ActivityWindow> m_window;
    std::shared_ptr<Alive> m_alive = std::make_shared<Alive>();
    bool m_running = false;
    bool m_parsed = false;
    bool m_dirty = false;
    int32_t m_currentRewardCount = 0;
};

} // namespace orvel::shop::battlepass
