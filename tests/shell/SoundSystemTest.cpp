/*
 * Drives SoundSystem and SoundTrigger against a real AudioEngine whose backend only records calls,
 * so a test reads back which banks, posts and parameters reached it. The fixture writes the game's
 * own bank files to a temporary folder, opens a catalog over them and adds preferences and a save.
 * SoundSystem is reached through static functions, so a test calls Init to connect it to these
 * services and TearDown disconnects it. The content test at the end reads the source banks
 * directly and needs no engine.
 */
#include "shell/sound/SoundSystem.h"

#include "ShellTestSupport.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "shell/sound/SoundTrigger.h"
#include "shell/storage/LocalData.h"
#include "support/AssetFixture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orvel::shell {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using platform::audio::AudioCall;
using platform::audio::kGlobalObject;
using ::testing::ElementsAre;

const fs::path kSounds = fs::path(ORVEL_SOURCE_DIR) / "content" / "Sounds";
const char* const kBanks[] = {"Common.bnk", "BGM_Battle.bnk", "SE_Battle.bnk"};

// The game's own banks, with stand-in bytes for the sounds they name.
std::vector<orvel::test::FixtureAsset> SoundAssets() {
    std::vector<orvel::test::FixtureAsset> assets;
    std::vector<std::string> sounds;
    // Banks may name the same sound, so an address is added only the first time it is met;
    // otherwise the asset folder would get two entries for one address.
    for (const char* bank : kBanks) {
        const std::string json = orvel::test::ReadFile(kSounds / (std::string(bank) + ".json"));
        assets.push_back({.address = std::string("Sounds/") + bank, .bytes = json});
        for (const std::string& sound : platform::audio::SoundBank::Parse(bank, json).SoundAddresses()) {
            if (std::find(sounds.begin(), sounds.end(), sound) == sounds.end()) {
                sounds.push_back(sound);
                assets.push_back({.address = sound, .bytes = "wave"});
            }
        }
    }
    return assets;
}

class SoundSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder must be filled before the catalog over it is initialized.
        orvel::test::WriteAssetFolder(m_dir / "assets", SoundAssets());
        m_catalog = std::make_unique<platform::assets::AssetCatalog>(
            platform::assets::AssetCatalogOptions{.assetFolder = m_dir / "assets", .cacheFolder = {}});
        ASSERT_TRUE(m_catalog->Initialize());
        // Asynchronous loads finish only when the catalog is pumped, so without this hook RunFrame
        // would not bring their callbacks.
        m_pump = m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_catalog->Pump(); });
        auto backend = std::make_unique<platform::audio::NullAudioBackend>();
        // The raw pointer is taken before the backend is moved into the engine; it stays valid as
        // long as m_audio lives.
        m_calls = backend.get();
        m_audio = std::make_unique<platform::audio::AudioEngine>(std::move(backend));
        m_local =
            std::make_unique<LocalData>(LocalDataServices{.device = *m_device, .prefs = m_prefs, .clock = m_clock});
        m_local->InitData();
        m_global = m_engine.GetScene().CreateObject("GlobalSound");
    }
    void TearDown() override {
        // SoundSystem holds pointers to members of this fixture, so it has to let go of them
        // before they are destroyed.
        SoundSystem::Shutdown();
        m_engine.RemoveFrameHook(m_pump);
    }

    // Kept out of SetUp so that a test can change preferences or the save first, or check the
    // state before Init. Tests also call it again to have stored values read anew.
    void Init() {
        SoundSystem::Init({.audio = m_audio.get(),
                           .catalog = m_catalog.get(),
                           .scene = &m_engine.GetScene(),
                           .localData = m_local.get(),
                           .prefs = &m_prefs});
    }
    std::vector<std::string> Posted() const { return m_calls->PostedEvents(); }
    std::vector<AudioCall> Calls(AudioCall::Kind kind) const { return m_calls->CallsOf(kind); }
    // The object of the last post.
    uint64_t LastPostObject() const { return Calls(AudioCall::Kind::Post).back().object; }
    // The value of the last global SetParameter of `name`.
    float LastGlobalValue(std::string_view name) const {
        // The result stays -1 when no matching call was recorded, which cannot be mistaken for a
        // volume the tests expect. Later matches overwrite earlier ones, so the last one wins.
        float value = -1.0f;
        for (const AudioCall& call : Calls(AudioCall::Kind::SetParameter)) {
            if (call.name == name && !call.flag) {
                value = call.value;
            }
        }
        return value;
    }

    platform::Engine m_engine;
    orvel::test::TempDir m_dir;
    // Members are initialized in the order declared: m_dir has to come before m_device and
    // m_prefs, which take their paths from it. Destruction runs backwards, so m_local goes before
    // the device, preferences and clock it refers to.
    std::unique_ptr<platform::device::Device> m_device = test::MakeDevice(m_dir.Path());
    platform::prefs::Preferences m_prefs{m_dir / "prefs.json"};
    platform::ManualClock m_clock;
    std::unique_ptr<platform::assets::AssetCatalog> m_catalog;
    platform::FrameHookId m_pump = 0;
    platform::audio::NullAudioBackend* m_calls = nullptr;
    std::unique_ptr<platform::audio::AudioEngine> m_audio;
    std::unique_ptr<LocalData> m_local;
    GameObject* m_global = nullptr;
};

