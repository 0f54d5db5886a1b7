/*
 * Connects the infinite level event to the running game. The constructor builds the score upload
 * and two adapters, then puts each adapter in front of the answers installed before it and keeps
 * those as its `inner`. Calls from the level screens look the event's controller up anew through
 * `Controller()`, so the adapters hold no pointer to it. When there is no controller, the rank
 * calls fall back to the inner answers. The controller itself is built by the factory that
 * `AddFactories` sets, and the destructor puts the inner answers back.
 */
#include "liveops/infinite_level/InfiniteLevelComposition.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/infinite_level/InfiniteLevelController.h"
#include "liveops/infinite_level/InfiniteLevelNetwork.h"
#include "liveops/infinite_level/InfiniteLevelPanels.h"
#include "liveops/infinite_level/InfiniteLevelRankList.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "ui/framework/UIManager.h"
#include "ui/level/events/ForwardingLevelEventControllers.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::liveops::infinite_level {

void RegisterInfiniteLevelTypes() {
    RegisterInfiniteLevelPanelTypes();
    RegisterRankListTypes();
}

// The won infinite level's point, in front of the answers installed before.
class InfiniteLevelComposition::LiveOps final : public ui::level::ForwardingLevelLiveOps {
public:
    explicit LiveOps(const InfiniteLevelComposition& owner) : m_owner(owner) {}
    void UpdateInfinityScore() override {
        if (InfiniteLevelController* ctrl = m_owner.Controller()) {
            ctrl->UpdateScoreAsync();
        }
        // Unlike the rank calls below, a win is passed on even when the controller has counted it,
        // so the answers installed earlier hear of it too.
        Inner().UpdateInfinityScore();
    }

private:
    // The owner holds this adapter through a unique_ptr, so the reference lives as long as it is
    // needed.
    const InfiniteLevelComposition& m_owner;
};

// The level start panel's board of the event: its provider, and the board's rows in front of the controllers
// before.
class InfiniteLevelComposition::LevelEvents final : public ui::level::ForwardingLevelEventControllers,
                                                    public ui::level::ILevelEventProvider {
public:
    // `m_owner` is declared before the registration and so is set first; a provider call arriving
    // during registration already finds its owner.
    explicit LevelEvents(const InfiniteLevelComposition& owner)
        : m_owner(owner),
          m_registration(ui::level::LevelEventProviders::Register(ui::level::level_events::kInfiniteLevel, *this)) {}
    bool IsOpenInMatch() const override {
        const InfiniteLevelController* ctrl = m_owner.Controller();
        return ctrl != nullptr && ctrl->IsOpen();
    }
    platform::Task<std::optional<ui::level::RankRows>> InfiniteLevelGetRankAsync(bool prevRankData) override {
        InfiniteLevelController* ctrl = m_owner.Controller();
        if (ctrl == nullptr) {
            return Inner().InfiniteLevelGetRankAsync(prevRankData);
        }
        // Turns the controller's callback into a task. A failed request completes it with nullopt,
        // so the waiting screen resumes without rows.
        platform::TaskCompletionSource<std::optional<ui::level::RankRows>> source;
        auto task = source.GetTask();
        ctrl->GetRankAsync(prevRankData,
                           [source](std::optional<RankRows> rows) mutable { source.TrySetResult(std::move(rows)); });
        return task;
    }
    int32_t InfiniteLevelGetLastRank() const override {
        const InfiniteLevelController* ctrl = m_owner.Controller();
        return ctrl != nullptr ? ctrl->GetLastRank() : Inner().InfiniteLevelGetLastRank();
    }
    // The notice opens over the start panel; `loaded` runs once it has loaded and the task ends when it
    // has closed (at once when it cannot open).
    platform::Task<void> OpenInfiniteRankChange(const ui::level::InfiniteRankChange& change,
                                                std::function<void()> loaded) override {
        ui::UIManager* panels = ui::level::LevelServices::Panels();
        if (panels == nullptr) {
            return Inner().OpenInfiniteRankChange(change, std::move(loaded));
        }
        platform::TaskCompletionSource<void> closed;
        auto task = closed.GetTask();
        ui::UIManager::Handle handle = panels->Open(UIInfiniteLevelChangePanel::kUIName, change);
        handle.OnCompleted([handle, closed, loaded = std::move(loaded)]() mutable {
            platform::GameObject* object = handle.Result().Get();
            auto* panel = object != nullptr ? object->GetComponent<UIInfiniteLevelChangePanel>() : nullptr;
            // Runs before the null check below, so a caller waiting for the load goes on even when
            // no panel came up.
            if (loaded) {
                loaded();
            }
            if (panel == nullptr) {
                closed.TrySetResult();
                return;
            }
            // Any close ends the wait, so the start panel's road never hangs on a notice that went otherwise.
            panel->CloseEndEvent().AddListener([closed]() mutable { closed.TrySetResult(); });
        });
        return task;
    }
    void InfiniteLevelUpdateLastRank(int32_t rank) override {
        // The rank goes to the same place `InfiniteLevelGetLastRank` reads from: the controller
        // when there is one, else the inner answers. Change both together, or a written rank would
        // not be read back.
        if (InfiniteLevelController* ctrl = m_owner.Controller()) {
            ctrl->UpdateLastRank(rank);
            return;
        }
        Inner().InfiniteLevelUpdateLastRank(rank);
    }

private:
    const InfiniteLevelComposition& m_owner;
    ui::level::LevelEventProviders::Registration m_registration;
};

