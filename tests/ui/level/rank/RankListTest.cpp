// The level-start rank list from the game's prefab: its ladder fetched through the request layer from the
// loopback game server, its rows (podium looks, the player's own row, the avatar subscription a recycled
// row moves), the list's selection and alignment, and the gift pager's dot; the start panel with the ladder
// is compared with a stored picture (ORVEL_UPDATE_GOLDEN=1 ctest -R RankList after an intended change).

#include "../events/EventPanelTest.h"

#include "net/Http.h"
#include "net/Network.h"
#include "platform/device/Device.h"
#include "platform/device/Environment.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/RecycledListView.h"
#include "platform/ui/widgets/ScrollRect.h"
#include "shell/storage/LocalData.h"
#include "support/FrameRuns.h"
#include "support/GameServerFake.h"
#include "support/GoldenImage.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/rank/Match3StartGiftPageDotWidget.h"
#include "ui/level/rank/Match3StartPlayerRankScrollView.h"
#include "ui/level/rank/NetworkRankRequests.h"
#include "ui/level/rank/UIMatch3StartRankItemWidget.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include "PBUser.pb.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <filesystem>

namespace orvel::test {
namespace {

using ui::level::Match3StartPlayerRankScrollView;
using ui::level::UIMatch3StartRankItemWidget;

constexpr std::string_view kBlock = "UI_Match3Start_PlayerRank";
// Ends in a slash so child names can follow. Where the Rank object itself is meant, the tests cut
// the last character off.
const std::string kRank = "UI_Match3Start_PlayerRank/Block/Rank/";
// The controllers' activity id, which must come out again as the rank id of the request sent to
// the server.
constexpr int32_t kLadder = 52;

// Records what the rows ask of the avatar cache, in order; sends pictures on demand.
class RecordingAvatarCache final : public ui::IAvatarCache {
public:
    uint64_t Subscribe(std::string_view userId, bool thumbnail, Listener listener) override {
        calls.push_back("subscribe " + std::string(userId) + (thumbnail ? " small" : ""));
        listeners.emplace_back(std::string(userId), std::move(listener));
        // The id is the position counted from 1: the first subscription gets 1 and lives at index
        // 0.
        return listeners.size();
    }
    void Unsubscribe(std::string_view userId, bool thumbnail, uint64_t subscription) override {
        calls.push_back("unsubscribe " + std::string(userId) + (thumbnail ? " small" : ""));
        // The listener is emptied and its slot kept. Erasing it would shift the later ones, and
        // the ids already handed out would point at the wrong entries.
        listeners[subscription - 1].second = nullptr;
    }
    // Records the request and answers nothing; a picture arrives when the test calls Send, so the
    // time before it can be examined.
    void RequestAvatar(std::string_view userId, std::string_view, bool) override {
        calls.push_back("request " + std::string(userId));
    }
    // Delivers one small picture to the live listeners of this user. Ended subscriptions have an
    // empty listener and are passed over.
    void Send(std::string_view userId) {
        auto picture = std::make_shared<const platform::render::Texture2D>(4, 4);
        for (auto& [id, listener] : listeners) {
            if (id == userId && listener) {
                listener(picture);
            }
        }
    }
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, Listener>> listeners;
};

class RankList : public EventPanelTest {
protected:
    RankList() {
        // An EXPECT because gtest's ASSERT macros return from the function they stand in, which a
        // constructor does not allow. The server has to run before its host is read into the
        // settings below.
        EXPECT_TRUE(m_server.Start());
        // Hands over finished transfers once a frame, so replies are handled while frames run.
        // This is why the waits below run frames and do not merely sleep.
        m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_client.Pump(); });
        platform::device::Settings settings;
        settings.gameHost = m_server.Host();
        // The key must be the one the fake server works with, or the two sides could not read each
        // other's messages.
        settings.aesKey = platform::device::Secret(std::string(GameServerFake::kAccountKey));
        m_netDevice = std::make_unique<platform::device::Device>(
            platform::device::DeviceOptions{.dataDir = m_dir / "net",
                                            .settingsPath = std::nullopt,
                                            .settings = std::move(settings),
                                            .env = platform::device::FixedEnvironment({})});
        m_netDevice->SetReachability(platform::device::NetworkReachability::ReachableViaLocalAreaNetwork);
        m_localData = std::make_unique<shell::LocalData>(
            shell::LocalDataServices{.device = *m_netDevice, .prefs = *m_prefs, .clock = m_clock});
        m_localData->InitData();
        ::Orvel::Match3::Config::PBKxPlayer saved;
        // The saved player is u2, the same id the live player gets at the end. The generated
        // ladders name their second row u2, which makes it the player's own.
        saved.set_user_id("u2");
        m_localData->SavePlayerData(saved);
        m_http = std::make_unique<net::Http>(
            net::HttpOptions{.client = m_client, .device = *m_netDevice, .localData = m_localData.get(), .country = [] {
                                 return std::string("FR");
                             }});
        m_net = std::make_unique<net::Network>(
            net::NetworkOptions{.http = *m_http, .localData = m_localData.get(), .liveUserId = {}, .hooks = nullptr});
        ::pb::EntergameReply entered;
        entered.mutable_commonreply()->set_code(0);
        entered.set_usertoken("tok-1");
        entered.mutable_user();
        // Plays an accepted login without a round trip. Requests sent afterwards carry tok-1 as
        // their user token, which the first test reads back on the server's side.
        m_net->Session().ApplyEntergameReply(entered, 0.0);
        // Here the real request layer answers the rank questions, so the ladder goes through the
        // network code and the loopback server.
        ui::level::LevelEventServices::SetRankRequests(&m_requests);
        ui::UIServices::SetAvatarCache(&m_avatars);
        m_events.playerRankActivityId = kLadder;
        Player().Data()->set_user_id("u2");
    }
    // The manager and the scene belong to the base fixture and would outlive the members declared
    // here. They are emptied first, while the avatar cache and the network their rows and requests
    // use still exist; the network then goes before the Http it was built on.
    ~RankList() override {
        m_manager.reset();
        Scene().Clear();
        ui::UIServices::SetAvatarCache(nullptr);
        ui::level::LevelEventServices::Reset();
        m_net.reset();
        m_http.reset();
    }

