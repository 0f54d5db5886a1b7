/*
 * Checks that SoundBank::Parse turns JSON text into buses, parameters, events and sound addresses,
 * and how it treats text it cannot use. One test reads the shipped bank from the source tree, and
 * the others parse JSON written in the test. Where a test looks at messages, a log::Capture is
 * made before Parse runs, since problems show up as log lines and not as a return value. A wrong
 * top-level shape empties the whole bank, while a wrong entry inside a good shape costs that entry
 * alone.
 */
#include "platform/audio/SoundBank.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace orvel::platform::audio {
namespace {

// Built from the source folder fixed at compile time, so the test finds the content whatever
// directory it is run from.
const std::filesystem::path kShippedContent = std::filesystem::path(ORVEL_SOURCE_DIR) / "content";

TEST(AudioSoundBankTest, ShippedMainBankHasTheGamesNamesAndItsSoundsExist) {
    const auto text = ReadWholeFile(kShippedContent / "Sounds/Main.bank.json");
    ASSERT_TRUE(text.has_value());
    log::Capture capture;
    const SoundBank bank = SoundBank::Parse("Main.bank", *text);
    // The message after << is evaluated only when the expectation fails, which means at least one
    // line was captured, so front() is never called on an empty list.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
    for (const char* event :
         {"Audio_Init", "BGM_Scene", "BGM_Mute_On", "BGM_Mute_Off", "SE_Mute_On", "SE_Mute_Off", "SE_UI_Button"}) {
        EXPECT_NE(bank.FindEvent(event), nullptr) << event;
    }
    // The count of two together with the name check in the loop keeps out a third parameter. The
    // default is 60 and not 0.6, so parameters do not share the 0 to 1 range that volumes have.
    ASSERT_EQ(bank.Parameters().size(), 2u);
    for (const ParameterDef& parameter : bank.Parameters()) {
        EXPECT_TRUE(parameter.name == "Volume_BGM" || parameter.name == "Volume_SE") << parameter.name;
        EXPECT_FLOAT_EQ(parameter.defaultValue, 60);
        EXPECT_FALSE(parameter.bus.empty());
    }
    ASSERT_FALSE(bank.SoundAddresses().empty());
    // An address is a path under the content folder without its extension. The test adds ".wav" to
    // get the file on disk, so an address that already carried the extension would fail here.
    for (const std::string& address : bank.SoundAddresses()) {
        EXPECT_TRUE(std::filesystem::exists(kShippedContent / (address + ".wav"))) << address;
    }
}

// The JSON leaves some fields out on purpose. "Speed" has no default and gets its minimum, 10, and
// "Plain" gives only its sounds, so its mode, loop and volume show what Parse fills in.
TEST(AudioSoundBankTest, ReadsActionsWithTheirDefaults) {
    const SoundBank bank = SoundBank::Parse("Test.bank", R"({
        "buses": {"Music": {"parent": "Master", "volume": 0.5}},
        "parameters": {"Speed": {"min": 10, "max": 20, "bus": "Music"}},
        "events": {
            "Play": [{"action": "play", "sounds": ["a", "b"], "mode": "all", "loop": true, "volume": 0.25}],
            "Plain": [{"action": "play", "sounds": ["a"]}],
            "Quiet": [{"action": "setVolume", "bus": "Music", "volume": 3}],
            "Halt": [{"action": "stop", "event": "Play"}],
            "Nothing": []
        }
    })");
    ASSERT_EQ(bank.Buses().size(), 1u);
    EXPECT_EQ(bank.Buses()[0].parent, "Master");
    EXPECT_FLOAT_EQ(bank.Buses()[0].volume, 0.5f);
    ASSERT_EQ(bank.Parameters().size(), 1u);
    EXPECT_FLOAT_EQ(bank.Parameters()[0].defaultValue, 10) << "the default defaults to the minimum";

