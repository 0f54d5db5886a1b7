// The game's interactive plot steps from its built content with the English strings: the lamp choice
// (with its stored picture), the camera drop, the video step with its music cues and subtitles, and the
// sample plots 1004 and 2001 played through the plot manager. Regenerate the picture after an intended
// change:
//   ORVEL_UPDATE_GOLDEN=1 ctest -R GamePlotContent

#include "meta/main_screen/MainScreenTypes.h"
#include "meta/story/gameplot/AnimationSubtitle.h"
#include "meta/story/gameplot/UIKxGamePlot.h"
#include "meta/story/gameplot/UIKxVideo.h"
#include "meta/story/gameplot/UITransitionPlot.h"
#include "meta/story/plot/PlotContentTest.h"
#include "meta/story/plot/PlotPanelServices.h"
#include "meta/story/plot/PlotPresenter.h"
#include "meta/story/plot/PlotTypes.h"
#include "meta/story/tasks/PlotManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/ui/media/VideoPlayer.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "shell/sound/SoundSystem.h"
#include "support/GoldenImage.h"
#include "ui/framework/ContentPanelTest.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/seams/UIServices.h"

#include <gtest/gtest.h>

#include <any>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace orvel::meta::story::plot::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using gameplot::UIKxGamePlot;
using gameplot::UIKxVideo;
using platform::GameObject;

// Plays the interactive steps of the built content: a choice by button, a drag, a video with sound
// cues and subtitles, and the covers between steps. The first tests take a step from the config
// table, open its panel themselves and release it where they repeat the open; the last two let the
// plot manager open, advance and release the panels. A panel reports its end through its task,
// then its result and its skip flag tell how it ended. Sounds are read from a recording backend
// installed for the length of a test case.
constexpr const char* kChoice = "ui_plot_choice";
constexpr const char* kCamera = "ui_plot_camera";
constexpr const char* kVideo = "UI_Video";
constexpr const char* kPhoto = "ui_plot_camera_2_6_1";

