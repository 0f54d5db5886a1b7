// The comic and tips panels from the game's built content with the English strings, driven the way the
// plot manager drives them (open with a step, PlayPlot, InitPlot) and tapped through their prefabs; and one
// plot played through the plot manager on the step players. The comic step with two portraits and a
// bubble is compared with a stored picture. Regenerate after an intended change:
//   ORVEL_UPDATE_GOLDEN=1 ctest -R ComicPlot

#include "meta/main_screen/MainScreenTypes.h"
#include "meta/story/plot/PlotContentTest.h"
#include "meta/story/plot/PlotPanelServices.h"
#include "meta/story/plot/PlotPresenter.h"
#include "meta/story/plot/PlotTypes.h"
#include "meta/story/plot/UIKxComicPlot.h"
#include "meta/story/plot/UIKxTipsPlot.h"
#include "meta/story/tasks/PlotManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/BoneFollowerGraphic.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/widgets/RichText.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "shell/sound/SoundSystem.h"
#include "support/GoldenImage.h"
#include "ui/framework/ContentPanelTest.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/loaders/SpriteLoader.h"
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
namespace log = platform::log;
using platform::GameObject;

// Drives the comic and tips panels through whole steps and checks taps, timing, portraits, name
// plates, backgrounds, sounds and skipping. A test builds a step, opens the panel with a pointer
// to it, calls PlayPlot for a task, and then taps or runs frames until that task completes;
// InitPlot puts another step into the panel already open. Steps live in the fixture because the
// panels are given pointers to them. The player's name and the cleared scene plots pass through
// callbacks into the fixture's own members. The last two tests leave the stepping to the plot
// manager and its presenter.
constexpr const char* kComic = "UI_plot_01";
constexpr const char* kTips = "UI_plot_03";

// Adds to the shared content fixture the callbacks the plot panels ask for and the storage of
// hand-made steps. Paths passed to its helpers are relative to the panel, except for taps, which
// start at the canvas.
class ComicPlotTest : public PlotContentTest {
protected:
    ComicPlotTest() {
        // Both callbacks capture the fixture. The name is read at each call, so a test can change
        // m_playerName while a panel is open and see the new value at the next InitPlot.
        PlotPanelServices::Install({.playerName = [this] { return m_playerName; },
                                    .clearScenePlot = [this](std::string_view name) { m_cleared.emplace_back(name); }});
    }
    // Panels go before the services are emptied, since the installed callbacks point into this
    // fixture and must not outlive it.
    ~ComicPlotTest() override {
        Scene().Clear();
        PlotPanelServices::Install({});
    }

