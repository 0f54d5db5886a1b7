// The share codes' panels from the game's built content, tapped through their prefabs over an answering
// server: the entry's red dot and its one request per press, the share panel's code, bar and stage claim,
// the code roll and the friend's code entry, and their stored pictures.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R ShareCodeScreen

#include "ui/level/LevelPanelContentTest.h"

#include "liveops/share_code/ShareActivityControler.h"
#include "liveops/share_code/ShareCodeComposition.h"
#include "liveops/share_code/ShareCodePanels.h"
#include "liveops/share_code/ShareCodeState.h"
#include "platform/ui/widgets/InputField.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

using namespace liveops::share_code;

// Drives the share panels by panel name and object path, with a ShareCodeState between them and a
// server that replies inside the call itself. The panels reach that state through the sources the
// fixture sets on ShareActivityControler. A test edits `server.data` before a request goes out,
// then checks texts, active objects and what the server recorded. Each picture is taken at a fixed
// point between taps, so a tap or text added ahead of it can change the image compared.
constexpr std::string_view kEnter = "UI_ShareFriendsEnter";
constexpr std::string_view kShare = "UI_ShareFriendsActivity";
constexpr std::string_view kRoll = "UI_ShareFriendsRoll";
constexpr std::string_view kExchange = "UI_ShareFriendsExchange";

// Answers at once: the player's record, candidate "1:2:3", and accepts everything else.
class AnsweringServer final : public IShareCodeServer {
public:
    // Sends `data` as it stands at the moment of the call, so an edit to it shows from the next
    // request on.
    void GetSharedTokenData(OnReply<::pb::GetSharedTokenInfoReply> onReply, OnError) override {
        ++dataRequests;
        onReply(data);
    }
    void GenSharedToken(OnReply<::pb::GenSharedTokenReply> onReply, OnError) override {
        ::pb::GenSharedTokenReply reply;
        reply.set_token("1:2:3");
        onReply(reply);
    }
    void ConfirmSharedToken(std::string token, OnReply<::pb::ConfirmSharedTokenReply> onReply, OnError) override {
        confirmed = token;
        // A reply left at its defaults carries code 0, which the state takes as accepted.
        onReply({});
    }
    platform::Task<bool> ActivitySharedToken(std::string token, OnReply<::pb::ActiveSharedTokenReply> onReply,
                                             OnError) override {
        ::pb::ActiveSharedTokenReply reply;
        (*reply.mutable_activeids())[token] = 1;
        // The reply comes before the finished task is returned. The token is echoed as an active
        // id, which is how the player's set of used codes gets its entry.
        onReply(reply);
        return platform::Task<bool>::FromResult(true);
    }
    platform::Task<bool> TakeSharedToken(int32_t index, std::string, OnReply<::pb::TakenShardTokenRewardReply> onReply,
                                         OnError) override {
        taken.push_back(index);
        ::pb::TakenShardTokenRewardReply reply;
        // Bit 2 is added whatever index was asked for, so this answer fits a claim of the second
        // stage: 2 | 4 gives 6. `data` itself keeps its old bits, and a later poll would report
        // the stage unclaimed again.
        reply.set_rewards(data.token().rewards() | (1u << 2));
        onReply(reply);
        return platform::Task<bool>::FromResult(true);
    }

    ::pb::GetSharedTokenInfoReply data;
    int dataRequests = 0;
    std::string confirmed;
    std::vector<int32_t> taken;
};

class ShareCodeScreen : public LevelPanelContentTest {
protected:
    ShareCodeScreen() : share({.player = Player(), .configs = *m_configs, .server = &server, .screens = nullptr}) {
        RegisterShareCodeTypes();
        // The sources are static and capture this fixture, so they must be cleared when it goes,
        // or a later caller would reach a destroyed state.
        ShareActivityControler::SetSource([this] { return &share; }, [this] { return Player().ShareActShowRed(); });
        server.data.mutable_token()->set_activetimes(3);
        server.data.mutable_token()->set_rewards(2); // stage 1 claimed
    }
    ~ShareCodeScreen() override { ShareActivityControler::SetSource({}, {}); }

    // Declared before `share`, which is given its address: members are built in this order and
    // destroyed in reverse.
    AnsweringServer server;
    ShareCodeState share;
};

