// The panel manager's notices with the game's toast and prompt prefabs: the toast pool, server errors by
// level and the one-prompt rule, the offline notice and the rewards of resumed purchases.

#include "PanelTestSupport.h"

#include "PBKxPay.pb.h"
#include "common_error_code.pb.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/widgets/RichText.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/prompts/CommonPromptPanel.h"
#include "ui/framework/prompts/UIOfflinePanel.h"
#include "ui/framework/seams/UIServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using Rewards = std::vector<std::pair<int32_t, int32_t>>;
using ::testing::ElementsAre;
using ui::CommonPromptPanel;
using ui::UIManager;
using ui::UIOfflinePanel;

// The fixture passes this object's address to the manager, and the tests flip its two plain fields
// between calls. The manager therefore sees a new connection or login state without another Init.
class FakeRequests : public ui::IRequestLayer {
public:
    bool IsReachable() const override { return reachable; }
    bool HasUserToken() const override { return token; }
    bool reachable = true;
    bool token = true;
};

// A toast lives for its open (1.5 s) and close (0.35 s) animations.
constexpr int kToastFrames = 150;

// Holds one manager together with what its callbacks touch. The manager is declared last, so it is
// built after the tables and counters and destroyed before them; its callbacks capture `this` and
// must not outlive those fields.
class UIManagerNoticesTest : public PanelTest {
protected:
    UIManagerNoticesTest()
        : m_manager(ui::UIManagerServices{.catalog = m_catalog.get(), .root = m_root, .canvas = m_canvas}) {
        // Writes one row of the error table. Indexing the protobuf map creates the row when the
        // code is new, so the reference stays usable for the three setters that follow.
        auto add = [&](int32_t code, int32_t id, const char* text, int32_t level) {
            cfg::ErrorCodeItem& row = (*m_errors.mutable_items())[code];
            row.set_id(id);
            row.set_text(text);
            row.set_error_level(level);
        };
        // The codes spread over levels 1, 2, 3 and an unknown 7, with two rows on level 2 because
        // 147 is expected to behave differently from 200. Code 999, used by several tests, must
        // stay out of this table: it stands for an error without a row.
        add(100, 100, "ERR_bad_request", 1);
        add(200, 200, "ERR_busy", 2);
        add(147, 147, "ERR_guild_full", 2);
        add(301, 301, "ERR_outdated", 3);
        add(500, 500, "ERR_odd_level", 7);
        // Each callback leaves a trace that a test can read. The localizer puts brackets round its
        // key, so "[ERR_busy]" proves that the text was looked up, while "Server Error: 999"
        // without brackets proves that it was not.
        m_manager.Init({.requests = &m_requests,
                        .serverErrors = [this] { return &m_errors; },
                        .restartGame = [this] { ++m_restarts; },
                        .localize = [](std::string_view key) { return "[" + std::string(key) + "]"; },
                        .setRewardAutoSync = [this](bool on) { m_autoSync.push_back(on); },
                        .makeRewardParam =
                            [this](Rewards rewards) {
                                // Keeps a copy for the test to compare, then hands the same list
                                // on as the panel's parameter.
                                m_shownRewards = rewards;
                                return std::any(rewards);
                            }});
    }

