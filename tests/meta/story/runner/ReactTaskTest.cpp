// Task scripts: what a document gives, what makes it no script, and the game's own scripts against the
// sample tasks that name them.
#include "meta/story/runner/ReactTask.h"

#include "PBKxTask.pb.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "schema/config/StoryTables.h"
#include "support/SchemaTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace orvel::meta::story::runner {
namespace {

namespace cfg = ::Orvel::Match3::Config;

// Checks how a script document becomes a list of bubbles, first from text written in the tests and
// then from the game's content. Parse answers at once with an optional that is empty for a
// document of the wrong shape, while Load returns a task that needs the catalog pumped by engine
// frames and faults for a script the catalog does not list. Fields left out or unknown are
// tolerated, but a field of the wrong type is not.
TEST(ReactTaskTest, ADocumentGivesItsBubblesInOrderWithDefaultsForWhatItLeavesOut) {
    const std::optional<ReactTask> script = ReactTask::Parse(R"({"tasks": [
        {"taskID": 11101, "icon": "sofa", "customBubble": "big", "position": [120, -80], "confirmPos": [1.5, 2],
         "arrowTransform": {"overrideTransform": true, "anchoredPosition": [10, 20], "rotation": [0, 0, 45]},
         "dragBubbleTransform": {"anchoredPosition": [-5, 5]}},
        {"taskID": 11102, "extra": "ignored"}
    ]})",
                                                             "test");
    ASSERT_TRUE(script);
    ASSERT_EQ(script->tasks.size(), 2u);
    const BubbleTaskData& first = script->tasks[0];
    EXPECT_EQ(first.taskID, 11101);
    EXPECT_EQ(first.icon, "sofa");
    EXPECT_EQ(first.customBubble, "big");
    EXPECT_EQ(first.position.x, 120);
    EXPECT_EQ(first.position.y, -80);
    EXPECT_EQ(first.confirmPos.x, 1.5f);
    EXPECT_TRUE(first.arrowTransform.overrideTransform);
    EXPECT_EQ(first.arrowTransform.anchoredPosition.y, 20);
    EXPECT_EQ(first.arrowTransform.rotation.z, 45);
    // The position is read even though the override flag is left out and so stays false; the one
    // does not imply the other.
    EXPECT_FALSE(first.dragBubbleTransform.overrideTransform);
    EXPECT_EQ(first.dragBubbleTransform.anchoredPosition.x, -5);
    const BubbleTaskData& second = script->tasks[1];
    EXPECT_EQ(second.taskID, 11102);
    EXPECT_TRUE(second.icon.empty());
    EXPECT_EQ(second.position.x, 0);
    EXPECT_FALSE(second.arrowTransform.overrideTransform);

    const std::optional<ReactTask> empty = ReactTask::Parse(R"({"tasks": []})", "test");
    // An empty list is a valid script without bubbles, unlike a document that has no list at all.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->tasks.empty());
}

TEST(ReactTaskTest, ADocumentOfAnotherShapeIsNoScript) {
    // Most rows break a single rule: a number given as text is not converted, a position needs two
    // numbers and a rotation three. In the last row the first bubble is good, yet the bad icon of
    // the second rejects the whole document.
    const char* const documents[] = {
        "",
        "not json",
        "[]",
        R"({"bubbles": []})",
        R"({"tasks": {}})",
        R"({"tasks": [3]})",
        R"({"tasks": [{"taskID": "11101"}]})",
        R"({"tasks": [{"position": [1]}]})",
        R"({"tasks": [{"position": [1, "2"]}]})",
        R"({"tasks": [{"arrowTransform": [0, 0]}]})",
        R"({"tasks": [{"arrowTransform": {"rotation": [0, 0]}}]})",
        R"({"tasks": [{"taskID": 1}, {"icon": 7}]})",
    };
    for (const char* document : documents) {
        EXPECT_FALSE(ReactTask::Parse(document, "test")) << document;
    }
}

// Every task with a numeric meta play has its script in the game's content, and the script's bubbles are
// that task's.
TEST(ReactTaskTest, EverySampleTaskThatPlaysHasAScriptOfItsOwnBubbles) {
    platform::Engine engine;
    platform::assets::AssetCatalog catalog(
        {.assetFolder = std::filesystem::path(ORVEL_BINARY_DIR) / "assets", .cacheFolder = {}});
    ASSERT_TRUE(catalog.Initialize());
    // The catalog moves on only when it is pumped, so loads advance only while frames run.
    engine.AddFrameHook(platform::FramePhase::AfterUpdate, [&] { catalog.Pump(); });
    const auto tasks = orvel::test::LoadContentTable<cfg::PBKxTasks>();
    int scripts = 0;
    for (const cfg::PBKxTask& task : tasks.tasks()) {
        const std::optional<int32_t> number = schema::config::MetaPlayScript(task);
        // A task without a script number has nothing to load and does not count.
        if (!number) {
            continue;
        }
        SCOPED_TRACE(task.id());
        platform::Task<ReactTask> loading = ReactTask::Load(catalog, *number);
        // The limit turns a load that never ends into a failed assertion instead of a hang.
        for (int i = 0; i < 30 && !loading.IsCompleted(); ++i) {
            engine.RunFrame();
        }
        ASSERT_TRUE(loading.IsCompleted());
        ASSERT_FALSE(loading.IsFaulted());
        const ReactTask script = loading.Result();
        ASSERT_FALSE(script.tasks.empty());
        for (const BubbleTaskData& bubble : script.tasks) {
            EXPECT_EQ(bubble.taskID, task.id());
        }
        ++scripts;
    }
    // Without this lower bound the test would pass on an empty table or if every task were
    // skipped.
    EXPECT_GE(scripts, 4);

    platform::Task<ReactTask> missing = ReactTask::Load(catalog, 404);
    // No frame is run in between: the fault must be there as soon as Load returns.
    EXPECT_TRUE(missing.IsFaulted()) << "a script the catalog does not list";
}

} // namespace
} // namespace orvel::meta::story::runner
