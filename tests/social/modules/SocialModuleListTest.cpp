#include "social/modules/SocialModuleList.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "player/FeatureControllers.h"
#include "social/SocialComposition.h"
#include "social/SocialFeatureTable.h"
#include "ui/framework/FrameworkTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace orvel::social::modules {
namespace {

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// A module that writes each step it is asked for, and what it was handed, to the log.
class Recorder final : public SocialModule {
public:
    explicit Recorder(std::string name) : m_name(std::move(name)) { Log().push_back("make " + m_name); }
    ~Recorder() override { Log().push_back("gone " + m_name); }
    void AddFactories(player::FeatureFactories&) override { Log().push_back("factories " + m_name); }
    player::PlayerDataServices WithHooks(player::PlayerDataServices inner) override {
        // The services handed on carry the modules that wrapped them so far, in the managers' place.
        const auto seen = reinterpret_cast<std::uintptr_t>(inner.managers);
        Log().push_back("hooks " + m_name + " over " + std::to_string(seen));
        inner.managers = reinterpret_cast<player::IPlayerManagers*>(seen + 1);
        return inner;
    }
    void EnterGame() override { Log().push_back("enter " + m_name); }

private:
    std::string m_name;
};

// A module that keeps every default step.
class Quiet final : public SocialModule {};

template <char Name> SocialModuleMaker RecorderMaker(bool withTypes = true) {
    return {.registerTypes = withTypes ? +[] { Log().push_back(std::string("types ") + Name); } : nullptr,
            .make = [](const SocialContext&) -> std::unique_ptr<SocialModule> {
                return std::make_unique<Recorder>(std::string(1, Name));
            }};
}

class SocialModuleListTest : public ::testing::Test {
protected:
    void SetUp() override { Log().clear(); }
    SocialContext context;
};

TEST_F(SocialModuleListTest, WalksInListOrderAndTearsDownInReverse) {
    const SocialModuleEntry entries[] = {{"a", RecorderMaker<'a'>()},
                                         {"quiet", {.make = [](const SocialContext&) -> std::unique_ptr<SocialModule> {
                                              return std::make_unique<Quiet>();
                                          }}},
                                         {"b", RecorderMaker<'b'>(false)},
                                         {"c", RecorderMaker<'c'>()}};
    SocialModuleList::RegisterTypes(entries);
    {
        SocialModuleList list(entries, context);
        EXPECT_EQ(list.Size(), 4u);
        player::FeatureFactories factories;
        list.AddFactories(factories);
        const player::PlayerDataServices services = list.WithHooks({});
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(services.managers), 3u); // the quiet one hands them on
        list.EnterGame();
    }
    const std::vector<std::string> expected = {
        "types a",        "types c",                          // b and quiet have no types
        "make a",         "make b",         "make c",         // list order
        "factories a",    "factories b",    "factories c",    //
        "hooks a over 0", "hooks b over 1", "hooks c over 2", // each over the earlier ones
        "enter a",        "enter b",        "enter c",        //
        "gone c",         "gone b",         "gone a",         // reverse
    };
    EXPECT_EQ(Log(), expected);
}

// The shared walk leaves out a folder without a module; the line names this list.
TEST_F(SocialModuleListTest, AFolderWithoutAModuleIsLoggedUnderThisListsName) {
    const SocialModuleEntry entries[] = {{"a", RecorderMaker<'a'>()}, {"empty", {}}};
    platform::log::Capture capture;
    {
        SocialModuleList list(entries, context);
        EXPECT_EQ(list.Size(), 1u);
        list.EnterGame();
    }
    const std::vector<std::string> expected = {"make a", "enter a", "gone a"};
    EXPECT_EQ(Log(), expected);
    EXPECT_EQ(capture.Count("[Social] the feature 'empty' gave no module: it is left out"), 1u);
}

// The program's list: each folder once, each with its module; a second walk of the types (a test registering
// them again) replaces the same types without adding or losing any.
TEST(SocialListedFeaturesTest, EveryListedFeatureHasAModuleAndItsTypesRegisterAlike) {
    std::set<std::string_view> folders;
    for (const SocialModuleEntry& entry : ListedFeatures()) {
        SCOPED_TRACE(std::string(entry.folder));
        EXPECT_TRUE(folders.insert(entry.folder).second) << "listed twice";
        EXPECT_NE(entry.maker.make, nullptr);
        EXPECT_NE(entry.maker.registerTypes, nullptr);
    }
    EXPECT_EQ(folders.size(), 7u);

    ui::RegisterFrameworkTypes(); // the panels' bases
    const std::vector<std::string> before = platform::ui::ComponentRegistry::Names();
    SocialComposition::RegisterTypes();
    const std::vector<std::string> once = platform::ui::ComponentRegistry::Names();
    EXPECT_GT(once.size(), before.size());
    for (const char* type : {"UIMail", "UIGuildMainPanel", "UIPlayerLivePanel", "UIPlayerRankPanel",
                             "UIActivityGVGPanel", "UIGuildCollectWidget", "UISuitGamesVotePanel"}) {
        EXPECT_TRUE(platform::ui::ComponentRegistry::Find(type) != nullptr) << type;
    }
    SocialComposition::RegisterTypes();
    EXPECT_EQ(platform::ui::ComponentRegistry::Names(), once);
}

} // namespace
} // namespace orvel::social::modules