    // A missing panel, child or label gives "(no text)" instead of a null access, so a comparison
    // fails with a readable value that also differs from an empty label.
    std::string TextOf(std::string_view panel, std::string_view child) const {
        ui::UIBase* open = m_manager.GetPanel(panel);
        platform::GameObject* object = open ? open->GetGameObject()->Find(child) : nullptr;
        auto* text = object ? object->GetComponent<platform::ui::Text>() : nullptr;
        return text ? text->GetText() : std::string("(no text)");
    }
    // The texts of the toasts on screen, front last.
    std::vector<std::string> ToastTexts() const {
        std::vector<std::string> texts;
        // Walks the children in sibling order, which puts the toast drawn in front last in the
        // result. Tests rely on that order when they use front() and back().
        for (size_t i = 0; i < m_root->GetChildCount(); ++i) {
            platform::GameObject* child = m_root->GetChild(i);
            // A pooled toast still exists but is inactive, and a destroyed one can linger until
            // its destruction is carried out. Neither counts as being on screen.
            if (child->GetName() == "UI_ShowTip" && child->IsActiveSelf() && !child->IsDestroyPending()) {
                texts.push_back(child->Find("Root/Text")->GetComponent<platform::ui::Text>()->GetText());
            }
        }
        return texts;
    }
    // Sends a tap to the prompt's button and gives the prompt time to close. A failed assertion
    // leaves just this helper, so the calling test carries on with its own checks.
    void TapPromptButton() {
        ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/CommonPromptPanel/Root/btn"));
        Settle(30);
    }

    FakeRequests m_requests;
    cfg::ServerError m_errors;
    int m_restarts = 0;
    std::vector<bool> m_autoSync;
    Rewards m_shownRewards;
    UIManager m_manager;
};

