// The avatar loader over a recording avatar cache: one user's picture at a time, the player's own look, and
// user ids from outside reaching the cache only in the form the server gives them.

#include "SharedWidgetTest.h"

#include "PBCommon.pb.h"
#include "PBUser.pb.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/widgets/Image.h"
#include "ui/framework/loaders/AvatarLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

using Texture = std::shared_ptr<const platform::render::Texture2D>;

// A cache that loads nothing: it notes requests and listeners, and pictures arrive when a test
// calls Ready.
class RecordingAvatars : public ui::IAvatarCache {
public:
    uint64_t Subscribe(std::string_view userId, bool thumbnail, Listener listener) override {
        // Ids start at 1 and are not reused, so a listener that was removed cannot be confused
        // with a later one.
        listeners[++last] = {std::string(userId), thumbnail, std::move(listener)};
        return last;
    }
    void Unsubscribe(std::string_view userId, bool, uint64_t subscription) override {
        // Removes a listener when both its id and its user match. Unsubscribing under the wrong
        // user leaves the entry in place, where the tests that look at the listeners see it.
        if (auto it = listeners.find(subscription); it != listeners.end() && it->second.user == userId) {
            listeners.erase(it);
        }
    }
    void RequestAvatar(std::string_view userId, std::string_view avatarData, bool thumbnail) override {
        // One string per request, as user:look, with :small added for a thumbnail. A test can then
        // compare user, look, size and order in one go.
        requests.push_back(std::string(userId) + ":" + std::string(avatarData) + (thumbnail ? ":small" : ""));
    }
    // The user's picture became ready.
    void Ready(std::string_view userId, Texture picture) {
        // The listeners are called while the map is being walked, so a listener must not remove
        // its own entry from inside the call.
        for (auto& [id, entry] : listeners) {
            if (entry.user == userId) {
                entry.listener(picture);
            }
        }
    }

    struct Entry {
        std::string user;
        bool thumbnail = false;
        Listener listener;
    };
    std::map<uint64_t, Entry> listeners;
    std::vector<std::string> requests;
    uint64_t last = 0;
};

class AvatarLoaderTest : public SharedWidgetTest {
protected:
    AvatarLoaderTest() {
        ui::UIServices::SetAvatarCache(&m_avatars);
        m_player->Data()->set_user_id("QT1001");
        // The player gets two different looks, this one and the one refreshed below, so a request
        // shows which of them the loader used.
        m_player->Data()->set_avatar_data("110000,150009");
        pb::UserDB user;
        user.mutable_base()->set_avatar("110001,150002");
        m_player->RefreshUserDB(user);
        platform::GameObject* object = MakeRect(m_canvas, "Avatar", {100, 100});
        m_image = object->AddComponent<platform::ui::RawImage>();
        m_loader = object->AddComponent<ui::AvatarLoader>();
    }
    // The services hold a plain pointer to m_avatars, which is destroyed with this fixture, so the
    // pointer is cleared first.
    ~AvatarLoaderTest() override { ui::UIServices::SetAvatarCache(nullptr); }

    // Pictures are told apart by their width, so each test gives every picture its own size.
    static Texture Picture(int size) { return std::make_shared<platform::render::Texture2D>(size, size, false); }
    static pb::PackRankData Entry(const std::string& userId, const std::string& look) {
        pb::PackRankData entry;
        entry.mutable_base()->set_userid(userId);
        entry.set_otherdata(look);
        return entry;
    }

    RecordingAvatars m_avatars;
    platform::ui::RawImage* m_image = nullptr;
    ui::AvatarLoader* m_loader = nullptr;
};

TEST_F(AvatarLoaderTest, ItListensToOneUserAtATime) {
    // Set before Load, which passes it on with the request; the :small at the end of the expected
    // string comes from it.
    m_loader->thumbnail = true;
    m_loader->Load(Entry("QT2002", "110005"));
    EXPECT_EQ(m_avatars.requests, std::vector<std::string>{"QT2002:110005:small"});
    m_avatars.Ready("QT2002", Picture(4));
    ASSERT_NE(m_image->GetTextureObject(), nullptr);
    EXPECT_EQ(m_image->GetTextureObject()->Width(), 4);

    // Reused for another user: the first user's later pictures no longer reach it.
    m_loader->Load(Entry("QT3003", ""));
    EXPECT_EQ(m_avatars.listeners.size(), 1u);
    // The width stays 4 for two reasons: the old user's new picture is not delivered, and the
    // earlier picture stays until the new user's own arrives.
    m_avatars.Ready("QT2002", Picture(8));
    EXPECT_EQ(m_image->GetTextureObject()->Width(), 4);
    m_avatars.Ready("QT3003", Picture(6));
    EXPECT_EQ(m_image->GetTextureObject()->Width(), 6);

    platform::Destroy(m_loader->GetGameObject());
    m_engine.RunFrame();
    EXPECT_TRUE(m_avatars.listeners.empty()) << "destroyed: listening ended";
}

TEST_F(AvatarLoaderTest, ThePlayersOwnEntriesShowTheirCurrentLook) {
    // Three ways in, by rank entry, by player and by id with a look. For the player's own id the
    // look passed in is replaced by the refreshed one, so all three requests come out the same.
    m_loader->Load(Entry("QT1001", "stored-in-the-rank-list"));
    m_loader->Load(*m_player);
    m_loader->Load("QT1001", "old look");
    EXPECT_EQ(m_avatars.requests,
              (std::vector<std::string>{"QT1001:110001,150002", "QT1001:110001,150002", "QT1001:110001,150002"}));
}

TEST_F(AvatarLoaderTest, UserIdsOfAnotherFormNeverReachTheCache) {
    // Path parts, blanks, control characters and an id one character too long. The explicit length
    // of 4 keeps the zero byte inside the string; without it the text would end after "QT".
    const std::string cases[] = {"../../saves/player",    "QT1/../x",           "/etc/passwd", "QT 1001", "QT1001\n",
                                 std::string("QT\0x", 4), std::string(65, 'a'), "C:\\avatars"};
    // A valid user with a picture comes first, so the first refused id has a listener and a
    // texture to clear.
    m_loader->Load(Entry("QT2002", ""));
    m_avatars.Ready("QT2002", Picture(4));
    for (const std::string& id : cases) {
        SCOPED_TRACE(id);
        // A new capture for each id, so the count of 1 below belongs to this load alone.
        platform::log::Capture capture;
        m_avatars.requests.clear();
        m_loader->Load(Entry(id, "110000"));
        EXPECT_TRUE(m_avatars.requests.empty());
        EXPECT_TRUE(m_avatars.listeners.empty()) << "the earlier user is not listened to either";
        EXPECT_EQ(m_image->GetTextureObject(), nullptr) << "no picture";
        EXPECT_EQ(m_loader->UserId(), "");
        EXPECT_EQ(capture.Count("[AvatarLoader] refused user id"), 1u);
    }
    for (const char* id : {"QT1001", "123456789", "bot_7-a"}) {
        EXPECT_TRUE(ui::AvatarLoader::IsValidUserId(id)) << id;
    }
    // 64 characters is the longest id accepted; the 65 in the list above is the first length
    // refused.
    EXPECT_TRUE(ui::AvatarLoader::IsValidUserId(std::string(64, 'a')));
}

} // namespace
} // namespace orvel::test
