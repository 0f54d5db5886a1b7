/*
 * Tests the audio engine mostly through a backend that records calls instead of playing, so
 * volumes and voices are checked as the numbers sent to it. Banks are JSON texts that define
 * buses, parameters and events; posting an event turns its actions into backend calls. Most tests
 * load the test bank, post events, then read the recorded calls back. The last two tests leave the
 * fixture: one plays through the real mixer on a dummy device, the other creates an engine with
 * devices disallowed.
 */
#include "platform/audio/AudioEngine.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace orvel::platform::audio {
namespace {

using Kind = AudioCall::Kind;

// Built from a path fixed at compile time, so the tests find the shipped sounds whatever the
// working directory is.
const std::filesystem::path kContent = std::filesystem::path(ORVEL_SOURCE_DIR) / "content";

// The game's bank names and a small test bank of our own.
constexpr const char* kTestBank = R"({
    "buses": {
        "Master": {},
        "Music": {"parent": "Master", "volume": 0.5},
        "SFX": {"parent": "Master"},
        "UI": {"parent": "SFX", "volume": 0.5}
    },
    "parameters": {
        "Volume_BGM": {"default": 60, "min": 0, "max": 100, "bus": "Music"},
        "Distance": {"default": 0, "min": 0, "max": 10}
    },
    "events": {
        "BGM_Scene": [{"action": "stop", "bus": "Music"},
                      {"action": "play", "sounds": ["Sounds/Music"], "bus": "Music", "loop": true}],
        "BGM_Mute_On": [{"action": "mute", "bus": "Music"}],
        "BGM_Mute_Off": [{"action": "unmute", "bus": "Music"}],
        "Click": [{"action": "play", "sounds": ["Sounds/A", "Sounds/B", "Sounds/C"], "bus": "UI"}],
        "Chord": [{"action": "play", "sounds": ["Sounds/A", "Sounds/B"], "mode": "all", "volume": 0.5}],
        "StopClicks": [{"action": "stop", "event": "Click"}],
        "StopMine": [{"action": "stop"}],
        "Duck": [{"action": "setVolume", "bus": "Music", "volume": 0.25}],
        "Missing": [{"action": "play", "sounds": ["Sounds/Nowhere"]}]
    }
})";

// Holds an engine on a recording backend, with a loader that serves sounds from a map. No bank is
// loaded at the start, so a test can watch the loading itself.
class AudioEngineTest : public ::testing::Test {
protected:
    AudioEngineTest() {
        auto backend = std::make_unique<NullAudioBackend>();
        // The engine takes ownership on the next line, so the plain pointer is kept first. It
        // stays valid as long as audio holds that engine.
        calls = backend.get();
        audio = std::make_unique<AudioEngine>(std::move(backend));
        // The map is read at the time of the call, so a test can add a sound after construction as
        // long as it does so before loading the bank that needs it.
        audio->SetSoundLoader([this](std::string_view address) -> std::optional<std::string> {
            auto it = files.find(std::string(address));
            if (it == files.end()) {
                return std::nullopt;
            }
            return it->second;
        });
    }

    void LoadTestBank() {
        ASSERT_TRUE(audio->LoadBank("Test.bnk", kTestBank));
        // Drops the calls made by loading, so that counts and indexes in a test start with its own
        // actions.
        calls->ClearCalls();
    }

    // The volume the backend last heard for a voice.
    float VoiceVolume(VoiceId voice) const {
        // Later calls overwrite earlier ones, and the starting volume of PlayVoice counts too. The
        // result is -1 when the record holds nothing for the voice, for instance after ClearCalls,
        // and that cannot be mistaken for silence.
        float volume = -1;
        for (const AudioCall& call : calls->Calls()) {
            if ((call.kind == Kind::PlayVoice || call.kind == Kind::SetVoiceVolume) && call.id == voice) {
                volume = call.value;
            }
        }
        return volume;
    }

    VoiceId LastVoice() const {
        const auto plays = calls->CallsOf(Kind::PlayVoice);
        // Returns 0, the id that stands for no voice, when nothing has played. After an event that
        // starts several voices, such as "Chord", this is the last of them.
        return plays.empty() ? 0 : plays.back().id;
    }

    std::map<std::string, std::string> files = {
        {"Sounds/Music", "music-bytes"}, {"Sounds/A", "a"}, {"Sounds/B", "b"}, {"Sounds/C", "c"}};
    NullAudioBackend* calls = nullptr;
    std::unique_ptr<AudioEngine> audio;
};

