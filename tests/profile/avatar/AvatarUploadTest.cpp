// The player's look on the game server through the avatar composition: the worn look sent when the player
// renames, the glam room's saved outfit made the head (battle look first, then the head, each step stored
// only once the server confirmed it), and the glam room's seams while the composition lives.

#include "profile/avatar/AvatarComposition.h"

#include "meta/rooms/glam/GlamRoomServices.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Texture2D.h"
#include "player/PlayerData.h"
#include "player/PlayerFixture.h"
#include "schema/protocol/UserRules.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxPlayer.pb.h"
#include "PBUser.pb.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

namespace orvel::profile::avatar {
namespace {

using platform::render::Texture2D;

// The look as text, its item ids joined by commas. The fixture parses it into the player's makeup
// items, and the tests compare what is drawn or sent with this same text, so the ids and their
// order must survive the way there and back.
constexpr std::string_view kWorn = "110003,150001,160002";

// How the server answers one operation: a transport error, or a reply with a code.
struct Answer {
    // Takes precedence over the code: with it set, AnswerWith makes no reply and the code is not
    // read.
    bool transportError = false;
    // A default Answer, with code 0, is the one the tests expect to count as confirmed; 2 and 3
    // are used as refusals.
    int32_t code = 0;
};

// Records what the composition asks for (heads to draw, server calls, tips) as plain strings and
// answers the server calls at once from pve and head. A test sets the answers first, triggers the
// action, runs frames where the work is spread over them, then compares the records.
class AvatarUpload : public ::testing::Test {
protected:
    AvatarUpload()
        : m_avatars({.host = m_engine.GetScene().CreateObject("AvatarDownloadManager"),
                     .dataFolder = m_players.folder.Path(),
                     .renderHead =
                         [this](std::string_view look) {
                             // The text is copied, as the view need not outlive the call.
                             renders.emplace_back(look);
                             return std::make_shared<Texture2D>(480, 400, false);
                         },
                     .server = {.setAvatar =
                                    [this](std::string md5, std::string avatar, std::string live,
                                           HeadServer::Error onError, HeadServer::Reply onReply) {
                                        // The quotes keep empty arguments visible: a rename gives
                                        // "head '' '110003,150001,160002' ''".
                                        sent.push_back(fmt::format("head '{}' '{}' '{}'", md5, avatar, live));
                                        // The answer is read when the call comes, so a test can
                                        // change it between two actions.
                                        return AnswerWith(head, onError, onReply);
                                    },
                                .setPveAvatar =
                                    [this](std::string md5, std::string special, HeadServer::Error onError,
                                           HeadServer::Reply onReply) {
                                        sent.push_back(fmt::format("battle '{}' '{}'", md5, special));
                                        return AnswerWith(pve, onError, onReply);
                                    },
                                .isReachable = [this] { return reachable; },
                                .showTip = [this](std::string_view key) { tips.emplace_back(key); }}}) {
        player::test::PlayerFixture& f = m_players;
        // Made in the body because its services are the fixture's own wrapped by m_avatars; that
        // wrapping is how a rename reaches the server lambdas above.
        m_player = std::make_unique<player::PlayerData>(
            player::PlayerDataContext{.store = f.store,
                                      .configs = *f.configs,
                                      .clock = f.clock,
                                      .prefs = *f.prefs,
                                      .services = m_avatars.WithAvatarUpload(f.AllServices())});
        f.store.player = m_player.get();
        m_player->Load();
        m_player->Data()->set_user_id("QT1001");
        // Whatever the load put there is dropped, so that the worn look is exactly kWorn.
        m_player->Data()->clear_playermakeupitems();
        for (const int32_t item : schema::protocol::ParseLookText(kWorn)) {
            m_player->Data()->add_playermakeupitems(item);
        }
        ui::UIServices::SetPlayer(m_player.get());
        // Saves made while setting up do not count; tests compare this number from zero.
        f.store.saves = 0;
    }
    // The body runs before the members are destroyed: the global player pointer is reset while
    // m_player still exists, and the scene is cleared while the composition and the records its
    // lambdas write to are alive.
    ~AvatarUpload() override {
        ui::UIServices::SetPlayer(nullptr);
        m_engine.GetScene().Clear();
    }

