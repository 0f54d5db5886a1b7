#pragma once
// The lucky draw: a permanent lottery of two machines (the classic one paid in its token item, the deluxe one
// in diamonds) that the game server owns. The server keeps the free draws and performs every draw; the
// controller holds the last lottery record it sent (from the enter-game reply, then every lottery reply),
// the feature's gate and the machines' configs and prize showcase, answers what the main screen, the access
// jump and the panel ask, and runs the draws.
//
//   LuckyDrawController::Install(factories, {.configs = configs, .server = &server, ...});   // the slot
//   auto* draw = LuckyDrawController::Of(player);
//   draw->InitLuckyDraw(reply.user().lottery());      // each enter-game reply with code 0
//   draw->Draw(LotteryButton::RareTen, [](const LuckyDrawOutcome& o) { ... show o.prizes ... });
//
// A draw carries an id (`DrawID`) journalled in the save's take journal before its request goes out (one
// save). It is paid and granted when its reply arrives: the price (charged only after the server accepted
// the draw) and every prize go into one save with the journal entry's clearing and the upload mark, so the
// show that follows only pictures them; a reply whose entry is gone (a doubled or repeated reply) grants
// nothing. A draw whose reply never came (a stop, a time-out, a cut reply) stays journalled and is sent
// again with its id at the next entry into the game or fetch of the record, but only once the server has
// echoed a draw id (saved in the player record): a server that ignores the id would draw a re-sent paid
// draw anew, so without that echo the entry is dropped with one log line. One draw is in flight at a time;
// any other is refused meanwhile, except the rewarded video's, which is owed and sent when the draw in flight
// ends (the video's grant is the controller's, whether or not the panel still lives). A refused draw changes
// nothing but its journal entry. Nothing is saved of the lottery itself: it comes back from the server.
// Main thread only.

#include "liveops/activity/ActivitySeams.h"
#include "net/PlayerNetworkHooks.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "schema/config/ActivityCommon.h"
#include "schema/config/LuckyDrawTables.h"
#include "schema/config/TableText.h"
#include "schema/protocol/LotteryRules.h"
#include "shell/config/IAccessFeature.h"

#include "PBActivity.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxLuckyDraw.pb.h"
#include "PBLottery.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class DateTime;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
class FeatureFactories;
} // namespace orvel::player