TEST_F(AudioEngineTest, LoadingABankLoadsItsSoundsOnceThroughTheLoader) {
    // Set up before the bank is loaded, because the warning about the missing sound comes during
    // loading and not when the event is posted.
    log::Capture capture;
    ASSERT_TRUE(audio->LoadBank("Test.bnk", kTestBank));
    EXPECT_TRUE(audio->IsBankLoaded("Test.bnk"));
    EXPECT_EQ(calls->CallsOf(Kind::LoadBank).at(0).name, "Test.bnk");
    EXPECT_TRUE(calls->HasSound("Sounds/Music"));
    EXPECT_TRUE(calls->HasSound("Sounds/A"));
    // "Sounds/A" is used by two events but loaded once.
    int loadsOfA = 0;
    for (const AudioCall& call : calls->CallsOf(Kind::LoadSound)) {
        loadsOfA += call.name == "Sounds/A" ? 1 : 0;
    }
    EXPECT_EQ(loadsOfA, 1);
    EXPECT_TRUE(capture.Contains("sound Sounds/Nowhere not found", log::Level::Warning));

    // The event whose sound is missing still posts (silently).
    const PlayingId id = audio->Post("Missing");
    EXPECT_NE(id, kInvalidPlayingId);
    EXPECT_FALSE(audio->IsPlaying(id));
}

TEST_F(AudioEngineTest, PostPlaysThroughTheBusMixAndIsRecorded) {
    LoadTestBank();
    const PlayingId music = audio->Post("BGM_Scene");
    ASSERT_NE(music, kInvalidPlayingId);
    EXPECT_TRUE(audio->IsPlaying(music));
    ASSERT_EQ(calls->CallsOf(Kind::Post).size(), 1u);
    EXPECT_EQ(calls->CallsOf(Kind::Post)[0].id, music);
    // Posting without an object counts as posting on the global object.
    EXPECT_EQ(calls->CallsOf(Kind::Post)[0].object, kGlobalObject);
    const AudioCall play = calls->CallsOf(Kind::PlayVoice).at(0);
    EXPECT_EQ(play.name, "Sounds/Music");
    EXPECT_TRUE(play.flag) << "loops";
    // Music bus 0.5 x Volume_BGM default 60 of 0..100.
    EXPECT_FLOAT_EQ(play.value, 0.5f * 0.6f);

    audio->Post("Click", 42);
    EXPECT_EQ(calls->CallsOf(Kind::Post).back().object, 42u);
    // Sounds/A passes through UI, SFX and Master: 0.5 x 1 x 1 = 0.5. The volume parameter belongs
    // to the Music bus and has no part in it.
    EXPECT_FLOAT_EQ(calls->CallsOf(Kind::PlayVoice).back().value, 0.5f) << "UI 0.5 under SFX 1";
    audio->Post("Chord");
    const auto plays = calls->CallsOf(Kind::PlayVoice);
    // One voice for the music, one for the click and two for the chord, whose mode "all" starts
    // its sounds together. The 0.5 on the chord is the action's own volume, as it names no bus.
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_EQ(plays[2].name, "Sounds/A");
    EXPECT_EQ(plays[3].name, "Sounds/B");
    EXPECT_FLOAT_EQ(plays[3].value, 0.5f);
}

// "Click" gives no mode, so its three sounds take turns. The position is kept between posts and
// wraps around, so the fourth post plays Sounds/A again.
TEST_F(AudioEngineTest, SequencePlaysTheNextSoundOnEachPost) {
    LoadTestBank();
    for (int i = 0; i < 4; ++i) {
        audio->Post("Click");
    }
    std::vector<std::string> played;
    for (const AudioCall& call : calls->CallsOf(Kind::PlayVoice)) {
        played.push_back(call.name);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"Sounds/A", "Sounds/B", "Sounds/C", "Sounds/A"}));
}

TEST_F(AudioEngineTest, AnUnknownEventPostsNothingAndIsLoggedOnce) {
    LoadTestBank();
    log::Capture capture;
    EXPECT_EQ(audio->Post("Nope"), kInvalidPlayingId);
    EXPECT_EQ(audio->Post("Nope", 7), kInvalidPlayingId);
    // The second post names another object and still adds no message: the log is limited per
    // event, not per object.
    EXPECT_EQ(capture.Count("unknown event Nope"), 1u);
    EXPECT_TRUE(calls->CallsOf(Kind::PlayVoice).empty());
    EXPECT_EQ(calls->PostedEvents(), (std::vector<std::string>{"Nope", "Nope"})) << "every post is recorded";
}