    // A comic step of plot `id` (kept alive by the fixture).
    cfg::PBKxPlot& Step(int32_t id, const char* textKey = "Plot_1001_1") {
        cfg::PBKxPlot& step = m_steps.emplace_back();
        step.set_id(id);
        step.set_type(cfg::EKxPlotType_comic);
        step.set_textkey(textKey);
        return step;
    }
    // The any holds a const PBKxPlot pointer and not a copy, so the step has to stay alive while
    // the panel uses it. The three frames let the open finish before the panel is fetched by type.
    template <class Panel> Panel* OpenWith(const char* name, const cfg::PBKxPlot& step) {
        EXPECT_TRUE(m_manager->Open(name, std::any(&step)).IsValid());
        m_engine.RunFrames(3);
        Panel* panel = m_manager->Get<Panel>(name);
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    UIKxComicPlot* OpenComic(const cfg::PBKxPlot& step) { return OpenWith<UIKxComicPlot>(kComic, step); }
    // A tap in the middle of the panel, away from its buttons (portraits and texts let it through).
    void TapPanel(const char* name) {
        ASSERT_TRUE(m_ui.GetTestInput().Tap(std::string("Canvas/") + name + "/BottomCanvas"));
        m_engine.RunFrames(2);
    }
    void TapTips() {
        ASSERT_TRUE(m_ui.GetTestInput().Tap(std::string("Canvas/") + kTips + "/Root"));
        m_engine.RunFrames(2);
    }
    static GameObject* Find(UIKxComicPlot* comic, std::string_view path) { return comic->GetGameObject()->Find(path); }
    static std::string TextAt(UIKxComicPlot* comic, std::string_view path) {
        GameObject* object = Find(comic, path);
        auto* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : std::string("<none>");
    }
    // True only if the object and all its parents are active. A path that is not found counts as
    // inactive.
    static bool ActiveAt(UIKxComicPlot* comic, std::string_view path) {
        GameObject* object = Find(comic, path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // The index counts from 0 while the steps count positions from 1: the portrait set with
    // set_pos4 is index 3 here. Follower below takes the position number itself, so the same
    // speaker is 4 there.
    static platform::ui::SkeletonGraphic* SkeletonAt(UIKxComicPlot* comic, int index) {
        GameObject* instance = comic->AnimatedPortrait(index);
        return instance != nullptr ? instance->GetComponentInChildren<platform::ui::SkeletonGraphic>() : nullptr;
    }
    static platform::ui::BoneFollowerGraphic* Follower(UIKxComicPlot* comic, int number) {
        GameObject* dialog = Find(comic, "BottomCanvas/Dialogs/Dialog" + std::to_string(number));
        return dialog != nullptr ? dialog->GetComponent<platform::ui::BoneFollowerGraphic>() : nullptr;
    }

    // A deque and not a vector: adding at the end leaves references to earlier elements valid, and
    // both the tests and the open panels hold such references.
    std::deque<cfg::PBKxPlot> m_steps;
    std::string m_playerName = "Mia";
    std::vector<std::string> m_cleared;
};

TEST_F(ComicPlotTest, TheFirstTapShowsTheWholeLineTheSecondGoesOnAndAnUntouchedStepGoesOnByItself) {
    cfg::PBKxPlot& step = Step(1001);
    step.set_pos1("anna_smile");
    step.set_talkpos(1);
    step.set_talkpeople(1);
    UIKxComicPlot* comic = OpenComic(step);
    // The panel's own task, completed by the opening, is separate from the one PlayPlot returns,
    // which stands for the step being played.
    ASSERT_TRUE(comic->Task().IsCompleted());

    // Tapped during the reveal: the line shows whole, and the step still goes on by itself 5 s later.
    platform::Task<void> played = comic->PlayPlot();
    m_engine.RunFrames(10);
    ASSERT_TRUE(comic->ActiveDialog()->IsRunning());
    TapPanel(kComic);
    EXPECT_FALSE(played.IsCompleted());
    EXPECT_EQ(TextAt(comic, "BottomCanvas/TextBox/PlotTextAnimation"),
              "Here we are! The house needs a little love, but it's ours now.");
    // The tap already ran 2 frames, so this makes 292, just short of the 300 that 5 s take at 60
    // frames a second. The 15 after the check make 307 and pass it.
    m_engine.RunFrames(290);
    EXPECT_FALSE(played.IsCompleted());
    m_engine.RunFrames(15);
    EXPECT_TRUE(played.IsCompleted());
    EXPECT_TRUE(comic->IsAutoPlay());

    // Waited for: the line comes out by itself, one tap goes on at once.
    cfg::PBKxPlot& next = Step(1001, "Plot_1001_2");
    next.set_pos1("anna_smile");
    next.set_talkpos(1);
    comic->InitPlot(next);
    platform::Task<void> second = comic->PlayPlot();
    // Long enough for the reveal to end by itself, but short of the automatic going on. The first
    // tap therefore has no line left to complete: it finishes the step and cancels the pending
    // timer.
    m_engine.RunFrames(200);
    ASSERT_FALSE(comic->ActiveDialog()->IsRunning());
    EXPECT_TRUE(comic->AutoCompletePending());
    TapPanel(kComic);
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_FALSE(comic->AutoCompletePending());
    TapPanel(kComic);
    EXPECT_TRUE(comic->IsAutoPlay()) << "kept from the earlier step until the panel opens again";
}

// Plot 1001 is the counter-example that does show the button. The panel is closed after each case,
// so each plot id is judged on a fresh open.
TEST_F(ComicPlotTest, TwoClosingPlotsHaveNoSkipButton) {
    const struct {
        int32_t plot;
        bool skip;
    } cases[] = {{210004, false}, {111011, false}, {1001, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plot);
        UIKxComicPlot* comic = OpenComic(Step(c.plot));
        EXPECT_EQ(ActiveAt(comic, "UpperCanvas/SkipButton"), c.skip);
        m_manager->Close(kComic);
        m_engine.RunFrames(3);
    }
}

TEST_F(ComicPlotTest, TheSpeakerIsInFullColourWithItsNameAndBubbleTheOthersAreGreyAndNothingIsLoadedTwice) {
    log::Capture capture;
    cfg::PBKxPlot& bella = Step(1001, "Plot_1001_2");
    bella.set_pos1("anna_smile");
    // A plain name becomes a sprite key under Plot/, so anna_smile loads Plot/anna_smile. The
    // prefab: form loads an animated character instead, and its last part is the skin, checked
    // below as casual.
    bella.set_pos4("prefab:Bella@talk@casual");
    // Position 4 speaks, so portrait index 3, Dialog4 and NameBg4 are the parts to light up. The
    // name comes from talkpeople, not from the portrait: 2 is Bella and 1 is Anna.
    bella.set_talkpos(4);
    bella.set_talkpeople(2);
    bella.set_dialog_style("bubble_pink");
    bella.set_backgroundpic("plot_bg_livingroom");
    UIKxComicPlot* comic = OpenComic(bella);
    comic->PlayPlot();
    m_engine.RunFrames(5);

    platform::ui::SkeletonGraphic* skeleton = SkeletonAt(comic, 3);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->GetColor(), (platform::ui::Color{1, 1, 1, 1}));
    EXPECT_EQ(skeleton->GetSkinName(), "casual");
    EXPECT_EQ(Follower(comic, 4)->GetSkeletonGraphic(), skeleton) << "the bubble follows the speaker's head";
    EXPECT_TRUE(ActiveAt(comic, "BottomCanvas/Dialogs/Dialog4/DialogRoot4"));
    EXPECT_EQ(TextAt(comic, "BottomCanvas/Dialogs/Dialog4/DialogRoot4/Name"), "Bella");
    EXPECT_EQ(TextAt(comic, "BottomCanvas/Names/NameBg4/NameText4"), "Bella");
    EXPECT_TRUE(ActiveAt(comic, "BottomCanvas/Names/NameBg4"));
    EXPECT_FALSE(ActiveAt(comic, "BottomCanvas/Names/NameBg1"));
    // A step with a bubble style speaks through the bubble alone, so the plain box has to be
    // hidden.
    EXPECT_FALSE(ActiveAt(comic, "BottomCanvas/TextBox"));
    auto* anna = comic->PortraitObject(0)->GetComponent<ui::SpriteLoader>();
    EXPECT_EQ(anna->Key(), "Plot/anna_smile");
    EXPECT_FALSE(ActiveAt(comic, "BottomCanvas/Portraits/Left/Left2/LeftPos2"));
    auto* background = Find(comic, "BottomCanvas/BGLoader")->GetComponent<ui::SpriteLoader>();
    EXPECT_EQ(background->Key(), "Plot/plot_bg_livingroom");

    // Anna answers in the plain box: Bella is greyed, her bubble no longer follows her.
    GameObject* bellaInstance = comic->AnimatedPortrait(3);
    auto annaSprite = anna->SpriteName();
    cfg::PBKxPlot& annaSpeaks = Step(1001, "Plot_1001_1");
    annaSpeaks.set_pos1("anna_smile");
    // Only the middle part differs from the first step, talk to idle. Character and skin stay, so
    // the loaded instance must be reused.
    annaSpeaks.set_pos4("prefab:Bella@idle@casual");
    annaSpeaks.set_talkpos(1);
    annaSpeaks.set_talkpeople(1);
    annaSpeaks.set_backgroundpic("plot_bg_livingroom");
    comic->InitPlot(annaSpeaks);
    comic->PlayPlot();
    m_engine.RunFrames(5);
    EXPECT_EQ(comic->AnimatedPortrait(3), bellaInstance) << "the same character is not loaded again";
    EXPECT_EQ(anna->SpriteName(), annaSprite);
    EXPECT_EQ(background->Key(), "Plot/plot_bg_livingroom");
    EXPECT_EQ(SkeletonAt(comic, 3)->GetColor(), (platform::ui::Color{0.5f, 0.5f, 0.5f, 1}));
    // The follower has to let go of the skeleton when the speaker changes, otherwise the unused
    // bubble would still be tied to Bella's head.
    EXPECT_EQ(Follower(comic, 4)->GetSkeletonGraphic(), nullptr);
    EXPECT_TRUE(ActiveAt(comic, "BottomCanvas/TextBox"));
    EXPECT_TRUE(ActiveAt(comic, "BottomCanvas/Names/NameBg1"));
    EXPECT_EQ(TextAt(comic, "BottomCanvas/Names/NameBg1/NameText1"), "Anna");
    EXPECT_FALSE(ActiveAt(comic, "BottomCanvas/Names/NameBg4"));

    // Nobody speaks: no name plate, every character grey, no bubble follows.
    cfg::PBKxPlot& silent = Step(1001, "Plot_1001_1");
    // Neither pos1, a speaker nor a background is set, so this step must undo what the earlier
    // ones left: Anna's slot goes inactive, Bella stays but grey, and the background is released.
    silent.set_pos4("prefab:Bella@idle@casual");
    comic->InitPlot(silent);
    m_engine.RunFrames(2);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_FALSE(ActiveAt(comic, "BottomCanvas/Names/NameBg" + std::to_string(i))) << i;
    }
    EXPECT_EQ(SkeletonAt(comic, 3)->GetColor(), (platform::ui::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(ActiveAt(comic, "BottomCanvas/Portraits/Left/Left1/LeftPos1"));
    EXPECT_EQ(background->Key(), "") << "a step without a background unloads it";
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
}

TEST_F(ComicPlotTest, AnAnimatedBackgroundNamedAgainIsKeptAndAStillOneReplacesIt) {
    // Any character template serves as an animated background here.
    cfg::PBKxPlot& first = Step(1001);
    first.set_backgroundpic("prefab:Bella");
    UIKxComicPlot* comic = OpenComic(first);
    auto* animated = Find(comic, "BottomCanvas/BGPrefabLoader")->GetComponent<ui::PrefabLoader>();
    m_engine.RunFrames(3);
    // The pointer identifies the loaded instance. Finding the same one after the second step shows
    // that naming the background again did not reload it.
    GameObject* instance = animated->Result();
    ASSERT_NE(instance, nullptr);
    cfg::PBKxPlot& again = Step(1001, "Plot_1001_2");
    again.set_backgroundpic("prefab:Bella");
    comic->InitPlot(again);
    m_engine.RunFrames(3);
    EXPECT_EQ(animated->Result(), instance);

    cfg::PBKxPlot& still = Step(1001, "Plot_1001_3");
    still.set_backgroundpic("plot_bg_livingroom");
    comic->InitPlot(still);
    m_engine.RunFrames(3);
    // The two kinds of background have separate loaders, so changing kind must empty one as it
    // fills the other, or both would be on screen.
    EXPECT_EQ(animated->Key(), "");
    EXPECT_EQ(Find(comic, "BottomCanvas/BGLoader")->GetComponent<ui::SpriteLoader>()->Key(), "Plot/plot_bg_livingroom");
}

TEST_F(ComicPlotTest, ASpeakerWithoutAPortraitKeepsItsNamePlate) {
    cfg::PBKxPlot& step = Step(1001);
    step.set_pos1("anna_smile");
    // Position 2 speaks but has no portrait set; only pos1 does. The portrait slot stays inactive,
    // while the name plate follows talkpos and talkpeople alone.
    step.set_talkpos(2);
    step.set_talkpeople(2);
    UIKxComicPlot* comic = OpenComic(step);
    EXPECT_FALSE(ActiveAt(comic, "BottomCanvas/Portraits/Left/Left2/LeftPos2"));
    EXPECT_TRUE(ActiveAt(comic, "BottomCanvas/Names/NameBg2"));
    EXPECT_EQ(TextAt(comic, "BottomCanvas/Names/NameBg2/NameText2"), "Bella");
}

TEST_F(ComicPlotTest, ThePlayersNameGoesIntoABubbleAndThePlainBoxEscaped) {
    // A name that is itself markup: put in unescaped, it would turn into a bold run and its tags
    // would vanish from the visible characters.
    m_playerName = "<b>Mia</b>";
    cfg::PBKxPlot& bubble = Step(1001, "Plot_1001_3");
    bubble.set_pos4("prefab:Bella@talk@casual");
    bubble.set_talkpos(4);
    bubble.set_talkpeople(2);
    bubble.set_dialog_style("bubble_pink");
    bubble.set_renamepop(2);
    UIKxComicPlot* comic = OpenComic(bubble);
    comic->PlayPlot();
    // Ends the reveal at once, so the text read next is the whole line and not its first letters.
    comic->ActiveDialog()->Complete();
    const std::string shown = TextAt(comic, "BottomCanvas/Dialogs/Dialog4/DialogRoot4/Text");
    // The text is parsed as the widget would show it. The joined runs must give the name with its
    // tags as literal characters, and no run may be bold.
    const platform::ui::RichTextDocument document = platform::ui::ParseRichText(shown, {}, 20, false);
    std::string characters;
    for (const auto& run : document.runs) {
        EXPECT_FALSE(run.bold) << "the name added no tag";
        characters += run.text;
    }
    EXPECT_EQ(characters, "Nice to meet you, <b>Mia</b>! Come over for tea once you've settled in.");

    cfg::PBKxPlot& plain = Step(1001, "Plot_1001_3");
    // No bubble style is set, so this line goes to the plain box. The content is read from the
    // dialog's cache, which InitPlot fills before anything is played; there the name must appear
    // in its escaped form.
    plain.set_talkpos(4);
    plain.set_renamepop(2);
    comic->InitPlot(plain);
    EXPECT_EQ(comic->ActiveDialog()->ContentCache(), "Nice to meet you, " + platform::ui::EscapeRichText("<b>Mia</b>") +
                                                         "! Come over for tea once you've settled in.");

    // No name chosen: the shown name, never the placeholder.
    m_playerName.clear();
    // The first step is used again, still alive in the deque, and now meets an empty player name.
    comic->InitPlot(bubble);
    EXPECT_EQ(comic->ActiveDialog()->ContentCache(),
              "Nice to meet you, Player! Come over for tea once you've settled in.");
}

// A skip completes the played task in both cases. A step that names an accompanying scene plot has
// that name cleared and its panel closed; one without clears nothing and leaves the panel open
// with the skip flag set, for the caller to act on.
TEST_F(ComicPlotTest, SkipEndsTheStepAndClearsItsScenePlot) {
    const struct {
        const char* withScenePlot;
        bool closes;
    } cases[] = {{"", false}, {"ScenePlot_Intro", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withScenePlot);
        m_cleared.clear();
        cfg::PBKxPlot& step = Step(1001);
        step.set_withsceneplot(c.withScenePlot);
        UIKxComicPlot* comic = OpenComic(step);
        platform::Task<void> played = comic->PlayPlot();
        ASSERT_TRUE(m_ui.GetTestInput().Tap(std::string("Canvas/") + kComic + "/UpperCanvas/SkipButton"));
        m_engine.RunFrames(3);
        EXPECT_TRUE(played.IsCompleted());
        EXPECT_EQ(m_cleared, c.closes ? std::vector<std::string>{c.withScenePlot} : std::vector<std::string>{});
        EXPECT_EQ(m_manager->IsLoaded(kComic), !c.closes);
        // The panel is touched only where it stayed open. In the other case it has been closed and
        // the pointer may no longer be used.
        if (!c.closes) {
            EXPECT_TRUE(comic->IsNeedSkip());
            m_manager->Close(kComic);
            m_engine.RunFrames(3);
        }
    }
}

TEST_F(ComicPlotTest, AScenePlotStepIgnoresTapsAndGoesOnByItself) {
    cfg::PBKxPlot& step = Step(1003, "Plot_1003_1");
    step.set_sceneplot("ScenePlot_Intro");
    step.set_backgroundpic("plot_bg_livingroom");
    UIKxComicPlot* comic = OpenComic(step);
    EXPECT_FALSE(ActiveAt(comic, "BottomCanvas/BlackImage"));
    platform::Task<void> played = comic->PlayPlot();
    // The tap helper runs 2 frames, about 0.033 s at 60 frames a second, which is more than the
    // 0.01 s this step lasts.
    TapPanel(kComic);
    EXPECT_TRUE(played.IsCompleted()) << "0.01 s: done by the next frame, not by the tap";
    EXPECT_TRUE(comic->IsAutoPlay());
    EXPECT_FALSE(comic->CanDestroyPlot());
}

TEST_F(ComicPlotTest, ClearingTheDialoguePanelsClosesHidesOrKeepsTheComicPanelByItsStep) {
    const struct {
        const char* sceneplot;
        const char* withsceneplot;
        bool loaded;
        bool content;
    } cases[] = {{"", "", false, false}, {"", "ScenePlot_Intro", true, false}, {"ScenePlot_Intro", "", true, true}};
    PlotPresenter presenter(*m_manager);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sceneplot) + "/" + c.withsceneplot);
        cfg::PBKxPlot& step = Step(1003, "Plot_1003_1");
        step.set_sceneplot(c.sceneplot);
        step.set_withsceneplot(c.withsceneplot);
        UIKxComicPlot* comic = OpenComic(step);
        presenter.ClosePlotUIs(tasks::ClosePlotComic);
        // The presenter is asked for the comic panel only. At 60 frames a second the hide takes 42
        // frames, so 60 leave it finished before the content is checked.
        m_engine.RunFrames(60); // past the content's 0.7 s hide
        EXPECT_EQ(m_manager->IsLoaded(kComic), c.loaded);
        if (c.loaded) {
            EXPECT_EQ(ActiveAt(comic, "BottomCanvas"), c.content);
            m_manager->Close(kComic);
            m_engine.RunFrames(3);
        }
    }
}