namespace orvel::liveops::lucky_draw {

namespace cfg = ::Orvel::Match3::Config;
using schema::protocol::LotteryButton;

// The lottery operations of the game server. Without a server the lucky draw is offline.
class ILuckyDrawServer {
public:
    virtual ~ILuckyDrawServer() = default;
    virtual bool IsOffline() const { return true; }
    // "brindle/lottery/data", "brindle/lottery/draw" and "brindle/lottery/luckyguys".
    virtual void GetLotteryData(activity::OnReply<::pb::GetLotteryDataReply> onReply, activity::OnError onError) {}
    virtual void DrawLottery(int32_t type, int32_t times, const std::string& drawId,
                             activity::OnReply<::pb::DrawLotteryReply> onReply, activity::OnError onError) {}
    virtual void GetLuckyGuys(int32_t type, activity::OnReply<::pb::LotteryLuckyGuysReply> onReply,
                              activity::OnError onError) {}
};

// Why a draw was not sent.
enum class LuckyDrawRefusal {
    None,
    Offline,   // the offline notice shows
    Busy,      // a draw is in flight
    NoMachine, // the machine has no config row
    NoSave,    // the save is not loaded: the draw could not be journalled
    LackDiamond,
    LackToken, // the classic machine's token item
};

struct LuckyDrawOutcome {
    schema::protocol::LotteryDraw draw;
    bool ok = false;
    // The reply's code when the server refused (0 for a transport failure or a rejected reply).
    int32_t code = 0;
    std::vector<schema::config::ItemCount> prizes;
};

struct LuckyDrawContext {
    shell::ConfigManager& configs;
    schema::config::TaskCompleted taskComplete = {};
    ILuckyDrawServer* server = nullptr;
    // The panel and the offline notice; null: nothing opens.
    activity::IActivityScreens* screens = nullptr;
    // Local notification 111, the free deluxe spin reminder; empty: none is scheduled.
    std::function<void(int32_t id)> cancelNotification = {};
    std::function<void(int32_t id, std::string title, std::string body, platform::DateTime at)> addNotification = {};
    // A "Match3" text, or nothing when the table lacks the key.
    std::function<std::optional<std::string>(std::string_view key)> localize = {};
    // Random bits for the draws' ids; empty: the device's random source.
    std::function<uint64_t()> drawNonce = {};
};

class LuckyDrawController final : public player::IFeatureController,
                                  public net::ILotteryRecordTaker,
                                  public shell::IAccessFeature {
public:
    // The row of `PBActivityBaseConfig.activity` that gates the lucky draw.
    static constexpr int kGateRow = 5;
    static constexpr int32_t kFreeSpinNotification = 111;
    static constexpr int64_t kFreeSpinReminderSeconds = 3 * 86400;
    static constexpr std::string_view kPanelName = "UI_LuckyDrawPanel";

    LuckyDrawController(player::PlayerData& player, LuckyDrawContext context);
    ~LuckyDrawController() override;

    static void Install(player::FeatureFactories& factories, LuckyDrawContext context);
    static LuckyDrawController* Of(player::PlayerData& player);

    // ===== the record =====
    // The enter-game reply's record: the configs and the prize showcase are built anew, then the record.
    void InitLuckyDraw(const ::pb::Lottery& lottery) override;
    void Init(const ::pb::Lottery* lottery);
    void InitConfig();
    // A later record; without one the held record stays. Raises luckyDrawStatusAction either way.
    void UpdateActData(const ::pb::Lottery* data);
    const schema::protocol::LotteryState& State() const { return m_state; }
    player::Event<> luckyDrawStatusAction;

    // ===== what the screens ask =====
    bool IsLevelUnLock() const;
    bool IsTaskUnLock() const;
    bool IsUnLock() const { return IsLevelUnLock() && IsTaskUnLock(); }
    bool IsShow() const;
    bool IsNormalTenFree() const;
    bool IsFreeTimes() const { return IsNormalTenFree(); }
    bool IsNormalOnceFree() const;
    bool IsRareOnceFree() const;
    // Seconds until the machine's free single draw (0 or less: ready); 0 without record or config.
    int64_t GetNormalOnceCountDown() const;
    int64_t GetRareOnceCountDown() const;
    bool IsRed() const;
    // The normal machine's free draws held.
    int32_t FreeTimes() const;
    bool IsInCurrentSuit(const cfg::PBItem& item) const;
    const schema::config::LuckyDrawTables* Tables() const { return m_tables.get(); }
    const cfg::LotteryOverall* Machines() const { return m_machines; }
    // The price of one draw on the machine (0: normal, 1: special).
    int64_t Price(int32_t lotteryType) const;
    int64_t ServerNow() const;

    // Offline: the offline notice; otherwise the panel.
    void OnOpenLuckyDraw();

    // ===== the server =====
    bool IsDrawing() const { return m_drawing; }
    // Checks, then the draw request; `done` gets the outcome once the reply or the failure is in (not
    // called for a refusal). Paid and granted as the header says.
    LuckyDrawRefusal Draw(LotteryButton button, std::function<void(const LuckyDrawOutcome&)> done);
    // The rewarded video's draw, once its video was watched: as Draw, except that a draw in flight makes it
    // owed (sent when that one ends, `done` then) instead of refused.
    LuckyDrawRefusal DrawForVideo(std::function<void(const LuckyDrawOutcome&)> done);
    // The journalled draws whose reply never came, sent again one at a time with their ids (or dropped, see
    // the header); the enter-game record and each record fetched do this.
    void SendJournalled();
    // The draw id of a journal key, as its request carries it.
    static std::string DrawIdOf(int64_t key);
    // The lottery record anew; `done` gets the refusal code (0: taken; -1: no reply).
    void RequestData(std::function<void(int32_t code)> done = {});
    // The machine's recent winners; `done` gets the reply's rows, or nothing for a refusal or a failure.
    void RequestLuckyGuys(int32_t lotteryType,
                          std::function<void(std::optional<std::vector<::pb::PackRankData>>)> done);

    // ===== the access jump =====
    bool IsRunning() const override { return IsShow(); }
    bool IsLevelUnlocked() const override { return IsLevelUnLock(); }
    int32_t UnlockLevel() const override;
    bool IsTaskUnlocked() const override { return IsTaskUnLock(); }
    int32_t UnlockTask() const override;
    bool IsInCurrentSuit(int32_t itemId) const override;

private:
    void Send(schema::protocol::LotteryDraw draw, int64_t key, LotteryButton button,
              std::function<void(const LuckyDrawOutcome&)> done);
    void TakeReply(const ::pb::DrawLotteryReply& reply, const schema::protocol::LotteryDraw& draw, int64_t key,
                   LotteryButton button, LuckyDrawOutcome& outcome);
    // The exchange of the draw `key` ended: this controller's draw is no longer in flight if it was that one.
    void Landed(int64_t key);
    // The draw's exchange broke: kept for a re-send, or dropped when the server never echoed an id.
    void Unanswered(int64_t key);
    // After the draw `key` ended: the owed video draw, or the next journalled draw.
    void AfterDraw(int64_t key);
    void Pay(const schema::protocol::LotteryDraw& draw, const std::vector<schema::config::ItemCount>& prizes,
             int64_t key, bool echoed);
    void TryNotification();
    std::string Localize(std::string_view key, std::string_view fallback) const;

    player::PlayerData& m_player;
    LuckyDrawContext m_context;
    schema::protocol::LotteryState m_state;
    const cfg::ActivityBaseConfig* activityConfig = nullptr;
    const cfg::LotteryOverall* m_machines = nullptr;
    std::unique_ptr<schema::config::LuckyDrawTables> m_tables;
    bool m_drawing = false;
    int64_t m_drawingKey = 0;
    // The watched video's draw waits for the draw in flight.
    bool m_videoOwed = false;
    std::function<void(const LuckyDrawOutcome&)> m_videoDone;
};

} // namespace orvel::liveops::lucky_draw