TEST_F(UIManagerNoticesTest, ClosedToastsArePooledUpToFiveAndReused) {
    struct Case {
        int shown;
        int instancesOnScreen;
        int pooledAfter;
    };
    // The pool keeps at most five. With 6 shown, six instances exist together, then five are idle
    // and one is released; with 8, three are released.
    const Case cases[] = {{1, 1, 1}, {5, 5, 5}, {6, 6, 5}, {8, 8, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // A manager of its own gives each case an empty pool. The fixture's manager would carry
        // idle toasts from one case into the next.
        UIManager manager(ui::UIManagerServices{.catalog = m_catalog.get(), .root = m_root, .canvas = m_canvas});
        for (int i = 0; i < c.shown; ++i) {
            manager.ShowTip("toast " + std::to_string(i));
        }
        // A few frames are enough for the toasts to appear but far too few for them to close, so
        // none has returned to the pool yet.
        Settle(3);
        EXPECT_EQ(Instances("UI_ShowTip"), c.instancesOnScreen);
        EXPECT_EQ(ToastTexts().size(), static_cast<size_t>(c.shown)) << "all on screen at once";
        Settle(kToastFrames);
        EXPECT_EQ(manager.IdleToasts(), c.pooledAfter);
        EXPECT_EQ(Instances("UI_ShowTip"), c.pooledAfter) << "the rest are released";
        EXPECT_TRUE(ToastTexts().empty());

        // The next toasts come from the pool: no new instance while it lasts.
        manager.ShowTip(std::string("again"));
        Settle(3);
        // The instance count does not change while the idle count drops by one: with five pooled,
        // four stay idle and the fifth is on screen. A new instance would raise the count to six.
        EXPECT_EQ(Instances("UI_ShowTip"), c.pooledAfter);
        EXPECT_THAT(ToastTexts(), ElementsAre("again"));
        EXPECT_EQ(manager.IdleToasts(), c.pooledAfter - 1);
        Settle(kToastFrames);
        EXPECT_EQ(manager.IdleToasts(), c.pooledAfter);
        // The root is shared by the cases, so leftover toasts would be counted in the next one.
        // The index runs downwards and is tested before it is decremented, which ends the loop at
        // zero without wrapping the unsigned value.
        for (size_t i = m_root->GetChildCount(); i-- > 0;) {
            platform::Destroy(m_root->GetChild(i));
        }
        // Lets the destructions take effect before the next case counts instances.
        Settle(2);
    }
}

TEST_F(UIManagerNoticesTest, AReusedToastShowsItsNewTextInFront) {
    m_manager.ShowTip(std::string("first"));
    Settle(kToastFrames);
    m_manager.ShowTip(std::string("second"));
    // "second" has taken the one idle toast, so this call finds the pool empty and needs another
    // instance. It also covers the overload that takes a localized string.
    m_manager.ShowTip(platform::l10n::LocalizedString("Match3", "UI_network_failed"));
    Settle(3);
    const std::vector<std::string> texts = ToastTexts();
    ASSERT_EQ(texts.size(), 2u);
    // First in the list means furthest back, since the newer toast has to lie over it. The next
    // check confirms that the root's last child is a toast.
    EXPECT_EQ(texts.front(), "second") << "the reused toast";
    EXPECT_EQ(m_root->GetChild(m_root->GetChildCount() - 1)->GetName(), "UI_ShowTip");
    // The shell's own ShowTip has to end up in the same place, in front of the two toasts still
    // showing.
    m_manager.PanelManager().ShowTip("from the shell");
    Settle(3);
    EXPECT_EQ(ToastTexts().back(), "from the shell");
}

TEST_F(UIManagerNoticesTest, ServerErrorsByLevel) {
    enum class Press { Restarts, ClosesAll, ClosesItself };
    // `press` is what the prompt's button should do. It is read just for cases with a title, so
    // the value in the toast and no-notice rows is a filler.
    struct Case {
        int code;
        const char* title; // empty: no prompt
        const char* content;
        const char* toast;
        Press press;
    };
    // The level alone does not decide the outcome: 200 and 147 are both level 2, yet 147 has its
    // own title and closes only itself. Code 999 has no row, so its content is built from the
    // number and the server's message, here "no such op".
    const Case cases[] = {
        {100, "", "", "[ERR_bad_request]", Press::ClosesItself}, // level 1: a toast (localized by the text)
        {200, "[UI_network_failed]", "[ERR_busy]", "", Press::ClosesAll},
        {147, "[UI_GuildMainPanel_button3]", "[ERR_guild_full]", "", Press::ClosesItself},
        {301, "[UI_network_failed]", "[ERR_outdated]", "", Press::Restarts},
        {500, "", "", "", Press::ClosesItself}, // an unknown level shows nothing
        {999, "[UI_network_failed]", "Server Error: 999\nno such op", "", Press::ClosesItself},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The plain panel lies under the prompt to show what the button does to the rest of the
        // stack: it returns after an ordinary close and stays away after a close of everything.
        m_manager.Push("UI_Plain");
        Settle();
        // The counter belongs to the fixture and would otherwise carry the restart of one case
        // into the next.
        m_restarts = 0;
        m_manager.OnGameResponseError(c.code, "no such op");
        Settle(30);
        if (*c.title == '\0') {
            EXPECT_FALSE(m_manager.IsLoaded<CommonPromptPanel>());
            EXPECT_EQ(ToastTexts().size(), *c.toast == '\0' ? 0u : 1u);
            // Waits until a toast has gone, because one still on screen would be counted by the
            // next case.
            Settle(kToastFrames);
        } else {
            ASSERT_TRUE(m_manager.IsLoaded<CommonPromptPanel>());
            EXPECT_EQ(m_manager.GetLastStackUIName(), "CommonPromptPanel") << "pushed";
            EXPECT_EQ(TextOf("CommonPromptPanel", "Root/Header/Title"), c.title);
            EXPECT_EQ(TextOf("CommonPromptPanel", "Root/Content"), c.content);
            TapPromptButton();
            EXPECT_FALSE(m_manager.IsLoaded<CommonPromptPanel>());
            EXPECT_EQ(m_restarts, c.press == Press::Restarts ? 1 : 0);
            EXPECT_EQ(m_manager.IsLoaded("UI_Plain"), c.press != Press::ClosesAll)
                << "the covered panel comes back unless everything closed";
        }
        m_manager.CloseAll();
        Settle();
    }
}

TEST_F(UIManagerNoticesTest, TheServersTextIsShownAsItCameNotAsRichText) {
    const std::string msg = "<color=red>pay again</color> & <size=90>now";
    m_manager.OnGameResponseError(999, msg);
    Settle(30);
    ASSERT_TRUE(m_manager.IsLoaded<CommonPromptPanel>());
    const std::string content = TextOf("CommonPromptPanel", "Root/Content");
    // The stored text has its markup characters escaped, so a tag sent by the server arrives as
    // `&lt;color=red&gt;` and cannot style the label.
    EXPECT_EQ(content, "Server Error: 999\n&lt;color=red&gt;pay again&lt;/color&gt; &amp; &lt;size=90&gt;now");
    // The label draws the characters the server sent, in one plain run.
    const platform::ui::RichTextDocument drawn = platform::ui::ParseRichText(content, {}, 20.0f, false);
    // One run at the base size of 20 shows that neither tag took effect; an obeyed `<size=90>`
    // would have changed the size of "now". The count is asserted because the next lines index the
    // first run.
    ASSERT_EQ(drawn.runs.size(), 1u);
    EXPECT_EQ(drawn.runs[0].text, "Server Error: 999\n" + msg);
    EXPECT_FLOAT_EQ(drawn.runs[0].fontSize, 20.0f);
    TapPromptButton();
}

// Without a restart of its own, the level-3 button asks the installed game restart; with none installed it
// logs and leaves the game as it is.
TEST_F(UIManagerNoticesTest, TheRestartButtonUsesTheInstalledGameRestart) {
    // Counts the calls, so the test can tell one restart from none or several.
    struct Restart : ui::IGameRestart {
        void RestartGame() override { ++calls; }
        int calls = 0;
    };
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed);
        Restart restart;
        // The service is global and holds a pointer to a local object, so it is set back to null
        // at the end of the pass, before that object goes out of scope.
        ui::UIServices::SetGameRestart(installed ? &restart : nullptr);
        UIManager manager(ui::UIManagerServices{.catalog = m_catalog.get(), .root = m_root, .canvas = m_canvas});
        // Init gets no restart callback here, which is what makes the button fall back to the
        // installed service.
        manager.Init({.serverErrors = [this] { return &m_errors; }});
        manager.Push("UI_Plain");
        Settle();
        platform::log::Capture log;
        manager.OnGameResponseError(301, "");
        Settle(30);
        ASSERT_TRUE(manager.IsLoaded<CommonPromptPanel>());
        TapPromptButton();
        EXPECT_EQ(restart.calls, installed ? 1 : 0);
        // The warning and the restart exclude each other: with a restart installed there is one
        // call and no warning, without one there is the warning and no call.
        EXPECT_EQ(log.Contains("[UIManager] a game restart was asked for; no restart is installed",
                               platform::log::Level::Warning),
                  !installed);
        EXPECT_FALSE(manager.IsLoaded<CommonPromptPanel>());
        EXPECT_TRUE(manager.IsLoaded("UI_Plain")) << "nothing else changes";
        ui::UIServices::SetGameRestart(nullptr);
        manager.CloseAll();
        Settle();
    }
}