TEST_F(SoundSystemTest, AFreshInstallationLoadsTheStartBanksAndSetsBothVolumesTo60) {
    Init();
    std::vector<std::string> banks;
    for (const AudioCall& call : Calls(AudioCall::Kind::LoadBank)) {
        EXPECT_TRUE(call.flag) << call.name;
        banks.push_back(call.name);
    }
    // The order counts here, and SE_Battle.bnk is missing on purpose: it is a level's bank, loaded
    // by name when needed.
    EXPECT_THAT(banks, ElementsAre("Common.bnk", "BGM_Battle.bnk"));
    EXPECT_THAT(Posted(), ElementsAre("Audio_Init")) << "no mute events for switches that are off";
    EXPECT_EQ(LastGlobalValue("Volume_SE"), 60.0f);
    EXPECT_EQ(LastGlobalValue("Volume_BGM"), 60.0f);
    EXPECT_EQ(SoundSystem::GlobalSoundObject(), m_global);
    EXPECT_TRUE(m_calls->HasSound("Sounds/Bgm_Scene")) << "sounds are read through the catalog";
}

TEST_F(SoundSystemTest, StartPostsTheStoredMuteSwitchesAfterAudioInit) {
    struct Case {
        bool music;
        bool sound;
        std::vector<std::string> posted;
    };
    const Case cases[] = {
        {true, false, {"Audio_Init", "BGM_Mute_On"}},
        {false, true, {"Audio_Init", "SE_Mute_On"}},
        {true, true, {"Audio_Init", "BGM_Mute_On", "SE_Mute_On"}},
    };
    for (const Case& c : cases) {
        m_local->SetMusicMute(c.music);
        m_local->SetSoundMute(c.sound);
        // Drops the calls of the previous round, so the posts compared below come from this Init
        // alone.
        m_calls->ClearCalls();
        Init();
        EXPECT_EQ(Posted(), c.posted) << c.music << c.sound;
        for (const AudioCall& call : Calls(AudioCall::Kind::Post)) {
            EXPECT_EQ(call.object, kGlobalObject) << call.name;
        }
    }
}

TEST_F(SoundSystemTest, StoredVolumesReachTheParametersAsWholeNumbers) {
    // 15, 53 and 59 are among the numbers a float round trip through n / 100 would not give back.
    m_prefs.SetInt("Volume_SESettingValue", 15);
    m_prefs.SetInt("Volume_BGMSettingValue", 53);
    Init();
    EXPECT_EQ(LastGlobalValue("Volume_SE"), 15.0f);
    EXPECT_EQ(LastGlobalValue("Volume_BGM"), 53.0f);
    m_prefs.SetInt("Volume_BGMSettingValue", 59);
    // A changed preference does not reach the parameter by itself; a second Init reads it.
    Init();
    EXPECT_EQ(LastGlobalValue("Volume_BGM"), 59.0f);
}