// Covers the ways to stop, from narrow to wide: by bus, by event, by object, by playing id and
// altogether. After each one the test also looks at something that must go on playing, or counts
// live voices.
TEST_F(AudioEngineTest, StopsEndWhatPlays) {
    LoadTestBank();
    const PlayingId first = audio->Post("BGM_Scene");
    const PlayingId second = audio->Post("BGM_Scene");
    EXPECT_FALSE(audio->IsPlaying(first)) << "the second starts by stopping the Music bus";
    EXPECT_TRUE(audio->IsPlaying(second));

    const PlayingId click = audio->Post("Click", 5);
    const PlayingId otherClick = audio->Post("Click", 6);
    // Posted on no particular object, yet it ends the clicks of objects 5 and 6: a stop that names
    // an event reaches across objects.
    audio->Post("StopClicks");
    EXPECT_FALSE(audio->IsPlaying(click));
    EXPECT_FALSE(audio->IsPlaying(otherClick));
    EXPECT_TRUE(audio->IsPlaying(second));

    const PlayingId mine = audio->Post("Chord", 5);
    const PlayingId theirs = audio->Post("Chord", 6);
    // This stop action names neither bus nor event, so it covers whatever the posting object
    // plays. Object 5 loses its chord and object 6 keeps its own.
    audio->Post("StopMine", 5);
    EXPECT_FALSE(audio->IsPlaying(mine));
    EXPECT_TRUE(audio->IsPlaying(theirs));

    audio->Stop(second);
    EXPECT_FALSE(audio->IsPlaying(second));
    audio->StopAll(6);
    EXPECT_FALSE(audio->IsPlaying(theirs));
    // By now the music was stopped by id and the last chord by object, so a voice that is still
    // alive would be a leak.
    EXPECT_EQ(calls->LiveVoiceCount(), 0u);

    audio->Post("BGM_Scene");
    audio->Post("Click", 9);
    audio->StopAll();
    EXPECT_EQ(calls->LiveVoiceCount(), 0u);
}

// The backend can end a voice without being told to; the engine finds out in its frame hook.
// Playing ids are checked after RunFrame for that reason.
TEST_F(AudioEngineTest, UpdateForgetsVoicesThatEndedByThemselves) {
    LoadTestBank();
    Engine engine;
    const FrameHookId hook = audio->AttachToEngine(engine);
    const PlayingId chord = audio->Post("Chord");
    // The chord started two voices, and its playing id must last until both have ended.
    const auto plays = calls->CallsOf(Kind::PlayVoice);
    calls->FinishVoice(plays[0].id);
    engine.RunFrame();
    EXPECT_TRUE(audio->IsPlaying(chord)) << "one of two voices still plays";
    calls->FinishVoice(plays[1].id);
    engine.RunFrame();
    EXPECT_FALSE(audio->IsPlaying(chord));
    // A forgotten voice gets no more volume changes.
    calls->ClearCalls();
    // Muting sends a new volume to voices the engine still knows, so an empty record shows that
    // the finished ones are gone.
    audio->SetMuted(true);
    EXPECT_TRUE(calls->CallsOf(Kind::SetVoiceVolume).empty());
    engine.RemoveFrameHook(hook);
}

// Mute works through volume: voices keep running at 0, and the right volume is worked out again
// afterwards. The music goes 0.3, 0, 0.3 without being restarted.
TEST_F(AudioEngineTest, GlobalMuteSilencesWithoutStopping) {
    LoadTestBank();
    audio->Post("BGM_Scene");
    const VoiceId music = LastVoice();
    audio->SetMuted(true);
    EXPECT_TRUE(audio->IsMuted());
    EXPECT_FLOAT_EQ(VoiceVolume(music), 0.0f);
    audio->Post("Click");
    EXPECT_FLOAT_EQ(VoiceVolume(LastVoice()), 0.0f) << "new sounds start silent";
    // Both the music and the click are alive, though neither can be heard.
    EXPECT_EQ(calls->LiveVoiceCount(), 2u);
    audio->SetMuted(false);
    EXPECT_FLOAT_EQ(VoiceVolume(music), 0.3f);
    EXPECT_EQ(calls->CallsOf(Kind::SetMuted).size(), 2u);
}

