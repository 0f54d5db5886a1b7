/*
 * Checks how the haptic switch is read from the preferences, written back and handed to the haptic
 * implementation. The manager is one instance shared by every test, so state carries over from
 * test to test unless Init is called. Each test therefore starts by calling Init with its own
 * store, and a test that passes in its own implementation has to swap it out again at the end.
 */
#include "shell/sound/HapticManager.h"

#include "platform/prefs/Preferences.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvel::shell {
namespace {

using ::testing::ElementsAre;

class RecordingHaptic : public IHaptic {
public:
    // The list is borrowed, so a test can still read it after the recorder has moved into the
    // manager; it must outlive the recorder.
    explicit RecordingHaptic(std::vector<std::string>& played) : m_played(played) {}
    bool Enable() const override { return m_enable; }
    void SetEnable(bool enable) override { m_enable = enable; }
    void Init() override { ++inits; }
    void Play(std::string_view pattern) override { m_played.emplace_back(pattern); }
    int inits = 0;

private:
    std::vector<std::string>& m_played;
    bool m_enable = false;
};

class HapticManagerTest : public ::testing::Test {
protected:
    std::filesystem::path PrefsFile() const { return m_dir / "prefs.json"; }
    HapticManager& Manager() { return HapticManager::Instance(); }

    orvel::test::TempDir m_dir;
    std::unique_ptr<platform::prefs::Preferences> m_prefs = std::make_unique<platform::prefs::Preferences>(PrefsFile());
};

TEST_F(HapticManagerTest, TheStoredSwitchIsOnForOneOrMissing) {
    struct Case {
        const char* stored; // null: no key
        bool enabled;
    };
    const Case cases[] = {{nullptr, true}, {"1", true}, {"0", false}, {"2", false}, {"-1", false}};
    for (const Case& c : cases) {
        // Each case has its own file, such as "case-1" or "casenone", so no stored value leaks
        // into the next.
        platform::prefs::Preferences prefs(m_dir / (std::string("case") + (c.stored ? c.stored : "none")));
        if (c.stored != nullptr) {
            prefs.SetInt(HapticManager::SAVE_KEY, std::stoi(c.stored));
        }
        Manager().Init(prefs);
        EXPECT_EQ(Manager().Enable(), c.enabled) << (c.stored ? c.stored : "missing");
        ASSERT_NE(Manager().Haptic(), nullptr);
        EXPECT_EQ(Manager().Haptic()->Enable(), c.enabled) << "handed to the implementation";
    }
}

TEST_F(HapticManagerTest, FlippingTheSwitchWritesOneOrZeroAndSavesAtOnce) {
    Manager().Init(*m_prefs);
    Manager().SetEnable(false);
    EXPECT_FALSE(Manager().Haptic()->Enable());
    EXPECT_FALSE(m_prefs->IsDirty()) << "saved at once";
    // A second store on the same file sees only what reached the disk; -1 would mean the key is
    // missing.
    EXPECT_EQ(platform::prefs::Preferences(PrefsFile()).GetInt("VibrationSettingMute", -1), 0);
    Manager().SetEnable(true);
    EXPECT_TRUE(Manager().Haptic()->Enable());
    EXPECT_EQ(platform::prefs::Preferences(PrefsFile()).GetInt("VibrationSettingMute", -1), 1);
}

TEST_F(HapticManagerTest, WritingTheCurrentValueLeavesTheStoreAlone) {
    Manager().Init(*m_prefs);
    // With no key stored the switch is already on, so this is no change.
    Manager().SetEnable(true);
    EXPECT_FALSE(m_prefs->HasKey(HapticManager::SAVE_KEY));
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));
}

TEST_F(HapticManagerTest, PlayGoesToTheImplementationWhateverTheSwitch) {
    std::vector<std::string> played;
    auto haptic = std::make_unique<RecordingHaptic>(played);
    // Taken before the move, which leaves the unique_ptr empty.
    RecordingHaptic* raw = haptic.get();
    m_prefs->SetInt(HapticManager::SAVE_KEY, 0);
    Manager().Init(*m_prefs, std::move(haptic));
    EXPECT_EQ(raw->inits, 1);
    Manager().Play("Match_Normal");
    Manager().SetEnable(true);
    Manager().Play("Bomb");
    EXPECT_THAT(played, ElementsAre("Match_Normal", "Bomb"));
    // The recorder must be gone before its list, a local of this test, is destroyed.
    Manager().Init(*m_prefs); // back to the stand-in for the other tests
}

} // namespace
} // namespace orvel::shell
