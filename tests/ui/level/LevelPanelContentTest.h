#pragma once
// The level panels from the game's built content (the "content" target) over a player state loaded from a
// fresh local save of that content, on the 540 x 960 screen of ContentPanelTest, with the English strings.
// The level screen is a recording fake: what the panels ask of it is kept in order.
//
//   class StartPanelScreen : public LevelPanelContentTest {};
//   UIMatch3StartPanel::Enter();  Settle();
//   Tap("UI_Match3StartPanel", "Root/StartButton");

#include "ui/framework/ContentPanelTest.h"

#include "platform/core/Clock.h"
#include "platform/device/Device.h"
#include "platform/l10n/Localization.h"
#include "platform/prefs/Preferences.h"
#include "player/FeatureInterfaces.h"
#include "player/LocalPlayer.h"
#include "platform/render/Texture2D.h"
#include "shell/config/ConfigManager.h"
#include "support/TempDir.h"
#include "ui/framework/seams/IAvatarCache.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvel::test {

// The accumulated-purchase event as the selling widgets read it: while `s_Counting` is set purchases count
// toward it, and every paid offer tells the points it earns. Installed in a player state's factories with
// Install; a test that sets `s_Counting` clears it when done.
class CountingPurchases final : public player::IAccumulateCharge {
public:
    bool IsInActivity() const override { return s_Counting; }
    bool IsOpenInMatch() const override { return s_Counting; }
    void AddScores(int32_t) override {}
    static void Install(player::FeatureFactories& factories) {
        factories.Set(player::FeatureSlot::AccumulateChargeControler, [](player::PlayerData&) {
            return std::unique_ptr<player::IFeatureController>(std::make_unique<CountingPurchases>());
        });
    }
    static inline bool s_Counting = false;
};

// An avatar cache that answers each request at once with one plain picture, installed while it lives: the
// heads a panel asks for arrive as they do once drawn.
class AnsweringAvatars final : public ui::IAvatarCache {
public:
    AnsweringAvatars() { ui::UIServices::SetAvatarCache(this); }
    ~AnsweringAvatars() override { ui::UIServices::SetAvatarCache(nullptr); }
    AnsweringAvatars(const AnsweringAvatars&) = delete;
    AnsweringAvatars& operator=(const AnsweringAvatars&) = delete;

    uint64_t Subscribe(std::string_view userId, bool, Listener listener) override {
        m_listeners[++m_last] = {std::string(userId), std::move(listener)};
        return m_last;
    }
    void Unsubscribe(std::string_view, bool, uint64_t subscription) override { m_listeners.erase(subscription); }
    void RequestAvatar(std::string_view userId, std::string_view, bool) override {
        asked.emplace_back(userId);
        for (auto& [id, entry] : m_listeners) {
            if (entry.first == userId && entry.second) {
                entry.second(picture);
            }
        }
    }
    const std::shared_ptr<const platform::render::Texture2D> picture =
        std::make_shared<const platform::render::Texture2D>(8, 8, false);
    std::vector<std::string> asked;

private:
    std::map<uint64_t, std::pair<std::string, Listener>> m_listeners;
    uint64_t m_last = 0;
};