TEST_F(AudioEngineTest, MuteEventsActOnTheirBusOnlyAndOutliveBankReloads) {
    LoadTestBank();
    audio->Post("BGM_Scene");
    const VoiceId music = LastVoice();
    audio->Post("Click");
    const VoiceId click = LastVoice();
    audio->Post("BGM_Mute_On");
    EXPECT_TRUE(audio->IsBusMuted("Music"));
    EXPECT_FLOAT_EQ(VoiceVolume(music), 0.0f);
    // The click runs through UI, SFX and Master, none of which lies under Music, so it keeps its
    // 0.5.
    EXPECT_FLOAT_EQ(VoiceVolume(click), 0.5f);

    // Loading another bank that defines the same bus keeps the mute (the switch is the player's).
    ASSERT_TRUE(audio->LoadBank("Other.bnk", R"({"buses": {"Music": {"parent": "Master"}}, "events": {"X": []}})"));
    // The event stops the old music and starts a new voice, so this also shows that a voice
    // started on a muted bus begins at 0.
    audio->Post("BGM_Scene");
    EXPECT_FLOAT_EQ(VoiceVolume(LastVoice()), 0.0f);
    audio->Post("BGM_Mute_Off");
    EXPECT_FALSE(audio->IsBusMuted("Music"));
    // The unmute reaches the voice already playing: 0.5 for the bus x 0.6 for the parameter.
    EXPECT_FLOAT_EQ(VoiceVolume(LastVoice()), 0.3f);
    EXPECT_FLOAT_EQ(audio->GetBusVolume("Music"), 0.5f) << "mute kept the volume";
}

// A voice's volume is the product along its path of buses. The click starts at 0.5 from UI;
// halving SFX gives 0.25 and halving Master gives 0.125, each applied to the running voice.
TEST_F(AudioEngineTest, BusVolumesMultiplyDownTheTree) {
    LoadTestBank();
    audio->Post("Click");
    const VoiceId click = LastVoice();
    audio->SetBusVolume("SFX", 0.5f);
    EXPECT_FLOAT_EQ(VoiceVolume(click), 0.25f);
    audio->SetBusVolume("Master", 0.5f);
    EXPECT_FLOAT_EQ(VoiceVolume(click), 0.125f);
    audio->SetBusVolume("Master", 7.0f);
    EXPECT_FLOAT_EQ(audio->GetBusVolume("Master"), 1.0f) << "clamped";
    // An unknown bus reports 1, the factor that changes nothing.
    EXPECT_FLOAT_EQ(audio->GetBusVolume("NoSuchBus"), 1.0f);

    audio->Post("BGM_Scene");
    const VoiceId music = LastVoice();
    // The event replaces the bus volume of 0.5 with 0.25 instead of multiplying the two. With the
    // parameter at 60 of 100 the voice ends up at 0.15.
    audio->Post("Duck");
    EXPECT_FLOAT_EQ(audio->GetBusVolume("Music"), 0.25f);
    EXPECT_FLOAT_EQ(VoiceVolume(music), 0.25f * 0.6f);
}

