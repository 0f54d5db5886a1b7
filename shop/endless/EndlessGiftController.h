#pragma once
// The endless gift: a chain of free and paid steps taken one after another while a run of
// `PBendlessGiftsOverall` is open; past the run's list its repeating steps follow again and again. The
// controller lives in the player state's EndlessGiftController slot, is ticked every frame while the player
// is in the game, keeps the save's record in step with the run and queues the panel's pop-ups.
//
//   EndlessGiftController::Install(factories, configs, [&] { return views; }, pushPanel);
//   auto* gift = EndlessGiftController::Of(player);
//   if (gift->IsActivated()) gift->CaculateItemID(player.Data()->endlessgift().lastid());   // the current step
//   gift->TakeFreeStep();       // a free current step: its items and the advance in one save
//
// A paid step advances inside the purchase's grant (PlayerData::PurchaseCompleted asks IEndlessGiftChain), so
// a purchase recovered at the next start advances it too. The run is found once per process (the lists are
// kept). The tick reports and queues on a change only: OnEndlessGiftChanged when the entry's state (IsShown,
// and whether a free step waits) moves, the reward pop-up when a free step starts or stops waiting (and again
// after the queue ran it while the step still waits). Times are UTC on the player state's game clock. Main
// thread only.

#include "player/Event.h"
#include "player/FeatureInterfaces.h"

#include "platform/core/TimeSpan.h"

#include "PBKxActivityEndlessGift.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
class FeatureFactories;
} // namespace orvel::player
namespace orvel::ui {
class ViewManager;
}

namespace orvel::shop::endless {

namespace cfg = ::Orvel::Match3::Config;

struct EndlessGiftContext {
    player::PlayerData& player;
    shell::ConfigManager& configs;
    // The pop-up queue; empty or null: no pop-up is queued.
    std::function<ui::ViewManager*()> views = {};
    // Pushes the panel (the queued pop-ups' action); empty: nothing opens.
    std::function<void()> pushPanel = {};
    // Date ticks (100 ns since year 1, UTC) now; empty: the player state's game clock.
    std::function<int64_t()> utcNowTicks = {};
};

class EndlessGiftController final : public player::IEndlessGiftChain,
                                   public player::ITickedController,
                                   public player::IActivitySurplusTime {
public:
    static constexpr std::string_view kPanelName = "UIEndlessGift";

    explicit EndlessGiftController(EndlessGiftContext context);

    static void Install(player::FeatureFactories& factories, shell::ConfigManager& configs,
                        std::function<ui::ViewManager*()> views, std::function<void()> pushPanel);
    static EndlessGiftController* Of(player::PlayerData& player);

    // Raised by the tick when the entry's state changes: with true when shown (also when a free step starts
    // or stops waiting), with false once the time is up.
    inline static player::Event<bool> OnEndlessGiftChanged;

    // Finds the run (once) and keeps the save's record in step.
    void LazyInit();
    // A run with steps, and the player's level above the run's.
    bool IsActivated() const override;
    // Activated with time left: what the main screen's entry shows (a run that ends while the game runs
    // stays activated, its entry hides).
    bool IsShown();
    // The step at a chain position; nothing past the list of a run without repeating steps.
    std::optional<Gift> CaculateItemID(int32_t lastId) const override;
    const cfg::EndlessGiftItem* ItemAt(int32_t position) const;
    // The step at the save's position.
    const cfg::EndlessGiftItem* CurrentItem() const;
    // The current step is free.
    bool HasRewardUnTaken() const;
    platform::TimeSpan GetSurplusTime();
    // The countdown widget's view of the same: the lookup it runs is the controller's own cache, and the
    // player state never holds the controller as const.
    platform::TimeSpan GetSurplusTime() const override { return const_cast<EndlessGiftController*>(this)->GetSurplusTime(); }
    bool IsCompleted() const { return false; }
    int32_t GetAvailableActivityVersion() const { return m_version; }
    void OnUpdate() override;

    // Takes a free current step: its items and the new position in one save. False when the current step
    // is not free (or there is none).
    bool TakeFreeStep();

    int32_t LastID() const;

private:
    int64_t NowTicks() const;
    ui::ViewManager* Views() const;
    // Queues or withdraws the reward pop-up on `views` when that differs from what this controller did last.
    void KeepRewardPopup(ui::ViewManager* views, bool wanted);

    EndlessGiftContext m_context;
    std::optional<cfg::PBEndlessGiftDetail> m_detail;
    int64_t m_startTime = 0;
    int64_t m_endTime = 0;
    int32_t m_version = 0;
    std::vector<cfg::EndlessGiftItem> giftList;
    std::vector<cfg::EndlessGiftItem> giftCircleList;
    // What OnEndlessGiftChanged last reported (none yet), and whether a free step waited then.
    std::optional<bool> m_reported;
    bool m_reportedReward = false;
    // Whether our reward pop-up waits on m_rewardViews' queue; shared with the queued action, which clears
    // it when the queue runs it (the queue may outlive the controller).
    std::shared_ptr<bool> m_rewardQueued = std::make_shared<bool>(false);
    ui::ViewManager* m_rewardViews = nullptr;
};

} // namespace orvel::shop::endless
