#include "liveops/modules/LiveOpsModuleList.h"
#include "liveops/LiveOpsComposition.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "player/FeatureControllers.h"
#include "ui/framework/FrameworkTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace orvel::liveops::modules {
namespace {

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// A module that writes each step it is asked for, and what it was handed, to the log.
class Recorder final : public LiveOpsModule {
public:
    explicit Recorder(std::string name) : m_name(std::move(name)) { Log().push_back("make " + m_name); }
    ~Recorder() override { Log().push_back("gone " + m_name); }
    void AddFactories(player::FeatureFactories&) override { Log().push_back("factories " + m_name); }
    player::PlayerDataServices WithHooks(player::PlayerDataServices inner) override {
        // The services handed on carry the modules that wrapped them so far, in the rate rule's place.
        const auto seen = reinterpret_cast<std::uintptr_t>(inner.rateRule);
        Log().push_back("hooks " + m_name + " over " + std::to_string(seen));
        inner.rateRule = reinterpret_cast<player::IRateRule*>(seen + 1);
        return inner;
    }
    void Release() override { Log().push_back("release " + m_name); }

private:
    std::string m_name;
};

template <char Name> LiveOpsModuleMaker RecorderMaker(bool withTypes = true) {
    return {.registerTypes = withTypes ? +[] { Log().push_back(std::string("types ") + Name); } : nullptr,
            .make = [](const LiveOpsContext&) -> std::unique_ptr<LiveOpsModule> {
                return std::make_unique<Recorder>(std::string(1, Name));
            }};
}

class LiveOpsModuleListTest : public ::testing::Test {
protected:
    void SetUp() override { Log().clear(); }
    LiveOpsContext context;
};

TEST_F(LiveOpsModuleListTest, WalksInListOrderAndTearsDownInReverse) {
    const LiveOpsModuleEntry entries[] = {
        {"a", RecorderMaker<'a'>()}, {"b", RecorderMaker<'b'>(false)}, {"c", RecorderMaker<'c'>()}};
    LiveOpsModuleList::RegisterTypes(entries);
    {
        LiveOpsModuleList list(entries, context);
        EXPECT_EQ(list.Size(), 3u);
        player::FeatureFactories factories;
        list.AddFactories(factories);
        const player::PlayerDataServices services = list.WithHooks({});
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(services.rateRule), 3u); // the last module's hooks outermost
        list.Release();
    }
    const std::vector<std::string> expected = {
        "types a",        "types c",                          // b has no types
        "make a",         "make b",         "make c",         // list order
        "factories a",    "factories b",    "factories c",    //
        "hooks a over 0", "hooks b over 1", "hooks c over 2", // each over the earlier ones
        "release c",      "release b",      "release a",      // reverse
        "gone c",         "gone b",         "gone a",         // reverse
    };
    EXPECT_EQ(Log(), expected);
}

// The shared walk leaves out a folder without a module; the line names this list.
TEST_F(LiveOpsModuleListTest, AFolderWithoutAModuleIsLoggedUnderThisListsName) {
    const LiveOpsModuleEntry entries[] = {{"a", RecorderMaker<'a'>()}, {"empty", {}}};
    platform::log::Capture capture;
    {
        LiveOpsModuleList list(entries, context);
        EXPECT_EQ(list.Size(), 1u);
        list.Release();
    }
    const std::vector<std::string> expected = {"make a", "release a", "gone a"};
    EXPECT_EQ(Log(), expected);
    EXPECT_EQ(capture.Count("[LiveOps] the event 'empty' gave no module: it is left out"), 1u);
}

// The program's list: each folder once, each with its module; a second walk of the types (a test registering
// them again) replaces the same types without adding or losing any.
TEST(LiveOpsListedModulesTest, EveryListedEventHasAModuleAndItsTypesRegisterAlike) {
    std::set<std::string_view> folders;
    for (const LiveOpsModuleEntry& entry : LiveOpsComposition::Modules()) {
        SCOPED_TRACE(std::string(entry.folder));
        EXPECT_TRUE(folders.insert(entry.folder).second) << "listed twice";
        EXPECT_NE(entry.maker.make, nullptr);
    }
    EXPECT_TRUE(folders.contains("pinata"));

    ui::RegisterFrameworkTypes(); // the panels' bases
    const std::vector<std::string> before = platform::ui::ComponentRegistry::Names();
    LiveOpsComposition::RegisterTypes();
    const std::vector<std::string> once = platform::ui::ComponentRegistry::Names();
    EXPECT_GT(once.size(), before.size());
    EXPECT_TRUE(platform::ui::ComponentRegistry::Find("PinataPanel") != nullptr);
    LiveOpsComposition::RegisterTypes();
    EXPECT_EQ(platform::ui::ComponentRegistry::Names(), once);
}

} // namespace
} // namespace orvel::liveops::modules
