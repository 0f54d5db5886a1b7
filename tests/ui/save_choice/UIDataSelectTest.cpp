// The save-choice panel from the game's built content: what it shows for two saves, the pick, the typed
// confirmation and the answer, tapped the way a finger does; and its stored picture.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R UIDataSelect

#include "platform/core/Log.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Text.h"
#include "support/GoldenImage.h"
#include "ui/framework/ContentPanelTest.h"
#include "ui/save_choice/SaveChoiceSource.h"
#include "ui/save_choice/UIDataSelect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

using ::Orvel::Match3::Config::PBKxPlayer;
using ui::save_choice::UIDataSelect;
using namespace platform::ui;
using platform::GameObject;

// The star count is the number the tests later expect in the cloudMoney and localMoney texts.
PBKxPlayer Save(int32_t level, int32_t diamond, int32_t star, const std::string& name) {
    PBKxPlayer player;
    player.set_level(level);
    player.set_diamond(diamond);
    player.set_star(star);
    player.set_user_name(name);
    return player;
}

// Saves handed out at once; records what it was asked.
class FakeSource : public ui::save_choice::IDataSelectSource {
public:
    // The reply is fixed and unlike any id the tests pass in, so a looked-up id can be told from a
    // given one. The task is already finished when it is returned, so loading never waits on the
    // fake.
    platform::Task<Orvel::PBRRespUserId> GetUserId(int32_t account, std::string userAccount) override {
        asked.push_back("user id of " + std::to_string(account) + "/" + userAccount);
        Orvel::PBRRespUserId reply;
        reply.set_user_id("u-from-account");
        return platform::Task<Orvel::PBRRespUserId>::FromResult(reply);
    }
    platform::Task<PBKxPlayer> GetCloudPlayer(std::string userId) override {
        asked.push_back("cloud save of " + userId);
        // The failure travels inside the task and is not thrown by the call itself, so it reaches
        // the panel where the task's result is taken. The request is recorded before this check,
        // so a failed one is listed too.
        if (failCloud) {
            return platform::Task<PBKxPlayer>::FromException(std::make_exception_ptr(std::runtime_error("offline")));
        }
        return platform::Task<PBKxPlayer>::FromResult(cloud);
    }
    // This read leaves no trace in asked, so the lists compared in the tests hold the two
    // task-returning calls only.
    std::optional<PBKxPlayer> GetLocalPlayer() override { return local; }

    // Both sides start out equal; a test changes one of them before it opens the panel.
    PBKxPlayer cloud = Save(30, 500, 12, "Mira");
    std::optional<PBKxPlayer> local = Save(30, 500, 12, "Mira");
    bool failCloud = false;
    // In call order, and not cleared between panels opened in the same test.
    std::vector<std::string> asked;
};

class UIDataSelectScreen : public ContentPanelTest {
protected:
    // Type and source are set before any test body runs, because Open makes the panel load at once
    // and the panel reads its saves through this source.
    UIDataSelectScreen() {
        UIDataSelect::RegisterType();
        UIDataSelect::SetSource(&m_source);
    }
    // The panel class holds a bare pointer to m_source. It is taken back here, while the member
    // still exists, since members are destroyed after this body and the base fixture after them.
    ~UIDataSelectScreen() override { UIDataSelect::SetSource(nullptr); }

    // Without a param the panel gets an empty std::any, which is the sample-data case. The result
    // is null if the panel is not open after the frames, so callers assert on it before use.
    UIDataSelect* Open(std::optional<UIDataSelect::OpenParam> param) {
        m_manager->Open(UIDataSelect::kPanelName, param ? std::any(*param) : std::any());
        m_engine.RunFrames(40); // loaded, opened, open animation over
        return m_manager->Get<UIDataSelect>(UIDataSelect::kPanelName);
    }
    // A wrong path fails the test with the path in the message but does not stop it, so the caller
    // still gets the null pointer.
    GameObject* Node(UIDataSelect* panel, std::string_view path) {
        GameObject* node = panel->GetGameObject()->Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node;
    }
    // Null has two causes: a missing node, which Node has already reported, and a node without the
    // component, which is reported nowhere here. Callers therefore assert on the result.
    template <class T> T* Get(UIDataSelect* panel, std::string_view path) {
        GameObject* node = Node(panel, path);
        return node != nullptr ? node->GetComponent<T>() : nullptr;
    }
    // The path is relative to the panel's root object. The frames after the tap give its effects
    // time to show before the caller's next check.
    void Tap(UIDataSelect* panel, std::string_view path) {
        if (GameObject* node = Node(panel, path)) {
            EXPECT_TRUE(m_ui.GetTestInput().Tap(*node)) << path;
        }
        m_engine.RunFrames(2);
    }
    // Taps the input field and types, as a player does.
    void Type(UIDataSelect* panel, const std::string& text) {
        // TypeText is not told which field to write to, so the tap has to select the input first.
        Tap(panel, kInput);
        m_ui.GetTestInput().TypeText(text);
        m_engine.RunFrames(2);
    }
    // A missing text becomes a readable mismatch in the failure message instead of a null access.
    static std::string TextOf(const Text* text) { return text != nullptr ? text->GetText() : "<none>"; }
    static std::filesystem::path Golden(std::string_view name) {
        return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
    }

