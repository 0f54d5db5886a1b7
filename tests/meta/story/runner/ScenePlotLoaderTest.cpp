// The scene plots that plot steps name, from the game's built content: loaded once per name under the plot
// root, current unless replayed, their script started with the step's plot; names that are no scene plot
// asset place nothing.
#include "meta/story/runner/ScenePlotLoader.h"

#include "meta/story/tasks/SceneActions.h"
#include "meta/story/tasks/ScenePlotManager.h"
#include "meta/story/tasks/ScenePlotRegistry.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/ContentPanelTest.h"

#include <gtest/gtest.h>

#include "PBKxPlot.pb.h"

#include <memory>
#include <string>

namespace orvel::meta::story::runner {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using tasks::PlotContext;
using tasks::ScenePlotManager;

class ScenePlotLoaderTest : public orvel::test::ContentPanelTest {
protected:
    ScenePlotLoaderTest() {
        ScenePlotManager::RegisterTypes();
        m_room = Scene().CreateObject("PlotRoot");
        m_runner = Scene().CreateObject("Launch");
        tasks::ScenePlotServices::Install(
            {.runner = [this] { return m_runner; }, .enablePlayButton = [this](bool on) { m_playButton = on; }});
        m_loader = std::make_unique<ScenePlotLoader>(ScenePlotLoaderServices{
            .catalog = &m_catalog, .registry = &m_registry, .plotRoot = [this] { return m_room; }});
    }
    ~ScenePlotLoaderTest() override {
        tasks::ScenePlotServices::Install({});
        m_loader.reset();
    }
    static cfg::PBKxPlot Step(const std::string& scenePlot) {
        cfg::PBKxPlot step;
        step.set_id(1003);
        step.set_sceneplot(scenePlot);
        return step;
    }
    PlotContext Context() {
        return PlotContext(
            1003, false, 0, [] { return int64_t{0}; }, m_analytics);
    }

    tasks::IStoryAnalytics m_analytics;
    tasks::ScenePlotRegistry m_registry;
    platform::GameObject* m_room = nullptr;
    platform::GameObject* m_runner = nullptr;
    std::unique_ptr<ScenePlotLoader> m_loader;
    bool m_playButton = true;
};

TEST_F(ScenePlotLoaderTest, AStepPlacesItsScenePlotOnceUnderThePlotRootAndStartsItsScript) {
    const cfg::PBKxPlot step = Step("ScenePlot_Intro");
    PlotContext context = Context();
    int autoSkips = 0;
    *context.ComicAutoSkip = [&] { ++autoSkips; };
    m_loader->PlayScenePlot(step, &context, false, false);
    EXPECT_TRUE(m_loader->IsLoading("ScenePlot_Intro"));
    m_engine.RunFrames(3);

    ScenePlotManager* plot = m_registry.Find("ScenePlot_Intro");
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->GetGameObject()->GetParent(), m_room);
    EXPECT_EQ(m_registry.Current(), plot);
    EXPECT_FALSE(m_playButton) << "the Play button is off while the script runs";
    EXPECT_TRUE(plot->IsScriptRunning());
    ASSERT_NE(plot->StopAction(), nullptr);
    EXPECT_EQ(plot->Actions().size(), 5u) << "the tap action is not in the script";

    // The script walks to its end, where the comic step is skipped.
    m_engine.RunFrames(540);
    EXPECT_FALSE(plot->IsScriptRunning());
    EXPECT_EQ(autoSkips, 1);

    // The same name again: the placed plot, not a second one.
    m_loader->PlayScenePlot(step, &context, false, false);
    m_engine.RunFrames(3);
    EXPECT_EQ(m_registry.Find("ScenePlot_Intro"), plot);
    EXPECT_EQ(m_room->GetChildCount(), 1u);
    EXPECT_TRUE(plot->IsScriptRunning());

    // The comic panel's skip undoes it; it stays, being the current story's.
    m_loader->Clear("ScenePlot_Intro");
    EXPECT_FALSE(plot->IsScriptRunning());
    m_engine.RunFrame();
    EXPECT_EQ(m_registry.Find("ScenePlot_Intro"), plot);
}