TEST_F(UIManagerNoticesTest, OnlyOneErrorPromptAtATime) {
    m_manager.OnGameResponseError(200, "");
    // The rule has to hold from the moment the first prompt is requested. If it looked at loaded
    // panels alone, this second error would slip through and bring up its own prompt.
    m_manager.OnGameResponseError(301, ""); // same frame: the first is still loading
    Settle(30);
    ASSERT_TRUE(m_manager.IsLoaded<CommonPromptPanel>());
    EXPECT_EQ(TextOf("CommonPromptPanel", "Root/Content"), "[ERR_busy]");
    // The list covers levels 1 to 3 and a code without a row. Code 100 matters most, since it
    // normally shows a toast and not a prompt, and is still suppressed.
    for (int code : {100, 147, 200, 301, 999}) {
        SCOPED_TRACE(code);
        m_manager.OnGameResponseError(code, "late");
        Settle(5);
        EXPECT_EQ(m_manager.GetStackCount(), 1);
        EXPECT_TRUE(ToastTexts().empty()) << "not even a toast";
        EXPECT_EQ(TextOf("CommonPromptPanel", "Root/Content"), "[ERR_busy]");
    }
    TapPromptButton();
    // Closing the prompt lifts the block, so the manager must not remember that it once showed an
    // error.
    m_manager.OnGameResponseError(147, "");
    Settle(30);
    EXPECT_TRUE(m_manager.IsLoaded<CommonPromptPanel>()) << "a new prompt once the first closed";
}

