/*
 * Checks how a list of modules is built from a table of entries, walked both ways and torn down.
 * Modules and type functions write each step to one shared trail, and the tests compare the whole
 * trail, so order counts as much as content. Types are registered by a static call before a list
 * is made; the list then makes its modules over the context and destroys them when it goes out of
 * scope.
 */
#include "platform/core/ModuleList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvel::platform {
namespace {

// A static trail, because the type functions are plain function pointers and cannot capture a
// fixture member.
std::vector<std::string>& ModuleTrail() {
    static std::vector<std::string> trail;
    return trail;
}

struct TestContext {
    std::string seen;
};

// A module that writes its making (with what the context held), its steps and its going to the trail.
class ListedRecorder {
public:
    ListedRecorder(std::string name, const TestContext& context) : m_name(std::move(name)) {
        ModuleTrail().push_back("make " + m_name + " over " + context.seen);
    }
    ~ListedRecorder() { ModuleTrail().push_back("gone " + m_name); }
    void Step() { ModuleTrail().push_back("step " + m_name); }

private:
    std::string m_name;
};

using TestMaker = ModuleMaker<ListedRecorder, TestContext>;
using TestEntry = ModuleEntry<ListedRecorder, TestContext>;
using TestList = ModuleList<ListedRecorder, TestContext>;

// The letter is a template argument so that neither lambda has to capture it. The unary plus turns
// the first lambda into a function pointer, which the conditional needs to find a common type with
// nullptr.
template <char Name> TestMaker ListedRecorderMaker(bool withTypes = true) {
    return {.registerTypes = withTypes ? +[] { ModuleTrail().push_back(std::string("types ") + Name); } : nullptr,
            .make = [](const TestContext& context) {
                return std::make_unique<ListedRecorder>(std::string(1, Name), context);
            }};
}

class ModuleListTest : public ::testing::Test {
protected:
    // The trail outlives each test, so lines left by an earlier one must go first.
    void SetUp() override { ModuleTrail().clear(); }
    TestContext context{.seen = "ctx"};
};

TEST_F(ModuleListTest, WalksInListOrderAndTearsDownInReverse) {
    const TestEntry entries[] = {
        {"a", ListedRecorderMaker<'a'>()}, {"b", ListedRecorderMaker<'b'>(false)}, {"c", ListedRecorderMaker<'c'>()}};
    TestList::RegisterTypes(entries);
    {
        // The list lives in an inner scope so that its "gone" lines are in the trail before the
        // comparison.
        TestList list(entries, context, "[Test]", "module");
        EXPECT_EQ(list.Size(), 3u);
        list.ForEach([](ListedRecorder& each) { each.Step(); });
        list.ForEachReversed([](ListedRecorder& each) { each.Step(); });
    }
    const std::vector<std::string> expected = {
        "types a",         "types c",                            // b has no types
        "make a over ctx", "make b over ctx", "make c over ctx", // list order, each over the context
        "step a",          "step b",          "step c",          //
        "step c",          "step b",          "step a",          // reversed
        "gone c",          "gone b",          "gone a",          // reverse
    };
    EXPECT_EQ(ModuleTrail(), expected);
}

// A folder with no maker, or whose maker gives nothing, gets one line and is left out; the others walk on.
TEST_F(ModuleListTest, AFolderWithoutAModuleIsLoggedOnceAndLeftOut) {
    const TestEntry entries[] = {
        {"a", ListedRecorderMaker<'a'>()},
        {"empty", {.registerTypes = nullptr, .make = nullptr}},
        {"none",
         {.registerTypes = nullptr,
          .make = [](const TestContext&) -> std::unique_ptr<ListedRecorder> { return nullptr; }}},
        {"c", ListedRecorderMaker<'c'>()}};
    log::Capture capture;
    TestList::RegisterTypes(entries);
    {
        TestList list(entries, context, "[Test]", "module");
        // Size counts the modules made, not the entries: two of the four gave none.
        EXPECT_EQ(list.Size(), 2u);
        list.ForEach([](ListedRecorder& each) { each.Step(); });
    }
    const std::vector<std::string> expected = {"types a", "types c", "make a over ctx", "make c over ctx",
                                               "step a",  "step c",  "gone c",          "gone a"};
    EXPECT_EQ(ModuleTrail(), expected);
    // The capture also covered RegisterTypes, so two lines in all means that a null registerTypes
    // is passed over silently.
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].level, log::Level::Error);
    EXPECT_EQ(capture.Lines()[0].text, "[Test] the module 'empty' gave no module: it is left out");
    EXPECT_EQ(capture.Lines()[1].text, "[Test] the module 'none' gave no module: it is left out");
}

TEST_F(ModuleListTest, AnEmptyListWalksNothing) {
    TestList list({}, context, "[Test]", "module");
    EXPECT_EQ(list.Size(), 0u);
    list.ForEach([](ListedRecorder& each) { each.Step(); });
    EXPECT_TRUE(ModuleTrail().empty());
}

} // namespace
} // namespace orvel::platform
