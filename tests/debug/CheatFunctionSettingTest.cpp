/*
 * Checks the console's function settings page against a loaded player, two tutorial tables and a
 * real tutorial controller. The page reaches these through callbacks, so a test can swap the
 * controller after the page is built, and a close callback counts how often the console would
 * shut. Its first row is the toggle that skips tutorials and its second the tutorial id with its
 * execute button; the tests press these or call the page directly, then look at the player, the
 * stored record or the controller. The last test needs no page and follows the console's fading
 * tips frame by frame.
 */
#include "platform/ui/UITestSupport.h"
#include "player/PlayerFixture.h"

#include "debug/pages/UICheatFunctionSetting.h"
#include "debug/pages/UICheatTipsContent.h"
#include "debug/shell/UICheatController.h"
#include "debug/shell/UICheatUtility.h"
#include "meta/story/tasks/UITutorialController.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Text.h"

#include <string>
#include <vector>

using namespace orvel;
using namespace orvel::debug;
using meta::story::tasks::UITutorialController;
using platform::GameObject;
namespace cfg = ::Orvel::Match3::Config;

namespace {

// Gives the tutorial a single step, named after it.
cfg::PBTutorial Tutorial(int32_t id, const std::string& name) {
    cfg::PBTutorial tutorial;
    tutorial.set_id(id);
    tutorial.set_name(name);
    tutorial.add_steps()->set_name(name + " step");
    return tutorial;
}

// Booster tutorials 5 ("hammer") and 7 ("bomb booster"); the main table 7 ("bomb main") and 9 ("done"),
// 9 already completed by the player.
std::vector<test::FixtureAsset> TutorialTables() {
    // Id 7 stands in both tables under different names, so the name of the tutorial that starts
    // tells which table was searched first.
    cfg::PBTutorialList boosters;
    *boosters.add_tutorials() = Tutorial(5, "hammer");
    *boosters.add_tutorials() = Tutorial(7, "bomb booster");
    cfg::PBTutorialList main;
    *main.add_tutorials() = Tutorial(7, "bomb main");
    *main.add_tutorials() = Tutorial(9, "done");
    // Both tables have the same message type; only the name tells the booster table from the main
    // one.
    return {player::test::Table("PBTutorialList_frontprop", boosters), player::test::Table("PBTutorialList", main)};
}

class CheatFunctionSettingTest : public test::UITest {
protected:
    // Members are initialised in the order they are declared: the fixture first, then the player
    // it loads, then the controller that takes the player's address. Moving the declarations would
    // break this.
    CheatFunctionSettingTest()
        : m_fixture(TutorialTables()), m_player(m_fixture.MakeLoaded()),
          m_tutorials(
              std::make_unique<UITutorialController>(meta::story::tasks::TutorialServices{.player = &m_player})) {
        // Done before any test body runs, so tutorial 9 is already completed whenever a test
        // starts it.
        m_player.CompleteTutorial(9);
        m_page = std::make_shared<UICheatFunctionSetting>(
            UICheatFunctionSetting::Sources{.player = [this] { return &m_player; },
                                            .configs = [this] { return m_fixture.configs.get(); },
                                            .tutorials = [this] { return m_tutorials.get(); },
                                            .close = [this] { ++m_closes; }});
    }

    // Child 0 of the result is the skip row and child 1 the tutorial id row; the tests pick them
    // by index.
    GameObject* Build() { return UICheatUtility::CreateContent("功能设置", MakeCanvas(), *m_page)->GetGameObject(); }

    player::test::PlayerFixture m_fixture;
    player::PlayerData& m_player;
    std::unique_ptr<UITutorialController> m_tutorials;
    std::shared_ptr<UICheatFunctionSetting> m_page;
    int m_closes = 0;
};

TEST_F(CheatFunctionSettingTest, TheSkipToggleIsSavedAndShownAgainOnTheNextBuild) {
    GameObject* content = Build();
    auto* toggle = content->GetChild(0)->GetComponentInChildren<platform::ui::Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->IsOn());
    // Taken just before the click, so that saves made during the set-up don't count towards the
    // check below.
    const int saves = m_fixture.store.saves;
    toggle->SetIsOn(true);
    EXPECT_TRUE(m_player.GetToggleTutorial());
    EXPECT_TRUE(m_fixture.store.stored->cheatdata().skiptutorial()) << "in the stored record";
    EXPECT_GT(m_fixture.store.saves, saves);
    // The rebuilt toggle has to take its state from the player. The frame that follows clears away
    // the old row's objects.
    m_page->Refresh();
    m_engine.RunFrame();
    EXPECT_TRUE(content->GetChild(0)->GetComponentInChildren<platform::ui::Toggle>()->IsOn());
}

// The tables are joined without dropping anything: both tutorials with id 7 stay, and so does the
// completed 9.
TEST_F(CheatFunctionSettingTest, TheListHoldsTheBoosterTutorialsFirstThenTheMainTable) {
    std::vector<std::string> names;
    const cfg::PBTutorialList list = m_page->GetTutorialList();
    for (const cfg::PBTutorial& tutorial : list.tutorials()) {
        names.push_back(tutorial.name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"hammer", "bomb booster", "bomb main", "done"}));
}

