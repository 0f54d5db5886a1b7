#pragma once
// The big exchange (server activity 24): won levels pay event tokens, which buy the pieces of one of two
// make-up suits, a piece at a time or the rest of a suit at once; the season also sells gift bundles of its
// own. The entry opens with a two-day preview (no tokens) and closes with a three-day tail in which only
// exchanges are left.
//
//   factories.Set(FeatureSlot::BigExchangeCtrl, [&](PlayerData& p) {
//       return std::make_unique<BigExchangeController>(BigExchangeContext{.activity = {.player = p, ...}}); });
//   auto* exchange = BigExchangeController::Of(player);
//   exchange->Init(entry);                          // the first pulled entry of id 24 after the start
//   auto bought = exchange->BuyPiece(3001);         // tokens taken and the piece granted in one save
//
// The save section `bigExchange` belongs to one run, known by its `sTime`; an entry with a later start
// resets it and takes the last run's tokens away. Windows are on the server clock (preview strict at both
// ends; running and the tail include their start). Main thread only.

#include "analytics/core/Record.h"
#include "liveops/activity/ActivityContext.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"

#include "PBActivity.pb.h"
#include "PBActivityBigExchange.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxTask.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform::prefs {
class Preferences;
}

namespace orvel::liveops::big_exchange {

namespace cfg = ::Orvel::Match3::Config;

struct BigExchangeContext {
    activity::ActivityContext activity;
    // Where the end record's once-only mark is kept; null: the end record is never sent.
    platform::prefs::Preferences* prefs = nullptr;
    // Opens a panel class under the skin the event config names (`push`: onto the panel stack); null: the
    // class through the activity screens.
    std::function<void(std::string_view panelClass, std::string_view uiName, bool push)> showPanel = {};
    // Where the records go; null: every analytics back end.
    std::function<void(const analytics::RecordSpec& spec, std::vector<analytics::FieldValue> values)> post = {};
};

// One piece of a suit on sale, in the suit's order.
struct ExchangePiece {
    int32_t itemId = 0;
    int32_t price = 0;
};

enum class ExchangeBuy {
    Bought,
    SoldOut, // the piece is owned already
    ShortOfTokens,
    NotOnSale, // no such piece in either suit, or no running exchange
};

class BigExchangeController final : public player::IBigExchange,
                                    public player::IActivitySurplusTime,
                                    public activity::IActivityEntryTaker {
public:
    static constexpr int32_t kActivityId = 24;
    static constexpr int64_t kPreviewSeconds = 172'800;
    static constexpr int64_t kRewardProtectSeconds = 259'200;
    static constexpr std::string_view kInfoPanelClass = "UIBigExchangeInfo";
    static constexpr std::string_view kMainPanelClass = "UIActivityBigExchangePanel";

    explicit BigExchangeController(BigExchangeContext context);
    ~BigExchangeController() override;

    static BigExchangeController* Of(player::PlayerData& player);

    // Raised by every UpdateBigExchange and after every purchase; the main screen refreshes its entry.
    player::Event<> UpdateBigExchangeEntry;

    // ===== the entry =====
    // The first call after the start of the game only: configs, the season reset, the opening pop-up and the
    // end record.
    void Init(const ::pb::ActivityEntry& data);
    void TakeActivityEntry(const ::pb::ActivityEntry& entry) override { Init(entry); }
    const ::pb::ActivityEntry* Entry() const { return m_actData ? &*m_actData : nullptr; }
    int32_t Version() const { return m_actData ? m_actData->version() : 0; }
    const cfg::PBExchangeEvent* EventConfig() const override { return activityBigExchangeConfig; }
    const cfg::PBExchangeSuitEvent* SuitConfig() const { return activityExchangeSuitEvent; }
    const cfg::PBEventOverallConfigItem* GateConfig() const { return activityOverAllConfig; }
    // The device's preferences (the notification prompt's "NoticeTips" lives there); null: none.
    platform::prefs::Preferences* Prefs() const { return m_context.prefs; }

    // ===== gates and windows =====
    bool IsLevelUnLock() const;
    bool IsTaskUnLock() const;
    bool IsUnLockActivity() const { return IsLevelUnLock() && IsTaskUnLock(); }
    int32_t UnlockLevel() const { return activityOverAllConfig != nullptr ? activityOverAllConfig->level() : 0; }
    int32_t UnlockTask() const { return activityOverAllConfig != nullptr ? activityOverAllConfig->task() : 0; }
    bool IsActivityPreShow() const;
    bool IsActivityValid() const;
    bool IsInActivityRewardProtectTime() const;
    bool IsShowActivityEntry() const;
    // Won levels pay tokens: unlocked, shown, running, and neither preview nor tail.
    bool GivesTokens() const override;
    platform::TimeSpan GetSurplusTime() const override;

    // ===== the suits =====
    bool IsSuitHave(int32_t suitId) const;
    bool IsGetAllRewards() const;
    // Some piece not owned costs no more than the tokens held (what a buy accepts).
    bool HaveRewardGet() const;
    // The item is either suit or one of their pieces.
    bool IsInCurrentSuit(int32_t itemId) const;
    // The pieces of a suit with their prices, in the suit's order; an id listed twice keeps its first place
    // and its later price. Pieces past the end of the price list are left out (logged).
    std::vector<ExchangePiece> SuitPieces(bool firstSuit) const;
    // What the pieces not owned cost together.
    int64_t SuitCost(bool firstSuit) const;
    int32_t SuitId(bool firstSuit) const;
    // The saved choice: the first suit is the current one.
    bool IsFirstSuitCurrent() const;
    bool HasChosen() const;
    // The exchange panel's switch: stores the choice, records it and saves (locally).
    void ChooseSuit(bool isChooseSuit1);
    // The information panel's pick: chosen, the choice stored, recorded and saved once.
    void PickSuit(bool isChooseSuit1);
    // The panel's opening with the current suit complete: the other one becomes current until the next save.
    void FlipCurrentSuitInMemory();

    // ===== tokens and purchases =====
    int32_t TokenId() const { return activityBigExchangeConfig != nullptr ? activityBigExchangeConfig->tokenid() : 0; }
    int32_t Tokens() const;
    // One piece of either suit: the price taken and the piece granted in one save, recorded.
    ExchangeBuy BuyPiece(int32_t itemId);
    // The pieces of that suit not owned, for their summed price, in one save; what was granted, in the
    // suit's order (empty when nothing was left or the tokens fall short: `refusal` tells which).
    std::vector<int32_t> BuyRestOfSuit(bool firstSuit, ExchangeBuy* refusal = nullptr);

    // ===== gift bundles =====
    std::vector<cfg::LimitGiftBundle> GetCurrentSeasonGiftBundles() const;
    int32_t GetCurrentAvailableGiftBundleCount() const;

    // ===== panels =====
    void OpenInfoPanel();
    void PushInfoPanel();
    void OpenMainPanel();
    void PushMainPanel();
    // The main screen entry's press: nothing without the event's config; the information panel in the
    // preview, while the gate is closed or before a suit was chosen; else the main panel.
    void PushEntryPanel();
    std::string InfoPanelName() const;
    std::string MainPanelName() const;

    // The entry's refresh and the opening pop-up (once per run of the game); also on every level change.
    void UpdateBigExchange();

private:
    void CheckVersionDataUpdate();
    void TrySendBigExchangeEndEvent();
    void ShowPanel(std::string_view panelClass, const std::string& uiName, bool push);
    void Post(const analytics::RecordSpec& spec, std::vector<analytics::FieldValue> values) const;
    const cfg::PBKxMakeUpSuit* SuitRow(int32_t suitId) const;
    bool Owns(int32_t itemId) const;
    // Takes `cost` tokens after the grants were made without saving: the purchase's one save.
    void ChargeAndSave(int64_t cost, const std::vector<int32_t>& granted);
    int64_t Now() const { return m_context.activity.ServerNowUnix(); }

    BigExchangeContext m_context;
    bool _init = false;
    bool hasPopPanel = false;
    std::optional<::pb::ActivityEntry> m_actData;
    const cfg::PBEventOverallConfigItem* activityOverAllConfig = nullptr;
    const cfg::PBExchangeEvent* activityBigExchangeConfig = nullptr;
    const cfg::PBExchangeSuitEvent* activityExchangeSuitEvent = nullptr;
    platform::Subscription m_levelListener;
};

} // namespace orvel::liveops::big_exchange