// `m_options` is declared first because the upload's lambda reads it. The lambda asks for the
// network when it is called, so the network need not exist at construction.
InfiniteLevelComposition::InfiniteLevelComposition(InfiniteLevelCompositionOptions options)
    : m_options(std::move(options)), m_scores(std::make_unique<InfiniteLevelNetwork>(
                                         [this] { return m_options.network ? m_options.network() : nullptr; })),
      m_liveOps(std::make_unique<LiveOps>(*this)), m_levelEvents(std::make_unique<LevelEvents>(*this)) {
    // The earlier answers have to be read before the adapter is installed; the other way round it
    // would become its own `inner` and forward to itself without end.
    m_liveOps->inner = ui::level::LevelServices::InstalledLiveOps();
    ui::level::LevelServices::SetLiveOps(m_liveOps.get());
    m_levelEvents->inner = ui::level::LevelEventServices::InstalledControllers();
    ui::level::LevelEventServices::SetControllers(m_levelEvents.get());
}

InfiniteLevelComposition::~InfiniteLevelComposition() {
    // Restores only while this adapter is still the front one, so a layer installed later is not
    // thrown out.
    if (ui::level::LevelServices::InstalledLiveOps() == m_liveOps.get()) {
        ui::level::LevelServices::SetLiveOps(m_liveOps->inner);
    }
    if (ui::level::LevelEventServices::InstalledControllers() == m_levelEvents.get()) {
        ui::level::LevelEventServices::SetControllers(m_levelEvents->inner);
    }
}

void InfiniteLevelComposition::AddFactories(player::FeatureFactories& factories) {
    // The factory captures `this` and hands the controller a raw pointer to `m_scores`, so the
    // composition has to outlive the factory's use and the controllers it makes.
    factories.Set(player::FeatureSlot::InfiniteLevelController, [this](player::PlayerData& player) {
        // `configs` is dereferenced here and must be set; `activities` may be null, and then the
        // context keeps its default server and screens.
        activity::ActivityContext context{.player = player, .configs = *m_options.configs};
        if (m_options.activities != nullptr) {
            context.server = &m_options.activities->Server();
            context.screens = &m_options.activities->Screens();
        }
        return std::make_unique<InfiniteLevelController>(
            InfiniteLevelContext{.activity = context, .scores = m_scores.get()});
    });
}

InfiniteLevelController* InfiniteLevelComposition::Controller() const {
    // Asks for the player on each call, so a replaced player state is picked up without installing
    // the adapters again.
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? InfiniteLevelController::Of(*player) : nullptr;
}

} // namespace orvel::liveops::infinite_level
