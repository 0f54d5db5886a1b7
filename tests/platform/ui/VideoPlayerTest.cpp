// The video player stand-in: its clip format, and a clip played by real time at 60 frames per second
// (preparation, stills by time, the loop point, pause, errors), set up in code and from a prefab.

#include "UITestSupport.h"

#include "platform/ui/media/VideoClip.h"
#include "platform/ui/media/VideoPlayer.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/prefab/Prefab.h"
#include "platform/ui/widgets/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvel::platform::ui::test {
namespace {

TEST(VideoClipTest, AClipHasALengthFramesOrACardAndALoopPointInside) {
    struct Case {
        const char* json;
        const char* error; // empty: reads
    };
    const Case cases[] = {
        {R"({"frames": ["A", "B"], "length": 2})", ""},
        {R"({"card": "C", "length": 1.5, "loopPoint": 1.5})", ""},
        {R"({"frames": ["A"], "length": 2, "loopPoint": 0.5})", ""},
        {R"({"frames": ["A"]})", "length"},
        {R"({"frames": ["A"], "length": 0})", "length"},
        {R"({"frames": ["A"], "length": -2})", "length"},
        {R"({"length": 2})", "\"frames\" or a \"card\""},
        {R"({"frames": [], "length": 2})", "\"frames\" or a \"card\""},
        {R"({"frames": ["A", 3], "length": 2})", "sprite keys"},
        {R"({"frames": ["A"], "length": 2, "loopPoint": 2.5})", "loopPoint"},
        {R"({"frames": ["A"], "length": 2, "loopPoint": 0})", "loopPoint"},
        {R"(["A"])", "object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        const VideoClipPtr clip = VideoClip::FromJson(nlohmann::json::parse(c.json), error);
        // The view compares the text; comparing the two pointers would not tell an empty string
        // from a filled one.
        if (std::string_view(c.error).empty()) {
            EXPECT_NE(clip, nullptr) << error;
        } else {
            EXPECT_EQ(clip, nullptr);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

TEST(VideoClipTest, FramesShareTheLengthEvenlyAndACardShowsThroughout) {
    std::string error;
    const VideoClipPtr frames =
        VideoClip::FromJson(nlohmann::json::parse(R"({"frames": ["A", "B", "C", "D"], "length": 2})"), error);
    const VideoClipPtr card = VideoClip::FromJson(nlohmann::json::parse(R"({"card": "K", "length": 2})"), error);
    ASSERT_NE(frames, nullptr);
    ASSERT_NE(card, nullptr);
    // Four stills over 2 seconds hold 0.5 seconds each: 0.49 is still A, 0.5 is already B, and 1.2
    // / 0.5 = 2.4 gives index 2, C. Times outside the clip are held at its ends: -1.0 shows the
    // first still, and 2.0, which would be index 4, shows the last.
    const std::pair<double, const char*> cases[] = {{-1.0, "A"}, {0.0, "A"},  {0.49, "A"}, {0.5, "B"},
                                                    {1.2, "C"},  {1.99, "D"}, {2.0, "D"},  {9.0, "D"}};
    for (const auto& [time, key] : cases) {
        EXPECT_EQ(frames->FrameKeyAt(time), key) << time;
        EXPECT_EQ(card->FrameKeyAt(time), "K") << time;
    }
}

class VideoPlayerTest : public orvel::test::UITest {
protected:
    // Builds a fresh canvas, image and player on each call, but all players of one test report
    // into the same m_events. The parse error is dropped here, so clip text that does not read
    // leaves the player with a null clip and shows up only when it is played.
    VideoPlayer* MakePlayer(const char* clipJson, bool looping = false) {
        GameObject* object = MakeRect(MakeCanvas(), "Screen", {192, 108});
        object->AddComponent<Image>();
        auto* player = object->AddComponent<VideoPlayer>();
        // Playback must start with the test's own Play, after the listeners below are in place;
        // otherwise early events could be missed.
        player->SetPlayOnAwake(false);
        player->SetLooping(looping);
        std::string error;
        player->SetClip(VideoClip::FromJson(nlohmann::json::parse(clipJson), error));
        player->Prepared().AddListener([this] { m_events.push_back("prepared"); });
        player->LoopPointReached().AddListener([this] { m_events.push_back("loop"); });
        player->ErrorReceived().AddListener(
            [this](const std::string& message) { m_events.push_back("error: " + message); });
        return player;
    }
    // Hands over the events and leaves the list empty, so each check sees only what happened since
    // the previous one.
    std::vector<std::string> TakeEvents() { return std::exchange(m_events, {}); }

    std::vector<std::string> m_events;
};

// One second of four stills, loop point at the end.
constexpr const char* kClip = R"({"frames": ["A", "B", "C", "D"], "length": 1})";

TEST_F(VideoPlayerTest, PreparingTakesAFrameThenTheStillsFollowTheClock) {
    VideoPlayer* player = MakePlayer(kClip);
    player->Play();
    // Play only asks for preparation. The prepared event waits for the next engine frame, so a
    // caller can still add listeners or change settings right after Play.
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_TRUE(TakeEvents().empty()) << "nothing from inside the call";
    m_engine.RunFrames(1);
    EXPECT_TRUE(player->IsPrepared());
    EXPECT_EQ(player->ShownKey(), "A");
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"prepared"});
    // The clock starts once prepared. Each still lasts 0.25 seconds, so 20 frames (0.33 s) fall in
    // B and 50 frames in total (0.83 s) fall in D, short of the loop point at 1 second.
    m_engine.RunFrames(20); // 1/3 s
    EXPECT_EQ(player->ShownKey(), "B");
    m_engine.RunFrames(30); // 5/6 s
    EXPECT_EQ(player->ShownKey(), "D");
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(VideoPlayerTest, TheLoopPointIsReportedOncePerPassAndOnlyALoopingPlayerGoesOn) {
    struct Case {
        bool looping;
        int passes;
        bool playing;
    };
    for (const Case& c : {Case{false, 1, false}, Case{true, 3, true}}) {
        SCOPED_TRACE(c.looping);
        VideoPlayer* player = MakePlayer(kClip, c.looping);
        player->Play();
        // One frame prepares, three passes take 60 frames each, and ten spare frames keep rounding
        // of the frame time from hiding the third loop point. They are too few to reach a fourth.
        m_engine.RunFrames(1 + 60 * 3 + 10);
        std::vector<std::string> expected{"prepared"};
        expected.insert(expected.end(), static_cast<size_t>(c.passes), "loop");
        EXPECT_EQ(TakeEvents(), expected);
        EXPECT_EQ(player->IsPlaying(), c.playing);
        if (!c.looping) {
            EXPECT_EQ(player->ShownKey(), "D") << "the last still stays";
            player->Play();
            // Five frames are at most 0.083 seconds, well inside the first still, so A proves that
            // the time went back to zero.
            m_engine.RunFrames(5);
            EXPECT_EQ(player->ShownKey(), "A") << "played again from the start";
            // The looping player of the next row writes to the same list, so this one is stopped
            // and its events are dropped first.
            player->Stop();
            TakeEvents();
        }
    }
}

TEST_F(VideoPlayerTest, PauseHoldsTheStillAndPlayGoesOnFromThere) {
    VideoPlayer* player = MakePlayer(kClip);
    player->Play();
    m_engine.RunFrames(1 + 20);
    player->Pause();
    const double held = player->Time();
    // Two seconds are twice the clip's length: a clock still running would have passed the loop
    // point.
    m_engine.RunFrames(120);
    EXPECT_TRUE(player->IsPaused());
    EXPECT_DOUBLE_EQ(player->Time(), held);
    EXPECT_EQ(player->ShownKey(), "B");
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"prepared"}) << "no loop point while paused";
    player->Play();
    // The clip resumes at about 0.33 seconds, so 60 more frames carry it past the end once. The
    // list holds no second "prepared", because going on from a pause does not prepare again.
    m_engine.RunFrames(60);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"loop"});
}