TEST_F(SoundSystemTest, SetVolumeTakesAFraction) {
    Init();
    SoundSystem::SetVolume("Volume_SE", 0.35f);
    // The fraction is scaled by 100 on the way in: 0.35 becomes 35. GetVolume gives back that
    // scaled value, not the fraction.
    EXPECT_EQ(LastGlobalValue("Volume_SE"), 35.0f);
    EXPECT_EQ(SoundSystem::GetVolume("Volume_SE"), 35.0f);
    GameObject* panel = m_engine.GetScene().CreateObject("Panel");
    // The panel has no value of its own, so the query falls back to the global one: 35 as just
    // set, and 60 from the start value for the other parameter.
    EXPECT_EQ(SoundSystem::GetVolume("Volume_SE", panel), 35.0f) << "an object without its own value";
    EXPECT_EQ(SoundSystem::GetVolume("Volume_BGM", panel), 60.0f);
}

TEST_F(SoundSystemTest, MuteSwitchesAreStoredInTheSaveAndAlwaysPost) {
    Init();
    m_calls->ClearCalls();
    SoundSystem::SetMusicMute(false); // not muted before: still posted
    SoundSystem::SetSoundMute(true);
    SoundSystem::SetMusicMute(true);
    EXPECT_THAT(Posted(), ElementsAre("BGM_Mute_Off", "SE_Mute_On", "BGM_Mute_On"));
    EXPECT_TRUE(SoundSystem::IsMusicMute());
    EXPECT_TRUE(SoundSystem::IsSoundMute());
    // Any recorded parameter change fails the test, because muting has to work through events and
    // leave the volumes as they were.
    for (const AudioCall& call : Calls(AudioCall::Kind::SetParameter)) {
        ADD_FAILURE() << "muting changed the parameter " << call.name;
    }

    // A second LocalData over the same device starts with nothing in memory, so the switches it
    // reports must have been written out by the setters.
    LocalData reread(LocalDataServices{.device = *m_device, .prefs = m_prefs, .clock = m_clock});
    reread.InitData();
    EXPECT_TRUE(reread.IsMusicMute()) << "the switch is in the save file";
    EXPECT_TRUE(reread.IsSoundMute());
}

TEST_F(SoundSystemTest, WithoutALoadedSaveBothSwitchesReadOff) {
    // InitData is left out on purpose, so there is no loaded save to ask and the switches have to
    // fall back to off.
    LocalData empty(LocalDataServices{.device = *m_device, .prefs = m_prefs, .clock = m_clock});
    SoundSystem::Init({.audio = m_audio.get(), .catalog = m_catalog.get(), .localData = &empty});
    EXPECT_FALSE(SoundSystem::IsMusicMute());
    EXPECT_FALSE(SoundSystem::IsSoundMute());
    EXPECT_THAT(Posted(), ElementsAre("Audio_Init"));
}

TEST_F(SoundSystemTest, PostsGoToTheirObjectOrTheGlobalOne) {
    Init();
    GameObject* button = m_engine.GetScene().CreateObject("Button");
    GameObject* other = m_engine.GetScene().CreateObject("Other");

    SoundSystem::Post("SE_UI_Button");
    EXPECT_EQ(LastPostObject(), kGlobalObject) << "no object";
    SoundSystem::Post("SE_UI_Button", m_global);
    EXPECT_EQ(LastPostObject(), kGlobalObject) << "the global sound object itself";
    SoundSystem::Post("SE_UI_Button", button);
    // The exact number does not matter: the test only needs it to differ from the global object,
    // stay the same for this button and differ for another object.
    const uint64_t buttonId = LastPostObject();
    EXPECT_NE(buttonId, kGlobalObject);
    SoundSystem::Post("SE_UI_Button", button);
    EXPECT_EQ(LastPostObject(), buttonId) << "an object keeps its emitter";
    SoundSystem::Post("SE_UI_Button", other);
    EXPECT_NE(LastPostObject(), buttonId);

    // The reference is taken while the button still exists. After the frame the raw pointer must
    // not be used, while the reference can tell that its object is gone.
    const platform::ObjectRef<GameObject> gone = button;
    platform::Destroy(button);
    m_engine.RunFrame();
    SoundSystem::Post("SE_UI_Button", gone);
    EXPECT_EQ(LastPostObject(), kGlobalObject) << "a destroyed object";
}