    const ActionDef& play = bank.FindEvent("Play")->actions.at(0);
    EXPECT_EQ(play.mode, PlayMode::All);
    EXPECT_TRUE(play.loop);
    EXPECT_FLOAT_EQ(play.volume, 0.25f);
    EXPECT_EQ(play.bus, "Master") << "plays on the master without a bus";
    const ActionDef& plain = bank.FindEvent("Plain")->actions.at(0);
    EXPECT_EQ(plain.mode, PlayMode::Sequence);
    EXPECT_FALSE(plain.loop);
    EXPECT_FLOAT_EQ(plain.volume, 1.0f);
    // "Quiet" asks for volume 3, which is brought down to 1.
    EXPECT_FLOAT_EQ(bank.FindEvent("Quiet")->actions.at(0).volume, 1.0f) << "volumes clamp to 0..1";
    EXPECT_EQ(bank.FindEvent("Halt")->actions.at(0).event, "Play");
    // An empty action list is still a valid event: FindEvent must return it, or this line would
    // dereference null.
    EXPECT_TRUE(bank.FindEvent("Nothing")->actions.empty());
    // "a" is used by both "Play" and "Plain" but is listed once, so the addresses are a set of
    // distinct sounds and not one entry per use.
    EXPECT_EQ(bank.SoundAddresses(), (std::vector<std::string>{"a", "b"}));
}

TEST(AudioSoundBankTest, ABankThatIsNotABankIsLoggedAndEmpty) {
    // The first three are wrong as documents: no text, broken JSON, and an array at the top. The
    // last two are valid JSON objects in which one section has the wrong type, and that too is
    // enough to give up the whole bank.
    const char* bad[] = {
        "", "{ not json", "[1, 2]", R"({"events": [1]})", R"({"buses": "Master"})",
    };
    for (const char* text : bad) {
        log::Capture capture;
        const SoundBank bank = SoundBank::Parse("Bad.bank", text);
        EXPECT_TRUE(bank.IsEmpty()) << text;
        EXPECT_TRUE(capture.Contains("Bad.bank", log::Level::Error)) << text;
    }
}

TEST(AudioSoundBankTest, ABadEntryIsSkippedAndTheRestKept) {
    // The event field is the JSON value put in for "Bad", and why is a piece of the error text
    // that must be logged for it.
    struct Case {
        const char* event;
        const char* why;
    };
    const Case cases[] = {
        {R"([{"action": "explode"}])", "unknown action"},
        {R"([{"action": "play"}])", "needs \"sounds\""},
        {R"([{"action": "play", "sounds": []}])", "needs \"sounds\""},
        {R"([{"action": "play", "sounds": [3]}])", "needs \"sounds\""},
        {R"([{"action": "play", "sounds": ["a"], "volume": "loud"}])", "is not a number"},
        {R"([{"action": "play", "sounds": ["a"], "loop": 1}])", "is not true or false"},
        {R"([{"action": "play", "sounds": ["a"], "mode": "shuffle"}])", "unknown mode"},
        {R"([{"action": "mute"}])", "needs a \"bus\""},
        // A bad action drops its whole event: half an event could play without its stop.
        {R"([{"action": "stop", "bus": "Music"}, {"action": "nope"}])", "unknown action"},
        {R"({"action": "play"})", "not a list of actions"},
    };
    for (const Case& c : cases) {
        log::Capture capture;
        // Each bad event is set between entries of known outcome. "Loop" names itself as parent
        // and "P" has min and max both 5, so both are dropped, while "Music" and "Good" must
        // survive. The closing "}}" ends the events object and then the document.
        const std::string text =
            std::string(
                R"({"buses": {"Loop": {"parent": "Loop"}, "Music": {}}, "parameters": {"P": {"min": 5, "max": 5}},
                            "events": {"Good": [{"action": "stop"}], "Bad": )") +
            c.event + "}}";
        const SoundBank bank = SoundBank::Parse("Mixed.bank", text);
        EXPECT_EQ(bank.FindEvent("Bad"), nullptr) << c.event;
        EXPECT_NE(bank.FindEvent("Good"), nullptr) << c.event;
        EXPECT_TRUE(capture.Contains(c.why, log::Level::Error)) << c.event;
        EXPECT_TRUE(capture.Contains("a bus cannot be its own parent"));
        EXPECT_TRUE(capture.Contains("\"max\" must be above \"min\""));
        ASSERT_EQ(bank.Buses().size(), 1u);
        EXPECT_EQ(bank.Buses()[0].name, "Music");
        EXPECT_TRUE(bank.Parameters().empty());
    }
}

} // namespace
} // namespace orvel::platform::audio
