/*
 * Checks the console's player data page over a loaded player, in both directions. Text typed into
 * a row's box goes to the player, which may refuse it, and a change made on the player comes back
 * to the box through an event. Rows are looked up by title each time they are needed, because a
 * refresh replaces them. The last two tests do without the page: one calls its static helpers on a
 * player, the other follows a view model through binding, release and the loss of its event.
 */
#include "CheatPlayerTables.h"
#include "platform/ui/UITestSupport.h"

#include "debug/pages/CheatPlayerModels.h"
#include "debug/pages/UICheatPlayerContent.h"
#include "debug/shell/UICheatUtility.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Text.h"

#include <string>
#include <vector>

using namespace orvel;
using namespace orvel::debug;
using platform::GameObject;
using platform::ui::InputField;
namespace cfg = ::Orvel::Match3::Config;

namespace {

using debug::console_test::kMainLevels;
using debug::console_test::LevelTables;

class CheatPlayerContentTest : public test::UITest {
protected:
    // The player is filled before the page is built, so the rows open with these values. The
    // numbers differ from each other, so a row bound to the wrong value would show.
    CheatPlayerContentTest() : m_fixture(LevelTables()), m_player(m_fixture.MakeLoaded()) {
        m_player.Data()->set_level(5);
        m_player.SetDiamond(100);
        m_player.SetStar(30);
        m_player.SetMakeUpMoney(8);
        m_page = std::make_shared<UICheatPlayerContent>(UICheatPlayerContent::Sources{
            .player = [this] { return &m_player; }, .configs = [this] { return m_fixture.configs.get(); }});
        m_content = UICheatUtility::CreateContent(" 玩家数据", MakeCanvas(), *m_page)->GetGameObject();
    }

    // Matches the name of the row's first child, which is the title in a titled row. Returns null
    // when no row fits, and the result is good only until the page is rebuilt.
    GameObject* Row(const std::string& title) const {
        for (size_t i = 0; i < m_content->GetChildCount(); ++i) {
            GameObject* row = m_content->GetChild(i);
            if (row->GetChildCount() > 0 && row->GetChild(0)->GetName() == title) {
                return row;
            }
        }
        return nullptr;
    }
    // `index` picks one box in a row that has several; at() throws when the row has fewer.
    InputField* Box(const std::string& title, size_t index = 0) const {
        GameObject* row = Row(title);
        return row != nullptr ? row->GetComponentsInChildren<InputField>().at(index) : nullptr;
    }
    // Every row must have at least one child, since the first is read unchecked.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (size_t i = 0; i < m_content->GetChildCount(); ++i) {
            titles.push_back(m_content->GetChild(i)->GetChild(0)->GetName());
        }
        return titles;
    }

    player::test::PlayerFixture m_fixture;
    player::PlayerData& m_player;
    std::shared_ptr<UICheatPlayerContent> m_page;
    GameObject* m_content = nullptr;
};

TEST_F(CheatPlayerContentTest, RowsComeInOrderWithThePlainLivesRow) {
    EXPECT_EQ(Titles(), (std::vector<std::string>{"UserId", "OAID", "MSAOAID", "Rate Score", "关卡", "关卡AB Test",
                                                  "体力", "钻石", "星星", "MakeUp", "总充值"}));
    EXPECT_EQ(Box("关卡")->GetText(), "5");
    // Child 4 comes after the title, "-", the box and "+": it is the text with the number of main
    // levels.
    EXPECT_EQ(Row("关卡")->GetChild(4)->GetComponent<platform::ui::Text>()->GetText(), std::to_string(kMainLevels));
    EXPECT_EQ(Box("钻石")->GetText(), "100");
    EXPECT_EQ(Row("OAID")->GetChild(1)->GetComponent<platform::ui::Text>()->GetText(), "") << "no attribution SDK";
}

TEST_F(CheatPlayerContentTest, EditsGoThroughTheSettersAndRefusedOnesShowTheHeldValue) {
    struct Case {
        const char* row;
        std::string typed;
        std::function<int()> read;
        int expected;
        std::string shown;
    };
    // The cases share one player and run in order, so a refusal is measured against what came
    // before: 250 is stored first, and -5 then leaves 250. Text that can't be parsed counts as 0,
    // which diamonds and stars accept but the level and the lives refuse. The expected lives are
    // read while the table is built, before any edit.
    const std::vector<Case> cases = {
        {"钻石", "250", [this] { return m_player.Diamond(); }, 250, "250"},
        {"钻石", "-5", [this] { return m_player.Diamond(); }, 250, "250"},
        {"钻石", "", [this] { return m_player.Diamond(); }, 0, "0"},
        {"星星", "-1", [this] { return m_player.Star(); }, 30, "30"},
        {"星星", "x", [this] { return m_player.Star(); }, 0, "0"},
        {"MakeUp", "-2", [this] { return m_player.MakeUpMoney(); }, 8, "8"},
        {"体力", "0", [this] { return m_player.Life(); }, m_player.Life(), std::to_string(m_player.Life())},
        {"关卡", "0", [this] { return m_player.Level(); }, 5, "5"},
        {"关卡", std::to_string(kMainLevels + 2), [this] { return m_player.Level(); }, 5, "5"},
        {"关卡", "7", [this] { return m_player.Level(); }, 7, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " <- '" + c.typed + "'");
        Box(c.row)->SetText(c.typed);
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(Box(c.row)->GetText(), c.shown);
    }
    Box("总充值")->SetText("19.5");
    EXPECT_FLOAT_EQ(m_player.Data()->total_payment_prices(), 19.5f);
}