TEST_F(SoundSystemTest, TheLevelBankLoadsAndUnloadsByName) {
    Init();
    EXPECT_TRUE(SoundSystem::Load("SE_Battle.bnk"));
    EXPECT_TRUE(m_audio->IsBankLoaded("SE_Battle.bnk"));
    SoundSystem::Unload("SE_Battle.bnk");
    EXPECT_FALSE(m_audio->IsBankLoaded("SE_Battle.bnk"));

    platform::log::Capture capture;
    EXPECT_FALSE(SoundSystem::Load("Nowhere.bnk"));
    // The bank name gets the prefix "Sounds/" to form its catalog address, as the log line shows;
    // a failed load returns false.
    EXPECT_TRUE(capture.Contains("Sounds/Nowhere.bnk cannot be read"));
}

TEST_F(SoundSystemTest, LoadAsyncCallsBackOnALaterFrame) {
    Init();
    std::vector<bool> results;
    SoundSystem::LoadAsync("SE_Battle.bnk", [&](bool loaded) { results.push_back(loaded); });
    SoundSystem::LoadAsync("Nowhere.bnk", [&](bool loaded) { results.push_back(loaded); });
    // Neither callback may run inside LoadAsync itself, not even for the bank that does not exist;
    // both wait for the frame that pumps the catalog.
    EXPECT_TRUE(results.empty());
    m_engine.RunFrame();
    // A failed load calls back too, with false, and the results come in the order of the requests.
    EXPECT_THAT(results, ElementsAre(true, false));
    EXPECT_TRUE(m_audio->IsBankLoaded("SE_Battle.bnk"));
    EXPECT_EQ(m_catalog->LoadedAssetCount(), 0u) << "the bank asset is released once loaded";
}

TEST_F(SoundSystemTest, BeforeInitNothingHappens) {
    SoundSystem::Post("SE_UI_Button");
    SoundSystem::SetVolume("Volume_SE", 0.5f);
    SoundSystem::SetMusicMute(true);
    EXPECT_FALSE(SoundSystem::Load("Common.bnk"));
    // SetUp creates the services but does not call Init, so the backend has recorded nothing; an
    // entry here would come from one of the calls above.
    EXPECT_TRUE(m_calls->Calls().empty());
    // The switch is not stored either, since SoundSystem has no save to write to yet.
    EXPECT_FALSE(m_local->IsMusicMute());
}

// --- the trigger component ---

class SoundTriggerTest : public SoundSystemTest {
protected:
    void SetUp() override {
        // The base has to run first, because Init hands over the services it creates. Clearing the
        // calls then removes Audio_Init, so Posted() holds only what a test causes.
        SoundSystemTest::SetUp();
        Init();
        m_calls->ClearCalls();
        m_object = m_engine.GetScene().CreateObject("Star");
        m_trigger = m_object->AddComponent<SoundTrigger>();
    }
    GameObject* m_object = nullptr;
    SoundTrigger* m_trigger = nullptr;
};

TEST_F(SoundTriggerTest, AZeroDelayPostsOnTheNextFrameOnItsOwnObject) {
    m_trigger->StartPlaySound("SE_UI_Unlock", 0.0f);
    EXPECT_TRUE(Posted().empty());
    m_engine.RunFrame();
    EXPECT_THAT(Posted(), ElementsAre("SE_UI_Unlock"));
    EXPECT_NE(LastPostObject(), kGlobalObject);
    SoundSystem::Post("SE_UI_Button", m_object);
    // The direct post names the trigger's object, so equal ids show that the delayed post used the
    // same emitter and not one of its own.
    EXPECT_EQ(Calls(AudioCall::Kind::Post)[0].object, LastPostObject());
}