TEST_F(ScenePlotLoaderTest, AReplayHidesTheCurrentPlotAndAPlotWithoutContextRunsOnlyItsEnd) {
    // The room's own plot: placed without a context, it runs no script; asked for its end, it runs that.
    m_loader->PlayScenePlot(Step("ScenePlot_Intro"), nullptr, false, true);
    m_engine.RunFrames(3);
    ScenePlotManager* current = m_registry.Find("ScenePlot_Intro");
    ASSERT_NE(current, nullptr);
    EXPECT_FALSE(current->IsScriptRunning());
    EXPECT_TRUE(m_playButton);
    EXPECT_TRUE(current->Root()->IsActiveSelf());

    // Replaying another plot hides the current one (and runs its end); the replay is not made current.
    auto* other = Scene().CreateObject("ScenePlot_Other", m_room);
    other->CreateChild("Root");
    auto* replayed = other->AddComponent<ScenePlotManager>();
    replayed->CollectActions();
    m_registry.Register("ScenePlot_Other", replayed);
    PlotContext context = Context();
    cfg::PBKxPlot step = Step("ScenePlot_Other");
    m_loader->PlayScenePlot(step, &context, true, false);
    EXPECT_FALSE(current->Root()->IsActiveSelf());
    EXPECT_EQ(m_registry.Current(), current);

    // Its clear removes the replay and shows the current plot again.
    m_loader->Clear("ScenePlot_Other");
    m_engine.RunFrame();
    EXPECT_EQ(m_registry.Find("ScenePlot_Other"), nullptr);
    EXPECT_TRUE(current->Root()->IsActiveSelf());
}

// Every scene plot of the content: its lines are texts beside a drawn actor, its script ends on its stop
// action, and reaching it ends the comic step in use (which waits for that).
TEST_F(ScenePlotLoaderTest, EverySampleScenePlotShowsItsActorsAndReachesItsStop) {
    int plots = 0;
    for (const auto& entry : m_catalog.Catalog().assets) {
        if (!entry.address.starts_with(ScenePlotLoader::kAddressFolder)) {
            continue;
        }
        const std::string name = entry.address.substr(ScenePlotLoader::kAddressFolder.size());
        SCOPED_TRACE(name);
        ++plots;
        PlotContext context = Context();
        int autoSkips = 0;
        *context.ComicAutoSkip = [&] { ++autoSkips; };
        m_loader->PlayScenePlot(Step(name), &context, false, false);
        m_engine.RunFrames(3);
        ScenePlotManager* plot = m_registry.Find(name);
        ASSERT_NE(plot, nullptr);
        ASSERT_NE(plot->StopAction(), nullptr) << "a script without a stop action never ends its comic step";
        ASSERT_FALSE(plot->Actions().empty());
        EXPECT_EQ(plot->Actions().back().Get(), plot->StopAction()) << "the stop action ends the script";
        for (const auto& action : plot->Actions()) {
            if (action.Get() == nullptr || action.Get()->Type() != tasks::SceneActionType::Dialog) {
                continue;
            }
            for (const auto& shown : action.Get()->showList) {
                auto* line = dynamic_cast<platform::GameObject*>(shown.Get());
                ASSERT_NE(line, nullptr);
                if (line->GetComponent<platform::ui::SpriteRenderer>() != nullptr) {
                    continue; // an actor coming on
                }
                const auto* text = line->GetComponentInChildren<platform::ui::Text>(true);
                ASSERT_NE(text, nullptr) << line->GetName() << " shows no line";
                EXPECT_FALSE(text->GetText().empty());
                const platform::GameObject* actor = line->GetParent();
                ASSERT_NE(actor, nullptr);
                EXPECT_NE(actor->GetComponent<platform::ui::SpriteRenderer>(), nullptr)
                    << line->GetName() << " belongs to no drawn actor";
            }
        }
        for (int second = 0; second < 60 && plot->IsScriptRunning(); ++second) {
            m_engine.RunFrames(60);
        }
        EXPECT_FALSE(plot->IsScriptRunning());
        EXPECT_EQ(autoSkips, 1);
    }
    EXPECT_GE(plots, 1);
}

TEST_F(ScenePlotLoaderTest, NamesThatAreNoScenePlotAssetPlaceNothing) {
    for (const char* name : {"", "ScenePlot_Missing", "../UI/UI_Login", "UI_Login"}) {
        SCOPED_TRACE(name);
        PlotContext context = Context();
        m_loader->PlayScenePlot(Step(name), &context, false, false);
        EXPECT_FALSE(m_loader->IsLoading(name));
        m_engine.RunFrames(3);
        EXPECT_EQ(m_registry.Size(), 0u);
        EXPECT_EQ(m_room->GetChildCount(), 0u);
    }
    m_loader->Clear("ScenePlot_Missing"); // nothing to clear
}

} // namespace
} // namespace orvel::meta::story::runner