// A lookup tries the object's own value, then the global one, then the bank's default. Object 8
// has no value of its own and sees 35, object 7 sees its 80, and a name that was neither set nor
// defined gives 0.
TEST_F(AudioEngineTest, ParametersResolveObjectThenGlobalThenDefault) {
    LoadTestBank();
    struct Case {
        const char* name;
        GameObjectId object;
        float expected;
    };
    EXPECT_FLOAT_EQ(audio->GetParameter("Volume_BGM"), 60);
    audio->SetParameter("Volume_BGM", 35);
    audio->SetParameter("Volume_BGM", 80, 7);
    audio->SetParameter("Unknown", 4); // kept though no bank knows it
    audio->SetParameter("Distance", 2, kGlobalObject);
    const Case cases[] = {
        {"Volume_BGM", kGlobalObject, 35},
        {"Volume_BGM", 7, 80},
        {"Volume_BGM", 8, 35},
        {"Distance", 7, 2},
        {"Unknown", 3, 4},
        {"Never", 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(audio->GetParameter(c.name, c.object), c.expected) << c.name << " on " << c.object;
    }
    audio->ForgetObject(7);
    // Forgetting the object drops its 80, so the lookup falls through to the global 35.
    EXPECT_FLOAT_EQ(audio->GetParameter("Volume_BGM", 7), 35);
    const auto sets = calls->CallsOf(Kind::SetParameter);
    // Four calls to SetParameter were made, and forgetting an object adds none. The flag is true
    // for a value that belongs to one object.
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_EQ(sets[1].object, 7u);
    EXPECT_TRUE(sets[1].flag);
    EXPECT_FALSE(sets[3].flag) << "the global object's value is the global value";
}

TEST_F(AudioEngineTest, ABusParameterScalesVoicesAsTheirObjectSeesIt) {
    LoadTestBank();
    audio->Post("BGM_Scene", 1);
    const VoiceId onOne = LastVoice();
    audio->SetParameter("Volume_BGM", 35);
    // The range 0 to 100 maps to a factor of 0 to 1, so 35 gives 0.5 x 0.35 = 0.175.
    EXPECT_FLOAT_EQ(VoiceVolume(onOne), 0.5f * 0.35f);
    audio->SetParameter("Volume_BGM", 100, 1);
    EXPECT_FLOAT_EQ(VoiceVolume(onOne), 0.5f);
    // 150 counts as 100, the top of the range, so the volume does not rise above the bus volume of
    // 0.5.
    audio->SetParameter("Volume_BGM", 150, 1);
    EXPECT_FLOAT_EQ(VoiceVolume(onOne), 0.5f) << "clamped to the parameter's range";
    audio->SetParameter("Volume_BGM", 0);
    EXPECT_FLOAT_EQ(VoiceVolume(onOne), 0.5f) << "its own value still wins";
    audio->ForgetObject(1);
    // With its own value gone, object 1 sees the global 0 set above. The playing voice hears of it
    // at once, without a new post or a frame.
    EXPECT_FLOAT_EQ(VoiceVolume(onOne), 0.0f);
}

TEST_F(AudioEngineTest, UnloadingABankStopsItsEventsAndKeepsSharedSounds) {
    LoadTestBank();
    // Must be in the map before the bank is loaded, since sounds are fetched at load time.
    files["Sounds/Boom"] = "boom";
    ASSERT_TRUE(audio->LoadBank("Battle.bnk", R"({"events": {
        "SE_Hit": [{"action": "play", "sounds": ["Sounds/A"]}],
        "SE_Boom": [{"action": "play", "sounds": ["Sounds/Boom"]}]}})"));
    const PlayingId hit = audio->Post("SE_Hit");
    const PlayingId music = audio->Post("BGM_Scene");
    // Events of this bank stop and the sounds only it used are dropped. "Sounds/A" is named by the
    // test bank too, so it has to survive.
    audio->UnloadBank("Battle.bnk");
    EXPECT_FALSE(audio->IsBankLoaded("Battle.bnk"));
    EXPECT_FALSE(audio->IsPlaying(hit));
    EXPECT_TRUE(audio->IsPlaying(music));
    EXPECT_FALSE(calls->HasSound("Sounds/Boom"));
    EXPECT_TRUE(calls->HasSound("Sounds/A")) << "the test bank still uses it";
    EXPECT_EQ(audio->Post("SE_Hit"), kInvalidPlayingId);
    audio->UnloadBank("Battle.bnk"); // twice is harmless
}

TEST_F(AudioEngineTest, ABadBankKeepsNothingAndReportsFailure) {
    log::Capture capture;
    EXPECT_FALSE(audio->LoadBank("Broken.bnk", "{ nope"));
    EXPECT_FALSE(audio->IsBankLoaded("Broken.bnk"));
    EXPECT_TRUE(capture.Contains("bank Broken.bnk", log::Level::Error));
    const auto loads = calls->CallsOf(Kind::LoadBank);
    ASSERT_EQ(loads.size(), 1u);
    // The backend is told of the failed load as well; the flag carries the result.
    EXPECT_FALSE(loads[0].flag);

    // Without a loader the bank loads, says so once, and plays nothing.
    AudioEngine bare(std::make_unique<NullAudioBackend>());
    EXPECT_TRUE(bare.LoadBank("Test.bnk", kTestBank));
    EXPECT_TRUE(bare.LoadBank("Again.bnk", kTestBank));
    EXPECT_EQ(capture.Count("no sound loader set"), 1u);
}