TEST_F(CheatPlayerContentTest, TheLevelRowTakesOnePastTheLastLevelAndNoFurther) {
    // Set first, so that the check after the edit can see it being cleared.
    m_player.Data()->set_goldlevelused(true);
    Box("关卡")->SetText(std::to_string(kMainLevels + 1));
    EXPECT_EQ(m_player.Level(), kMainLevels + 1);
    EXPECT_FALSE(m_player.Data()->goldlevelused()) << "an edit of the level clears the gold level mark";
    // The step asks for kMainLevels + 2, which is refused, so both the level and the box stay one
    // past the last level.
    Row("关卡")->FindChild("+")->GetComponent<platform::ui::Button>()->Press();
    EXPECT_EQ(m_player.Level(), kMainLevels + 1);
    EXPECT_EQ(Box("关卡")->GetText(), std::to_string(kMainLevels + 1));
    // Past the main levels: the next frame rebuilds the page with the endless level row.
    m_engine.RunFrame();
    // The switch to the endless state happens in the page's update, which the test calls itself;
    // the new row is looked up after one more frame.
    m_page->OnUpdate();
    EXPECT_TRUE(m_page->Has(UICheatPlayerContent::EState::InfinityLevel));
    m_engine.RunFrame();
    EXPECT_NE(Row("无限关"), nullptr);
}

TEST_F(CheatPlayerContentTest, ABoxFollowsItsPlayerEventAndLetsGoOnRefresh) {
    // Goes straight to the player without touching the box, so only the event can bring 77 into
    // it.
    m_player.SetDiamond(77);
    EXPECT_EQ(Box("钻石")->GetText(), "77");
    m_page->Refresh();
    m_engine.RunFrame();
    m_player.SetDiamond(78); // the old boxes are gone and unsubscribed; the new ones follow
    EXPECT_EQ(Box("钻石")->GetText(), "78");
}

TEST_F(CheatPlayerContentTest, TheLevelTestRowStoresOnlyOnItsButton) {
    Box("关卡AB Test", 0)->SetText("GroupB");
    Box("关卡AB Test", 1)->SetText("Lv2");
    // Typing fills the boxes only; the player's record must be unchanged until the button stores
    // both texts together.
    EXPECT_NE(m_player.GetLevelABTest().groupname(), "GroupB");
    Row("关卡AB Test")->FindChild("设置")->GetComponent<platform::ui::Button>()->Press();
    EXPECT_EQ(m_player.GetLevelABTest().groupname(), "GroupB");
    EXPECT_EQ(m_player.GetLevelABTest().treatment(), "Lv2");
}

TEST(CheatPlayerContent, SkillLineAndClearingUnlimitedLives) {
    EXPECT_EQ(UICheatPlayerContent::SkillLine(12.5f, 3, 0, 2), "12.5 连胜:3 连败:0挑战次数:2");
    player::test::PlayerFixture fixture;
    player::PlayerData& player = fixture.MakeLoaded();
    auto& lives = *player.Data()->mutable_unlimitlife();
    // An entry of 0 means there is nothing to clear, so the first call returns false and doesn't
    // save. Once entry 15 holds 2, the next call returns true and saves once.
    lives[14] = 0;
    const int saves = fixture.store.saves;
    EXPECT_FALSE(UICheatPlayerContent::ClearUnlimitedLives(player));
    EXPECT_EQ(fixture.store.saves, saves) << "nothing to clear, nothing saved";
    lives[15] = 2;
    EXPECT_TRUE(UICheatPlayerContent::ClearUnlimitedLives(player));
    EXPECT_EQ(fixture.store.saves, saves + 1);
    // The entry is set to 0 and stays in the map, so at() still finds its key.
    EXPECT_EQ(player.Data()->unlimitlife().at(15), 0);
}

// The row's view model follows its event from Init to Destroy; a player state that goes first (a reload)
// leaves nothing behind for Destroy to touch.
TEST(CheatPlayerModels, AFollowingModelStopsAtDestroyAndOutlivesItsEvent) {
    // Held by pointer so that the test can destroy the event while the model lives on.
    auto event = std::make_unique<player::Event<int32_t>>();
    auto model = FollowEvent<int>([] { return 0; }, [](int) {}, *event);
    int changes = 0;
    model->OnChanged.AddListener([&] { ++changes; });
    event->Invoke(1);
    EXPECT_EQ(changes, 0) << "not bound yet";
    // Init subscribes the model to the event. Invoke(1) came before it and wasn't counted, while
    // Invoke(2) raises OnChanged once.
    model->Init(*model);
    event->Invoke(2);
    EXPECT_EQ(changes, 1);
    model->OnDestroy();
    event->Invoke(3);
    EXPECT_EQ(changes, 1) << "released";

    // A released model can be bound again; this time the event goes first, while the model is
    // still subscribed.
    model->Init(*model);
    event.reset();
    model->OnDestroy(); // the event is gone: nothing to remove
    EXPECT_EQ(changes, 1);
}

} // namespace