TEST_F(ComicPlotTest, AComicStepWithTwoPortraitsAndABubble) {
    log::Capture capture;
    // The second step of the real plot is used, so the picture covers the shipped data and not a
    // hand-made step. The size is checked before indexing.
    const std::vector<const cfg::PBKxPlot*> plot = PlotPanelServices::Current().Steps(1001);
    ASSERT_GE(plot.size(), 2u);
    UIKxComicPlot* comic = OpenComic(*plot[1]);
    comic->PlayPlot();
    m_engine.RunFrames(240); // the line is out
    EXPECT_FALSE(comic->ActiveDialog()->IsRunning());
    EXPECT_EQ(TextAt(comic, "BottomCanvas/Dialogs/Dialog4/DialogRoot4/Text"),
              "Hi, I'm Bella from next door! And what's your name?");
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("UI_plot_01"), "UI_plot_01");
}

TEST_F(ComicPlotTest, TheTipsPanelCompletesItsStepOnceOnATap) {
    cfg::PBKxPlot& tips = m_steps.emplace_back();
    tips.set_id(1002);
    tips.set_type(cfg::EKxPlotType_tips);
    tips.set_textkey("Plot_1002_1");
    auto* panel = OpenWith<UIKxTipsPlot>(kTips, tips);
    ASSERT_TRUE(panel->Task().IsCompleted());
    // With no step playing, this tap must leave nothing behind: the task started next is still
    // open when it is checked.
    TapTips(); // nothing is being played
    platform::Task<void> played = panel->PlayPlot();
    EXPECT_FALSE(played.IsCompleted());
    TapTips();
    EXPECT_TRUE(played.IsCompleted());
    EXPECT_FALSE(panel->IsPlaying());
    // The task is already completed, so a second Complete and a further tap must both do nothing,
    // instead of completing it again.
    panel->Complete(); // twice: nothing
    TapTips();

    // Copies the first step, keeping its id and type, and changes only the text. Building it from
    // an element of the same deque works because growing at the end does not move that element.
    cfg::PBKxPlot& next = m_steps.emplace_back(tips);
    next.set_textkey("Plot_1003_1");
    panel->InitPlot(next);
    EXPECT_TRUE(panel->Task().IsCompleted()) << "no new open";
    auto* text = panel->GetGameObject()->Find("Root/Text")->GetComponent<platform::ui::Text>();
    EXPECT_EQ(text->GetText(), "The living room feels so much cosier now!");
}