TEST_F(SoundTriggerTest, TheDelayIsScaledTime) {
    m_trigger->StartPlaySound("SE_UI_Unlock", 0.1f); // six frames of 1/60 s
    m_engine.GetTime().SetTimeScale(0.5);
    // At half speed six frames bring 6 / 60 * 0.5 = 0.05 s of the 0.1 s, so nothing is due yet;
    // the next six complete it.
    m_engine.RunFrames(6);
    EXPECT_TRUE(Posted().empty());
    m_engine.RunFrames(6);
    EXPECT_THAT(Posted(), ElementsAre("SE_UI_Unlock"));
}

TEST_F(SoundTriggerTest, TheNameIsReadWhenEachWaitEnds) {
    m_trigger->StartPlaySound("SE_UI_Unlock", 0.05f);
    m_trigger->StartPlaySound("SE_UI_Button", 0.05f);
    // 0.05 s is three frames of 1/60 s, and the fourth gives room for rounding. The second call
    // replaces the name but does not cancel the first wait, so both waits end and post the later
    // name.
    m_engine.RunFrames(4);
    EXPECT_THAT(Posted(), ElementsAre("SE_UI_Button", "SE_UI_Button"));
}

TEST_F(SoundTriggerTest, DestroyingOrDeactivatingDropsThePost) {
    m_trigger->StartPlaySound("SE_UI_Unlock", 0.05f);
    // Two ways of stopping a wait are tried: destroying the component itself, and deactivating the
    // object of another one.
    platform::Destroy(m_trigger);
    GameObject* second = m_engine.GetScene().CreateObject("Second");
    second->AddComponent<SoundTrigger>()->StartPlaySound("SE_UI_Button", 0.05f);
    second->SetActive(false);
    // Ten frames are about 0.17 s, well past the 0.05 s delay, so a wait that had survived would
    // have posted by now.
    m_engine.RunFrames(10);
    EXPECT_TRUE(Posted().empty());
}

// --- content ---

TEST(SoundContentTest, EveryBankParsesAndEverySoundItNamesIsAFile) {
    for (const char* bank : kBanks) {
        const std::string json = orvel::test::ReadFile(kSounds / (std::string(bank) + ".json"));
        // The capture has to exist before Parse, so that a complaint about the bank is caught; a
        // clean bank logs nothing.
        platform::log::Capture capture;
        const platform::audio::SoundBank parsed = platform::audio::SoundBank::Parse(bank, json);
        EXPECT_FALSE(parsed.IsEmpty()) << bank;
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(capture.Lines().empty()) << bank << ": " << capture.Lines().front().text;
        for (const std::string& address : parsed.SoundAddresses()) {
            // Only the last part of the address counts: "Sounds/Bgm_Scene" is looked up as
            // Bgm_Scene.wav in the content folder.
            const fs::path file = kSounds / (fs::path(address).filename().string() + ".wav");
            EXPECT_TRUE(fs::exists(file)) << bank << " names " << address;
        }
    }
    const std::string common = orvel::test::ReadFile(kSounds / "Common.bnk.json");
    const platform::audio::SoundBank parsed = platform::audio::SoundBank::Parse("Common.bnk", common);
    // SoundSystem posts these events by name, so Common.bnk, the first bank loaded at the start,
    // has to define them.
    for (std::string_view event :
         {SoundSystem::kAudioInitEvent, SoundSystem::kBGMMuteOnEvent, SoundSystem::kBGMMuteOffEvent,
          SoundSystem::kSEMuteOnEvent, SoundSystem::kSEMuteOffEvent}) {
        EXPECT_NE(parsed.FindEvent(event), nullptr) << event;
    }
    std::vector<std::string> parameters;
    for (const auto& def : parsed.Parameters()) {
        parameters.push_back(def.name);
    }
    // The match is exact apart from order: a further parameter in Common.bnk fails the test just
    // as a missing one does.
    EXPECT_THAT(parameters, ::testing::UnorderedElementsAre("Volume_SE", "Volume_BGM"));
}

} // namespace
} // namespace orvel::shell