    // The two card prefixes end in a slash so that a child's name can be appended directly; the
    // two below are complete paths.
    static constexpr std::string_view kCloud = "SelectPanel/Root/CloudCard/";
    static constexpr std::string_view kLocal = "SelectPanel/Root/LocalCard/";
    static constexpr std::string_view kInput = "ConfirmPanel/Root/Input";
    static constexpr std::string_view kConfirm = "ConfirmPanel/Root/ConfirmButton";

    FakeSource m_source;
};

// The rows with a space before or after the word pin down that the input is not trimmed, and the
// one with the digit zero that look-alikes do not count.
TEST(UIDataSelectWords, TheConfirmationWordIgnoresLetterCaseOnly) {
    const struct {
        const char* typed;
        bool confirms;
    } cases[] = {{"OK", true},
                 {"ok", true},
                 {"oK", true},
                 {"Ok", true},
                 {"", false},
                 {"O", false},
                 {"OK ", false},
                 {" OK", false},
                 {"OKAY", false},
                 {"0K", false},
                 {"\xD0\x9E\xD0\x9A", false}}; // Cyrillic letters that look the same
    for (const auto& c : cases) {
        EXPECT_EQ(UIDataSelect::IsConfirmWord(c.typed), c.confirms) << '"' << c.typed << '"';
    }
}

