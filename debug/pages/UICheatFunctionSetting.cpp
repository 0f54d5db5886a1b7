/*
 * Builds two rows: a toggle that writes the tutorial skip flag to the player, and an id box whose
 * button starts that tutorial. Lookups go through m_Sources at the moment of use, and an empty
 * getter counts the same as one returning null. Starting a tutorial has a fixed order: copy the
 * tables, find the id, initialise the controller, run, and close the console after success alone.
 */
#include "debug/pages/UICheatFunctionSetting.h"

#include "meta/story/tasks/UITutorialController.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"

#include <memory>

namespace orvel::debug {

namespace cfg = ::Orvel::Match3::Config;
using meta::story::tasks::UITutorialController;
using platform::GameObject;

namespace {

// The tutorial tables as the controller takes them: the booster tutorials and the main table.
struct TutorialTables {
    cfg::PBTutorialList boosters;
    cfg::PBTutorialList main;
};

// Returns copies the caller owns, so pointers into them stay valid while the result lives. A
// missing manager or table leaves its list empty instead of failing.
TutorialTables ReadTables(shell::ConfigManager* configs) {
    TutorialTables tables;
    if (configs == nullptr) {
        return tables;
    }
    // This list arrives owned and can be moved out; the main table below is only lent, so it has
    // to be copied.
    if (std::unique_ptr<cfg::PBTutorialList> boosters = configs->GetFrontPropTutorials()) {
        tables.boosters = std::move(*boosters);
    }
    if (const cfg::PBTutorialList* main = configs->Get<cfg::PBTutorialList>()) {
        tables.main = *main;
    }
    return tables;
}

} // namespace

// Keeps the raw panels pointer and asks it for the controller at each use, so the manager must
// outlive the page. The cast gives null when the installed controller is of another type.
UICheatFunctionSetting::UICheatFunctionSetting(ui::UIManager* panels, std::function<void()> close)
    : UICheatFunctionSetting(Sources{.player = [] { return ui::UIServices::Player(); },
                                     .configs = [] { return ui::UIServices::Configs(); },
                                     .tutorials = [panels]() -> UITutorialController* {
                                         return panels != nullptr
                                                    ? dynamic_cast<UITutorialController*>(&panels->TutorialController())
                                                    : nullptr;
                                     },
                                     .close = std::move(close)}) {}

UICheatFunctionSetting::UICheatFunctionSetting(Sources sources) : m_Sources(std::move(sources)) {}

void UICheatFunctionSetting::OnToggleSkipTutorial(bool skip) {
    if (player::PlayerData* player = m_Sources.player ? m_Sources.player() : nullptr) {
        player->SetToggleTutorial(skip);
        platform::log::Info("[Cheat] skip tutorials {}", skip ? "on" : "off");
    }
}

cfg::PBTutorialList UICheatFunctionSetting::GetTutorialList() const {
    TutorialTables tables = ReadTables(m_Sources.configs ? m_Sources.configs() : nullptr);
    tables.boosters.MergeFrom(tables.main);
    // A member of a local is not moved implicitly on return, so without std::move the whole list
    // would be copied.
    return std::move(tables.boosters);
}

bool UICheatFunctionSetting::OnExecuteTutorial() {
    const TutorialTables tables = ReadTables(m_Sources.configs ? m_Sources.configs() : nullptr);
    const cfg::PBTutorial* found = nullptr;
    for (const cfg::PBTutorialList* list : {&tables.boosters, &tables.main}) {
        for (const cfg::PBTutorial& tutorial : list->tutorials()) {
            if (found == nullptr && tutorial.id() == tutorialId) {
                found = &tutorial;
            }
        }
    }
    if (found == nullptr) {
        platform::log::Info("[Cheat] no tutorial {}", tutorialId);
        return false;
    }
    UITutorialController* tutorials = m_Sources.tutorials ? m_Sources.tutorials() : nullptr;
    if (tutorials == nullptr) {
        platform::log::Warning("[Cheat] no tutorial controller: tutorial {} not started", tutorialId);
        return false;
    }
    // The controller gets both tables before the run; found points into the local tables, which
    // last until this method returns.
    tutorials->InitTutorials(tables.main, tables.boosters);
    if (!tutorials->RunTutorial(*found)) {
        platform::log::Warning("[Cheat] tutorial {} not started: one is running", tutorialId);
        return false;
    }
    platform::log::Info("[Cheat] tutorial {} started", tutorialId);
    if (m_Sources.close) {
        m_Sources.close();
    }
    return true;
}

void UICheatFunctionSetting::OnInit() {
    player::PlayerData* player = m_Sources.player ? m_Sources.player() : nullptr;
    // Read once as the rows are built; with no player the toggle starts off.
    const bool skipping = player != nullptr && player->GetToggleTutorial();
    Field("新手引导", [&](GameObject* row) {
        Toggle(
            row, {150, 60}, [this](bool skip) { OnToggleSkipTutorial(skip); }, Fixed("是否跳过新手引导"), skipping);
    });
    Field("新手引导Id", [&](GameObject* row) {
        auto id = std::make_shared<ViewModel<int>>();
        id->Get = [this] { return tutorialId; };
        id->Set = [this](int value) { tutorialId = value; };
        Input(row, id);
        Button(
            row, {150, 60}, [this] { OnExecuteTutorial(); }, Fixed("执行"));
    });
}

} // namespace orvel::debug