TEST_F(VideoPlayerTest, AClipThatCannotBeHadIsAnErrorWhenPlayedWithItsReason) {
    VideoPlayer* none = MakePlayer(kClip);
    none->SetClip(nullptr);
    none->Play();
    m_engine.RunFrames(2);
    // Over two frames the failure is reported once, and no "prepared" comes with it.
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"error: the video player has no clip"});
    EXPECT_FALSE(none->IsPrepared());

    const PrefabResult built = PrefabBuilder::Instantiate(
        "UI/Video", R"({"components": [{"type": "Image"}, {"type": "VideoPlayer", "clip": "Video/Missing"}]})",
        MakeCanvas("Other"));
    ASSERT_NE(built.root, nullptr);
    // Both list entries are evaluated before the first pass, so the copy is taken from a player
    // that has not been played yet. It must still know which clip key could not be loaded and name
    // it in its own error.
    for (GameObject* object : {built.root, Instantiate(*built.root, built.root->GetParent())}) {
        auto* player = object->GetComponent<VideoPlayer>();
        ASSERT_NE(player, nullptr);
        std::string reason;
        player->ErrorReceived().AddListener([&](const std::string& message) { reason = message; });
        player->Play();
        m_engine.RunFrames(2);
        EXPECT_NE(reason.find("Video/Missing"), std::string::npos) << reason;
        EXPECT_FALSE(player->IsPlaying());
    }
}

} // namespace
} // namespace orvel::platform::ui::test
