#pragma once
// The weekly loop bundle, in the player state's WeekGiftPackControler slot (made anew at every entry into
// the game, before the staged controller). Once the staged ladder has ended (`weekPackOpen`), a bundle is
// offered in windows of `gift_decade` hours, `gift_cd` hours apart; each window sells the first bundle row
// whose spending brackets hold the player's last payment of the past seven days and highest payment. All
// times are UTC; the timers are on TimeManager's UTC clock.
//
//   WeekGiftPackCtr* week = WeekGiftPackCtr::Of(player);
//   week->OnWeekGiftPackChanged.Add([](bool running) { ... });
//   if (week->CurrPack().isOpen) { ... week->CurrPack().pack ... }
//
// A bought bundle starts the cool-down from the purchase grant (RecordPurchase), so an order recovered at
// the next start starts it too. Main thread only.

#include "player/Event.h"
#include "player/FeatureControllers.h"
#include "player/FeatureInterfaces.h"

#include "PBKxPay.pb.h"

#include <cstdint>
#include <memory>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
}

namespace orvel::shop::giftpack {

namespace cfg = ::Orvel::Match3::Config;

class WeekGiftPackCtr final : public player::IFeatureController, public player::IActivitySurplusTime {
public:
    struct WeekGiftPackCfg {
        int32_t packId = 0; // the row's pay id; 0: none
        const cfg::PBWeekCircleGift* pack = nullptr;
        int64_t startTimestamp = 0; // UTC, seconds since year 1
        int64_t endTimestamp = 0;
        bool isOpen = false;
    };

    static constexpr const char* kEndTag = "WeekGiftPackCtr-End";
    static constexpr const char* kNextTag = "WeekGiftPackCtr-Next";

    // Reads the tables and evaluates at once.
    WeekGiftPackCtr(player::PlayerData& player, shell::ConfigManager& configs);
    ~WeekGiftPackCtr() override;

    static WeekGiftPackCtr* Of(player::PlayerData& player);

    // Re-evaluates the window and the offer, sets the next timer and raises the event.
    void HandleWeekPack();
    // A window is running now; a window that is over moves the next one `GiftCD` hours from now.
    bool HaveVaildWeekGift();
    void CalCurrWeekGiftPack();
    // The bundle was bought: the cool-down starts now.
    void OnRefreshWeekGift();
    // A granted product: starts the cool-down when it is a bundle's product while the bundle runs.
    bool RecordPurchase(const cfg::PBKxPay& pay);
    // Seconds until the current window's end (0 without an offer, never below 0).
    int64_t GetSurplusSeconds() const;
    // The same for the countdown widget.
    platform::TimeSpan GetSurplusTime() const override {
        return platform::TimeSpan::FromSeconds(static_cast<double>(GetSurplusSeconds()));
    }

    const WeekGiftPackCfg& CurrPack() const { return m_currPack; }
    int32_t GiftCD() const { return m_giftCD; }
    int32_t OpenCDPay() const { return m_openCDPay; }
    int32_t OpenCDFree() const { return m_openCDFree; }
    int32_t GiftDecade() const { return m_giftDecade; }
    void SetGiftCD(int32_t hours) { m_giftCD = hours; }
    void SetOpenCDPay(int32_t hours) { m_openCDPay = hours; }
    void SetOpenCDFree(int32_t hours) { m_openCDFree = hours; }
    void SetGiftDecade(int32_t hours) { m_giftDecade = hours; }

    player::Event<bool> OnWeekGiftPackChanged;

private:
    int64_t UtcNow() const;
    void Register(int64_t due, const char* tag);
    void ClearTimers();

    player::PlayerData& m_player;
    shell::ConfigManager& m_configs;
    const cfg::PBWeekCircleGifts* m_gifts = nullptr;
    WeekGiftPackCfg m_currPack;
    int32_t m_giftCD = 0;
    int32_t m_openCDPay = 0;
    int32_t m_openCDFree = 0;
    int32_t m_giftDecade = 0;
    bool m_configured = false;
    std::shared_ptr<WeekGiftPackCtr*> m_alive;
};

} // namespace orvel::shop::giftpack
