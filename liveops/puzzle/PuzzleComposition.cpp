/*
 * Hooks the puzzle controller into the player state and the level panels. The composition
 * registers a provider for the level screens as soon as it is built, while AddFactories hands over
 * a factory that builds the controller later, when a player is at hand. The factory and the
 * provider both refer back to the composition, so it must stay alive as long as either can be
 * called. The controller is not stored here: each question looks it up through the current player
 * and copes with finding none.
 */
#include "liveops/puzzle/PuzzleComposition.h"

#include "liveops/activity/ActivityComposition.h"
#include "liveops/puzzle/PuzzleActivityCtrl.h"
#include "liveops/puzzle/PuzzlePanel.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"

namespace orvel::liveops::puzzle {

// The level panels' puzzle card: open while one of its puzzles runs.
class PuzzleComposition::LevelEvents final : public ui::level::ILevelEventProvider {
public:
    // Member order matters: m_owner is set before the registration publishes this object, and on
    // destruction the registration goes first.
    explicit LevelEvents(const PuzzleComposition& owner)
        : m_owner(owner),
          m_registration(ui::level::LevelEventProviders::Register(ui::level::level_events::kPuzzle, *this)) {}
    // The running puzzle's pointer is null before one ran, so HasCurrentPuzzle is asked before it
    // is followed.
    bool IsOpenInMatch() const override {
        const PuzzleActivityCtrl* puzzle = m_owner.Controller();
        return puzzle != nullptr && puzzle->HasCurrentPuzzle() && puzzle->validPuzzleSData()->isPuzzling();
    }
    void Open() override {
        if (PuzzleActivityCtrl* puzzle = m_owner.Controller()) {
            puzzle->OnOpenPuzzleActivity();
        }
    }

private:
    const PuzzleComposition& m_owner;
    ui::level::LevelEventProviders::Registration m_registration;
};

PuzzleComposition::PuzzleComposition(PuzzleCompositionOptions options)
    : m_options(std::move(options)), m_levelEvents(std::make_unique<LevelEvents>(*this)) {}

// Defaulted here because LevelEvents is only declared in the header, and unique_ptr needs the full
// type to delete it.
PuzzleComposition::~PuzzleComposition() = default;

void PuzzleComposition::AddFactories(player::FeatureFactories& factories) {
    // The context holds the configs by reference, so without them no factory is set.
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

// Null when no player getter was given, when it yields no player, or when the player has no puzzle
// controller.
PuzzleActivityCtrl* PuzzleComposition::Controller() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? PuzzleActivityCtrl::Of(*player) : nullptr;
}

} // namespace orvel::liveops::puzzle