TEST_F(CheatFunctionSettingTest, ExecuteStartsTheFirstTutorialOfTheIdAndClosesTheConsole) {
    struct Case {
        const char* name;
        std::string typed;
        std::string running; // empty: none started
        int closes;
        int listed; // tutorials the controller holds afterwards
    };
    // A match hands all four tutorials to the controller, two from each table, and closes the
    // console once. Without a match the controller's list stays empty and the console stays open.
    const std::vector<Case> cases = {
        {"an id of both tables: the booster tutorial", "7", "bomb booster", 1, 4},
        {"a completed tutorial runs again", "9", "done", 1, 4},
        {"no tutorial has the id", "4", "", 0, 0},
        {"an unparsable id is 0, which none has", "x", "", 0, 0},
    };
    GameObject* content = Build();
    GameObject* row = content->GetChild(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new controller, because a tutorial still running from the case before
        // would block the start and its list would spoil the count. The page was built earlier but
        // sees the new one, since its callback reads m_tutorials on every call.
        m_tutorials = std::make_unique<UITutorialController>(meta::story::tasks::TutorialServices{.player = &m_player});
        m_closes = 0;
        row->GetComponentInChildren<platform::ui::InputField>()->SetText(c.typed);
        row->FindChild("执行")->GetComponent<platform::ui::Button>()->Press();
        EXPECT_EQ(m_tutorials->Running() != nullptr ? m_tutorials->Running()->name() : "", c.running);
        EXPECT_EQ(m_closes, c.closes);
        EXPECT_EQ(m_tutorials->GetTutorialList().size(), c.listed) << "the whole list handed over";
    }
}

TEST_F(CheatFunctionSettingTest, ItRunsWhileTutorialsAreSkippedAndTheConsoleStaysWhileOneRuns) {
    GameObject* row = Build()->GetChild(1);
    // Sets the id on the page directly; the box need not be touched for the page to use it.
    m_page->tutorialId = 5;
    m_player.SetToggleTutorial(true);
    EXPECT_TRUE(m_page->OnExecuteTutorial()) << "skipping stops only the controller's own starts";
    row->FindChild("+")->GetComponent<platform::ui::Button>()->Press();
    EXPECT_FALSE(m_page->OnExecuteTutorial()) << "tutorial 5 still runs";
    EXPECT_EQ(m_tutorials->Running()->name(), "hammer");
    // The one close belongs to the first call, which started a tutorial; the refused call adds
    // none.
    EXPECT_EQ(m_closes, 1);
}

// The id lives in the page and not in the box, so it survives the rows being replaced. It steps
// from 0 to -1, is typed as 5, steps to 6, and the new box opens with 6.
TEST_F(CheatFunctionSettingTest, TheIdRowStepsAndKeepsItsValueAcrossBuilds) {
    GameObject* content = Build();
    GameObject* row = content->GetChild(1);
    row->FindChild("-")->GetComponent<platform::ui::Button>()->Press();
    EXPECT_EQ(m_page->tutorialId, -1);
    row->GetComponentInChildren<platform::ui::InputField>()->SetText("5");
    row->FindChild("+")->GetComponent<platform::ui::Button>()->Press();
    EXPECT_EQ(m_page->tutorialId, 6);
    m_page->Refresh();
    m_engine.RunFrame();
    EXPECT_EQ(content->GetChild(1)->GetComponentInChildren<platform::ui::InputField>()->GetText(), "6");
}

TEST_F(CheatFunctionSettingTest, ATipFadesOutAndIsGoneAfterOneSecond) {
    UICheatController console;
    console.Init();
    console.OnShowTips("first");
    for (int f = 0; f < 10; ++f) {
        m_engine.RunFrame();
    }
    console.OnShowTips("second");
    GameObject* canvas = console.CheatCanvas()->GetGameObject();
    // Lists the texts of the tips now on the canvas, in child order, passing over children with
    // other names. It reads the canvas afresh on each call, so a tip that has gone drops out.
    const auto tips = [&] {
        std::vector<std::string> texts;
        for (size_t i = 0; i < canvas->GetChildCount(); ++i) {
            GameObject* page = canvas->GetChild(i);
            if (page->GetName() == UICheatTipsContent::kClassName) {
                texts.push_back(page->GetComponentInChildren<platform::ui::Text>()->GetText());
            }
        }
        return texts;
    };
    EXPECT_EQ(tips(), (std::vector<std::string>{"first", "second"}));
    // Both tips have the same object name, and this takes the older one. The pointer is good only
    // while that tip is on the canvas, so it isn't used after the 32 frames below.
    platform::ui::Text* first = canvas->FindChild("UICheatTipsContent")->GetComponentInChildren<platform::ui::Text>();
    EXPECT_EQ(first->GetAlignment(), platform::ui::TextAnchor::MiddleCenter);
    // The first tip is now 30 frames old, about half way, so its alpha must lie strictly between 0
    // and 1.
    for (int f = 0; f < 20; ++f) {
        m_engine.RunFrame();
    }
    EXPECT_GT(first->GetColor().a, 0.0f);
    EXPECT_LT(first->GetColor().a, 1.0f) << "fading";
    EXPECT_EQ(tips().size(), 2u);
    // Brings the first tip to 62 frames and the second, shown 10 frames later, to 52, so only the
    // first has passed its second. The last 10 frames take the second to 62 as well.
    for (int f = 0; f < 32; ++f) {
        m_engine.RunFrame();
    }
    EXPECT_EQ(tips(), (std::vector<std::string>{"second"})) << "each goes after its own second";
    for (int f = 0; f < 10; ++f) {
        m_engine.RunFrame();
    }
    EXPECT_TRUE(tips().empty());
}

} // namespace