TEST_F(AudioEngineTest, TheShippedBankRunsTheGamesStartSequence) {
    // Replaces the map with the shipped files. An address has no extension, so "Sounds/X" is read
    // from "Sounds/X.wav" under the content folder.
    audio->SetSoundLoader(
        [](std::string_view address) { return ReadWholeFile(kContent / (std::string(address) + ".wav")); });
    ASSERT_TRUE(audio->LoadBank("Main.bank", ReadWholeFile(kContent / "Sounds/Main.bank.json").value_or("")));
    calls->ClearCalls();
    audio->Post("Audio_Init");
    // Muted before the music starts, so the voice must begin at 0 instead of being turned down
    // later.
    audio->Post("BGM_Mute_On");
    audio->SetParameter("Volume_SE", 60);
    audio->SetParameter("Volume_BGM", 60);
    const PlayingId music = audio->Post("BGM_Scene");
    EXPECT_TRUE(audio->IsPlaying(music));
    EXPECT_FLOAT_EQ(VoiceVolume(LastVoice()), 0.0f) << "music muted";
    audio->Post("SE_UI_Button");
    // Shows that the music mute does not reach the button sound. The exact volume is left open
    // because it depends on the shipped bank.
    EXPECT_GT(VoiceVolume(LastVoice()), 0.0f);
    // Parameter changes are not posts, so they do not appear in this list.
    EXPECT_EQ(calls->PostedEvents(),
              (std::vector<std::string>{"Audio_Init", "BGM_Mute_On", "BGM_Scene", "SE_UI_Button"}));
}

TEST(AudioMixerTest, PlaysRealSoundsOnTheDummyDevice) {
    // No sound card in CI: SDL's dummy driver opens a device that plays into nothing.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = MixerAudioBackend::Open(8);
    if (mixer == nullptr) {
        GTEST_SKIP() << "no audio device, not even the dummy one";
    }
    const auto wav = ReadWholeFile(kContent / "Sounds/Bgm_Scene.wav");
    ASSERT_TRUE(wav.has_value());
    ASSERT_TRUE(mixer->LoadSound("Sounds/Bgm_Scene", std::as_bytes(std::span(wav->data(), wav->size()))));
    log::Capture capture;
    const std::string junk = "not a sound";
    EXPECT_FALSE(mixer->LoadSound("Junk", std::as_bytes(std::span(junk.data(), junk.size()))));
    EXPECT_TRUE(capture.Contains("sound Junk is not readable", log::Level::Error));

    // An unknown sound gives id 0, which means no voice.
    EXPECT_EQ(mixer->Play("Unknown", 1, false), 0u);
    // Looped, so that the voices cannot run out by themselves while the checks below expect them
    // to play.
    const VoiceId first = mixer->Play("Sounds/Bgm_Scene", 0.5f, true);
    const VoiceId second = mixer->Play("Sounds/Bgm_Scene", 0.5f, true);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_TRUE(mixer->IsPlaying(first));
    mixer->SetVolume(first, 0.1f);
    mixer->Stop(first);
    EXPECT_FALSE(mixer->IsPlaying(first));
    EXPECT_TRUE(mixer->IsPlaying(second));
    mixer->UnloadSound("Sounds/Bgm_Scene");
    EXPECT_FALSE(mixer->IsPlaying(second)) << "unloading stops its voices";

    // A stale id never controls the voice that took its channel.
    ASSERT_TRUE(mixer->LoadSound("Sounds/Bgm_Scene", std::as_bytes(std::span(wav->data(), wav->size()))));
    const VoiceId third = mixer->Play("Sounds/Bgm_Scene", 0.5f, true);
    // The first voice was stopped long ago. Stopping it again by its old id must leave the new
    // voice alone, even if both use the same channel.
    mixer->Stop(first);
    EXPECT_TRUE(mixer->IsPlaying(third));
}

TEST(AudioEngineCreateTest, WithoutADeviceTheEngineIsSilentAndRecords) {
    auto audio = AudioEngine::Create({.allowDevice = false});
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->Backend().Name(), "null");
    // No bank is loaded, so the event is unknown, but the post is recorded all the same.
    audio->Post("Anything");
    // The cast relies on the backend being the null one, which the name check above confirms.
    EXPECT_EQ(static_cast<NullAudioBackend&>(audio->Backend()).PostedEvents().size(), 1u);
}

} // namespace
} // namespace orvel::platform::audio
