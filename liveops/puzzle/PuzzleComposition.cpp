#include "liveops/puzzle/PuzzleComposition.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/puzzle/PuzzleActivityCtrl.h"
#include "liveops/puzzle/PuzzlePanel.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "ui/level/events/ForwardingLevelEventControllers.h"

namespace orvel::liveops::puzzle {

class PuzzleComposition::LevelEvents final : public ui::level::ForwardingLevelEventControllers {
public:
    explicit LevelEvents(const PuzzleComposition& owner) : m_owner(owner) {}
    bool HasPuzzleController() const override {
        return m_owner.Controller() != nullptr || Inner().HasPuzzleController();
    }
    bool IsPuzzleRunning() const override {
        const PuzzleActivityCtrl* puzzle = m_owner.Controller();
        return puzzle != nullptr ? puzzle->HasCurrentPuzzle() && puzzle->validPuzzleSData()->isPuzzling()
                                 : Inner().IsPuzzleRunning();
    }
    void OnOpenPuzzleActivity() override {
        if (PuzzleActivityCtrl* puzzle = m_owner.Controller()) {
            puzzle->OnOpenPuzzleActivity();
            return;
        }
        Inner().OnOpenPuzzleActivity();
    }

private:
    const PuzzleComposition& m_owner;
};

PuzzleComposition::PuzzleComposition(PuzzleCompositionOptions options)
    : m_options(std::move(options)), m_levelEvents(std::make_unique<LevelEvents>(*this)) {
    m_levelEvents->inner = ui::level::LevelEventServices::InstalledControllers();
    ui::level::LevelEventServices::SetControllers(m_levelEvents.get());
}

PuzzleComposition::~PuzzleComposition() {
    if (ui::level::LevelEventServices::InstalledControllers() == m_levelEvents.get()) {
        ui::level::LevelEventServices::SetControllers(m_levelEvents->inner);
    }
}

void PuzzleComposition::AddFactories(player::FeatureFactories& factories) {
    if (m_options.configs == nullptr) {
        return;
    }
    factories.Set(player::FeatureSlot::PuzzleActivityCtrl, [this](player::PlayerData& player) {
        // Two interfaces share the controller base: hand it over through one of them.
        std::unique_ptr<player::IPuzzleActivity> puzzle = std::make_unique<PuzzleActivityCtrl>(
            PuzzleContext{.player = player,
                          .configs = *m_options.configs,
                          .screens = m_options.activities != nullptr ? &m_options.activities->Screens() : nullptr,
                          .deltaTime = m_options.deltaTime});
        return std::unique_ptr<player::IFeatureController>(std::move(puzzle));
    });
}

PuzzleActivityCtrl* PuzzleComposition::Controller() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? PuzzleActivityCtrl::Of(*player) : nullptr;
}

} // namespace orvel::liveops::puzzle