TEST_F(UIDataSelectScreen, ShowsBothSavesWithEveryDifferingPairInTheWarningColour) {
    struct Case {
        const char* name;
        PBKxPlayer cloud;
        PBKxPlayer local;
        bool levelDiffers, diamondsDiffer, starsDiffer, namesDiffer;
    };
    // In the third row 9 against 500 diamonds and 1 against 12 stars must both be marked while
    // level and name stay normal. The last row shows that names are compared with regard to letter
    // case, unlike the confirmation word.
    const std::vector<Case> cases = {
        {"equal saves", Save(30, 500, 12, "Mira"), Save(30, 500, 12, "Mira"), false, false, false, false},
        {"another level", Save(31, 500, 12, "Mira"), Save(30, 500, 12, "Mira"), true, false, false, false},
        {"other diamonds and stars", Save(30, 9, 1, "Mira"), Save(30, 500, 12, "Mira"), false, true, true, false},
        {"names differing in case", Save(30, 500, 12, "mira"), Save(30, 500, 12, "Mira"), false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The saves have to be in place before Open, which runs the frames in which the panel
        // loads them.
        m_source.cloud = c.cloud;
        m_source.local = c.local;
        UIDataSelect* panel = Open(UIDataSelect::OpenParam{.UserID = "u1"});
        ASSERT_NE(panel, nullptr);
        const struct {
            const char* cloudPath;
            const char* localPath;
            std::string cloudText, localText;
            bool differs;
        } pairs[] = {
            {"cloudLevel", "localLevel", std::to_string(c.cloud.level()), std::to_string(c.local.level()),
             c.levelDiffers},
            {"cloudDiamond", "localDiamond", std::to_string(c.cloud.diamond()), std::to_string(c.local.diamond()),
             c.diamondsDiffer},
            {"cloudMoney", "localMoney", std::to_string(c.cloud.star()), std::to_string(c.local.star()), c.starsDiffer},
            {"CloudDataName", "LocalDataName", c.cloud.user_name(), c.local.user_name(), c.namesDiffer},
        };
        for (const auto& pair : pairs) {
            SCOPED_TRACE(pair.cloudPath);
            const Text* cloud = Get<Text>(panel, std::string(kCloud) + pair.cloudPath);
            const Text* local = Get<Text>(panel, std::string(kLocal) + pair.localPath);
            ASSERT_TRUE(cloud && local);
            EXPECT_EQ(cloud->GetText(), pair.cloudText);
            EXPECT_EQ(local->GetText(), pair.localText);
            // Both texts of a pair take the same colour, whichever save is the better one. The
            // expected colours are read from the panel, so restyling the prefab does not break
            // this check.
            const Color expected = pair.differs ? panel->diffColor : panel->normalColor;
            EXPECT_EQ(cloud->GetColor(), expected);
            EXPECT_EQ(local->GetColor(), expected);
        }
        // The panel is closed completely before the next round, so that each case loads its own
        // saves into a newly opened one.
        m_manager->Close(UIDataSelect::kPanelName);
        m_engine.RunFrames(40);
    }
    EXPECT_EQ(m_source.asked.front(), "cloud save of u1");
}

TEST_F(UIDataSelectScreen, TheConfirmButtonLightsUpOnlyForTheConfirmationWord) {
    UIDataSelect* panel = Open(UIDataSelect::OpenParam{.UserID = "u1"});
    ASSERT_NE(panel, nullptr);
    // The input and the confirm button sit on the page that appears after a pick.
    Tap(panel, std::string(kCloud) + "CloudSelect");
    auto* input = Get<InputField>(panel, kInput);
    auto* confirm = Get<Button>(panel, kConfirm);
    ASSERT_TRUE(input && confirm);
    // Read again on every call, because the button's image changes with the typed text. A target
    // graphic that is not an Image gives an empty sprite.
    const auto sprite = [&] {
        const auto* image = dynamic_cast<const Image*>(confirm->GetTargetGraphic());
        return image != nullptr ? image->GetSprite() : SpritePtr();
    };
    EXPECT_FALSE(confirm->IsInteractable());
    // The order switches the button both ways: dark for "o", lit for "ok", dark again for "okk",
    // lit for "OK".
    for (const char* typed : {"o", "ok", "okk", "OK"}) {
        SCOPED_TRACE(typed);
        // Every round starts from an empty field, so the text checked below is that round's alone.
        input->SetText("");
        Type(panel, typed);
        EXPECT_EQ(input->GetText(), typed);
        const bool lit = UIDataSelect::IsConfirmWord(typed);
        EXPECT_EQ(confirm->IsInteractable(), lit);
        // If the panel's sprites were missing, an empty sprite on the button would equal them and
        // the comparison below would pass for nothing.
        ASSERT_TRUE(panel->activeSprite && panel->inactiveSprite);
        EXPECT_EQ(sprite(), lit ? panel->activeSprite : panel->inactiveSprite);
    }
}

TEST_F(UIDataSelectScreen, PickCancelAndConfirmAnswerWhichSaveToKeep) {
    struct Case {
        const char* pick;
        bool keepsLocal;
    };
    for (const Case& c : {Case{"CloudCard/CloudSelect", false}, Case{"LocalCard/LocalSelect", true}}) {
        SCOPED_TRACE(c.pick);
        UIDataSelect* panel = Open(UIDataSelect::OpenParam{.UserID = "u1"});
        ASSERT_NE(panel, nullptr);
        // Taken before anything is tapped, because the panel closes itself once it has answered
        // and the task is read after that tap.
        platform::Task<bool> task = panel->UseClientTask();

        // Cancel goes back to the comparison page; the typed text stays.
        Tap(panel,
            std::string("SelectPanel/Root/") + (c.keepsLocal ? "CloudCard/CloudSelect" : "LocalCard/LocalSelect"));
        EXPECT_FALSE(Node(panel, "SelectPanel")->IsActiveSelf());
        EXPECT_TRUE(Node(panel, "ConfirmPanel")->IsActiveSelf());
        Type(panel, "ok");
        Tap(panel, "ConfirmPanel/Root/CancelButton");
        EXPECT_TRUE(Node(panel, "SelectPanel")->IsActiveSelf());
        EXPECT_FALSE(Node(panel, "ConfirmPanel")->IsActiveSelf());
        EXPECT_EQ(Get<InputField>(panel, kInput)->GetText(), "ok");

        // The other pick, then confirm: the answer follows the last pick.
        Tap(panel, std::string("SelectPanel/Root/") + c.pick);
        // Nothing is typed again: the "ok" kept from before the cancel is what makes the button
        // respond.
        Tap(panel, kConfirm);
        // The answer is there within the two frames of the tap, ahead of the closing that the 40
        // frames below wait for. The assertion also keeps Result from being read on an unfinished
        // task.
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), c.keepsLocal);
        m_engine.RunFrames(40);
        EXPECT_EQ(m_manager->Get<UIDataSelect>(UIDataSelect::kPanelName), nullptr) << "closed after answering";
    }
}

