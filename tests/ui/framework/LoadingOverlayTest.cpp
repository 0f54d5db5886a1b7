// The waiting indicator over a fake request layer, and the loading cover's close callback.

#include "PanelTestSupport.h"

#include "platform/core/GameObject.h"
#include "ui/framework/loading/NetworkLoading.h"
#include "ui/framework/loading/NetworkLoadingHiddenUI.h"
#include "ui/framework/loading/UIKxLoading.h"

#include <gtest/gtest.h>

#include <map>

namespace orvel::test {
namespace {

using ui::NetworkLoading;
using ui::UIKxLoading;
using EStateType = ui::UIStateMachineBehaviour::EStateType;

// Announce calls the stored handlers directly, so their effect can be checked at once, without
// running a frame.
class FakeLoadingRequests : public ui::IRequestLayer {
public:
    uint64_t RegisterLoading(std::vector<std::string> urls, LoadingHandler handler) override {
        // The id is raised before use, so the first registration gets 1 and 0 is never handed out.
        handlers[++last] = {std::move(urls), std::move(handler)};
        return last;
    }
    void UnregisterLoading(uint64_t id) override { handlers.erase(id); }
    // The request layer reports a start or an end to every watcher of the address.
    void Announce(const std::string& url, bool running) {
        // Handlers run while the map is being walked. A handler must not unregister its own id
        // from inside the call, because erasing the visited entry would invalidate the iterator.
        for (auto& [id, entry] : handlers) {
            if (std::find(entry.first.begin(), entry.first.end(), url) != entry.first.end()) {
                entry.second(url, running);
            }
        }
    }
    std::map<uint64_t, std::pair<std::vector<std::string>, LoadingHandler>> handlers;
    uint64_t last = 0;
};

class LoadingOverlayTest : public PanelTest {
protected:
    // The fake is installed before Watch, which registers with it. The component sits on the
    // screen and not on the spinner, so hiding the spinner leaves the component itself active.
    LoadingOverlayTest() {
        NetworkLoading::Install({.requests = &m_requests, .openOffline = [this] { ++m_offlineAsks; }});
        platform::GameObject* screen = m_canvas->CreateChild("Screen");
        m_spinner = screen->CreateChild("Spinner");
        m_spinner->SetActive(false);
        m_loading = screen->AddComponent<NetworkLoading>();
        m_loading->indicator = m_spinner;
        m_loading->Watch({"brindle/entergame", "brindle/updateuser"});
    }
    // The canvases belong to the base fixture and outlive this class's members. The installed
    // pointer to m_requests and the callback that captures this are therefore replaced before
    // those members are destroyed.
    ~LoadingOverlayTest() override { NetworkLoading::Install({}); }

    FakeLoadingRequests m_requests;
    int m_offlineAsks = 0;
    platform::GameObject* m_spinner = nullptr;
    NetworkLoading* m_loading = nullptr;
};

TEST_F(LoadingOverlayTest, TheIndicatorShowsUntilEveryWatchedRequestHasEnded) {
    m_requests.Announce("brindle/entergame", true);
    m_requests.Announce("brindle/updateuser", true);
    // This address is not watched and is never ended below, so the spinner could not go off at the
    // end if it were counted.
    m_requests.Announce("brindle/other", true);
    EXPECT_TRUE(m_spinner->IsActiveSelf());
    m_requests.Announce("brindle/entergame", false);
    EXPECT_TRUE(m_spinner->IsActiveSelf()) << "one still runs";
    m_requests.Announce("brindle/updateuser", false);
    EXPECT_FALSE(m_spinner->IsActiveSelf());
    // 400 frames are about 6.7 s at 60 a second, well past the 5 s limit.
    Settle(400);
    EXPECT_EQ(m_offlineAsks, 0) << "nothing runs: no count-down";
}

TEST_F(LoadingOverlayTest, TheCountDownRunsOncePerFrameHoweverManyRequestsRun) {
    struct Case {
        int running;
    };
    // Both passes share one component, so the second also shows that the count-down starts afresh.
    // If each running request advanced the count, two requests would reach the limit after 150
    // frames, and the check at 290 would fail.
    for (const Case c : {Case{1}, Case{2}}) {
        SCOPED_TRACE(c.running);
        m_offlineAsks = 0;
        m_requests.Announce("brindle/entergame", true);
        if (c.running == 2) {
            m_requests.Announce("brindle/updateuser", true);
        }
        Settle(290); // 4.83 s
        EXPECT_EQ(m_offlineAsks, 0) << "the limit is 5 s of real time";
        // That makes 310 frames, or 5.17 s.
        Settle(20);
        EXPECT_GT(m_offlineAsks, 0) << "asked once the limit has passed";
        // With one request running, the second address gets an end without a start, and the asking
        // must stop all the same.
        m_requests.Announce("brindle/entergame", false);
        m_requests.Announce("brindle/updateuser", false);
        const int asked = m_offlineAsks;
        Settle(10);
        EXPECT_EQ(m_offlineAsks, asked) << "no asking once the requests ended";
    }
}

TEST_F(LoadingOverlayTest, UnregistersWhenDestroyed) {
    // Both watched addresses share a single registration.
    ASSERT_EQ(m_requests.handlers.size(), 1u);
    platform::Destroy(m_loading->GetGameObject());
    // The frames let the destruction finish before the map is checked.
    Settle(2);
    EXPECT_TRUE(m_requests.handlers.empty());
}

TEST_F(LoadingOverlayTest, TheCoverRunsItsCloseCallbackOnce) {
    // Without an animator: at once.
    auto* plain = m_canvas->CreateChild("Plain")->AddComponent<UIKxLoading>();
    int closes = 0;
    plain->Close([&] { ++closes; });
    EXPECT_EQ(closes, 1);

    // With one: when the close state ends, once however often it ends.
    platform::GameObject* animated = m_canvas->CreateChild("Animated");
    // The animator gets no controller, so the test reports the state ends by hand.
    animated->AddComponent<platform::ui::Animator>();
    auto* cover = animated->AddComponent<UIKxLoading>();
    closes = 0;
    cover->Close([&] { ++closes; });
    EXPECT_EQ(closes, 0);
    cover->OnAnimationEnd(EStateType::Open);
    EXPECT_EQ(closes, 0);
    cover->OnAnimationEnd(EStateType::Close);
    // The second end must find the callback already used up.
    cover->OnAnimationEnd(EStateType::Close);
    EXPECT_EQ(closes, 1);
}

// The indicator waits for the last running request, while this part returns at the first end, even
// though another request is still running.
TEST_F(LoadingOverlayTest, AHiddenPartComesBackAsSoonAsAWatchedRequestEnds) {
    platform::GameObject* part = m_canvas->CreateChild("LikeButton");
    auto* hidden = part->AddComponent<ui::NetworkLoadingHiddenUI>();
    hidden->Watch({"brindle/user/praise", "brindle/updateuser"});
    m_requests.Announce("brindle/user/praise", true);
    EXPECT_FALSE(part->IsActiveSelf()) << "hidden while its request runs";
    m_requests.Announce("brindle/updateuser", true);
    m_requests.Announce("brindle/updateuser", false);
    EXPECT_TRUE(part->IsActiveSelf()) << "back when one watched request ended";
    m_requests.Announce("brindle/user/praise", false);
    // A new start after an end does not hide the part again.
    m_requests.Announce("brindle/user/praise", true);
    EXPECT_TRUE(part->IsActiveSelf()) << "another one finished since";
}

} // namespace
} // namespace orvel::test