    // Runs frames (in real time: the server answers on its own threads) until `done`, 8 s at most.
    bool RunUntil(const std::function<bool()>& done) { return RunFramesUntil(m_engine, done, std::chrono::seconds(8)); }

    // Keeps frames running for the whole span, so replies are still received and handled. It
    // relies on RunUntil, whose 8 s limit would cut a longer span short.
    void RunFor(std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        RunUntil([&] { return std::chrono::steady_clock::now() > end; });
    }

    // Row i is user "u" + i with 5000 - 100 * i points, so u1 has 4900, u2 4800 and the scores
    // fall with the place. The rows are filled in for an error code too, which shows that the code
    // decides and not the missing data.
    static ::pb::GetUserRankDataReply Ladder(int rows, int32_t code = 0) {
        ::pb::GetUserRankDataReply reply;
        reply.mutable_commonreply()->set_code(code);
        for (int i = 1; i <= rows; ++i) {
            *reply.add_rankdata() = RankRow("u" + std::to_string(i), 5000 - i * 100);
        }
        return reply;
    }
    // Runs until the block at `block` shows `rows` rows of the ladder.
    bool WaitForLadder(const std::string& block, size_t rows) {
        // Looks everything up again each frame, because the block and its list may not exist when
        // the wait begins. The row count must match exactly, so a ladder of 15 has to be awaited
        // with the 10 that are shown.
        return RunUntil([&] {
            platform::GameObject* list = At(block + "/Block/Rank/RankScrollRect");
            auto* view = list != nullptr ? list->GetComponent<Match3StartPlayerRankScrollView>() : nullptr;
            return Shown(block) && view != nullptr && view->Items().size() == rows;
        });
    }
    Match3StartPlayerRankScrollView* List() {
        platform::GameObject* list = At(kRank + "RankScrollRect");
        return list != nullptr ? list->GetComponent<Match3StartPlayerRankScrollView>() : nullptr;
    }
    // Cell `index` of the list of the block at `block` (the block opened on its own by default).
    platform::GameObject* Cell(int index, const std::string& block = std::string(kBlock)) {
        // Each step may find nothing, and the result is then null. Cells count from 0 while places
        // count from 1, so cell 0 shows place 1.
        platform::GameObject* object = At(block + "/Block/Rank/RankScrollRect");
        auto* list = object != nullptr ? object->GetComponent<Match3StartPlayerRankScrollView>() : nullptr;
        auto* cells = list != nullptr ? list->GetComponent<platform::ui::RecycledListView>() : nullptr;
        return cells != nullptr ? cells->GetCellObject(index) : nullptr;
    }
    // Reads the child's own switch, whatever its parents do. A missing cell or child also reads as
    // off, so callers check the cell first.
    static bool On(platform::GameObject* cell, std::string_view child) {
        const platform::GameObject* object = cell != nullptr ? cell->Find(child) : nullptr;
        return object != nullptr && object->IsActiveSelf();
    }