TEST_F(ComicPlotTest, AStepPostsItsSoundEffectAndMusicOnlyWhenItNamesThem) {
    auto backend = std::make_unique<platform::audio::NullAudioBackend>();
    // The raw pointer is taken before the move, since the engine owns the backend from then on. It
    // stays valid as long as the engine lives.
    platform::audio::NullAudioBackend* calls = backend.get();
    platform::audio::AudioEngine audio(std::move(backend));
    shell::SoundSystem::Init({.audio = &audio, .catalog = &m_catalog, .scene = &Scene()});
    const auto posted = [&] {
        std::vector<std::string> names;
        for (const platform::audio::AudioCall& call : calls->Calls()) {
            if (call.kind == platform::audio::AudioCall::Kind::Post) {
                names.push_back(call.name);
            }
        }
        // Each reading empties the record, so the next one lists only what was posted in between.
        calls->ClearCalls();
        return names;
    };
    cfg::PBKxPlot& loud = m_steps.emplace_back();
    loud.set_type(cfg::EKxPlotType_tips);
    loud.set_soundname("BGM_Plot_1");
    loud.set_soundeffect("SE_Plot_Page");
    auto* panel = OpenWith<UIKxTipsPlot>(kTips, loud);
    // Throws away whatever opening the panel posted, leaving only the two explicit calls to be
    // counted.
    posted();
    panel->PlaySoundEffect();
    panel->PlayBGM();
    EXPECT_EQ(posted(), (std::vector<std::string>{"SE_Plot_Page", "BGM_Plot_1"}));
    cfg::PBKxPlot& quiet = m_steps.emplace_back();
    quiet.set_type(cfg::EKxPlotType_tips);
    panel->InitPlot(quiet);
    panel->PlaySoundEffect();
    panel->PlayBGM();
    EXPECT_EQ(posted(), std::vector<std::string>{});
    // The panel is closed before the sound system shuts down, and that happens before the local
    // audio engine it points to is destroyed at the end of the test.
    m_manager->Close(kTips);
    m_engine.RunFrames(3);
    shell::SoundSystem::Shutdown();
}