// Asking for a code's toast directly skips the choice by level: codes of levels 1, 2 and 3 give
// three toasts side by side and no prompt, and 999 adds nothing.
TEST_F(UIManagerNoticesTest, ShowErrCodeToastsWhateverTheLevel) {
    for (int code : {100, 200, 301}) {
        m_manager.ShowErrCode(code);
    }
    m_manager.ShowErrCode(999);
    Settle(3);
    EXPECT_EQ(ToastTexts().size(), 3u) << "no toast for a code without a row";
    EXPECT_FALSE(m_manager.IsLoaded<CommonPromptPanel>());
}

TEST_F(UIManagerNoticesTest, PromptOffline) {
    enum class Shows { Nothing, LoginFailed, OfflinePushed, OfflineOpened };
    struct Case {
        bool reachable;
        bool token;
        bool offlineStacked;
        bool push;
        bool showNetwork;
        Shows shows;
    };
    // Reachability is decided first. Online, just the missing token matters; offline, the token is
    // ignored, `push` chooses between stacking and opening, and `showNetwork` sets whether the
    // notice's offline part is visible.
    const Case cases[] = {
        {true, true, false, true, true, Shows::Nothing},
        {true, false, false, true, true, Shows::LoginFailed},
        {true, false, false, false, true, Shows::LoginFailed}, // `push` does not matter online
        {false, true, false, true, true, Shows::OfflinePushed},
        {false, false, false, false, false, Shows::OfflineOpened},
        {false, false, true, true, true, Shows::Nothing}, // one offline notice at a time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reachable << c.token << c.offlineStacked << c.push);
        m_requests.reachable = c.reachable;
        m_requests.token = c.token;
        // The existing notice must be up before the stack is counted, so that the count below
        // already includes it and an unchanged count means that no second notice came.
        if (c.offlineStacked) {
            m_manager.Push<UIOfflinePanel>(UIOfflinePanel::OpenParam{});
            Settle(30);
        }
        const int stacked = m_manager.GetStackCount();
        // The call takes `showNetwork` before `push`, the reverse of their order in the case
        // table. Both are bool, so swapping them would compile without a complaint.
        m_manager.PromptOffline(c.showNetwork, c.push);
        Settle(30);
        switch (c.shows) {
        case Shows::Nothing:
            EXPECT_EQ(m_manager.GetStackCount(), stacked);
            EXPECT_FALSE(m_manager.IsLoaded<CommonPromptPanel>());
            break;
        case Shows::LoginFailed:
            ASSERT_TRUE(m_manager.IsLoaded<CommonPromptPanel>());
            EXPECT_EQ(TextOf("CommonPromptPanel", "Root/Header/Title"), "[UI_Login_failed]");
            EXPECT_EQ(TextOf("CommonPromptPanel", "Root/Content"), "[Error_Loginfailed]");
            break;
        case Shows::OfflinePushed:
        case Shows::OfflineOpened:
            ASSERT_TRUE(m_manager.IsLoaded<UIOfflinePanel>());
            // Both outcomes load the same panel, and the push stack is what tells them apart.
            EXPECT_EQ(m_manager.UIStackContains<UIOfflinePanel>(), c.shows == Shows::OfflinePushed);
            EXPECT_EQ(m_manager.GetPanel("UI_Offline")->GetGameObject()->Find("Root/offlineroot")->IsActiveSelf(),
                      c.showNetwork);
            break;
        }
        m_manager.CloseAll();
        Settle(30);
    }
}