    // Calls the handler before returning an already finished task. The task's result tells whether
    // a reply arrived, not whether it was accepted: code 3 goes to onReply and still yields true,
    // while a transport error goes to onError and yields false. Either handler may be empty.
    static platform::Task<bool> AnswerWith(const Answer& answer, const HeadServer::Error& onError,
                                           const HeadServer::Reply& onReply) {
        if (answer.transportError) {
            if (onError) {
                onError("timed out");
            }
            return platform::Task<bool>::FromResult(false);
        }
        ::pb::SetUserHeadUrlReply reply;
        reply.mutable_commonreply()->set_code(answer.code);
        if (onReply) {
            onReply(reply);
        }
        return platform::Task<bool>::FromResult(true);
    }

    // The order of these members matters: m_avatars takes its host from m_engine and its folder
    // from m_players, and its lambdas use the records and answers declared before it. m_player
    // comes last, so it is destroyed before the composition whose services it holds.
    platform::Engine m_engine;
    player::test::PlayerFixture m_players;
    std::vector<std::string> renders;
    std::vector<std::string> sent;
    std::vector<std::string> tips;
    bool reachable = true;
    Answer pve;
    Answer head;
    AvatarComposition m_avatars;
    std::unique_ptr<player::PlayerData> m_player;
};

// Before a head of hers was saved, her own picture (the battles' and the ranks') is the look she wears; another
// player without a look shows the default outfit.
TEST_F(AvatarUpload, HerPictureWithoutASavedHeadIsTheLookSheWears) {
    m_avatars.Manager()->RequestAvatar(*m_player, true, {});
    m_engine.RunFrames(1); // the head is drawn in the frame after the request
    EXPECT_EQ(renders, std::vector<std::string>{std::string(kWorn)});
    // An empty look under another id, so nothing of the player's own outfit can be picked up.
    m_avatars.Manager()->RequestAvatar("QT2002", "", true, {});
    m_engine.RunFrames(2); // the first head kept, then this one drawn
    ASSERT_EQ(renders.size(), 2u);
    EXPECT_EQ(renders.back(), AvatarDownloadManager::DefaultAvatar);
}

TEST_F(AvatarUpload, RenamingSendsTheWornLookWithoutDigestOrLiveLook) {
    m_player->SetUserName("Zoe");
    // Compared without running a frame: the call goes out within SetUserName, and no battle look
    // goes with it.
    EXPECT_EQ(sent, std::vector<std::string>{fmt::format("head '' '{}' ''", kWorn)});
    EXPECT_TRUE(tips.empty()) << "its answer is of no use";
}

TEST_F(AvatarUpload, ASavedOutfitBecomesTheHeadStepByStepAsTheServerConfirms) {
    // Made from the same text the server gets, so one digest serves for both calls and for the
    // stored head fields.
    const std::string md5 = schema::protocol::HeadDigest(kWorn);
    const std::string battle = fmt::format("battle '{}' '{}'", md5, kWorn);
    const std::string headSent = fmt::format("head '{}' '{}' ''", md5, kWorn);
    struct Case {
        const char* name;
        bool reachable;
        Answer pve;
        Answer head;
        std::vector<std::string> sent;
        bool battleStored;
        bool headStored;
        const char* tip;
    };
    // An empty Answer confirms. The cases stop one step later each time: nothing sent without
    // network, the battle look alone when it is lost or refused, both calls once it is confirmed.
    const Case cases[] = {
        {"no network", false, {}, {}, {}, false, false, "pve_save_makeup_fail"},
        {"the battle look is lost on the way",
         true,
         {.transportError = true},
         {},
         {battle},
         false,
         false,
         "pve_save_makeup_fail"},
        {"the battle look is refused", true, {.code = 3}, {}, {battle}, false, false, "pve_save_makeup_fail"},
        {"the head is refused", true, {}, {.code = 2}, {battle, headSent}, true, false, "pve_save_makeup_fail"},
        {"both confirmed", true, {}, {}, {battle, headSent}, true, true, "pve_save_makeup_success"},
    };
    int thumbnails = 0;
    // Subscribed once for all cases, so the counter is reset in the loop.
    AvatarDownloadManager::Instance()->Subscribe("QT1001", true, [&thumbnails](Picture) { ++thumbnails; }, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reachable = c.reachable;
        pve = c.pve;
        head = c.head;
        sent.clear();
        tips.clear();
        thumbnails = 0;
        m_players.store.saves = 0;
        // A known old value in the four fields shows which step was stored; without the reset, a
        // case would see what an earlier one left.
        m_player->Data()->set_avatar_special("old");
        m_player->Data()->set_avatar_data("old");
        m_player->MutableUserDB().mutable_base()->set_headurl("old");
        m_player->MutableUserDB().mutable_base()->set_headurlsdk("old");

        (void)AvatarDownloadManager::Instance()->SetAvatar(*m_player, true, false);
        m_engine.RunFrames(2);

        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(tips, std::vector<std::string>{c.tip});
        // Depends on the network alone, not on the answer: with the battle look refused, the rows
        // still get a picture while the stored fields stay "old".
        EXPECT_EQ(thumbnails > 0, c.reachable) << "the player's thumbnail rows get the new look at once";
        EXPECT_EQ(m_player->Data()->avatar_special(), c.battleStored ? kWorn : "old");
        EXPECT_EQ(m_player->Data()->avatar_data(), c.battleStored ? kWorn : "old");
        const ::pb::UserBaseDB& base = m_player->UserDB().base();
        EXPECT_EQ(base.headurl(), c.headStored ? md5 : "old");
        EXPECT_EQ(base.headurlsdk(), c.headStored ? md5 : "old") << "the digest the server got";
        // With the head refused and with both confirmed the count is 1 alike.
        EXPECT_EQ(m_players.store.saves, c.battleStored ? 1 : 0) << "one save for the whole step";
    }
}

TEST_F(AvatarUpload, TheGlamRoomsSeamsLiveWithTheComposition) {
    const meta::rooms::glam::GlamRoomServices& room = meta::rooms::glam::GlamRoomServices::Current();
    // An empty seam must end the test here, since calling it below would throw.
    ASSERT_TRUE(room.setAvatar);
    ASSERT_TRUE(room.customSuitAvatar);
    room.setAvatar();
    m_engine.RunFrames(2);
    EXPECT_EQ(sent.size(), 2u) << "the battle look, then the head";

    // The player's own custom suits: an index outside the save's list draws nothing.
    auto* suit = m_player->Data()->add_customizesuits();
    suit->add_item(110003);
    int pictures = 0;
    // Counts a real picture only, while the two calls after it count any callback, even one with a
    // null picture. The expected 1 therefore means index 0 was drawn and 5 and -1 were not
    // answered.
    room.customSuitAvatar(0, [&pictures](auto picture) { pictures += picture != nullptr ? 1 : 0; });
    room.customSuitAvatar(5, [&pictures](auto) { ++pictures; });
    room.customSuitAvatar(-1, [&pictures](auto) { ++pictures; });
    // The limit of 100 frames ends the test even if a head stays pending.
    for (int frame = 0; frame < 100 && m_avatars.Manager()->HeadsPending(); ++frame) {
        m_engine.RunFrames(1); // the heads asked are drawn and kept over the next frames
    }
    EXPECT_EQ(pictures, 1);
}

TEST(AvatarUploadSeams, AGoneCompositionLeavesTheGlamRoomOnItsFallback) {
    platform::Engine engine;
    {
        // The inner scope ends the composition while the engine lives on, so the seams can be
        // looked up again afterwards.
        AvatarComposition avatars({.host = engine.GetScene().CreateObject("AvatarDownloadManager")});
        EXPECT_TRUE(meta::rooms::glam::GlamRoomServices::Current().setAvatar);
    }
    EXPECT_FALSE(meta::rooms::glam::GlamRoomServices::Current().setAvatar);
    EXPECT_FALSE(meta::rooms::glam::GlamRoomServices::Current().customSuitAvatar)
        << "the capture rig draws custom suits again";
    engine.GetScene().Clear();
}

} // namespace
} // namespace orvel::profile::avatar