    GameServerFake m_server;
    platform::http::CurlHttpClient m_client;
    std::unique_ptr<platform::device::Device> m_netDevice;
    std::unique_ptr<shell::LocalData> m_localData;
    std::unique_ptr<net::Http> m_http;
    std::unique_ptr<net::Network> m_net;
    // Built before the constructor's body creates m_net, hence a function that fetches the pointer
    // at the time of each request instead of a pointer stored now.
    ui::level::NetworkRankRequests m_requests{[this] { return m_net.get(); }};
    RecordingAvatarCache m_avatars;
};

TEST_F(RankList, AJoinedPlayerSeesTheTopTenOfTheLadderWithTheirOwnRowMarked) {
    ::pb::GetUserRankDataReply ladder = Ladder(15);
    ladder.mutable_rankdata(0)->mutable_base()->set_pvestagescores(9); // the third tier of the ranked battle
    m_server.Respond("brindle/getranklist", GameServerFake::Reply(ladder));
    // Marks the player as joined, which makes the block ask for the ladder; an unjoined player
    // gets the Enter button instead.
    Player().Data()->set_prankpop(true);
    m_manager->Open(kBlock);
    Settle(2);
    EXPECT_FALSE(Shown(kBlock)) << "hidden while the ladder is asked for";
    ASSERT_TRUE(WaitForLadder(std::string(kBlock), 10));
    Settle(5);
    // Read from what the server received, so the ids and the login token are checked after the
    // full way through the request layer.
    const auto sent = m_server.Last<::pb::GetUserRankDataRequest>("brindle/getranklist");
    EXPECT_EQ(sent.rankid(), static_cast<uint32_t>(kLadder));
    EXPECT_EQ(sent.ranktype(), 0);
    EXPECT_EQ(sent.usertoken(), "tok-1");
    EXPECT_FALSE(IsActiveSelf("UI_Match3Start_PlayerRank/Block/networkLoading"));
    EXPECT_FALSE(Shown("UI_Match3Start_PlayerRank/Block/Enter"));
    ASSERT_NE(List(), nullptr);
    ASSERT_EQ(List()->Items().size(), 10u) << "places 1 to 10 only";
    // Index is the place and starts at 1, so the tenth entry carries 10.
    EXPECT_EQ(List()->Items().back().Index, 10);

    struct Row {
        int cell;
        const char* place;
        const char* score;
        bool podium1, podium2, podium3, self, crown;
    };
    // The scores follow Ladder: 5000 - 100 = 4900 for the first place. The second row is u2, the
    // player, and carries the podium look and the own-row look together; the crown stays with the
    // first place.
    for (const Row& r :
         {Row{0, "1", "4900", true, false, false, false, true}, Row{1, "2", "4800", false, true, false, true, false},
          Row{2, "3", "4700", false, false, true, false, false},
          Row{3, "4", "4600", false, false, false, false, false}}) {
        SCOPED_TRACE(r.place);
        platform::GameObject* cell = Cell(r.cell);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Find("RankText")->GetComponent<platform::ui::Text>()->GetText(), r.place);
        EXPECT_EQ(cell->Find("Score")->GetComponent<platform::ui::Text>()->GetText(), r.score);
        EXPECT_EQ(On(cell, "TogBg1"), r.podium1);
        EXPECT_EQ(On(cell, "TogBg2"), r.podium2);
        EXPECT_EQ(On(cell, "TogBg3"), r.podium3);
        EXPECT_EQ(On(cell, "BgSelf"), r.self);
        EXPECT_EQ(On(cell, "Crown"), r.crown);
    }
    // Each avatar sits in the frame of its ranked-battle tier, the plain frame below the first.
    const auto frameOf = [&](int cell) {
        return Cell(cell)->Find("AvatarFrame")->GetComponent<ui::SpriteLoader>()->Key();
    };
    // The 9 set on the first row gives it the gold frame. The second row's score was never set and
    // reads 0, so it keeps the plain one.
    EXPECT_EQ(frameOf(0), "RankPVP/frame_gold");
    EXPECT_EQ(frameOf(1), "UICommon/AvatarFrame");
    // Other players' ids reach the avatar cache as keys of the rows' subscriptions.
    EXPECT_NE(std::find(m_avatars.calls.begin(), m_avatars.calls.end(), "subscribe u1 small"), m_avatars.calls.end());
}

