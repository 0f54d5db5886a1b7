#pragma once
// The plot panels from the game's built content with the English strings (ContentPanelTest's 540 x 960
// screen): the story's and plot panels' types registered, the loaders and config tables over the content's
// catalog, and the content's plots as a plot manager plays them (no tasks or chapters).
//
//   class MyPlotTest : public PlotContentTest {};
//   tasks::PlotManager plots({.tables = ContentPlots(), .seams = {.plots = &presenter}});

#include "meta/main_screen/MainScreenTypes.h"
#include "meta/story/plot/PlotTypes.h"
#include "meta/story/tasks/StoryConfig.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/ContentPanelTest.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/seams/UIServices.h"

#include <filesystem>
#include <memory>
#include <string>

namespace orvel::meta::story::plot::test {

class PlotContentTest : public orvel::test::ContentPanelTest {
protected:
    PlotContentTest() {
        main_screen::RegisterMainScreenTypes();
        RegisterPlotTypes();
        ui::UIServices::SetCatalog(&m_catalog);
        m_configs = std::make_unique<shell::ConfigManager>(m_catalog);
        ui::LoaderServices::Install({.catalog = &m_catalog, .loader = m_loader.get(), .configs = m_configs.get()});
        UseStrings();
    }
    ~PlotContentTest() override {
        Scene().Clear();
        ui::LoaderServices::Install({});
        ui::UIServices::SetCatalog(nullptr);
    }
    static std::filesystem::path Golden(const char* name) {
        return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
    }

    // The game's plots and characters, with no tasks or chapters: what a plot manager plays from.
    tasks::StoryConfig ContentPlots() {
        const ::Orvel::Match3::Config::PBKxPlots* plots = m_configs->Get<::Orvel::Match3::Config::PBKxPlots>();
        EXPECT_NE(plots, nullptr);
        return {.tasks = m_noTasks,
                .chains = m_noChains,
                .groups = m_noGroups,
                .gifts = m_noGifts,
                .chapters = m_noChapters,
                .plots = plots != nullptr ? *plots : m_noPlots,
                .characters = m_configs->Get<::Orvel::Match3::Config::PBKxCharacters>()};
    }

    std::unique_ptr<shell::ConfigManager> m_configs;
    const ::Orvel::Match3::Config::PBKxTasks m_noTasks;
    const ::Orvel::Match3::Config::PBKxTasksChains m_noChains;
    const ::Orvel::Match3::Config::PBKxTaskGroups m_noGroups;
    const ::Orvel::Match3::Config::PBKxTaskGifts m_noGifts;
    const ::Orvel::Match3::Config::PBKxChapter m_noChapters;
    const ::Orvel::Match3::Config::PBKxPlots m_noPlots;
};

} // namespace orvel::meta::story::plot::test