TEST_F(ComicPlotTest, ATipsStepBehindARoomTransitionIsPlayedOnceTheTransitionHasGone) {
    const tasks::StoryConfig config = ContentPlots();
    PlotPresenter presenter(*m_manager);
    tasks::PlotManager manager({.tables = config, .seams = {.plots = &presenter}});
    platform::Task<bool> played = manager.PlayPlot(1002, false); // one tips step that changes the room
    // The frames cover the whole transition: by then the cover has gone and the step is still
    // waiting for its tap, which shows that its playing began only afterwards.
    m_engine.RunFrames(60);
    ASSERT_TRUE(m_manager->IsLoaded(kTips));
    EXPECT_EQ(m_manager->GetPanel("UI_Transitions_001"), nullptr) << "the step is not played behind the cover";
    ASSERT_TRUE(m_manager->Get<UIKxTipsPlot>(kTips)->IsPlaying());
    TapTips();
    m_engine.RunFrames(10);
    ASSERT_TRUE(played.IsCompleted());
    EXPECT_TRUE(played.Result());
    EXPECT_FALSE(m_manager->IsLoaded(kTips));
}

TEST_F(ComicPlotTest, APlotPlaysStepAfterStepInOnePanelAndASkipEndsIt) {
    const tasks::StoryConfig config = ContentPlots();
    int renames = 0;
    // Counts the requests for a name and returns a finished task, so the plot goes straight on
    // without a naming panel.
    PlotPresenter presenter(*m_manager, {.renamePlayer = [&] {
        ++renames;
        return platform::Task<void>::CompletedTask();
    }});
    tasks::PlotManager manager({.tables = config, .seams = {.plots = &presenter}});
    platform::Task<bool> played = manager.PlayPlot(1001, false);
    m_engine.RunFrames(5);
    UIKxComicPlot* comic = m_manager->Get<UIKxComicPlot>(kComic);
    ASSERT_NE(comic, nullptr);
    EXPECT_EQ(comic->PlotData()->textkey(), "Plot_1001_1");
    // The first tap only completes the line being revealed, the second moves on. Each step passed
    // by tapping therefore needs two.
    TapPanel(kComic); // the whole line
    TapPanel(kComic); // on
    m_engine.RunFrames(3);
    EXPECT_EQ(m_manager->Get<UIKxComicPlot>(kComic), comic) << "the next step in the same panel";
    EXPECT_EQ(comic->PlotData()->textkey(), "Plot_1001_2");
    // Still zero after the first step. The request comes only when the second one ends, which is
    // why the count is checked on both sides of it.
    EXPECT_EQ(renames, 0);
    TapPanel(kComic);
    TapPanel(kComic);
    m_engine.RunFrames(3);
    EXPECT_EQ(renames, 1) << "the step with renamePop 1 asked for the player's name";
    // The skip falls on a later step of the same plot. The manager's task still yields true, so
    // skipping counts as having played the plot.
    ASSERT_TRUE(m_ui.GetTestInput().Tap(std::string("Canvas/") + kComic + "/UpperCanvas/SkipButton"));
    m_engine.RunFrames(10);
    ASSERT_TRUE(played.IsCompleted());
    EXPECT_TRUE(played.Result());
    EXPECT_FALSE(m_manager->IsLoaded(kComic)) << "the plot's end closes its panels";
}

} // namespace
} // namespace orvel::meta::story::plot::test