TEST_F(RankList, TheStartPanelShowsTheLadderAboveItself) {
    ::pb::GetUserRankDataReply ladder = Ladder(8);
    // Together with the 4 on the third row this puts ranked-battle scores among rows without any
    // into the picture.
    ladder.mutable_rankdata(0)->mutable_base()->set_pvestagescores(13);
    ladder.mutable_rankdata(2)->mutable_base()->set_pvestagescores(4);
    m_server.Respond("brindle/getranklist", GameServerFake::Reply(ladder));
    Player().Data()->set_prankpop(true);
    Player().Data()->set_pranklv(2);
    Player().SetLevel(7);
    SetLives(10);
    m_events.playerRankShows = true;
    ui::level::UIMatch3StartPanel::Enter();
    Settle(2);
    // The same block, here nested in the start panel, which is why the waiting and cell helpers
    // take a path.
    const std::string block = "UI_Match3StartPanel/Root/ActivityRank/UI_Match3Start_PlayerRank";
    ASSERT_TRUE(WaitForLadder(block, 8));
    Settle(40);
    EXPECT_TRUE(Shown(block + "/Block/Rank"));
    // The frames come out of their atlases and fade in.
    EXPECT_TRUE(RunUntil([&] {
        for (int cell = 0; cell < 5; ++cell) {
            const auto* frame = Cell(cell, block) != nullptr ? Cell(cell, block)->Find("AvatarFrame") : nullptr;
            const auto* image = frame != nullptr ? frame->GetComponent<platform::ui::Image>() : nullptr;
            // A sprite alone is not enough: until the alpha reaches 1 the frame is still fading,
            // and the stored picture would differ from run to run.
            if (image == nullptr || image->GetSprite() == nullptr || image->GetColor().a < 1.0f) {
                return false;
            }
        }
        return true;
    })) <<
        [&] {
            // Runs when the wait has failed, as gtest evaluates the streamed message just then. It
            // lists for each cell whether a sprite is there and its alpha, as in " true:0.5", or "
            // none" without an image.
            std::string seen;
            for (int cell = 0; cell < 5; ++cell) {
                const auto* frame = Cell(cell, block) != nullptr ? Cell(cell, block)->Find("AvatarFrame") : nullptr;
                const auto* image = frame != nullptr ? frame->GetComponent<platform::ui::Image>() : nullptr;
                seen += image == nullptr ? " none"
                                         : fmt::format(" {}:{}", image->GetSprite() != nullptr, image->GetColor().a);
            }
            return seen;
        }();
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" /
                            "UI_Match3StartPanel_PlayerRank.png",
                        "UI_Match3StartPanel_PlayerRank");
}