class RecordingLevelScreen final : public ui::level::ILevelScreen {
public:
    bool IsLoaded() const override { return loaded; }
    bool HasEngine() const override { return loaded; }
    bool IsPVPBattle() const override { return battle; }
    void Enter(const std::vector<match3::EPropId>& props, int32_t streak,
               const std::vector<match3::EPropId>& streakProps) override {
        entered.push_back(props);
        calls.push_back("Enter");
    }
    void Exit(bool replay, bool autoOpenStartPanel) override { calls.push_back(replay ? "Exit replay" : "Exit"); }
    void BackMeta() override { calls.push_back("BackMeta"); }
    void Close() override { calls.push_back("Close"); }
    void Pause() override { calls.push_back("Pause"); }
    void Resume() override { calls.push_back("Resume"); }
    void AddStep(int32_t steps, const std::vector<match3::EPropId>& props) override {
        calls.push_back("AddStep " + std::to_string(steps) + " with " + std::to_string(props.size()));
    }
    void OnBuyProps(int32_t propId, int32_t num) override {
        calls.push_back("OnBuyProps " + std::to_string(propId) + " x" + std::to_string(num));
    }
    void SendLevelEvent(match3::ELevelEventType type) override {
        calls.push_back("SendLevelEvent " + std::to_string(static_cast<int>(type)));
    }
    void AddConsecutiveFailureTimes() override { calls.push_back("AddConsecutiveFailure"); }
    void ExecuteSuccessQuitCommand(std::string_view uiName) override {
        calls.push_back("ExecuteSuccessQuitCommand " + std::string(uiName));
    }
    void PushSuccessQuitAction(std::string_view uiName, std::function<void()> action) override {
        calls.push_back("PushSuccessQuitAction " + std::string(uiName));
    }
    ui::level::LevelRetryParam GetRetryParam() const override { return retry; }
    float StepsPercent() const override { return stepsPercent; }
    int32_t TotalGoalNumbers() const override { return goalsLeft; }
    float GoalNumbersPercent() const override { return goalsShare; }

    bool loaded = true;
    bool battle = false;
    ui::level::LevelRetryParam retry;
    float stepsPercent = 0.5f;
    int32_t goalsLeft = 0;
    float goalsShare = 0.0f;
    std::vector<std::vector<match3::EPropId>> entered;
    std::vector<std::string> calls;
};

class LevelPanelContentTest : public ContentPanelTest {
protected:
    // `addFactories` adds the player state's controllers a test needs (made at each entry into the game).
    using AddFactories =
        std::function<void(player::FeatureFactories&, shell::ConfigManager&, platform::prefs::Preferences&)>;
    explicit LevelPanelContentTest(AddFactories addFactories = {});
    ~LevelPanelContentTest() override;

    player::PlayerData& Player() { return m_local->Player(); }
    // Runs frames until loads are done and animations have ended.
    void Settle(int frames = 40) { m_engine.RunFrames(frames); }
    // Runs frames until `done` holds, for at most eight real seconds; false when it never did.
    bool WaitFor(const std::function<bool()>& done);
    // Runs frames with a few real milliseconds each, so that a loopback server's replies come in.
    void Drain(int frames = 40);
    // Taps a child of an open panel (a path below the panel's root) and lets the panels settle.
    void Tap(std::string_view panel, std::string_view child, int frames = 40);
    // Installs the claim-reward flow as the game has it: grants to the player, shows "UI_Reward" until tapped.
    void ShowRewardPopUps();
    // A double tap's first half: taps the screen at `child`'s centre, ten frames apart, until `popup` closes
    // over it (at most 60 taps); false when it stays. The frame its close begins is the last one run.
    bool TapUntilClosed(std::string_view popup, std::string_view panel, std::string_view child);
    // Taps the screen at `child`'s centre and runs `frames` frames.
    void TapOver(std::string_view panel, std::string_view child, int frames);
    platform::GameObject* Find(std::string_view panel, std::string_view child);
    std::string TextAt(std::string_view panel, std::string_view child);
    bool ActiveAt(std::string_view panel, std::string_view child);
    void SetDiamonds(int32_t diamonds);
    void SetLives(int32_t lives);
    std::vector<std::string> Stack() const;
    // The texts of the toasts on screen, front last.
    std::vector<std::string> Toasts() const;

    TempDir m_dir;
    platform::ManualClock m_clock;
    std::unique_ptr<platform::prefs::Preferences> m_prefs;
    std::unique_ptr<platform::device::Device> m_device;
    std::unique_ptr<shell::ConfigManager> m_configs;
    std::unique_ptr<player::LocalPlayer> m_local;
    RecordingLevelScreen m_screen;
};

} // namespace orvel::test
