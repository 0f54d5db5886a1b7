#pragma once
// The item reports the player state makes for each change: sent at once, except gains made while a
// level's rewards are handed out, which are collected and sent together when the level scope ends (one
// batch event to ThinkingAnalytics, one event per record to the others). Diamond and make-up money changes
// ask for a user-property send; diamond gains and spends send their attribution events.
//
//   {
//       ItemEvent::LevelScope scope;   // the won level's rewards
//       grants.AddItem(11, 20, EItemReason::Level);    // collected
//   }                                  // sent here, also when the handling threw
//
// Main thread only; one scope at a time (a scope made inside another collects into the outer one).

#include "analytics/core/Record.h"
#include "player/ItemEnums.h"
#include "player/PlayerDataServices.h"
#include "sdk/core/EventData.h"

#include <vector>

namespace orvel::analytics {

class ItemEvent {
public:
    static constexpr int32_t kDiamond = 11;
    static constexpr int32_t kMakeUpMoney = 56;

    // Counts below 1 send nothing.
    static void Gain(int32_t itemId, int32_t count, int32_t countAfter, player::EItemReason reason);
    static void Cost(int32_t itemId, int32_t count, int32_t countAfter, player::EItemReason reason,
                     const player::ItemChargeData* chargeData);

    class LevelScope {
    public:
        LevelScope();
        ~LevelScope();
        LevelScope(const LevelScope&) = delete;
        LevelScope& operator=(const LevelScope&) = delete;

    private:
        bool m_outer = false;
    };

    static bool IsCollectLevels();
    static const std::vector<Record>& LevelItemEventDatas();
    static void ResetForTests();
};

// The collected records of a level scope as one batch.
class ItemEventBatch : public sdk::IEventBatch {
public:
    explicit ItemEventBatch(const std::vector<Record>& records) : m_records(records) {}
    std::string EventName() const override { return "item"; }
    size_t Count() const override { return m_records.size(); }
    const sdk::IEventData& At(size_t index) const override { return m_records.at(index); }
    // Common properties once, then "item_id1", "action1", "count1", "count_after1", "reason1", "item_id2", ...
    void FillBatch(sdk::ObjectMap& dict, sdk::ESDKType sdkType) const override;

private:
    const std::vector<Record>& m_records;
};

// The player state's report and SDK seams, served by the item reports and the facade.
class PlayerAnalyticsSeam : public player::IPlayerAnalytics, public player::IPlayerSdk {
public:
    void Gain(int32_t itemId, int32_t count, int32_t countAfter, player::EItemReason reason) override;
    void Cost(int32_t itemId, int32_t count, int32_t countAfter, player::EItemReason reason,
              const player::ItemChargeData* chargeData) override;
    std::string GetPayLeftToken(int32_t diamondsLeft) override;
    std::string GetPayToken(int32_t diamondsSpent) override;
    std::string GetToken(std::string_view eventName) override;

    void SendLogin(std::string_view userId) override;
    void UserInfoDirty() override;
    void SendAdjustEvent(std::string_view token, bool once) override;
};

} // namespace orvel::analytics