TEST_F(RankList, AFailedLadderLeavesTheBlockHidden) {
    struct Case {
        const char* name;
        std::optional<::pb::GetUserRankDataReply> reply; // none: the server answers 503
    };
    // The first failure arrives as a well-formed reply with code 17 and five rows, the second as
    // an HTTP status with no reply to read.
    for (const Case& c : {Case{"an error code", Ladder(5, 17)}, Case{"a server failure", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        m_server.Respond("brindle/getranklist",
                         c.reply ? GameServerFake::Reply(*c.reply) : GameServerFake::Status(503));
        // The server's count runs on through both cases, so the wait is for an increase and not
        // for a fixed number.
        const size_t before = m_server.Count("brindle/getranklist");
        Player().Data()->set_prankpop(true);
        m_manager->Open(kBlock);
        ASSERT_TRUE(RunUntil([&] { return m_server.Count("brindle/getranklist") > before; }));
        // A failure changes nothing that could be waited for, so a fixed time has to pass before
        // the block's state means anything.
        RunFor(std::chrono::milliseconds(400)); // the reply arrives and is handled
        EXPECT_FALSE(Shown(kBlock));
        // The loading sign was never switched off; it cannot be seen because the block around it
        // stays hidden.
        EXPECT_TRUE(IsActiveSelf("UI_Match3Start_PlayerRank/Block/networkLoading"));
        m_manager->Close(kBlock);
        Settle();
    }
}

TEST_F(RankList, JoiningNeedsTheNetworkThenAsksForTheLadderAndTheNewPlayerReward) {
    m_server.Respond("brindle/getranklist", GameServerFake::Reply(Ladder(3)));
    Player().Data()->set_prankpop(false);
    m_network.offline = true;
    m_manager->Open(kBlock);
    Settle();
    EXPECT_TRUE(Shown("UI_Match3Start_PlayerRank/Block/Enter"));
    EXPECT_FALSE(Shown(kRank.substr(0, kRank.size() - 1)));
    TapAt("UI_Match3Start_PlayerRank/Block/Enter/PlayButton");
    // The joined mark is set when the network check has passed, so an offline tap can simply be
    // repeated later.
    EXPECT_FALSE(Player().Data()->prankpop()) << "offline: nothing changes";
    EXPECT_TRUE(m_events.calls.empty());
    EXPECT_GT(Stack().size(), 0u) << "a prompt";

    // The prompt has to go before the same button is tapped again.
    m_manager->CloseAllUIInStack();
    Settle();
    m_network.offline = false;
    TapAt("UI_Match3Start_PlayerRank/Block/Enter/PlayButton");
    EXPECT_TRUE(Player().Data()->prankpop());
    // The list was still empty after the offline tap, so this also shows that the reward is asked
    // for once.
    EXPECT_EQ(m_events.calls, std::vector<std::string>{"NewPlayerReward"});
    ASSERT_TRUE(WaitForLadder(std::string(kBlock), 3));
    EXPECT_FALSE(Shown("UI_Match3Start_PlayerRank/Block/Enter"));
    TapAt(kRank + "RankButton");
    // The reward call from joining is still in the list, hence a look at the last entry alone.
    EXPECT_EQ(m_events.calls.back(), "main screen: player rank");
}

TEST_F(RankList, ARowGivenAnotherEntryMovesItsAvatarSubscriptionAndFadesTheNewPictureIn) {
    // An unjoined player gets no ladder, so no other rows are made and the cache's record holds
    // the calls of the one row driven by hand.
    Player().Data()->set_prankpop(false);
    m_manager->Open(kBlock);
    Settle();
    platform::GameObject* rowTemplate = At(kRank + "RankScrollRect/Content/RankItem");
    ASSERT_NE(rowTemplate, nullptr);
    // The template of a block whose ladder is not shown, woken as a row of the list is.
    At(kRank.substr(0, kRank.size() - 1))->SetActive(true);
    // The template and the Rank object around it both start inactive, and the row needs the two
    // awake for its picture to fade.
    rowTemplate->SetActive(true);
    auto* row = rowTemplate->GetComponent<UIMatch3StartRankItemWidget>();
    ASSERT_NE(row, nullptr);
    auto* picture = rowTemplate->Find("Avatar")->GetComponent<platform::ui::RawImage>();

    row->Init(1, RankRow("friend-A", 10));
    m_avatars.Send("friend-A");
    Settle(30);
    // Brings the row to the state a recycled one is in: a picture fully shown and a live
    // subscription.
    EXPECT_FLOAT_EQ(picture->GetColor().a, 1.0f);
    m_avatars.calls.clear();

    // The old subscription ends before the new one begins, or a late picture of friend-A could
    // land on friend-B's row. Subscribing comes before the request, so an answer given at once is
    // not missed.
    row->Init(2, RankRow("friend-B", 5));
    EXPECT_EQ(m_avatars.calls,
              (std::vector<std::string>{"unsubscribe friend-A small", "subscribe friend-B small", "request friend-B"}));
    // Transparent and without a texture, so the former player's face never stands beside the new
    // entry.
    EXPECT_FLOAT_EQ(picture->GetColor().a, 0.0f) << "transparent until the new picture comes";
    EXPECT_EQ(picture->GetTextureObject(), nullptr);
    m_avatars.Send("friend-A");
    Settle(30);
    EXPECT_FLOAT_EQ(picture->GetColor().a, 0.0f) << "the first entry's picture no longer reaches the row";
    m_avatars.Send("friend-B");
    // Short enough to catch the fade under way; the exact alpha depends on the frame steps, so the
    // test takes any value between the ends.
    Settle(6);
    EXPECT_GT(picture->GetColor().a, 0.0f);
    EXPECT_LT(picture->GetColor().a, 1.0f) << "fading in over 0.3 s";
    Settle(30);
    EXPECT_FLOAT_EQ(picture->GetColor().a, 1.0f);
}

TEST_F(RankList, TheListSelectsAndAlignsItsCells) {
    m_server.Respond("brindle/getranklist", GameServerFake::Reply(Ladder(10)));
    Player().Data()->set_prankpop(true);
    m_manager->Open(kBlock);
    Settle(2);
    ASSERT_TRUE(WaitForLadder(std::string(kBlock), 10));
    Settle(5);
    Match3StartPlayerRankScrollView* list = List();
    ASSERT_NE(list, nullptr);
    using A = Match3StartPlayerRankScrollView::Alignment;
    // The values are the share of the free space above the cell: 0 puts it at the top, 0.5 in the
    // middle and 1 at the bottom.
    EXPECT_EQ(Match3StartPlayerRankScrollView::GetAlignment(A::Upper), 0.0f);
    EXPECT_EQ(Match3StartPlayerRankScrollView::GetAlignment(A::Middle), 0.5f);
    EXPECT_EQ(Match3StartPlayerRankScrollView::GetAlignment(A::Lower), 1.0f);
    EXPECT_EQ(list->GetContext().SelectedIndex, -1);

    // Jumping selects the cell as well as scrolling to it, as the context shows after the next
    // frames.
    list->JumpTo(1, A::Lower);
    Settle(2);
    EXPECT_EQ(list->GetContext().SelectedIndex, 1);
    ASSERT_NE(list->GetContext().CurrentShopSuitItem.Get(), nullptr);
    EXPECT_EQ(list->GetContext().CurrentShopSuitItem->Index(), 2) << "cell 1 shows place 2";
    const int refreshes = list->RefreshCount();
    list->UpdateSelection(1);
    // The counter tells a skipped refresh from one that redraws the same content, which the rows
    // themselves could not show.
    EXPECT_EQ(list->RefreshCount(), refreshes) << "the current selection refreshes nothing";
    list->UpdateSelection(3);
    EXPECT_EQ(list->RefreshCount(), refreshes + 1);
}

TEST_F(RankList, APageDotLightsExactlyWhenShown) {
    // Built by hand without a prefab, so the object to light has to be assigned to `enable` before
    // the first SetShow.
    platform::GameObject* dot = Scene().CreateObject("Dot");
    platform::GameObject* lit = Scene().CreateObject("On");
    lit->SetParent(dot);
    auto* widget = dot->AddComponent<ui::level::Match3StartGiftPageDotWidget>();
    widget->enable = lit;
    // Going on, off and on again covers both changes, and the first step does not depend on how
    // the object started.
    for (const bool show : {true, false, true}) {
        widget->SetShow(show);
        EXPECT_EQ(widget->Show(), show);
        EXPECT_EQ(lit->IsActiveSelf(), show);
    }
}

} // namespace
} // namespace orvel::test
