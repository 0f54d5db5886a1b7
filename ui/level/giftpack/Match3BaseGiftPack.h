#pragma once
// One trigger gift pack of "PBTriggerPack": whether it may be offered now, when its offer window ends and
// which store product it sells. The four kinds differ only in their own-purchase rule (see IsValid of each);
// the rest is shared here. A pack reads the player state and the controller's tables through its owner.
//
//   Match3BaseGiftPack* pack = ctr.GetGiftPack(Match3GiftPackPopType::AddSteps);
//   if (pack != nullptr && pack->IsValid()) { const PBKxPay* pay = pack->GetGiftPackPayConfig(); ... }
//
// Every time is the player state's UTC clock; stored purchase and pay times are UTC too. Main thread only.

#include "platform/core/DateTime.h"
#include "platform/core/TimeSpan.h"
#include "player/FeatureInterfaces.h"

#include "PBTriggerPack.pb.h"

#include <cstdint>

namespace Orvel::Match3::Config {
class PBKxPay;
}

namespace orvel::ui::level {

class Match3GiftPackCtr;

// Where a pack is offered.
enum class Match3GiftPackPopType : int32_t { MainPop = 1, AddSteps = 2, AddLifes = 3 };

// The `Pru_cd` column: packs of one buy type share the type-wide purchase rules.
enum class GiftPackBuyType : int32_t {
    None = 0,
    TryPayGiftPack = 1,
    TypeTryPayGiftPack = 2,
    NormalGiftPack = 3,
    TypeNormalGiftPack = 4,
};

class Match3BaseGiftPack : public player::IActivitySurplusTime {
public:
    using Config = ::Orvel::Match3::Config::PBTriggerPackItem;
    // `sort_cd` of the weekend pack, whose offer has a Friday window.
    static constexpr int32_t kWeeklySortCd = 1;

    explicit Match3BaseGiftPack(Match3GiftPackCtr& owner) : m_Owner(owner) {}
    ~Match3BaseGiftPack() override = default;

    virtual GiftPackBuyType buyType() const = 0;
    virtual void Init(const Config& row) { config = row; }
    virtual bool IsValid() const = 0;

    // --- the row's flags ---
    bool IsPopOnce() const { return config.not_pur() == 1; }
    bool IsTryPay() const { return config.pru_cd() == 1 || config.pru_cd() == 2; }
    bool IsWeekly() const { return config.sort_cd() == kWeeklySortCd; }
    bool IsMoreFailedConditionType() const { return config.interval_condition() != 0; }
    bool IsLifesConditionType() const { return config.heart_condition() != 0; }
    bool IsAddStepsGift() const { return config.addsteps_gift() != 0; }
    bool IsDiamondConditionType() const { return config.dimond_condition() != 0; }
    bool IsBuffConditionType() const { return config.buff_condition() != 0; }
    bool IsBoosterConditionType() const { return config.boosters_condition() != 0; }

    // --- the shared rules (the shop tables' trigger-pack rules over the player state) ---
    // A pop-once pack already handed out fails.
    bool OnCheckPopNumCondition() const;
    // The gate passes on every date after 2023-07-06 07:36:40 UTC.
    bool OnCheckVersionMatch() const;
    // Level, weekend window, fail count, lives, diamonds, winning streak and boosters: the last configured
    // one decides; the level and the boosters are final.
    bool OnCheckGiftPackCondition() const;

    // The end of the offer window: the weekend pack's Friday plus `open_hour` and `duration`; now otherwise.
    platform::DateTime GetEndTime() const;
    // 00:00 UTC of the Friday whose weekend window holds now (Monday and the weekend look back).
    platform::DateTime GetWeekPackStartTime() const;
    // Time left of the weekend window; zero for other packs.
    platform::TimeSpan GetSurplusTime() const override;
    // The product sold: `gift_id1`, or by the last 11 days' spending (`PBWeekendGift`); null when missing.
    const ::Orvel::Match3::Config::PBKxPay* GetGiftPackPayConfig() const;

    Config config;

protected:
    // The version gate, then the kind's own-purchase rule (by `instance`), the pop-once check and the
    // conditions; purchases of ids no longer in the table are skipped.
    bool IsValidKind() const;

    Match3GiftPackCtr& m_Owner;
};

} // namespace orvel::ui::level