TEST_F(ShareCodeScreen, TheEntryAsksOncePerPressAndOpensTheSharePanelWithTheBarAndStages) {
    // Set before the push, because opening the entry sends the first data request and the reply
    // carries this code.
    server.data.mutable_token()->set_token("pink velvet bow");
    m_manager->Push(kEnter);
    Settle();
    EXPECT_EQ(server.dataRequests, 1) << "the entry's poller asks at once";
    ShareActivityControler::OnUpdateShareFriendActivityAction.Invoke(); // the player state's change hook
    EXPECT_TRUE(ActiveAt(kEnter, "Root/shareBtn/redPoint")) << "stage 2 is reached and unclaimed";
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_ShareFriendsEnter.png",
                        "UI_ShareFriendsEnter");
    // Counted from here because the entry's own first poll is already in the total.
    const int before = server.dataRequests;
    Tap(kEnter, "Root/shareBtn", 1);
    Tap(kEnter, "Root/shareBtn", 1);
    EXPECT_EQ(server.dataRequests, before + 1) << "a second press within 1.5 s sends nothing";
    Settle();
    auto* panel = m_manager->Get<UIShareFriendActivityPanel>(kShare);
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->SliderValue(), 0.5f);
    EXPECT_EQ(TextAt(kShare, "Root/tipsRoot/code"), "My code: pink velvet bow");
    EXPECT_FALSE(ActiveAt(kShare, "Root/generateBtn"));
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_ShareFriendsActivity.png",
                        "UI_ShareFriendsActivity");
    // The two presses that must send nothing come first; the accepted claim of stage 2 would
    // otherwise already be in `taken`.
    Tap(kShare, "Root/Stages/stage_1");
    EXPECT_TRUE(server.taken.empty()) << "the first stage is claimed already";
    Tap(kShare, "Root/Stages/stage_3");
    EXPECT_TRUE(server.taken.empty()) << "the third stage is not reached";
    Tap(kShare, "Root/Stages/stage_2");
    EXPECT_EQ(server.taken, std::vector<int32_t>{2});
    // The reply's 6 holds bits 1 and 2, so both stages reached with 3 activations are claimed and
    // the red dot goes out.
    EXPECT_EQ(m_manager->Get<UIShareFriendActivityPanel>(kShare)->StageStatus(2), ShareFriendRewardStatus::recved);
    EXPECT_FALSE(Player().ShareActShowRed());
    Tap(kShare, "Root/shareBtn");
    EXPECT_TRUE(Toasts().empty()) << "a share that cannot start is logged and shows nothing";
}

TEST_F(ShareCodeScreen, WithoutACodeTheRollDrawsWordsAndItsConfirmGivesThePlayerTheCode) {
    // No entry panel is open here to poll, so the test asks for the record itself. It holds no
    // code, which is why the panel offers generating one instead of sharing.
    share.UpdateActivityData();
    m_manager->Push(kShare);
    Settle();
    EXPECT_TRUE(ActiveAt(kShare, "Root/generateBtn"));
    EXPECT_FALSE(ActiveAt(kShare, "Root/shareBtn"));
    Tap(kShare, "Root/generateBtn");
    ASSERT_NE(m_manager->GetPanel(kRoll), nullptr);
    EXPECT_FALSE(ActiveAt(kRoll, "Root/sureBtn")) << "nothing drawn yet";
    Tap(kRoll, "Root/again", 200); // the roll takes 2.6 s
    auto* roll = m_manager->Get<UIShareFriendActivityRollPanel>(kRoll);
    ASSERT_NE(roll, nullptr);
    EXPECT_FALSE(roll->Rolling());
    // The server drew ids, and the words for them come from the built content. The test therefore
    // keeps what the panel shows and expects those very words in the request, the state and the
    // share panel.
    const std::string words = roll->ResultCode();
    EXPECT_FALSE(words.empty());
    EXPECT_EQ(TextAt(kRoll, "Root/codeContent"), "Your code: " + words);
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_ShareFriendsRoll.png",
                        "UI_ShareFriendsRoll");
    Tap(kRoll, "Root/sureBtn");
    EXPECT_EQ(server.confirmed, words);
    EXPECT_EQ(share.OwnCode(), words);
    EXPECT_EQ(m_manager->GetPanel(kRoll), nullptr);
    EXPECT_EQ(TextAt(kShare, "Root/tipsRoot/code"), "My code: " + words);
}

TEST_F(ShareCodeScreen, AFriendsCodeIsSentOnceAndCountsTowardTheAllowance) {
    m_manager->Push(kExchange);
    Settle();
    EXPECT_EQ(TextAt(kExchange, "Root/infoRoot/times"), "Codes used: 0/5");
    // The panel stays open after an accepted code, so this pointer is still good for checking that
    // the field was emptied.
    auto* field = Find(kExchange, "Root/inputContent")->GetComponent<platform::ui::InputField>();
    field->SetText("pink bow");
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_ShareFriendsExchange.png",
                        "UI_ShareFriendsExchange");
    Tap(kExchange, "Root/confirmBtn");
    EXPECT_EQ(TextAt(kExchange, "Root/infoRoot/times"), "Codes used: 1/5");
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(Player().ShareActivityActiveIds().contains("pink bow"));
}

} // namespace
} // namespace orvel::test
