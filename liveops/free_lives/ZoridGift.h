#pragma once
// The lunch and dinner free-lives gift: twice a day, inside a window of device-local time that the power-gift
// table sets, the player claims one gift per window (an item with a count, shown as a duration of free lives).
// The gift panel is offered once per window through the pop-up queue, and opens on request from the activity
// board and the lives panel.
//
//   ZoridGift gift(player, {.configs = configs, .prefs = prefs, .screens = &screens});   // each entry into the game
//   gift.PushPowerGiftUI();                          // the manual open
//   gift.Claim(ZoridGift::Meal::Lunch, info);        // the panel's claim button
//
// The claimed stamps are the save's (written with the gift in one save; a claimed stamp the preferences kept
// from before, "PrevLunchGiftGetTimeTag", still counts), the offered stamps device-wide preferences
// ("PrevLunchGiftPushTimeTag", ...): local-clock ticks, a stamp inside today's window marks that window. Today's windows are taken at construction and do
// not move past midnight. Main thread only.

#include "liveops/activity/ActivitySeams.h"
#include "platform/core/DateTime.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/TimeSpan.h"
#include "player/Event.h"
#include "player/FeatureControllers.h"
#include "schema/config/PowerGiftTables.h"

#include "PBPowerGift.pb.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
class FeatureFactories;
} // namespace orvel::player

namespace orvel::liveops::free_lives {

namespace cfg = ::Orvel::Match3::Config;

// The open argument of the gift panel: each meal's state as of the opening.
struct GiftInfo {
    bool allowGet = false;
    platform::TimeSpan lastTime; // until the window opens; zero once it has opened
    std::string desc;
    int32_t itemId = 0;
    int32_t itemNum = 0;
    platform::DateTime endTime;
};
struct PowerGiftOpenParam {
    GiftInfo lunch;
    GiftInfo dinner;
};

struct ZoridGiftContext {
    shell::ConfigManager& configs;
    platform::prefs::Preferences& prefs;
    activity::IActivityScreens* screens = nullptr;
};

class ZoridGift final : public player::IFeatureController {
public:
    enum class Meal { Lunch, Dinner };
    static constexpr std::string_view kLunchGetKey = "PrevLunchGiftGetTimeTag";
    static constexpr std::string_view kDinnerGetKey = "PrevDinnerGiftGetTimeTag";
    static constexpr std::string_view kLunchPushKey = "PrevLunchGiftPushTimeTag";
    static constexpr std::string_view kDinnerPushKey = "PrevDinnerGiftPushTimeTag";
    static constexpr std::string_view kPanelClass = "UIGetPhysicalStrength";

    ZoridGift(player::PlayerData& player, ZoridGiftContext context);
    ~ZoridGift() override;

    static void Install(player::FeatureFactories& factories, ZoridGiftContext context);
    static ZoridGift* Of(player::PlayerData& player);

    bool IsValid() const { return m_valid; }
    bool HasSchedule() const { return m_schedule.has_value(); }
    platform::DateTime LunchStart, LunchEnd, DinnerStart, DinnerEnd;
    int32_t lunchItemId = 0, lunchItemNum = 0, dinnerItemId = 0, dinnerItemNum = 0;

    void GiftIsGetted(bool& isLunchGetted, bool& isDinnerGetted) const;
    void GiftIsPushed(bool& isLunchPush, bool& isDinnerPush) const;
    bool IsLunchAllowGet() const;
    bool IsDinnerAllowGet() const;

    // Both meals as of now (the manual open).
    PowerGiftOpenParam BuildParam() const;
    void PushPowerGiftUI();
    void OnUIMainStatusChange();
    void OnStartTimeDone() { OnUIMainStatusChange(); }
    void OnLevelChanged();

    // The meal's claim: nothing when the window does not allow it or was claimed, the item is 0 or no save is
    // loaded;
    // otherwise the item and the claim stamp are saved in one save and the reward pop-up shown. True when
    // granted.
    bool Claim(Meal meal, const GiftInfo& info);
    // The device-wide preferences ("NoticeTips" of the gift panel lives there too).
    platform::prefs::Preferences& Prefs() const { return m_context.prefs; }

private:
    platform::DateTime Now() const;
    int64_t NowTicks() const;
    bool GateOpen() const;
    void WriteStamp(std::string_view key);
    GiftInfo Info(bool lunch, platform::DateTime now) const;

    player::PlayerData& m_player;
    ZoridGiftContext m_context;
    std::optional<schema::config::PowerGiftSchedule> m_schedule;
    std::string m_lunchDesc, m_dinnerDesc;
    bool m_valid = false;
    platform::Subscription m_levelListener;
    // The window-start timers outlive nothing: they test this before calling back.
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::liveops::free_lives