TEST_F(UIManagerNoticesTest, OpenOfflineOnlyWhenNoneIsStacked) {
    m_manager.OpenOffline(true);
    Settle(30);
    EXPECT_TRUE(m_manager.IsLoaded<UIOfflinePanel>());
    m_manager.CloseAll();
    // The stacked notice hides its network part while the later call asks for it to be shown. If
    // that call had reopened or replaced the notice, the part would now be active.
    m_manager.Push<UIOfflinePanel>(UIOfflinePanel::OpenParam{.showNetWork = false});
    Settle(30);
    m_manager.OpenOffline(true);
    Settle(30);
    EXPECT_FALSE(m_manager.GetPanel("UI_Offline")->GetGameObject()->Find("Root/offlineroot")->IsActiveSelf())
        << "the stacked notice stays as it was";
}

// Builds a pay row whose slots go to numbered fields: the first pair fills item_id1 and item_num1,
// the second item_id2 and item_num2. Slots that are not given keep protobuf's default of zero.
cfg::PBKxPay Pay(int32_t id, int32_t diamond, std::vector<std::pair<int, int>> slots) {
    cfg::PBKxPay pay;
    pay.set_id(id);
    pay.set_diamond(diamond);
    const auto* descriptor = cfg::PBKxPay::descriptor();
    const auto* reflection = cfg::PBKxPay::GetReflection();
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // The field name is put together at run time, hence the reflection. The lookup gives null
        // for a name the message does not have, so callers must not pass more slots than there are
        // fields; nine is the most used here.
        reflection->SetInt32(&pay, descriptor->FindFieldByName("item_id" + n), slots[i].first);
        reflection->SetInt32(&pay, descriptor->FindFieldByName("item_num" + n), slots[i].second);
    }
    return pay;
}

TEST_F(UIManagerNoticesTest, ResumedPurchaseSums) {
    struct Case {
        const char* name;
        std::vector<cfg::PBKxPay> pays;
        Rewards rewards;
    };
    // Diamonds are entered under item id 11, ahead of the same product's slots. In the two-product
    // case 50 + 20 gives 70 for id 11, 1 + 4 gives 5 for id 31, and id 40 comes last because it is
    // seen last.
    const Case cases[] = {
        {"diamonds only", {Pay(1, 80, {})}, {{11, 80}}},
        {"slots in order, empty ones skipped", {Pay(2, 0, {{31, 2}, {0, 0}, {40, 1}})}, {{31, 2}, {40, 1}}},
        {"two products summed by id in first-seen order",
         {Pay(3, 50, {{31, 1}}), Pay(4, 20, {{40, 3}, {31, 4}})},
         {{11, 70}, {31, 5}, {40, 3}}},
        {"diamond slot adds to the diamonds", {Pay(5, 10, {{11, 5}})}, {{11, 15}}},
        {"all nine slots",
         {Pay(6, 0, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}})},
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UIManager::ResumedOrderRewards(c.pays), c.rewards);
    }
}

TEST_F(UIManagerNoticesTest, ResumedPurchasesShowTheRewardPopup) {
    // An order made up of product 777 alone gives no pop-up, and the reward sync is not touched
    // either.
    m_manager.OnResumeOrder({Pay(777, 0, {{31, 1}})});
    Settle();
    EXPECT_FALSE(m_manager.IsLoaded("UI_Reward")) << "the slot machine's own purchase";
    EXPECT_TRUE(m_autoSync.empty());

    // Next to another product, 777 is not filtered out: its item is listed first, followed by the
    // 30 diamonds of the second product.
    m_manager.OnResumeOrder({Pay(777, 0, {{31, 1}}), Pay(2, 30, {})});
    Settle();
    EXPECT_TRUE(m_manager.IsLoaded("UI_Reward"));
    EXPECT_EQ(m_manager.GetLastStackUIName(), "UI_Reward") << "pushed";
    EXPECT_EQ(m_shownRewards, (Rewards{{31, 1}, {11, 30}}));
    // A single `false` means that the sync was switched off once and not switched back on while
    // the pop-up is still open.
    EXPECT_THAT(m_autoSync, ElementsAre(false)) << "the counters wait for the pop-up";
}

} // namespace
} // namespace orvel::test