TEST_F(UIDataSelectScreen, AWrongWordConfirmsNothing) {
    UIDataSelect* panel = Open(UIDataSelect::OpenParam{.UserID = "u1"});
    ASSERT_NE(panel, nullptr);
    platform::Task<bool> task = panel->UseClientTask();
    Tap(panel, std::string(kLocal) + "LocalSelect");
    Type(panel, "no");
    panel->OnConfirmButtonClick(); // the button is not interactable: straight to the handler
    m_engine.RunFrames(2);
    // The handler checks the word itself and does not rely on the button's state, so the question
    // stays open and the panel stays up.
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_NE(m_manager->Get<UIDataSelect>(UIDataSelect::kPanelName), nullptr);
}

TEST_F(UIDataSelectScreen, AnEmptyUserIdIsLookedUpFromTheAccount) {
    UIDataSelect* panel = Open(UIDataSelect::OpenParam{.Account = 2, .UserAccount = "fb-77"});
    ASSERT_NE(panel, nullptr);
    // The whole list is compared, so the order counts as well: the account is resolved first, and
    // the save is then requested with the id that came back.
    EXPECT_EQ(m_source.asked, (std::vector<std::string>{"user id of 2/fb-77", "cloud save of u-from-account"}));
    ASSERT_TRUE(panel->param().has_value());
    // The panel writes the id it found back into its own param.
    EXPECT_EQ(panel->param()->UserID, "u-from-account");
}

TEST_F(UIDataSelectScreen, AFailedLoadIsLoggedAndTheTextsStayAsThePrefabShowsThem) {
    m_source.failCloud = true;
    // A local level of 77 differs from the prefab's "0", so seeing "0" below proves that the local
    // side was not filled in either when only the cloud load failed.
    m_source.local = Save(77, 1, 1, "Zed");
    // Has to exist before Open, as the error is logged while the panel loads.
    platform::log::Capture capture;
    UIDataSelect* panel = Open(UIDataSelect::OpenParam{.UserID = "u1"});
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(capture.Contains("[UIDataSelect] cannot show the saves: offline", platform::log::Level::Error));
    EXPECT_EQ(TextOf(Get<Text>(panel, std::string(kLocal) + "localLevel")), "0");
}

TEST_F(UIDataSelectScreen, SaveChoicePanelAnswersTheCloudSaveQuestion) {
    ui::save_choice::SaveChoicePanel choice(*m_manager);
    // The question opens the panel by itself, so the frames that Open would run are run here by
    // hand.
    platform::Task<std::optional<bool>> answer = choice.AskUseClientCopy("u1");
    m_engine.RunFrames(40);
    UIDataSelect* panel = m_manager->Get<UIDataSelect>(UIDataSelect::kPanelName);
    ASSERT_NE(panel, nullptr);
    Tap(panel, std::string(kLocal) + "LocalSelect");
    Type(panel, "OK");
    Tap(panel, kConfirm);
    m_engine.RunFrames(3);
    ASSERT_TRUE(answer.IsCompleted());
    // The local card stands for the client's copy, hence true; the optional leaves room for a
    // question that ends without a choice.
    EXPECT_EQ(answer.Result(), std::optional<bool>(true));
}

TEST_F(UIDataSelectScreen, TheSamplePairAsTheDevelopmentEntryShowsIt) {
    platform::log::Capture capture;
    UIDataSelect* panel = Open(std::nullopt);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(capture.Contains("", platform::log::Level::Error));
    EXPECT_TRUE(m_source.asked.empty()) << "nobody is asked";
    // The first picture shows the comparison page and must be taken before the tap; the second
    // shows the confirmation page with the word typed.
    ExpectMatchesGolden(Shoot(), Golden("UI_DataSelect"), "UI_DataSelect");
    Tap(panel, std::string(kCloud) + "CloudSelect");
    Type(panel, "ok");
    m_engine.RunFrames(20); // the button's tint settles
    ExpectMatchesGolden(Shoot(), Golden("UI_DataSelect_Confirm"), "UI_DataSelect_Confirm");
}

} // namespace
} // namespace orvel::test