// Finds real steps in the config table and opens their panels directly, without the plot manager.
// The pointers it returns lead into the table held by the config manager, so they need no storage
// here.
class GamePlotContentTest : public PlotContentTest {
protected:
    // The content's game step of plot `id` whose panel is `ui`.
    const cfg::PBKxPlot* ContentStep(int32_t id, std::string_view ui) {
        const cfg::PBKxPlots* plots = m_configs->Get<cfg::PBKxPlots>();
        EXPECT_NE(plots, nullptr);
        // The first match in table order wins. Both id and panel name are compared, because one
        // plot can have steps on several panels, as 2001 has with the camera and the video.
        for (const cfg::PBKxPlot& step : plots->plots()) {
            if (step.id() == id && step.ui() == ui) {
                return &step;
            }
        }
        ADD_FAILURE() << "no step " << ui << " in plot " << id;
        return nullptr;
    }
    // Game step panels expect an OpenParam in the any, unlike the comic and tips panels, which
    // take the bare step pointer.
    template <class Panel = UIKxGamePlot> Panel* OpenStep(const char* name, const cfg::PBKxPlot* step) {
        EXPECT_TRUE(
            m_manager->Open(name, std::any(UIKxGamePlot::OpenParam{.PlotData = step, .PlotIndex = 2})).IsValid());
        m_engine.RunFrames(3);
        auto* panel = m_manager->Get<Panel>(name);
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    void Tap(const std::string& path) {
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and fails at its own next check.
        ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/" + path));
        m_engine.RunFrames(2);
    }
    static bool Active(UIKxGamePlot* panel, std::string_view path) {
        GameObject* object = panel->GetGameObject()->Find(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
};

// Records the sound events posted while it lives.
class PostedSounds {
public:
    explicit PostedSounds(GamePlotContentTest&, platform::assets::AssetCatalog& catalog, platform::Scene& scene)
        : m_audio(MakeBackend()) {
        // The sound system gets a pointer to this object's engine, so the destructor shuts it down
        // first, before the members are destroyed.
        shell::SoundSystem::Init({.audio = &m_audio, .catalog = &catalog, .scene = &scene});
    }
    ~PostedSounds() { shell::SoundSystem::Shutdown(); }
    std::vector<std::string> Take() {
        std::vector<std::string> names;
        for (const platform::audio::AudioCall& call : m_calls->Calls()) {
            if (call.kind == platform::audio::AudioCall::Kind::Post) {
                names.push_back(call.name);
            }
        }
        m_calls->ClearCalls();
        return names;
    }

private:
    std::unique_ptr<platform::audio::NullAudioBackend> MakeBackend() {
        auto backend = std::make_unique<platform::audio::NullAudioBackend>();
        m_calls = backend.get();
        return backend;
    }
    // Must stay declared before m_audio. Members are initialised in this order, and building
    // m_audio calls MakeBackend, which sets this pointer; declared after it, the null initialiser
    // would run later and wipe the pointer out.
    platform::audio::NullAudioBackend* m_calls = nullptr;
    platform::audio::AudioEngine m_audio;
};

TEST_F(GamePlotContentTest, TheLampChoice) {
    UIKxGamePlot* panel = OpenStep(kChoice, ContentStep(1004, kChoice));
    ASSERT_NE(panel, nullptr);
    m_engine.RunFrames(5);
    // The card has to be visible before the picture is taken, so a panel that failed to show it
    // stops here and not in an image comparison.
    ASSERT_TRUE(Active(panel, "Card"));
    orvel::test::ExpectMatchesGolden(Shoot(), Golden(kChoice), kChoice);
}

TEST_F(GamePlotContentTest, EachLampButtonShowsItsLampAndGoesOnTheSkipButtonSkips) {
    struct Case {
        const char* button;
        const char* shown; // empty: none
        bool skip;
    };
    const Case cases[] = {
        {"Card/Options/Warm", "Chosen/Warm", false},
        {"Card/Options/Cool", "Chosen/Cool", false},
        {"SkipButton", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        UIKxGamePlot* panel = OpenStep(kChoice, ContentStep(1004, kChoice));
        ASSERT_NE(panel, nullptr);
        // The ref reads null once the panel is destroyed, so it can be used after the close where
        // the raw pointer could not. The task is fetched before the tap for the same reason.
        platform::ObjectRef<UIKxGamePlot> ref(panel);
        platform::Task<void> closed = panel->Task();
        Tap(std::string(kChoice) + "/" + c.button);
        if (*c.shown != '\0') {
            EXPECT_TRUE(Active(panel, c.shown));
            EXPECT_FALSE(Active(panel, "Card"));
            EXPECT_FALSE(closed.IsCompleted()) << "the chosen lamp stays up a moment";
        }
        // 90 frames are 1.5 s at 60 frames a second, enough for the chosen lamp's moment on screen
        // and the closing.
        m_engine.RunFrames(90);
        ASSERT_TRUE(closed.IsCompleted());
        ASSERT_NE(ref.Get(), nullptr);
        // The result is true for a lamp and for the skip alike; only the skip flag tells them
        // apart. The closed panel stays alive for reading until it is released, which also clears
        // the way for the next case.
        EXPECT_TRUE(ref.Get()->Result());
        EXPECT_EQ(ref.Get()->IsNeedSkip(), c.skip);
        ref.Get()->Release();
        m_engine.RunFrames(2);
    }
}

TEST_F(GamePlotContentTest, TheCameraDroppedIntoTheFrameFlashesAndGoesOn) {
    UIKxGamePlot* panel = OpenStep(kCamera, ContentStep(2001, kCamera));
    ASSERT_NE(panel, nullptr);
    platform::Task<void> closed = panel->Task();
    GameObject* camera = panel->GetGameObject()->Find("Stage/Camera");
    GameObject* frame = panel->GetGameObject()->Find("Stage");
    ASSERT_NE(camera, nullptr);
    const auto from = platform::ui::TestInput::ScreenCenterOf(*camera);
    const auto to = platform::ui::TestInput::ScreenCenterOf(*frame);
    ASSERT_TRUE(from && to);
    // Dropped 200 to the side of the frame's centre, the camera must not trigger the flash. It
    // returns to its place, so the second drag can start from the same point.
    m_ui.GetTestInput().Drag(*from, {to->x + 200, to->y}, 8); // beside the frame: back it goes
    m_engine.RunFrames(3);
    EXPECT_FALSE(Active(panel, "Flash"));
    m_ui.GetTestInput().Drag(*from, *to, 8);
    m_engine.RunFrames(3);
    EXPECT_TRUE(Active(panel, "Flash"));
    EXPECT_FALSE(Active(panel, "Hint"));
    m_engine.RunFrames(60);
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(panel->Result());
}

// Skip only between the end of the clip's preparation and the close; "BGM_PV_End" then "BGM_Scene" once
// per close, whichever way it closes.
TEST_F(GamePlotContentTest, TheVideoClosesBySkipEndOrErrorWithItsCuesOnce) {
    enum class Way { Skip, End, Error };
    for (Way way : {Way::Skip, Way::End, Way::Error}) {
        SCOPED_TRACE(static_cast<int>(way));
        PostedSounds sounds(*this, m_catalog, Scene());
        // Clears whatever starting the sound system posted, so the first reading below holds the
        // video's cues only.
        sounds.Take();
        ASSERT_TRUE(m_manager->Open(kVideo, std::any(UIKxGamePlot::OpenParam{.PlotData = ContentStep(2001, kVideo)}))
                        .IsValid());
        m_engine.RunFrames(1);
        UIKxVideo* video = m_manager->Get<UIKxVideo>(kVideo);
        ASSERT_NE(video, nullptr);
        platform::Task<void> closed = video->Task();
        platform::ObjectRef<UIKxVideo> ref(video);
        GameObject* skip = video->GetGameObject()->Find("SkipButton");
        // The skip button depends on the clip being prepared, which takes frames after the open,
        // so preparation is asserted before the button is looked at.
        m_engine.RunFrames(3);
        ASSERT_TRUE(video->Player()->IsPrepared());
        EXPECT_TRUE(skip->IsActiveSelf()) << "shown once prepared";
        EXPECT_EQ(sounds.Take(), std::vector<std::string>{"BGM_PV_Start"});
        switch (way) {
        case Way::Skip:
            Tap(std::string(kVideo) + "/SkipButton");
            break;
        case Way::End:
            m_engine.RunFrames(60 * 5);
            break;
        case Way::Error:
            // The error is planted on the player and reported through the next Play, which takes
            // the panel along its failure path while the clip is already running.
            video->Player()->SetClipError("the clip is gone");
            video->Player()->Play();
            break;
        }
        m_engine.RunFrames(3);
        ASSERT_TRUE(closed.IsCompleted());
        EXPECT_FALSE(skip->IsActiveSelf());
        // Another 5 s pass after the close, so a cue posted a second time by a late end of the
        // clip would appear in the list below.
        m_engine.RunFrames(60 * 5);
        EXPECT_EQ(sounds.Take(), (std::vector<std::string>{"BGM_PV_End", "BGM_Scene"}));
        EXPECT_TRUE(ref.Get()->Result());
        // The panel is released while the sound system is still up; the recorder shuts it down at
        // the end of each round.
        ref.Get()->Release();
        m_engine.RunFrames(2);
    }
}

TEST_F(GamePlotContentTest, SubtitlesFadeInFromAFifthAndAnEmptyOneClearsTheLine) {
    UIKxVideo* video = OpenStep<UIKxVideo>(kVideo, ContentStep(2001, kVideo));
    ASSERT_NE(video, nullptr);
    auto* text = video->GetGameObject()->Find("Subtitle")->GetComponent<platform::ui::Text>();
    auto* subtitle = video->GetGameObject()->GetComponent<gameplot::AnimationSubtitle>();
    ASSERT_NE(subtitle, nullptr);
    // No call is made here: the line comes from an event in the clip itself, which shows that clip
    // and subtitle component are connected.
    m_engine.RunFrames(10);
    EXPECT_EQ(text->GetText(), "Smile, Anna!") << "the clip's event shows its line";
    struct Step {
        const char* subtitle; // null: no call, only time passes
        int frames;
        const char* text;
        float alpha;
    };
    // The rows build on each other. The fade runs from 0.2 to 1 in 12 frames; after 6 of them a
    // quadratic ease-out has covered 0.75 of the way, and 0.2 + 0.8 * 0.75 = 0.8. A linear fade
    // would give 0.6, outside the tolerance of 0.12. The empty subtitle removes the text at once
    // and fades the alpha to 0 afterwards.
    const Step steps[] = {
        {"Sub_GardenShoot_2", 0, "Perfect! The garden looks lovely.", 0.2f},
        {nullptr, 6, "Perfect! The garden looks lovely.", 0.8f}, // half way, eased out
        {"Sub_GardenShoot_1", 0, "Smile, Anna!", 0.2f},          // restarts from a fifth
        {nullptr, 12, "Smile, Anna!", 1.0f},
        {"", 0, "", 1.0f},
        {nullptr, 12, "", 0.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.subtitle != nullptr ? s.subtitle : "(time)");
        if (s.subtitle != nullptr) {
            subtitle->PlaySubtitle(s.subtitle);
        }
        // With 0 frames the values are read straight after the call, before any time has passed.
        m_engine.RunFrames(s.frames);
        EXPECT_EQ(text->GetText(), s.text);
        EXPECT_NEAR(text->GetAlpha(), s.alpha, 0.12f);
    }
}

TEST_F(GamePlotContentTest, EveryPlotTransitionCoversAndLiftsAsThePlainOne) {
    PlotPresenter presenter(*m_manager);
    for (const char* name : {"plot_act1_dream", "plot_act1_train", "UI_Transitions_002", "UI_Transitions_003",
                             "UI_Transitions_004", "UI_Transitions_005", "UI_Transitions_001"}) {
        SCOPED_TRACE(name);
        platform::Task<void> covered = presenter.OpenTransition(name);
        m_engine.RunFrames(3);
        ASSERT_TRUE(covered.IsCompleted());
        EXPECT_TRUE(presenter.IsTransitionOpen());
        // The plain cover is the one name here whose panel is not a UITransitionPlot, so the typed
        // lookup gives null for it although it is open. The presenter treats both kinds the same
        // way.
        EXPECT_EQ(m_manager->Get<gameplot::UITransitionPlot>(name) != nullptr,
                  std::string_view(name) != "UI_Transitions_001");
        platform::Task<void> lifted = presenter.CloseTransition();
        m_engine.RunFrames(3);
        EXPECT_TRUE(lifted.IsCompleted());
        EXPECT_FALSE(m_manager->IsLoaded(name));
    }
}

// What `--open` of a plot panel plays: the first sample plot with a step on it.
TEST_F(GamePlotContentTest, EachPlotPanelIsOpenedByAFirstSamplePlot) {
    const cfg::PBKxPlots* plots = m_configs->Get<cfg::PBKxPlots>();
    ASSERT_NE(plots, nullptr);
    const struct {
        std::string_view panel;
        int32_t plot;
    } cases[] = {{PlotPresenter::kComicPanel, 1001}, {PlotPresenter::kTipsPanel, 1002}, {kChoice, 1004},
                 {kCamera, 2001},  {kVideo, 2001}, {"UI_KxMain", 0}, {"", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PlotPresenter::FirstPlotOpening(*plots, c.panel), c.plot) << c.panel;
    }
}

TEST_F(GamePlotContentTest, TheLampPlotPlaysItsChoiceBehindItsTransitionAndGoesOn) {
    const tasks::StoryConfig config = ContentPlots();
    PlotPresenter presenter(*m_manager);
    tasks::PlotManager manager({.tables = config, .seams = {.plots = &presenter}});
    platform::Task<bool> played = manager.PlayPlot(1004, false);
    m_engine.RunFrames(10);
    EXPECT_EQ(m_manager->GetPanel("UI_Transitions_001"), nullptr) << "the cover lifts before the step";
    auto* choice = m_manager->Get<UIKxGamePlot>(kChoice);
    ASSERT_NE(choice, nullptr);
    // Here the test never releases the panel. The ref turning null at the end shows that the
    // manager has done so itself.
    platform::ObjectRef<UIKxGamePlot> ref(choice);
    Tap(std::string(kChoice) + "/Card/Options/Warm");
    m_engine.RunFrames(90);
    ASSERT_TRUE(played.IsCompleted());
    EXPECT_TRUE(played.Result());
    EXPECT_EQ(ref.Get(), nullptr) << "the plot's end released its step panel";
}

TEST_F(GamePlotContentTest, TheGardenPlotGoesFromItsLineToTheCameraThePhotoAndTheVideo) {
    const tasks::StoryConfig config = ContentPlots();
    PlotPresenter presenter(*m_manager);
    tasks::PlotManager manager({.tables = config, .seams = {.plots = &presenter}});
    platform::Task<bool> played = manager.PlayPlot(2001, false);
    m_engine.RunFrames(5);
    // Two taps pass the plot's opening line: one completes the reveal, the next goes on to the
    // camera step.
    ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/UI_plot_01/BottomCanvas"));
    m_engine.RunFrames(2);
    ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/UI_plot_01/BottomCanvas"));
    m_engine.RunFrames(20);
    auto* camera = m_manager->Get<UIKxGamePlot>(kCamera);
    ASSERT_NE(camera, nullptr);
    // Skipping the camera ends the whole plot with a true result, so neither the photo nor the
    // video may open.
    Tap(std::string(kCamera) + "/SkipButton");
    m_engine.RunFrames(20);
    EXPECT_TRUE(played.IsCompleted()) << "a skip leaves out the remaining steps";
    EXPECT_TRUE(played.Result());
    EXPECT_FALSE(m_manager->IsLoaded(kVideo));

    // The same plot is played again with the second argument true, which makes the photo step
    // appear this time.
    platform::Task<bool> again = manager.PlayPlot(2001, true);
    m_engine.RunFrames(5);
    ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/UI_plot_01/BottomCanvas"));
    m_engine.RunFrames(2);
    ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/UI_plot_01/BottomCanvas"));
    m_engine.RunFrames(20);
    camera = m_manager->Get<UIKxGamePlot>(kCamera);
    ASSERT_NE(camera, nullptr);
    // Sends the panel the event of a successful drop directly, since the drag itself has its own
    // test above.
    camera->TriggerEvent("camera_dropped");
    m_engine.RunFrames(80);
    // A replay shows the photo step taken: Next goes on.
    auto* photo = m_manager->Get<UIKxGamePlot>(kPhoto);
    ASSERT_NE(photo, nullptr);
    EXPECT_FALSE(m_manager->IsLoaded(kVideo)) << "the photo comes before the video";
    Tap(std::string(kPhoto) + "/Buttons/NextButton");
    m_engine.RunFrames(40);
    ASSERT_TRUE(m_manager->IsLoaded(kVideo)) << "the video follows the photo";
    // 5 s let the clip run to its end untouched, and with that the last step and the plot are
    // done.
    m_engine.RunFrames(60 * 5);
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_TRUE(again.Result());
}

} // namespace
} // namespace orvel::meta::story::plot::test
